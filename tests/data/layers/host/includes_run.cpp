// A host file that includes the driver, which the layers keep above the host: the layer check refuses it.
#include "host/run/driver.h"

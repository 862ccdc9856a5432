// What the port types need to turn their rows of port_properties.def into members and registrations.
#pragma once
#include "types/arrays/arrays.h"
#include "types/references/global.h"
#include "types/variables/variable_types.h"

// A row as a member declaration.
#define VORTA3_PORT_MEMBER(Name, Class, Init, Description) Class Name Init;
// A row as a registration in the container `container` (a global reference registers through the
// flowsheet-global base, every other member as a property).
#define VORTA3_PORT_REGISTRATION(Name, Class, Init, Description) \
  Name.AddProperty(container, #Name, Description, 0, false);

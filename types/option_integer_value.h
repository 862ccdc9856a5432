// The integer that a component-list option stands for, for the models that assign an option such as
// "SITES" or "KBASE" to an integer parameter.
#pragma once
#include <cstdint>

#include "host/values.h"

// The first element of a non-empty set (the leading integer of its text for a string set), else the
// leading integer of a string, else an integer value, else 0. Text is read as atoi reads it; text
// beyond the 32-bit range gives the nearest end of the range.
int32_t OptionIntegerValue(const VXValue& value);

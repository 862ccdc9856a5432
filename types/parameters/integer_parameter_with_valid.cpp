#include "types/parameters/integer_parameter_with_valid.h"

namespace vorta3 {

namespace {
bool isValid(const char* name) { return VXValue::CompareCI(name, "VALID") == 0; }
}  // namespace

IntegerParameterWithValid::~IntegerParameterWithValid() = default;

// The host makes the property on first request and finds it again afterwards.
QZ_Containable* IntegerParameterWithValid::valid() { return GetProperty("VALID", QZ_DefaultVALID(), 0); }

QZ_Containable* IntegerParameterWithValid::FindProperty(const char* name) {
  if (isValid(name)) return valid();
  return BaseType::FindProperty(name);
}

QZ_Containable* IntegerParameterWithValid::FindPropertyById(int id) {
  if (id == 1) return valid();
  // Numbers below 1 name nothing here or in the host; stopping keeps id - 1 from overflowing.
  if (id < 1) return nullptr;
  return BaseType::FindPropertyById(id - 1);
}

void IntegerParameterWithValid::PropertyNameToId(const char* name, int& id) {
  ++id;
  if (isValid(name)) return;
  BaseType::PropertyNameToId(name, id);
}

}  // namespace vorta3

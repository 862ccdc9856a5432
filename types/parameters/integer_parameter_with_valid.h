// An integer parameter with a list of valid integers: the property "VALID" comes first in the
// numbering of the object's properties, and every property of the host's QZ_INTEGERPARAMETER one
// number later than the host numbers it.
#pragma once

#include "types/heap.h"

namespace vorta3 {

class IntegerParameterWithValid : public LibraryBase<QZ_INTEGERPARAMETER> {
 public:
  using BaseType = LibraryBase<QZ_INTEGERPARAMETER>;
  using BaseType::BaseType;
  ~IntegerParameterWithValid() override;

  // The type's default list of valid integers.
  virtual QZ_Value* QZ_DefaultVALID() const = 0;

  QZ_Containable* FindProperty(const char* name) override;
  QZ_Containable* FindPropertyById(int id) override;
  void PropertyNameToId(const char* name, int& id) override;

 private:
  QZ_Containable* valid();
};

}  // namespace vorta3

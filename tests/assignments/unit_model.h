// A small unit whose assignments the tests declare: options, reals, a variable with facets, an array
// over a set of names, a submodel array behind an internal index set, a flowsheet global and a
// global-structure reference.
#pragma once
#include "declarations/assignments/program.h"
#include "models/polymer/ziegler_natta/znglobal.h"
#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

namespace assigntest {

class Sub : public vorta3::LibraryType<Sub, QZ_GENERICMODEL> {
 public:
  Sub(bool withProperties, QZ_Container* container) : LibraryType(container) {
    if (withProperties) RegisterProperties();
  }
  static const char* TypeDescription() { return "Model ASSIGNSUB\tV12"; }
  void RegisterProperties() {
    RegisterBaseProperties();
    T.AddProperty(RegistrationContainer(), "T", nullptr, 0, false);
  }
  QZ_TEMPERATURE T{true};
};

class Unit : public vorta3::LibraryType<Unit, QZ_GENERICMODEL> {
 public:
  Unit(bool withProperties, QZ_Container* container) : LibraryType(container) {
    if (withProperties) RegisterProperties();
  }
  static const char* TypeDescription() { return "Model ASSIGNUNIT\tV12"; }
  void RegisterProperties() {
    RegisterBaseProperties();
    QZ_Container* c = RegistrationContainer();
    MODE.AddProperty(c, "MODE", nullptr, 0, false);
    ON.AddProperty(c, "ON", nullptr, 0, false);
    X.AddProperty(c, "X", nullptr, 0, false);
    Y.AddProperty(c, "Y", nullptr, 0, false);
    T.AddProperty(c, "T", nullptr, 0, false);
    NAMES.AddProperty(c, "NAMES", nullptr, 0, false);
    W.AddProperty(c, "W", nullptr, 0, false);
    QZ_SUB_SET1.AddProperty(c, "QZ_SUB_SET1", nullptr, 0, false);
    SUB.AddProperty(c, "SUB", nullptr, 0, false);
    G.AddProperty(c, "G", nullptr, 0, false);
    OPEN.AddProperty(c, "OPEN", nullptr, 0, false);
    N.AddProperty(c, "N", nullptr, 0, false);
    IDS.AddProperty(c, "IDS", nullptr, 0, false);
  }
  void SetDims() override {
    W.SetDim(NAMES);
    SUB.SetDim(QZ_SUB_SET1);
    QZ_GENERICMODEL::SetDims();
  }
  // The base's result, whatever the statements do.
  qz_long ExecuteAssignments(int a, int b) override {
    const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
    decl::runAssignments(*program(), *this, a, b);
    return status;
  }
  // The program the test declares.
  static decl::AssignmentProgram*& program() {
    static decl::AssignmentProgram* p = nullptr;
    return p;
  }

  QZ_STRINGPARAMETER MODE{true};
  QZ_LOGICALPARAMETER ON{true};
  QZ_REALPARAMETER X{true}, Y{true};
  QZ_TEMPERATURE T{true};
  QZ_STRINGSET NAMES{true};
  QZ_ARRAY_S<QZ_FRACTION> W;
  QZ_INTEGERSET QZ_SUB_SET1;
  QZ_ARRAY_I<Sub> SUB;
  QZ_Global<QZ_REALPARAMETER> G;
  QZ_GLOBALSTRUCTUREREFNAME<QZ_ZNGLOBAL> OPEN;
  QZ_INTEGERPARAMETER N{true};  // a count
  QZ_INTEGERSET IDS;            // a set that dimensions nothing
};

}  // namespace assigntest

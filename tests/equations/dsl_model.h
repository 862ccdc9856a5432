// A small tank declared with the equation declarations, shaped like the reactor: options, variables,
// a component array, a submodel array behind an internal index set, a set of connections and
// procedure calls.
#pragma once
#include "declarations/equations/equations.h"
#include "procedures/procedure_class.h"
#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

#define QZ_PROCEDURE QZ_PROCEDURE_CLASS
#include "tests/equations/dsl_procedures.def"
#undef QZ_PROCEDURE

namespace dsltest {

class Sub : public vorta3::LibraryType<Sub, QZ_GENERICMODEL> {
 public:
  Sub(bool withProperties, QZ_Container* container) : LibraryType(container) {
    if (withProperties) RegisterProperties();
  }
  static const char* TypeDescription() { return "Model DSLSUB\tV12"; }
  void RegisterProperties() {
    RegisterBaseProperties();
    T.AddProperty(RegistrationContainer(), "T", nullptr, 0, false);
  }
  QZ_TEMPERATURE T{true};
};

// A global structure the tank reaches through a reference.
class Cfg : public vorta3::LibraryType<Cfg, QZ_GENERICSTRUCTURE> {
 public:
  Cfg(bool withProperties, QZ_Container* container) : LibraryType(container) {
    if (withProperties) RegisterProperties();
  }
  static const char* TypeDescription() { return "Structure DSLCFG\tV12"; }
  void RegisterProperties() {
    RegisterBaseProperties();
    ACTIVEPHASE.AddProperty(RegistrationContainer(), "ACTIVEPHASE", nullptr, 0, false);
    TS.AddProperty(RegistrationContainer(), "TS", nullptr, 0, false);
  }
  QZ_STRINGSET ACTIVEPHASE{true};
  QZ_TEMPERATURE TS{true};
};

class Tank : public vorta3::LibraryType<Tank, QZ_GENERICMODEL> {
 public:
  Tank(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model DSLTANK\tV12"; }
  void RegisterProperties();

  void SetDims() override;
  int SetUpEquations() override;
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override;

  // The program the tests declare; each test builds its own.
  static decl::Program*& program();

  QZ_STRINGPARAMETER VALIDPHASES{true};
  QZ_TEMPERATURE T{true};
  QZ_PRESSURE P{true};
  QZ_FLOW_MOL F_IN{true}, F_MAX{true}, FV_OUT{true}, FL_OUT{true}, FV_OVER{true};
  QZ_FRACTION VF_OUT{true};
  QZ_PRESSURE P_MIN{true}, P_MAX{true}, DEL_PL{true}, DEL_PU{true};
  QZ_REALVARIABLE QCUM{true}, QCOOLCUM{true};
  QZ_REALPARAMETER SOLMODE{true};
  QZ_INTEGERPARAMETER NEQ{true};
  QZ_STRINGSET AVSET{true};
  QZ_ARRAY_S<QZ_FRACTION> AV;
  QZ_ARRAY_S<QZ_MOLEFRACTION> Z;
  QZ_INTEGERSET QZ_PVAP_SET1;
  QZ_ARRAY_I<Sub> PVAP;
  QZ_STRINGSET CONNS{true};
  QZ_ARRAY_S<QZ_FLOW_MOL> FC;
  QZ_STRINGPARAMETER PHASEKEY{true};
  QZ_GLOBALSTRUCTUREREFNAME<Cfg> CFG;

  int32_t m_groupBase = 0;
  int64_t m_ownEqnCount = 0;
  int64_t m_nPatternEntries = 0;
};

}  // namespace dsltest

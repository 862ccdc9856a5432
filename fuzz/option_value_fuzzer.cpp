// A user's value for a property of every kind: checking and setting agree, and neither crashes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/properties.h"
#include "host/recorder.h"

namespace {
// Tries one text on one of nine properties, built afresh for each input. The text is first
// checked, then set on the same property; both calls must give the same verdict, and a refusal
// must carry the same non-empty message from both. Any disagreement aborts, which the fuzzer
// reports as a crash.
class Phases : public QZ_STRINGPARAMETER {
 public:
  Phases() : QZ_STRINGPARAMETER(false) { InitializeSystemAttributes(); }
  QZ_Value* QZ_DefaultVALID() const override {
    // Static, because the caller receives a pointer that has to stay valid after the return.
    static QZ_StrSetValue valid("Liquid-Only\"Vapor-Liquid\"Vapor-Only\"\"");
    static QZ_Value v(valid, 0u);
    return &v;
  }
};

class Variable : public QZ_REALVARIABLE {
 public:
  Variable() : QZ_REALVARIABLE(true) {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is no property to choose, and size - 1 below would wrap round.
  if (size == 0) return 0;
  // The first byte chooses the property; the rest is the value.
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  Phases option;
  Variable variable;
  QZ_REALPARAMETER real(true);
  QZ_INTEGERPARAMETER integer(true);
  QZ_LOGICALPARAMETER logical(true);
  QZ_STRINGSET strings(true);
  QZ_INTEGERSET integers;
  QZ_VarParamProp* targets[] = {&option,  &variable, &variable.SPEC, &variable.UPPER, &real,
                                &integer, &logical,  &strings,       &integers};
  // The remainder keeps every byte in range: 10 % 9 = 1 picks variable.
  QZ_VarParamProp& target = *targets[data[0] % (sizeof targets / sizeof *targets)];
  std::string checked, set;
  const bool admitted = target.CheckUserText(text.c_str(), &checked);
  if (admitted != target.SetUserText(text.c_str(), &set)) std::abort();
  if (!admitted && (checked.empty() || checked != set)) std::abort();
  (void)target.fv().Describe();
  tekmo::recorder().clear();
  return 0;
}

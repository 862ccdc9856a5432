// A rate model's equations held against their rows: the rows' E stands for RXNPARAM(IRXN), so the sets
// a case gives under E go by the bound names too; every row under the binding, and every group within
// the model's offsets.
#pragma once
#include <string>
#include <vector>

#include "tests/support/equation_rows.h"

namespace layer {

inline void expectRateRows(QZ_ModelType& model, const testsupport::rows::RowFile& file,
                           const std::vector<const char*>& rows, testsupport::rows::Sets sets,
                           const testsupport::rows::Binding& at, int low, int high) {
  using namespace testsupport::rows;
  for (const std::string member : {"ACTIVECOMPS", "ACTIVECOMPSREV"}) {
    sets["RXNPARAM(IRXN)." + member] = sets["E." + member];
    sets["RXNPARAM(\"R1\")." + member] = sets["E." + member];
  }
  Expected e(sets);
  for (const char* row : rows) e.add(file[row], at);
  expectStated(model.Equations(), &model, {&file}, e);
  for (const auto& eq : model.Equations().equations()) {
    EXPECT_GE(eq.offset, low) << eq.name;
    EXPECT_LE(eq.offset, high) << eq.name;
  }
}

}  // namespace layer

// A chain of unit statements: the first unit whose text equals an option (without regard to case)
// assigns its factor and, for a gauge unit, its offset. The reaction union and the GLHHW class
// parameters run the one pressure-unit table at their own statement numbers.
#pragma once
#include <vector>

#include "declarations/assignments/program.h"

namespace units {

// One unit of a chain: the option's text and the statements it makes.
struct UnitRow {
  int number;
  const char* unit;
  decl::Value factor;
  int offsetNumber;  // 0: an absolute unit
  double offset;
};

// The first unit that equals the option makes its statements; none equal, none made.
template <class Option>
void unitChain(decl::AssignmentProgram& p, const decl::Ref<Option>& option, const std::vector<UnitRow>& rows,
               const decl::Ref<QZ_REALVARIABLE>* rate, const decl::Ref<QZ_REALPARAMETER>* factor,
               const decl::Ref<QZ_REALPARAMETER>* offset) {
  auto body = [&](const UnitRow& row) {
    return [&p, &row, rate, factor, offset] {
      if (rate) p.assign(row.number, *rate, row.factor);
      if (factor) p.assign(row.number, *factor, row.factor);
      if (offset && row.offsetNumber) p.assign(row.offsetNumber, *offset, decl::val::real(row.offset));
    };
  };
  auto chain = p.when(decl::equals(option, rows.front().unit), body(rows.front()));
  for (size_t n = 1; n < rows.size(); ++n) chain.elseIf(decl::equals(option, rows[n].unit), body(rows[n]));
}

// The pressure units of pressure_units.def, numbered from first on in the table's order.
inline std::vector<UnitRow> pressureUnits(int first) {
  std::vector<UnitRow> rows;
  int base = 0;
#define PRESSURE_UNIT_INTEGER(x) decl::val::integer(x)
#define PRESSURE_UNIT_REAL(x) decl::val::real(x)
#define PRESSURE_UNIT(number, unit, kind, value, offsetNumber, offsetValue) \
  if (!base) base = number;                                                 \
  rows.push_back({number - base + first, unit, PRESSURE_UNIT_##kind(value), \
                  offsetNumber ? offsetNumber - base + first : 0, offsetValue});
#include "models/reactions/configuration/pressure_units.def"
#undef PRESSURE_UNIT
#undef PRESSURE_UNIT_REAL
#undef PRESSURE_UNIT_INTEGER
  return rows;
}

}  // namespace units

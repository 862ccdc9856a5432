// The incidence of a run's whole system: every equation and procedure equation of every object,
// with the unknowns it names. What is known is decided here (see docs/design.md, "The structure of
// a run"): parameters, a variable given for the run (the tables' SPEC code 4, or a user's SPEC
// other than Free), the flowsheet's globals, and the values at a connected port that the unit at its
// other end states (the rows of PortStream: an inlet's forward state, an outlet's reverse-flow state
// and flow); every other value at a port is an unknown of this unit. A variable and its time
// derivative are one unknown: the system can be integrated, after differentiating what ties its
// states together, exactly when each equation can be matched to a variable of its own that way, and
// at a steady state the same matching holds. A product with a structurally zero factor (an empty
// sum, a literal 0) names nothing.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/run/structure/structure_matching.h"

class QZ_ModelType;
class QZ_VarParam;

namespace tekmo {
class ModelEquations;
class StatedZeros;
struct StatedEquation;
}  // namespace tekmo

namespace tekmo::structure {

struct Row {
  QZ_ModelType* model;
  uint32_t index;  // in the model's equations()
};

// A selection of branches other than the baseline (every block on its first branch), as the rows it
// swaps against the baseline: one per branch the host may take, with the blocks around it on the
// branches that hold it (a block nested in another's branch, an else-if chain at any depth) and every
// other block on its first. Blocks whose conditions read alike (the same test of the same member on
// each object: the run's mode) are one choice of the host and take their branches together.
struct Alternative {
  std::vector<int32_t> leave, come;
  // The columns the tests of the blocks the selection reaches read: the host reads them to choose.
  std::vector<int32_t> tests;
  // What the tests of the choices it makes read (variables, parameters, options), each once.
  std::vector<const QZ_VarParam*> decidedBy;
};

// A value at a connected port that the unit at the other end states, and which end ("upstream" or
// "downstream").
struct OtherEnd {
  const QZ_VarParam* value;
  const char* from;
};

struct Incidence {
  Graph graph;
  // The same columns as the run integrates: a state is known, and its column stands for its
  // derivative. Finer than graph (the balances do not join what their states hold), it shows where
  // a part of graph that is not square starts.
  Graph integrating;
  std::vector<Row> rows;
  std::vector<const QZ_VarParam*> unknowns;  // per column: a variable (with its derivative, if named)
  // The values at connected ports taken as the other end states them, in order of first naming.
  std::vector<OtherEnd> otherEnd;
  // Values the user freed that the equations name only where a zero factor multiplies them.
  std::vector<const QZ_VarParam*> freedUnread;
  // Values the settings leave zero (the divisor check's zeros) folded: per row, the first such value it
  // read (empty where none is folded); per value that every term of the equations naming it lost to
  // such a zero, that zero.
  std::vector<const QZ_VarParam*> rowZero;
  bool folded = false;  // a zero took a term away: the system read is not the one stated
  std::unordered_map<const QZ_VarParam*, const QZ_VarParam*> foldedBy;
  std::unordered_map<const QZ_VarParam*, int32_t> foldedColumn;  // their columns
  int32_t columnOf(const QZ_VarParam* v) const { return foldedColumn.at(v); }
  std::vector<char> baseline;          // the rows of the system with every first branch
  std::vector<int32_t> baselineTests;  // the columns the tests of the blocks it reaches read
  std::vector<Alternative> alternatives;
};

// What closes a gap of the tables that a rule has told, as the structure of the rest of the run reads
// it: values taken as given or as unknowns whatever their specification, and equations of a model
// left out, by name (a procedure's outputs by the call's name, and where output names a property,
// only those outputs that are values of it).
struct LeftOut {
  const QZ_ModelType* model;
  std::string name;
  std::string output;
};
struct Closing {
  std::vector<const QZ_VarParam*> given, unknown;
  std::vector<LeftOut> leftOut;
};

// The incidence of the equations of these models, as stated, read with what closes the told gaps and,
// where given, with the values the settings leave zero folded.
Incidence incidenceOf(const std::vector<QZ_ModelType*>& models, const Closing& closing = {},
                      const StatedZeros* zeros = nullptr);

const tekmo::StatedEquation& equationOf(const Row& row);

// Whether the user set the variable's specification to other than Fixed: the run states its value.
bool userFreed(const QZ_VarParam& v);
// Whether the user set the variable's specification to Fixed: the user gives its value.
bool userFixed(const QZ_VarParam& v);

// Whether v is the flow of a port (an inlet's or an outlet's F, or a connection's): a value the
// units around a port set, and a user may give.
bool portFlow(const QZ_VarParam& v);

// Whether v is a value of a port (of its stream, at any depth).
bool atPort(const QZ_VarParam& v);

}  // namespace tekmo::structure

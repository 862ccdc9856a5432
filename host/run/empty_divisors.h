// Divisions by a sum over an empty set. A user's settings may leave a set empty that an equation sums
// over in a divisor (no termination reaction selected, nothing connected to a feed port, a
// component-list option without elements): the divisor is then nothing but empty sums and small
// constants (EPS + 2 * (sum[] + sum[]), 1e-10 + sum[]), or a value that an unconditional equation
// states as such a sum (F_IN - sum[], then F_IN + EPS). The system still counts square, yet what it
// computes is a number of nothing. Found from the stated equations themselves, and told through the
// settings that leave the set empty.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

class QZ_Container;
class QZ_VarParamProp;

namespace tekmo {

struct ModelReport;
struct StatedEquation;

// The empty lists of stated equations whose sets a walk of the equations as a probe asks after
// (ReadProbe::askEmptyLists): the walk finds the statement that stated each equation (the same
// operators and properties in the same order, in a part of the program the run passed) and notes what
// the sets of the lists at the positions asked read.
struct EmptyListsAsked {
  struct Equation {
    const StatedEquation* stated = nullptr;
    std::vector<size_t> lists;                  // positions of the list operators in stated->nodes
    std::vector<const QZ_VarParamProp*> reads;  // what their sets read, each once
    bool found = false;
  };
  std::vector<Equation> equations;
};

// One line per division of the models' stated equations by a sum over an empty set, naming what
// leaves the set empty as a user sets it; paths from root. A run with none costs one scan of the
// stated nodes; the programs of the models that state the sums are walked as a probe only for one
// that has some.
std::vector<std::string> emptyDivisors(const std::vector<ModelReport>& models, const QZ_Container* root);

}  // namespace tekmo

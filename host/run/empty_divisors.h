// Divisions by a value that the user's settings leave zero. A user's settings may leave a set empty
// that an equation sums over in a divisor (no termination reaction selected, nothing connected to a
// feed port, a component-list option without elements), or have the equations state a value as zero
// (a reaction type at "Hide" states its rate constants as single(K)): the divisor is then nothing but
// such zeros and small constants (EPS + 2 * (sum[] + sum[]), 1e-10 + sum[]), products with a zero
// factor and sums of them, or a value that an unconditional equation states as such (F_IN - sum[],
// then F_IN + EPS), through as many levels as they go. The system still counts square, yet what it
// computes is a number of nothing. Found from the stated equations themselves, and told through the
// settings that leave the set empty or choose the statement of the zero.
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
// the sets of the lists at the positions asked read, and the switches of the tests held over it.
struct EmptyListsAsked {
  struct Equation {
    const StatedEquation* stated = nullptr;
    std::vector<size_t> lists;                  // positions of the list operators in stated->nodes
    std::vector<const QZ_VarParamProp*> reads;  // what their sets read, each once
    std::vector<const QZ_VarParamProp*> held;   // the switches of the tests held over it, outermost first
    bool found = false;
  };
  std::vector<Equation> equations;
};

// One line per division of the models' stated equations by a value the settings leave zero, naming
// what leaves the set empty, or the switch that has the equations state a value as zero, as a user
// sets it; paths from root. A run with none costs one scan of the stated nodes (and of the values a
// divisor that may be zero reads); the programs of the models that state the zeros are walked as a
// probe only for one that has some.
std::vector<std::string> emptyDivisors(const std::vector<ModelReport>& models, const QZ_Container* root);

}  // namespace tekmo

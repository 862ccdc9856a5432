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
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QZ_Container;
class QZ_VarParam;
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

// What makes values the equations state as zero so, as a user sets it: the switches of the tests that
// chose their statements ("FR1.REACTION("CHAIN-INI") is "Hide"") with the values that close them, or
// the sets whose emptiness leaves them zero.
struct ZeroCause {
  std::string value;  // the value stated zero, by its array where it is an element
  std::vector<std::string> words, closings;
  bool emptySets = false;  // a sum over a set that is empty: sets says what leaves it so, if anything
  // The switches decide the statements that carry the zero to where it is read, not the zero itself.
  bool carried = false;
  std::string sets;
  // "while X is "Hide", the equations state K as 0"
  std::string said() const;
  // "set X to "Yes"", what leaves the set empty, or "" where no setting of the run changes it.
  std::string closing() const;
};

// The values the equations state as zero whatever else holds (the divisor check's zeros: each the
// only term of an equation of every run beside terms that are zero, through as many levels as they
// go), kept for the structure, which reads each as 0 in every equation but the one that states it.
class StatedZeros {
 public:
  StatedZeros();
  ~StatedZeros();
  StatedZeros(const StatedZeros&) = delete;
  StatedZeros& operator=(const StatedZeros&) = delete;
  bool any() const;
  // False where v is surely not found zero: one bit per value, before any lookup (most values of a
  // run are read by the structure, and few are zero).
  bool mayBeZero(const QZ_VarParam& v) const {
    if (m_filter.empty()) return false;
    const size_t bit = filterBit(&v);
    return (m_filter[bit / 64] >> (bit % 64)) & 1u;
  }
  // Whether v is zero in the equation in: found zero, and in is not the equation that states it.
  bool zero(const QZ_VarParam& v, const StatedEquation& in) const;
  // Whether v is found zero.
  bool zero(const QZ_VarParam& v) const;
  // The equation that states v as zero, or null.
  const StatedEquation* statement(const QZ_VarParam& v) const;
  // What makes these values zero; the programs of the models that state them are walked as a probe.
  ZeroCause causeOf(const std::vector<const QZ_VarParam*>& values) const;
  // What the divisor check keeps of its scan.
  struct State;
  State& state() const { return *m; }
  // Marks v in the filter.
  void mark(const QZ_VarParam* v) {
    if (m_filter.empty()) m_filter.assign(kFilterBits / 64, 0);
    const size_t bit = filterBit(v);
    m_filter[bit / 64] |= uint64_t{1} << (bit % 64);
  }

 private:
  static constexpr size_t kFilterBits = size_t{1} << 16;
  static size_t filterBit(const void* v) {
    const auto x = reinterpret_cast<uintptr_t>(v);
    return ((x >> 4) ^ (x >> 20)) & (kFilterBits - 1);
  }
  std::unique_ptr<State> m;
  std::vector<uint64_t> m_filter;
};

// One line per division of the models' stated equations by a value the settings leave zero, naming
// what leaves the set empty, or the switch that has the equations state a value as zero, as a user
// sets it; paths from root. A run with none costs one scan of the stated nodes (and of the values a
// divisor that may be zero reads); the programs of the models that state the zeros are walked as a
// probe only for one that has some. Where it tells none and zeros is given, zeros receives every
// value found zero (each value some equation may state so is scanned once more).
std::vector<std::string> emptyDivisors(const std::vector<ModelReport>& models, const QZ_Container* root,
                                       StatedZeros* zeros = nullptr);

}  // namespace tekmo

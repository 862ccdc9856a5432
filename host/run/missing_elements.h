// The elements the settings make or leave out, in the words of the settings: what makes an array's
// elements (for a path that names one that is not there), and an element that an equation or
// statement reads and that is not there (for the run's problems; missingElementProblem, declared in
// host/arrays.h, where an array misses one). Both read the rules' empty arrays and element indices
// (host/run/setting_rules.h).
#pragma once
#include <cstddef>
#include <string>
#include <vector>

class QZ_Matrix;
class QZ_VarParamProp;

namespace tekmo {

// What makes the elements of an array that only some settings give elements; null for the others.
const char* whatMakesElements(const QZ_Matrix& array);

// What makes the elements of an array that has none, or not the one a user named (index as printed,
// "(\"F9\")"): the connections of a multiport, or the settings the statements that fill its index
// sets read, with their values, through what the assignments make from them ("" when none is found).
// Never said while a probe walks: it walks the assignments as a probe.
std::string elementsMadeFrom(const QZ_Matrix& array, const std::string& index);

// Where a user's value of a setting the assignments give from others (the rules' derived settings:
// a reaction's class kind RXNCLASS) is behind what makes the array's elements: "; NAME is given as
// VALUE, which decides it", to follow what makes them; "" otherwise, in brief, or while a probe walks.
std::string givenOverDerived(const QZ_Matrix& array);

// The settings the assignments make each of properties from (an internal set, an element's copy),
// as elementsMadeFrom names them with their values, each once; a property no statement makes is named
// itself. Nothing while a probe walks.
std::vector<std::string> settingsBehind(const std::vector<const QZ_VarParamProp*>& properties);

// What the assignments made a setting's valid list from, the settings behind the statement that
// gave it (" (the assignments make that list from the component-list option SEGMENTS)"), to follow a
// value the list refuses; "" where no statement of the assignments gave it.
std::string validListMadeFrom(const QZ_VarParamProp& target);

// The index sets an array follows, as a user knows them ("the components" for a component list); ""
// when it follows only the host's own.
std::string indexSetsNamed(const QZ_Matrix& array);

// While it lives, a missing element's problem is said without the walk of the assignments that
// elementsMadeFrom makes: a pass of assignments that a later one heals misses thousands of elements
// in a large run, and a walk for each would cost more than the run. The pass that is reported has
// its misses told whole once it has ended (tellMissesWhole).
class MissesToldInBrief {
 public:
  MissesToldInBrief();
  ~MissesToldInBrief();
  MissesToldInBrief(const MissesToldInBrief&) = delete;
  MissesToldInBrief& operator=(const MissesToldInBrief&) = delete;

 private:
  bool m_was;
};

// Tells whole the missing elements recorded from event number first on, while their arrays stand
// as they were (after a pass that changed no element).
void tellMissesWhole(size_t first);

}  // namespace tekmo

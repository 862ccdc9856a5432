// A user's value that a model's assignments copy into an option of its elements
// (SettingRules::carriedOptions).
#pragma once
#include <cstddef>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class QZ_ModelType;
class QZ_VarParamProp;

namespace tekmo {

struct Event;

// Whether text, set as the model's own property target, stands in the valid list of every option
// the assignments copied it into; if not, why, in the words of the setting ("NAME: ...").
bool carriedOptionsAdmit(const QZ_ModelType& model, const QZ_VarParamProp& target, const std::string& text,
                         std::string* why);

// A user's value of a setting the assignments give from other settings (the rules' derived settings)
// that differs from what they gave it in the events from number first on: what it overrides, to
// follow the setting as the user wrote it; "" where it agrees. *breaks: the rows the user's value
// selects read what only the value given makes.
std::string derivedSettingOverride(const QZ_VarParamProp& target, size_t first, bool* breaks);

// Whether a row of the rules' derived settings holds for target.
bool derivedSetting(const QZ_VarParamProp& target);

// A user's value on a setting that an assignment may make from other settings: the setting as written.
struct CopyOverride {
  std::string written;
  QZ_VarParamProp* target;
  std::string text;  // the value as the user gave it
};
// Where the user's values meet what the assignments make in the events from number first on (the
// assignment of each that would stand without it: the largest a, the last of equal ones; or an
// index set the run makes again over the user's value), compared as their kind compares (a set as
// a set of elements). A copy of another setting is a warning naming that setting as the user sets it
// (through the copies the assignments make): "WRITTEN VALUE overrides GIVEN, the value the
// assignments copy from SETTING". Any other value made from the user's values (followed through the
// values made on the way), from a count's range, or an index set made again, is the refusal: naming
// the value given, what it drops or the count, and what to change; a ChosenSetting row's value says
// nothing unless it drops the user's others. Only where values differ are the assignments and
// equations of the tree of root and of the global structures walked as a probe, once and once more
// per value made on the way, to find what each copies or reads (see ReadProbe).
struct UserOverrides {
  std::vector<std::pair<std::string, std::string>> warnings;  // the setting as written, and the line
  std::string refusal;                                        // "" where none
  // Sets given with the elements the assignments make, in another order, and the literal of the
  // order they make: the run takes that order, as though the user had written it.
  std::vector<std::pair<QZ_VarParamProp*, std::string>> reordered;
  // Index sets given that the run makes from a flowsheet global of pending (given, not yet set): to
  // be compared again once the globals are set.
  std::vector<CopyOverride> deferred;
};
UserOverrides userOverrides(QZ_ModelType& root, const std::vector<CopyOverride>& found, size_t first,
                            const std::unordered_set<const QZ_VarParamProp*>& pending = {});

}  // namespace tekmo

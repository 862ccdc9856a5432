// A user's value that a model's assignments copy into an option of its elements
// (SettingRules::carriedOptions).
#pragma once
#include <cstddef>
#include <string>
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
  const QZ_VarParamProp* target;
  std::string text;  // the value as the user gave it
};
// What the user's values override of the assignments in the events from number first on (the
// assignment of each that would stand without it: the largest a, the last of equal ones), where the
// values differ. A copy of another setting is a warning naming that setting as the user sets it
// (through the copies the assignments make): "WRITTEN VALUE overrides GIVEN, the value the
// assignments copy from SETTING". A value the assignments make from values the user gave as well is
// the refusal where it drops them (they make nothing else of the run: the monomers' names beside a
// structure's MONSET) or where it is a set made as the range of the user's count (SEGSSET from SEGS),
// naming the value that decides, what it drops or the count, and what to change. Only where such
// values differ are the assignments and equations of the tree of root and of the global structures
// walked, once, as a probe to find what each copies or reads (see ReadProbe).
struct UserOverrides {
  std::vector<std::pair<std::string, std::string>> warnings;  // the setting as written, and the line
  std::string refusal;                                        // "" where none
};
UserOverrides userOverrides(QZ_ModelType& root, const std::vector<CopyOverride>& found, size_t first);

}  // namespace tekmo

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

// A user's value on a setting that an assignment may copy from another: the setting as written.
struct CopyOverride {
  std::string written;
  const QZ_VarParamProp* target;
};
// One warning for each that overrides what an assignment copied into it in the events from number
// first on (the assignment that would stand without it: the largest a, the last of equal ones),
// naming the setting copied as the user sets it (through the copies the assignments make): "WRITTEN
// VALUE overrides GIVEN, the value the assignments copy from SETTING", with the setting as written.
// Only where such values differ are the assignments of the tree of root and of the global
// structures walked, once, as a probe to find what each copies (see ReadProbe).
std::vector<std::pair<std::string, std::string>> copyOverrides(QZ_ModelType& root,
                                                               const std::vector<CopyOverride>& found,
                                                               size_t first);

}  // namespace tekmo

// A user's value that a model's assignments copy into an option of its elements
// (SettingRules::carriedOptions).
#pragma once
#include <cstddef>
#include <string>

class QZ_ModelType;
class QZ_VarParamProp;

namespace tekmo {

// Whether text, set as the model's own property target, stands in the valid list of every option
// the assignments copied it into; if not, why, in the words of the setting ("NAME: ...").
bool carriedOptionsAdmit(const QZ_ModelType& model, const QZ_VarParamProp& target, const std::string& text,
                         std::string* why);

// A user's value of a setting the assignments give from other settings (the rules' derived settings)
// that differs from what they gave it in the events from number first on: what it overrides, to
// follow the setting as the user wrote it; "" where it agrees. *breaks: the rows the user's value
// selects read what only the value given makes.
std::string derivedSettingOverride(const QZ_VarParamProp& target, size_t first, bool* breaks);

}  // namespace tekmo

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

// Whether a user's value of a setting the assignments give from other settings
// (the rules' derived settings) is what they gave it in the events from number first on; if not, why.
bool derivedSettingAgrees(const QZ_VarParamProp& target, size_t first, std::string* why);

}  // namespace tekmo

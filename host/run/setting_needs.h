// Settings that take effect only with certain values of a model's other options (the rows of
// SettingRules::needs): held to them once the assignments have run, so that a value no equation uses,
// or one whose equations read what nothing states, is refused in the words of the settings; a value
// of a row of the warning kind (SettingRules::warnedNeeds) is a warning instead.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/run/setting_rules.h"

namespace tekmo {

// Whether conditions ("OPTION=A|B" joined by "; ", as a row's when) hold of model's options, read as
// the rows of a model of that exported type read them; "" holds always. "ARRAY(*)=A|B" holds where
// any element of the array does.
bool conditionsHold(const QZ_ModelType& model, const std::string& type, const std::string& when);

// What the elements of an array of models hold between them: "ARRAY(*).MEMBER=A|B" counts those whose
// member meets the condition, "ARRAY(*).MEMBER" adds up their member (a count, or a set's elements),
// "ARRAY(*).INNER(*).MEMBER" does so over the elements of each element's array. -1 where model has
// no such array (or the text names none).
int64_t overElements(const QZ_ModelType& model, const std::string& path);

// The first setting of root (a model of that exported type) whose row does not stand, in *why.
bool settingsTakeEffect(const QZ_ModelType& root, const std::string& type, std::string* why);

// The same of the rows that read values the user gave alone (the setting, its conditions and its
// need), which no assignment changes: checked before a round of the assignments makes what the
// counts size.
bool givenSettingsTakeEffect(const QZ_ModelType& root, const std::string& type, std::string* why);

// The values the user gave to settings of root whose rows of the warning kind do not stand: one
// warning each, by the first such row, added to out.
void settingWarnings(const QZ_ModelType& root, const std::string& type, std::vector<SettingWarning>* out);

// Whether setting, an option of root, may take a value other than its own with the other settings as
// they stand: false where the rows refuse every other value (a logical's other, an option's valid
// list); a number or a free text takes some.
bool takesOtherValue(const QZ_ModelType& root, const std::string& type, const QZ_VarParamProp& setting);

// The elements of a component-list option that takes only certain texts or a few elements
// (SettingRules::optionValues): no more than it takes, each one of them.
bool optionValuesKnown(const std::string& option, const std::vector<std::string>& elements, std::string* why);

}  // namespace tekmo

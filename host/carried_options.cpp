/*
 * Compares what users set with what the model's assignments give, and words the conflicts as
 * messages. One check refuses a setting whose text an array element's option rejects; the others
 * start from recorded assignments that a user's value overrode. Rule rows explain derived
 * settings, while copied values are traced to their source by running the programs again under a
 * probe.
 */
#include "host/carried_options.h"

#include "host/arrays.h"
#include "host/driver.h"
#include "host/flowsheet.h"
#include "host/model.h"
#include "host/recorder.h"
#include "host/setting_rules.h"
#include "host/settings_lookup.h"
#include "host/text.h"
#include "host/unread_settings.h"

namespace tekmo {

// Looks at what the elements hold now, so it finds a refusal only once the text has reached them.
// True means that no element holding the text rejects it; a missing array or option counts as no
// objection.
bool carriedOptionsAdmit(const QZ_ModelType& model, const QZ_VarParamProp& target, const std::string& text,
                         std::string* why) {
  for (const CarriedOption& row : settingRules().carriedOptions) {
    // The name alone is not enough: the model must have this very object registered under it.
    if (!equalFolded(row.setting, target.PropertyName()) || model.FindRegistered(row.setting) != &target)
      continue;
    const QZ_Containable* found = model.FindRegistered(row.array);
    const QZ_Matrix* array = found ? found->AsMatrix() : nullptr;
    if (!array) continue;
    for (const QZ_Matrix::Entry* e : array->Entries()) {
      const auto* element = dynamic_cast<const QZ_Container*>(e->element);
      const auto* option = element ? registeredProperty(*element, row.option) : nullptr;
      // An element whose own value a user set keeps it: the setting reaches only the others.
      std::string reason;
      if (!option || option->fv().ValueType() != vt::String || !equalFolded(option->fv().String(), text) ||
          option->CheckUserText(text.c_str(), &reason))
        continue;
      // The option names itself by its element, which the user never wrote: the setting speaks.
      const size_t colon = reason.find(": ");
      // Skips the colon and the space: "B1.OPT: bad" has its colon at 6, so the text from 8 on,
      // "bad", is kept.
      return fail(why, target.PropertyName() + ": " +
                           (colon == std::string::npos ? reason : reason.substr(colon + 2)) +
                           " (the assignments give " + target.PropertyName() + " to " + row.what + ")");
    }
  }
  return true;
}

namespace {
// The user's value as a message shows it, and whether it is what the assignment gave.
std::string ownValue(const QZ_VarParamProp& target, const std::string& given) {
  // A value that is not a string comes back as given, so both callers see no difference and report
  // no override.
  return target.fv().ValueType() == vt::String ? shown(target.fv().String()) : given;
}
}  // namespace

// Picks the overridden assignment with the highest a, the later one on a tie: of 3, 5, 5 it
// returns the third. Null when none was overridden.
const Event* overriddenAssignment(const QZ_VarParamProp& target, size_t first) {
  const Event* standing = nullptr;
  for (const Event* e : recorder().of(EventKind::Assign, first))
    if (e->object == static_cast<const void*>(&target) && e->facet.empty() && e->hasContext &&
        e->outcome == "overridden by the user's value" && (!standing || e->a >= standing->a))
      standing = e;
  return standing;
}

// The first row naming the setting decides. breaks must not be null and is written only when an
// override is reported, so the caller has to initialise it.
std::string derivedSettingOverride(const QZ_VarParamProp& target, size_t first, bool* breaks) {
  for (const DerivedSetting& row : settingRules().derivedSettings) {
    if (!equalFolded(row.setting, target.PropertyName())) continue;
    const Event* e = overriddenAssignment(target, first);
    if (!e) break;
    const std::string& given = e->detail;
    const std::string own = ownValue(target, given);
    if (equalFolded(given, own)) break;
    std::string line = own + " overrides " + given + ", " + row.from;
    *breaks = target.fv().ValueType() == vt::String && among(target.fv().String(), row.breaks);
    return *breaks ? line + ": " + row.why : line;
  }
  return {};
}

std::vector<std::pair<std::string, std::string>> copyOverrides(QZ_ModelType& root,
                                                               const std::vector<CopyOverride>& found) {
  std::vector<std::pair<std::string, std::string>> out;
  std::vector<const CopyOverride*> differing;
  for (const CopyOverride& c : found)
    if (!equalFolded(c.assignment->detail, ownValue(*c.target, c.assignment->detail))) differing.push_back(&c);
  // Leaves before the programs are run again, which is needed only to name sources.
  if (differing.empty()) return out;
  // Has to exist before the runs below and last until copiedInto has been asked about each
  // override.
  ReadProbe probe;
  std::vector<QZ_ModelType*> tops{&root};
  // The root is already in the list; skipping it here keeps its programs from running twice.
  for (const auto& [name, structure] : flowsheet().Structures())
    if (structure != &root) tops.push_back(structure);
  for (QZ_ModelType* top : tops)
    for (const auto& [model, depth] : objectTree(*top))
      for (const QZ_ModelType::ProgramRun& run : model->ProgramsRun())
        run.probe(run.program, *model, run.self, run.a, run.b);
  for (const CopyOverride* c : differing) {
    const QZ_VarParamProp* source = probe.copiedInto(*c->target, c->assignment->stmt, c->assignment->a);
    // An assignment for which the probe saw no copied source gets no message.
    if (!source) continue;
    const std::string name = settingName(*source);
    out.emplace_back(c->written, c->written + " " + ownValue(*c->target, c->assignment->detail) + " overrides " +
                  c->assignment->detail + ", the value the assignments copy " +
                  (name.empty() ? std::string("into it") : "from " + name));
  }
  return out;
}

}  // namespace tekmo

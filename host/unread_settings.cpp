#include "host/unread_settings.h"

#include <algorithm>
#include <set>

#include "host/arrays.h"
#include "host/driver.h"
#include "host/flowsheet.h"
#include "host/paths.h"
#include "host/references.h"
#include "host/text.h"

namespace tekmo {

namespace {
ReadProbe* g_probe = nullptr;
}  // namespace

void noteProbedRead(const QZ_VarParamProp& property) {
  if (g_probe) g_probe->read(property);
}

void noteProbedOption(const std::string& name) {
  if (g_probe) g_probe->readOption(name);
}

ReadProbe::ReadProbe() : m_before(g_readNotes) {
  g_probe = this;
  g_readNotes = ReadNotes::Probe;
}

ReadProbe::~ReadProbe() {
  g_readNotes = m_before;
  g_probe = nullptr;
}

ReadProbe* ReadProbe::active() { return g_readNotes == ReadNotes::Probe ? g_probe : nullptr; }

void ReadProbe::gateOpen(size_t mark, size_t end) {
  if (m_gates++ > 0) return;
  m_gate = mark < end && end <= m_tested.size() ? m_tested[end - 1] : nullptr;
  m_gateText.clear();
}

void ReadProbe::gateClose() {
  if (--m_gates == 0) m_gate = nullptr;
}

void ReadProbe::read(const QZ_VarParamProp& property) {
  if (m_statement) m_statementReads.push_back(&property);
  // A test read under a switch reads under it too.
  if (m_testing) m_tested.push_back(&property);
  // A setting is not its own switch: a test of it after a branch that tested it too.
  if (!m_gates || !m_gate || m_gate == &property || !property.IsUserValue() || property.WasRead()) return;
  if (m_switches.count(&property)) return;
  m_switches.emplace(&property, gateText());
}

std::string ReadProbe::gateText() {
  if (!m_gateText.empty()) return m_gateText;
  // Naming the switch reads it: not as the run.
  const ReadNotes notes = g_readNotes;
  g_readNotes = ReadNotes::Off;
  const QZ_VarParamProp* owner = m_gate->FacetOwner();
  std::string name = treePath(owner ? *owner : *m_gate);
  if (const char* facet = m_gate->FacetName()) name += std::string(".") + facet;
  m_gateText = name + " is " + m_gate->fv().Describe();
  g_readNotes = notes;
  return m_gateText;
}

ReadProbe::ReadProbe(WholeTests) : ReadProbe() { m_whole = true; }

bool ReadProbe::wholeTestsAsked() {
  const ReadProbe* probe = active();
  return probe && probe->m_whole;
}

void ReadProbe::statementBegin() {
  if (!m_whole) return;
  m_statement = true;
  // The tests it stands under decide too.
  m_statementReads.assign(m_tested.begin(), m_tested.end());
  m_statementOptions.clear();
}

void ReadProbe::readOption(const std::string& name) {
  if (m_statement) m_statementOptions.push_back(name);
}

void ReadProbe::statementEnd(const QZ_Containable* made) {
  if (!m_statement) return;
  m_statement = false;
  if (!made) return;
  Made& from = m_made[made];
  for (const QZ_VarParamProp* p : m_statementReads)
    if (std::find(from.settings.begin(), from.settings.end(), p) == from.settings.end())
      from.settings.push_back(p);
  for (const std::string& o : m_statementOptions)
    if (std::find(from.options.begin(), from.options.end(), o) == from.options.end())
      from.options.push_back(o);
}

ReadProbe::Made ReadProbe::madeFrom(const QZ_Containable& made) const {
  const auto it = m_made.find(&made);
  return it == m_made.end() ? Made() : it->second;
}

std::string ReadProbe::switchOf(const QZ_VarParamProp& property) const {
  const auto it = m_switches.find(&property);
  return it == m_switches.end() ? std::string() : it->second;
}

}  // namespace tekmo

// ---- the warnings of a run ----------------------------------------------------------------------

namespace tekmo {

namespace {

// The references of the run (also elements of arrays of them) that would take a structure: where a
// user names it. *misnamed: one of them names a structure the run lacks or it does not take, which
// the run reports as a problem that lists the structures it takes.
std::vector<std::string> referencesTaking(QZ_StructureType& structure, const std::string& name,
                                          const std::vector<ModelReport>& models, bool* misnamed) {
  std::vector<std::string> out;
  // Only the tops of the run take a name from the user: the references below copy theirs.
  for (const ModelReport& m : models) {
    if (m.depth) continue;
    auto check = [&](const QZ_Containable* p) {
      auto* ref = const_cast<QZ_GlobalStructureRefBase*>(p ? p->AsStructureRef() : nullptr);
      if (!ref) return;
      // A reference refused for naming this structure, of a type it does not take, says so already.
      const bool refused = !ref->StandingRefusal().empty();
      if (refused && equalFolded(ref->fv().String(), name)) *misnamed = true;
      if (!ref->AcceptsStructure(&structure)) return;
      if (refused) *misnamed = true;
      // A reference whose name another setting gives is named by that setting.
      std::string setting = ref->SettingName();
      if (setting == ref->DisplayName()) setting = pathOf(*ref, m.model);
      if (std::find(out.begin(), out.end(), setting) == out.end()) out.push_back(std::move(setting));
    };
    for (QZ_Containable* p : m.model->Properties()) {
      check(p);
      if (const QZ_Matrix* array = p->AsMatrix())
        array->ForEachElement([&](const QZ_Type& element) { check(&element); });
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> Session::unreadSettings(const std::vector<ModelReport>& models) {
  std::vector<std::string> out;
  // A structure run alone is read by the models that name it, none of which is in the run.
  if (!m_root || dynamic_cast<QZ_StructureType*>(m_root)) return out;
  struct Unread {
    const Given* given;
    const QZ_VarParamProp* property;
  };
  std::vector<Unread> unread;
  std::set<const QZ_VarParamProp*> seen;
  for (const Given& g : m_given) {
    const QZ_VarParamProp* p = findGiven(g);
    // Bounds, scales and specifications are the solver's.
    if (!p || p->FacetName() || !p->IsUserValue() || p->WasRead() || !seen.insert(p).second) continue;
    unread.push_back({&g, p});
  }
  // A structure no reference named: one line for it, none for its members.
  for (const std::string& name : m_structures) {
    auto* structure = dynamic_cast<QZ_StructureType*>(flowsheet().FindStructure(name.c_str()));
    if (!structure || structure->Referenced()) continue;
    const bool namedByUnread = std::any_of(unread.begin(), unread.end(), [&](const Unread& u) {
      return u.property->AsStructureRef() && equalFolded(u.property->fv().String(), name);
    });
    std::erase_if(unread, [&](const Unread& u) { return u.given->model == structure; });
    if (namedByUnread) continue;
    const Recorder::Quiet quiet;
    bool misnamed = false;
    const std::vector<std::string> where = referencesTaking(*structure, name, models, &misnamed);
    if (misnamed) continue;
    std::string line =
        "the global structure " + name + " is named by no reference of the run, so nothing reads it";
    constexpr size_t kListed = 3;
    for (size_t k = 0; k < where.size() && k < kListed; ++k)
      line += (k ? " or " : ": name it in ") + where[k];
    out.push_back(std::move(line));
  }
  if (unread.empty()) return out;
  // Which switch left each unread: the programs walked again as a probe.
  ReadProbe probe;
  for (const ModelReport& m : models)
    for (const QZ_ModelType::ProgramRun& run : m.model->ProgramsRun())
      run.probe(run.program, *m.model, run.self, run.a, run.b);
  for (const Unread& u : unread) {
    const std::string gate = probe.switchOf(*u.property);
    out.push_back(u.given->written + (gate.empty() ? " is read by no assignment or equation of the run"
                                                   : " is read by nothing while " + gate));
  }
  return out;
}

}  // namespace tekmo

/*
 * Gives model objects, structures and ports their default behaviour. A model links to its parent
 * so that its component list follows the parent's, and its base calculation methods do no work
 * beyond bookkeeping, returning zero, null or the shared values in baseResults. Refused ranges and
 * impossible assignments go to the recorder.
 */
#include "host/model.h"

#include "host/equations.h"
#include "host/recorder.h"
#include "host/references.h"

int QZ_ModelType::m_stLastGroup = 0;

tekmo::BaseResults& tekmo::baseResults() {
  static BaseResults results;
  return results;
}

QZ_ModelType::QZ_ModelType() = default;

// The parent is set before Construct runs. Parts of a derived class do not exist yet at this
// point, so no override in one is reached.
QZ_ModelType::QZ_ModelType(bool withProperties, QZ_Container* container) {
  SetParent(container);
  if (withProperties) Construct();
}

QZ_ModelType::~QZ_ModelType() = default;

// Climbs first: an unlinked parent model with a parent of its own is linked before this list
// follows it, so the chain holds up to the top. A parent that is not a model still marks this
// object linked, but its list follows nothing.
void QZ_ModelType::LinkToParent(QZ_Container* parent) {
  SetParent(parent);
  m_linked = true;
  auto* model = dynamic_cast<QZ_ModelType*>(parent);
  if (!model) return;
  // The container's own list may not follow its container yet (an embedded port before its SetDims).
  if (!model->m_linked && model->Parent()) model->LinkToParent(model->Parent());
  ComponentList.Follow(&model->ComponentList);
}

// Links only if LinkToParent has not run yet, so an earlier explicit link is kept.
void QZ_ModelType::SetDims() {
  if (!m_linked && Parent()) LinkToParent(Parent());
}

qz_long QZ_ModelType::ExecuteAssignments(int a, int b) {
  ++m_baseAssignmentCalls;
  m_baseA = a;
  m_baseB = b;
  return tekmo::baseResults().assignments;
}

// The first step of every object's registration: what an earlier call registered is replaced.
int QZ_ModelType::SetUpEquations() {
  Equations().clearRegistration();
  return tekmo::baseResults().equations;
}
int QZ_ModelType::JacPattern(int64_t*&, int64_t*&, QZ_EquationType**) {
  return tekmo::baseResults().patterns;
}
void QZ_ModelType::RefuseRange(const std::string& count, const std::string& name, const std::string& detail) {
  // Each count is recorded once per report. If "N" is refused twice in report 3, the second call
  // finds ("N", 3) and returns; in report 4 that entry is erased and "N" is recorded again. The
  // name and detail are not part of the key.
  const std::pair<std::string, uint64_t> now(count, tekmo::recorder().report());
  std::erase_if(m_refusedRanges, [&](const auto& seen) { return seen.second != now.second; });
  for (const auto& seen : m_refusedRanges)
    if (seen == now) return;
  m_refusedRanges.push_back(now);
  tekmo::Event e;
  e.kind = tekmo::EventKind::Error;
  e.object = this;
  e.name = name;
  e.detail = detail;
  e.outcome = "skipped";
  tekmo::recorder().record(std::move(e));
}

int QZ_ModelType::Residuals(double*, int, int) { return 0; }
int QZ_ModelType::Jacobian(double*, int, int) { return 0; }
const char16_t* QZ_ModelType::Script(const char16_t*, int) { return nullptr; }

// ---- structures ---------------------------------------------------------------------------------

QZ_StructureType::~QZ_StructureType() {
  if (m_via) m_via->m_last = nullptr;
}

// A string is passed to the reference this structure was reached through; null and other types
// take the ordinary property path.
QZ_AssignStatus QZ_StructureType::Assign(QZ_Value* value) {
  if (!value || value->ValueType() != vt::String) return QZ_VarParamProp::Assign(value);
  if (m_via) return m_via->Assign(value);
  tekmo::recorder().error("Assign", "the structure \"" + std::string(fv().String()) +
                                        "\" was reached through no global structure reference, so \"" +
                                        value->String() + "\" cannot be made its name");
  return QZ_ASSIGN_ERROR;
}

// ---- ports --------------------------------------------------------------------------------------

int QZ_PortType::PortCount(bool) { return 1; }

// Counts the caller's index down: 0 becomes -1 and selects this port, while 2 becomes 1 and yields
// null, leaving the remainder for the caller.
QZ_Type* QZ_PortType::GetPort(int& index, bool) { return --index < 0 ? this : nullptr; }

void QZ_PortType::Connect() {
  IsConnected.nameAsMemberOf(*this, "IsConnected");
  QZ_Value connected(true, 0u);
  IsConnected.Assign(&connected);
}

void QZ_PortType::Disconnect() {
  QZ_Value connected(false, 0u);
  IsConnected.Assign(&connected);
}

// Keeps one entry for each program, self and probe together. A repeat overwrites its entry in
// place, so the list stays in order of first runs.
void QZ_ModelType::NoteProgramRun(const ProgramRun& run) {
  for (ProgramRun& r : m_programsRun)
    if (r.program == run.program && r.self == run.self && r.probe == run.probe) {
      r = run;
      return;
    }
  m_programsRun.push_back(run);
}

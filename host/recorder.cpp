#include "host/recorder.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace tekmo {

const char* eventKindName(EventKind k) {
  switch (k) {
#define KIND(x) \
  case EventKind::x: \
    return #x;
    KIND(Error) KIND(AddProperty) KIND(HostPortType) KIND(UnsetIsToBeExported) KIND(InitializeSystemAttributes)
    KIND(Assign) KIND(SetCurrentValue) KIND(SetDim) KIND(CreateElement) KIND(DeleteElement) KIND(FindMiss)
    KIND(ResolveReference) KIND(InitialiseInternalIndexSet) KIND(SetGroupLimits) KIND(AddNonZero)
    KIND(AddConditional) KIND(SetLocalEqnCount) KIND(ResetExpressions) KIND(AddEquation) KIND(AddOp)
    KIND(AddTerm) KIND(AddCondExpress) KIND(EndCondExpress) KIND(AddProcExpression) KIND(AddProcCall)
    KIND(Procedure) KIND(BeginPropertiesCall) KIND(EndPropertiesCall)
#undef KIND
  }
  return "?";
}

Recorder& recorder() {
  static Recorder r;
  return r;
}

void Recorder::record(Event e) {
  e.seq = ++m_seq;
  if (!m_stack.empty()) {
    e.operation = m_stack.back().operation;
    e.context = m_stack.back().object;
  }
  m_events.push_back(std::move(e));
}

void Recorder::error(const std::string& where, const std::string& message) {
  Event e;
  e.kind = EventKind::Error;
  e.name = where;
  e.detail = message;
  record(std::move(e));
}

std::vector<const Event*> Recorder::of(EventKind kind) const {
  std::vector<const Event*> out;
  for (const auto& e : m_events)
    if (e.kind == kind) out.push_back(&e);
  return out;
}

size_t Recorder::errorCount() const {
  size_t n = 0;
  for (const auto& e : m_events) n += e.kind == EventKind::Error;
  return n;
}

void Recorder::clear() { m_events.clear(); }

Recorder::Scope::Scope(const char* operation, const void* object) {
  recorder().m_stack.push_back({operation, object});
}
Recorder::Scope::~Scope() { recorder().m_stack.pop_back(); }

const std::string& Recorder::currentOperation() const {
  static const std::string none;
  return m_stack.empty() ? none : m_stack.back().operation;
}
const void* Recorder::currentObject() const { return m_stack.empty() ? nullptr : m_stack.back().object; }

std::string className(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && name) ? name : type.name();
  std::free(name);
  // Nested templates close as the model source writes them: QZ_External<QZ_ARRAY_I<QZ_MF2CONC>>.
  for (size_t at = out.find("> >"); at != std::string::npos; at = out.find("> >", at)) out.erase(at + 1, 1);
  return out;
}

}  // namespace tekmo

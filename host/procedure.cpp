#include "host/procedure.h"

#include <cstring>
#include <limits>
#include <map>

#include "host/alloc.h"
#include "host/procedure_print.h"
#include "host/recorder.h"
#include "host/text.h"

namespace {

// A zeroed block of n items, or null when the allocator refuses it or the byte count overflows.
template <class T>
T* allocateZeroed(uint64_t n) {
  if (n > std::numeric_limits<size_t>::max() / sizeof(T)) return nullptr;
  const size_t bytes = static_cast<size_t>(n) * sizeof(T);
  void* block = MyAllocate(bytes);
  if (block) std::memset(block, 0, bytes);
  return static_cast<T*>(block);
}

void* allocateOrThrow(size_t size) {
  if (void* block = MyAllocate(size)) return block;
  throw std::bad_alloc();
}

std::map<std::string, tekmo::RoutineLanguage>& languages() {
  static std::map<std::string, tekmo::RoutineLanguage> table;  // keyed by the lower-cased library
  return table;
}

}  // namespace

// ---- constants ----------------------------------------------------------------------------------

ConstProcValue& ConstProcValue::operator=(double x) {
  m_value = VXValue::FromReal(x);
  return *this;
}
ConstProcValue& ConstProcValue::operator=(int x) {
  m_value = VXValue::FromInteger(x);
  return *this;
}
ConstProcValue& ConstProcValue::operator=(const char* s) {
  m_value = VXValue::FromString(s);
  return *this;
}

// ---- routine languages --------------------------------------------------------------------------

void tekmo::setRoutineLanguage(const char* library, RoutineLanguage language) {
  languages()[lowerAscii(library ? library : "")] = language;
}
void tekmo::clearRoutineLanguages() { languages().clear(); }

const tekmo::RoutineLanguage& QZ_ProcedureType_F::Language() const {
  if (!m_languageKnown) {
    const auto& table = languages();
    const char* library = RoutineLibrary();
    auto it = table.find(tekmo::lowerAscii(library ? library : ""));
    m_language = it == table.end() ? tekmo::RoutineLanguage{} : it->second;
    m_languageKnown = true;
  }
  return m_language;
}

// ---- procedure base -----------------------------------------------------------------------------

QZ_ProcedureType::QZ_ProcedureType() { AddRef(); }

QZ_ProcedureType::~QZ_ProcedureType() {
  MyFree(m_workArray);
  MyFree(m_variables);
  MyFree(m_routineDerivatives);
  MyFree(m_derivativeValues);
}

void* QZ_ProcedureType::operator new(size_t size) { return allocateOrThrow(size); }
void* QZ_ProcedureType::operator new(size_t size, const std::nothrow_t&) noexcept { return MyAllocate(size); }
void QZ_ProcedureType::operator delete(void* block) noexcept { MyFree(block); }
void QZ_ProcedureType::operator delete(void* block, const std::nothrow_t&) noexcept { MyFree(block); }

void QZ_ProcedureType::SetMode(bool counting, int k) {
  m_counting = counting;
  m_modeValue = k;
  tekmo::Event e;
  e.kind = tekmo::EventKind::Procedure;
  e.outcome = "SetMode";
  e.object = this;
  e.flag = counting;
  e.number = k;
  // Called from the class constructor: the routine names the class, the class name is not final yet.
  e.detail = std::string(RoutineName()) + "@" + RoutineLibrary();
  tekmo::recorder().record(std::move(e));
}

int QZ_ProcedureType::TypeSize(int typeCode) {
  switch (typeCode) {
    case 2:
    case 3:
    case 4:
      return 8;
    case 5:
      return 40;
    default:
      return 0;
  }
}

void QZ_ProcedureType::FinalizeConstruction(int firstOutputWord, int words) {
  MyFree(m_workArray);
  MyFree(m_variables);
  m_workArray = allocateZeroed<double>(words > 0 ? static_cast<uint64_t>(words) : 0);
  const int64_t entries = static_cast<int64_t>(m_inputVariableCount) + m_outputValueCount;
  m_variables = allocateZeroed<QZ_VarParamProp*>(entries > 0 ? static_cast<uint64_t>(entries) : 0);
  m_variableCursor = m_variables;
  m_outputCount = static_cast<int32_t>(m_outputValueCount);
  m_workWords = words;
  m_firstOutputWord = firstOutputWord;
  if (!m_workArray || !m_variables) ReportError("FinalizeConstruction", "no memory for the work array");
}

void QZ_ProcedureType::ReportError(const char* operation, const std::string& message) const {
  const char* routine = RoutineName();
  tekmo::recorder().error(std::string(operation) + " of " + (routine ? routine : "a procedure"), message);
}

void QZ_ProcedureType_F::HandleDerivatives(bool negate) {
  if (!negate) {
    MyFree(m_routineDerivatives);
    const uint64_t n =
        m_outputValueCount > 0 && m_inputValueCount > 0
            ? static_cast<uint64_t>(m_outputValueCount) * static_cast<uint64_t>(m_inputValueCount)
            : 0;
    m_routineDerivatives = allocateZeroed<double>(n);
    // Without the buffer no routine may be told there are entries to write.
    m_derivativeCount = m_routineDerivatives ? n : 0;
    return;
  }
  if (!m_derivativeValues) m_derivativeValues = allocateZeroed<double>(m_derivativeCount);
  if (!m_derivativeValues || !m_routineDerivatives) return;
  for (uint64_t k = 0; k < m_derivativeCount; ++k) m_derivativeValues[k] = -m_routineDerivatives[k];
}

// ---- procedure equations ------------------------------------------------------------------------

QZ_ProcedureEquationType::QZ_ProcedureEquationType(QZ_ProcedureType* proc, int sequence, int site,
                                                   QZ_Containable* owner, const char* name, int index,
                                                   int flag, const char* suffix)
    : m_proc(proc),
      m_sequence(sequence),
      m_site(site),
      m_owner(owner),
      m_name(name ? name : ""),
      m_suffix(suffix ? suffix : ""),
      m_fullName(m_name + m_suffix),
      m_index(index),
      m_flag(flag) {
  if (m_proc) m_proc->AddRef();
  tekmo::Event e;
  e.kind = tekmo::EventKind::Procedure;
  e.outcome = "equation";
  e.object = m_proc;
  e.container = owner;
  e.name = m_fullName;
  e.facet = m_suffix;
  e.stmt = sequence;
  e.number = site;
  e.direction = index;
  e.flag = flag != 0;
  if (m_proc) {
    e.valueKind = tekmo::procedureClassName(*m_proc);
    // The whole call once, with its first equation: a call's description grows with its elements.
    if (sequence == 1) e.detail = tekmo::describeProcedure(*m_proc);
  }
  tekmo::recorder().record(std::move(e));
}

QZ_ProcedureEquationType::~QZ_ProcedureEquationType() {
  if (m_proc) m_proc->Release();
}

void* QZ_ProcedureEquationType::operator new(size_t size) { return allocateOrThrow(size); }
void* QZ_ProcedureEquationType::operator new(size_t size, const std::nothrow_t&) noexcept {
  return MyAllocate(size);
}
void QZ_ProcedureEquationType::operator delete(void* block) noexcept { MyFree(block); }
void QZ_ProcedureEquationType::operator delete(void* block, const std::nothrow_t&) noexcept { MyFree(block); }

QZ_VarParamProp* QZ_ProcedureEquationType::OutputElement() const {
  if (!m_proc || !m_proc->Variables() || m_sequence < 1 || m_sequence > m_proc->OutputValueCount())
    return nullptr;
  return m_proc->Variables()[m_proc->InputVariableCount() + m_sequence - 1];
}

/*
 * Carries a call to an external routine from counted arguments to judged outputs and recorded
 * equations. The counting pass leaves its totals in the count fields; FinalizeConstruction turns
 * them into zeroed arrays, so it must run before any packing. The array packers then read elements
 * through m_variableCursor and raise m_callNeeded when a stored word changes. After a call,
 * CheckIFailAndOutputs decides whether it goes on record, and HandleDerivatives turns the
 * routine's derivatives into negated rows. Each equation object holds a reference to its
 * procedure, while routine languages, hook answers and the update controller are shared by all
 * procedures.
 */
#include "host/procedure.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <typeinfo>
#include <vector>

#include "host/alloc.h"
#include "host/component_data.h"
#include "host/evaluate.h"
#include "host/procedure_print.h"
#include "host/properties.h"
#include "host/recorder.h"
#include "host/text.h"

namespace {

// A zeroed block of n items, or null when the allocator refuses it or the byte count overflows.
template <class T>
T* allocateZeroed(uint64_t n) {
  // Dividing the limit avoids the overflow that multiplying would cause: with 8-byte items and a
  // 64-bit size_t, n = 2^61 would wrap to a block of 0 bytes.
  if (n > std::numeric_limits<size_t>::max() / sizeof(T)) return nullptr;
  return static_cast<T*>(tekmo::allocateZeroed(static_cast<size_t>(n) * sizeof(T)));
}

// A plain operator new may not return null, so a refusal becomes std::bad_alloc here; the nothrow
// forms call MyAllocate directly and pass the null on.
void* allocateOrThrow(size_t size) {
  if (void* block = MyAllocate(size)) return block;
  throw std::bad_alloc();
}

std::map<std::string, tekmo::RoutineLanguage>& languages() {
  // Built on first use, so a language can be set even while other static objects are still being
  // constructed.
  static std::map<std::string, tekmo::RoutineLanguage> table;  // keyed by the lower-cased library
  return table;
}

QZ_IncrementalUpdate*& controller() {
  static QZ_IncrementalUpdate* current = nullptr;
  return current;
}

// Elements of an array argument: the product of its sizes (a negative size counts as 0).
int64_t elementCount(int rank, const int64_t* dims) {
  // Starting from 1 makes rank 0 a single element. Sizes {3, 4} give 12, and one zero or negative
  // size makes the whole array empty.
  int64_t n = 1;
  for (int k = 0; k < rank; ++k) n *= dims[k] > 0 ? dims[k] : 0;
  return n;
}

// Five 8-byte words, so whatever follows a run of string fields in the work array still starts on
// a word. TypeSize repeats the number for strings, and the two must agree.
constexpr size_t kStringField = 40;

}  // namespace

// A procedure equation's event keeps "name\0suffix", and for the first equation of a call
// "\0description" after them (added when the recorder settles).
void QZ_ProcedureEquationType::keepCall(tekmo::Event& e) {
  const auto* proc = static_cast<const QZ_ProcedureType*>(e.object);
  // Built in one string: the names, then the description appended to them.
  std::string text(tekmo::recorder().keptText(e.pending.text));
  // This second separator is what tells render that a description follows; equations after the
  // first of a call have only the one between name and suffix.
  text.append(1, '\0');
  tekmo::appendProcedureSettling(text, *proc);
  e.pending.text = tekmo::recorder().keepOwnText(text);
}

void QZ_ProcedureEquationType::render(tekmo::Event& e) {
  const std::string_view text = tekmo::recorder().keptText(e.pending.text);
  // With "eq[2]\0[2]\0text" the separators are found at 5 and 9, which gives the name "eq[2]", a
  // facet of 9 - 5 - 1 = 3 characters and the detail "text". Without a second separator the facet
  // takes the rest and the detail is left alone.
  const size_t name = text.find('\0');
  const size_t suffix = text.find('\0', name + 1);
  e.name.assign(text.substr(0, name));
  e.facet.assign(
      text.substr(name + 1, suffix == std::string_view::npos ? std::string_view::npos : suffix - name - 1));
  if (suffix != std::string_view::npos) e.detail.assign(text.substr(suffix + 1));
  e.outcome = "equation";
  // The class name is null for an equation built without a procedure.
  if (e.pending.className) e.valueKind = tekmo::withoutNamespaces(*e.pending.className);
}

tekmo::ProcedureHostAnswers& tekmo::procedureHostAnswers() {
  static ProcedureHostAnswers answers;
  return answers;
}

void tekmo::setUpdateController(QZ_IncrementalUpdate* c) { controller() = c; }

tekmo::Evaluation tekmo::procedureRowResidual(QZ_ProcedureType& procedure, int sequence) {
  Evaluation r;
  const int rows = procedure.OutputCount();
  const char* routine = procedure.RoutineName();
  if (sequence < 1 || sequence > rows) {
    r.error = std::string(routine) + " has no output " + std::to_string(sequence);
    return r;
  }
  // ProcResiduals writes the rows of all outputs at once, so the buffer must hold every one even
  // though a single residual is wanted.
  std::vector<double> residuals(static_cast<size_t>(rows), 0.0);
  int position = 0;
  const int result = procedure.ProcResiduals(residuals.data(), &position);
  // A class that keeps the base ProcResiduals ends here too, since the base only steps over its
  // rows and answers kRoutineNotCalled.
  if (result < 0) {
    r.error = std::string(routine) + " gave no residuals (" + std::to_string(result) + ")";
    return r;
  }
  r.ok = true;
  r.value = residuals[static_cast<size_t>(sequence - 1)];
  return r;
}

void tekmo::evaluateProcedureRows() { setProcedureResidual(procedureRowResidual); }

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
  // A null library is filed under the empty name; Language looks it up the same way, so both sides
  // must keep the same folding.
  languages()[lowerAscii(library ? library : "")] = language;
}
void tekmo::clearRoutineLanguages() { languages().clear(); }

const tekmo::RoutineLanguage& QZ_ProcedureType_F::Language() const {
  // The answer is fixed at the first request. PackStringArray chooses its layout by it, so a later
  // setRoutineLanguage must not change an object whose work array is already laid out.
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

// Frees the arrays only: the elements m_variables points to and the derivative pattern belong to
// others.
QZ_ProcedureType::~QZ_ProcedureType() {
  MyFree(m_workArray);
  MyFree(m_variables);
  MyFree(m_routineDerivatives);
  MyFree(m_derivativeValues);
  MyFree(m_passedReals);
}

void* QZ_ProcedureType::operator new(size_t size) { return allocateOrThrow(size); }
void* QZ_ProcedureType::operator new(size_t size, const std::nothrow_t&) noexcept { return MyAllocate(size); }
void QZ_ProcedureType::operator delete(void* block) noexcept { MyFree(block); }
// The language calls this form only when a constructor throws inside a nothrow new.
void QZ_ProcedureType::operator delete(void* block, const std::nothrow_t&) noexcept { MyFree(block); }

void QZ_ProcedureType::SetMode(bool counting, int k) {
  m_counting = counting;
  m_modeValue = k;
  tekmo::Event& e = tekmo::recorder().add(tekmo::EventKind::Procedure);
  e.outcome = "SetMode";
  e.object = this;
  e.flag = counting;
  e.number = k;
  // Called from the class constructor: the routine names the class, the class name is not final yet.
  e.detail = std::string(RoutineName()) + "@" + RoutineLibrary();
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
  // Freeing first lets the pass be repeated on the same object without leaking the earlier arrays.
  MyFree(m_workArray);
  MyFree(m_variables);
  m_workArray = allocateZeroed<double>(words > 0 ? static_cast<uint64_t>(words) : 0);
  // Inputs come first, then one entry per output element: 3 inputs and 2 outputs make 5 entries,
  // with the outputs at indexes 3 and 4. OutputElement relies on this order.
  const int64_t entries = static_cast<int64_t>(m_inputVariableCount) + m_outputValueCount;
  m_variables = allocateZeroed<QZ_VarParamProp*>(entries > 0 ? static_cast<uint64_t>(entries) : 0);
  m_variableCursor = m_variables;
  m_outputCount = static_cast<int32_t>(m_outputValueCount);
  m_workWords = words;
  m_firstOutputWord = firstOutputWord;
  // A refusal is reported but does not end the setup; the pointer stays null, which is why
  // CheckIFailAndOutputs and OutputElement test for it.
  if (!m_workArray || !m_variables) ReportError("FinalizeConstruction", "no memory for the work array");

  // The component data of the list, for the property routines: the host's real array and its length.
  MyFree(m_passedReals);
  // Cleared before the early return below; otherwise the destructor would free the same block a
  // second time.
  m_passedReals = nullptr;
  m_passedInteger = 0;
  const std::vector<double> reals = tekmo::componentReals(ComponentListName());
  if (reals.empty()) return;
  m_passedReals = allocateZeroed<double>(reals.size());
  if (!m_passedReals) {
    ReportError("FinalizeConstruction", "no memory for the component data");
    return;
  }
  std::copy(reals.begin(), reals.end(), m_passedReals);
  // Set only once the copy is in place, so a nonzero length never goes with a null array.
  m_passedInteger = static_cast<int32_t>(reals.size());
}

void QZ_ProcedureType::RecordCallWithoutEquations(int group, const char* name) const {
  tekmo::Event e;
  e.kind = tekmo::EventKind::EmptyProcedureCall;
  e.object = this;
  e.name = name ? name : "";
  e.number = group;
  e.flag = m_counting;
  e.valueKind = tekmo::procedureClassName(*this);
  e.detail = tekmo::describeProcedure(*this);
  tekmo::recorder().record(std::move(e));
}

// Steps over the rows even though nothing is written, so a caller sharing one position among
// several procedures stays in step: 2 outputs and 3 solver variables advance it by 2 * (3 + 1) =
// 8.
int QZ_ProcedureType::ProcJacobian(double*, int* position) {
  *position += m_outputCount * (m_inputSolverVariableCount + 1);
  return tekmo::kRoutineNotCalled;
}

int QZ_ProcedureType::ProcResiduals(double*, int* position) {
  *position += m_outputCount;
  return tekmo::kRoutineNotCalled;
}

int QZ_ProcedureType::Precall(bool) { return 0; }
int QZ_ProcedureType::Postcall(bool) { return 0; }

QZ_IncrementalUpdate* QZ_ProcedureType::UpdateController() const { return controller(); }

// ---- routine call services ----------------------------------------------------------------------

int QZ_ProcedureType::EnsureCompatibleDLLLoaded(int level) {
  int result = 0;
  std::string why;
  DLLFunction* routine = tekmo::findRoutine(RoutineLibrary(), RoutineName(), &result, &why);
  // Level 4 needs the sixteen-argument entry and any other level the fourteen-argument one. A
  // routine whose own level is 0 accepts any request, but only if it has the matching entry.
  const bool form = routine && (level == 4 ? routine->entry16 != nullptr : routine->entry14 != nullptr);
  if (routine && ((routine->level != 0 && routine->level != level) || !form)) {
    result = tekmo::kRoutineLevelMismatch;
    why = std::string("the routine takes interface level ") + std::to_string(routine->level) + ", not " +
          std::to_string(level);
    routine = nullptr;
  }
  m_routine = routine;
  if (routine) return 0;
  // Forgetting the last success keeps a later request from reusing results of a routine that can
  // no longer be reached.
  m_lastCall = CallNone;
  ReportError("EnsureCompatibleDLLLoaded", why);
  return result;
}

QZ_Routine14 QZ_ProcedureType::GetProcedureAddress(DLLFunction* routine) {
  return routine ? routine->entry14 : nullptr;
}

QZ_Routine16 QZ_ProcedureType::GetProcedure13Address(DLLFunction* routine) {
  return routine ? routine->entry16 : nullptr;
}

int QZ_ProcedureType::CheckIFailAndOutputs(int64_t status, CallType type, bool checkOutputs) {
  std::string why;
  int result = 0;
  // Compared by value ahead of the sign test, so it keeps its own result and message whatever its
  // sign.
  if (status == tekmo::kStatusNotCalled) {
    result = tekmo::kRoutineNotCalled;
    why = "the routine could not be called";
  } else if (status < 0) {
    result = tekmo::kRoutineFailed;
    why = "the routine reported failure (status " + std::to_string(status) + ")";
  } else if (checkOutputs && m_workArray) {
    for (int32_t k = 0; k < m_outputCount; ++k) {
      // Outputs lie in consecutive words: with the first at word 10, k = 2 reads word 12 and is
      // reported as output value 3. The scan stops at the first bad one.
      if (!std::isfinite(m_workArray[m_firstOutputWord + k])) {
        result = tekmo::kRoutineBadOutput;
        why = "output value " + std::to_string(k + 1) + " is not a finite number";
        break;
      }
    }
  }
  if (result < 0) {
    m_lastCall = CallNone;  // a failed call is no call: the same request calls again
    ReportError("CheckIFailAndOutputs", why);
    return result;
  }
  m_lastCall = type;
  // Statuses 0 and 1 both give 0, and 2 or more gives 1. A warning still counts as a successful
  // call, so its type is already on record.
  return status > 1 ? 1 : 0;
}

// ---- packers ------------------------------------------------------------------------------------

bool QZ_ProcedureType::PackIntegerArray(int64_t* words, int rank, const int64_t* dims) {
  char* cells = reinterpret_cast<char*>(words);
  const int64_t n = elementCount(rank, dims);
  for (int64_t e = 0; e < n; ++e) {
    // The cursor moves on even when the value is unchanged, because the next argument starts where
    // this one ends. Arguments must therefore be packed in the order in which their elements were
    // stored.
    const int64_t value = (*m_variableCursor++)->Integer();
    int64_t old;
    // The work array is declared as doubles, so integers go in and out by memcpy, which keeps the
    // bits intact and avoids reading a double through an integer pointer.
    std::memcpy(&old, cells + 8 * e, sizeof old);
    if (old != value) {
      std::memcpy(cells + 8 * e, &value, sizeof value);
      m_callNeeded = true;
    }
  }
  // The flag is never lowered here, so true may stem from an argument packed earlier and not from
  // this array.
  return m_callNeeded;
}

bool QZ_ProcedureType::PackRealArray(double* words, int rank, const int64_t* dims) {
  const int64_t n = elementCount(rank, dims);
  for (int64_t e = 0; e < n; ++e) {
    const double value = (*m_variableCursor++)->Real();
    // NaN equals nothing, itself included, so an input holding NaN asks for a call on every pass.
    // 0.0 and -0.0 compare equal, so a change between them is neither stored nor counted.
    if (!(words[e] == value)) {
      words[e] = value;
      m_callNeeded = true;
    }
  }
  return m_callNeeded;
}

bool QZ_ProcedureType_F::PackStr(char* field, const char* text) {
  char packed[kStringField];
  // The full padded field is built before comparing, so a shorter text also wipes the tail of a
  // longer one: "abc" is stored as 3 letters and 37 blanks, with no terminating zero.
  std::memset(packed, ' ', sizeof packed);
  if (text) std::memcpy(packed, text, std::min(std::strlen(text), kStringField));
  if (std::memcmp(field, packed, sizeof packed) != 0) {
    std::memcpy(field, packed, sizeof packed);
    m_callNeeded = true;
  }
  return m_callNeeded;
}

bool QZ_ProcedureType_F::PackStringArray(char* field, int rank, const int64_t* dims) {
  const int64_t n = elementCount(rank, dims);
  // The length words follow the last field: for 3 texts they start at byte 120, then 128 and 136.
  char* lengths = field + kStringField * n;
  for (int64_t e = 0; e < n; ++e) {
    const char* text = (*m_variableCursor++)->String();
    PackStr(field + kStringField * e, text);
    // The Fortran layout has no length words, so writing them would overwrite whatever comes next
    // in the work array.
    if (IsFortran()) continue;
    const int64_t length = text ? static_cast<int64_t>(std::min(std::strlen(text), kStringField)) : 0;
    int64_t old;
    std::memcpy(&old, lengths + 8 * e, sizeof old);
    // Compared separately from the field, because padding hides trailing blanks: "abc" and "abc "
    // fill the field alike but have lengths 3 and 4.
    if (old != length) {
      std::memcpy(lengths + 8 * e, &length, sizeof length);
      m_callNeeded = true;
    }
  }
  return m_callNeeded;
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
  const int64_t rows = m_outputValueCount, columns = m_inputValueCount;
  if (rows <= 0 || columns <= 0) return;
  // Allocated at the first call with derivatives and reused afterwards. Entries that no pattern
  // position names keep the zero they got here.
  if (!m_derivativeValues)
    m_derivativeValues = allocateZeroed<double>(static_cast<uint64_t>(rows) * static_cast<uint64_t>(columns));
  if (!m_derivativeValues || !m_routineDerivatives) return;
  if (!m_patternRows || !m_patternColumns) {
    // Without a pattern the routine's order is kept entry for entry; the smaller of the two sizes
    // bounds both arrays.
    const uint64_t n = std::min<uint64_t>(m_derivativeCount, static_cast<uint64_t>(rows * columns));
    for (uint64_t k = 0; k < n; ++k) m_derivativeValues[k] = -m_routineDerivatives[k];
    return;
  }
  for (uint64_t k = 0; k < m_derivativeCount; ++k) {
    // Pattern positions count from 1: with 3 columns, row 2 and column 3 become r = 1, c = 2 and
    // land at index 1 * 3 + 2 = 5. Positions outside the matrix are skipped, and a repeated
    // position keeps its last value.
    const int64_t r = m_patternRows[k] - 1, c = m_patternColumns[k] - 1;
    if (r >= 0 && r < rows && c >= 0 && c < columns)
      m_derivativeValues[r * columns + c] = -m_routineDerivatives[k];
  }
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
  // Balanced by the Release in the destructor, so the procedure stays alive as long as any of its
  // equations.
  if (m_proc) m_proc->AddRef();
  // The texts are made when the log is read; the names are kept now, as this object may go first.
  tekmo::Recorder& recorder = tekmo::recorder();
  tekmo::Event& e = recorder.add(tekmo::EventKind::Procedure);
  e.object = m_proc;
  e.container = owner;
  e.stmt = sequence;
  e.number = site;
  e.direction = index;
  e.flag = flag != 0;
  std::string names;
  names.reserve(m_fullName.size() + m_suffix.size() + 1);
  // The first part is the full name with the suffix already in it; the suffix is stored again so
  // that render can give it as the facet without having to split the name.
  names.append(m_fullName).append(1, '\0').append(m_suffix);
  e.pending.text = recorder.keepOwnText(std::move(names));
  e.pending.render = &render;
  if (m_proc) {
    e.pending.className = &tekmo::className(typeid(*m_proc));
    // The whole call once, with its first equation: a call's description grows with its elements.
    // It is taken from the procedure when the recorder settles: the procedure goes only through
    // its last Release, which settles while the object is whole.
    if (sequence == 1) e.pending.keep = &keepCall;
  }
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
  // Sequence numbers count from 1 and outputs follow the inputs: with 4 input variables, sequence
  // 2 is entry 4 + 2 - 1 = 5.
  return m_proc->Variables()[m_proc->InputVariableCount() + m_sequence - 1];
}

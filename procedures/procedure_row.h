// One row of a procedure-class table: everything that tells one procedure class from another. The
// text columns are read at compile time, so a malformed row does not build.
//
//   hooks:     words naming the class's own versions of host hooks, separated by blanks:
//              "list"         keeps the caller's component list (third constructor argument)
//              "derivatives"  the routine returns derivatives (ReturnsDerivatives and both
//                             derivative hooks through HandleDerivatives)
//              "preset"       output words get the output variables' values before each call
//              "postset"      changed inputs are always written back
//              "precall"      the host's pre-call calls the routine (call type 1)
//              "postcall"     the host's post-call calls the routine (call type 2)
//   arguments: one word per argument in call order, inputs, then ";", then outputs. A word is a type
//              letter (i integer, r real, s string of 40 characters), an optional rank digit (array
//              dimensions, 0 when absent) and "*" when the input is written back after the call:
//              "r r* r1* i ; r r1"
#pragma once
#include <array>
#include <cstdint>

struct QZ_ProcedureRow {
  const char* className;  // "QZProc_PCHAIRX"
  const char* routine;    // "VX55IF_spchrx"
  const char* library;    // "Runvex", case as the host is given it
  int inputs, outputs, dimensions, level;
  const char* hooks;
  int mode;  // the SetMode integer every call site passes
  const char* arguments;
};

namespace qz_procedure_row {

enum Hook : unsigned {
  kList = 1u,
  kDerivatives = 2u,
  kPreset = 4u,
  kPostset = 8u,
  kPrecall = 16u,
  kPostcall = 32u,
};

struct Argument {
  uint8_t typeCode = 0;  // 2 integer, 4 real, 5 string
  uint8_t rank = 0;
  bool postset = false;
};

enum class RowError {
  None,
  UnknownHook,
  UnknownType,
  BadWord,
  ArgumentCount,   // the words do not match the input and output counts
  DimensionCount,  // the ranks do not add up to the row's dimension count
  OutputPostset,   // only inputs are written back
  OutputType,      // outputs are reals or integers
  Level,           // interface levels are 1, 2 and 4
};

template <int N>
struct ParsedRow {
  RowError error = RowError::None;
  unsigned hooks = 0;
  std::array<Argument, N> args{};
};

constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

constexpr bool sameWord(const char* text, int length, const char* word) {
  int k = 0;
  for (; k < length; ++k)
    if (word[k] == '\0' || word[k] != text[k]) return false;
  return word[k] == '\0';
}

constexpr unsigned hookOf(const char* text, int length) {
  if (sameWord(text, length, "list")) return kList;
  if (sameWord(text, length, "derivatives")) return kDerivatives;
  if (sameWord(text, length, "preset")) return kPreset;
  if (sameWord(text, length, "postset")) return kPostset;
  if (sameWord(text, length, "precall")) return kPrecall;
  if (sameWord(text, length, "postcall")) return kPostcall;
  return 0;
}

template <int N>
constexpr ParsedRow<N> parseRow(const QZ_ProcedureRow& row) {
  ParsedRow<N> out;
  auto fail = [&out](RowError error) {
    out.error = error;
    return out;
  };
  for (const char* p = row.hooks; *p;) {
    if (isBlank(*p)) {
      ++p;
      continue;
    }
    int length = 0;
    while (p[length] && !isBlank(p[length])) ++length;
    const unsigned hook = hookOf(p, length);
    if (hook == 0) return fail(RowError::UnknownHook);
    out.hooks |= hook;
    p += length;
  }
  if (row.level != 1 && row.level != 2 && row.level != 4) return fail(RowError::Level);

  int count = 0, inputs = -1, ranks = 0;
  for (const char* p = row.arguments; *p;) {
    if (isBlank(*p)) {
      ++p;
      continue;
    }
    if (*p == ';') {
      if (inputs >= 0) return fail(RowError::BadWord);
      inputs = count;
      ++p;
      continue;
    }
    Argument a;
    switch (*p++) {
      case 'i':
        a.typeCode = 2;
        break;
      case 'r':
        a.typeCode = 4;
        break;
      case 's':
        a.typeCode = 5;
        break;
      default:
        return fail(RowError::UnknownType);
    }
    if (*p >= '0' && *p <= '9') a.rank = static_cast<uint8_t>(*p++ - '0');
    if (*p == '*') a.postset = true, ++p;
    if (*p && !isBlank(*p) && *p != ';') return fail(RowError::BadWord);
    if (count >= N) return fail(RowError::ArgumentCount);
    const bool output = inputs >= 0;
    if (output && a.postset) return fail(RowError::OutputPostset);
    if (output && a.typeCode == 5) return fail(RowError::OutputType);
    ranks += a.rank;
    out.args[count++] = a;
  }
  if (inputs != row.inputs || count != N) return fail(RowError::ArgumentCount);
  if (ranks != row.dimensions) return fail(RowError::DimensionCount);
  return out;
}

}  // namespace qz_procedure_row

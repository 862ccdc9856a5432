// Set literals and number texts as a user writes them: never a crash, a hang or a sanitizer report,
// and what is accepted holds what the grammar says.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/recorder.h"
#include "host/values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  if (auto integers = QZ_SetValue::ParseIntegers(text.c_str(), &why)) {
    // No element twice, never more than the bound. Seen values are marked in a table over their
    // span rather than sorted: sorting a set of the largest size takes seconds under the fuzzer's
    // instrumentation.
    const int n = integers->SetSize();
    if (n > tekmo::kMaxSetElements) std::abort();
    std::vector<int> values(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) values[static_cast<size_t>(i)] = integers->Integer(i);
    if (n > 1) {
      const auto [low, high] = std::minmax_element(values.begin(), values.end());
      const int64_t base = *low;
      const auto span = static_cast<uint64_t>(int64_t{*high} - base) + 1;
      if (span <= 64u * 1024 * 1024) {
        std::vector<uint8_t> seen(span);
        for (int v : values) {
          const auto at = static_cast<size_t>(int64_t{v} - base);
          if (seen[at]) std::abort();
          seen[at] = 1;
        }
      } else {
        std::sort(values.begin(), values.end());
        if (std::adjacent_find(values.begin(), values.end()) != values.end()) std::abort();
      }
    }
  } else if (why.empty()) {
    std::abort();  // a refusal always says why
  }
  if (auto strings = QZ_SetValue::ParseStrings(text.c_str(), &why)) (void)strings->Describe();
  int x = 0;
  double r = 0;
  (void)tekmo::parseInteger(text, x);
  if (tekmo::parseReal(text, r) && !(r - r == 0)) std::abort();  // only finite numbers
  tekmo::recorder().clear();
  return 0;
}

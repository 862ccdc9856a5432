// Set literals and number texts as a user writes them: never a crash, a hang or a sanitizer report,
// and what is accepted holds what the grammar says.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/recorder.h"
#include "host/values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  if (auto integers = QZ_SetValue::ParseIntegers(text.c_str(), &why)) {
    // No element twice, never more than the bound. A set of the largest size takes seconds to sort
    // by comparison under the fuzzer's instrumentation, so rising values pass at once, values within
    // a span of 64M are marked in a table, and only wider ones are sorted, by radix in linear time.
    const int n = integers->SetSize();
    if (n > tekmo::kMaxSetElements) std::abort();
    std::vector<int> values(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) values[static_cast<size_t>(i)] = integers->Integer(i);
    if (std::adjacent_find(values.begin(), values.end(), std::greater_equal<int>()) != values.end()) {
      const auto [low, high] = std::minmax_element(values.begin(), values.end());
      const int64_t base = *low;
      const auto span = static_cast<uint64_t>(int64_t{*high} - base) + 1;
      if (span <= 64u * 1024 * 1024) {
        std::vector<uint8_t> seen(span);
        for (int v : values) {
          uint8_t& mark = seen[static_cast<size_t>(int64_t{v} - base)];
          if (mark) std::abort();
          mark = 1;
        }
      } else {
        std::vector<uint32_t> keys(values.size()), scratch(values.size());
        for (size_t i = 0; i < values.size(); ++i) keys[i] = static_cast<uint32_t>(values[i]);
        for (int shift = 0; shift < 32; shift += 16) {
          std::vector<size_t> count(65537, 0);
          for (uint32_t k : keys) ++count[((k >> shift) & 0xFFFFu) + 1];
          for (size_t b = 1; b < count.size(); ++b) count[b] += count[b - 1];
          for (uint32_t k : keys) scratch[count[(k >> shift) & 0xFFFFu]++] = k;
          keys.swap(scratch);
        }
        if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) std::abort();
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

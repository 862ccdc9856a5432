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
    // No element twice, never more than the bound.
    std::vector<int> sorted(static_cast<size_t>(integers->SetSize()));
    for (size_t i = 0; i < sorted.size(); ++i) sorted[i] = integers->Integer(static_cast<int>(i));
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) std::abort();
    if (integers->SetSize() > tekmo::kMaxSetElements) std::abort();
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

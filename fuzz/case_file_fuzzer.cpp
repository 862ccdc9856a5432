// Case files: read, and when they read, applied to the test library's tank, with every path and
// value checked there. A refusal is an answer; a crash, a hang or a sanitizer report is not.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/recorder.h"
#include "host/run/driver.h"
#include "host/values.h"
#include "tools/tekmo/case_file.h"

namespace {
// A set value can name up to ten million integers, and an array indexed by that set then holds as
// many objects (a property submodel each, under the sanitizers about 20 KB and 0.2 ms apiece): memory
// and time in proportion to what the case asks for, not a fault. Cases with sets beyond ten thousand
// elements are left out; the set literals themselves have a fuzzer of their own.
constexpr int kLargestSet = 10'000;

bool namesAHugeSet(const tekmo::Settings& settings) {
  auto huge = [](const tekmo::Settings::Value& v) {
    const auto integers = QZ_SetValue::ParseIntegers(v.text.c_str(), nullptr);
    return integers && integers->SetSize() > kLargestSet;
  };
  for (const auto& v : settings.values)
    if (huge(v)) return true;
  for (const auto& v : settings.globals)
    if (huge(v)) return true;
  for (const auto& g : settings.globalStructures)
    for (const auto& v : g.values)
      if (huge(v)) return true;
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::unique_ptr<tekmo::Library> library = [] {
    std::string why;
    auto opened = tekmo::Library::open(std::string(VORTA3_BIN_DIR) + "/TESTLIB.so", &why);
    if (!opened) throw std::runtime_error(why);
    return opened;
  }();
  tekmo::Settings settings;
  try {
    settings = tekmo::cli::readCaseText(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
  } catch (const std::runtime_error&) {
    return 0;
  }
  if (namesAHugeSet(settings)) return 0;
  {
    tekmo::Session session(*library);
    std::string why;
    if (session.create("TESTLIB", &why) && session.apply(settings, &why)) (void)session.run();
  }
  tekmo::recorder().clear();
  return 0;
}

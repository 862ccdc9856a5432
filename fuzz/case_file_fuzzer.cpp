// Case files: read, and when they read, applied to the test library's tank, with every path and
// value checked there. A refusal is an answer; a crash, a hang or a sanitizer report is not. The text
// is read whole and as a stream, a block at a time, and both readings say the same. The seeds nest
// values 50,000 deep, as only such inputs would meet a reader that recursed.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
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

bool same(const std::vector<tekmo::Settings::Value>& a, const std::vector<tekmo::Settings::Value>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].text != b[i].text) return false;
  return true;
}

bool same(const tekmo::Settings& a, const tekmo::Settings& b) {
  if (a.components != b.components || a.componentOptions != b.componentOptions || !same(a.values, b.values) ||
      !same(a.globals, b.globals) || a.globalStructures.size() != b.globalStructures.size() ||
      a.connections.size() != b.connections.size())
    return false;
  for (size_t i = 0; i < a.globalStructures.size(); ++i) {
    const auto &x = a.globalStructures[i], &y = b.globalStructures[i];
    if (x.name != y.name || x.type != y.type || !same(x.values, y.values) || x.components != y.components)
      return false;
  }
  for (size_t i = 0; i < a.connections.size(); ++i)
    if (a.connections[i].port != b.connections[i].port || a.connections[i].name != b.connections[i].name)
      return false;
  return true;
}

// The reading of the text, or its refusal.
template <class Read>
std::string reading(tekmo::Settings& settings, Read&& read) {
  try {
    settings = read();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return {};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::unique_ptr<tekmo::Library> library = [] {
    std::string why;
    auto opened = tekmo::Library::open(std::string(VORTA3_BIN_DIR) + "/TESTLIB.so", &why);
    if (!opened) throw std::runtime_error(why);
    return opened;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  tekmo::Settings settings, streamed;
  const std::string refused = reading(settings, [&] { return tekmo::cli::readCaseText(text, "fuzz"); });
  std::istringstream in(text);
  if (reading(streamed, [&] { return tekmo::cli::readCaseStream(in, "fuzz"); }) != refused ||
      (refused.empty() && !same(settings, streamed)))
    std::abort();
  if (!refused.empty()) return 0;
  if (namesAHugeSet(settings)) return 0;
  {
    tekmo::Session session(*library);
    std::string why;
    if (session.create("TESTLIB", &why) && session.apply(settings, &why)) (void)session.run();
  }
  tekmo::recorder().clear();
  return 0;
}

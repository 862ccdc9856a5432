// Case files: read, and when they read, applied to the test library's tank, with every path and
// value checked there. A refusal is an answer; a crash, a hang or a sanitizer report is not.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/driver.h"
#include "host/recorder.h"
#include "tools/tekmo/case_file.h"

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
  {
    tekmo::Session session(*library);
    std::string why;
    if (session.create("TESTLIB", &why) && session.apply(settings, &why)) (void)session.run();
  }
  tekmo::recorder().clear();
  return 0;
}

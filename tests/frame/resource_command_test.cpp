// `tekmo resources`: listing, dumping and its errors, called as tekmo's main calls it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/frame/resource_fixture.h"
#include "tools/tekmo/cli.h"

namespace {

using resource_test::kLibraryPath;
using resource_test::libraryResources;

// Runs the resources command inside the test process and checks its exit status and the text of
// its two streams. run() adds the library option to the words a test gives and folds either a
// normal return or a UsageError into one Outcome. The listing and dump tests compare that output
// with libraryResources(), the same library's table read directly; the error test goes through bad
// command lines and a library that cannot be loaded.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// As tekmo's main reports it: a refused command line is one line and exit status 2.
Outcome run(std::vector<std::string> args, const std::string& library = kLibraryPath) {
  args.push_back("--library=" + library);
  std::ostringstream out, err;
  try {
    const int status = runResourcesCommand(args, out, err);
    return {status, out.str(), err.str()};
  } catch (const tekmo::cli::UsageError& e) {
    return {2, out.str(), e.what()};
  }
}

TEST(ResourcesCommand, ListsEveryResourceWithItsSize) {
  const Outcome r = run({});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::istringstream lines(r.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line.substr(0, 8), "RESOURCE");
  for (const tekmo::Resource& res : libraryResources().list()) {
    ASSERT_TRUE(std::getline(lines, line));
    std::istringstream fields(line);
    std::string label;
    // A line that ends too early leaves codePage at -1, which cannot pass for the expected 0.
    int language = 0, codePage = -1;
    size_t bytes = 0;
    fields >> label >> language >> codePage >> bytes;
    EXPECT_EQ(label, res.type.str() + "/" + res.name.str());
    EXPECT_EQ(language, 2057);
    EXPECT_EQ(codePage, 0);
    EXPECT_EQ(bytes, res.bytes.size());
  }
  // Nothing may follow the last resource, so an extra line fails as a missing one does.
  EXPECT_FALSE(std::getline(lines, line)) << line;
}

TEST(ResourcesCommand, DumpsRawBytes) {
  for (const tekmo::Resource& res : libraryResources().list()) {
    const std::string label = res.type.str() + "/" + res.name.str();
    const Outcome r = run({"--dump", label});
    EXPECT_EQ(r.status, 0) << label << ": " << r.err;
    EXPECT_EQ(r.out, res.bytes) << label;
  }
  // Type and name are found whatever their letter case.
  EXPECT_EQ(run({"--dump", "content/xml"}).out, resource_test::resourceBytes("CONTENT", "XML"));
}

TEST(ResourcesCommand, ReportsBadUseOnStandardError) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // A label lacking either half round the slash is refused as badly formed. One that is well
  // formed but names nothing, such as 16/1 without its hashes, is refused as not found.
  const Case cases[] = {
      {{"--dump"}, 2, "--dump needs a value"},
      {{"--dump", "FDM"}, 2, "--dump takes TYPE/NAME, not \"FDM\""},
      {{"--dump", "/VORTA3"}, 2, "--dump takes TYPE/NAME"},
      {{"--dump=FDM/"}, 2, "--dump takes TYPE/NAME"},
      {{"--dump", "FDM/VORTA3", "extra"}, 2, "resources takes no words: \"extra\" is one word too many"},
      {{"--dump", "FDM/VORTA3", "--dump", "FDM/VORTA3"}, 2, "--dump is given twice"},
      {{"--list"}, 2, "resources: unknown option \"--list\""},
      {{"--dump", "FDM/VORTA4"}, 2, "no resource \"FDM/VORTA4\""},
      {{"--dump", "16/1"}, 2, "no resource \"16/1\""},
  };
  for (const Case& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    // The expected words may stand anywhere in the error text, so a row can give just the part
    // that matters.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  const Outcome missing = run({}, VORTA3_BIN_DIR "/no-such-library.so");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot load"), std::string::npos) << missing.err;
}

}  // namespace

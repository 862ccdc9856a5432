// The reactor's script table as a user reads it: the scripts apart from the type definitions, and
// every listed entry printed as text by the name it is listed under.
#include <algorithm>
#include <sstream>

#include "tests/tekmo/run_tekmo.h"
#include "tools/tekmo/cli.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name
using testsupport::tekmo;  // not the namespace of the commands

TEST(TekmoScripts, ListedApartAndEachPrintedAsText) {
  const Result listed = tekmo({"scripts", "VORTA3"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  const std::vector<std::string> lines = linesOf(listed.out);
  ASSERT_GE(lines.size(), 3u);
  // One script, then the type definitions by their types' names, the reactor last.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
            (std::vector<std::string>{"Empty", "", "Type definitions:"}));
  const std::vector<std::string> types(lines.begin() + 3, lines.end());
  EXPECT_EQ(types.size(), 279u);
  EXPECT_EQ(types.back(), "VORTA3");

  const Result empty = tekmo({"script", "VORTA3", "Empty"});
  EXPECT_EQ(empty.status, 0) << empty.err;
  EXPECT_TRUE(contains(empty.out, "' VORTA Empty Script - empties a dynamic VORTA")) << empty.out;
  // Every definition by the command's own code in this process: one tekmo process per type is
  // hundreds of processes.
  for (const std::string& type : types) {
    std::ostringstream out, err;
    Result r;
    r.status = runScriptCommand({"VORTA3", type}, out, err);
    r.out = out.str();
    r.err = err.str();
    ASSERT_EQ(r.status, 0) << type << ": " << r.err;
    // A definition opens with its kind and its type and reads as lines of text.
    const std::string first = r.out.substr(0, r.out.find('\n'));
    EXPECT_EQ(first.substr(first.find(' ') + 1), type) << r.out.substr(0, 200);
    EXPECT_TRUE(std::all_of(r.out.begin(), r.out.end(), [](char c) {
      return c == '\n' || (c >= ' ' && c <= '~');
    })) << type;
    EXPECT_EQ(r.out.back(), '\n') << type;
  }
  // The name the host's table holds reaches the same text.
  const Result whole = tekmo({"script", "VORTA3", "YesNo 661425054"});
  const Result byType = tekmo({"script", "VORTA3", "yesno"});
  EXPECT_EQ(whole.out, "Parameter YesNo\n") << whole.err;
  EXPECT_EQ(byType.out, whole.out);
}

}  // namespace

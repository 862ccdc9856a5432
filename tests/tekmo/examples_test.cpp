// The commands and case files that the README's "Using tekmo" and `tekmo help` show run as written,
// so that what a newcomer copies works and the texts cannot drift from the program.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tests/tekmo/run_tekmo.h"

namespace {

using namespace tekmotest;

const std::string kSource = std::string(VORTA3_TEST_DATA) + "/../..";

struct Example {
  std::string where;
  std::string command;             // for the shell, tekmo as the build made it; or empty
  std::string caseFile;            // a case file for VORTA3, when the example is one
  std::vector<std::string> shown;  // lines the text shows under the command as what it prints
};

// The build's own folder stands for the one an example names (build/main/bin/, build/default/bin/).
std::string withThisBuild(std::string command) {
  for (const char* folder : {"build/main/bin/", "build/default/bin/"})
    for (size_t at = command.find(folder); at != std::string::npos; at = command.find(folder, at + 1))
      if (at == 0 || command[at - 1] == ' ') command.replace(at, std::string(folder).size(), kBin + "/");
  return command;
}

// The examples of a text, at the given indent: commands ("tekmo ..." or "build/.../bin/tekmo ...";
// a trailing backslash goes on with the next line) and case files (a lone "{" to its lone "}"). A
// line with columns (a run of spaces) or placeholders (TYPE) is a synopsis, not an example. Lines
// right under a command that are no command are what it prints.
std::vector<Example> examplesOf(const std::string& where, const std::string& text, size_t indent) {
  std::vector<Example> out;
  std::istringstream lines(text);
  std::string line;
  const std::string pad(indent, ' ');
  bool underCommand = false;
  while (std::getline(lines, line)) {
    const bool under = underCommand;
    underCommand = false;
    if (line.rfind(pad, 0) != 0 || line.size() == indent || line[indent] == ' ') continue;
    std::string body = line.substr(indent);
    // A comment after a command says what it shows.
    if (const size_t comment = body.find("  # "); comment != std::string::npos) body.resize(comment);
    if (body == "{") {
      while (std::getline(lines, line) && line != pad + "}") body += "\n" + line;
      out.push_back({where, "", body + "\n}\n", {}});
      continue;
    }
    const bool command = body.rfind("tekmo ", 0) == 0 ||
                         (body.rfind("build/", 0) == 0 && body.find("/bin/tekmo ") != std::string::npos);
    if (!command && under && body != "{") {
      out.back().shown.push_back(body);
      underCommand = true;
      continue;
    }
    if (!command || body.find("   ") != std::string::npos || body.find(" TYPE") != std::string::npos)
      continue;
    while (!body.empty() && body.back() == '\\' && std::getline(lines, line)) {
      body.back() = ' ';
      body += line.substr(line.find_first_not_of(' '));
    }
    body = withThisBuild(body);
    if (body.rfind("tekmo ", 0) == 0) body = kBin + "/" + body;
    out.push_back({where, body, "", {}});
    underCommand = true;
  }
  return out;
}

std::string readmeSection() {
  std::ifstream in(kSource + "/README.md");
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  const size_t start = text.find("## Using tekmo");
  return text.substr(start, text.find("\n## ", start + 1) - start);
}

int shell(const std::string& command, std::string* out, std::string* err) {
  const std::string outFile = testing::TempDir() + "/" + std::to_string(getpid()) + "_example_out.txt";
  const std::string errFile = testing::TempDir() + "/" + std::to_string(getpid()) + "_example_err.txt";
  const int raw = std::system(
      ("cd " + quoted(kSource) + " && " + command + " >" + quoted(outFile) + " 2>" + quoted(errFile))
          .c_str());
  *out = testsupport::slurp(outFile);
  *err = testsupport::slurp(errFile);
  std::remove(outFile.c_str());
  std::remove(errFile.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// An example that shows what it prints prints that; one that sets values (--set 'PATH=VALUE') shows
// an equation that names every path set, and prints each value as the user's.
void expectShown(const Example& e, const std::string& out) {
  const std::string lines = "\n" + out;
  for (const std::string& line : e.shown)
    EXPECT_TRUE(contains(lines, "\n" + line + "\n")) << e.command << "\nshows " << line << "\nprints\n"
                                                     << out;
  if (e.shown.empty()) return;
  const std::regex setting("--set '([^=']+)=([^']*)'");
  for (std::sregex_iterator m(e.command.begin(), e.command.end(), setting), end; m != end; ++m) {
    const std::string path = (*m)[1], value = (*m)[2];
    EXPECT_TRUE(std::any_of(
        e.shown.begin(), e.shown.end(),
        [&](const std::string& line) { return line.rfind("(user)", 0) != 0 && contains(line, path); }))
        << e.command << ": no equation shown names " << path;
    const std::string user = "\n(user): " + path + " = ";
    const size_t at = lines.find(user);
    ASSERT_NE(at, std::string::npos) << e.command << ": " << path << " is not set";
    EXPECT_EQ(std::strtod(lines.c_str() + at + user.size(), nullptr), std::strtod(value.c_str(), nullptr))
        << e.command << ": " << path;
  }
}

// An example that sets a reaction's rate parameters gives it a rate constant that is a number and
// not 0: values in the wrong unit make it overflow or underflow. What the run assigns to K is read
// from the command before its filter.
void expectUsableRateConstants(const Example& e, int* checked) {
  const size_t pipe = e.command.find(" | ");
  if (e.shown.empty() || pipe == std::string::npos) return;
  std::string out, err;
  ASSERT_EQ(shell(e.command.substr(0, pipe), &out, &err), 0) << e.command << "\n" << err;
  EXPECT_FALSE(contains(err, "not finite")) << e.command << "\n" << err;
  const std::regex reaction(R"re(RXNPARAM\("([^"]*)"\))re");
  std::set<std::string> reactions;
  for (std::sregex_iterator r(e.command.begin(), e.command.end(), reaction), none; r != none; ++r)
    reactions.insert((*r)[1]);
  for (const std::string& name : reactions) {
    const std::regex assigned(R"(\bK\(")" + name + R"("\) = (\S+) \(accepted)");
    std::string last;  // the value the run settled on
    for (std::sregex_iterator m(out.begin(), out.end(), assigned), end; m != end; ++m) last = (*m)[1];
    if (last.empty()) continue;
    const double k = std::strtod(last.c_str(), nullptr);
    EXPECT_TRUE(std::isfinite(k) && k != 0) << e.command << ": K(\"" << name << "\") = " << last;
    ++*checked;
  }
}

TEST(TekmoExamples, EveryExampleOfTheReadmeAndTheHelpRuns) {
  std::vector<Example> examples = examplesOf("README", readmeSection(), 4);
  for (const char* topic :
       {"", "case", "types", "properties", "run", "script", "scripts", "resources", "procedures"}) {
    const Result help =
        tekmo(topic[0] ? std::vector<std::string>{"help", topic} : std::vector<std::string>{"help"});
    ASSERT_EQ(help.status, 0) << topic;
    for (auto& e : examplesOf(std::string("tekmo help ") + topic, help.out, 2)) examples.push_back(e);
  }
  size_t commands = 0, cases = 0, shown = 0;
  int rateConstants = 0;
  for (const Example& e : examples) {
    std::string command = e.command, out, err;
    if (!e.caseFile.empty()) {
      command = quoted(kBin + "/tekmo") + " run VORTA3 --summary --case " +
                quoted(writeFile("example_case.json", e.caseFile));
      ++cases;
    } else {
      ++commands;
    }
    EXPECT_EQ(shell(command, &out, &err), 0) << e.where << ": " << command << "\n" << err;
    expectShown(e, out);
    expectUsableRateConstants(e, &rateConstants);
    shown += !e.shown.empty();
  }
  // The README shows the main command, the electrolyte case, the test library and a case file; the
  // help its examples and its case file.
  EXPECT_GE(commands, 10u);
  EXPECT_EQ(cases, 2u);
  // The README sets the rate parameters of each family of kinetics and shows what that prints.
  EXPECT_EQ(shown, 3u);
  // The power-law example's rate constant is assigned a start value (the polymer ones are stated).
  EXPECT_GT(rateConstants, 0);
}

// `tekmo help case` names every sample case file, those the README tells of among them.
TEST(TekmoExamples, TheCaseHelpListsEverySampleCase) {
  const Result help = tekmo({"help", "case"});
  ASSERT_EQ(help.status, 0);
  const std::string readme = readmeSection();
  const std::regex caseFile("tests/data/[a-z0-9_]+_case\\.json");
  size_t named = 0;
  for (std::sregex_iterator m(readme.begin(), readme.end(), caseFile), end; m != end; ++m, ++named)
    EXPECT_TRUE(contains(help.out, m->str())) << m->str();
  EXPECT_GT(named, 0u);
  for (const char* only : {"reactor_lhhw_case.json", "reactor_equilibrium_case.json"})
    EXPECT_TRUE(contains(help.out, only)) << only;
}

}  // namespace

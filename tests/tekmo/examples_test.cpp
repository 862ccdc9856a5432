// The commands and case files that the README, the manual (docs/manual.md) and `tekmo help` show run
// as written and print what they show, so that what a newcomer copies works and the texts cannot drift
// from the program; the README's commands for a fresh machine are those CI runs, and every link between
// the documents finds its file and heading.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tests/tekmo/run_tekmo.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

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

// The examples of a text, at the given indent: commands ("tekmo ..." or "build/.../bin/tekmo ...",
// or either reading what a filter hands it, "grep ... | tekmo ... --case -"; a trailing backslash goes
// on with the next line) and case files (a lone "{" to its lone "}"). A line with columns (a run of
// spaces) or placeholders (TYPE) is a synopsis, not an example. Lines right under a command that are
// no command are what it prints: "tekmo: ..." on stderr, the rest on stdout.
std::vector<Example> examplesOf(const std::string& where, const std::string& text, size_t indent) {
  std::vector<Example> out;
  std::istringstream lines(text);
  std::string line;
  const std::string pad(indent, ' ');
  bool underCommand = false;
  while (std::getline(lines, line)) {
    const bool under = underCommand;
    underCommand = false;
    if (line.rfind(pad, 0) != 0 || line.size() == indent) continue;
    std::string body = line.substr(indent);
    // What a command prints may be indented further, as it prints it.
    if (under && body[0] == ' ') {
      out.back().shown.push_back(body);
      underCommand = true;
      continue;
    }
    if (body[0] == ' ') continue;
    // A comment after a command says what it shows.
    if (const size_t comment = body.find("  # "); comment != std::string::npos) body.resize(comment);
    if (body == "{") {
      while (std::getline(lines, line) && line != pad + "}") body += "\n" + line;
      out.push_back({where, "", body + "\n}\n", {}});
      continue;
    }
    const auto runsTekmo = [](const std::string& words) {
      return words.rfind("tekmo ", 0) == 0 ||
             (words.rfind("build/", 0) == 0 && words.find("/bin/tekmo ") != std::string::npos);
    };
    const size_t pipe = body.find(" | ");
    const bool command = runsTekmo(body) || (pipe != std::string::npos && runsTekmo(body.substr(pipe + 3)));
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

// A document of the source tree, by its path from the top folder.
std::string document(const std::string& path) {
  std::ifstream in(kSource + "/" + path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

const char* const kDocuments[] = {"README.md", "docs/manual.md", "docs/design.md"};

bool toldOnStderr(const std::string& line) { return line.rfind("tekmo: ", 0) == 0; }

// The status an example's lines show: a problem is 1, any other line of tekmo's on stderr but a
// warning a refusal, 2.
int statusShown(const Example& e) {
  int status = 0;
  for (const std::string& line : e.shown)
    if (line.rfind("tekmo: problem: ", 0) == 0)
      status = 1;
    else if (toldOnStderr(line) && line.rfind("tekmo: warning: ", 0) != 0 && status == 0)
      status = 2;
  return status;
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

// An example that shows what it prints prints that: on stdout each line shown among others, on stderr
// the lines shown and no more. One that sets values (--set 'PATH=VALUE') and shows what it prints on
// stdout shows an equation that names every path set, and prints each value as the user's.
void expectShown(const Example& e, const std::string& out, const std::string& err) {
  const std::string lines = "\n" + out;
  std::string toldErr;
  bool onStdout = false;
  for (const std::string& line : e.shown) {
    if (toldOnStderr(line)) {
      toldErr += line + "\n";
      continue;
    }
    onStdout = true;
    EXPECT_TRUE(contains(lines, "\n" + line + "\n")) << e.command << "\nshows " << line << "\nprints\n"
                                                     << out;
  }
  if (!toldErr.empty()) {
    EXPECT_EQ(err, toldErr) << e.where << ": " << e.command;
  }
  if (!onStdout) return;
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
  if (e.shown.empty() || toldOnStderr(e.shown.front()) || pipe == std::string::npos) return;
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

TEST(TekmoExamples, EveryExampleOfTheReadmeTheManualAndTheHelpRuns) {
  std::vector<Example> examples;
  for (const char* path : {"README.md", "docs/manual.md"}) {
    const std::vector<Example> found = examplesOf(path, document(path), 4);
    EXPECT_FALSE(found.empty()) << path;
    examples.insert(examples.end(), found.begin(), found.end());
  }
  for (const char* topic :
       {"", "case", "types", "properties", "run", "script", "scripts", "resources", "procedures"}) {
    const Result help =
        tekmo(topic[0] ? std::vector<std::string>{"help", topic} : std::vector<std::string>{"help"});
    ASSERT_EQ(help.status, 0) << topic;
    for (auto& e : examplesOf(std::string("tekmo help ") + topic, help.out, 2)) examples.push_back(e);
  }
  size_t commands = 0, cases = 0, shownOut = 0, shownErr = 0;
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
    EXPECT_EQ(shell(command, &out, &err), statusShown(e)) << e.where << ": " << command << "\n" << err;
    expectShown(e, out, err);
    expectUsableRateConstants(e, &rateConstants);
    shownErr += std::any_of(e.shown.begin(), e.shown.end(), toldOnStderr);
    shownOut += !std::all_of(e.shown.begin(), e.shown.end(), toldOnStderr);
  }
  // The README and the manual show the main command, every sample, the test library and a case file;
  // the help its examples and its case file.
  EXPECT_GE(commands, 30u);
  EXPECT_EQ(cases, 2u);
  // The README shows what a first run prints, the manual what setting the rate parameters of each
  // family of kinetics prints, and the problems, refusals and warnings it tells of.
  EXPECT_GE(shownOut, 4u);
  EXPECT_GE(shownErr, 10u);
  // The power-law example's rate constant is assigned a start value (the polymer ones are stated).
  EXPECT_GT(rateConstants, 0);
}

// `tekmo help case` names every sample case file, those the manual tells of among them.
TEST(TekmoExamples, TheCaseHelpListsEverySampleCase) {
  const Result help = tekmo({"help", "case"});
  ASSERT_EQ(help.status, 0);
  const std::string manual = document("docs/manual.md");
  const std::regex caseFile("tests/data/[a-z0-9_]+_case\\.json");
  size_t named = 0;
  for (std::sregex_iterator m(manual.begin(), manual.end(), caseFile), end; m != end; ++m, ++named)
    EXPECT_TRUE(contains(help.out, m->str())) << m->str();
  EXPECT_GT(named, 0u);
  for (const char* only : {"reactor_lhhw_case.json", "reactor_equilibrium_case.json"})
    EXPECT_TRUE(contains(help.out, only)) << only;
}

// The README's commands for a fresh machine (the workflows it names) are those .ci/run runs, and so is
// its main command.
TEST(TekmoExamples, TheReadmesCommandsAreThoseCiRuns) {
  const std::string readme = document("README.md"), ci = document(".ci/run");
  const std::regex workflow(R"(\n    (cmake --workflow --preset [a-z]+))");
  size_t named = 0;
  for (std::sregex_iterator m(readme.begin(), readme.end(), workflow), end; m != end; ++m, ++named)
    EXPECT_TRUE(contains(ci, "\n" + (*m)[1].str() + "\n")) << (*m)[1];
  EXPECT_GE(named, 2u);
  EXPECT_TRUE(contains(readme, "\n    cmake --workflow --preset main && build/main/bin/tekmo run VORTA3\n"));
  EXPECT_TRUE(contains(readme, "\n    cmake --workflow --preset check\n"));
  EXPECT_TRUE(contains(ci, "\nbuild/main/bin/tekmo run VORTA3"));
  EXPECT_TRUE(contains(readme, "\n    tools/install-deps.sh\n") && contains(ci, "\ntools/install-deps.sh\n"));
}

// A heading's anchor as the repository's web view makes it: lower case, punctuation dropped, blanks
// as hyphens.
std::string anchorOf(const std::string& heading) {
  std::string anchor;
  for (const char c : heading)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
      anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    else if (c == ' ')
      anchor += '-';
  return anchor;
}

// Each thing is told in one place and linked from the others: every link between the documents finds
// its file and, where it names one, its heading.
TEST(TekmoExamples, EveryLinkOfTheDocumentsFindsItsHeading) {
  const std::regex link(R"(\]\(([^)#:]*)(#([^)]*))?\))");
  const std::regex heading(R"((^|\n)#+ ([^\n]+))");
  size_t links = 0;
  for (const std::string from : kDocuments) {
    const std::string text = document(from);
    const std::string folder = from.find('/') == std::string::npos ? "" : from.substr(0, from.rfind('/') + 1);
    for (std::sregex_iterator m(text.begin(), text.end(), link), end; m != end; ++m, ++links) {
      std::string to = (*m)[1].str().empty() ? from : folder + (*m)[1].str();
      if (to.rfind("docs/../", 0) == 0) to = to.substr(8);
      const std::string target = document(to);
      ASSERT_FALSE(target.empty()) << from << " links " << m->str();
      if (!(*m)[3].matched) continue;
      std::set<std::string> anchors;
      for (std::sregex_iterator h(target.begin(), target.end(), heading), none; h != none; ++h)
        anchors.insert(anchorOf((*h)[2]));
      EXPECT_TRUE(anchors.count((*m)[3].str())) << from << " links " << m->str();
    }
  }
  EXPECT_GE(links, 20u);
}

}  // namespace

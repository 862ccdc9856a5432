// The reactor's scripts: the layout of its string array and script table, the "Empty" script that
// every reactor answers alike, the encoded type definitions, and a first use from many threads.
#include <gtest/gtest.h>

#include <latch>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "host/run/driver.h"
#include "models/reactor/reactor_scripts.h"
#include "tests/reactor/reactor_fixture.h"

namespace {

using reactor::Reactor;
using reactor::ReactorTest;

using ScriptsTest = ReactorTest;

// Takes six bits per character and emits a byte as soon as eight are held, so "TQ==" gives 19 and
// 16, value 1232 with 12 bits, and 1232 >> 4 = 77, 'M'. The four bits left over are dropped and
// the first '=' ends the input. The text may hold only alphabet characters and padding.
std::string decodeBase64(const std::string& text) {
  static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned bits = 0, value = 0;
  for (char c : text) {
    if (c == '=') break;
    // The value is not cleared between bytes: older bits shift out at the top of the unsigned, and
    // the 0xFF mask below hides those still present.
    value = (value << 6) | static_cast<unsigned>(alphabet.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((value >> bits) & 0xFF));
    }
  }
  return out;
}

// Keeps the low byte of each unit, which is exact for ASCII text only. A null pointer gives an
// empty string, so a missing script shows up as a failed comparison and not as a crash.
std::string narrow(const char16_t* text) {
  std::string out;
  for (; text && *text; ++text) out.push_back(static_cast<char>(*text));
  return out;
}

// One group of the string array: its name and its text strings.
struct Group {
  // Index of the group's name in the whole array, not of its first text; the table's FirstIndex is
  // compared with it.
  size_t first;
  std::string name;
  std::vector<std::string> texts;
};

// Splits the array at its nulls. For {"A", "x", "y", null, "B", null, null} it returns A at 0 with
// two texts and B at 4 with none, and k stops at 6, the extra null that ends the array.
std::vector<Group> groupsOf(std::span<const char* const> strings) {
  std::vector<Group> groups;
  size_t k = 0;
  while (k < strings.size() && strings[k]) {
    Group g{k, strings[k], {}};
    for (++k; k < strings.size() && strings[k]; ++k) g.texts.push_back(strings[k]);
    ++k;  // the group's null
    groups.push_back(std::move(g));
  }
  EXPECT_EQ(k, strings.size() - 1) << "the array ends in the group's null and one more";
  return groups;
}

TEST_F(ScriptsTest, TheStringsAndTheTableHaveTheGroupLayout) {
  const auto strings = vorta3::reactorScriptStrings();
  // Has to stop the test, since back() on an empty span is undefined.
  ASSERT_GE(strings.size(), 2u);
  EXPECT_EQ(strings.back(), nullptr);
  const auto groups = groupsOf(strings);
  // An assertion too, because the checks below index groups up to 280 directly.
  ASSERT_EQ(groups.size(), 281u);

  // The script, one line per string, each ending in a line feed, the first one empty.
  EXPECT_EQ(groups[0].name, "Empty");
  ASSERT_GT(groups[0].texts.size(), 100u);
  EXPECT_EQ(groups[0].texts[0], "\n");
  size_t scriptLength = 0;
  for (const std::string& line : groups[0].texts) {
    // The first line feed must also be the last character, so a string holding two lines fails.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    scriptLength += line.size();
  }
  EXPECT_EQ(groups[1].name, "Baselib.tekmol");
  EXPECT_TRUE(groups[1].texts.empty());

  // Type definitions: "<type> <number>", chunks of 256 base64 characters, the last 12 to 256.
  const std::pair<size_t, const char*> types[] = {
      {2, "Components"},       {27, "PowMethodDef"}, {28, "act_coeff_liq"}, {117, "zmom_mass"},
      {118, "pAct_Coeff_Liq"}, {225, "pPow"},        {226, "MainPort"},     {231, "MaterialPortRP"},
      {232, "FRglobal2"},      {279, "FireCalcs"},   {280, "VORTA3"}};
  for (const auto& [group, type] : types)
    EXPECT_EQ(groups[group].name.substr(0, groups[group].name.find(' ')), type) << group;
  const std::regex name(R"(^\w+ -?\d+$)");
  const std::regex chunk(R"(^[A-Za-z0-9+/=]+$)");
  // Entries 0 and 1 stay zero; the table lengths of those two groups are checked on their own
  // below.
  std::vector<size_t> lengths(groups.size(), 0);
  for (size_t g = 2; g < groups.size(); ++g) {
    SCOPED_TRACE(groups[g].name);
    EXPECT_TRUE(std::regex_match(groups[g].name, name));
    // Without this, a definition with no chunks would skip the loop below and pass its checks.
    ASSERT_FALSE(groups[g].texts.empty());
    for (size_t c = 0; c < groups[g].texts.size(); ++c) {
      const std::string& text = groups[g].texts[c];
      EXPECT_TRUE(std::regex_match(text, chunk));
      if (c + 1 < groups[g].texts.size())
        EXPECT_EQ(text.size(), 256u);
      else
        EXPECT_TRUE(text.size() >= 12 && text.size() <= 256) << text.size();
      lengths[g] += text.size();
    }
  }
  EXPECT_GT(groups[280].texts.size(), 1u);  // the reactor's definition spans chunks

  // The table: one object per group, built with the group's first index and text length, then the
  // end marker.
  const auto table = vorta3::reactorScriptTable();
  // 281 groups and the end marker.
  ASSERT_EQ(table.size(), 282u);
  for (size_t g = 0; g < groups.size(); ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(table[g].FirstIndex(), static_cast<int>(groups[g].first));
    EXPECT_STREQ(table[g].Name(), groups[g].name.c_str());
  }
  // The length counts the characters of the texts alone, without the group's name or the nulls.
  EXPECT_EQ(table[0].Length(), static_cast<int>(scriptLength));
  // A group with a name but no texts has length -1, which sets it apart from the end marker's 0.
  EXPECT_EQ(table[1].Length(), -1);
  for (size_t g = 2; g < groups.size(); ++g) EXPECT_EQ(table[g].Length(), static_cast<int>(lengths[g])) << g;
  EXPECT_EQ(table[281].FirstIndex(), -1);
  EXPECT_EQ(table[281].Length(), 0);
  EXPECT_EQ(table[281].Name(), nullptr);
}

TEST_F(ScriptsTest, TheEncodedDefinitionsReadBack) {
  const auto groups = groupsOf(vorta3::reactorScriptStrings());
  // Joins the chunks before decoding, because decoding stops at the first '=' and a definition is
  // one base64 text cut into pieces.
  auto definition = [&](size_t g) {
    std::string encoded;
    for (const std::string& text : groups[g].texts) encoded += text;
    return decodeBase64(encoded);
  };
  EXPECT_EQ(definition(2).substr(0, 21), "Parameter Components\n");
  EXPECT_EQ(definition(226).substr(0, 14), "Port MainPort\n");
  const std::string reactorDefinition = definition(280);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(reactorDefinition.rfind("Model VORTA3\nQZ_TIMEUNIT QZ_Global<QZ_STRINGPARAMETER>\n", 0), 0u);
  EXPECT_NE(
      reactorDefinition.find("\nIRXNCFG QZ_ARRAY_I<QZ_GLOBALSTRUCTUREREFNAME<QZ_KOBRXNCFG>, QZ_KOBRXNCFG>\n"),
      std::string::npos);
  EXPECT_NE(reactorDefinition.find("\nFR QZ_ARRAY_I<QZ_FREERADICAL2>\n"), std::string::npos);
}

TEST_F(ScriptsTest, EveryReactorAnswersTheSameScript) {
  Reactor first, second;
  const char16_t* text = first->Script(u"Empty", 0);
  ASSERT_NE(text, nullptr);
  // Compares addresses, not contents: both reactors must hand out the same stored text, and the
  // second argument, 0 or 3, makes no difference.
  EXPECT_EQ(second->Script(u"Empty", 3), text);
  EXPECT_EQ(second->Script(u"EMPTY", 0), text);  // the host matches names without regard to case

  const std::string script = narrow(text);
  EXPECT_EQ(script[0], '\n');
  EXPECT_EQ(script.back(), '\n');
  // The joined script is exactly as long as its lines together, so nothing is put between them.
  EXPECT_EQ(static_cast<int>(script.size()), vorta3::reactorScriptTable()[0].Length());
  for (const char* expected :
       {"' VORTA Empty Script - empties a dynamic VORTA and if the vapor phase is modelled fills\n",
        "' it with Nitrogen or Air\n", "Option Explicit\n",
        R"(Application.msg "Running VORTA empty script for block " & BlockName)",
        R"("Nitrogen or Air is not defined as a component in the simulation")", "B.LEVEL2.value = 0\n",
        R"(Path & ".Level_L2")", R"(Application.Simulation.RunMode = "Initialization")",
        R"(Application.msg "VORTA empty script completed")"})
    EXPECT_NE(script.find(expected), std::string::npos) << expected;

  EXPECT_EQ(first->Script(u"Baselib.tekmol", 0), nullptr);  // found, but no script text
  EXPECT_EQ(first->Script(u"Components", 0), nullptr);      // type definitions are named with their number
  EXPECT_EQ(first->Script(u"Fill", 0), nullptr);
}

// A library loaded afresh has no table yet: threads that ask at once all get the one table's text.
TEST_F(ScriptsTest, AFirstUseFromManyThreadsBuildsOneTable) {
  std::string error;
  auto library = tekmo::Library::open(std::string(VORTA3_BIN_DIR) + "/VORTA3.so", &error);
  ASSERT_NE(library, nullptr) << error;
  std::string expected;
  {
    // The text is copied into a string before this reactor is destroyed, and serves below as the
    // reference for the loaded library's answer.
    Reactor here;
    expected = narrow(here->Script(u"Empty", 0));
  }
  {
    // Declared in an inner block so that the session and its model are gone before the library is
    // released.
    tekmo::Session session(*library);
    ASSERT_TRUE(session.create("VORTA3", &error)) << error;
    QZ_ModelType* loaded = session.root();
    constexpr int kThreads = 8;
    // Holds each thread until all eight have arrived, so that their first calls overlap as closely
    // as possible.
    std::latch start(kThreads);
    // Sized before the threads start: each writes only its own slot, so no lock is needed, and the
    // joins make the results visible here.
    std::vector<const char16_t*> texts(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int k = 0; k < kThreads; ++k)
      threads.emplace_back([&, k] {
        start.arrive_and_wait();
        texts[k] = loaded->Script(u"Empty", 0);
      });
    for (auto& t : threads) t.join();
    ASSERT_NE(texts[0], nullptr);
    // Equal addresses show that the threads share one text; separately built copies could have
    // equal contents and still fail here.
    for (const char16_t* text : texts) EXPECT_EQ(text, texts[0]);
    EXPECT_EQ(narrow(texts[0]), expected);
  }
}

}  // namespace

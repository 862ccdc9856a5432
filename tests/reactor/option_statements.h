// Runs the reactor's assignments for one case of options and holds what the statements of one table
// (440-576 unless a test names another) recorded against their rows, copied as test data: each
// reached row, with its loop's elements, gives the expected target, facet and value.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/arrays.h"
#include "host/paths.h"
#include "tests/reactor/reactor_fixture.h"
#include "tests/support/statement_rows.h"

namespace reactor {

using testsupport::StatementRow;
inline std::map<int, StatementRow> statementRows(const std::string& file = "reactor_statements_440_576.tsv") {
  return testsupport::statementRows(file);
}

// A table of statements: its data file, its numbers, and the loop bodies within which a statement may
// follow one with a larger number (the loop's next element).
struct StatementTable {
  std::string file;
  int first = 0, last = 0;
  std::vector<std::pair<int, int>> loopBodies;
};

// A case: the user's values (a property of the reactor, or an element "L_OUTPHASE(L1)" once its
// array has it), connections of the multiports, what else it needs, and the statements it reaches in
// order: "446-459" (each once), "493 A" (with its loop's elements), "469 = real 0.75" (the value of a
// computed row), "469 skipped" (not assigned, and why recorded), "missing: ..." (a missing element the
// host recorded, as it recorded it).
struct OptionCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> values;
  std::vector<std::pair<std::string, std::string>> connections = {};
  std::function<void(QZ_VORTA3&)> prepare = nullptr;  // before the elements exist
  std::vector<std::string> reached = {};
};

class OptionStatementsTest : public ReactorTest {
 protected:
  void TearDown() override {
    reactor.reset();
    structures.clear();
    testsupport::resetHost();
  }

  // Makes a reactor with components A and B, sets the case up (prepare after the first SetDims), runs
  // its assignments once so that the elements exist and their values can be set, then records a second
  // run: the statements in the range, as "number target = kind value" lines.
  std::vector<std::string> run(const OptionCase& c) {
    TearDown();
    reactor = std::make_unique<Reactor>();
    QZ_VORTA3& r = **reactor;
    setText(r.ComponentList, R"(A"B")");
    std::vector<std::pair<std::string, std::string>> elements;
    for (const auto& [name, text] : c.values) {
      if (name.find('(') != std::string::npos) {
        elements.emplace_back(name, text);
        continue;
      }
      auto* p = dynamic_cast<QZ_VarParamProp*>(r.FindRegistered(name.c_str()));
      if (!p) {
        ADD_FAILURE() << "no property " << name;
        continue;
      }
      setText(*p, text.c_str());
    }
    for (const auto& [port, name] : c.connections) {
      auto* multiport = dynamic_cast<QZ_MULTIPORT_BaseType*>(r.FindRegistered(port.c_str()));
      EXPECT_TRUE(multiport && multiport->CreateConnectionPort(name.c_str(), 0)) << port << " " << name;
    }
    r.SetDims();
    if (c.prepare) c.prepare(r);
    r.ExecuteAssignments(1, 0);
    for (const auto& [name, text] : elements) setText(element(r, name), text.c_str());
    tekmo::recorder().clear();
    r.ExecuteAssignments(1, 0);
    return recorded(r);
  }

  // The lines the case's reached rows give, from the table.
  std::vector<std::string> expected(const OptionCase& c) {
    static std::map<std::string, std::map<int, StatementRow>> tables;
    if (!tables.contains(table.file)) tables[table.file] = statementRows(table.file);
    return testsupport::reachedLines(
        tables.at(table.file), c.reached,
        [this](const std::string& kind, const std::string& rest) { return reactorValue(kind, rest); });
  }

  void check(const OptionCase& c) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> recorded = run(c);
    EXPECT_EQ(recorded, expected(c));
    // The statements run in rising order; only a loop's next element goes back, within the loop's body.
    int last = 0;
    for (const tekmo::Event& e : tekmo::recorder().events()) {
      if (e.kind != tekmo::EventKind::Assign || !e.hasContext || e.stmt < table.first || e.stmt > table.last)
        continue;
      if (e.stmt < last) {
        bool inOneLoop = false;
        for (const auto& [first, end] : table.loopBodies) inOneLoop |= first <= e.stmt && last <= end;
        EXPECT_TRUE(inOneLoop) << e.stmt << " after " << last;
      }
      last = e.stmt;
    }
  }

  // One reference of the test's own to a global structure the flowsheet holds as name.
  template <class S>
  S& addStructure(const char* name) {
    auto* s = new S(true, nullptr);
    s->AddRef();
    structures.emplace_back(s);
    std::string why;
    EXPECT_TRUE(tekmo::flowsheet().AddStructure(name, s, &why)) << why;
    return *s;
  }

  // A property of the reactor's element, "NAME(key)".
  static QZ_VarParamProp& element(QZ_VORTA3& r, const std::string& path) {
    const size_t open = path.find('(');
    const std::string name = path.substr(0, open), key = path.substr(open + 1, path.size() - open - 2);
    QZ_Containable* array = r.FindRegistered(name.c_str());
    QZ_Type* found = nullptr;
    if (auto* s = dynamic_cast<QZ_BASE_S*>(array))
      found = s->Find(key.c_str());
    else if (auto* i = dynamic_cast<QZ_BASE_I*>(array))
      found = i->Find(std::stoi(key));
    if (!found) throw std::invalid_argument("no element " + path);
    return *found;
  }

  std::unique_ptr<Reactor> reactor;
  StatementTable table{"reactor_statements_440_576.tsv",
                       440,
                       576,
                       {{489, 492}, {521, 526}, {527, 533}, {534, 548}, {549, 563}}};

 private:
  // What the statements in the range recorded; a value that is not finite fails the test.
  std::vector<std::string> recorded(QZ_VORTA3& r) const {
    std::vector<std::string> out;
    for (const tekmo::Event& e : tekmo::recorder().events()) {
      if (e.kind != tekmo::EventKind::FindMiss && (e.stmt < table.first || e.stmt > table.last)) continue;
      if (e.kind == tekmo::EventKind::InitialiseInternalIndexSet) continue;
      if (std::optional<std::string> line = testsupport::recordedLine(e, &r)) out.push_back(*line);
    }
    return out;
  }

  // The values only the reactor gives: a copy of its property or global, an option of its list.
  std::optional<std::string> reactorValue(const std::string& kind, const std::string& rest) {
    if (kind == "copy" || kind == "global") {
      QZ_Containable* property = (**reactor).FindRegistered(rest.c_str());
      if (kind == "global") {
        auto* global = dynamic_cast<QZ_GlobalBase*>(property);
        property = global ? global->GlobalLink() : nullptr;
      }
      const auto* source = dynamic_cast<QZ_VarParamProp*>(property);
      if (!source) return "no property " + rest;
      return kindOf(source->fv()) + " " + source->fv().Describe();
    }
    if (kind == "option") {
      const VXValue option = (**reactor).ComponentList.Options()(rest.c_str()).v();
      return kindOf(option) + " " + option.Describe();
    }
    return std::nullopt;
  }

  static std::string kindOf(const VXValue& v) {
    switch (v.ValueType()) {
      case vt::Logical:
        return "logical";
      case vt::Integer:
        return "integer";
      case vt::Real:
        return "real";
      case vt::String:
        return "string";
      default:
        return v.IsSet() ? "set" : "other";
    }
  }

  struct Release {
    void operator()(QZ_ModelType* m) const { m->Release(); }
  };
  std::vector<std::unique_ptr<QZ_ModelType, Release>> structures;
};

}  // namespace reactor

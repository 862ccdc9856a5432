// A reactor with free-radical kinetics whose structure FR1 the case fills, run through the driver's
// lifecycle as tekmo runs a case: the tests read what its element FR(1).FRM assigned and stated.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/run/driver.h"
#include "models/polymer/free_radical/freeradical2.h"
#include "tests/support/host_state.h"

extern "C" IUnknown* Factory();
#define EXPORTED_TYPE(Name, Export, Kind, Base) extern "C" IUnknown* Export##Factory();
#include "frame/exported_types.def"
#undef EXPORTED_TYPE

namespace frmech2 {

using Names = std::vector<std::string>;

// The problems less the reports of unmet reaction-type needs (the library's "REACTION" reports),
// which go to needs.
inline Names apartFromNeeds(const Names& problems, Names& needs) {
  Names out;
  needs.clear();
  for (const std::string& problem : problems)
    (problem.rfind("error in REACTION: ", 0) == 0 ? needs : out).push_back(problem);
  return out;
}

inline const tekmo::Library& library() {
  static const std::unique_ptr<tekmo::Library> linked = [] {
    std::vector<std::pair<std::string, tekmo::Library::Factory>> others;
#define EXPORTED_TYPE(Name, Export, Kind, Base) \
  if (*#Export) others.emplace_back(#Export, &Export##Factory);
#include "frame/exported_types.def"
#undef EXPORTED_TYPE
    return tekmo::Library::linked("VORTA3", &Factory, others);
  }();
  return *linked;
}

// The roles, reaction types and selections of one case. Each monomer has a segment of its own; the
// reactor's segments are theirs.
struct Case {
  std::string segmentPrefix;  // a monomer m belongs to the segment prefix + m
  Names components = {"INI", "M1", "M2", "POL"};
  Names polymer = {"POL"}, polyAtt = {"ZMOM", "SFLOW", "SMOM"};
  Names initiators = {"INI"}, coinitiators, monomers = {"M1", "M2"}, agents, inhibitors, solvents, catalysts,
        specialMonomers;
  std::map<std::string, std::string> reactions = {{"PROPAGATION", "Yes"}, {"TERM-COMB", "Yes"}};
  std::vector<std::pair<std::string, std::string>> structureValues;  // after the roles
  std::vector<std::pair<std::string, std::string>> globals;
  std::vector<std::pair<std::string, std::string>> values;  // of the reactor and its elements
};

inline std::string quoted(const std::string& s) { return "\"" + s + "\""; }
inline std::string literal(const Names& list) {
  std::string s;
  for (const auto& n : list) s += n + "\"";
  return s;
}

inline tekmo::Settings settingsOf(const Case& c) {
  tekmo::Settings s;
  s.components = c.components;
  Names segments;
  for (const auto& m : c.monomers) segments.push_back(c.segmentPrefix + m);
  s.componentOptions = {{"POLYMER", c.polymer}, {"SEGMENTS", segments}, {"POLY-ATT", c.polyAtt}};
  s.values = {{"POLYMER_IN_PRODUCT", "Yes"},
              {"VALIDPHASES", "Liquid-Only"},
              {"POLMETHOD", "Equation"},
              {"POLKINETICS", "Free-Radical"},
              {"OPENFR", "FR1"}};
  for (const auto& [name, text] : c.values) s.values.push_back({name, text});
  for (const auto& [name, text] : c.globals) s.globals.push_back({name, text});
  tekmo::Settings::GlobalStructure fr{"FR1", "FRGLOBAL2", {}};
  auto role = [&](const char* count, const char* names, const Names& list) {
    fr.values.push_back({count, std::to_string(list.size())});
    for (size_t i = 0; i < list.size(); ++i)
      fr.values.push_back({std::string(names) + "(" + std::to_string(i + 1) + ")", list[i]});
  };
  role("NINI", "INITIATOR", c.initiators);
  role("NCINI", "COINITIATOR", c.coinitiators);
  role("NMON", "MONOMER", c.monomers);
  role("NAG", "AGENT", c.agents);
  role("NINH", "INHIBITOR", c.inhibitors);
  role("NSOL", "SOLVENT", c.solvents);
  role("NCAT", "CATALYST", c.catalysts);
  role("N_SI", "MONSI", c.specialMonomers);
  for (const auto& m : c.monomers) fr.values.push_back({"SEGMON(" + quoted(m) + ")", c.segmentPrefix + m});
  for (const auto& [key, option] : c.reactions)
    fr.values.push_back({"REACTION(" + quoted(key) + ")", option});
  for (const auto& [name, text] : c.structureValues) fr.values.push_back({name, text});
  s.globalStructures = {fr};
  s.connections = {{"IN_F", "F1"}, {"OUT_P", "P1"}};
  return s;
}

class MechanismTest : public testsupport::HostStateTest {
 protected:
  void TearDown() override {
    session.reset();
    testsupport::HostStateTest::TearDown();
  }

  // Runs the case; the problems of the run are returned. mechanism is FR(1).FRM.
  // A report of a selected reaction type whose role or attribute is left out (or of no chain
  // initiation) goes to needs, not among the problems returned: these cases select types for the rows
  // they state, not as a complete system; the tekmo tests and the polymer matrix hold those reports.
  Names run(const Case& c) {
    session = std::make_unique<tekmo::Session>(library());
    std::string why;
    EXPECT_TRUE(session->create("VORTA3", &why)) << why;
    EXPECT_TRUE(session->apply(settingsOf(c), &why)) << why;
    report = session->run();
    mechanism = nullptr;
    for (const tekmo::ModelReport& m : report.models)
      if (m.path == "FR(1).FRM") mechanism = dynamic_cast<QZ_FRMECH2*>(m.model);
    EXPECT_NE(mechanism, nullptr);
    Names problems = apartFromNeeds(report.problems, needs);
    // A run held to its structure reported nothing before it: its lines are the structure's, which
    // the polymer matrix holds; these cases select reaction types for the rows they state.
    structure.clear();
    if (report.structure.checked) structure = std::exchange(problems, {});
    return problems;
  }

  // The gel-effect model FR(1) that holds the mechanism.
  QZ_FREERADICAL2* holder() const {
    for (const tekmo::ModelReport& m : report.models)
      if (m.path == "FR(1)") return dynamic_cast<QZ_FREERADICAL2*>(m.model);
    return nullptr;
  }

  std::unique_ptr<tekmo::Session> session;
  tekmo::RunReport report;
  QZ_FRMECH2* mechanism = nullptr;
  Names needs;
  Names structure;
};

}  // namespace frmech2

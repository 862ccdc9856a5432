// The statements of the reaction layer's models in the reactor, held against their rows
// (tests/data/reaction_*_statements.tsv) in the pass the run counts: the configuration model and its
// base, the reaction model and its base, the rate and the class distributions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/flowsheet.h"
#include "tests/reactions/reaction_layer_case.h"

namespace {

using layer::LayerTest;
using layer::put;
using layer::Values;

using ReactionLayerAssignments = LayerTest;

TEST_F(ReactionLayerAssignments, TheSampleCasesStatementsAsTheRowsGiveThem) {
  run(layer::powerLawCase());
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  EXPECT_EQ(settled(configurationModel(), 1),
            rows("reaction_basecfgmodel_statements.tsv",
                 {"1 \"R1\"", "1 \"R2\"", "2 \"R1\"", "2 \"R2\"", "3 \"Liquid\" \"R1\"",
                  "3 \"Liquid\" \"R2\"", "4", "5 = string \"Rigorous\""}));
  EXPECT_EQ(settled(configurationModel()),
            rows("reaction_cfgmodel_statements.tsv",
                 {"1 = set {}", "5-6", "7 = string \"No\"", "12 = string \"Standard\"", "13",
                  "14 = real 1e-04", "1 = set {}"}));
  std::vector<std::string> base;
  for (int n : {1, 13})
    for (const char* c : {"\"A\"", "\"B\"", "\"C\""})
      base.push_back(std::to_string(n) + " \"Liquid\" " + c + (n == 1 ? " = real 0.3333333333333333" : ""));
  base.insert(base.begin() + 3, {"2 \"Liquid\"", "3 \"Liquid\"", "4 \"Liquid\"", "5 \"Liquid\""});
  std::vector<std::string> perReaction;
  for (int n = 6; n <= 12; ++n)
    for (const char* r : {"\"R1\"", "\"R2\""}) perReaction.push_back(std::to_string(n) + " " + r);
  base.insert(base.begin() + 7, perReaction.begin(), perReaction.end());
  base.insert(base.end(), {"14", "15 \"Liquid\"", "16-17"});
  EXPECT_EQ(settled(model(), 1), rows("reaction_basemodel_statements.tsv", base));
  EXPECT_EQ(settled(model()),
            rows("reaction_model_statements.tsv",
                 {"1 1 = string \"Molarity\"", "2 1 = string \"Liquid\"", "3 = string \"CFG1\"",
                  "4 1 = string \"CFG1\"", "5 \"R1\" = string \"CFG1\"", "5 \"R2\" = string \"CFG1\"", "6 1",
                  "7 1 = integer 1", "8 \"R1\" = string \"R1\"", "9 \"R1\" = integer 1",
                  "10 \"R1\" = integer 1", "11 \"R1\" = integer 1", "8 \"R2\" = string \"R2\"",
                  "9 \"R2\" = integer 1", "10 \"R2\" = integer 1", "11 \"R2\" = integer 1"}));
  for (const char* r : {"R1", "R2"}) {
    SCOPED_TRACE(r);
    const std::string key = std::string("\"") + r + "\"";
    EXPECT_EQ(settled(distribution(r)),
              rows("reaction_distunion_statements.tsv",
                   {"1 = set {1}", "2 = set {}", "3 = set {}", "4 = set {}", "5 = set {}",
                    "6 = string \"PowerLaw\"", "8 1 " + key, "10 1 = string \"CFG1\"", "1 = set {1}",
                    "2 = set {}", "3 = set {}", "4 = set {}", "5 = set {}"}));
  }
  EXPECT_EQ(settled(classDistribution(1)),
            rows("reaction_clsdist_statements.tsv", {"1 = set {}", "1 = set {}"}));

  // The values the statements leave.
  QZ_KOBRXNMODEL& m = model();
  EXPECT_EQ(m.HOLDUP.FindElement("Liquid")->UPPER.fv().Real(), 1.01);
  EXPECT_EQ(m.KEQ.FindElement("R1")->LOWER.fv().Real(), 0.0);
  EXPECT_EQ(m.KEQ.FindElement("R1")->UPPER.fv().Real(), 1e15);
  EXPECT_EQ(m.LNKEQ.FindElement("R2")->LOWER.fv().Real(), -35.0);
  EXPECT_EQ(m.QREACTION.fv().Real(), 1.5);
  EXPECT_EQ(m.QREACTION.SPEC.fv().Integer(), QZ_SPEC_FIXED);
  EXPECT_EQ(configurationModel().DHRXNREF.FindElement("R1")->UPPER.fv().Real(), 10000.0);
  for (const char* r : {"R1", "R2"}) {
    QZ_POWERLAWRXNRATE* rate = distribution(r).POWERLAW.FindElement(1);
    ASSERT_NE(rate, nullptr) << r;
    EXPECT_STREQ(rate->IRXNCFG.fv().String(), "CFG1");
  }
}

// Heats of reaction under both property options, activity classes, the configuration's own values,
// and a new model whose configuration says "No": its first pass makes {1}, its second {}.
TEST_F(ReactionLayerAssignments, TheConfigurationModelFollowsItsConfiguration) {
  tekmo::Settings s = layer::powerLawCase();
  put(configuration(s), "CALCHEATOFREACTION", "No");
  run(s);
  // Each call's two passes, in order: the first call to see the configuration's "No" starts from
  // the type's "Yes".
  std::vector<std::string> sets;
  for (const tekmo::Event* e : tekmo::recorder().of(tekmo::EventKind::InitialiseInternalIndexSet))
    if (e->context == static_cast<const QZ_Containable*>(&configurationModel())) sets.push_back(e->detail);
  ASSERT_EQ(sets.size() % 2, 0u);
  size_t firstNo = 0;
  while (firstNo < sets.size() && sets[firstNo + 1] != "{}") firstNo += 2;
  ASSERT_LT(firstNo, sets.size());
  EXPECT_EQ(sets[firstNo], "{1}");
  EXPECT_EQ(std::vector<std::string>(sets.end() - 2, sets.end()), (std::vector<std::string>{"{}", "{}"}));
  EXPECT_EQ(configurationModel().CALCDHRXN.Entries().size(), 0u);

  struct Case {
    const char *option, *heat;
    std::vector<std::string> reached;
  };
  const Case cases[] = {
      {"Rigorous",
       "yes",
       {"1 = set {1}", "2 \"X\"", "3 \"X\" = real 0.5", "4 \"X\" = real 0.5", "5-6", "7 = string \"yes\"",
        "8 1 = string \"CFG1\"", "9 1 = string \"Rigorous\"", "12 = string \"Standard\"", "13",
        "14 = real 0.002", "1 = set {1}"}},
      {"Simple",
       "Yes",
       {"1 = set {1}", "2 \"X\"", "3 \"X\" = real 0.5", "4 \"X\" = real 0.5", "5-6", "7 = string \"Yes\"",
        "8 1 = string \"CFG1\"", "9 1 = string \"Simple\"", "10 1 \"A\" = string \"Liquid\"",
        "11 1 \"A\" = real 2.5", "10 1 \"B\" = string \"Liquid\"", "11 1 \"B\" = real 2.5",
        "10 1 \"C\" = string \"Liquid\"", "11 1 \"C\" = real 2.5", "12 = string \"Standard\"", "13",
        "14 = real 0.002", "1 = set {1}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    s = layer::powerLawCase();
    put(configuration(s), "PROPOPTION", c.option);
    put(configuration(s), "CALCHEATOFREACTION", c.heat);
    put(configuration(s), "RXNACTDEF", "X\"");
    put(configuration(s), "RXNACT(\"X\")", "0.5");
    put(configuration(s), "EPSPOW", "0.002");
    for (const char* k : {"A", "B", "C"}) {
      put(s.values, std::string("IRXNCFGMODEL(1).COMPPRIMARYPHASE(\"") + k + "\")", "Liquid");
      put(s.values, std::string("IRXNCFGMODEL(1).CPMC(\"") + k + "\")", "2.5");
    }
    // The simple heats read the configuration model's temperature, which no equation of the reactor
    // states: the user gives it.
    if (std::string(c.option) == "Simple") put(s.values, "IRXNCFGMODEL(1).T.SPEC", "Fixed");
    run(s);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    EXPECT_EQ(settled(configurationModel()), rows("reaction_cfgmodel_statements.tsv", c.reached));
    EXPECT_EQ(settled(configurationModel(), 1).back(),
              "5 PROPOPTION = string \"" + std::string(c.option) + "\"");
    EXPECT_EQ(configurationModel().EPSPOW.fv().Real(), 0.002);
    QZ_CALCDHRXN* heat = configurationModel().CALCDHRXN.FindElement(1);
    ASSERT_NE(heat, nullptr);
    EXPECT_STREQ(heat->IRXNCFG.fv().String(), "CFG1");
  }
}

// No reactions: nothing over the reactions; no phases: the corrections per reaction still start at 0.
TEST_F(ReactionLayerAssignments, EmptySetsMakeNoStatementOverThem) {
  tekmo::Settings s = layer::powerLawCase();
  s.globalStructures.front().values = {{"RXNSET", ""}, {"NCLS", "0"}};
  run(s);
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  EXPECT_EQ(settled(configurationModel(), 1),
            rows("reaction_basecfgmodel_statements.tsv", {"4", "5 = string \"Rigorous\""}));
  EXPECT_EQ(settled(model(), 1), rows("reaction_basemodel_statements.tsv", {"14", "16-17"}));
  EXPECT_EQ(settled(model()), rows("reaction_model_statements.tsv", {"3 = string \"CFG1\""}));

  // tekmo refuses an ACTIVEPHASE against the reactions' phases that make it: a host takes it after
  // a first run.
  s = layer::powerLawCase();
  std::erase_if(configuration(s), [](const auto& v) { return v.name.rfind("CSTOICH", 0) == 0; });
  run(s, [](QZ_VORTA3&) { noActivePhase(); });
  EXPECT_EQ(settled(configurationModel(), 1),
            rows("reaction_basecfgmodel_statements.tsv",
                 {"1 \"R1\"", "1 \"R2\"", "2 \"R1\"", "2 \"R2\"", "4", "5 = string \"Rigorous\""}));
}

// The distributions are found by the reaction names at the list's positions; each reads its
// reaction's class whatever the letter case, and the statuses decide which rate model it makes.
TEST_F(ReactionLayerAssignments, TheRateDistributionsClassAndStatus) {
  tekmo::Settings s = layer::powerLawCase();
  put(configuration(s), "RXNLIST(1)", "R2");
  put(configuration(s), "RXNLIST(2)", "R1");
  run(s);
  std::vector<std::string> named;
  for (const std::string& line : settled(model()))
    if (line.rfind("8 ", 0) == 0) named.push_back(line);
  EXPECT_EQ(named, (std::vector<std::string>{"8 RXNDIST(\"R2\").IRXN = string \"R2\"",
                                             "8 RXNDIST(\"R1\").IRXN = string \"R1\""}));

  struct Case {
    const char* what;
    Values cfg;
    std::vector<const char*> components;  // of the configuration
    std::vector<std::string> reached;     // R1's
    bool equation;
  };
  const Case cases[] = {
      {"small letters",
       {{"ACTIVECLS(1)", "powerlaw"}},
       {},
       {"1 = set {1}", "2 = set {}", "3 = set {}", "4 = set {}", "5 = set {}", "6 = string \"powerlaw\"",
        "8 1 \"R1\"", "10 1 = string \"CFG1\"", "1 = set {1}", "2 = set {}", "3 = set {}", "4 = set {}",
        "5 = set {}"},
       false},
      {"equilibrium",
       {{"ACTIVECLS(1)", "Equil"}},
       {},
       {"1 = set {}", "2 = set {}", "3 = set {}", "4 = set {1}", "5 = set {}", "6 = string \"Equil\"",
        "8 1 \"R1\"", "13 1 = string \"CFG1\"", "1 = set {}", "2 = set {}", "3 = set {}", "4 = set {1}",
        "5 = set {}"},
       false},
      {"a component missing from the list",
       {{"RXNPARAM(\"R1\").PRODUCTS", "B\"D\""}},
       {"A", "B", "C", "D"},
       {"1 = set {}", "2 = set {}", "3 = set {}", "4 = set {}", "5 = set {}", "6 = string \"PowerLaw\"",
        "9 1 \"R1\"", "1 = set {}", "2 = set {}", "3 = set {}", "4 = set {}", "5 = set {}"},
       true},
      {"switched off",
       {{"RXNPARAM(\"R1\").STATUS", "Off"}},
       {},
       {"1 = set {}", "2 = set {}", "3 = set {}", "4 = set {}", "5 = set {}", "6 = string \"PowerLaw\"",
        "8 1 \"R1\"", "1 = set {}", "2 = set {}", "3 = set {}", "4 = set {}", "5 = set {}"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s = layer::powerLawCase();
    for (const auto& v : c.cfg) put(configuration(s), v.name, v.text);
    if (!c.components.empty())
      s.globalStructures.front().components =
          std::vector<std::string>(c.components.begin(), c.components.end());
    run(s);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    EXPECT_EQ(settled(distribution("R1")), rows("reaction_distunion_statements.tsv", c.reached));
    EXPECT_EQ(stated(distribution("R1")), c.equation ? 1 : 0);
    EXPECT_EQ(stated(distribution("R2")), 0);
  }
  QZ_EQUILRXNRATE* rate = nullptr;
  s = layer::powerLawCase();
  put(configuration(s), "ACTIVECLS(1)", "Equil");
  run(s);
  rate = distribution("R1").EQUIL.FindElement(1);
  ASSERT_NE(rate, nullptr);
  EXPECT_STREQ(rate->IRXNCFG.fv().String(), "CFG1");
}

// A position that names no reaction leaves a distribution without its reaction: its class is "", it
// makes no rate model, the lookups of the reaction it names are recorded, and registration reports the
// reaction once.
TEST_F(ReactionLayerAssignments, ADistributionNoPositionNamesMakesNoRateModel) {
  // tekmo refuses a reaction named at two positions: here a host takes it after a first run, and the
  // distribution of R2 holds no reaction, as one no position ever named.
  run(layer::powerLawCase(), [this](QZ_VORTA3&) {
    auto* cfg = dynamic_cast<QZ_KOBRXNCFG*>(tekmo::flowsheet().FindStructure("CFG1"));
    std::string why;
    ASSERT_TRUE(cfg && present(cfg->RXNLIST.FindElement(2))->SetUserText("R1", &why)) << why;
    ASSERT_TRUE(distribution("R2").IRXN.SetUserText("", &why)) << why;
  });
  std::vector<std::string> reached = {"1 = set {}", "2 = set {}", "3 = set {}", "4 = set {}",
                                      "5 = set {}", "7",          "1 = set {}", "2 = set {}",
                                      "3 = set {}", "4 = set {}", "5 = set {}"};
  std::vector<std::string> lines = settled(distribution("R2"));
  std::erase_if(lines, [](const std::string& l) { return l.rfind("missing: ", 0) == 0; });
  EXPECT_EQ(lines, rows("reaction_distunion_statements.tsv", reached));
  EXPECT_EQ(stated(distribution("R2")), 0);
  EXPECT_FALSE(report.problems.empty());
  int reports = 0;
  for (const std::string& p : report.problems)
    if (p.rfind("error in RXNSTATUS: reaction \"R2\" ", 0) == 0)
      ++reports;
    else
      EXPECT_NE(p.find("(\"\")"), std::string::npos) << p;
  EXPECT_EQ(reports, 1);
}

// A user's sub-classes give one GLHHW class model each; 0 gives none, and so does another class.
TEST_F(ReactionLayerAssignments, TheClassDistributionsSubClasses) {
  struct Case {
    const char *rxnClass, *nsubcls;
    std::vector<std::string> reached;
  };
  const Case cases[] = {
      {"GLHHW",
       "3",
       {"1 = set {1, 2, 3}", "2 1 = string \"CFG1\"", "2 2 = string \"CFG1\"", "2 3 = string \"CFG1\"", "3 1",
        "3 2", "3 3", "1 = set {1, 2, 3}"}},
      {"GLHHW", "0", {"1 = set {}", "1 = set {}"}},
      {"Equil", "3", {"1 = set {}", "1 = set {}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rxnClass) + " " + c.nsubcls);
    tekmo::Settings s = layer::powerLawCase();
    // The user's count stands over the class union's own, and so do its bounds.
    put(configuration(s), "CLSPARAM(1).NSUBCLS.LOWER", "0");
    put(configuration(s), "CLSPARAM(1).NSUBCLS.UPPER", "3");
    put(configuration(s), "CLSPARAM(1).NSUBCLS", c.nsubcls);
    // tekmo refuses a GLHHW class whose reactions find no sub-class, or whose sub-classes no
    // concentration type drives: here a host takes the class after a first run.
    run(s, [&](QZ_VORTA3&) {
      auto* cfg = dynamic_cast<QZ_KOBRXNCFG*>(tekmo::flowsheet().FindStructure("CFG1"));
      std::string why;
      ASSERT_TRUE(cfg && present(cfg->ACTIVECLS.FindElement(1))->SetUserText(c.rxnClass, &why)) << why;
    });
    EXPECT_EQ(settled(classDistribution(1)), rows("reaction_clsdist_statements.tsv", c.reached));
    EXPECT_EQ(stated(classDistribution(1)), 0);
    for (int i = 1; i <= 3; ++i) {
      QZ_GLHHWCLSDIST* sub = classDistribution(1).GLHHW.FindElement(i);
      if (c.reached.size() == 2) {
        EXPECT_EQ(sub, nullptr);
        continue;
      }
      ASSERT_NE(sub, nullptr);
      EXPECT_EQ(sub->ISUBCLS.fv().Integer(), i);
      EXPECT_STREQ(sub->IRXNCFG.fv().String(), "CFG1");
    }
  }
}

}  // namespace

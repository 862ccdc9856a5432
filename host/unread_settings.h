// What a run left unread of the user's settings, and the switch that left it so. While the model
// library runs the host notes every value read (QZ_VarParamProp::noteRead); a setting the user gave
// that nothing read is a warning. To name the switch, the declarations walk once more, without
// changing anything, what their tests left out: the properties a test that did not hold read are
// the switch, and a setting read under it is read by nothing while the switch stands as it does.
#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/properties.h"
#include "host/recorder.h"

class QZ_Container;

namespace tekmo {

// A read of a component-list option (its name, lower case) while probing.
void noteProbedOption(const std::string& name);

class ReadProbe {
 public:
  // Notes reads as a probe (and records nothing) while it lives.
  ReadProbe();
  ~ReadProbe();
  ReadProbe(const ReadProbe&) = delete;
  ReadProbe& operator=(const ReadProbe&) = delete;
  // The probe alive, or null.
  static ReadProbe* active();

  // A test is read between testBegin and testEnd; its reads are kept from the mark testBegin gives
  // until dropTests(mark).
  size_t testBegin() {
    ++m_testing;
    return m_tested.size();
  }
  void testEnd() { --m_testing; }
  void dropTests(size_t mark) {
    if (m_tested.size() > mark) m_tested.resize(mark);
  }
  // What follows is left out by the test read from mark to end: tests stop at the first part that
  // decides, so the last property it read is the switch (the outermost switch open names it).
  void gateOpen(size_t mark, size_t end);
  size_t tested() const { return m_tested.size(); }
  void gateClose();

  // A statement under a test: what body walks reads under the test's switch when the test fails.
  template <class Test, class Body>
  void underTest(Test&& holds, Body&& body) {
    const size_t mark = testBegin();
    const bool held = holds();
    testEnd();
    if (!held) gateOpen(mark, tested());
    body();
    if (!held) gateClose();
    dropTests(mark);
  }
  // A chain of branches, each with its test (holds(branch)) and its statements (body(branch)): a
  // branch is left out by its own test, or by the test of the branch taken before it, and the test of
  // a branch after the one taken is read under the taken one's switch too.
  template <class Branches, class Test, class Body>
  void chain(const Branches& branches, Test&& holds, Body&& body) {
    const size_t mark = tested();
    size_t takenFrom = 0, takenTo = 0;
    bool taken = false;
    for (const auto& branch : branches) {
      if (taken) gateOpen(takenFrom, takenTo);
      const size_t from = testBegin();
      const bool held = holds(branch);
      testEnd();
      const size_t to = tested();
      if (!taken && !held) gateOpen(from, to);
      body(branch);
      if (taken || !held) gateClose();
      if (!taken && held) {
        taken = true;
        takenFrom = from;
        takenTo = to;
      }
    }
    dropTests(mark);
  }

  // What each statement of the assignments makes from: a probe of what makes an array's elements
  // reads every part of a test (the second part of && and || too), and keeps, for the set an
  // index-set statement fills and the property an assignment gives, what the statement and the tests
  // it stands under read.
  struct WholeTests {};
  explicit ReadProbe(WholeTests);
  static bool readsWholeTests() { return g_readNotes == ReadNotes::Probe && wholeTestsAsked(); }
  void statementBegin();
  void statementEnd(const QZ_Containable* made);
  void readOption(const std::string& name);
  // What the statements that made it read, in the order read (none for one no statement makes): the
  // settings, and the component-list options by their names in lower case.
  struct Made {
    std::vector<const QZ_VarParamProp*> settings;
    std::vector<std::string> options;
  };
  Made madeFrom(const QZ_Containable& made) const;

  void read(const QZ_VarParamProp& property);
  // The switch a setting was read under, as "NAME is VALUE" joined by "and"; "" for none.
  std::string switchOf(const QZ_VarParamProp& property) const;

 private:
  static bool wholeTestsAsked();
  std::string gateText();
  Recorder::Quiet m_quiet;
  ReadNotes m_before;
  int m_testing = 0;
  std::vector<const QZ_VarParamProp*> m_tested;
  int m_gates = 0;
  const QZ_VarParamProp* m_gate = nullptr;  // the outermost switch open
  std::string m_gateText;                   // made when first needed
  std::unordered_map<const QZ_VarParamProp*, std::string> m_switches;
  bool m_whole = false;
  bool m_statement = false;
  std::vector<const QZ_VarParamProp*> m_statementReads;
  std::vector<std::string> m_statementOptions;
  std::unordered_map<const QZ_Containable*, Made> m_made;
};

}  // namespace tekmo

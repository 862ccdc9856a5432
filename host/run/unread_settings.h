// What a run left unread of the user's settings, and the switch that left it so. While the model
// library runs the host notes every value read (QZ_VarParamProp::noteRead); a setting the user gave
// that nothing read is a warning. To name the switch, the declarations walk once more, without
// changing anything, what their tests left out: the properties a test that did not hold read are
// its switch, and a setting read under tests that did not hold would be read with their switches
// set otherwise. A switch decides where it alone stands between a read and the run; the walk also
// notes the copies the assignments make, so that a switch (or a user's value on a copy) is named by
// the setting the user sets. A test's switches are the settings each of which, set otherwise alone,
// turns it: the property a simple test read last; of tests joined by && and ||, as their parts
// decide. The part a joined test's first part decided is read too, under that part's switches.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/properties.h"
#include "host/recorder.h"

class QZ_Container;
class QZ_ModelType;

namespace tekmo {

struct EmptyListsAsked;
class ValueSwaps;

class ReadProbe {
 public:
  // Notes reads as a probe (and records nothing) while it lives.
  ReadProbe();
  ~ReadProbe();
  ReadProbe(const ReadProbe&) = delete;
  ReadProbe& operator=(const ReadProbe&) = delete;
  // The probe alive, or null.
  static ReadProbe* active();
  // Ends the probe's notes, keeping what its walk found to be asked after (the destructor ends them
  // otherwise).
  void release();
  // Makes a released probe the one alive again, to walk on where its walk stopped, until release.
  void resume();
  // Walks as this probe the programs the run has run in the tree under root and in the flowsheet's
  // other structures (runObjects).
  void walk(QZ_ModelType& root);
  // Those of the tree under top alone (walk walks each top so, root first).
  void walkTop(QZ_ModelType& top);
  // Those each of objects has run: the assignments first, so that the copies they note are known
  // when the equations are walked; all the copies where the objects are all the run's (complete).
  void walkObjects(const std::vector<QZ_ModelType*>& objects, bool complete);
  // The two halves of walkObjects, for a walk whose equations may not be asked after: the statements
  // of objects once their assignments are walked.
  void walkAssignments(const std::vector<QZ_ModelType*>& objects);
  void walkStatements(const std::vector<QZ_ModelType*>& objects, bool complete);

  // The settings each of which, set otherwise alone, turns a test (none where no one does), each once.
  using Switches = std::vector<const QZ_VarParamProp*>;
  // A test is read between testBegin and testEnd; its reads are kept from the mark testBegin gives
  // until dropTests(mark).
  size_t testBegin() {
    ++m_testing;
    return m_tested.size();
  }
  void testEnd() { --m_testing; }
  void dropTests(size_t mark) {
    if (m_tested.size() > mark) m_tested.resize(mark);
    if (m_swaps) [[unlikely]]
      swapsDropped(mark);
  }
  // What follows is left out by a test (read from mark to end): set otherwise alone, any one of
  // switches would let it in. Gates nest: a read stands under all open.
  void gateOpen(Switches switches, size_t mark = 0, size_t end = 0) { open(std::move(switches), mark, end); }
  size_t tested() const { return m_tested.size(); }
  void gateClose() {
    m_origins.pop_back();
    m_open.pop_back();
    if (m_swaps) [[unlikely]]
      swapsClosed();
  }

  // The switches of a test read from mark on (decided): those a joined test gave (decide), else the
  // last property it read. A joined test reads the part its first part decided between asideBegin
  // and asideEnd, under a gate of the first part's switches: the run never read it, so it gives no
  // switch of the tests around it, and makes no value.
  struct TestMark {
    size_t reads;
    size_t decisions;
  };
  TestMark testMark() const { return {m_reads, m_decisions.size()}; }
  Switches decided(TestMark mark);
  void decide(Switches switches);
  void asideBegin(Switches switches);
  void asideEnd();
  // Whether nothing read now can name a switch (see Origins): a walk of the equations need not go on
  // under the gates open. Known only once the copies are (see walkObjects).
  bool silent() const { return !m_origins.empty() && m_origins.back().silent(); }

  // The tests that held on the way to the statement walked, counted, and their switches, outermost
  // first.
  size_t held() const { return m_held.size(); }
  const std::vector<const QZ_VarParamProp*>& heldSwitches() const { return m_held; }
  // An early end of a block whose walk began with held() at mark: what follows it in the block is
  // left out by the outermost test that held on the way to it within the block (set otherwise, the
  // end is not met). True where the run met the end: a gate is then open, which the walk closes
  // (gateClose) at the end of the block.
  bool ends(size_t mark) {
    if (!m_open.empty()) return false;
    const QZ_VarParamProp* outermost = mark < m_held.size() ? m_held[mark] : nullptr;
    open(outermost ? Switches{outermost} : Switches{});
    return true;
  }

  // A statement under a test: what body walks reads under the test's switches when the test fails.
  template <class Test, class Body>
  void underTest(Test&& holds, Body&& body) {
    const size_t mark = testBegin();
    const TestMark switches = testMark();
    const bool held = holds();
    testEnd();
    Switches turning = decided(switches);
    if (m_swaps) [[unlikely]]
      retest(mark, held, [&] { return holds(); });
    if (!held)
      gateOpen(std::move(turning), mark, tested());
    else
      m_held.push_back(switchOf(mark, tested()));
    body();
    if (!held)
      gateClose();
    else
      m_held.pop_back();
    dropTests(mark);
  }
  // A chain of branches, each with its test (holds(branch)) and its statements (body(branch)): a
  // branch is left out by its own test, and one after the branch taken by the taken one's test too
  // (its own test is read under that switch). The branch taken stands under the tests of the branches
  // before it as well, which failed: set otherwise, one of them holds and it is left out (the branch
  // "otherwise" of EFFTYPE "Vaporization" is read only while EFFTYPE is another).
  template <class Branches, class Test, class Body>
  void chain(const Branches& branches, Test&& holds, Body&& body) {
    const size_t mark = tested();
    Switches takenBy;
    size_t takenFrom = 0, takenTo = 0;
    bool taken = false;
    std::vector<const QZ_VarParamProp*> failed;
    for (const auto& branch : branches) {
      if (taken) gateOpen(takenBy, takenFrom, takenTo);
      const size_t from = testBegin();
      const TestMark switches = testMark();
      const bool held = holds(branch);
      testEnd();
      const size_t to = tested();
      Switches turning = decided(switches);
      if (m_swaps) [[unlikely]]
        retest(from, held, [&] { return holds(branch); });
      const bool takes = !taken && held;
      if (!held) gateOpen(turning, from, to);
      if (takes) {
        m_held.insert(m_held.end(), failed.begin(), failed.end());
        m_held.push_back(switchOf(from, to));
      }
      body(branch);
      if (takes) m_held.resize(m_held.size() - failed.size() - 1);
      if (!taken && !held) failed.push_back(switchOf(from, to));
      if (!held) gateClose();
      if (taken) gateClose();
      if (!taken && held) {
        taken = true;
        takenBy = std::move(turning);
        takenFrom = from;
        takenTo = to;
      }
    }
    dropTests(mark);
  }

  // What each statement of the assignments makes from: a probe of what makes an array's elements
  // takes every part of a test as read (the part the first part of && and || decided too), and
  // keeps, for the set an index-set statement fills and the property an assignment gives, what the
  // statement and the tests it stands under read.
  struct WholeTests {};
  explicit ReadProbe(WholeTests);
  void statementBegin();
  void statementEnd(const QZ_Containable* made);
  void readOption(const std::string& name);
  // What the statements that made it read, in the order read (none for one no statement makes): the
  // settings, and the component-list options by their names in lower case.
  struct Made {
    std::vector<const QZ_VarParamProp*> settings;
    std::vector<std::string> options;
  };
  using MadeFrom = std::unordered_map<const QZ_Containable*, Made>;
  // By what was made, taken from the probe when its walk is done.
  MadeFrom takeMade() { return std::move(m_made); }

  void read(const QZ_VarParamProp& property);

  // An assignment statement (number, a): its value is made between valueBegin and valueEnd, and
  // assigned to target, which the run did where no test left it out. exact: the value is the last
  // property read (a copy); else it is made from the one setting it read, if one (an index set
  // built from an option).
  void valueBegin() {
    m_lastValueRead = nullptr;
    m_valueReads.clear();
    m_valueReadsOver = false;
    m_valueOptions.clear();
    m_making = true;
  }
  void valueEnd() { m_making = false; }
  void assigned(const QZ_VarParamProp* target, int number, unsigned a, bool exact);
  // Keeps, for each of targets, what the value of each statement that assigns it read (see madeOf),
  // and which of the user's values the run uses otherwise (see uses).
  void askMade(std::unordered_set<const QZ_VarParamProp*> targets) { m_askedMade = std::move(targets); }
  // A loop of the assignments: its set is read between loopBegin and loopSetRead, and counts as used
  // once a statement in the loop gives a property a value (a loop that only gives its elements' valid
  // lists uses nothing).
  void loopBegin() {
    if (m_askedMade.empty() && !m_askCauses) return;
    m_loops.emplace_back();
    m_loopSets.emplace_back();
    m_loopSet = true;
  }
  void loopSetRead() { m_loopSet = false; }
  void loopEnd() {
    if ((m_askedMade.empty() && !m_askCauses) || m_loops.empty()) return;
    m_loops.pop_back();
    m_loopSets.pop_back();
  }
  // Whether the run uses a user's value other than to make the values of the targets asked: a test
  // or an equation of the run reads it, or the value of a statement that gives a property (no facet,
  // none of those asked) reads it.
  bool uses(const QZ_VarParamProp& value) const { return m_used.count(&value) > 0; }
  // The same of a component-list option, by its name in lower case, in any model.
  bool usesOption(const std::string& name) const { return m_usedOptions.count(name) > 0; }
  // What the value statement number (with a) gave target, one of those asked, read: the properties
  // read, each once, in the order read (the first few), the references a path passes aside (a scalar
  // given a value that read nothing inside a loop: what the loop's set read); null where the walk saw
  // no such statement give target a value.
  const std::vector<const QZ_VarParamProp*>* madeOf(const QZ_VarParamProp& target, int number,
                                                    unsigned a) const;
  // The component-list options it read, by their names in lower case; null likewise.
  const std::vector<std::string>* optionsMadeOf(const QZ_VarParamProp& target, int number, unsigned a) const;
  // The value a statement gives target, in whatever case of the tables it stands: a SPEC given code
  // 4 makes its variable one the library takes as known in some case, a value a user may give (the
  // SPECs so given, by their facet).
  void gave(const QZ_VarParamProp* target, const VXValue& value);
  const std::unordered_set<const QZ_VarParamProp*>& givenInSomeCase() const { return m_givenInSomeCase; }

  // The property the value of property comes from, through the copies the run made: the setting a
  // user sets in its place (property itself where no copy made it, or the user set it).
  const QZ_VarParamProp& origin(const QZ_VarParamProp& property) const;
  // The properties the run copied setting into, through as many copies as it made: what holds the
  // setting's value where the run reads it.
  std::vector<const QZ_VarParamProp*> copiesOf(const QZ_VarParamProp& setting) const;
  // The reads the walk made so far: what it cost.
  size_t reads() const { return m_reads; }
  // The setting a copy of statement number (with a) gave target, followed to its origin; null where
  // that statement made no copy into target.
  const QZ_VarParamProp* copiedInto(const QZ_VarParamProp& target, int number, unsigned a) const;

  // What the walk asks besides the settings left unread: the reads of references (a global
  // structure's, whose members the objects it is handed to read) under tests the run did not pass, as
  // of an unread setting (see deciders), and what made each value the run gave in its assignments.
  void askCauses(std::unordered_set<const QZ_VarParamProp*> references) {
    m_alsoUnread = std::move(references);
    m_askCauses = true;
  }
  // What the run's assignments made an option of (a text, a logical or a set of texts, no element of
  // an array of values): a component-list option alone (its name in lower
  // case), else the one property it read (a loop's set for an element of it), else, for a literal, the
  // switch of the innermost test that held over it (the "Yes" or "No" of a test of another value).
  struct Cause {
    std::string option;
    const QZ_VarParamProp* from = nullptr;
    const QZ_VarParamProp* under = nullptr;
  };
  const Cause* causeOf(const QZ_VarParamProp& value) const {
    const auto it = m_causes.find(&value);
    return it == m_causes.end() ? nullptr : &it->second;
  }
  // The switches each of which alone stands between a statement that would hand reference's structure
  // into another object and the run, told by their origins, at most most; none where the run hands it
  // on somewhere already (what reads its members then is the run's).
  std::vector<const QZ_VarParamProp*> handingDeciders(const QZ_VarParamProp& reference, size_t most) const;
  // The switches that decide for an unread setting: each alone stands between one of the reads the
  // walk saw and the run (set otherwise, that read is made). Switches are told by their origins;
  // usable says which can take another value and be named. In the order met, at most most.
  std::vector<const QZ_VarParamProp*> deciders(const QZ_VarParamProp& setting,
                                               const std::function<bool(const QZ_VarParamProp&)>& usable,
                                               size_t most) const;

  // The values a structure's gap or surplus is made of, whose equations the walk asks after: an
  // equation's terms (and a procedure's arguments) are read between equationBegin and equationEnd.
  void watch(std::unordered_set<const QZ_VarParamProp*> values) { m_watched = std::move(values); }
  bool watches(const QZ_VarParamProp& value) const { return m_watched.count(&value) > 0; }
  // The stated equations whose empty lists a walk of the equations looks for (host/run/empty_divisors.h).
  void askEmptyLists(EmptyListsAsked* asked) { m_emptyLists = asked; }
  EmptyListsAsked* emptyListsAsked() const { return m_emptyLists; }
  // Whether a test the run did not pass leaves out what is walked now.
  bool leftOut() const { return !m_open.empty(); }
  // While set, every property read goes to into as well (null: none).
  void collectReads(std::vector<const QZ_VarParamProp*>* into) { m_collect = into; }
  // A read as the walk noted it: a property, or (property null) a component-list option by name; or
  // what a joined test told of its parts (decide, asideBegin, asideEnd: kind).
  struct Read {
    const QZ_VarParamProp* property;
    std::string option;
    enum class Kind : uint8_t { Value, Decided, Aside, AsideEnd, Compared } kind = Kind::Value;
    Switches switches = {};
    const char* literal = nullptr;  // a comparison (see compared), with its outcome
    bool same = false;
  };
  // While set, every read, of a property or an option, goes to tape as well in the order made (null:
  // none); replay makes the reads of a tape again, where the state of the walk is now. A test read
  // twice over the same values reads the same, so the walk reads it once and replays it after.
  void record(std::vector<Read>* tape) { m_tape = tape; }
  void replay(const std::vector<Read>& tape);
  // While set (null: none), each test the walk reads is asked after with the values swaps holds in
  // place of the user's (see host/run/value_swaps.h).
  void askSwaps(ValueSwaps* swaps);
  // A test compared the value it read last with literal (same: they are equal, without regard to
  // case); kept only where swaps are asked after.
  void compared(const char* literal, bool same);
  bool testing() const { return m_testing > 0; }
  bool making() const { return m_making; }
  const QZ_VarParamProp* testedAt(size_t i) const { return m_tested[i]; }
  void equationBegin() { ++m_inEquation; }
  void equationEnd();
  // The switches that decide whether the equations state a watched value, by their origins, in the
  // order met, those usable, at most most. Stating: one that alone leaves out an equation naming the
  // value that reads no value the library gives the run (set otherwise, that equation would state
  // it), or one of Reading. Reading: one every equation of the run that names the value stands
  // under (set otherwise, none reads it). Leaving: one some equation of the run that names it
  // stands under (set otherwise, that equation is left out).
  enum class Decides { Stating, Reading, Leaving };
  std::vector<const QZ_VarParamProp*> decidersOfValue(
      const QZ_VarParamProp& value, Decides kind, const std::function<bool(const QZ_VarParamProp&)>& usable,
      size_t most) const;

 private:
  // What the switches of the gates open come to, told by their origins. A read names a switch where
  // one origin stands among the switches of every gate but those the property read could open itself
  // (aloneIn; an origin is its own origin). So none is named under a test that read nothing, nor
  // under gates of one switch each of three origins, nor, where no origin is common to every gate,
  // unless a read of one of them is kept.
  struct Origins {
    const QZ_VarParamProp* first = nullptr;  // of the gates of one switch
    const QZ_VarParamProp* second = nullptr;
    bool more = false;  // a third, or a test that read nothing
    bool kept = false;  // an origin, or a switch that stands for one, is a read the walk keeps
    // Those common to every gate, where one has more switches than one (common, at most kCommon;
    // wide: more than that, not followed).
    static constexpr size_t kCommon = 4;
    bool joined = false, wide = false;
    size_t commons = 0;
    std::array<const QZ_VarParamProp*, kCommon> common{};
    bool silent() const {
      if (more) return true;
      if (!joined) return second && !kept;
      return !wide && commons == 0 && !kept;
    }
  };
  void open(Switches switches, size_t from = 0, size_t to = 0) {
    m_origins.push_back(withGate(switches));
    // What a value changes nothing but under tells one switch: a gate of several names none.
    if (m_swaps) [[unlikely]]
      swapsOpened(switches.size() == 1 ? switches.front() : nullptr, from, to);
    m_open.push_back(std::move(switches));
  }
  // The notes of swaps asked after: a test read from mark, which held or not, and can be read again.
  void retest(size_t mark, bool held, const std::function<bool()>& again);
  void swapsOpened(const QZ_VarParamProp* gateSwitch, size_t from, size_t to);
  void swapsClosed();
  void swapsDropped(size_t mark);
  // The origins of the gates open and another; none while the copies are not known.
  Origins withGate(const Switches& switches) const;
  // Whether a read of property is one the walk keeps: a setting the run left unread, or a watched value.
  bool kept(const QZ_VarParamProp& property) const;
  // The property a test that held, read from mark to end, read last (null: none): the switch a
  // statement under it stands under.
  const QZ_VarParamProp* switchOf(size_t mark, size_t end) const {
    return mark < end && end <= m_tested.size() ? m_tested[end - 1] : nullptr;
  }

  struct Copy {
    const QZ_VarParamProp* source;
    int number;
    unsigned a;
    bool exact;
  };
  struct Reads {
    std::vector<Switches> seen;  // each set once
    bool overflow = false;       // more sets than kept: no switch is named
  };
  static constexpr size_t kMostSets = 64;
  // The sets of switches seen for property, one switch of each open gate but those property itself
  // opens, each set sorted and kept once.
  void noteSwitches(const QZ_VarParamProp& property, Reads& reads) const;
  // The one switch that, told by its origin, stands alone in raw beside setting; null where none.
  const QZ_VarParamProp* aloneIn(const Switches& raw, const QZ_VarParamProp& setting) const;
  struct WatchedReads {
    Reads gated;                   // the equations a test leaves out
    std::optional<Switches> held;  // the switches held over every equation of the run, sorted
    Switches heldSome;             // those held over some equation of the run
  };

  Recorder::Quiet m_quiet;
  ReadNotes m_before;
  bool m_released = false;
  int m_testing = 0;
  std::vector<const QZ_VarParamProp*> m_tested;
  std::vector<Switches> m_open;                // the switches of each open gate
  // The reads made, the last of them, and the switches joined tests gave that their parts have
  // not taken yet (see decided).
  size_t m_reads = 0;
  const QZ_VarParamProp* m_lastRead = nullptr;
  std::vector<Switches> m_decisions;
  int m_aside = 0;  // within parts of tests the run did not read
  std::vector<Origins> m_origins;              // of the gates open to each
  bool m_copiesKnown = false;
  std::vector<const QZ_VarParamProp*> m_held;  // the switch of each test that held, outermost first
  // What the value being made read: the last, and each property once (the first few).
  const QZ_VarParamProp* m_lastValueRead = nullptr;
  std::vector<const QZ_VarParamProp*> m_valueReads;
  bool m_valueReadsOver = false;
  bool m_making = false;
  std::unordered_map<const QZ_VarParamProp*, Reads> m_unread;
  std::unordered_map<const QZ_VarParamProp*, std::vector<Copy>> m_copies;
  struct ValueMade {
    int number;
    unsigned a;
    std::vector<const QZ_VarParamProp*> reads;
    std::vector<std::string> options;
  };
  std::unordered_set<const QZ_VarParamProp*> m_askedMade;
  std::vector<std::vector<const QZ_VarParamProp*>> m_loops;  // the user's values each loop's set read
  // Every property each loop's set read: a scalar given its loop's element (AMON, one monomer of
  // MONSET) is made of the set.
  std::vector<std::vector<const QZ_VarParamProp*>> m_loopSets;
  bool m_loopSet = false;
  std::vector<const QZ_VarParamProp*> m_makingUsers;  // the user's values the value being made read
  std::vector<std::string> m_makingOptions;           // and the component-list options
  std::unordered_set<const QZ_VarParamProp*> m_used;
  std::unordered_set<std::string> m_usedOptions;
  std::unordered_map<const QZ_VarParamProp*, std::vector<ValueMade>> m_valuesMade;
  const ValueMade* valueMade(const QZ_VarParamProp& target, int number, unsigned a) const;
  std::unordered_set<const QZ_VarParamProp*> m_givenInSomeCase;
  std::unordered_set<const QZ_VarParamProp*> m_watched;
  std::unordered_map<const QZ_VarParamProp*, WatchedReads> m_watchedReads;
  int m_inEquation = 0;
  // Of the equation being read under a test that leaves it out: the watched values it names, and
  // whether it names a value the run takes as given (set otherwise, the switch has it state that
  // one: a heat transfer in place of a constant duty reads the level, and states the duty).
  std::vector<const QZ_VarParamProp*> m_equationNames;
  bool m_namesGiven = false;
  bool m_whole = false;
  EmptyListsAsked* m_emptyLists = nullptr;
  std::vector<const QZ_VarParamProp*>* m_collect = nullptr;
  std::vector<Read>* m_tape = nullptr;
  bool m_statement = false;
  std::vector<const QZ_VarParamProp*> m_statementReads;
  std::vector<std::string> m_statementOptions;
  MadeFrom m_made;
  ValueSwaps* m_swaps = nullptr;
  bool m_askCauses = false;
  std::unordered_set<const QZ_VarParamProp*> m_alsoUnread;
  std::vector<std::string> m_valueOptions;  // the component-list options the value being made read
  std::unordered_map<const QZ_VarParamProp*, Cause> m_causes;
  std::unordered_set<const QZ_VarParamProp*> m_handedInRun;
  std::unordered_map<const QZ_VarParamProp*, Reads> m_handed;
};

// The settings that decide a value of a structure's gap or surplus, as a user sets them ("INIT is
// "Yes""), at most three of each kind (see ReadProbe::decidersOfValue).
struct Deciding {
  std::vector<std::string> stating;  // set otherwise, an equation states the value, or none reads it
  std::vector<std::string> reading;  // set otherwise, no equation reads the value
  std::vector<std::string> leaving;  // set otherwise, an equation that reads the value is left out
  std::vector<std::string> leftOut;  // of stating, those the user left out (a text without a value), by name
  // The setting each of the words above names, each once.
  std::vector<std::pair<std::string, const QZ_VarParamProp*>> settings;
};
using DecidingSettings = std::unordered_map<const QZ_VarParam*, Deciding>;
struct ModelReport;
// Walks as probe the programs each of models has run (the objects of a run, its structures too).
// The objects of the tree under root and of the flowsheet's other structures, each tree in turn.
std::vector<QZ_ModelType*> runObjects(QZ_ModelType& root);

void walkPrograms(ReadProbe& probe, const std::vector<ModelReport>& models);
// The halves of that walk: the assignments, and then the statements.
void walkAssignments(ReadProbe& probe, const std::vector<ModelReport>& models);
void walkStatements(ReadProbe& probe, const std::vector<ModelReport>& models);
// Those of each of values: the programs of models (a run of root, a model of the exported type)
// walked once more as a probe, or by walked where it has walked them watching every one of values.
DecidingSettings decidingSettings(const std::vector<const QZ_VarParam*>& values,
                                  const std::vector<ModelReport>& models, const QZ_ModelType& root,
                                  const std::string& type, const ReadProbe* walked = nullptr);

// A property as a user names it: its path from the top (a global structure's member after the
// structure's name), a facet after its owner; "" for one no user sets by name (an internal set).
std::string settingName(const QZ_VarParamProp& property);

}  // namespace tekmo

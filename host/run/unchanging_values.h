// A value a user gives that the run reads, and that changes nothing: every test of the run that reads
// it takes the same way with the value the run holds without it, and nothing else reads it, so the
// equations and every value they read are the same. While the library runs, the reads of the user's
// values outside its tests are noted (an equation's term, a value an assignment makes, a loop's
// set): such a value counts. Only where a user's text or logical was read in tests alone,
// or copied into another property, are the programs walked once more as a probe (tekmo::ReadProbe),
// object by object until each counts, and each test that read one, or a copy of it, is read again
// with the library's value in its place: a test that takes the other way counts, and so does a read
// of a copy outside a test. A test left out by others (a gate open)
// that takes the other way tells where the value would count: the switch of those gates, with the
// literals it was compared against where the tests compared it so (VALIDPHASES "Liquid-Liquid").
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/properties.h"

namespace tekmo {

class ReadProbe;

// The reads of the user's values outside the library's tests are noted while the library runs
// (noteReadOutsideTests): forgotten as a run begins. A value read so counts, and is not asked after.
void forgetReadsOutsideTests();

// The value a property holds before a user's, for an option (a text or a logical): the library's (none
// for a value the user set already, or of another kind: a count or an index has rules of its own).
std::optional<VXValue> libraryValue(const QZ_VarParamProp& property);

class ValueSwaps {
 public:
  // A user's value, and the value the run holds without it.
  struct Asked {
    const QZ_VarParamProp* property;
    VXValue library;
  };
  explicit ValueSwaps(std::vector<Asked> asked);

  // What the probe notes (see ReadProbe::askSwaps).
  void read(const ReadProbe& probe, const QZ_VarParamProp& property);
  // An assignment gave target a value (null: none, or a structure), a copy of copied (null: made
  // otherwise).
  void assigned(const QZ_VarParamProp* target, const QZ_VarParamProp* copied);
  // A test read from..to, which held or not; again reads it anew.
  void tested(const ReadProbe& probe, size_t from, size_t to, bool held, const std::function<bool()>& again);
  // A test compared property, read at position at of the tests' reads, with literal.
  void compared(size_t at, const QZ_VarParamProp& property, const char* literal, bool same);
  void opened(const QZ_VarParamProp* gateSwitch, size_t from, size_t to);
  void closed() { m_gates.pop_back(); }
  void dropped(size_t mark);

  // Every value asked after counts: the walk may stop.
  bool decided() const { return m_undecided == 0; }
  // The copies found of the values asked after: a walk of the assignments again reads them from the
  // start.
  size_t copies() const { return m_copies; }
  // The values still undecided, and their copies.
  std::vector<const QZ_VarParamProp*> held() const;

  // Of a value that changes nothing (a run's test read it, and none took another way, or the run read
  // none of the copies that alone read it): where it would count, each switch (told by its origin)
  // with the literals a test compared it against; null where the value counts or what read it is
  // unknown.
  struct Where {
    const QZ_VarParamProp* setting;
    std::vector<const char*> literals;
  };
  const std::vector<Where>* changesNothing(const QZ_VarParamProp& property) const;

 private:
  struct Value {
    const QZ_VarParamProp* property;
    VXValue library;
    std::vector<const QZ_VarParamProp*> held;  // the property and its copies
    bool counts = false;
    bool tested = false;
    std::vector<Where> where;
    size_t seen = 0;  // tests left out that took the other way, noted
  };
  Value* of(const QZ_VarParamProp& property);
  void counts(Value& v);
  // Whether the test takes another way with v's library value in place.
  bool other(Value& v, bool held, const std::function<bool()>& again);
  void noteWhere(const ReadProbe& probe, Value& v);
  void noteWhere(Value& v, const QZ_VarParamProp& setting, const std::vector<const char*>& literals);

  std::vector<Value> m_values;
  std::unordered_map<const QZ_VarParamProp*, size_t> m_of;  // a value or a copy of it
  size_t m_undecided = 0;
  size_t m_copies = 0;
  std::vector<Value*> m_making;  // read by the value an assignment makes
  struct Compared {
    size_t at;
    const QZ_VarParamProp* property;
    const char* literal;
    bool same;
  };
  std::vector<Compared> m_compared;
  // The gates open, with the literals their test found its switch unequal to.
  struct Gate {
    const QZ_VarParamProp* gateSwitch;
    std::vector<const char*> literals;
  };
  std::vector<Gate> m_gates;
};

}  // namespace tekmo

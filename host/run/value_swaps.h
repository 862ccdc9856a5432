// The notes a walk of the run's programs makes of the user's values asked after: whether each counts
// (a test of the run takes the other way with the value the run holds without it in its place, or the
// run reads it, or a copy of it, outside a test), and where one that changes nothing would count (the
// one switch of the gates open to a test that takes the other way, with the literals a test compared it
// against). The probe that walks (tekmo::ReadProbe) hands it what it reads; nothing here reads the probe.
#pragma once
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "host/properties.h"

namespace tekmo {

// While it lives, reads are not the run's: asking a test again, comparing values, holding another.
struct Unnoted {
  ReadNotes before = g_readNotes;
  Unnoted() { g_readNotes = ReadNotes::Off; }
  ~Unnoted() { g_readNotes = before; }
  Unnoted(const Unnoted&) = delete;
  Unnoted& operator=(const Unnoted&) = delete;
};

class ValueSwaps {
 public:
  // A user's value, and the value the run holds without it.
  // A value that restates the library's is asked only whether the run, as it settled, reads it.
  struct Asked {
    const QZ_VarParamProp* property;
    VXValue library;
    bool restates = false;
  };
  explicit ValueSwaps(std::vector<Asked> asked);

  // The setting a user sets in place of a property (through the copies the walk found).
  using Origin = std::function<const QZ_VarParamProp&(const QZ_VarParamProp&)>;
  void originsBy(Origin origin) { m_origin = std::move(origin); }

  // Where the walk stands as it reads: within a test, under a gate the run did not pass, making the
  // value an assignment gives.
  struct At {
    bool testing;
    bool leftOut;
    bool making;
  };
  void read(const QZ_VarParamProp& property, At at);
  // An assignment gave target a value (null: none, or a structure), a copy of copied (null: made
  // otherwise).
  void assigned(const QZ_VarParamProp* target, const QZ_VarParamProp* copied);
  // A test read tested[from..to), which held or not, under a gate the run did not pass (leftOut);
  // again reads it anew.
  void tested(const std::vector<const QZ_VarParamProp*>& tested, size_t from, size_t to, bool leftOut, bool held,
              const std::function<bool()>& again);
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
  // Whether the value asked after counts.
  bool counts(const QZ_VarParamProp& property) const;

  // Where a value that changes nothing might count: a switch (told by its origin) with the literals a
  // test compared it against (none: any other of its values). Each is asked again before a line names it.
  struct Where {
    const QZ_VarParamProp* setting;
    std::vector<const char*> literals;
  };
  // What the walk found of a value asked after (the whole walk: one that stopped early found the rest
  // counting).
  struct Found {
    enum class Kind { Counts, Unknown, ChangesNothing, ReadByNothing } kind = Kind::Unknown;
    const std::vector<Where>* where = nullptr;
  };
  Found found(const QZ_VarParamProp& property) const;

 private:
  struct Value {
    const QZ_VarParamProp* property;
    VXValue library;
    std::vector<const QZ_VarParamProp*> held;  // the property and its copies
    bool restates = false;
    bool counts = false;
    bool tested = false;
    std::vector<Where> where;
    size_t seen = 0;  // tests left out that took the other way, noted
  };
  Value* of(const QZ_VarParamProp& property);
  void counts(Value& v);
  // Whether the test takes another way with v's library value in place.
  bool other(Value& v, bool held, const std::function<bool()>& again);
  void noteWhere(Value& v);
  void noteWhere(Value& v, const QZ_VarParamProp& setting, const std::vector<const char*>& literals);

  Origin m_origin;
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

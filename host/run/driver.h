// The driver: loads a model library, creates a type through its exported factory, applies the
// user's settings, runs the lifecycle over the whole object tree (SetDims and ExecuteAssignments to
// a fixed point, then SetUpEquations and JacPattern) and checks what every object stated.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/model.h"
#include "host/run/setting_rules.h"

namespace tekmo {

// The folder of the running program, where the model libraries it runs are built beside it ("."
// when it cannot be read).
std::string programDirectory();

// A name given to the host (a component, a connection, a global structure, the main type a library's
// file names) is stored as it is written and must read back unchanged and print alike everywhere:
// UTF-8 text of at most 256 bytes with no surrounding blanks, no control characters and no double
// quote, which ends an element of a set literal and a text index. False with *why naming it as `what`
// ("component") otherwise.
bool goodName(const std::string& what, const std::string& name, std::string* why);

// A model library opened with dlopen, or linked into the program. Objects made through its factories
// must be gone before it is.
class Library {
 public:
  using Factory = IUnknown* (*)();

  // Null with *error for a file that is no model library; std::bad_alloc when memory is too short
  // to load it.
  static std::unique_ptr<Library> open(const std::string& path, std::string* error);
  // The factories of a library linked into this program (a test of the library's own objects):
  // the main type's, and the others by type name.
  static std::unique_ptr<Library> linked(const std::string& mainType, Factory main,
                                         const std::vector<std::pair<std::string, Factory>>& others);
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  const std::string& path() const { return m_path; }
  // The main type, exported as the bare Factory: named after the library's file (VORTA3.so: VORTA3).
  const std::string& mainType() const { return m_mainType; }
  // The exported types: the main type, then every T of a <T>Factory in alphabetical order.
  const std::vector<std::string>& types() const { return m_types; }

  // The factory of a type (case-blind), or null when the library exports none.
  Factory factory(const std::string& type) const;

 private:
  Library() = default;
  void* m_handle = nullptr;
  std::string m_path;
  std::string m_mainType;
  std::vector<std::string> m_types;
  std::vector<std::pair<std::string, Factory>> m_linked;  // a linked library's factories by type
};

// Names of the defined functions in a library's dynamic symbol table ending in "Factory", and in
// *loadSpan (when given) the bytes its loadable segments span.
std::vector<std::string> factorySymbols(const std::string& path, std::string* error,
                                        uint64_t* loadSpan = nullptr);

// What the user sets before the lifecycle runs.
// What a run may hold unless its settings say otherwise, in MB of 2^20 bytes: 2 GB.
inline constexpr int64_t kRunMegabytes = 2000;

struct Settings {
  struct Value {
    std::string name;  // a path from the object that holds it: T, T.UPPER, M(1).T, X("S1")
    std::string text;
  };
  struct GlobalStructure {
    std::string name;  // the flowsheet's name for it
    std::string type;  // an exported type of the library
    std::vector<Value> values;
    // Its own component list; without one it follows the root's (components and their options).
    std::optional<std::vector<std::string>> components = std::nullopt;
  };
  struct Connection {
    std::string port;  // a port or multiport of the root
    std::string name;  // the connection's name
  };
  std::optional<std::vector<std::string>> components;  // the root's component list
  std::vector<std::pair<std::string, std::vector<std::string>>> componentOptions;
  std::vector<Value> values;   // properties of the root and of the objects under it, as text
  std::vector<Value> globals;  // flowsheet globals, as text
  std::vector<GlobalStructure> globalStructures;
  std::vector<Connection> connections;
  // What the run may hold, in MB of 2^20 bytes: the shares of its counts add up to no more.
  int64_t megabytes = kRunMegabytes;
};

struct ModelReport {
  QZ_ModelType* model = nullptr;
  std::string path;  // relative to the root; "" for the root
  std::string type;  // the class name
  int depth = 0;
  int registered = 0;  // SetUpEquations' result
  int stated = 0;      // JacPattern's result
};

// The structure of a run's system, where it was checked (the run reported nothing before it): the
// equations and unknowns of the system as the run stated it (every conditional block on its first
// branch), those the check matched once the gaps of the tables the run told are closed as their lines
// say, and the values at connected ports it took as the unit at the other end states them, by path.
struct StructureSummary {
  bool checked = false;
  size_t equations = 0, unknowns = 0;
  bool gapsClosed = false;  // a told gap's closing changed what the check matched
  size_t closedEquations = 0, closedUnknowns = 0;
  std::vector<std::string> fromUpstream, fromDownstream;
};

struct RunReport {
  std::vector<ModelReport> models;    // parent before child
  std::vector<std::string> problems;  // failed operations, cross-check and missing elements
  // Settings the user gave that the run read nowhere (a switch may be off on purpose): one line each.
  std::vector<std::string> warnings;
  StructureSummary structure;
  int passes = 0;  // of SetDims and ExecuteAssignments
  // The first event whose errors and missing elements count: where the settling pass began. The
  // events before it stay in the log.
  size_t countedFrom = 0;
  bool ok() const { return problems.empty(); }
};

// One object tree in the flowsheet: created by a factory, released when the session goes. Sessions
// share the flowsheet; the last to go resets it.
class Session {
 public:
  explicit Session(const Library& library);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Creates the root. False (with *error) for a type the library does not export or a factory that
  // makes no model; std::bad_alloc when its memory is refused.
  bool create(const std::string& type, std::string* error);
  // Checks every setting that can be checked first (names, duplicates, types, paths, connections),
  // then applies them. Values and globals are checked and set after the assignments have run, as
  // often as new elements appear for the paths that name them. On a refused setting the session's
  // objects and structures are discarded and no global is changed, so nothing half-applied stays:
  // false with *error.
  bool apply(const Settings& settings, std::string* error);
  // The lifecycle and the checks.
  RunReport run();

  QZ_ModelType* root() const { return m_root; }
  // The counts that size the run, named as the user gave them in one phrase, the largest shares of its
  // memory first, as the last check of the settings priced them (before any, those the settings give,
  // the nearest their limits first): what a line names when the run passes what it may take. It
  // reads no object, which may be half made.
  std::string countsThatSize(const Settings& settings) const;

 private:
  void discard();
  // The warnings of a run: the settings given that nothing read, each with the switch that left it
  // unread where the declarations name one, and the global structures no reference named.
  std::vector<std::string> unreadSettings(const std::vector<ModelReport>& models);
  // The values given that the run reads and that change nothing: every test that reads one takes the
  // same way with the value the run holds without it (host/run/unchanging_values.h), each with where
  // it would count.
  std::vector<std::string> unchangingValues(const std::vector<ModelReport>& models);

  const Library& m_library;
  IUnknown* m_object = nullptr;  // the factory's reference
  QZ_ModelType* m_root = nullptr;
  std::string m_type;                     // the root's type as the library exports it
  std::vector<std::string> m_structures;  // the global structures this session added
  int m_passes = 0;                       // of the assignments run while applying settings
  std::string m_sizing;                   // the counts that size the run, as last priced
  // Mistakes in the settings for which the library still states rows: reported after the run.
  std::vector<std::string> m_afterRun;
  // Gaps of the tables themselves: reported after the run, and read into the rest of its structure.
  std::vector<TablesGap> m_tablesGaps;
  // A user's value overriding one the settings give, where the rows it selects break: reported after
  // the run in place of the lines of those rows.
  std::vector<std::string> m_overrides;
  // Warnings the rules give of the user's settings, and those settings as the user wrote them (the
  // reads of the run say nothing more of them).
  std::vector<std::string> m_warnings;
  std::vector<std::string> m_warningsBesideNoProblem;  // told where the run reports no problem
  std::vector<std::string> m_warned;
  // The settings given, as the user wrote them, to be found again once the run is over.
  struct Given {
    std::string written;            // the path, after the structure's name for a structure's member
    std::string text;               // the value as the user wrote it
    QZ_ModelType* model = nullptr;  // where the path starts
    std::string type;
    std::string path;
    QZ_VarParamProp* global = nullptr;  // a flowsheet global, held by the flowsheet
    // The value the property held before the user's, where it is a text or a logical: the library's
    // (see unchangingValues).
    const QZ_VarParamProp* libraryOf = nullptr;
    std::optional<VXValue> library = std::nullopt;
  };
  std::vector<Given> m_given;
  // The warnings the rules give of the settings applied to root and the global structures.
  void warnOfSettings(const QZ_ModelType& root, const std::vector<Settings::GlobalStructure>& structures);
  // The property a setting set, found again; null when it is gone.
  QZ_VarParamProp* findGiven(const Given& given);
};

// Notes the reads of property values while it lives: the model library is running.
class ReadNoting {
 public:
  ReadNoting() : m_before(g_readNotes) {
    if (m_before == ReadNotes::Off) g_readNotes = ReadNotes::Run;
  }
  ~ReadNoting() { g_readNotes = m_before; }
  ReadNoting(const ReadNoting&) = delete;
  ReadNoting& operator=(const ReadNoting&) = delete;

 private:
  ReadNotes m_before;
};

// Every object of the tree under root, parent before child: the root, the models and ports it
// registers and the elements of its arrays, recursively.
std::vector<std::pair<QZ_ModelType*, int>> objectTree(QZ_ModelType& root);

// SetDims and ExecuteAssignments over the tree until no element is created or deleted. Returns the
// passes; adds a problem when the tree does not settle. Only the last pass's problems count, and
// *settledFrom (when given) is the first event of that pass: a pass begins a report of the recorder,
// so what is recorded once per report and still stands is recorded in it again.
int prepare(QZ_ModelType& root, std::vector<std::string>& problems, size_t* settledFrom = nullptr);

// SetUpEquations then JacPattern of one object, with pattern buffers sized from its registration.
// Returns the two results; what fails or disagrees goes to problems.
std::pair<int, int> stateEquations(QZ_ModelType& model, std::vector<std::string>& problems);

// Registration entry k and stated equation k agree in group and in their variable items, in order;
// a procedure call's registration agrees with its equations in group and nonzeros; conditional
// branches end at the same places. One line per disagreement, names relative to root.
std::vector<std::string> crossCheck(const ModelEquations& eqs, const QZ_Container* root);

// Error and missing-element events recorded from event number first on, as lines.
std::vector<std::string> errorEvents(size_t first);

}  // namespace tekmo

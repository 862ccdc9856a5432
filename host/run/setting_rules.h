// The rules a model library sets for a user's settings, as the driver's checks read them: rows of each
// kind, which the library keeps as tables beside each of its model families, and the checks that are
// code. The host holds the engines that read them (the lookup of what the assignments left, the
// message forms, the refusal) and no rule of its own: until a library's rules are handed over, a run
// is held to the generic checks alone (names, paths, counts of names, bounds, valid lists).
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "host/run/structure/structure_incidence.h"

class QZ_ModelType;
class QZ_VarParamProp;

namespace tekmo {

class PlacesGiven;

// The component-list options a user gives, each with its elements.
using ComponentOptions = std::vector<std::pair<std::string, std::vector<std::string>>>;

// A count a user sets that sizes a run (an index set of that many elements, and arrays over it): the
// property's name in whichever model holds it, the most a run takes, and what it counts. A row that
// names an index set holds the elements a user gives it to that most.
struct CountLimit {
  const char* name;
  int most;
  const char* what;
};

// A count's share of what a run may take: the megabytes a run takes at a count of at, growing with
// the count to the power given (1 or 2) in each model that holds the count and whose options meet the
// conditions ("OPTION=A|B" joined by "; ", "" for none; read as a SettingNeed's). Counts that are each
// within their own limit may together outgrow 2 GB, so a run whose shares add up past it is refused
// before it is made. count names a count or an index set (its elements are counted); what names what
// it counts. A count's share in a model is that of its first row whose conditions hold there. A share
// may grow in proportion to a second count of the same model as well (times, at
// timesAt, with timesPower; "" for none), which may come from a component-list option (timesOption;
// "" for none), or with the run's components (times kComponentsCounted). A count's share with a
// second count is apart from its share alone: each is that of its first row. A model whose count is
// above zero also takes a share of its own, whatever the count (ownKilobytes). count may also name
// the elements of an array of models whose member meets a condition ("RXNPARAM(*).RXNCLASS=Custom":
// the reactions of that class), or an array, whose elements its index sets count (the rate
// parameters of a polymer reaction type: its share is what the type states for each).
struct CountShare {
  const char* count;
  int power;
  int at;
  int megabytes;
  const char* when;
  const char* what;
  const char* times = "";
  int timesAt = 1;
  const char* timesOption = "";
  int ownKilobytes = 0;
  double timesPower = 1;
  // For an index set the assignments make from a count unless the user gives it: the count, by which
  // the share is named where the user gave it and not the set ("" for none).
  const char* givenAs = "";
  // For an array's elements: the counts whose product they are, "COUNT" or "COUNT|OPTION" for a count
  // the user may leave to a component-list option, space-separated ("" for none). The elements are
  // priced and named by these as the settings give them, before the assignments size the array to
  // them; the array stands only for whether its elements are stated at all (none while it has none).
  const char* over = "";
};
// The times of a share that grows with the run's components.
inline constexpr const char* kComponentsCounted = "COMPONENTS";

// A value at a port of a model type that the unit at the port's other end states while a stream is
// connected there: an inlet's forward state ("upstream"), an outlet's reverse-flow state or its flow
// ("downstream"). The port's member (an array: each element); in unless, the equations of the type
// that state the value themselves ("|" between names): where one of them names it, it is the unit's
// own; in within, equations by which the unit states it through other values: in a run that states
// one of them, every such value of the port is the unit's. Every other value at a port is the unit's
// to state, and so is every value of a port with nothing connected.
struct PortStream {
  const char* type;
  const char* port;
  const char* value;
  const char* from;
  const char* unless;
  const char* within;
};

// A setting of a model type each of whose values makes a system of its own (the reactor's phase
// case): a value the tables give only under another of its values is one the run's own equations
// compute, never one a user is offered to give.
struct SystemCase {
  const char* type;
  const char* setting;
};

// A setting of a model type that takes effect only with certain values of its other options: for the
// setting's values ("|" between them, "" for any), when the conditions hold ("OPTION=A|B" joined by
// "; "), the need ("OPTION=A|B", "OPTION!=A|B", "OPTION>=N" or "VALUE>X") must hold, or why is the
// refusal. A row of the warning kind holds for the values a user gave, and its why is a warning: the
// run states its rows as the tables give them.
struct SettingNeed {
  const char* type;
  const char* setting;
  const char* values;
  const char* when;
  const char* needs;
  const char* why;
};

// An option that is on for more than one of its values (a polymer reaction type is in use at "Yes"
// and at "Hide"): a row's condition on the option, or on an element of an array of such options, reads
// each of the on values as the first of them, the value the rows write. type is the model type that
// holds the option, as a row's.
struct SwitchOn {
  const char* type;
  const char* option;
  const char* on;
};

// An array whose elements only some settings make, with what makes them (to follow "its elements are
// made ").
struct EmptyArray {
  const char* array;
  const char* made;
};

// An array one of whose indices a setting of the user's makes: an element read and not there is told
// as that index (position from 1), named by what (to stand before its value: "the phase") and what
// makes such indices (to follow "which is none of those "). A rank above 0 holds the row to arrays of
// that many indices: an array of the name and fewer indices (a composition by component beside a
// model's composition by phase and component) is no such array. Where among names flowsheet globals
// ("CATATTSET|CATSITEATTSET"), the row speaks only for a value one of their sets holds: an index that
// two settings make between them (the scales of the polymer and the catalyst attributes) is told by
// the setting of its value, a row per setting, the first that holds it.
struct ElementIndex {
  const char* array;
  size_t position;
  const char* what;
  const char* made;
  size_t rank;
  const char* among = nullptr;
};

// Whether a row of ElementIndex speaks for an index's value: it names no globals, or one of their sets
// holds the value.
bool speaksFor(const ElementIndex& row, const std::string& value);

// An array whose elements all stand for one value of such an index (the vapour's composition Y for
// the phase "Vapor"): a value read and stated by nothing is told as that index, as ElementIndex tells it.
struct IndexArray {
  const char* array;
  const char* value;
  const char* what;
  const char* made;
};

// A count a user gives whose places an array the user fills names, in a model of a type (what its
// ContainerDerivesFrom answers true for): each place 1 to the count names something at the array's
// index position (from 1), the array's other indices as other gives them ("1", "" for an array of one
// index); a place left unnamed makes objects of no kind. words: what a place names ("kinetic class").
// Only a count the user gave is held to it (host/run/counted_places.h).
struct CountedPlaces {
  const char* type;
  const char* count;
  const char* array;
  size_t position;
  const char* other;
  const char* words;
};

// A number that chooses one of the things a count of the same model makes: it lies from 0 (none) to
// the count; what names what the count counts.
struct CountChoice {
  const char* name;
  const char* count;
  const char* what;
};

// A setting the assignments give from other settings: a user's value that differs from what they give
// overrides it, with a warning; from says what gives it (to follow "overrides VALUE, "). Where the
// user's value is one of breaks ("|" between them) the rows it selects read what only the value the
// settings give makes: a problem after the run, which stands for the lines of the rows it breaks,
// saying why (to follow "overrides VALUE, FROM: ").
struct DerivedSetting {
  const char* setting;
  const char* from;
  const char* breaks;
  const char* why;
};

// A reference to a global structure whose name comes from a user's setting: a name that finds none,
// or one of a type it does not take, is said through that setting, in the user's words. before is the
// text the setting's value follows in the structure's name ("Chemistry."; "" for none): a structure
// whose name lacks it is none the setting can name.
struct StructureReference {
  const char* reference;
  const char* setting;
  const char* before = "";
};

// A setting the assignments copy into an option of every element of an array: held to that option's
// valid list; what names the elements.
struct CarriedOption {
  const char* setting;
  const char* array;
  const char* option;
  const char* what;
};

// An array of options whose elements hold no valid list of their own, while each takes the values of
// an option type of the library (a concentration type's basis, ACTIVECONCTYPE(k, 2), is one of the
// concentration bases a reaction's CBASIS takes): a user's value is held to that list, a set literal as
// the type writes it (each text followed by a double quote). position: the index that chooses the
// elements (from 1), and index its value; 0 for every element. what: what the elements hold, for the
// refusal.
struct ElementValues {
  const char* array;
  size_t position;
  const char* index;
  const char* valid;
  const char* what;
};

// A component-list option whose elements the library compares with a few texts ("|" between them;
// "" for any text), and the most elements it takes (0: any number): the library takes one value of an
// option that takes one, the last, and a list of more would drop the others in silence.
struct OptionValues {
  const char* option;
  const char* values;
  int most = 0;
};

// A list the user fills place by place, read while the option holds the value: an array whose element
// at each place 1 to the count names a global structure, and an array of models each naming an id.
struct StructureList {
  const char* array;
  const char* count;
  const char* option;
  const char* value;
  const char* words;
};
struct IdList {
  const char* array;
  const char* id;
  const char* option;
  const char* value;
  const char* words;
};

// Settings of a submodel type (its name as the library exports it) that its equations take on trust,
// held wherever such a submodel stands: an option within values, key components that are components
// (one at least while the method holds the value), a positive value, a value not above another's.
struct SubmodelValues {
  const char* type;
  const char* option;
  const char* values;
  const char* what;
};
struct SubmodelKeys {
  const char* type;
  const char* method;
  const char* value;
  const char* keys;
};
struct SubmodelPositive {
  const char* type;
  const char* name;
  const char* what;
};
// The values the unit a submodel serves gives it through its links ("T|P|Z", its own properties),
// and that unit in words: run alone, the submodel states none of them.
struct SubmodelLinked {
  const char* type;
  const char* values;
  const char* parent;
};
// A type that reads values of the model holding it through its references (its T, its reaction's
// index), and so runs only inside it: the type that holds it, as the library exports it, and the
// settings of that type that make it ("POLKINETICS \"Free-Radical\" and OPENFR naming ...").
struct SubmodelHeld {
  const char* type;
  const char* parent;
  const char* how;
};
struct SubmodelNotAbove {
  const char* type;
  const char* name;
  const char* limit;
  const char* what;
};

// A warning of a setting the user gave: the setting, and the line that names it and what leaves it
// without effect.
struct SettingWarning {
  const QZ_VarParamProp* setting;
  std::string line;
  // Told only where the run reports no problem: a problem its setting makes says it too.
  bool besideNoProblem = false;
};

// The checks that are code. Each gives the first setting that does not stand, in *why, and holds for
// an object or option it does not know.
// A component-list option as the user gives it, before anything is applied.
using OptionCheck = bool (*)(const std::string& option, const std::vector<std::string>& elements,
                             std::string* why);
// A component-list option once the model's components are set.
using ComponentOptionCheck = bool (*)(const QZ_ModelType& model, const std::string& option,
                                      const std::vector<std::string>& elements, std::string* why);
// The root and each global structure once the assignments have run; ownComponents: its component
// list is its own (or it is the root), not the run's.
using StructureCheck = bool (*)(const QZ_ModelType& model, bool ownComponents, std::string* why);
// Each model of the tree under the root, after the submodel rows.
using SubmodelCheck = bool (*)(const QZ_ModelType& model, std::string* why);
// The run as a whole, with the component-list options the user gave.
using RunCheck = bool (*)(const QZ_ModelType& root, const ComponentOptions& options, std::string* why);
// Counts held against the places the user's settings name before a round of the assignments makes
// what they size (a polymer structure's role counts): given holds the places named by values not set
// yet (host/run/counted_places.h).
using PlacesCheck = bool (*)(const QZ_ModelType& root, const PlacesGiven& given, std::string* why);
// The cause a refusal names first when a path names an element the settings left unmade.
using CauseCheck = bool (*)(const QZ_ModelType& root, std::string* why);
// A value that its setting's valid list refuses, where the family takes fewer of the listed values
// than the list holds (a segment of a role that a monomer's segment cannot take): true with the
// family's line in *why, which names the values it takes or what to do where none is. The driver
// tells it once the other values stand, as the values taken depend on them. False for a setting the
// family does not know.
using RefusedValueCheck = bool (*)(const QZ_ModelType& model, const QZ_VarParamProp& setting,
                                   const std::string& value, std::string* why);
// A mistake for which the library still states the rows its tables give (a refusal never hides
// them): once every check above stands, its problem lines go to problems, and the run reports them
// after stating those rows.
using ReportCheck = void (*)(const QZ_ModelType& root, std::vector<std::string>* problems);
// A gap of the tables themselves that a rule tells in one line, once every check above stands: the
// run states the rows, reports the line, and holds the rest of its structure to what the closing
// leaves (a part the line does not explain is reported after it). A gap that only a change of the
// settings closes (known: false) leaves the rest of the structure unchecked, as another problem does.
struct TablesGap {
  std::string line;
  structure::Closing closing;
  bool known = true;
};
using GapCheck = void (*)(const QZ_ModelType& root, std::vector<TablesGap>* gaps);
// The root and each global structure once every check above stands: a setting the user gave that
// the run holds without effect, which the reads of the run cannot tell, in a warning whose line
// follows the setting's path in the model.
using WarningCheck = void (*)(const QZ_ModelType& model, std::vector<SettingWarning>* warnings);

// A setting the assignments make from the user's other values that a user may give in its place, a
// choice of the user's own (a reaction's reverse driving-force components, which its reactants and
// products only default): a value of the user's over theirs says nothing. Any other such setting
// given against what they make is refused (userOverrides, host/run/carried_options.h).
struct ChosenSetting {
  const char* setting;  // the property (compared without regard to case), wherever it stands
};

struct SettingRules {
  std::span<const CountLimit> counts;
  std::span<const CountShare> countShares;
  std::span<const SettingNeed> needs;
  std::span<const SettingNeed> warnedNeeds;
  std::span<const SwitchOn> switches;
  std::span<const EmptyArray> emptyArrays;
  std::span<const ElementIndex> elementIndices;
  std::span<const CountChoice> countChoices;
  std::span<const CountedPlaces> countedPlaces;
  std::span<const DerivedSetting> derivedSettings;
  std::span<const StructureReference> structureReferences;
  std::span<const CarriedOption> carriedOptions;
  std::span<const ElementValues> elementValues;
  std::span<const OptionValues> optionValues;
  std::span<const StructureList> structureLists;
  std::span<const IdList> idLists;
  std::span<const SubmodelValues> submodelValues;
  std::span<const SubmodelKeys> submodelKeys;
  std::span<const SubmodelPositive> submodelPositive;
  std::span<const SubmodelNotAbove> submodelNotAbove;
  std::span<const SubmodelLinked> submodelLinked;
  std::span<const SubmodelHeld> submodelHeld;
  std::span<const OptionCheck> optionChecks;
  std::span<const ComponentOptionCheck> componentOptionChecks;
  std::span<const StructureCheck> structureChecks;
  std::span<const SubmodelCheck> submodelChecks;
  std::span<const RunCheck> runChecks;
  std::span<const PlacesCheck> placesChecks;
  std::span<const CauseCheck> causeChecks;
  std::span<const RefusedValueCheck> refusedValueChecks;
  std::span<const ReportCheck> reportChecks;
  std::span<const GapCheck> gapChecks;
  std::span<const WarningCheck> warningChecks;
  std::span<const IndexArray> indexArrays;
  std::span<const PortStream> portStreams;
  std::span<const SystemCase> systemCases;
  std::span<const ChosenSetting> chosenSettings;
};

// The rules the checks of every session read from now on (they must outlive the sessions), and those
// in use: none until some are handed over.
void useSettingRules(const SettingRules& rules);
const SettingRules& settingRules();

}  // namespace tekmo

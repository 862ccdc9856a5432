/*
 * Collects the setting rules of the reactor, its reactions, polymers, properties and fire models
 * into one constant SettingRules object, which settingRules() hands out by reference. Most rules
 * are rows of .def tables: a macro defined just before the include says how a row becomes an
 * initialiser, and tables of several families are pasted one after another into the same array.
 * Rules that need code are listed as functions by kind. Nothing is evaluated here. The arrays are
 * local to this source, so a rule reaches its reader only through kRules.
 */
#include "models/setting_rules.h"

#include "models/polymer/kinetics_rules.h"
#include "models/polymer/polymer_rules.h"
#include "models/properties/electrolyte/chemistry_rate_rules.h"
#include "models/properties/electrolyte/chemistry_rules.h"
#include "models/reactions/configuration/configuration_rules.h"
#include "models/reactions/custom/custom_rules.h"
#include "models/reactor/reactor_rules.h"

namespace vorta3 {

namespace {

using namespace tekmo;

// A family adds its rows by including its table below the others of the kind, and its checks that
// are code to the list of their kind.

constexpr CountLimit kCounts[] = {
#define RUN_COUNT(NAME, MOST, WHAT) {#NAME, MOST, WHAT},
#include "models/polymer/run_limits.def"
#include "models/reactions/run_limits.def"
#include "models/reactor/run_limits.def"
#undef RUN_COUNT
};

// Four forms of row fill one struct by position, and a form writes placeholders for fields it has
// no value for: an empty name and 1 where there is no TIMES count, 0 where there is no OWN_KB. The
// order of the macro's parameters is not that of the fields: OWN_KB comes before WHEN in the row
// but goes into the tenth field, and TIMES_POWER goes into the eleventh, after OPTION. A field
// added to the struct anywhere but at its end shifts all four forms.
constexpr CountShare kCountShares[] = {
#define RUN_COUNT_SHARE(COUNT, POWER, AT, MEGABYTES, OWN_KB, WHEN, WHAT) \
  {#COUNT, POWER, AT, MEGABYTES, WHEN, WHAT, "", 1, "", OWN_KB},
#define RUN_COUNT_SHARE_TIMES(COUNT, POWER, AT, TIMES, TIMES_AT, TIMES_POWER, OPTION, MEGABYTES, WHEN, WHAT) \
  {#COUNT, POWER, AT, MEGABYTES, WHEN, WHAT, #TIMES, TIMES_AT, OPTION, 0, TIMES_POWER},
#define RUN_COUNT_SHARE_SET(SET, GIVEN_AS, POWER, AT, MEGABYTES, WHEN, WHAT) \
  {#SET, POWER, AT, MEGABYTES, WHEN, WHAT, "", 1, "", 0, 1, #GIVEN_AS},
#define RUN_COUNT_SHARE_OVER(ARRAY, OVER, AT, MEGABYTES, WHAT) \
  {#ARRAY, 1, AT, MEGABYTES, "", WHAT, "", 1, "", 0, 1, "", OVER},
#include "models/polymer/run_count_shares.def"
#include "models/reactions/run_count_shares.def"
#include "models/reactor/run_count_shares.def"
#undef RUN_COUNT_SHARE_OVER
#undef RUN_COUNT_SHARE_SET
#undef RUN_COUNT_SHARE_TIMES
#undef RUN_COUNT_SHARE
};

// The reactor's table is read here for its SETTING_NEEDS rows and again below for its
// SETTING_WARNS rows, so a row's kind decides which of the two arrays it lands in.
constexpr SettingNeed kNeeds[] = {
#define SETTING_NEEDS(TYPE, SETTING, VALUES, WHEN, NEEDS, WHY) {#TYPE, #SETTING, VALUES, WHEN, NEEDS, WHY},
#include "models/reactor/setting_needs.def"
};

// The macro is defined anew before each table. The definitions are kept identical to the letter,
// which makes the repetition legal whether or not the table before has dropped the name; changing
// one of them means changing all three.
constexpr SettingNeed kWarnedNeeds[] = {
#define SETTING_WARNS(TYPE, SETTING, VALUES, WHEN, NEEDS, WHY) {#TYPE, #SETTING, VALUES, WHEN, NEEDS, WHY},
#include "models/reactor/setting_needs.def"
#define SETTING_WARNS(TYPE, SETTING, VALUES, WHEN, NEEDS, WHY) {#TYPE, #SETTING, VALUES, WHEN, NEEDS, WHY},
#include "models/polymer/setting_needs.def"
#define SETTING_WARNS(TYPE, SETTING, VALUES, WHEN, NEEDS, WHY) {#TYPE, #SETTING, VALUES, WHEN, NEEDS, WHY},
#include "models/fire/setting_needs.def"
};

constexpr SwitchOn kSwitches[] = {
#define SWITCH_ON(TYPE, OPTION, ON) {#TYPE, #OPTION, ON},
#include "models/polymer/switches.def"
};

// A parameter marked # is written as a bare name in the table and stored as text, the others are
// taken as they stand: EMPTY_ARRAY(A, "x") becomes {"A", "x"}. A misspelt bare name therefore
// still compiles, here and in the other tables.
constexpr EmptyArray kEmptyArrays[] = {
#define EMPTY_ARRAY(ARRAY, MADE) {#ARRAY, MADE},
#include "models/polymer/empty_arrays.def"
#include "models/reactions/empty_arrays.def"
#include "models/reactor/empty_arrays.def"
#undef EMPTY_ARRAY
};

// The fifth field is the rank, 0 in the forms that name none. The AMONG form has to write that 0
// to reach the sixth field, which the other two leave at its default.
constexpr ElementIndex kElementIndices[] = {
#define ELEMENT_INDEX(ARRAY, POSITION, WHAT, MADE) {#ARRAY, POSITION, WHAT, MADE, 0},
#define ELEMENT_INDEX_OF_RANK(ARRAY, RANK, POSITION, WHAT, MADE) {#ARRAY, POSITION, WHAT, MADE, RANK},
#define ELEMENT_INDEX_AMONG(ARRAY, POSITION, AMONG, WHAT, MADE) {#ARRAY, POSITION, WHAT, MADE, 0, AMONG},
#include "models/polymer/element_indices.def"
#include "models/reactor/element_indices.def"
#undef ELEMENT_INDEX_AMONG
#undef ELEMENT_INDEX_OF_RANK
#undef ELEMENT_INDEX
};

constexpr IndexArray kIndexArrays[] = {
#define INDEX_ARRAY(ARRAY, VALUE, WHAT, MADE) {#ARRAY, VALUE, WHAT, MADE},
#include "models/reactions/index_arrays.def"
#include "models/reactor/index_arrays.def"
#undef INDEX_ARRAY
};

constexpr PortStream kPortStreams[] = {
#define PORT_STREAM(TYPE, PORT, VALUE, FROM, UNLESS, WITHIN) {#TYPE, #PORT, #VALUE, FROM, UNLESS, WITHIN},
#include "models/reactor/port_streams.def"
#undef PORT_STREAM
};

constexpr SystemCase kSystemCases[] = {
#define SYSTEM_CASE(TYPE, SETTING) {#TYPE, #SETTING},
#include "models/reactor/system_cases.def"
#undef SYSTEM_CASE
};

constexpr CountChoice kCountChoices[] = {
#define COUNT_CHOICE(NAME, COUNT, WHAT) {#NAME, #COUNT, WHAT},
#include "models/polymer/count_choices.def"
#undef COUNT_CHOICE
};

// TYPE is passed on as written and not turned into text, so a row has to give it as a value,
// unlike COUNT and ARRAY, which are bare names.
constexpr CountedPlaces kCountedPlaces[] = {
#define COUNTED_PLACES(TYPE, COUNT, ARRAY, POSITION, OTHER, WORDS) {TYPE, #COUNT, #ARRAY, POSITION, OTHER, WORDS},
#include "models/reactions/counted_places.def"
#undef COUNTED_PLACES
};

constexpr DerivedSetting kDerivedSettings[] = {
#define DERIVED_SETTING(SETTING, FROM, BREAKS, WHY) {#SETTING, FROM, BREAKS, WHY},
#include "models/reactions/derived_settings.def"
#include "models/reactor/derived_settings.def"
#undef DERIVED_SETTING
};

constexpr ChosenSetting kChosenSettings[] = {
#define CHOSEN_SETTING(SETTING) {#SETTING},
#include "models/reactions/chosen_settings.def"
#undef CHOSEN_SETTING
};

// Only REFERENCE becomes text here; SETTING is taken as a value, although other tables write a
// parameter of that name bare.
constexpr StructureReference kStructureReferences[] = {
#define STRUCTURE_REFERENCE(REFERENCE, SETTING, BEFORE) {#REFERENCE, SETTING, BEFORE},
#include "models/properties/electrolyte/structure_references.def"
#include "models/reactor/structure_references.def"
#undef STRUCTURE_REFERENCE
};

constexpr CarriedOption kCarriedOptions[] = {
#define CARRIED_OPTION(SETTING, ARRAY, OPTION, WHAT) {#SETTING, #ARRAY, #OPTION, WHAT},
#include "models/reactor/carried_options.def"
#undef CARRIED_OPTION
};

// The valid lists of the library's option types, as the types' table writes them.
namespace option_lists {
// Turns each option type into a constant of the same name that holds its valid list; the default
// is dropped, and OWN and HOST expand to nothing. The namespace keeps these constants apart from
// other things of the same name.
#define OPTION_TYPE(NAME, DEFAULT, VALID) constexpr const char* NAME = VALID;
#define OWN(x)
#define HOST
#include "types/options/option_types.def"
}  // namespace option_lists

// TYPE is looked up among the constants above, so a row naming an option type that does not exist
// fails to compile, and the list has a single source.
constexpr ElementValues kElementValues[] = {
#define ELEMENT_VALUES(ARRAY, POSITION, INDEX, TYPE, WHAT) {#ARRAY, POSITION, #INDEX, option_lists::TYPE, WHAT},
#include "models/reactions/element_values.def"
#undef ELEMENT_VALUES
};

constexpr OptionValues kOptionValues[] = {
#define OPTION_VALUES(OPTION, VALUES, MOST) {OPTION, VALUES, MOST},
#include "models/reactor/component_option_values.def"
#undef OPTION_VALUES
};

// The same table feeds this array and the next: its STRUCTURE_LIST rows are taken here, its
// ID_LIST rows there.
constexpr StructureList kStructureLists[] = {
#define STRUCTURE_LIST(ARRAY, COUNT, OPTION, VALUE, WORDS) {#ARRAY, #COUNT, #OPTION, VALUE, WORDS},
#include "models/reactor/reaction_lists.def"
};

constexpr IdList kIdLists[] = {
#define ID_LIST(ARRAY, ID, OPTION, VALUE, WORDS) {#ARRAY, #ID, #OPTION, VALUE, WORDS},
#include "models/reactor/reaction_lists.def"
};

// The submodel tables undefine the kinds of row they read at their end: each is named again for the
// next table.
#define VALUES_ROW(TYPE, OPTION, VALUES, WHAT) {#TYPE, #OPTION, VALUES, WHAT},
// The shape of the row is written once, in VALUES_ROW, and SUBMODEL_VALUES is only pointed at it
// again for each table. VALUES_ROW has to stay defined until the last include, since the alias is
// expanded where a row is used.
constexpr SubmodelValues kSubmodelValues[] = {
#define SUBMODEL_VALUES VALUES_ROW
#include "models/properties/submodel_settings.def"
#define SUBMODEL_VALUES VALUES_ROW
#include "models/fire/submodel_settings.def"
};
#undef VALUES_ROW

// The alias in front of a row macro has no parameters of its own, so the arguments reach #
// unexpanded; a forwarding macro with parameters would expand them first and could change the
// text.
#define KEYS_ROW(TYPE, METHOD, VALUE, KEYS) {#TYPE, #METHOD, VALUE, #KEYS},
constexpr SubmodelKeys kSubmodelKeys[] = {
#define SUBMODEL_KEYS KEYS_ROW
#include "models/properties/submodel_settings.def"
#define SUBMODEL_KEYS KEYS_ROW
#include "models/fire/submodel_settings.def"
};
#undef KEYS_ROW

#define POSITIVE_ROW(TYPE, NAME, WHAT) {#TYPE, #NAME, WHAT},
constexpr SubmodelPositive kSubmodelPositive[] = {
#define SUBMODEL_POSITIVE POSITIVE_ROW
#include "models/properties/submodel_settings.def"
#define SUBMODEL_POSITIVE POSITIVE_ROW
#include "models/fire/submodel_settings.def"
};
#undef POSITIVE_ROW

// PARENT is taken as a value here but as a bare name in the held rows below, so a row cannot be
// moved from one kind to the other unchanged.
#define LINKED_ROW(TYPE, VALUES, PARENT) {#TYPE, VALUES, PARENT},
constexpr SubmodelLinked kSubmodelLinked[] = {
#define SUBMODEL_LINKED LINKED_ROW
#include "models/properties/submodel_settings.def"
#define SUBMODEL_LINKED LINKED_ROW
#include "models/fire/submodel_settings.def"
#define SUBMODEL_LINKED LINKED_ROW
#include "models/reactions/submodel_settings.def"
};
#undef LINKED_ROW

#define HELD_ROW(TYPE, PARENT, HOW) {#TYPE, #PARENT, HOW},
constexpr SubmodelHeld kSubmodelHeld[] = {
#define SUBMODEL_HELD HELD_ROW
#include "models/polymer/submodel_settings.def"
#define SUBMODEL_HELD HELD_ROW
#include "models/reactions/submodel_settings.def"
};
#undef HELD_ROW

// LIMIT is stored as text like NAME, so a row carries the limit's name and not a number.
#define NOT_ABOVE_ROW(TYPE, NAME, LIMIT, WHAT) {#TYPE, #NAME, #LIMIT, WHAT},
constexpr SubmodelNotAbove kSubmodelNotAbove[] = {
#define SUBMODEL_NOT_ABOVE NOT_ABOVE_ROW
#include "models/properties/submodel_settings.def"
#define SUBMODEL_NOT_ABOVE NOT_ABOVE_ROW
#include "models/fire/submodel_settings.def"
};
#undef NOT_ABOVE_ROW

constexpr OptionCheck kOptionChecks[] = {&polymerOptionStands};
constexpr ComponentOptionCheck kComponentOptionChecks[] = {&componentsOption};
// The lambda fits chemistryStands to the signature of the list: it drops the bool, which that
// check does not take, and returns its result. It captures nothing, so it can stand among plain
// functions in a constant array.
constexpr StructureCheck kStructureChecks[] = {
    &reactionNamesStand,
    [](const QZ_ModelType& chemistry, bool, std::string* why) { return chemistryStands(chemistry, why); },
};
constexpr SubmodelCheck kSubmodelChecks[] = {&flashChemistryCovers};
constexpr RunCheck kRunChecks[] = {&polymerSettingsStand};
constexpr PlacesCheck kPlacesChecks[] = {&polymerRoleCountsGiven, &configurationNumbersGiven};
constexpr CauseCheck kCauseChecks[] = {&polymerRolesStand, &reactionListsNameTheirReactions};
constexpr RefusedValueCheck kRefusedValueChecks[] = {&segmentRoleOffered};
// The two reactor checks in this list add plain sentences to a list of strings; the reactor checks
// that add a TablesGap belong in the next one, and the signature keeps them apart.
constexpr ReportCheck kReportChecks[] = {
    &polymerKineticsNamed,        &polymerPhaseLinked,        &catalystBedGiven,
    &equilibriaHeldWhileDisabled, &customVariablesNamePhases, &trueComponentsChemistry,
    &catalystAttributesStated,    &productLiquidsStated,      &polymerHeldOnce,
    &pressureUnitsMeetPressures};
constexpr GapCheck kGapChecks[] = {&vapourOutletStated,        &liquidInitialisationStated,
                                   &trueComponentsInitialised, &heatStreamDutyStated,
                                   &reverseFlowInitialised,    &reverseFlowLiquidsStated};
constexpr WarningCheck kWarningChecks[] = {&pressureUnitsApplied,  &reactionsOfAbsentComponents,
                                           &trueComponentsTaken,   &configurationsReact,
                                           &radicalSourceSelected, &kineticsHidden,
                                           &neededTypesHidden,     &chemistryReacts};

// Designated initialisers have to follow the order in which SettingRules declares its members. A
// member left out compiles and keeps its default, so a new array or list of checks has no effect
// until it is named here.
constexpr SettingRules kRules{
    .counts = kCounts,
    .countShares = kCountShares,
    .needs = kNeeds,
    .warnedNeeds = kWarnedNeeds,
    .switches = kSwitches,
    .emptyArrays = kEmptyArrays,
    .elementIndices = kElementIndices,
    .countChoices = kCountChoices,
    .countedPlaces = kCountedPlaces,
    .derivedSettings = kDerivedSettings,
    .structureReferences = kStructureReferences,
    .carriedOptions = kCarriedOptions,
    .elementValues = kElementValues,
    .optionValues = kOptionValues,
    .structureLists = kStructureLists,
    .idLists = kIdLists,
    .submodelValues = kSubmodelValues,
    .submodelKeys = kSubmodelKeys,
    .submodelPositive = kSubmodelPositive,
    .submodelNotAbove = kSubmodelNotAbove,
    .submodelLinked = kSubmodelLinked,
    .submodelHeld = kSubmodelHeld,
    .optionChecks = kOptionChecks,
    .componentOptionChecks = kComponentOptionChecks,
    .structureChecks = kStructureChecks,
    .submodelChecks = kSubmodelChecks,
    .runChecks = kRunChecks,
    .placesChecks = kPlacesChecks,
    .causeChecks = kCauseChecks,
    .refusedValueChecks = kRefusedValueChecks,
    .reportChecks = kReportChecks,
    .gapChecks = kGapChecks,
    .warningChecks = kWarningChecks,
    .indexArrays = kIndexArrays,
    .portStreams = kPortStreams,
    .systemCases = kSystemCases,
    .chosenSettings = kChosenSettings,
};

}  // namespace

// The object is a compile-time constant, so the reference can be used at any moment, even while
// other static objects are being built, and needs no lock.
const SettingRules& settingRules() { return kRules; }

}  // namespace vorta3

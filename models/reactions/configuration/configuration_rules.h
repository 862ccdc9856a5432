// The names and numbers of a reaction configuration's settings that the library's statements take on
// trust: a name that is not there would make them address elements nobody wrote. The check gives the
// first that does not stand, in the words of the settings.
#pragma once
#include <string>
#include <vector>

#include "host/run/setting_rules.h"

class QZ_ModelType;

namespace vorta3 {

// A reaction configuration as its assignments left it: every reaction of RXNSET named once and not
// empty, every position of RXNLIST naming one of them once, every reaction's class one of the
// classes, the sub-class of a reaction of a "GLHHW" class one its class holds, every reaction's
// concentration type one of them (where there are any), every sub-class of a "GLHHW" class whose
// adsorption terms name components on a phase and basis of a concentration type, and, when its
// component list is its own, every reactant, product, driving-force and adsorbing component one of its
// components. True for any other object.
bool reactionNamesStand(const QZ_ModelType& configuration, bool ownComponents, std::string* why);

// The reactions of the root's and each global structure's configuration, named once each by RXNSET and
// then by the positions of RXNLIST: the cause a refusal names first, as a position naming no reaction
// of RXNSET leaves the elements made for its place without their class.
bool reactionListsNameTheirReactions(const QZ_ModelType& root, std::string* why);

// Before a round of the assignments makes what the reactions size: a reaction's class RXNCLS(r, 1)
// or concentration type RXNCONCTYPE(r) the user gave, waiting for its element (given), in the root or
// a global structure that is a configuration, is one of those the user's NCLS or NCONCTYPE count.
bool configurationNumbersGiven(const QZ_ModelType& root, const tekmo::PlacesGiven& given, std::string* why);

// A reaction of a configuration the reactor runs whose reactants, products, driving-force or LHHW
// adsorbing components name one the reactor's list lacks: the reactor switches the reaction off (its rate is
// 0), as the tables do for a configuration shared by runs of other lists. A warning each.
void reactionsOfAbsentComponents(const QZ_ModelType& root, std::vector<tekmo::SettingWarning>* warnings);

// A configuration the reactor runs (IRXNCFG) that holds no reaction, or whose reactions have no
// stoichiometric coefficient the balances read (CSTOICH(phase, component).ACTIVERXN and COEF): their
// rates are zero, or stated and read by no balance, and the run still solves. A warning per
// configuration; none while DISABLEREACS drops every rate, which warns of its own.
void configurationsReact(const QZ_ModelType& root, std::vector<tekmo::SettingWarning>* warnings);

// A reaction's pressure unit PRESUNIT that the user gave while its own basis CBASIS is not "Partial
// pressure" and its concentration type's is: the unit factors stay 1, so the rate reads the partial
// pressures in N/sqm. A warning each.
void pressureUnitsApplied(const QZ_ModelType& configuration, std::vector<tekmo::SettingWarning>* warnings);

// The mirror: a reaction whose CBASIS is "Partial pressure" and whose PRESUNIT converts (a unit other
// than N/sqm, its factors not the user's own), in a configuration the reactor runs, while the basis
// of its concentration type (its converter's CBASIS, from ACTIVECONCTYPE) gives concentrations in
// another unit than N/sqm: its rate reads them divided by the unit's factor (less its gauge offset,
// below 0 and floored to 1e-35), a number of no meaning. A problem each, after the run, where the
// reaction's rate model reads them.
void pressureUnitsMeetPressures(const QZ_ModelType& root, std::vector<std::string>* problems);

// A reaction whose rate is per catalyst weight (RXNPARAM(r).RBASIS "Cat-Wt") in a configuration the
// reactor runs while the reactor holds no catalyst: its rate is a multiple of the catalyst mass, so
// it is zero. The rows are stated as they stand; a problem each, after the run.
void catalystBedGiven(const QZ_ModelType& root, std::vector<std::string>* problems);

// An equilibrium reaction's steady branch holds the composition at its constant while DISABLEREACS
// "Yes" drops the rate from the balances: one problem per such reaction.
void equilibriaHeldWhileDisabled(const QZ_ModelType& root, std::vector<std::string>* problems);

}  // namespace vorta3

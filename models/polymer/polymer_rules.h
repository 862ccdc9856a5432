// A run's polymer settings that the kinetics take on trust: which structure they read, the
// component roles it holds, the segments, sites and attributes they index by, and the component-list
// options that name them. Each check gives the first that does not stand, in the words of the
// settings; models/polymer/polymer_roles.def says what each family holds.
#pragma once
#include <string>
#include <vector>

#include "host/run/setting_rules.h"

class QZ_ModelType;
class QZ_VarParamProp;

namespace vorta3 {

// A component-list option as the user gives it: the option that counts the catalyst sites holds one
// whole number, from 1 to the most sites a run takes. True for any other option.
bool polymerOptionStands(const std::string& option, const std::vector<std::string>& elements,
                         std::string* why);

// The elements of a component-list option that name components (the polymer, the catalyst): each
// one of the model's components.
bool componentsOption(const QZ_ModelType& model, const std::string& option,
                      const std::vector<std::string>& elements, std::string* why);

// The component roles of every polymer structure of the run (the root too, when it is one): no
// component named twice in a role, nor in two roles whose rates the kinetics state.
bool polymerRolesStand(const QZ_ModelType& root, std::string* why);

// The run once its assignments have run, with the component-list options the user gave: the
// structure the reactor's polymer kinetics read is named (and only that one), its roles stand (and a
// role's count the user gave, there or in a structure run on its own, is no more than its places
// named), each
// of its monomers forms a segment, its sites agree with the option the kinetics read, and the
// attribute selections name attributes, and are not given empty where the kinetics index by them.
bool polymerSettingsStand(const QZ_ModelType& root, const tekmo::ComponentOptions& options, std::string* why);

// Before a round of the assignments makes what they size: a role's count the user gave, in the
// structure the kinetics read or in a structure run on its own, is no more than the places the
// settings name, those given whose elements are not made yet among them (given).
bool polymerRoleCountsGiven(const QZ_ModelType& root, const tekmo::PlacesGiven& given, std::string* why);

// The polymer kinetics the reactor states read a structure that their reference names: one that names
// none is no refusal, as the reactor then states every polymer rate as zero; the run reports it after
// them (one problem line in *problems).
// The structure of the polymer family's kinetics the reactor states (family "FR" or "ZN", as the
// kinetics rows key them), with the name its reference gives; null when the reactor states other
// kinetics or none, or names no such structure.
const QZ_ModelType* statedKineticsStructure(const QZ_ModelType& root, const char* family, std::string* name);

void polymerKineticsNamed(const QZ_ModelType& root, std::vector<std::string>* problems);

// The phase the polymer kinetics react in, where the reactor's links leave it unstated: free-radical
// kinetics in a two-liquid reactor without a vapour read the polymer's mass fraction in the phase
// POLRXNPHASE names, and the whole liquid ("L") has none stated there, only each liquid ("L1", "L2");
// Ziegler-Natta kinetics in a vapour-only reactor are linked to no phase. The reactor states the rows
// as its tables give them; the run reports it after them.
void polymerPhaseLinked(const QZ_ModelType& root, std::vector<std::string>* problems);

// The Ziegler-Natta kinetics with more than one catalyst, in the structure or in the component list's
// option: the reactor states each of its catalyst attributes once per catalyst; and a catalyst of the
// structure that the option does not name, whose attributes the reactor links to none.
void catalystAttributesStated(const QZ_ModelType& root, std::vector<std::string>* problems);

// A value a polymer structure's segment role refuses (the terminal-double-bond segment TDB): the valid
// values it offers are the segments of the option SEGMENTS that no monomer forms, or, where each is a
// monomer's, the line says to add one.
bool segmentRoleOffered(const QZ_ModelType& model, const QZ_VarParamProp& setting, const std::string& value,
                        std::string* why);

// The polymer in the product: the reactor holds one value of each polymer attribute and states it from
// every polymer the component list's option names.
void polymerHeldOnce(const QZ_ModelType& root, std::vector<std::string>* problems);

}  // namespace vorta3

// A run's polymer settings that the kinetics take on trust: which structure they read, the
// component roles it holds, the segments, sites and attributes they index by. Each check gives the
// first that does not stand, in the words of the settings; host/polymer_roles.def says what each
// family holds.
#pragma once
#include <string>
#include <utility>
#include <vector>

class QZ_ModelType;

namespace tekmo {

// The component-list option that counts the catalyst sites, as the user gives it (elements that are
// whole numbers by now): one number, at least 1. True for any other option.
bool sitesOption(const std::string& option, const std::vector<std::string>& elements, std::string* why);

// The component roles of every polymer structure of the run (the root too, when it is one): no
// component named twice in a role, nor in two roles whose rates the kinetics state.
bool polymerRolesStand(const QZ_ModelType& root, std::string* why);

// The run once its assignments have run, with the component-list options the user gave: the
// structure the reactor's polymer kinetics read is named (and only that one), its roles stand, each
// of its monomers forms a segment, its sites agree with the option the kinetics read, and the
// attribute selections name attributes, and are not given empty where the kinetics index by them.
// A mistake for which the reactor still states rows (kinetics that name no structure state zero
// rates) does not refuse the run: its problem line goes to *afterRun, for the run to report.
bool polymerSettingsStand(const QZ_ModelType& root,
                          const std::vector<std::pair<std::string, std::vector<std::string>>>& options,
                          std::string* why, std::vector<std::string>* afterRun);

}  // namespace tekmo

// The structural check's findings as problems in the user's words: values the equations read and
// nothing states, told through the index they share (the phase of the rows that tell a missing
// element) and the settings that name it.
#pragma once
#include <string>
#include <vector>

#include "host/structure_check.h"

class QZ_VarParamProp;

namespace tekmo {

// A setting the user gave, as written, and the property it set (null when it is gone).
struct GivenSetting {
  std::string written;
  const QZ_VarParamProp* property = nullptr;
};

// The problems the settings show: an index a setting names that the run does not have, read and
// stated by nothing. One line per cause.
std::vector<std::string> structureProblems(const StructureFindings& findings, const std::vector<GivenSetting>& given);

}  // namespace tekmo

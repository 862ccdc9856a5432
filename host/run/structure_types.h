// The types of a model library that can serve as a flowsheet's global structures: its structure
// types, as opposed to its models, which the flowsheet runs as models.
#pragma once
#include <string>

namespace tekmo {

class Library;

// The refusal of a global structure (name) whose type is a model, listing the structure types.
std::string notAStructureType(const Library& library, const std::string& name, const std::string& type);

}  // namespace tekmo

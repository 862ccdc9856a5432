// `tekmo resources`: lists the resources of the model library, or writes one of them to the output.
#pragma once
#include <ostream>
#include <string>
#include <vector>

// args are the words after "resources": none to list, or "--dump TYPE/NAME" for the raw bytes of one
// resource ("#16/#1" for a numbered type and name). Returns the exit status.
int runResourcesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                        const std::string& libraryPath);

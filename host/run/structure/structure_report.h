// The structural check's findings as problems in the user's words: values the equations read and
// nothing states, told through the index they share (the phase of the rows that tell a missing
// element) and the settings that name it, or else by name; and values stated more often than once,
// through the user's SPEC that gives one of them.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/run/empty_divisors.h"
#include "host/run/structure/structure_check.h"
#include "host/run/unread_settings.h"

class QZ_Container;
class QZ_VarParamProp;

namespace tekmo {

// A setting the user gave, as written, and the property it set (null when it is gone).
struct GivenSetting {
  std::string written;
  const QZ_VarParamProp* property = nullptr;
  std::string text;  // the value as written
};

// The settings that decide the findings' values, found when a line first asks for them: a line told
// through the user's own freed or fixed value needs none.
using DecidingOf = std::function<const DecidingSettings&()>;

// The problems of a system that is not square, one line per cause; paths from root.
std::vector<std::string> structureProblems(const StructureFindings& findings,
                                           const std::vector<GivenSetting>& given, const QZ_Container* root,
                                           const DecidingOf& deciding = {});

// The one problem of a system that the values the settings leave zero make not square (findings.zeros,
// told by cause): those zeros, the values every term of whose equations they take away and the
// equations left reading nothing they solve for, and the setting that closes it.
std::string zeroedBySettings(const StructureFindings& findings, const ZeroCause& cause, const QZ_Container* root);

}  // namespace tekmo

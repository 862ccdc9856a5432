// A value a user gives that the run reads, and that changes nothing: every test of the run that reads
// it takes the same way with the value the run holds without it, and nothing else reads it, so the
// equations and every value they read are the same. While the library runs, the reads of the user's
// values outside its tests are noted (an equation's term, a value an assignment makes, a loop's
// set): such a value counts. Only where a user's text or logical was read in tests alone,
// or copied into another property, are the programs walked once more as a probe (tekmo::ReadProbe),
// object by object until each counts, and each test that read one, or a copy of it, is read again
// with the library's value in its place: a test that takes the other way counts, and so does a read
// of a copy outside a test. A test left out by others (a gate open)
// that takes the other way tells where the value would count: the switch of those gates, with the
// literals it was compared against where the tests compared it so (VALIDPHASES "Liquid-Liquid").
#pragma once
#include <optional>

#include "host/properties.h"

namespace tekmo {

// The reads of the user's values outside the library's tests are noted while the library runs
// (noteReadOutsideTests): forgotten as a run begins. A value read so counts, and is not asked after.
void forgetReadsOutsideTests();

// The value a property holds before a user's, for an option (a text or a logical): the library's (none
// for a value the user set already, or of another kind: a count or an index has rules of its own).
std::optional<VXValue> libraryValue(const QZ_VarParamProp& property);

}  // namespace tekmo

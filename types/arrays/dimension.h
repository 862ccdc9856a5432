// Dimensioning an array from its row of a dimension table, where some index sets are looked up at
// the time of the call and may not be there.
#pragma once

namespace vorta3 {

// Dimensions an array when every set of its row exists. A set that is not there (a flowsheet global
// or a global structure that a reference could not reach; the host has recorded why) leaves the
// array as it was.
template <class Array, class... Sets>
void dimension(Array& array, Sets*... sets) {
  if ((sets && ...)) array.SetDim(*sets...);
}

}  // namespace vorta3

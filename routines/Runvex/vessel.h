// Geometry of a cylindrical vessel with two equal heads. The length L is that of the cylindrical part
// (its height when the vessel stands vertical), D its diameter; the heads add to it: flat (depth 0),
// 2:1 elliptical (depth D/4) or hemispherical (depth D/2). A level is measured from the lowest point
// of the vessel. Everything is written over Dual so that derivatives come with the values.
#pragma once
#include <string_view>

#include "routines/kernel/dual.h"

namespace qz_routines::vessel {

enum class Head { Flat, Elliptical, Hemispherical };

struct Shape {
  bool vertical = true;
  Head head = Head::Elliptical;
  Dual length, diameter;
};

// The vessel-type and head-type texts of the model ("Vertical", "Horizontal"; "Flat", "Elliptical",
// "Hemispherical"), without regard to case. False for any other text.
bool orientationOf(std::string_view text, bool& vertical);
bool headOf(std::string_view text, Head& head);

Dual totalVolume(Head head, Dual length, Dual diameter);
// Volume and wetted wall area (heads included) up to a level; 0 at or below the bottom, the whole
// vessel at or above the top.
Dual liquidVolume(const Shape& shape, Dual level);
Dual wettedArea(const Shape& shape, Dual level);

}  // namespace qz_routines::vessel

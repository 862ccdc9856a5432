// Places the resource image in its own section of VORTA3.so. It is constant data built by the compiler:
// nothing runs at load time, and the symbol stays local to the library.
#include "frame/resources/resource_section.h"

#include <array>

namespace vorta3::resources {
namespace {

constexpr std::size_t kImageSize = [] {
  ByteBuffer b;
  buildSection(b);
  return b.size();
}();

constexpr std::array<unsigned char, kImageSize> sectionImage() {
  ByteBuffer b;
  buildSection(b);
  std::array<unsigned char, kImageSize> image{};
  for (std::size_t i = 0; i < kImageSize; ++i) image[i] = b[i];
  return image;
}

[[gnu::section(".tekmo_rsrc"), gnu::used]] constexpr std::array<unsigned char, kImageSize> kImage =
    sectionImage();

}  // namespace
}  // namespace vorta3::resources

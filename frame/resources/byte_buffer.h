// A growable byte buffer usable in constant evaluation: the resources are built at compile time, and
// this stays far cheaper per byte there than std::string or std::vector.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorta3::resources {

// Appends raw bytes, text and little-endian integers to one owned heap array, so the layout does
// not depend on the machine's byte order. The append methods write at size_ and grow through
// reserve, while the patch methods and operator[] touch bytes already written and check no bounds.
// Growth moves the array, so a reference from operator[] does not survive a later append that
// grows it.
class ByteBuffer {
 public:
  constexpr ByteBuffer() = default;
  constexpr ~ByteBuffer() { delete[] data_; }
  // The destructor deletes data_, so a member-wise copy would free the same array twice.
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;

  constexpr std::size_t size() const { return size_; }
  constexpr unsigned char operator[](std::size_t i) const { return data_[i]; }
  constexpr unsigned char& operator[](std::size_t i) { return data_[i]; }

  constexpr void byte(unsigned char c) {
    if (size_ == capacity_) reserve(capacity_ != 0 ? capacity_ * 2 : 1024);
    data_[size_++] = c;
  }
  // Writes the characters alone, with no length and no terminator.
  constexpr void text(std::string_view s) {
    reserve(size_ + s.size());
    for (char c : s) data_[size_++] = static_cast<unsigned char>(c);
  }
  constexpr void bytes(const ByteBuffer& b) {
    reserve(size_ + b.size_);
    for (std::size_t i = 0; i < b.size_; ++i) data_[size_++] = b.data_[i];
  }
  constexpr void zeros(std::size_t n) {
    reserve(size_ + n);
    for (std::size_t i = 0; i < n; ++i) data_[size_++] = 0;
  }
  constexpr void u16(uint32_t v) {
    byte(static_cast<unsigned char>(v & 0xFF));
    byte(static_cast<unsigned char>((v >> 8) & 0xFF));
  }
  // Low half first: 0x00010002 is written as 02 00 01 00.
  constexpr void u32(uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  constexpr void u64(uint64_t v) {
    u32(static_cast<uint32_t>(v & 0xFFFFFFFFu));
    u32(static_cast<uint32_t>(v >> 32));
  }
  // Overwrites four bytes already written, for lengths known only afterwards.
  constexpr void patchU32(std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) data_[at + i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
  }
  constexpr void patchU16(std::size_t at, uint32_t v) {
    data_[at] = static_cast<unsigned char>(v & 0xFF);
    data_[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
  }
  // Counts from the start of the buffer; n must not be zero. Size 13 with n = 4 gains three zeros.
  constexpr void alignTo(std::size_t n) {
    while (size_ % n != 0) byte(0);
  }

 private:
  constexpr void reserve(std::size_t n) {
    if (n <= capacity_) return;
    std::size_t c = capacity_ != 0 ? capacity_ : 1024;
    while (c < n) c *= 2;
    // The new bytes are uninitialised, so only those below size_ may be read.
    auto* d = new unsigned char[c];
    for (std::size_t i = 0; i < size_; ++i) d[i] = data_[i];
    delete[] data_;
    data_ = d;
    capacity_ = c;
  }

  unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace vorta3::resources

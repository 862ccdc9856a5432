// The encoding of the type definitions in the reactor's script table, done while compiling so that
// the table is constant data: a definition's text in base64, cut into 256-character chunks (the last
// one 12 to 256), under the name "<type> <number>", the number being a signed 32-bit checksum of the
// text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorta3::script {

constexpr size_t kChunk = 256;
constexpr size_t kShortestLastChunk = 12;

constexpr size_t encodedLength(size_t bytes) { return 4 * ((bytes + 2) / 3); }

// The text is padded with line feeds until its last chunk is long enough.
constexpr size_t paddedLength(size_t bytes) {
  while (encodedLength(bytes) % kChunk != 0 && encodedLength(bytes) % kChunk < kShortestLastChunk) ++bytes;
  return bytes;
}

constexpr size_t chunkCount(size_t bytes) {
  return (encodedLength(paddedLength(bytes)) + kChunk - 1) / kChunk;
}

// FNV-1a over the padded text, read as a signed 32-bit number.
constexpr int32_t checksum(std::string_view text, size_t padding) {
  uint32_t h = 2166136261u;
  auto add = [&h](unsigned char c) {
    h ^= c;
    h *= 16777619u;
  };
  for (char c : text) add(static_cast<unsigned char>(c));
  for (size_t i = 0; i < padding; ++i) add('\n');
  return static_cast<int32_t>(h);
}

// One type's entry: its name string and its chunks, each chunk followed by a terminating zero.
template <size_t Bytes>
struct Definition {
  static constexpr size_t kPadded = paddedLength(Bytes);
  static constexpr size_t kLength = encodedLength(kPadded);
  static constexpr size_t kChunks = chunkCount(Bytes);

  char name[64] = {};
  char data[kLength + kChunks] = {};

  constexpr Definition(std::string_view type, std::string_view text) {
    // The name: the type, a blank, the checksum in decimal.
    size_t at = 0;
    for (char c : type) name[at++] = c;
    name[at++] = ' ';
    const int32_t sum = checksum(text, kPadded - Bytes);
    int64_t value = sum;
    if (value < 0) {
      name[at++] = '-';
      value = -value;
    }
    char digits[12] = {};
    size_t n = 0;
    do {
      digits[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (n != 0) name[at++] = digits[--n];

    // The chunks: base64 of the padded text, a zero after every 256 characters and at the end.
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    auto byte = [&text](size_t i) -> uint32_t {
      return i < text.size() ? static_cast<unsigned char>(text[i]) : static_cast<unsigned char>('\n');
    };
    size_t out = 0, written = 0;
    auto put = [&](char c) {
      data[out++] = c;
      if (++written % kChunk == 0) data[out++] = '\0';
    };
    for (size_t i = 0; i < kPadded; i += 3) {
      const size_t left = kPadded - i;
      const uint32_t triple =
          (byte(i) << 16) | ((left > 1 ? byte(i + 1) : 0) << 8) | (left > 2 ? byte(i + 2) : 0);
      put(alphabet[(triple >> 18) & 63]);
      put(alphabet[(triple >> 12) & 63]);
      put(left > 1 ? alphabet[(triple >> 6) & 63] : '=');
      put(left > 2 ? alphabet[triple & 63] : '=');
    }
  }

  // Chunk k, from 0.
  constexpr const char* chunk(size_t k) const { return data + k * (kChunk + 1); }
};

}  // namespace vorta3::script

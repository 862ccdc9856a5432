// The generation time stamped into the model file: fixed, so that every build carries the same bytes.
#pragma once
#include <array>
#include <cstdint>

namespace vorta3::resources {

inline constexpr int64_t kGenerationTime = 1714550400;  // seconds since 1970-01-01 00:00:00 UTC

// As a FILETIME: 100-nanosecond steps since 1601-01-01.
inline constexpr uint64_t kGenerationFileTime =
    static_cast<uint64_t>(kGenerationTime + 11644473600) * 10000000u;

// The 24-character "Wed May  1 08:00:00 2024" form (day of month padded with a blank), in UTC.
constexpr std::array<char, 24> asciiTime(int64_t t) {
  constexpr const char* kDays = "SunMonTueWedThuFriSat";
  constexpr const char* kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const int64_t days = (t >= 0 ? t : t - 86399) / 86400;
  const int64_t secs = t - days * 86400;
  // Civil date from a day count (proleptic Gregorian calendar).
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  const int64_t weekday = ((days % 7) + 11) % 7;  // 1970-01-01 was a Thursday

  std::array<char, 24> s{};
  auto put2 = [&](int at, int64_t v, char pad) {
    s[at] = v < 10 ? pad : static_cast<char>('0' + v / 10);
    s[at + 1] = static_cast<char>('0' + v % 10);
  };
  for (int i = 0; i < 3; ++i) {
    s[i] = kDays[weekday * 3 + i];
    s[4 + i] = kMonths[(month - 1) * 3 + i];
  }
  s[3] = s[7] = s[10] = s[19] = ' ';
  s[13] = s[16] = ':';
  put2(8, day, ' ');
  put2(11, secs / 3600, '0');
  put2(14, secs / 60 % 60, '0');
  put2(17, secs % 60, '0');
  int64_t y = year;
  for (int i = 23; i >= 20; --i, y /= 10) s[i] = static_cast<char>('0' + y % 10);
  return s;
}

inline constexpr std::array<char, 24> kGenerationText = asciiTime(kGenerationTime);

}  // namespace vorta3::resources

// Bit-for-bit comparison of doubles and x87 extended values for the tests,
// with hex output on failure, and small text helpers shared by the tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/utf16.h"
#include "support/sanitizers.h"

namespace calc_test {

struct ExtendedBits {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  bool operator==(const ExtendedBits&) const = default;
};

inline ExtendedBits BitsOf(long double v) {
  ExtendedBits b{};
  std::memcpy(&b.significand, &v, sizeof b.significand);
  std::memcpy(&b.sign_exponent, reinterpret_cast<const char*>(&v) + 8, sizeof b.sign_exponent);
  return b;
}

inline std::uint64_t BitsOf(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

inline std::string Hex(long double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%La (%.21Lg)", v, v);
  return buf;
}

inline std::string Hex(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a (%.17g)", v, v);
  return buf;
}

// EXPECT_TRUE(SameBits(expected, actual)): equal in every bit, the sign of
// zero included.
inline ::testing::AssertionResult SameBits(long double expected, long double actual) {
  if (BitsOf(expected) == BitsOf(actual)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "expected " << Hex(expected) << "\n  actual " << Hex(actual);
}

inline ::testing::AssertionResult SameBits(double expected, double actual) {
  if (BitsOf(expected) == BitsOf(actual)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "expected " << Hex(expected) << "\n  actual " << Hex(actual);
}

// ASCII or UTF-16 text made printable for a failure message.
inline std::string Printable(std::u16string_view text) {
  std::string out = calc::ToUtf8(text);
  if (out.size() > 200)
    out = out.substr(0, 200) + "... (" + std::to_string(text.size()) + " units)";
  return out;
}

inline std::u16string Widen(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// Under the sanitizers everything runs many times slower; the random tests
// take fewer samples there.
inline constexpr int kRandomScale = test_support::kAddressSanitizer ? 10 : 1;

}  // namespace calc_test

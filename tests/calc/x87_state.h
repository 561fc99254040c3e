// The x87 states other code in the process may leave behind, for the tests
// that check that a calculation gives the same bits under each and restores
// it, and a fixture that starts and ends every test in the default state.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "calc/extended.h"

namespace calc_test {

inline constexpr std::uint16_t kDefaultCw = 0x037F;  // the processor's state after FNINIT
inline constexpr std::uint16_t kFlagMask = 0x3F;
inline constexpr std::uint16_t kInexact = 0x20;

inline std::uint16_t X87Flags() { return calc::X87StatusWord() & kFlagMask; }

// Every test starts from the processor's default state and leaves it so.
class X87State : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    asm volatile("fnclex" ::: "memory");
    calc::SetX87ControlWord(kDefaultCw);
  }
};

// Control words other code may leave behind, with exception flags that may
// be pending under each (only masked ones: an unmasked pending flag would
// trap at the next instruction of whoever set it).
struct ForeignX87State {
  std::uint16_t cw;
  const char* meaning;
  std::uint16_t flags[3];
};

inline constexpr ForeignX87State kForeignX87States[] = {
    {kDefaultCw, "default", {0, kInexact, kFlagMask}},
    {0x027F, "53-bit precision", {0, kInexact, 0x11}},
    {0x007F, "24-bit precision", {0, 0x04, kFlagMask}},
    {0x0F7F, "rounding toward zero", {0, kInexact, 0x08}},
    {0x0B7F, "rounding up", {0, kInexact, kFlagMask}},
    {0x077F, "rounding down", {0, 0x01, 0x30}},
    {0x1332, "the program's default, faults unmasked", {0, kInexact, 0x32}},
    {0x1F72, "faults unmasked, rounding toward zero", {0, kInexact, 0x30}},
};

}  // namespace calc_test

// The x87 states other code in the process may leave behind, and the check
// that calculations give the same bits under each and restore it, with a
// fixture that starts and ends every test in the default state.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "calc/extended.h"

namespace calc_test {

inline constexpr std::uint16_t kDefaultCw = 0x037F;  // the processor's state after FNINIT
inline constexpr std::uint16_t kFlagMask = 0x3F;
inline constexpr std::uint16_t kInexact = 0x20;

inline std::uint16_t X87Flags() { return calc::X87StatusWord() & kFlagMask; }

inline void ResetX87() {
  asm volatile("fnclex" ::: "memory");
  calc::SetX87ControlWord(kDefaultCw);
}

// Every test starts from the processor's default state and leaves it so.
class X87State : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() { ResetX87(); }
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

// One calculation and a text of all the bits it produced (or the failure),
// made with integer formatting only: printing a float could itself touch
// the state while the foreign one is in force.
struct X87Operation {
  const char* name;
  std::function<std::string()> run;
};

// Runs every operation in the default state and then under every foreign
// state: each must give the same text and leave the control word and the
// flags exactly as they were set. Call it from an X87State test.
inline void ExpectSameBitsUnderEveryForeignX87State(std::span<const X87Operation> operations) {
  std::vector<std::string> reference;
  for (const X87Operation& op : operations) reference.push_back(op.run());
  for (const ForeignX87State& state : kForeignX87States) {
    for (const std::uint16_t flags : state.flags) {
      for (std::size_t k = 0; k < operations.size(); ++k) {
        SCOPED_TRACE(std::string(state.meaning) + ", flags " + std::to_string(flags) + ": " +
                     operations[k].name);
        calc::SetX87ControlWord(state.cw);
        calc::SetX87ExceptionFlags(flags);
        // Read back: bit 6 of the control word is reserved and reads as 1.
        const std::uint16_t cw_before = calc::X87ControlWord();
        const std::string got = operations[k].run();
        const std::uint16_t cw_after = calc::X87ControlWord();
        const std::uint16_t flags_after = X87Flags();
        ResetX87();
        EXPECT_EQ(got, reference[k]);
        EXPECT_EQ(cw_after, cw_before);
        EXPECT_EQ(cw_before, state.cw | 0x40);
        EXPECT_EQ(flags_after, flags);
      }
    }
  }
}

}  // namespace calc_test

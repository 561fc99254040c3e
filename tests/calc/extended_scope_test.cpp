// The calculations give the same bits whatever x87 control word other code
// left in force, and leave the control word and the exception flags exactly
// as they found them, also when they raise a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "calc/extended.h"
#include "calc/failures.h"
#include "calc/number_formatter.h"
#include "calc/number_parser.h"
#include "calc/power_calculation.h"
#include "calc/power_model.h"
#include "calc/utf16.h"
#include "float_bits.h"
#include "support/field_texts.h"
#include "support/text_log.h"
#include "x87_state.h"

namespace {

using calc_test::kDefaultCw;
using calc_test::kFlagMask;
using calc_test::kInexact;
using calc_test::X87State;

std::uint16_t Flags() { return calc_test::X87Flags(); }

// Integer formatting only: printing a float could itself touch the flags
// while the foreign state is in force.
std::string Bits(double v) { return std::to_string(calc_test::BitsOf(v)); }
std::string Bits(long double v) {
  const calc_test::ExtendedBits b = calc_test::BitsOf(v);
  return std::to_string(b.sign_exponent) + ":" + std::to_string(b.significand);
}

std::string Caught(const std::function<void()>& f) {
  try {
    f();
  } catch (const calc::Exception& e) {
    return std::string(e.KindName()) + ": " + e.what();
  }
  return "nothing raised";
}

const calc_test::X87Operation kOperations[] = {
    {"ComputePower 6.3 7.1 0.35 12.5",
     [] {
       return Bits(calc::ComputePower({6.3, 7.1, 0.35, 12.5}));
     }},
    {"ComputePower 220 250 1.5 27.5",
     [] {
       return Bits(calc::ComputePower({220, 250, 1.5, 27.5}));
     }},
    {"ComputePower 100 90 40 45",
     [] {
       return Bits(calc::ComputePower({100, 90, 40, 45}));
     }},
    {"ComputePower B 180",
     [] {
       return Bits(calc::ComputePower({100, 90, 40, 180}));
     }},
    {"ComputePower 1e-160",
     [] {
       return Bits(calc::ComputePower({1e-160, 1e-160, 1, 90}));
     }},
    {"CurvePoint",
     [] {
       std::string all;
       for (int i : {1, 60, 300, 359, 360}) {
         const calc::CurveSample s = calc::CurvePoint(i, 16930.782485284577);
         all += Bits(s.x) + " " + Bits(s.y) + "; ";
       }
       return all;
     }},
    {"ParseNumber",
     [] {
       std::string all;
       for (const char16_t* t : {u"6.3", u"0.1", u"2.5e-3", u"1e400", u"1.7976931348623158e308",
                                 u"4.9e-324", u"123456789.987654321e-300", u"-7e-4940"}) {
         all += Bits(calc::ParseNumber(t, {})) + "; ";
       }
       return all;
     }},
    {"FormatNumber",
     [] {
       std::string all;
       for (double v : {1.0 / 3, 6.062494844833485, 0x1.f6a11a28856afp+1, 1e-310,
                        std::numeric_limits<double>::max(), 99999.99999999999, 0.1 + 0.2}) {
         all += calc::ToUtf8(calc::FormatNumber(v, {})) + "; ";
       }
       return all;
     }},
    {"ReadPowerInputs",
     [] {
       const calc::PowerInputs in = test_support::ReadInputs({u"6.3", u"7.1", u"0.35", u"2e-324"});
       return Bits(in.Uc) + Bits(in.Eq) + Bits(in.Xd) + Bits(in.B);
     }},
    {"RunPowerCalculation",
     [] {
       test_support::TextLog log;
       const calc::FieldTextSource fields = [](calc::PowerField f) {
         const char16_t* texts[] = {u"6.3", u"7.1", u"0.35", u"12.5"};
         return std::u16string(texts[static_cast<int>(f)]);
       };
       calc::RunPowerCalculation(fields, log, {});
       return calc::ToUtf8(log.Text());
     }},
    // Failures: the state is restored before the failure leaves.
    {"ParseNumber fails", [] { return Caught([] { calc::ParseNumber(u"1e4933", {}); }); }},
    {"division by zero", [] { return Caught([] {
                                calc::ComputePower({100, 90, 0, 90});
                              }); }},
    {"invalid operation", [] { return Caught([] {
                                 calc::ComputePower({0, 90, 0, 90});
                               }); }},
    {"overflow of P", [] { return Caught([] {
                             calc::ComputePower({1e200, 1e200, 1, 90});
                           }); }},
    {"overflow storing a field",
     [] { return Caught([] {
            test_support::ReadInputs({u"1e400", u"1", u"1", u"1"});
          }); }},
};

TEST_F(X87State, CalculationsGiveTheSameBitsUnderAnyControlWordAndRestoreIt) {
  EXPECT_EQ(kOperations[0].run(), Bits(0x1.ba93628e1762fp+4));  // the worked value
  calc_test::ExpectSameBitsUnderEveryForeignX87State(kOperations);
}

TEST_F(X87State, SetExceptionFlagsSetsExactlyThoseFlags) {
  for (std::uint16_t flags = 0; flags <= kFlagMask; ++flags) {
    calc::SetX87ExceptionFlags(flags);
    EXPECT_EQ(Flags(), flags);
    EXPECT_EQ(calc::X87ControlWord(), kDefaultCw);
  }
}

TEST_F(X87State, WorkRunsInTheCalculationStateAndItsFlagsAreDropped) {
  calc::SetX87ControlWord(0x0F7F);
  calc::SetX87ExceptionFlags(0x04);
  const auto [cw_inside, flags_inside] = calc::WithExtendedPrecision([] {
    volatile long double one = 1, three = 3;
    volatile long double third = one / three;  // inexact
    (void)third;
    return std::pair(calc::X87ControlWord(), Flags());
  });
  EXPECT_EQ(cw_inside, calc::kCalculationControlWord);
  EXPECT_NE(flags_inside & kInexact, 0);
  EXPECT_EQ(calc::X87ControlWord(), 0x0F7F);
  EXPECT_EQ(Flags(), 0x04);
}

TEST_F(X87State, WorkLeavesNoFlagsWhenThereWereNone) {
  const std::uint16_t flags_inside = calc::WithExtendedPrecision([] {
    volatile long double big = 1e4000L;
    volatile long double inf = big * big;  // overflow and inexact
    volatile long double zero = 0;
    volatile long double nan = zero / zero;  // invalid
    (void)inf;
    (void)nan;
    return Flags();
  });
  EXPECT_NE(flags_inside, 0);
  EXPECT_EQ(Flags(), 0);
  EXPECT_EQ(calc::X87ControlWord(), kDefaultCw);
}

TEST_F(X87State, StateIsRestoredWhenTheWorkThrows) {
  calc::SetX87ControlWord(0x0F7F);
  calc::SetX87ExceptionFlags(0x10);
  EXPECT_THROW(calc::WithExtendedPrecision([]() -> int { throw calc::EOverflow(); }),
               calc::EOverflow);
  EXPECT_EQ(calc::X87ControlWord(), 0x0F7F);
  EXPECT_EQ(Flags(), 0x10);
}

}  // namespace

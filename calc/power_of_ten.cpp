#include "calc/power_of_ten.h"

#include <cassert>
#include <iterator>

namespace calc {

const long double kPowerTen0[32] = {
    0x8000000000000000p-63L,  // 1e0
    0xA000000000000000p-60L,  // 1e1
    0xC800000000000000p-57L,  // 1e2
    0xFA00000000000000p-54L,  // 1e3
    0x9C40000000000000p-50L,  // 1e4
    0xC350000000000000p-47L,  // 1e5
    0xF424000000000000p-44L,  // 1e6
    0x9896800000000000p-40L,  // 1e7
    0xBEBC200000000000p-37L,  // 1e8
    0xEE6B280000000000p-34L,  // 1e9
    0x9502F90000000000p-30L,  // 1e10
    0xBA43B74000000000p-27L,  // 1e11
    0xE8D4A51000000000p-24L,  // 1e12
    0x9184E72A00000000p-20L,  // 1e13
    0xB5E620F480000000p-17L,  // 1e14
    0xE35FA931A0000000p-14L,  // 1e15
    0x8E1BC9BF04000000p-10L,  // 1e16
    0xB1A2BC2EC5000000p-7L,   // 1e17
    0xDE0B6B3A76400000p-4L,   // 1e18
    0x8AC7230489E80000p0L,    // 1e19
    0xAD78EBC5AC620000p3L,    // 1e20
    0xD8D726B7177A8000p6L,    // 1e21
    0x878678326EAC9000p10L,   // 1e22
    0xA968163F0A57B400p13L,   // 1e23
    0xD3C21BCECCEDA100p16L,   // 1e24
    0x84595161401484A0p20L,   // 1e25
    0xA56FA5B99019A5C8p23L,   // 1e26
    0xCECB8F27F4200F3Ap26L,   // 1e27
    0x813F3978F8940984p30L,   // 1e28, rounded
    0xA18F07D736B90BE5p33L,   // 1e29, rounded
    0xC9F2C9CD04674EDFp36L,   // 1e30, rounded
    0xFC6F7C4045812296p39L,   // 1e31, rounded
};

const long double kPowerTen32[15] = {
    0x9DC5ADA82B70B59Ep43L,    // 1e32
    0xC2781F49FFCFA6D5p149L,   // 1e64
    0xEFB3AB16C59B14A3p255L,   // 1e96
    0x93BA47C980E98CE0p362L,   // 1e128
    0xB616A12B7FE617AAp468L,   // 1e160
    0xE070F78D3927556Bp574L,   // 1e192
    0x8A5296FFE33CC930p681L,   // 1e224
    0xAA7EEBFB9DF9DE8Ep787L,   // 1e256
    0xD226FC195C6A2F8Cp893L,   // 1e288
    0x81842F29F2CCE376p1000L,  // 1e320
    0x9FA42700DB900AD2p1106L,  // 1e352
    0xC4C5E310AEF8AA17p1212L,  // 1e384
    0xF28A9C07E9B09C59p1318L,  // 1e416
    0x957A4AE1EBF7F3D4p1425L,  // 1e448
    0xB83ED8DC0795A262p1531L,  // 1e480
};

const long double kPowerTen512[9] = {
    0xE319A0AEA60E91C7p1637L,   // 1e512
    0xC976758681750C17p3338L,   // 1e1024
    0xB2B8353B3993A7E4p5039L,   // 1e1536
    0x9E8B3B5DC53D5DE5p6740L,   // 1e2048
    0x8CA554C020A1F0A6p8441L,   // 1e2560
    0xF9895D25D88B5A8Bp10141L,  // 1e3072
    0xDD5DC8A2BF27F3F8p11842L,  // 1e3584
    0xC46052028A20979Bp13543L,  // 1e4096
    0xAE3511626ED559F0p15244L,  // 1e4608
};

// The tables reach exactly the exponents below kPowerTenLimit.
static_assert(std::size(kPowerTen0) == 32 && std::size(kPowerTen32) == 16 - 1);
static_assert(static_cast<std::size_t>(SplitPowerTen(kPowerTenLimit - 1).high) ==
              std::size(kPowerTen512));
static_assert(static_cast<std::size_t>(SplitPowerTen(kPowerTenLimit).high) ==
              std::size(kPowerTen512) + 1);

long double ScaleByPowerOfTen(long double v, int e) {
  assert(e < kPowerTenLimit);
  if (e == 0) return v;
  if (e > 0) {
    const PowerTenSplit split = SplitPowerTen(e);
    v *= kPowerTen0[split.low];
    if (split.mid != 0) v *= kPowerTen32[split.mid - 1];
    if (split.high != 0) v *= kPowerTen512[split.high - 1];
    return v;
  }
  if (e <= -kPowerTenLimit) return 0.0L;
  const PowerTenSplit split = SplitPowerTen(-e);
  v /= kPowerTen0[split.low];
  if (split.mid != 0) v /= kPowerTen32[split.mid - 1];
  if (split.high != 0) v /= kPowerTen512[split.high - 1];
  return v;
}

}  // namespace calc

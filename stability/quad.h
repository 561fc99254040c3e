// Quadruple precision (__float128, 113-bit significand, GCC's libquadmath)
// for the part of the equal-area criterion that extended precision cannot
// carry to 1 ulp: next to a verdict's boundary the balance of areas is a
// difference of terms of the size of the amplitudes, and the critical angle
// and the areas there are as accurate as that difference. Extended keeps 11
// bits beyond a double, quadruple 60: for the double nearest a boundary the
// difference cancels about 52 bits, which extended loses and quadruple
// holds.
//
// Only inside detail::WithCalculationState (stability/calculation_state.h):
// the arithmetic is software, libgcc's soft-float, which rounds as the SSE
// control register says and raises its exceptions there (older libgcc on the
// x87 unit too), so both units must be in their calculation state.
#pragma once

// quadmath.h lies in GCC's own include folder, which Clang does not search;
// these are its declarations.
extern "C" {
__float128 atan2q(__float128, __float128);
__float128 sinq(__float128);
__float128 sqrtq(__float128);
}

namespace stability::detail {

using Quad = __float128;

}  // namespace stability::detail

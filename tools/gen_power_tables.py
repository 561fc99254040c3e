#!/usr/bin/env python3
"""Prints the power-of-ten tables of calc/power_of_ten.cpp as hex-float
literals: every entry is 10^k rounded to nearest (ties to even) at 64
significant bits, computed with exact rational arithmetic."""
from fractions import Fraction


def nearest_extended(x):
    e = x.numerator.bit_length() - x.denominator.bit_length()
    while Fraction(2) ** e > x:
        e -= 1
    while Fraction(2) ** (e + 1) <= x:
        e += 1
    s = x * Fraction(2) ** (63 - e)
    sig = s.numerator // s.denominator
    rem = s - sig
    if rem > Fraction(1, 2) or (rem == Fraction(1, 2) and sig % 2 == 1):
        sig += 1
    if sig == 2 ** 64:
        sig //= 2
        e += 1
    return sig, e - 63


for name, powers in [("kPowerTen0", range(0, 32)),
                     ("kPowerTen32", [32 * k for k in range(1, 16)]),
                     ("kPowerTen512", [512 * k for k in range(1, 10)])]:
    print(f"{name}:")
    for k in powers:
        sig, exp = nearest_extended(Fraction(10) ** k)
        print(f"    0x{sig:016X}p{exp}L,  // 1e{k}")

#!/usr/bin/python3
"""Writes tests/stability/stability_reference.h: the reference values of the
stability analysis (stability/curve_reading.h, stability/equal_area.h) for a
fixed set of cases, computed with mpmath at 512 bits from the textbook forms
(asin(Pt/A), cos of the angles, acos for the clearing angle), not from the
program's, and each rounded to nearest at 64 significant bits, so that a test
can measure the error of a double in fractions of its ulp.

Run from the repository's root (python3-mpmath, installed by
scripts/install-deps):  tools/gen_stability_tables.py > tests/stability/stability_reference.h
The random cases come from Python's Mersenne Twister with a fixed seed, so the
output is the same on every run."""
import math
import random
import sys
from fractions import Fraction

from mpmath import mp, mpf, asin, acos, cos, findroot, pi, sin, sqrt

mp.prec = 512

DBL_MAX = sys.float_info.max
# The smallest magnitude that rounds to infinity: 2^1024 - 2^970.
OVERFLOW = mpf(2) ** 1024 - mpf(2) ** 970


def up(x):
    return math.nextafter(x, math.inf)


def down(x):
    return math.nextafter(x, -math.inf)


def extended_literal(x):
    """x (an mpf) rounded to nearest-even at 64 bits, as a C++ long double
    hex literal; None when x rounds to a double beyond the double range."""
    if abs(x) >= OVERFLOW:
        return None
    if x == 0:
        return "0.0L"
    sign, man, exp, bc = x._mpf_
    shift = bc - 64
    if shift > 0:
        q, r = divmod(man, 1 << shift)
        half = 1 << (shift - 1)
        if r > half or (r == half and q & 1):
            q += 1
        if q == 1 << 64:
            q >>= 1
            shift += 1
        man, exp = q, exp + shift
    else:
        man, exp = man << -shift, exp + shift
    return f"{'-' if sign else ''}0x{man:016X}p{exp}L"


def optional(x):
    if x is None:
        return "std::nullopt"
    lit = extended_literal(x)
    return "std::nullopt" if lit is None else lit


def double_literal(v):
    return v.hex() if v != 0 else ("-0.0" if math.copysign(1, v) < 0 else "0.0")


def degrees(rad):
    return rad * 180 / pi


# --- One curve ---------------------------------------------------------------

def curve_verdict(a, p):
    if not p > 0:
        return "kLevelNotPositive"
    if not a > 0:
        return "kNegative"
    if a < p:
        return "kNoCrossing"
    if a == p:
        return "kTouch"
    margin = (Fraction(a) - Fraction(p)) / Fraction(p) * 100
    if margin >= 20:
        return "kOk"
    if margin >= 8:
        return "kBelowNorm"
    return "kBelowEmergencyNorm"


def curve_row(a, p, note):
    verdict = curve_verdict(a, p)
    fig = [None] * 8
    if verdict not in ("kLevelNotPositive", "kNegative"):
        A, P = mpf(a), mpf(p)
        fig[6] = A - P
        fig[7] = (A - P) / P * 100
        if verdict != "kNoCrossing":
            d0 = asin(P / A)
            d1 = pi - d0
            sync = sqrt(A * A - P * P)
            fig[0:6] = [d0, degrees(d0), d1, degrees(d1), sync, sync * pi / 180]
    vals = ", ".join(optional(f) for f in fig)
    return (f"    {{{double_literal(a)}, {double_literal(p)}, CurveVerdict::{verdict}, {vals}}},"
            f"  // {note}")


def curve_cases():
    cases = []
    add = lambda a, p, note: cases.append((a, p, note))
    # The worked values and the verdicts.
    add(225.0, 160.0, "defaults (100, 90, 40, 90)")
    add(180.0, 160.0, "(100, 90, 50, 90)")
    add(90.0, 160.0, "(100, 90, 100, 90): no crossing")
    add(192.0, 160.0, "margin exactly 20 %")
    add(down(192.0), 160.0, "margin just below 20 %")
    add(120.0, 100.0, "margin exactly 20 %")
    add(108.0, 100.0, "margin exactly 8 %")
    add(down(108.0), 100.0, "margin just below 8 %")
    add(27.0, 25.0, "margin exactly 8 %")
    add(170.0, 160.0, "margin 6.25 %")
    add(160.0, 160.0, "touch")
    add(159.5, 160.0, "no crossing by 0.5")
    add(1.4e-14, 160.0, "tiny amplitude")
    add(0.0, 160.0, "zero amplitude")
    add(-0.0, 160.0, "negative zero amplitude")
    add(-225.0, 160.0, "negative amplitude")
    add(-1.2197274440461925e-17, 160.0, "B = 180")
    add(225.0, 0.0, "zero level")
    add(225.0, -0.0, "negative zero level")
    add(225.0, -160.0, "negative level")
    add(0.0, 0.0, "both zero")
    add(-1.0, -1.0, "both negative")
    # A near the level.
    for p in (160.0, 1.0, 0.1, 1e-300, 1e300, 5e-324, 2.2250738585072014e-308):
        add(p * (1 + 1e-12), p, "A = level (1 + 1e-12)")
        add(up(p), p, "A = next double above the level")
        add(up(up(p)), p, "A = two doubles above the level")
        add(p * (1 + 1e-6), p, "A = level (1 + 1e-6)")
        add(down(p), p, "A = next double below the level")
        add(p * (1 - 1e-12), p, "A = level (1 - 1e-12)")
        add(p, p, "touch")
    # Huge and tiny amplitudes.
    add(DBL_MAX, 160.0, "largest double")
    add(DBL_MAX, down(DBL_MAX), "largest double over the next below")
    add(DBL_MAX, 1e308, "largest double, level 1e308")
    add(DBL_MAX, DBL_MAX / 2, "largest double, level half of it")
    add(DBL_MAX, 1.0, "largest double, level 1: margin beyond the double range")
    add(DBL_MAX, 100.0, "largest double, level 100: margin near the largest double")
    add(DBL_MAX, 5e-324, "largest double over the smallest: the angle underflows")
    add(1e300, 1e-300, "margin beyond the double range")
    add(1e300, 160.0, "huge")
    add(1e20, 160.0, "large")
    add(1e-300, 5e-301, "tiny")
    add(1e-320, 5e-321, "subnormal")
    add(1.5e-323, 5e-324, "subnormal: 3 and 1 times the smallest")
    add(5e-324, 160.0, "smallest double")
    add(2.2250738585072014e-308, 2.2250738585072014e-308 / 2, "smallest normal over a subnormal")
    add(160.0, 5e-324, "level the smallest double")
    # pi - delta0 next to a midpoint between two doubles (the one below the
    # double nearest pi, and the one below that): the extended pi, 5.0e-20
    # above pi, decides the rounding of delta1 there.
    pi_double = mpf(math.pi)
    for k in (1, 3):
        target = pi - (pi_double - k * mpf(2) ** -52)
        a = float(1 / sin(target))
        for v in (down(a), a, up(a)):
            add(v, 1.0, f"pi - delta0 next to a midpoint of doubles ({k}/2 ulp below pi)")
    # Random cases, fixed seed: every scale, A near and far from the level.
    rng = random.Random(20240611)
    for _ in range(80):
        p = 10.0 ** rng.uniform(-300, 300)
        a = p * (1 + 10.0 ** rng.uniform(-15, 3))
        add(a, p, "random above the level")
    for _ in range(20):
        p = 10.0 ** rng.uniform(-300, 300)
        a = p * (1 - 10.0 ** rng.uniform(-15, -0.01))
        add(a, p, "random below the level")
    for _ in range(60):
        add(rng.uniform(160, 2000), 160.0, "random, level 160")
    return cases


# --- Equal areas -------------------------------------------------------------

def has_point(a, p):
    return p > 0 and a >= p


def equal_area_exact(a1, a2, a3, p):
    """(verdict, figures) with figures
    [d0, d0 deg, dmax, dmax deg, dclear, dclear deg, area]."""
    fig = [None] * 7
    P = mpf(p)
    if has_point(a1, p):
        d0 = asin(P / a1)
        fig[0:2] = [d0, degrees(d0)]
    if has_point(a3, p):
        dmax = pi - asin(P / a3)
        fig[2:4] = [dmax, degrees(dmax)]
    if not has_point(a1, p):
        return "kNoPreFaultPoint", fig
    if not has_point(a3, p):
        return "kNoPostFaultPoint", fig
    if a2 >= a3:
        return "kFaultNotBelowPost", fig
    A1, A2, A3 = mpf(a1), mpf(a2), mpf(a3)
    c = (P * (dmax - d0) + A3 * cos(dmax) - A2 * cos(d0)) / (A3 - A2)
    if c > cos(d0):
        return "kUnstableAtOnce", fig
    if c < cos(dmax):
        return "kStableAlways", fig
    dc = acos(c)
    accelerating = P * (dc - d0) + A2 * (cos(dc) - cos(d0))
    decelerating = A3 * (cos(dc) - cos(dmax)) - P * (dmax - dc)
    scale = P * pi + abs(A2) + A3
    assert abs(accelerating - decelerating) <= scale * mpf(2) ** -400
    fig[4:7] = [dc, degrees(dc), accelerating]
    return "kCritical", fig


def equal_area_row(a1, a2, a3, p, note):
    verdict, fig = equal_area_exact(a1, a2, a3, p)
    ins = ", ".join(double_literal(v) for v in (a1, a2, a3, p))
    vals = ", ".join(optional(f) for f in fig)
    return f"    {{{ins}, EqualAreaVerdict::{verdict}, {vals}}},  // {note}"


def braking(a1, a3, p):
    """The decelerating area from d0 to dmax (A2 plays no part)."""
    P = mpf(p)
    d0, dmax = asin(P / a1), pi - asin(P / a3)
    return a3 * (cos(d0) - cos(dmax)) - P * (dmax - d0)


def driving(a1, a2, a3, p):
    """The accelerating area from d0 to dmax."""
    P = mpf(p)
    d0, dmax = asin(P / a1), pi - asin(P / a3)
    return P * (dmax - d0) + a2 * (cos(dmax) - cos(d0))


def near(root, note, cases, fixed, steps=(1e-3, 1e-6, 1e-9, 1e-12)):
    """Cases on both sides of a verdict's boundary at `root`: the double
    nearest it, its neighbours, and relative distances `steps`."""
    r = float(root)
    for v, what in [(r, "at"), (up(r), "next above"), (down(r), "next below")] + [
            (r * (1 + s), f"{s:g} above") for s in steps] + [
            (r * (1 - s), f"{s:g} below") for s in steps]:
        cases.append(fixed(v) + (f"{note}, {what}",))


def equal_area_cases():
    cases = []
    add = lambda a1, a2, a3, p, note: cases.append((a1, a2, a3, p, note))
    add(225.0, 0.0, 225.0, 160.0, "defaults, no power during the fault")
    add(225.0, 90.0, 180.0, 160.0, "(100, 90, 40 / 100 / 50, 90)")
    add(225.0, -0.0, 225.0, 160.0, "negative zero during the fault")
    add(225.0, -50.0, 225.0, 160.0, "negative during the fault")
    add(225.0, 170.0, 225.0, 160.0, "fault curve above the level, critical")
    add(225.0, 200.0, 225.0, 160.0, "fault curve above the level, stable always")
    add(225.0, 0.0, 165.0, 160.0, "weak after clearing: unstable at once")
    add(300.0, 0.0, 200.0, 160.0, "stronger before the fault")
    add(180.0, 0.0, 300.0, 160.0, "stronger after clearing")
    add(225.0, 160.0, 225.0, 160.0, "fault curve at the level")
    add(225.0, down(160.0), 225.0, 160.0, "fault curve just below the level")
    add(up(160.0), 160.0 * (1 - 1e-9), up(160.0), 160.0, "all three next to the level")
    add(1.6e8, 0.0, 1.6e8, 160.0, "strong curves: tiny angles, delta_clear near 180")
    add(225.0, 225.0, 225.0, 160.0, "fault equal to after: no criterion")
    add(225.0, 300.0, 180.0, 160.0, "fault above after: no criterion")
    add(225.0, down(225.0), 225.0, 160.0, "fault just below after")
    add(100.0, 0.0, 225.0, 160.0, "no point before the fault")
    add(0.0, 0.0, 225.0, 160.0, "zero before the fault")
    add(-225.0, 0.0, -225.0, 160.0, "negative before and after")
    add(225.0, 0.0, 225.0, 0.0, "zero level")
    add(225.0, 0.0, 225.0, -160.0, "negative level")
    add(225.0, 0.0, 100.0, 160.0, "no point after clearing")
    add(225.0, 0.0, -0.0, 160.0, "negative zero after clearing")
    add(160.0, 0.0, 225.0, 160.0, "touch before the fault")
    add(225.0, 0.0, 160.0, 160.0, "touch after clearing")
    add(160.0, 0.0, 160.0, 160.0, "touch before and after")
    add(160.0, 100.0, 160.0, 160.0, "touch before and after, fault 100")
    add(up(160.0), 0.0, up(160.0), 160.0, "next double above the level before and after")
    add(160.0 * (1 + 1e-12), 0.0, 160.0 * (1 + 1e-12), 160.0, "1e-12 above the level")
    add(1e10, 0.0, 1e10, 160.0, "large")
    add(1e20, 0.0, 1e20, 160.0, "huge")
    add(1e300, 0.0, 1e300, 160.0, "huge")
    add(DBL_MAX, 0.0, DBL_MAX, 1.0, "largest double")
    add(DBL_MAX, -DBL_MAX, DBL_MAX, 1e308, "largest doubles, the fault curve their negative")
    add(DBL_MAX, 0.0, DBL_MAX, DBL_MAX / 2, "largest double, level half of it")
    add(1e-300, 0.0, 1e-300, 5e-301, "tiny")
    add(4e-323, 0.0, 4e-323, 2e-323, "subnormal")
    add(2.5e-323, 5e-324, 2.5e-323, 1.5e-323, "subnormal, fault 1 unit")
    # Both sides of the boundaries between the verdicts.
    root = findroot(lambda a3: braking(225.0, a3, 160.0), 170)
    near(root, "unstable-at-once boundary in A3 (225, 0, A3, 160)", cases,
         lambda v: (225.0, 0.0, v, 160.0))
    root = findroot(lambda a3: braking(1e3, a3, 160.0), 170)
    near(root, "unstable-at-once boundary in A3 (1000, 0, A3, 160)", cases,
         lambda v: (1e3, 0.0, v, 160.0), steps=(1e-3, 1e-6))
    root = findroot(lambda a3: braking(1.6e8, a3, 160.0), 220)
    near(root, "unstable-at-once boundary in A3 (1.6e8, 0, A3, 160): tiny angles", cases,
         lambda v: (1.6e8, 0.0, v, 160.0), steps=(1e-3, 1e-6))
    root = findroot(lambda a2: driving(225.0, a2, 225.0, 160.0), 180)
    near(root, "stable-always boundary in A2 (225, A2, 225, 160)", cases,
         lambda v: (225.0, v, 225.0, 160.0))
    root = findroot(lambda a2: driving(225.0, a2, 1e4, 160.0), 250)
    near(root, "stable-always boundary in A2 (225, A2, 1e4, 160)", cases,
         lambda v: (225.0, v, 1e4, 160.0), steps=(1e-3, 1e-6))
    # Random cases, fixed seed: realistic amplitudes around the level, and
    # every scale.
    rng = random.Random(20240612)
    for _ in range(120):
        p = 160.0
        a1 = p * (1 + 10.0 ** rng.uniform(-3, 1))
        a3 = p * (1 + 10.0 ** rng.uniform(-3, 1))
        a2 = a3 * rng.uniform(-0.5, 1)
        add(a1, a2, a3, p, "random, level 160")
    for _ in range(40):
        p = 10.0 ** rng.uniform(-250, 250)
        a1 = p * (1 + 10.0 ** rng.uniform(-6, 1.5))
        a3 = p * (1 + 10.0 ** rng.uniform(-6, 1.5))
        a2 = a3 * rng.uniform(-1, 1)
        add(a1, a2, a3, p, "random, any scale")
    return cases


HEADER = """\
// Generated by tools/gen_stability_tables.py; do not edit.
//
// Reference values of the stability analysis: the exact value of each
// figure's formula on the double inputs (mpmath at 512 bits, textbook forms),
// rounded to nearest at 64 significant bits; std::nullopt where the verdict
// has no such figure or the figure lies beyond the double range.
#pragma once

#include <optional>

#include "stability/curve_reading.h"
#include "stability/equal_area.h"

namespace stability_test {

using stability::CurveVerdict;
using stability::EqualAreaVerdict;

struct CurveReference {
  double amplitude, level;
  CurveVerdict verdict;
  std::optional<long double> delta0_rad, delta0_deg, delta1_rad, delta1_deg;
  std::optional<long double> sync_per_rad, sync_per_deg, reserve, margin_percent;
};

struct EqualAreaReference {
  double pre, during, post, level;
  EqualAreaVerdict verdict;
  std::optional<long double> delta0_rad, delta0_deg, delta_max_rad, delta_max_deg;
  std::optional<long double> delta_clear_rad, delta_clear_deg, area;
};
"""


def main():
    out = [HEADER]
    out.append("// One row a case, as generated.")
    out.append("// clang-format off")
    out.append("// Curves: amplitude, level, verdict, delta0 (rad, deg), delta1 (rad, deg),")
    out.append("// sync (per rad, per deg), reserve, margin.")
    out.append("inline const CurveReference kCurveReferences[] = {")
    out += [curve_row(*c) for c in curve_cases()]
    out.append("};\n")
    out.append("// Equal areas: pre, during, post, level, verdict, delta0 (rad, deg),")
    out.append("// delta_max (rad, deg), delta_clear (rad, deg), the area at delta_clear.")
    out.append("inline const EqualAreaReference kEqualAreaReferences[] = {")
    out += [equal_area_row(*c) for c in equal_area_cases()]
    out.append("};")
    out.append("// clang-format on\n")
    out.append("}  // namespace stability_test")
    print("\n".join(out))


if __name__ == "__main__":
    main()

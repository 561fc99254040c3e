#!/usr/bin/python3
"""The analysis dialog's figures computed apart from the program, for the
end-to-end test that reads them off the real window: each curve A·sin δ
read against the level Pт, and the equal-area criterion, from the formulas
of the README's "Reading the curves", in 200-bit arithmetic (mpmath). A
figure the program gives must lie within 1 ulp of the exact value of its
formula on the doubles it was computed from.

    curve_figures.py shown DECIMAL LEVEL A...
        the rows the dialog's table shows for curves of amplitudes A...,
        from Pmax on: Pmax, δ0, δ″, dP/dδ, ΔP, Kз and the verdict between
        tabs; angles and dP/dδ with 2 decimals, Kз with 1, DECIMAL as the
        decimal separator
    curve_figures.py copy DECIMAL LEVEL FILE
        checks the table copied by "Копировать" in FILE: its header, and
        each row's figures against the exact ones for its inputs; prints
        "ok" or what is wrong
    curve_figures.py clearing DECIMAL LEVEL A1 A2 A3 TEXT
        checks the equal-area result in full, TEXT as the dialog's tooltip
        has it ("δ0 = …°, δmax = …°, δкр = …°; площадки: …"), against the
        exact figures for A1, A2 (during the fault) and A3; prints "ok" or
        what is wrong

Only what the test's curves need: whole amplitudes and levels (whole
figures are written as whole numbers), 0 < A2 < A3, and no curve that
touches the level or lies at or below zero.
"""

import math
import re
import sys

import mpmath

mpmath.mp.prec = 200

HEADER = "№\tUc\tEq\tXd\tB\tPmax\tUc·Eq/Xd\tδ0, °\tδ″, °\tdP/dδ, 1/рад\tΔP\tKз, %\tвывод"


def degrees(radians):
    return radians * 180 / mpmath.pi


def reading(amplitude, level):
    """The exact figures of one curve: a dict of mpf values (None where the
    verdict has no figure) and the verdict's words."""
    a, p = mpmath.mpf(amplitude), mpmath.mpf(level)
    if not (0 < a and 0 < p and a != p):
        raise ValueError(f"no case of this test: A = {amplitude}, Pт = {level}")
    reserve = a - p
    margin = reserve / p * 100
    if a < p:
        return {"reserve": reserve, "margin": margin, "delta0": None, "delta1": None,
                "sync": None}, f"нет пересечения: до уровня не хватает {whole(p - a)}"
    s = mpmath.sqrt((a - p) * (a + p))
    delta0 = mpmath.atan2(p, s)
    figures = {"delta0": degrees(delta0), "delta1": degrees(mpmath.pi - delta0), "sync": s,
               "reserve": reserve, "margin": margin}
    if margin >= 20:
        verdict = "запас в норме: не менее 20 %"
    elif margin >= 8:
        verdict = "запас ниже нормы 20 %, но не ниже послеаварийной 8 %"
    else:
        verdict = "запас ниже послеаварийной нормы 8 %"
    return figures, verdict


def whole(value):
    if value != int(value):
        raise ValueError(f"{value} is not whole: this test's figures are")
    return str(int(value))


def fixed(value, decimals, decimal):
    return "" if value is None else format(float(value), f".{decimals}f").replace(".", decimal)


def shown(decimal, level, amplitudes):
    for amplitude in amplitudes:
        f, verdict = reading(amplitude, level)
        print("\t".join([whole(amplitude), fixed(f["delta0"], 2, decimal),
                         fixed(f["delta1"], 2, decimal), fixed(f["sync"], 2, decimal),
                         whole(f["reserve"]), fixed(f["margin"], 1, decimal), verdict]))


def number(text, decimal):
    """A figure in full as the program writes it: the shortest text that
    reads back to its double, with the decimal separator given."""
    if not re.fullmatch(r"-?[0-9]+(" + re.escape(decimal) + r"[0-9]+)?(e-?[0-9]+)?", text):
        raise ValueError(f"not a number: {text!r}")
    value = float(text.replace(decimal, "."))
    if repr(value).removesuffix(".0") != text.replace(decimal, "."):
        raise ValueError(f"{text!r} is not the shortest text of its double {value!r}")
    return value


def within_ulp(name, text, exact, decimal):
    """None when `text` is a figure within 1 ulp of `exact`; else why not."""
    if exact is None:
        return None if text == "" else f"{name}: {text!r} where no figure belongs"
    try:
        value = number(text, decimal)
    except ValueError as error:
        return f"{name}: {error}"
    error = abs(mpmath.mpf(value) - exact) / math.ulp(value)
    return None if error <= 1 else f"{name}: {text} is {float(error):.2f} ulp off {exact}"


def copy(decimal, level, file):
    with open(file, encoding="utf-8") as copied:
        text = copied.read()
    if not text.endswith("\n"):
        return "the copy does not end with a line break"
    lines = text[:-1].split("\n")
    if lines[0] != HEADER:
        return f"header: {lines[0]!r}"
    if len(lines) < 2:
        return "no rows"
    for number_of_row, line in enumerate(lines[1:], start=1):
        cells = line.split("\t")
        if len(cells) != 13:
            return f"row {number_of_row}: {len(cells)} cells: {line!r}"
        if cells[0] != str(number_of_row):
            return f"row {number_of_row}: numbered {cells[0]!r}"
        uc, eq, xd, b = (mpmath.mpf(c.replace(decimal, ".")) for c in cells[1:5])
        power = uc * eq * mpmath.sin(mpmath.radians(b)) / xd
        limit = uc * eq / xd
        problems = [within_ulp("Pmax", cells[5], power, decimal),
                    within_ulp("Uc·Eq/Xd", cells[6], limit, decimal)]
        # The analysis reads the stored double A, the figure the copy holds.
        try:
            amplitude = number(cells[5], decimal)
            f, verdict = reading(amplitude, level)
        except ValueError as error:
            return f"row {number_of_row}: {error}"
        for name, column, key in (("δ0", 7, "delta0"), ("δ″", 8, "delta1"), ("dP/dδ", 9, "sync"),
                                  ("ΔP", 10, "reserve"), ("Kз", 11, "margin")):
            problems.append(within_ulp(name, cells[column], f[key], decimal))
        if cells[12] != verdict:
            problems.append(f"verdict {cells[12]!r}, not {verdict!r}")
        problems = [p for p in problems if p is not None]
        if problems:
            return f"row {number_of_row}: " + "; ".join(problems)
    return "ok"


def clearing(decimal, level, pre, during, post, text):
    a1, a2, a3, p = (mpmath.mpf(v) for v in (pre, during, post, level))
    if not (0 < a2 < a3 and p < a1 and p < a3):
        raise ValueError("no case of this test")
    delta0 = mpmath.atan2(p, mpmath.sqrt((a1 - p) * (a1 + p)))
    delta_max = mpmath.pi - mpmath.atan2(p, mpmath.sqrt((a3 - p) * (a3 + p)))
    cos_clear = (p * (delta_max - delta0) + a3 * mpmath.cos(delta_max)
                 - a2 * mpmath.cos(delta0)) / (a3 - a2)
    delta_clear = mpmath.acos(cos_clear)
    area = p * (delta_clear - delta0) + a2 * (cos_clear - mpmath.cos(delta0))
    figure = r"(-?[0-9][0-9" + re.escape(decimal) + r"e-]*)"
    match = re.fullmatch(f"δ0 = {figure}°, δmax = {figure}°, δкр = {figure}°; площадки: {figure}",
                         text)
    if match is None:
        return f"not the full result: {text!r}"
    problems = [within_ulp(name, match[i + 1], exact, decimal)
                for i, (name, exact) in enumerate((("δ0", degrees(delta0)),
                                                   ("δmax", degrees(delta_max)),
                                                   ("δкр", degrees(delta_clear)), ("areas", area)))]
    problems = [p for p in problems if p is not None]
    return "; ".join(problems) if problems else "ok"


def main(argv):
    command, decimal, level = argv[0], argv[1], float(argv[2])
    if command == "shown":
        shown(decimal, level, [float(a) for a in argv[3:]])
    elif command == "copy":
        print(copy(decimal, level, argv[3]))
    elif command == "clearing":
        print(clearing(decimal, level, *(float(a) for a in argv[3:6]), argv[6]))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

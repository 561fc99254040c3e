#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into fuzz/corpus/<target>/.

Each seed is a case worth starting from: the examples of the headers, the
edges of the syntax and of the ranges, the faults found so far. The file
name says what the seed is. Run it again after changing a target's input
format (the seeds are committed, so that a checkout needs no Python to
fuzz):

    fuzz/make_corpus.py
"""

import math
import pathlib
import shutil
import struct

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"

# fuzz_support.h: kSeparators and kCallerControlWords, by index.
SEPARATORS = {
    "dot": ".",
    "comma": ",",
    "comma-space": ",",
    "dot-apostrophe": ".",
    "arabic": "\u066B",
    "middle-dot": "\u00B7",
    "fullwidth": "\uFF0E",
    "astral": "\U0001D7CE",
}
SEPARATOR_INDEX = {name: i for i, name in enumerate(SEPARATORS)}


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


# ---- parse_number: separators byte, control word byte, UTF-16LE text ------

PARSE_TEXTS = [
    # name, separators, text with "S" standing for the decimal separator
    ("plain-90", "dot", "90"),
    ("spaces-around", "comma", "  90  "),
    ("sign-and-fraction", "dot", "+1S5"),
    ("negative-fraction", "arabic", "-0S25"),
    ("separator-first", "comma", "S5"),
    ("separator-last", "dot", "5S"),
    ("separator-alone", "astral", "S"),
    ("negative-separator-alone", "middle-dot", " -S "),
    ("negative-zero", "dot", "-0"),
    ("exponent", "dot", "1e3"),
    ("exponent-plus", "fullwidth", "1E+3"),
    ("exponent-negative", "arabic", "2S5e-3"),
    ("exponent-empty", "dot", "1e"),
    ("exponent-sign-only", "comma", "1e-"),
    ("zero-mantissa-exponent", "dot", "Se5"),
    ("leading-zeros", "dot", "007"),
    ("exponent-leading-zeros", "dot", "1e0000000000000005"),
    ("nineteen-digits-scaled", "dot", "123456789012345678S9e-1"),
    ("two-to-64-minus-1", "dot", "18446744073709551615"),
    ("twenty-one-digits", "comma", "123456789012345678901"),
    ("twenty-nines", "dot", "0S99999999999999999999"),
    ("scale-27", "dot", "1234567890123456789e27"),
    ("scale-28", "dot", "1234567890123456789e28"),
    ("scale-minus-28", "astral", "9S876543210987654321e-28"),
    ("double-max", "dot", "1S7976931348623158e308"),
    ("double-denorm-min", "comma", "4S9e-324"),
    ("extended-max", "dot", "1S18973149535723176502e4932"),
    ("just-beyond-extended-max", "dot", "1S18973149535723176503e4932"),
    ("extended-denorm-min", "dot", "3S6451995318824746025e-4951"),
    ("exponent-499", "dot", "1e499"),
    ("exponent-500", "dot", "1e500"),
    ("exponent-4932", "dot", "1e4932"),
    ("exponent-4933-fails", "dot", "1e4933"),
    ("exponent-5000-fails", "dot", "1e5000"),
    ("exponent-minus-4999", "dot", "-9e-4999"),
    ("long-fraction", "dot", "0S" + "3" * 120),
    ("long-mantissa", "dot", "9" * 200 + "e-180"),
    ("empty-fails", "dot", ""),
    ("spaces-fail", "dot", "   "),
    ("sign-alone-fails", "dot", "+"),
    ("exponent-alone-fails", "dot", "e5"),
    ("inner-space-fails", "dot", "1 000"),
    ("hex-fails", "dot", "0x10"),
    ("two-separators-fail", "comma", "1SS5"),
    ("thousands-separator-fails", "dot", "1,000S5"),
    ("fraction-exponent-fails", "dot", "1S5e2S5"),
    ("word-fails", "dot", "inf"),
    ("tab-fails", "dot", "\t5"),
    ("no-break-space-fails", "dot", "\u00A05"),
    ("arabic-digit-fails", "arabic", "\u0663"),
    ("lone-high-surrogate-fails", "dot", "\ud800"),
    ("lone-low-surrogate-fails", "dot", "1\udc00"),
    ("half-separator-fails", "astral", "1\ud8355"),
    ("nul-inside-fails", "dot", "12\x0034"),
]


def parse_seeds():
    for i, (name, separators, text) in enumerate(PARSE_TEXTS):
        text = text.replace("S", SEPARATORS[separators])
        header = bytes([SEPARATOR_INDEX[separators], i % 8])
        write("parse_number", name, header + text.encode("utf-16-le", "surrogatepass"))


# ---- format_number: 8 bytes of the double, separators, control word -------

FORMAT_VALUES = [
    ("power-225", 225.0),
    ("fraction-112.5", 112.5),
    ("negative-225", -225.0),
    ("zero", 0.0),
    ("negative-zero", -0.0),
    ("half", 0.5),
    ("fixed-0.0001", 0.0001),
    ("general-1e-5", 0.00001),
    ("general-1.23e-5", 1.23e-5),
    ("fixed-999999999999999", 1e15 - 1),
    ("general-1e15", 1e15),
    ("rounded-1.23456789012346e15", 1.234567890123456e15),
    ("carry-99999.99999999999", 99999.99999999999),
    ("sum-0.3", 0.1 + 0.2),
    ("third", 1.0 / 3),
    ("two-thirds", 2.0 / 3),
    ("double-max", 1.7976931348623157e308),
    ("negative-double-max", -1.7976931348623157e308),
    ("denorm-min", 5e-324),
    ("subnormal-1e-310", 1e-310),
    ("smallest-normal", 2.2250738585072014e-308),
    ("eighteen-digit-rule", 6.062494844833485),
    ("carry-into-general", 999999999999999.9),
    ("carry-1e23", 9.999999999999999e22),
    ("tie-half-up", 123456789012345.5),
    ("carry-decade-negative", -0.0009999999999999999),
    ("decade-estimate-high-877", 9.95e-265),
    ("decade-estimate-high-681", 9.98e-206),
    ("decade-estimate-low-681", math.ldexp(1.0000001, 681)),
    ("decade-estimate-low-877", math.ldexp(1.0000001, 877)),
    ("power-result", float.fromhex("0x1.3e32b3815d38fp+7")),
    ("label-1e18", 1e18),
    ("negative-subnormal", -4.9406564584124654e-320),
]


def format_seeds():
    names = list(SEPARATORS)
    for i, (name, value) in enumerate(FORMAT_VALUES):
        separators = names[i % len(names)]
        data = struct.pack("<d", value) + bytes([SEPARATOR_INDEX[separators], i % 8])
        write("format_number", name, data)


# ---- chart_pipeline: FuzzedDataProvider input -----------------------------
#
# FuzzedDataProvider takes integers from the end of the input, most
# significant byte first, so a seed is the bytes the target consumes, in
# reverse.

# chart_pipeline_fuzzer.cpp: kSpecialValues, by index.
SPECIAL = {"max": 2, "-max": 3, "1.7e308": 5, "-1.7e308": 6, "min": 8, "denorm": 10,
           "-denorm": 11, "1e18": 13, "-1e18": 14, "0": 0, "-0": 1}


class ChartSeed:
    def __init__(self, separators="dot", ratio=1.0):
        self.consumed = []
        self.integer(0, 255, SEPARATOR_INDEX[separators])
        self.integer(0, 3, [1.0, 1.25, 1.5, 2.0].index(ratio), size=8)

    def integer(self, lo, hi, value, size=4):
        """ConsumeIntegralInRange(lo, hi) of a type of `size` bytes."""
        assert lo <= value <= hi
        span, count = hi - lo, 0
        while count < size and span >> (8 * count) > 0:
            count += 1
        self.consumed += list((value - lo).to_bytes(count, "big")) if count else []

    def value(self, v):
        if isinstance(v, str):
            self.integer(0, 3, 0)
            self.integer(0, 26, SPECIAL[v], size=8)
        elif -250 <= v <= 250 and v * 4 == int(v * 4):
            self.integer(0, 3, 3)
            self.integer(-1000, 1000, int(v * 4))
        else:
            self.integer(0, 3, 2)
            self.integer(0, 2**64 - 1, struct.unpack("<Q", struct.pack("<d", v))[0], size=8)

    def points(self, series, points, batch=True):
        for start in range(0, len(points), 48):
            chunk = points[start:start + 48]
            self.integer(0, 4, 0)
            self.integer(0, 1, series)
            self.integer(1, 48, len(chunk))
            for x, y in chunk:
                self.value(x)
                self.value(y)
            self.integer(0, 255, 1 if batch else 0, size=1)

    def position(self, x, y):
        """Pixels from the plot's top left corner (plot about 560 x 350)."""
        self.integer(-60, 600, x)
        self.integer(-20, 400, y)

    def left_drag(self, start, end):
        """A left-button drag from `start` with one move to `end`, released there."""
        self.drag("left", start, [end], end)

    def drag(self, button, start, moves=(), release=None):
        self.integer(0, 4, 2 if button == "left" else 3)
        self.position(*start)
        self.integer(0, 6, len(moves))
        for m in moves:
            self.position(*m)
        self.integer(0, 255, 1 if release else 0, size=1)
        if release:
            self.position(*release)

    def hover(self, positions):
        self.integer(0, 4, 4)
        self.integer(1, 4, len(positions))
        for p in positions:
            self.position(*p)

    def plot(self, power, samples=73):
        """What a plot click adds, with fewer samples: the curve and the line."""
        xs = [i * math.pi / (samples - 1) for i in range(samples)]
        self.points(0, [(x, power * math.sin(x)) for x in xs])
        self.points(1, [(x, 160.0) for x in xs])

    def bytes(self):
        return bytes(reversed(self.consumed))


def chart_seeds():
    seeds = {}

    seeds["empty-chart"] = ChartSeed()

    s = ChartSeed()
    s.plot(225)
    seeds["plot-starting-inputs"] = s

    s = ChartSeed("comma-space", ratio=1.25)
    s.plot(225)
    s.plot(112.5)
    seeds["two-plots-comma"] = s

    # Plots at the edge of the double range, then a scroll across the plot.
    s = ChartSeed()
    s.plot(1.7e308)
    s.plot(-1.7e308)
    s.drag("right", (100, 100), [(200, 250), (400, 300)], (400, 300))
    seeds["scroll-at-the-double-edge"] = s

    s = ChartSeed()
    s.points(0, [("-max", "-max"), ("max", "max")])
    s.drag("right", (50, 50), [(500, 300)])
    seeds["scroll-from-max-to-max"] = s

    s = ChartSeed()
    s.points(0, [("-max", "-max"), ("max", "max")])
    s.left_drag((100, 100), (300, 200))
    seeds["zoom-into-max-range"] = s

    # Six zooms deep into the curve.
    s = ChartSeed()
    s.plot(225)
    for _ in range(6):
        s.left_drag((200, 100), (230, 130))
    seeds["deep-zoom"] = s

    s = ChartSeed("arabic", ratio=2.0)
    s.plot(225)
    for _ in range(12):
        s.left_drag((250, 150), (268, 168))
    seeds["deeper-zoom-arabic"] = s

    # Zoom, then undo with drags up-left and up-right.
    s = ChartSeed()
    s.plot(225)
    s.left_drag((100, 100), (300, 250))
    s.left_drag((300, 250), (100, 100))
    s.left_drag((100, 100), (300, 250))
    s.left_drag((100, 250), (300, 100))
    seeds["zoom-and-undo"] = s

    s = ChartSeed()
    s.plot(225)
    s.left_drag((100, 100), (110, 110))
    s.left_drag((100, 100), (300, 105))
    seeds["drags-too-small-to-zoom"] = s

    # Labels where the notation changes.
    s = ChartSeed()
    s.points(0, [(0, 0), (1, 8e17), (2, "1e18")])
    seeds["labels-around-1e18"] = s

    s = ChartSeed("dot-apostrophe", ratio=1.5)
    s.points(0, [("-1e18", 0), ("1e18", 1)])
    seeds["bottom-labels-around-1e18"] = s

    s = ChartSeed()
    s.points(0, [(0, "denorm"), (1, "-denorm")])
    s.points(1, [("-denorm", "min"), ("denorm", "0")])
    seeds["subnormal-ranges"] = s

    s = ChartSeed()
    s.points(0, [(1, 1)])
    s.left_drag((100, 100), (300, 200))
    s.drag("right", (100, 100), [(150, 150)])
    seeds["one-point-zoom-and-scroll"] = s

    s = ChartSeed()
    s.points(0, [("0", 5), ("-0", 6), ("0", 7)], batch=False)
    s.points(1, [(3, 1), (2, 1), (1, 1)])
    seeds["equal-and-descending-x"] = s

    s = ChartSeed()
    s.plot(225)
    s.drag("right", (100, 100), [(500, 300), (600, 380), (-50, -10)])
    seeds["scroll-leaving-the-plot"] = s

    s = ChartSeed()
    s.plot(225)
    s.left_drag((-40, 100), (200, 390))
    seeds["zoom-from-the-left-axis"] = s

    s = ChartSeed("astral", ratio=2.0)
    s.points(0, [(0, 1e-300), (1, 2e-300)])
    s.drag("right", (100, 100), [(120, 300)])
    seeds["tiny-range-scroll-astral"] = s

    s = ChartSeed()
    s.points(0, [(0, 1e15), (1, 1e15 + 1)])
    seeds["range-of-one-in-1e15"] = s

    s = ChartSeed()
    s.plot(225)
    s.points(1, [("1.7e308", 160)])
    s.points(0, [(1.5, "-1.7e308")])
    seeds["plot-then-far-points"] = s

    # The read-out over a curve, over many points at one angle, and at the
    # edge of the double range.
    s = ChartSeed()
    s.plot(225)
    s.plot(112.5)
    s.hover([(280, 30), (280, 200), (0, 340), (559, 339)])
    seeds["read-out-over-two-plots"] = s

    s = ChartSeed()
    s.points(0, [("-max", "max"), ("max", "-max"), ("0", "denorm")])
    s.hover([(0, 0), (280, 170), (560, 340)])
    seeds["read-out-at-the-double-edge"] = s

    s = ChartSeed("middle-dot")
    s.plot(0.001)
    seeds["plot-thousandth"] = s

    s = ChartSeed("fullwidth")
    s.plot(-225)
    s.left_drag((10, 10), (500, 330))
    seeds["negative-plot-zoom-fullwidth"] = s

    for name, seed in seeds.items():
        write("chart_pipeline", name, seed.bytes())


def main():
    for target in ("parse_number", "format_number", "chart_pipeline"):
        shutil.rmtree(CORPUS / target, ignore_errors=True)
    parse_seeds()
    format_seeds()
    chart_seeds()


if __name__ == "__main__":
    main()

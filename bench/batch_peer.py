#!/usr/bin/env python3
"""What a user would write instead of power-angle --batch: a plain Python 3
script with the csv and math modules, computing P in double, the operating
angle and the margin against the level of 160, and writing the same columns.

  bench/batch_peer.py cases.csv > results.csv     (exit 1 when a case failed)
"""
import csv
import math
import sys

LEVEL = 160.0
failed = False
with open(sys.argv[1], newline="") as cases:
    reader = csv.reader(cases)
    writer = csv.writer(sys.stdout, lineterminator="\r\n")
    writer.writerow(["uc", "eq", "xd", "b", "p", "delta0_deg", "delta1_deg", "sync_per_rad",
                     "reserve", "margin_percent", "verdict", "error"])
    for line, row in enumerate(reader, 1):
        if not row or (line == 1 and [f.lower() for f in row] == ["uc", "eq", "xd", "b"]):
            continue
        try:
            if len(row) != 4:
                raise ValueError(f"Line {line} has {len(row)} fields instead of 4.")
            uc, eq, xd, b = (float(f) for f in row)
            p = math.sin(math.radians(b)) * uc * eq / xd
            if math.isinf(p):
                raise OverflowError("Floating point overflow.")
        except (ValueError, ZeroDivisionError, OverflowError) as e:
            writer.writerow((row + [""] * 4)[:4] + [""] * 7 + [str(e)])
            failed = True
            continue
        d0 = d1 = sync = reserve = margin = ""
        if p <= 0:
            verdict = "negative"
        else:
            reserve = p - LEVEL
            margin = reserve / LEVEL * 100
            if p < LEVEL:
                verdict = "no_crossing"
            else:
                sync = math.sqrt((p - LEVEL) * (p + LEVEL))
                d0 = math.degrees(math.atan2(LEVEL, sync))
                d1 = 180 - d0
                verdict = ("ok" if margin >= 20 else
                           "below_norm" if margin >= 8 else "below_emergency_norm")
        writer.writerow(row + [repr(p), d0, d1, sync, reserve, margin, verdict, ""])
sys.exit(1 if failed else 0)

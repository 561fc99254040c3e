#!/usr/bin/env python3
"""Cases for --batch and its peers: N random generators, 1 % of them bad.

  bench/batch_cases.py N [SEED] > cases.csv

A header row, then N rows uc,eq,xd,b with Uc and Eq from 50 to 150, Xd from
10 to 100 and B from 0 to 200 degrees, six significant digits each, so that
every verdict comes up (most curves cross the level of 160, some fall
short, B beyond 180 gives negative ones). About 1 % of the rows are bad, a
user's typical mistakes: a text that is no number, an empty field, a number
beyond the double range, Xd = 0, or a field missing. The same N and SEED
give the same file.
"""
import random
import sys

count = int(sys.argv[1])
rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 21)
out = sys.stdout
out.write("uc,eq,xd,b\n")
for _ in range(count):
    row = [f"{rng.uniform(50, 150):.6g}", f"{rng.uniform(50, 150):.6g}",
           f"{rng.uniform(10, 100):.6g}", f"{rng.uniform(0, 200):.6g}"]
    if rng.random() < 0.01:
        fault = rng.randrange(5)
        if fault == 0:
            row[rng.randrange(4)] = "abc"
        elif fault == 1:
            row[rng.randrange(4)] = ""
        elif fault == 2:
            row[rng.randrange(4)] = "1e400"
        elif fault == 3:
            row[2] = "0"
        else:
            row = row[:3]
    out.write(",".join(row) + "\n")

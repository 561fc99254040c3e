#!/usr/bin/env python3
"""--batch read back as a user's script reads it, with Python's csv module.

For a table of cases, one --batch run: its output must parse as CSV with a
header and 12 fields a row, the texts as given, and for every case that
succeeds a p that is, bit for bit, the double whose log text --power prints:
  - its text is the shortest that reads back to that double (Python's repr);
  - --power of p itself (times 1 * 1 / 1 at 90 degrees) prints the same log
    line as --power of the case;
  - it is the text the chart's CSV export writes for the curve at 90 degrees,
    where the curve's value is the power itself.
A case that fails has empty figures and the failure box's text of --power.

  batch_check.py PROGRAM WORK_DIR      prints "ok: ..." / "FAILED: ..." lines
"""
import csv
import io
import os
import subprocess
import sys

program, work = os.path.abspath(sys.argv[1]), sys.argv[2]
env = {k: v for k, v in os.environ.items()
       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                    "LC_ALL", "LC_NUMERIC", "LANG")}
env["LC_ALL"] = "C.UTF-8"
env.setdefault("XDG_RUNTIME_DIR", work)

CASES = [
    ("100", "90", "40", "90"),
    ("100", "90", "40", "45"),
    ("0.1", "0.2", "0.3", "33.3"),
    ("1e150", "1e150", "1", "1"),
    ("1e-300", "1e-10", "7", "89.99"),
    ("-100", "90", "40", "90"),
    ("123.456", "78.9", "0.001", "180"),
    (" 5e-324", "1", "1", "90"),
    ("100", "90", "40", "270"),
    ("159.99999999999997", "1", "1", "90"),
    ("100", "90", "0", "90"),
    ("1,5", "90", "40", "90"),
    ('say "100"', "90", "40", "90"),
    ("100", "90", "40", "9\n0"),
]
VERDICTS = {"ok", "below_norm", "below_emergency_norm", "touch", "no_crossing", "negative",
            "level_not_positive"}
HEADER = ["uc", "eq", "xd", "b", "p", "delta0_deg", "delta1_deg", "sync_per_rad", "reserve",
          "margin_percent", "verdict", "error"]

failures = 0


def check(name, expected, actual):
    global failures
    if expected == actual:
        print(f"ok: {name}")
    else:
        print(f"FAILED: {name}\n  expected: {expected!r}\n  actual:   {actual!r}")
        failures += 1


def significant_digits(text):
    """The significant digits of a number's text: "-0.0250e3" -> "25"."""
    mantissa = text.lower().split("e")[0].lstrip("+-").replace(".", "")
    return mantissa.strip("0") or "0"


def run(*arguments):
    done = subprocess.run([program, *arguments], env=env, cwd=work, capture_output=True,
                          stdin=subprocess.DEVNULL)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


cases_file = os.path.join(work, "python-cases.csv")
with open(cases_file, "w", newline="") as f:
    writer = csv.writer(f)
    writer.writerow(["uc", "eq", "xd", "b"])
    writer.writerows(CASES)

status, out, err = run("--batch", cases_file)
check("--batch: exit code with failing cases", 1, status)
rows = list(csv.reader(io.StringIO(out, newline="")))
check("--batch: the header", HEADER, rows[0] if rows else None)
check("--batch: a row for each case", len(CASES), len(rows) - 1)
check("--batch: every row ends in CR LF", len(rows), out.count("\r\n"))
for case, row in zip(CASES, rows[1:]):
    name = " ".join(case).replace("\n", "\\n")
    check(f"{name}: 12 fields", 12, len(row))
    check(f"{name}: the texts as given", list(case), row[:4])
    code, power, power_err = run("--power", "--", *case)
    if code != 0:
        check(f"{name}: the figures are empty", [""] * 7, row[4:11])
        check(f"{name}: the error is --power's", power_err.removeprefix("power-angle: ").rstrip("\n"),
              row[11])
        continue
    p = row[4]
    check(f"{name}: verdict is a code", True, row[10] in VERDICTS)
    check(f"{name}: no error", "", row[11])
    check(f"{name}: p is the shortest text of its double",
          significant_digits(repr(float(p))), significant_digits(p))
    check(f"{name}: --power of p prints --power's line", power, run("--power", "--", p, "1", "1", "90")[1])
    plot = os.path.join(work, "python-curve.csv")
    run("--plot", plot, "--", *case)
    with open(plot, newline="") as f:
        at_90 = list(csv.reader(f))[181]
    check(f"{name}: the chart's curve at 90 degrees", ["Series1", "1.5707963267948966", p, "1"], at_90)

print("all batch checks passed" if failures == 0 else f"{failures} batch checks failed")
sys.exit(1 if failures else 0)

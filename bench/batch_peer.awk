# What a user would write instead of power-angle --batch in awk: P in
# double, the operating angle and the margin against the level of 160, the
# same columns, numbers in 17 significant digits.
#
#   awk -f bench/batch_peer.awk cases.csv > results.csv   (exit 1 when a case failed)
BEGIN {
  FS = ","; OFS = ","; ORS = "\r\n"; LEVEL = 160; PI = atan2(0, -1); failed = 0
  print "uc", "eq", "xd", "b", "p", "delta0_deg", "delta1_deg", "sync_per_rad", "reserve",
        "margin_percent", "verdict", "error"
}
function number(text) { return text ~ /^ *[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)? *$/ }
function fail(message) { print $1, $2, $3, $4, "", "", "", "", "", "", "", message; failed = 1 }
NR == 1 && tolower($0) == "uc,eq,xd,b" { next }
$0 == "" { next }
{
  if (NF != 4) { print "", "", "", "", "", "", "", "", "", "", "", "Line " NR " has " NF " fields instead of 4."; failed = 1; next }
  for (i = 1; i <= 4; i++) if (!number($i)) { fail("'" $i "' is not a valid floating point value."); next }
  if ($3 + 0 == 0) { fail("Floating point division by zero."); next }
  p = sin(PI * $4 / 180) * $1 * $2 / $3
  if (p > 1.7976931348623157e308 || p < -1.7976931348623157e308) { fail("Floating point overflow."); next }
  if (p <= 0) { print $1, $2, $3, $4, sprintf("%.17g", p), "", "", "", "", "", "negative", ""; next }
  reserve = p - LEVEL; margin = reserve / LEVEL * 100
  if (p < LEVEL) {
    print $1, $2, $3, $4, sprintf("%.17g", p), "", "", "", sprintf("%.17g", reserve),
          sprintf("%.17g", margin), "no_crossing", ""
    next
  }
  s = sqrt((p - LEVEL) * (p + LEVEL)); d0 = atan2(LEVEL, s) * 180 / PI
  verdict = margin >= 20 ? "ok" : margin >= 8 ? "below_norm" : "below_emergency_norm"
  print $1, $2, $3, $4, sprintf("%.17g", p), sprintf("%.17g", d0), sprintf("%.17g", 180 - d0),
        sprintf("%.17g", s), sprintf("%.17g", reserve), sprintf("%.17g", margin), verdict, ""
}
END { exit failed }

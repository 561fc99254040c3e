# shellcheck shell=bash
# One named check of an end-to-end test: prints "ok: ..." or "FAILED: ..."
# with both values, and counts the failures in `failures`, which the test
# sets to 0 before its first check.
check() {  # check DESCRIPTION EXPECTED ACTUAL
  if [ "$2" == "$3" ]; then
    echo "ok: $1"
  else
    echo "FAILED: $1"
    echo "  expected: $(printf '%q' "$2")"
    echo "  actual:   $(printf '%q' "$3")"
    failures=$((failures + 1))
  fi
}

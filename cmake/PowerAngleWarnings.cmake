# The warnings the Qt-free layers (calc, stability, chart_core, and the
# command line's text, cli_text, which asks Qt only for a failure's words)
# are held to beyond the project's -Wall -Wextra -Wconversion: a name that
# hides another and a sign lost in a conversion. Qt's own headers give both
# by the dozen, so the layers built on Qt are not held to them. With POWER_ANGLE_WERROR (every
# CI build) they are errors like the rest.
#
#   power_angle_strict_warnings(calc)
function(power_angle_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wshadow -Wsign-conversion)
endfunction()

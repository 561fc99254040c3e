# shellcheck shell=bash
# How close a rendering of the chart's SVG or PDF is to the chart's PNG, the
# screen's pixels. Sourced by the end-to-end tests; needs ImageMagick.
#
#   picture_blocks_differing A B   prints "D T": of the T blocks of 4 x 4
#                                  pixels, D differ in colour by more than
#                                  10 %; A and B have the same size
#   picture_close A B              succeeds when D is under 1 % of T; sets
#                                  picture_differing to "D T"
#
# Why this measure: a vector drawing rendered by librsvg or poppler is
# antialiased where the screen is not, and its texts come from other glyph
# rasterisers, so lines and letters gain soft edges and move by a fraction
# of a pixel; exact equality is impossible. Averaging blocks of 4 x 4 pixels
# keeps the ink of a line or letter that lies in the same place (within a
# pixel or so) but spreads differently; a block then differs by a few per
# cent at most. A difference of 10 % in a block's mean is the ink of about
# two of its 16 pixels turning from black to the background: a curve that is
# missing or moved by a pixel or two, or a label that is another text.
#
# Measured on the chart after one plot (100 90 40 90) at 100 %, against its
# PNG: the SVG rendered by rsvg-convert differs in 33 of the 18792 blocks
# (0.18 %), the PDF rendered by pdftoppm in 33 too (the vector curves run
# through the points' exact positions, the PNG's on whole pixels; with the
# vector curves on whole pixels as well it was 27 and 24). Real differences,
# rendered the same way or made from the PNG itself: the PNG moved by one
# pixel 518 blocks (2.8 %), by two 751; the chart of Eq = 95 instead of 90
# (its curve 5 % higher, the axes alike) 629 (3.3 %); the empty chart's SVG
# 1013 (5.4 %). The threshold of 1 % lies between: over five times the
# renderings' worst, a third of the smallest real difference.

# shellcheck disable=SC2034  # read by the tests that source this file
picture_differing=""

picture_blocks_differing() {
  local scratch
  scratch=$(mktemp -d) || return 1
  # -scale averages whole blocks of pixels (a box filter); the alpha channel
  # goes onto white, as neither picture has transparent parts.
  if convert "$1" -background white -alpha remove -alpha off -scale 25% "$scratch/a.png" &&
    convert "$2" -background white -alpha remove -alpha off -scale 25% "$scratch/b.png"; then
    local total differing
    total=$(identify -format '%[fx:w*h]' "$scratch/a.png")
    # compare exits 1 when the pictures differ; the count is on stderr.
    differing=$(compare -metric AE -fuzz 10% "$scratch/a.png" "$scratch/b.png" null: 2>&1 || true)
    rm -rf "$scratch"
    [[ $differing =~ ^[0-9]+$ && $total =~ ^[0-9]+$ ]] || return 1
    echo "$differing $total"
  else
    rm -rf "$scratch"
    return 1
  fi
}

picture_close() {
  local counts differing total
  picture_differing=""
  counts=$(picture_blocks_differing "$1" "$2") || return 1
  picture_differing=$counts
  read -r differing total <<<"$counts"
  ((differing * 100 < total))
}

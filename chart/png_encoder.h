// The PNG file of the chart's picture, written with zlib directly.
//
// Qt's writer (libpng) tries five row filters on every row and keeps the
// one that looks best: for the 649 x 465 chart that search costs more than
// drawing the whole chart. The chart is a few flat colours with some
// antialiasing shades, which pack best as a palette with no filter at all,
// so the program writes its PNG itself:
// - at most 256 colours (the chart in the default colours has 244, at ratio
//   1 and 2): an indexed picture, colour type 3, bit depth 8, with a PLTE of
//   the colours in the order they first appear from the top left;
// - more (other panel colours can give the texts more shades): truecolour,
//   colour type 2, bit depth 8, red, green, blue;
// every row with filter type 0 (None), deflated at zlib's fastest level.
//
//   signature, IHDR, pHYs (the image's dots per metre), [PLTE], IDAT...,
//   IEND; each IDAT holds at most 64 KiB.
#pragma once

#include <QByteArray>
#include <QImage>

namespace chart {

// `picture` as a PNG file: its pixels exactly, 8 bits per channel, no
// alpha. The chart's picture is opaque RGB32; a picture of any other format
// is converted to QImage::Format_RGB32 first, as Qt converts it (the file
// holds what the screen would show of it). Raises calc::EWriteError for a
// null picture and when zlib fails, so that no partial file is ever saved.
//   a 1 x 1 white picture -> an indexed PNG with the palette {ff ff ff}
QByteArray EncodePng(const QImage& picture);

}  // namespace chart

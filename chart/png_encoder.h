// The PNG file of the chart's picture: the program chooses the picture's
// form, libpng writes the container.
//
// Qt's writer takes a picture as it is: it writes an RGB32 image as 8-bit
// RGB rows, and libpng, left to its defaults for such rows, tries its five
// filters on every row and keeps the one that looks best. For the chart of
// one plot that gives 21,038 bytes in 5.3 ms (the encoding alone, medians).
// The chart is a few flat colours with some antialiasing shades, which pack
// best as a palette with no filter at all (libpng leaves a palette picture
// unfiltered by itself): 13,798 bytes in 0.85 ms. Qt writes a palette only
// for an 8-bit indexed QImage, a converted copy of the picture. So the
// program writes:
// - at most 256 colours (the chart in the default colours has 244, at ratio
//   1 and 2): an indexed picture, colour type 3, bit depth 8, with a PLTE of
//   the colours in the order they first appear from the top left;
// - more (other panel colours can give the texts more shades): truecolour,
//   colour type 2, bit depth 8, red, green, blue;
// every row with filter type 0 (None), deflated at zlib's fastest level, and
// a pHYs chunk with the image's dots per metre.
#pragma once

#include <QByteArray>
#include <QImage>

namespace chart {

// `picture` as a PNG file: its pixels exactly, 8 bits per channel, no
// alpha. The chart's picture is opaque RGB32; a picture of any other format
// is converted to QImage::Format_RGB32 first, as Qt converts it (the file
// holds what the screen would show of it). Raises calc::EWriteError for a
// null picture and when libpng fails, so that no partial file is ever saved.
//   a 1 x 1 white picture -> an indexed PNG with the palette {ff ff ff}
QByteArray EncodePng(const QImage& picture);

}  // namespace chart

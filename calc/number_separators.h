// The user's regional number separators, handed to every conversion.
// The calc layer never reads them from a global: the application reads them
// from the locale and passes them in, so tests and results never depend on
// the machine's settings.
#pragma once

namespace calc {

struct NumberSeparators {
  // One character each, any Unicode code point (U+066B ARABIC DECIMAL
  // SEPARATOR is as good as ".").
  char32_t decimal = U'.';
  char32_t thousands = U',';
};

}  // namespace calc

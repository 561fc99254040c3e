// calc::FormatNumber on arbitrary double bit patterns, subnormals included.
//
// Input: bytes 0-7 the double's bits (little-endian; missing bytes are
// zero), byte 8 the separators (fuzz_support.h), byte 9 the x87 control word
// the caller leaves in force. Infinities and NaNs are skipped: only finite
// values reach the formatter.
//
// Properties:
// - The text fits kMaxFormattedLength, FormatNumberTo writes the same text,
//   and neither depends on or changes the caller's x87 state.
// - The text is the value in 15 significant digits by the formatter's rule
//   (18 digits, then half up to 15), laid out by the general format, as the
//   oracle of the formatter's tests gives it (tests/support/format_oracle.h);
//   where the scaling's noise could decide the digits, it is one of the
//   candidates.
// - ParseNumber of the text, with the same separators, gives the value of
//   the 15 digits shown: strtold's value of them, bit for bit where the
//   parser rounds once, within its seven roundings elsewhere; and that lies
//   within half a unit of the 15th digit of the double (plus the 18-digit
//   step's thousandth).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "calc/failures.h"
#include "calc/number_formatter.h"
#include "calc/number_parser.h"
#include "fuzz_support.h"
#include "support/format_oracle.h"

namespace {

using fuzz::kUnitRoundoff;
using fuzz::SameBits;

std::string Hex(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a (%.17g)", v, v);
  return buf;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t bytes[10] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | bytes[i];
  double value;
  std::memcpy(&value, &bits, sizeof value);
  if (!std::isfinite(value)) return 0;
  const calc::NumberSeparators& seps = fuzz::SeparatorsFor(bytes[8]);
  const std::u16string sep = fuzz::SeparatorText(seps.decimal);

  const std::u16string text = calc::FormatNumber(value, seps);
  char16_t buffer[calc::kMaxFormattedLength];
  std::size_t length = 0;
  fuzz::WithCallerControlWord(fuzz::CallerControlWord(bytes[9]),
                              [&] { length = calc::FormatNumberTo(value, seps, buffer); });
  const auto fail = [&](const std::string& what) {
    fuzz::Fail(what + ": " + Hex(value) + " gave \"" + fuzz::Printable(text) + "\"");
  };
  if (text.size() > calc::kMaxFormattedLength) fail("longer than kMaxFormattedLength");
  if (std::u16string_view(buffer, length) != text) fail("FormatNumberTo differs");

  long double parsed = 0;
  try {
    parsed = calc::ParseNumber(text, seps);
  } catch (const calc::EConvertError&) {
    fail("ParseNumber rejects the text");
  }

  if (value == 0) {
    if (text != u"0" || !SameBits(parsed, 0.0L)) fail("expected \"0\"");
    return 0;
  }

  const calc_test::Expansion x = calc_test::Expand(value);
  const std::set<calc_test::Decimal> possible = calc_test::PossibleDecimals(x);
  const bool negative = std::signbit(value);
  const calc_test::Decimal* shown = nullptr;
  for (const calc_test::Decimal& d : possible) {
    if (calc_test::Layout(d, negative, sep) == text) shown = &d;
  }
  if (shown == nullptr) {
    std::string candidates;
    for (const calc_test::Decimal& d : possible) {
      candidates += " \"" + fuzz::Printable(calc_test::Layout(d, negative, sep)) + "\"";
    }
    fail("expected" + candidates);
  }

  const long double expected = std::strtold(shown->ScientificText(negative).c_str(), nullptr);
  const int scale = shown->exponent - static_cast<int>(shown->digits.size());
  if (scale >= -27 && scale <= 27) {
    if (!SameBits(parsed, expected)) fail("parsed " + fuzz::Hex(parsed) + ", not the digits'");
  } else if (!(std::fabs(parsed - expected) <= 7 * kUnitRoundoff * std::fabs(expected))) {
    fail("parsed " + fuzz::Hex(parsed) + ", far from the digits' " + fuzz::Hex(expected));
  }
  // Half a unit of the 15th digit, the 18-digit step's 0.0005 and its
  // scaling noise, and the parse's roundings.
  const long double unit = std::strtold(("1e" + std::to_string(x.exponent - 15)).c_str(), nullptr);
  const long double distance = std::fabs(parsed - static_cast<long double>(value));
  if (!(distance <= (0.5L + 0.0015L) * unit)) {
    fail("parsed " + fuzz::Hex(parsed) + ", more than half a unit of the 15th digit away");
  }
  return 0;
}

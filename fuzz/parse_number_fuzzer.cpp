// calc::ParseNumber on arbitrary UTF-16 text.
//
// Input: byte 0 picks the separators (fuzz_support.h), byte 1 the x87
// control word the caller leaves in force; the rest is the text, two bytes
// (little-endian) to a UTF-16 unit, unpaired surrogates and all.
//
// Properties:
// - ParseNumber either returns or raises calc::EConvertError whose message
//   quotes the text exactly: "'<text>' is not a valid floating point value".
// - It accepts exactly the texts of the number syntax (an independent
//   reading below) whose value stays within the extended range, by the
//   program's rules: the exponent stops taking digits once it has reached
//   500, and the mantissa's digits must fit the extended range as one
//   integer.
// - The value agrees with glibc's strtold on the same digits: bit for bit
//   where the program rounds once (at most 19 significant digits and a net
//   decimal scale within +-27); elsewhere within the roundings its
//   arithmetic makes (RelativeBound).
// - The caller's control word and exception flags stay as they were, and
//   the value does not depend on them.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "calc/failures.h"
#include "calc/number_parser.h"
#include "fuzz_support.h"

namespace {

using fuzz::kUnitRoundoff;
using fuzz::SameBits;
constexpr long double kMax = std::numeric_limits<long double>::max();
constexpr long double kDenormMin = std::numeric_limits<long double>::denorm_min();

// The text by the number syntax of number_parser.h, read apart from the
// parser's own scanner: spaces trimmed, the mantissa and exponent split at
// the first E, the mantissa at the separator.
struct PlainNumber {
  bool negative = false;
  std::string significant;  // the mantissa's digits from the first nonzero one on
  std::int64_t scale = 0;   // the exponent minus the digits after the separator
};

bool AllDigits(std::u16string_view s) {
  for (const char16_t c : s) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

std::optional<PlainNumber> ReadPlain(std::u16string_view text, std::u16string_view sep) {
  const std::size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(u' ') - first + 1);

  PlainNumber number;
  if (text.front() == u'+' || text.front() == u'-') {
    number.negative = text.front() == u'-';
    text.remove_prefix(1);
  }
  std::u16string_view mantissa = text;
  std::u16string_view exponent;
  bool has_exponent = false;
  if (const std::size_t e = text.find_first_of(u"Ee"); e != std::u16string_view::npos) {
    mantissa = text.substr(0, e);
    exponent = text.substr(e + 1);
    has_exponent = true;
  }

  std::u16string_view integer = mantissa;
  std::u16string_view fraction;
  const std::size_t at = mantissa.find(sep);
  if (at != std::u16string_view::npos) {
    integer = mantissa.substr(0, at);
    fraction = mantissa.substr(at + sep.size());
  }
  if (!AllDigits(integer) || !AllDigits(fraction)) return std::nullopt;
  if (integer.empty() && at == std::u16string_view::npos) return std::nullopt;

  bool exponent_negative = false;
  if (has_exponent && !exponent.empty() && (exponent[0] == u'+' || exponent[0] == u'-')) {
    exponent_negative = exponent[0] == u'-';
    exponent.remove_prefix(1);
  }
  if (!AllDigits(exponent)) return std::nullopt;
  // The exponent takes digits only while it is below 500; a digit left over
  // does not belong to the number.
  std::int64_t exponent_value = 0;
  std::size_t taken = 0;
  while (taken < exponent.size() && exponent_value < 500) {
    exponent_value = exponent_value * 10 + (exponent[taken++] - u'0');
  }
  if (taken < exponent.size()) return std::nullopt;

  std::string digits;
  for (const char16_t c : integer) digits += static_cast<char>(c);
  for (const char16_t c : fraction) digits += static_cast<char>(c);
  const std::size_t nonzero = digits.find_first_not_of('0');
  if (nonzero != std::string::npos) number.significant = digits.substr(nonzero);
  number.scale = (exponent_negative ? -exponent_value : exponent_value) -
                 static_cast<std::int64_t>(fraction.size());
  return number;
}

// strtold of 0.<digits> * 10^exponent, correctly rounded.
long double Strtold(bool negative, const std::string& digits, std::int64_t exponent) {
  const std::string text = (negative ? "-0." : "0.") + digits + "e" + std::to_string(exponent);
  return std::strtold(text.c_str(), nullptr);
}

// Where 0.<digits> * 10^exponent (digits without leading zero) lies against
// the largest extended, with a margin for the program's roundings.
enum class Range { kWithin, kEdge, kBeyond };

Range RangeOf(const std::string& digits, std::int64_t exponent, long double bound) {
  constexpr std::int64_t kMaxDecade = 4933;  // kMax = 1.19e4932 = 0.119 * 10^4933
  if (exponent < kMaxDecade) return Range::kWithin;
  if (exponent > kMaxDecade) return Range::kBeyond;
  // Both divided by 10^4932, to stay within the range.
  const long double value = Strtold(false, digits, 1);               // in [1, 10)
  const long double limit = kMax / Strtold(false, "1", kMaxDecade);  // 1.19
  const long double margin = 2 * bound + 8 * kUnitRoundoff;
  if (value <= limit * (1 - margin)) return Range::kWithin;
  if (value >= limit * (1 + margin)) return Range::kBeyond;
  return Range::kEdge;
}

// The relative error of the program's value, as bounds on its roundings:
// the first 19 significant digits accumulate exactly (below 2^64); each
// further digit rounds v * 10 and v + d, at most kUnitRoundoff each; the
// scaling rounds at most three table entries and three products or
// quotients; strtold's own rounding adds one more. (The parser's tests
// allow 8 ulps of extended for a one-digit mantissa at any scale; this is
// 7 roundings there.)
long double RelativeBound(std::size_t significant_digits) {
  const std::size_t extra = significant_digits > 19 ? significant_digits - 19 : 0;
  return static_cast<long double>(7 + 2 * extra) * kUnitRoundoff;
}

struct Outcome {
  bool accepted = false;
  long double value = 0;
  std::u16string message;
};

Outcome Parse(std::u16string_view text, const calc::NumberSeparators& seps) {
  Outcome outcome;
  try {
    outcome.value = calc::ParseNumber(text, seps);
    outcome.accepted = true;
  } catch (const calc::EConvertError& e) {
    outcome.message = e.Message();
  }
  return outcome;
}

void CheckValue(const PlainNumber& number, const Outcome& outcome, std::u16string_view text) {
  const auto fail = [&](const std::string& what) {
    fuzz::Fail(what + " for \"" + fuzz::Printable(text) + "\": got " +
               (outcome.accepted ? fuzz::Hex(outcome.value) : std::string("a rejection")));
  };
  const long double zero = number.negative ? -0.0L : 0.0L;
  if (number.significant.empty()) {
    if (!outcome.accepted || !SameBits(outcome.value, zero)) fail("expected a zero");
    return;
  }
  const std::size_t length = number.significant.size();
  const long double bound = RelativeBound(length);
  // The mantissa's digits as one integer must fit the extended range.
  const Range mantissa = RangeOf(number.significant, static_cast<std::int64_t>(length), bound);
  if (mantissa == Range::kBeyond) {
    if (outcome.accepted) fail("the mantissa is beyond the extended range");
    return;
  }
  if (mantissa == Range::kEdge && !outcome.accepted) return;
  // From 10^-5120 on the scaling gives zero whatever the mantissa.
  if (number.scale <= -5120) {
    if (!outcome.accepted || !SameBits(outcome.value, zero)) fail("expected a zero");
    return;
  }
  const std::int64_t exponent = number.scale + static_cast<std::int64_t>(length);
  const Range value = RangeOf(number.significant, exponent, bound);
  if (value == Range::kBeyond) {
    if (outcome.accepted) fail("the value is beyond the extended range");
    return;
  }
  if (!outcome.accepted) {
    if (value == Range::kEdge) return;
    fail("a number within the extended range was rejected");
  }
  const long double expected = Strtold(number.negative, number.significant, exponent);
  if (length <= 19 && number.scale >= -27 && number.scale <= 27) {
    if (!SameBits(outcome.value, expected)) fail("rounded once, expected " + fuzz::Hex(expected));
    return;
  }
  const long double error = std::fabs(outcome.value - expected);
  if (!(error <= bound * std::fabs(expected) + kDenormMin) ||
      std::signbit(outcome.value) != std::signbit(expected)) {
    fail("expected " + fuzz::Hex(expected) + " within " + fuzz::Hex(bound) + " relative");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const calc::NumberSeparators& seps = fuzz::SeparatorsFor(data[0]);
  const std::uint16_t caller_cw = fuzz::CallerControlWord(data[1]);
  std::u16string text((size - 2) / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(data[2 + 2 * i] | data[3 + 2 * i] << 8);
  }

  const Outcome outcome = Parse(text, seps);
  Outcome under_caller_state;
  fuzz::WithCallerControlWord(caller_cw, [&] { under_caller_state = Parse(text, seps); });
  if (under_caller_state.accepted != outcome.accepted ||
      (outcome.accepted && !SameBits(under_caller_state.value, outcome.value))) {
    fuzz::Fail("the result depends on the caller's control word " + std::to_string(caller_cw) +
               " for \"" + fuzz::Printable(text) + "\"");
  }

  if (!outcome.accepted) {
    const std::u16string expected = u"'" + text + u"' is not a valid floating point value";
    if (outcome.message != expected || under_caller_state.message != expected) {
      fuzz::Fail("the message does not quote the text exactly: \"" +
                 fuzz::Printable(outcome.message) + "\"");
    }
  }

  const std::optional<PlainNumber> number = ReadPlain(text, fuzz::SeparatorText(seps.decimal));
  if (!number) {
    if (outcome.accepted) {
      fuzz::Fail("accepted a text outside the number syntax: \"" + fuzz::Printable(text) + "\"");
    }
    return 0;
  }
  CheckValue(*number, outcome, text);
  return 0;
}

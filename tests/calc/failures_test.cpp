// The failure kinds: their messages, class names, hierarchy and UTF-8 form.
#include "calc/failures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "calc/utf16.h"

namespace {

using calc::Exception;

// One row per failure class. `raise` throws instead of returning an object, so the checks run on
// what a handler for the base class `Exception` really catches.
struct KindCase {
  const char* kind;
  std::function<void()> raise;
  std::u16string message;
  bool math_error;
};

TEST(Failures, EachKindCarriesItsMessageAndName) {
  const KindCase cases[] = {
      {"EZeroDivide", [] { throw calc::EZeroDivide(); }, u"Floating point division by zero", true},
      {"EInvalidOp", [] { throw calc::EInvalidOp(); }, u"Invalid floating point operation", true},
      {"EOverflow", [] { throw calc::EOverflow(); }, u"Floating point overflow", true},
      {"EUnderflow", [] { throw calc::EUnderflow(); }, u"Floating point underflow", true},
      {"EConvertError", [] { throw calc::EConvertError::NotAFloat(u"abc"); },
       u"'abc' is not a valid floating point value", false},
      {"EFCreateError",
       [] { throw calc::EFCreateError(u"Cannot create file \"/x/1.bmp\". Permission denied"); },
       u"Cannot create file \"/x/1.bmp\". Permission denied", false},
      {"EWriteError", [] { throw calc::EWriteError(); }, u"Stream write error", false},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    try {
      c.raise();
      // This only records the failure, so the loop still goes on to the remaining rows.
      ADD_FAILURE() << "nothing raised";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
      EXPECT_STREQ(e.KindName(), c.kind);
      EXPECT_EQ(std::string(e.what()), calc::ToUtf8(c.message));
      // The pointer form of the cast gives null on a mismatch where the reference form would
      // throw, so rows outside the `EMathError` branch simply compare false with false.
      EXPECT_EQ(dynamic_cast<const calc::EMathError*>(&e) != nullptr, c.math_error);
      EXPECT_NE(e.CodeAddress(), nullptr);
    }
  }
}

TEST(Failures, ConvertErrorQuotesTheTextUnchanged) {
  const struct {
    // The row with an embedded NUL passes its length, 3, because a bare literal would end after
    // "a".
    std::u16string text;
    std::u16string message;
  } cases[] = {
      {u"", u"'' is not a valid floating point value"},
      {u"  1 000 ", u"'  1 000 ' is not a valid floating point value"},
      {u"it's", u"'it's' is not a valid floating point value"},
      {std::u16string(u"a\0b", 3),
       std::u16string(u"'a") + u'\0' + u"b' is not a valid floating point value"},
      {u"\xD800x", u"'\xD800x' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(calc::EConvertError::NotAFloat(c.text).Message(), c.message);
  }
}

// Two different raise sites give two different code addresses: the address
// names the code that raised, not the failure class. (The bodies differ so
// that the linker cannot fold them into one function.)
[[gnu::noinline]] Exception RaiseHere() { return calc::EOverflow(); }
// Returning by value as `Exception` slices the `EConvertError` down to its base part, so the code
// address has to be held there and survive the conversion. Inlining could merge both raise sites
// into the calling test, hence the attribute.
[[gnu::noinline]] Exception RaiseThere() { return calc::EConvertError(u"there"); }

TEST(Failures, CodeAddressNamesTheRaisingCode) {
  EXPECT_NE(RaiseHere().CodeAddress(), RaiseThere().CodeAddress());
  // Two separate calls make two objects, so equality shows that the address depends neither on the
  // object nor on the place of the call.
  EXPECT_EQ(RaiseHere().CodeAddress(), RaiseHere().CodeAddress());
}

}  // namespace

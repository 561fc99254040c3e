// Four fixed field texts as the commands read them, for testing without a
// window.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calc/power_inputs_reader.h"

namespace test_support {

// The texts of Uc, Eq, Xd and B, in that order.
using FieldTexts = std::array<std::u16string_view, 4>;

inline calc::FieldTextSource Fields(const FieldTexts& texts) {
  return [texts](calc::PowerField f) { return std::u16string(texts[static_cast<std::size_t>(f)]); };
}

// ReadPowerInputs on fixed texts.
inline calc::PowerInputs ReadInputs(const FieldTexts& texts,
                                    const calc::NumberSeparators& separators = {}) {
  return calc::ReadPowerInputs(Fields(texts), separators);
}

}  // namespace test_support

// The four input texts, Uc, Eq, Xd and B, in that order, as the window's
// fields hold them at start. The command line takes them when it is given
// no numbers, so that it draws and reads what a fresh window would.
#pragma once

#include <array>
#include <string_view>

namespace common {

inline constexpr std::array<std::u16string_view, 4> kInitialFieldTexts = {u"100", u"90", u"40",
                                                                          u"90"};

}  // namespace common

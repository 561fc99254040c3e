// The texts of the two failure boxes, as pure functions.
//
//   ReportText(u"Floating point overflow")  -> "Floating point overflow."
//   ReportText(u"Done!")                    -> "Done!"
//   StartupErrorText("EZeroDivide", "power-angle", 0x1A2B,
//                    u"Floating point division by zero")
//     -> "Exception EZeroDivide in module power-angle at 00001A2B.\r\n"
//        "Floating point division by zero.\r\n"
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace common {

// The text of the box of a failed command: the message, with "." appended
// when it is not empty and its last character is above "." (U+002E). So
// nothing is added after ".", a line break, a blank, "!", "'", ")", "," or
// "-", and "." is added after a letter, a digit, "/", "?" or any non-ASCII
// character.
QString ReportText(QStringView message);

// The text of the box for a failure before the event loop runs, with CR LF
// line breaks:
//   "Exception <kind> in module <module> at <offset>.\r\n<message><dot>\r\n"
// <offset> is upper-case hex, at least eight digits; <dot> is "." when the
// message is not empty and does not end in ".".
QString StartupErrorText(QStringView kind, QStringView module, std::uintptr_t offset,
                         QStringView message);

}  // namespace common

// The program's start-up: the application object, the main window, the
// event loop, and the path for failures before the loop runs.
//
// A failure while the main window is made or shown ends the program with
// exit code 1 after the "Application Error" box (on the offscreen or minimal
// platform, where nobody could see a box, the same text goes to stderr).
// Without a display the program says so on stderr and ends with exit code 1
// instead of letting Qt abort.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

class QApplication;

namespace app {

using WindowFactory = std::function<std::unique_ptr<QWidget>()>;

// What the "Application Error" box says about a failure.
struct StartupFailure {
  QString kind;           // e.g. "EZeroDivide"
  QString module;         // file name of the module holding the failing code
  std::uintptr_t offset;  // the failing code's offset in that module
  QString message;
};

// The exception being handled (call only inside a catch block), described by
// DescribeCurrentException, with the module and offset of the code that
// raised it; where that code is unknown, the program's own file name and
// offset 0.
StartupFailure DescribeStartupFailure() noexcept;

// Shows `text` in the "Application Error" box, or writes it to stderr when
// there is no application object or no visible display.
void ShowStartupError(const QString& text);

// Names the application for the desktop (application name and window class
// from ApplicationTitle; desktop file name POWER_ANGLE_APP_ID, the id of the
// installed desktop entry) and sets its icon.
void ConfigureApplication(QApplication& application);

// Makes the main window with `factory`, shows it (BringAllFontsAfterFirstPaint)
// and runs the event loop.
// Returns the loop's exit code (0 after the window is closed), or 1 after a
// failure before the loop, which is reported through ShowStartupError.
int RunMainWindow(QApplication& application, const WindowFactory& factory);

// Finds a display that answers and makes Qt use its window system
// (display_check.h), and pins the designed fonts to their files
// (look/font_files.h), the two at once: while the display check waits on
// the display server on a thread of its own, this thread sets up the fonts.
// The check only reads the environment and the font setup neither reads nor
// changes anything the check uses. Gives false, with `problem` in one line,
// when no display answers. Call it before the application object exists.
//
// Given `first_frame_characters`, every character the window's first frame
// shows, on a platform that draws no text of its own around the window
// (X11, offscreen): when the designed font files hold them all, fontconfig
// starts with those files alone (look::UseDesignedFontFilesAlone), which
// spares reading the system's configuration and listing all of its fonts
// before the first frame, and BringAllFonts brings the rest back after it.
bool ChooseWindowSystemAndFonts(QString& problem, std::u32string_view first_frame_characters = {});

// Every font the system has, for what the window shows after its first
// frame (typed text, boxes, menus, file dialogs), when the start was made
// with the designed files alone; otherwise nothing. Where the designed faces
// come out drawn otherwise (a user's own rendering settings), every widget
// lays out and paints its text again.
void BringAllFonts();

// BringAllFonts once `window` has painted its first frame and the paint
// has been flushed.
void BringAllFontsAfterFirstPaint(QWidget& window);

// The whole program: ChooseWindowSystemAndFonts, then the application
// object, configured, Qt's own texts in Russian (qt_translation.h) and
// RunMainWindow.
int RunProgram(int argc, char** argv, const WindowFactory& factory,
               std::u32string_view first_frame_characters = {});

}  // namespace app

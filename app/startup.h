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

#include "common/qt_window_options.h"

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

// Makes the main window with `factory`, shows it and runs the event loop;
// with `fonts_alone` (ChooseWindowSystemAndFonts), brings every font back
// after the window's first frame (BringAllFontsAfterFirstPaint).
// Returns the loop's exit code (0 after the window is closed), or 1 after a
// failure before the loop, which is reported through ShowStartupError.
int RunMainWindow(QApplication& application, const WindowFactory& factory,
                  bool fonts_alone = false);

// Finds the platform and display Qt will use and makes Qt use them
// (display_check.h; `options` are Qt's options on the command line), and
// pins the designed fonts to their files (look/font_files.h), the two at
// once: while the display check waits on the display server on a thread of
// its own, this thread sets up the fonts. The check only reads the
// environment and the font setup neither reads nor changes anything the
// check uses. Gives false, with `problem` in one line, when no display
// answers. Call it before the application object exists.
//
// Given `first_frame_characters`, every character the window's first frame
// shows, on a platform that draws no text of its own around the window
// (X11, offscreen): when the designed font files hold them all, fontconfig
// starts with those files alone (look::UseDesignedFontFilesAlone) and
// `fonts_alone` is set; BringAllFonts must then bring the rest back after
// the first frame. Reading the system's configuration and listing all of
// its fonts before the first frame is what that spares, and it is what
// keeps the start within its goal, 1.2 times a window with one label
// (bench/startup_bench, the ratio of medians; runs of each build in turns
// on a machine under load):
//   offscreen (31 and 61 rounds)      1.17-1.24, without it 1.44-1.51
//     (the window 17.8-18.5 ms, without it 21.0-21.6 ms)
//   Xvfb -noreset, X11 (31 rounds)    1.13-1.18, without it 1.31-1.34
bool ChooseWindowSystemAndFonts(const common::QtDisplayOptions& options,
                                std::u32string_view first_frame_characters, bool& fonts_alone,
                                QString& problem);

// After a start with the designed files alone: every font the system has,
// for what the window shows after its first frame (typed text, boxes,
// menus, file dialogs), and every widget lays out and paints its text again,
// since a user's own rendering settings may draw the designed faces
// otherwise.
void BringAllFonts();

// BringAllFonts once `window` has painted its first frame and the paint
// has been flushed, or a second after the call when no paint comes (a window
// that starts out of view).
void BringAllFontsAfterFirstPaint(QWidget& window);

// The whole program: checks QT_SCALE_FACTOR (screen_scale.h) and
// ChooseWindowSystemAndFonts, then the application object, configured, Qt's
// own texts in Russian (qt_translation.h) and RunMainWindow. A failed check
// ends it with exit code 1 and its problem on stderr: "power-angle: no
// display (DISPLAY is not set)".
int RunProgram(int argc, char** argv, const WindowFactory& factory,
               std::u32string_view first_frame_characters = {});

}  // namespace app

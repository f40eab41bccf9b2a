#ifndef TESTS_SUPPORT_DESKTOP_X_INPUT_H_
#define TESTS_SUPPORT_DESKTOP_X_INPUT_H_

#include <gtk/gtk.h>

#include <string>

namespace desktop {

// Runs xdotool with `arguments`: real input through the X server, so grabs,
// crossings and shapes act as they do for a player. Fails the test if
// xdotool fails. xdotool waits for the server to take its input before it
// exits.
void Xdotool(const std::string& arguments);

// The standard output of `command`, for the X tools that answer questions
// about the screen's windows; empty if it cannot run.
std::string Output(const std::string& command);

// Handles every event the X server has for us by now (the events caused by
// input made so far, xdotool's included), then waits for every shown window
// to draw one frame, so that what those events changed is on screen. It
// waits for nothing else.
void Settle();

// Waits until the window of `widget` has drawn a frame: whatever was to be
// redrawn before is on screen then.
void WaitForFrame(GtkWidget* widget);

}  // namespace desktop

#endif  // TESTS_SUPPORT_DESKTOP_X_INPUT_H_

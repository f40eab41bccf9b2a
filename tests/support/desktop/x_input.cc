#include "tests/support/desktop/x_input.h"

#include <gtest/gtest.h>

#include "tests/support/main_loop.h"

namespace desktop {

void Xdotool(const std::string& arguments) {
  const std::string command = "xdotool " + arguments;
  gint status = 0;
  g_autoptr(GError) error = nullptr;
  ASSERT_TRUE(g_spawn_command_line_sync(command.c_str(), nullptr, nullptr,
                                        &status, &error))
      << error->message;
  ASSERT_TRUE(g_spawn_check_wait_status(status, nullptr)) << command;
}

std::string Output(const std::string& command) {
  g_autofree char* out = nullptr;
  gint status = 0;
  g_spawn_command_line_sync(command.c_str(), &out, nullptr, &status, nullptr);
  return out ? out : "";
}

void Settle() {
  GdkDisplay* display = gdk_display_get_default();
  // The round trip brings in every event the server has sent us by now;
  // xdotool has closed its connection, which syncs, so its input is among
  // them.
  gdk_display_sync(display);
  // Bounded, in case handling an event makes the server send more forever.
  for (int i = 0; i < 10000 && gdk_display_has_pending(display); ++i) {
    g_main_context_iteration(nullptr, FALSE);
  }
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item; item = item->next) {
    if (gtk_widget_get_mapped(GTK_WIDGET(item->data))) {
      WaitForFrame(GTK_WIDGET(item->data));
    }
  }
  g_list_free(toplevels);
}

void WaitForFrame(GtkWidget* widget) {
  GdkFrameClock* clock = gtk_widget_get_frame_clock(widget);
  if (!clock) {
    return;
  }
  bool painted = false;
  const gulong handler = g_signal_connect(
      clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer done) {
        *static_cast<bool*>(done) = true;
      }),
      &painted);
  gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_PAINT);
  EXPECT_TRUE(test_support::RunUntil([&] { return painted; }));
  g_signal_handler_disconnect(clock, handler);
  // The drawing has gone to the server before anything read back later.
  gdk_display_sync(gtk_widget_get_display(widget));
}

}  // namespace desktop

/*
 * Shows a modal warning box without blocking. The callback travels as a heap copy owned by the
 * signal connection, and OnResponse moves it out before destroying the box.
 */
#include "platform/message_box.h"

#include <gtk/gtk.h>

#include <utility>

#include "platform/guard.h"

namespace platform {

namespace {

using Closed = std::function<void()>;

void OnResponse(GtkDialog* dialog, gint, gpointer data) {
  Guarded([&] {
    // The box's end frees `data`.
    const Closed closed = std::move(*static_cast<Closed*>(data));
    gtk_widget_destroy(GTK_WIDGET(dialog));
    if (closed) {
      closed();
    }
  });
}

// Runs when the connection ends, also when the box goes down with its owner; no response comes
// then, and the callback is freed without being run.
void DeleteClosed(gpointer data, GClosure*) {
  delete static_cast<Closed*>(data);
}

}  // namespace

void ShowMessage(Form& owner,
                 const std::string& text,
                 std::function<void()> closed) {
  // Passed through "%s" so that percent signs in the text show as they are.
  GtkWidget* dialog = gtk_message_dialog_new(
      owner.window(),
      static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL |
                                  GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_WARNING, GTK_BUTTONS_OK, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), owner.Caption().c_str());
  g_signal_connect_data(dialog, "response", G_CALLBACK(OnResponse),
                        new Closed(std::move(closed)), DeleteClosed,
                        static_cast<GConnectFlags>(0));
  gtk_widget_show(dialog);
}

}  // namespace platform

#include "platform/application.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/form.h"
#include "platform/guard.h"
#include "platform/virtual_key.h"

namespace platform {

namespace {

Application* g_application = nullptr;

GtkWidget* KeyTarget(GdkEvent* event) {
  GtkWidget* widget = gtk_get_event_widget(event);
  GtkWidget* toplevel = widget ? gtk_widget_get_toplevel(widget) : nullptr;
  if (toplevel && GTK_IS_WINDOW(toplevel)) {
    if (GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(toplevel))) {
      return focus;
    }
  }
  return widget;
}

bool IsContextMenuKey(const GdkEventKey& key) {
  return key.keyval == GDK_KEY_Menu ||
         (key.keyval == GDK_KEY_F10 && (key.state & GDK_SHIFT_MASK));
}

// The text of the exception being handled.
std::string CurrentExceptionMessage() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    // Anything that is not a standard exception is reported without text.
    return "";
  }
}

}  // namespace

void ReportCurrentException() {
  const std::string message = CurrentExceptionMessage();
  if (g_application) {
    g_application->ShowException(message);
  } else {
    g_printerr("zerikath: %s\n", message.c_str());
  }
}

void ReportStartFailure() {
  const std::string message = CurrentExceptionMessage();
  // Scripts and desktops that started the client read the standard error;
  // the player reads the box.
  g_printerr("zerikath: %s\n",
             message.empty() ? "the start failed" : message.c_str());
  if (g_application) {
    g_application->ShowException(message);
    WaitForExceptionReports();
  }
}

void WaitForExceptionReports() {
  while (g_application && g_application->ShowsException()) {
    g_main_context_iteration(nullptr, TRUE);
  }
}

void Application::Initialize() {
  // Desktops find a window's desktop entry by its name: Wayland compositors
  // by the application id, which is this name and must be the entry's file
  // name; X11 desktops by the window class below (the entry's
  // StartupWMClass). Both hold whatever the executable is called.
  g_set_prgname(ZERIKATH_APP_ID);
  if (!gtk_init_check(nullptr, nullptr)) {
    throw std::runtime_error("Cannot open the display.");
  }
  // After the toolkit's start, which would otherwise set the class again
  // over ours (losing it); windows take it when they are realized.
  gdk_set_program_class("Zerikath");
  g_application = new Application();
  gdk_event_handler_set(&Application::OnEvent, g_application, nullptr);
}

Application& Application::Get() {
  return *g_application;
}

void Application::Adopt(std::unique_ptr<Form> form) {
  if (!main_form_) {
    main_form_ = form.get();
  }
  forms_.push_back(std::move(form));
}

void Application::Run() {
  if (terminated_) {
    return;
  }
  // Every form has its window from the start, shown or not.
  for (const auto& form : forms_) {
    gtk_widget_realize(GTK_WIDGET(form->window()));
  }
  if (main_form_) {
    main_form_->Show();
  }
  running_ = true;
  gtk_main();
  running_ = false;
}

void Application::Terminate() {
  terminated_ = true;
  if (running_) {
    gtk_main_quit();
  }
}

void Application::ShowException(const std::string& message) {
  GtkWindow* parent = nullptr;
  if (main_form_ && main_form_->Visible()) {
    parent = main_form_->window();
  }
  GtkWidget* dialog =
      gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                             GTK_BUTTONS_OK, "%s", message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog),
                       main_form_ ? main_form_->Caption().c_str() : "");
  g_signal_connect(dialog, "response", G_CALLBACK(OnReportClosed), this);
  ++open_reports_;
  gtk_widget_show(dialog);
}

void Application::OnReportClosed(GtkDialog* dialog, gint, gpointer self) {
  Guarded([&] {
    --static_cast<Application*>(self)->open_reports_;
    gtk_widget_destroy(GTK_WIDGET(dialog));
  });
}

std::string Application::TitleOf(const std::string& caption) const {
  return instance_name_.empty() ? caption : caption + " — " + instance_name_;
}

bool Application::IsFormWindow(GtkWidget* toplevel) const {
  return std::find(form_windows_.begin(), form_windows_.end(), toplevel) !=
         form_windows_.end();
}

void Application::AddFormWindow(GtkWidget* toplevel) {
  form_windows_.push_back(toplevel);
}

void Application::RemoveFormWindow(GtkWidget* toplevel) {
  std::erase(form_windows_, toplevel);
}

void Application::OnEvent(GdkEvent* event, gpointer self) {
  const bool handled =
      Guarded([&] { return static_cast<Application*>(self)->Filter(event); });
  if (!handled) {
    gtk_main_do_event(event);
  }
}

bool Application::Filter(GdkEvent* event) {
  if (!on_message_) {
    return false;
  }
  GtkWidget* widget = gtk_get_event_widget(event);
  if (!widget || !IsFormWindow(gtk_widget_get_toplevel(widget))) {
    return false;
  }
  switch (event->type) {
    case GDK_KEY_PRESS: {
      const GdkEventKey& key = event->key;
      const Message down{Message::Kind::kKeyDown, KeyTarget(event),
                         VirtualKeyFromKeysym(key.keyval),
                         (key.state & GDK_CONTROL_MASK) != 0};
      bool handled = Dispatch(down);
      if (IsContextMenuKey(key)) {
        Message request = down;
        request.kind = Message::Kind::kContextMenu;
        handled = Dispatch(request) || handled;
      }
      return handled;
    }
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS: {
      if (event->button.button != GDK_BUTTON_SECONDARY) {
        return false;
      }
      const Message::Kind kind = event->type == GDK_BUTTON_PRESS
                                     ? Message::Kind::kRightButtonDown
                                     : Message::Kind::kRightButtonDoubleClick;
      return Dispatch(Message{kind, widget, 0,
                              (event->button.state & GDK_CONTROL_MASK) != 0});
    }
    default:
      return false;
  }
}

bool Application::Dispatch(const Message& message) {
  // Copied, so that a hook that installs another hook runs to its end.
  const MessageHook hook = on_message_;
  bool handled = false;
  hook(message, handled);
  return handled;
}

}  // namespace platform

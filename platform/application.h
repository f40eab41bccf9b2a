#ifndef PLATFORM_APPLICATION_H_
#define PLATFORM_APPLICATION_H_

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/message.h"

namespace platform {

class Form;

// The process's one application object: it owns the forms, runs the loop,
// passes every input event of a form through one replaceable message hook
// first, and reports exceptions that escape event handlers.
class Application {
 public:
  // Sets `handled` to drop the message before any widget sees it.
  using MessageHook = std::function<void(const Message&, bool& handled)>;

  // Brings up the toolkit and installs the event hook. Call once, first.
  static void Initialize();
  static Application& Get();

  // Creates a form, assigns it to `global` before its creation handler runs,
  // then runs that handler. The first form created is the main form.
  template <typename T>
  T& CreateForm(T*& global) {
    auto form = std::make_unique<T>();
    T& created = *form;
    global = &created;
    Adopt(std::move(form));
    created.DoCreate();
    return created;
  }

  Form* main_form() const { return main_form_; }

  // A name the player gave this running instance (its profile), shown after
  // every form's caption and as the tray icon's title so that the player
  // can tell instances apart; empty for none. Set it before the forms.
  void SetInstanceName(std::string name) { instance_name_ = std::move(name); }
  const std::string& instance_name() const { return instance_name_; }
  // `caption` as the desktop shows it: with the instance's name, if any.
  std::string TitleOf(const std::string& caption) const;

  void SetOnMessage(MessageHook hook) { on_message_ = std::move(hook); }

  // Shows the main form and dispatches events until Terminate().
  void Run();
  // Ends the loop after the current event.
  void Terminate();
  bool terminated() const { return terminated_; }

  // Modal message box with `message`. It returns at once: the loop goes on,
  // and the box stays until the player closes it.
  void ShowException(const std::string& message);
  // Whether a message box of ShowException is still open.
  bool ShowsException() const { return open_reports_ > 0; }

  // True for the toplevels of this application's forms, whose events the
  // message hook sees; other windows (popups, dialogs) are left alone.
  bool IsFormWindow(GtkWidget* toplevel) const;

  // Every form enters itself here for its lifetime.
  void AddFormWindow(GtkWidget* toplevel);
  void RemoveFormWindow(GtkWidget* toplevel);

 private:
  Application() = default;

  void Adopt(std::unique_ptr<Form> form);
  static void OnEvent(GdkEvent* event, gpointer self);
  static void OnReportClosed(GtkDialog* dialog, gint, gpointer self);
  bool Filter(GdkEvent* event);
  bool Dispatch(const Message& message);

  std::vector<std::unique_ptr<Form>> forms_;
  std::vector<GtkWidget*> form_windows_;
  Form* main_form_ = nullptr;
  MessageHook on_message_;
  std::string instance_name_;
  bool terminated_ = false;
  bool running_ = false;
  int open_reports_ = 0;
};

}  // namespace platform

#endif  // PLATFORM_APPLICATION_H_

#include "browser/popup_window.h"

#include <string>

#include "browser/crash_page.h"
#include "browser/model/popup_title.h"
#include "browser/view_settings.h"
#include "platform/gobject_ptr.h"
#include "platform/guard.h"

namespace browser {

namespace {

constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

// Related to `opener`, so that it runs in the opener's process and session
// and its page keeps the handle window.open gave it; it shares the opener's
// content manager, whose form reports the opener's browser reads.
WebKitWebView* NewPopupView(WebKitWebView* opener) {
  return WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "related-view", opener, "user-content-manager",
      webkit_web_view_get_user_content_manager(opener), "settings",
      NewViewSettings().get(), nullptr));
}

// A popup stands for a separate browser window: it is not one of the
// application's forms, so the application's message hook leaves its input
// alone, and its title tells the player which site it shows.
class PopupWindow {
 public:
  explicit PopupWindow(WebKitWebView* opener)
      : window_(GTK_WIDGET(g_object_ref(gtk_window_new(GTK_WINDOW_TOPLEVEL)))),
        view_(NewPopupView(opener)) {
    gtk_window_set_default_size(GTK_WINDOW(window_.get()), kDefaultWidth,
                                kDefaultHeight);
    gtk_container_add(GTK_CONTAINER(window_.get()), GTK_WIDGET(view_.get()));
    g_signal_connect(view_.get(), "ready-to-show", G_CALLBACK(OnReadyToShow),
                     this);
    g_signal_connect(view_.get(), "close", G_CALLBACK(OnClose), this);
    g_signal_connect(view_.get(), "create", G_CALLBACK(OnCreate), this);
    g_signal_connect(view_.get(), "notify::title", G_CALLBACK(OnTitleChanged),
                     this);
    g_signal_connect(view_.get(), "notify::uri", G_CALLBACK(OnTitleChanged),
                     this);
    g_signal_connect(view_.get(), "load-changed", G_CALLBACK(OnLoadChanged),
                     this);
    g_signal_connect(view_.get(), "web-process-terminated",
                     G_CALLBACK(OnWebProcessTerminated), this);
    g_signal_connect(window_.get(), "destroy", G_CALLBACK(OnDestroy), this);
  }

  PopupWindow(const PopupWindow&) = delete;
  PopupWindow& operator=(const PopupWindow&) = delete;

  ~PopupWindow() {
    g_signal_handlers_disconnect_by_data(view_.get(), this);
    g_signal_handlers_disconnect_by_data(window_.get(), this);
  }

  GtkWidget* view() const { return GTK_WIDGET(view_.get()); }

 private:
  void UpdateTitle() {
    const char* title = webkit_web_view_get_title(view_.get());
    const char* uri = webkit_web_view_get_uri(view_.get());
    GTlsCertificateFlags errors = static_cast<GTlsCertificateFlags>(0);
    GTlsCertificate* certificate = nullptr;
    const bool has_tls =
        webkit_web_view_get_tls_info(view_.get(), &certificate, &errors);
    const std::string text =
        PopupTitle(title ? title : "", uri ? uri : "", has_tls && errors != 0);
    gtk_window_set_title(GTK_WINDOW(window_.get()), text.c_str());
  }

  // The page's wish for full screen is not followed: a window that covers
  // the screen hides its title, which is all that tells the player which
  // site it shows.
  void Show() {
    WebKitWindowProperties* properties =
        webkit_web_view_get_window_properties(view_.get());
    GdkRectangle geometry{};
    webkit_window_properties_get_geometry(properties, &geometry);
    GtkWindow* window = GTK_WINDOW(window_.get());
    if (geometry.width > 0 && geometry.height > 0) {
      gtk_window_set_default_size(window, geometry.width, geometry.height);
    }
    if (geometry.x != 0 || geometry.y != 0) {
      gtk_window_move(window, geometry.x, geometry.y);
    }
    gtk_window_set_resizable(
        window, webkit_window_properties_get_resizable(properties));
    UpdateTitle();
    gtk_widget_show_all(window_.get());
  }

  static void OnReadyToShow(WebKitWebView*, gpointer self) {
    platform::Guarded([&] { static_cast<PopupWindow*>(self)->Show(); });
  }

  static void OnClose(WebKitWebView*, gpointer self) {
    platform::Guarded([&] {
      gtk_widget_destroy(static_cast<PopupWindow*>(self)->window_.get());
    });
  }

  static GtkWidget* OnCreate(WebKitWebView* view,
                             WebKitNavigationAction*,
                             gpointer) {
    return platform::Guarded([&] { return OpenPopupWindow(view); });
  }

  static void OnTitleChanged(GObject*, GParamSpec*, gpointer self) {
    platform::Guarded([&] { static_cast<PopupWindow*>(self)->UpdateTitle(); });
  }

  static void OnLoadChanged(WebKitWebView*,
                            WebKitLoadEvent event,
                            gpointer self) {
    platform::Guarded([&] {
      // The certificate is known once the page commits.
      if (event == WEBKIT_LOAD_COMMITTED) {
        static_cast<PopupWindow*>(self)->UpdateTitle();
      }
    });
  }

  static void OnWebProcessTerminated(WebKitWebView* view,
                                     WebKitWebProcessTerminationReason,
                                     gpointer) {
    platform::Guarded([&] {
      const char* uri = webkit_web_view_get_uri(view);
      ShowCrashPage(view, uri ? uri : "");
    });
  }

  static void OnDestroy(GtkWidget*, gpointer self) {
    platform::Guarded([&] { delete static_cast<PopupWindow*>(self); });
  }

  // Toplevels belong to the toolkit until destroyed; this reference keeps the
  // window valid for as long as this object exists.
  platform::GObjectPtr<GtkWidget> window_;
  platform::GObjectPtr<WebKitWebView> view_;
};

}  // namespace

GtkWidget* OpenPopupWindow(WebKitWebView* opener) {
  return (new PopupWindow(opener))->view();
}

}  // namespace browser

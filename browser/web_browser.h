#ifndef BROWSER_WEB_BROWSER_H_
#define BROWSER_WEB_BROWSER_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "browser/model/post_data.h"
#include "browser/page_snapshot.h"
#include "platform/control.h"

namespace browser {

// What the browser is about to load; set `cancel` to drop the navigation.
// `post_data` is there for form POSTs the page submits (and for the POST
// Navigate replays); `headers` are those the engine has put on the request so
// far (it adds cookies later). The engine names no target frame, so
// `target_frame_name` stays empty and `flags` zero.
struct BeforeNavigateArgs {
  std::string url;
  int flags = 0;
  std::string target_frame_name;
  std::optional<PostData> post_data;
  Headers headers;
  bool cancel = false;
};

// The embedded web browser a window hosts. Its events come for the page's
// own navigations and its frames', and for the loads the window asks for;
// loads the browser makes for itself (the page that replays a POST, see
// Navigate) stay out of sight. A load that fails shows the browser's own
// error page, and a page whose web process went away a page that says so;
// nothing is retried.
class WebBrowser : public platform::Control {
 public:
  // Which engine process runs the browser's pages.
  enum class Process {
    // One of its own: nothing another browser's pages do reaches it.
    kOwn,
    // The one the other browsers made with kSharedWithWindows use, while one
    // is alive: a window whose browser only waits while another's plays adds
    // no process of its own. A crash of it ends the pages of all of them;
    // each then shows its page that says so and loads again on its own.
    kSharedWithWindows,
  };

  explicit WebBrowser(platform::Container& parent,
                      Process process = Process::kOwn);
  ~WebBrowser() override;

  // The colour the engine draws where no page has drawn: while the first
  // page loads, between two pages and behind a page without a background of
  // its own. Give it before the first load. (Before the engine has drawn
  // anything at all, the view is see-through: the window behind it shows.)
  void SetBackgroundColor(std::uint32_t rgb);
  // Like SetBackgroundColor, until the first page other than a blank one
  // commits; from then on the engine's default shows, so that a page which
  // sets no background looks as it does in any browser.
  void SetBackgroundColorUntilFirstPage(std::uint32_t rgb);
  // Whether the browser's pages may draw with WebGL (the engine's default:
  // yes). Refused, a page's request for a WebGL context gets none, as in a
  // browser without it. Pages loaded from then on see the change.
  void SetWebGLEnabled(bool enabled);

  // An empty address is ignored: there is nothing to go to. A navigation
  // asked for while a blank page asked for earlier has not yet been drawn
  // waits for it, in order; a second blank page asked for meanwhile is the
  // same page.
  void Navigate(const std::string& url);
  // Sends `post_data` as the body when given (the request is then a POST),
  // and `headers` with the request. A body must be a form body (url-encoded,
  // multipart or plain text); it is replayed by submitting an equivalent
  // form, so a multipart body goes out with a new boundary and file parts as
  // text. It goes as from the page `post_data.sender` names, as the engine
  // sends a form from that page. Headers that describe the body or the
  // connection, that say who sends the request, and the cookies, are the
  // engine's.
  // `flags` and `target_frame_name` are not used: the load always replaces
  // the whole page.
  void Navigate(const std::string& url,
                int flags,
                const std::string& target_frame_name,
                const std::optional<PostData>& post_data,
                const Headers& headers);
  // Ends every navigation that is loading or waiting. A blank page asked for
  // just before stays: it replaces the old page rather than being stopped
  // back to it.
  void Stop();

  bool Busy() const;
  std::string LocationURL() const;

  // Runs `code` in the document that is current now, in the page's own
  // world; if another document has replaced it by the time the script
  // arrives, nothing runs. Without a document (before the first load has
  // committed, after the page's process went away) nothing runs either. The
  // result is dropped, and a script that throws is not reported.
  void ExecScript(const std::string& code);

  // Runs `code` like ExecScript and hands its value, as text, to `done` once
  // the page has answered. Nothing comes back when there is no document, when
  // the script throws, or when the browser goes away first.
  void EvaluateScript(const std::string& code,
                      std::function<void(const std::string& value)> done);

  // Whether the page's sound is off: Web Audio and media elements alike. It
  // is on at first and stays as set when another page loads; popups the page
  // opens keep their own.
  void SetMuted(bool muted);
  bool Muted() const;

  // Whether Ctrl with plus, minus or 0 and Ctrl with the wheel zoom the page
  // as in a browser, when the page leaves them to the browser (see PageZoom).
  // Off at first. The zoom stays as set when another page loads.
  void SetZoomEnabled(bool enabled);

  // Takes a picture of what the page shows (see TakePageSnapshot); `done`
  // runs with it unless the browser goes away first.
  void TakeSnapshot(std::function<void(const PageSnapshot&)> done);

  // True when `widget` is the page's widget or inside it.
  bool Contains(GtkWidget* widget) const;

  // Whether the page may take the screen (the Fullscreen API); when it may
  // not, it finds no such API, as in a browser without full screen. Allowed
  // at first.
  void SetFullScreenAllowed(bool allowed);
  // Whether the engine slows the timers of a page that is not shown (its
  // window hidden or minimised) down to about one run a second, as browsers
  // do for a background tab. When it does not, they keep the pace they ask
  // for; the page is still told it is hidden either way. On at first.
  void SetThrottlesWhenHidden(bool throttles);

  std::function<void(BeforeNavigateArgs& args)> OnBeforeNavigate2;
  std::function<void(const std::string& url)> OnNavigateComplete2;
  std::function<void()> OnDocumentComplete;
  std::function<void(const std::string& title)> OnTitleChange;
  std::function<void()> OnDownloadComplete;
  // The page went into full screen, or left it. A window that sets these
  // covers the monitor itself, and the engine leaves the window alone;
  // without them the engine makes the whole window full screen. Either way,
  // in the page's full screen Escape leaves it and every other key reaches
  // the page; and the page leaves it when the window stops covering its
  // monitor.
  std::function<void()> OnEnterFullScreen;
  std::function<void()> OnLeaveFullScreen;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace browser

#endif  // BROWSER_WEB_BROWSER_H_

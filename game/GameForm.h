#ifndef GAME_GAMEFORM_H_
#define GAME_GAMEFORM_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "browser/model/post_data.h"
#include "browser/web_browser.h"
#include "controls/MyImage.h"
#include "game/full_screen_requests.h"
#include "game/game_load_rules.h"
#include "game/repaint_throttle.h"
#include "platform/form.h"
#include "platform/idle_inhibitor.h"
#include "platform/label.h"
#include "platform/message.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/popup_menu.h"
#include "platform/rect.h"
#include "platform/timeout.h"
#include "platform/tray/tray_icon.h"

// The game window (TForm2 in GameForm: names kept from the Windows program):
// a borderless, resizable frame with its own title bar, caption buttons and
// layouts, hosting the game page. Hidden until the launcher hands the game
// over.
class TForm2 : public platform::Form {
 public:
  TForm2();
  ~TForm2() override;

  // game::WindowMode: 0 restores, 1 maximises, 2 toggles between the two
  // layouts; any other value only brings the buttons and the browser in line.
  void SetWindowMode(int mode);
  // The browser fills the content panel.
  void FitBrowser();

  // The two entry points of the hand-off: the intercepted request, and the
  // bare address. The target frame and the source browser are not used.
  void LoadGameRequest(std::int32_t channel_id,
                       const std::string& url,
                       int flags,
                       const std::string& target_frame_name,
                       const std::optional<browser::PostData>& post_data,
                       const browser::Headers& headers,
                       browser::WebBrowser* source);
  void LoadGame(std::int32_t channel_id, const std::string& url);
  // Requests the current address again as a new navigation; a blank page
  // stays as it is.
  void RefreshGame();
  // Stops the browser and ends the process with status 0.
  [[noreturn]] void ExitGame();
  // Empties the engine's caches (the name is the Windows program's) in the
  // background; cookies and the pages' stored data stay. Nothing is
  // shown to the player; the benchmarks' timing marks note its end.
  void DeleteIECache();
  // Covers the monitor with the game page alone, or brings the window back
  // as it was; the page is not told. Ends the page's own full screen too.
  void ToggleFullScreen();
  // Brings the window to the player: back from the tray as a click on the
  // tray icon brings it, or up from the task bar, then to the front.
  // `startup_id` as for Form::BringToFront.
  void ShowToPlayer(const std::string& startup_id);
  // Shows the window once its game page has loaded, or sooner, once the
  // player would notice the wait; `before_show` runs first.
  void ShowOnceGameLoads(std::function<void()> before_show);

  // The game window's application-wide message filter: F5, F9, F11 and F12
  // are the window's own, every other key reaches the page.
  void AEMessage(const platform::Message& message, bool& handled);

  // The title bar, and its background picture.
  platform::Panel Panel1;
  platform::Picture Image3;
  // The caption buttons' panel.
  platform::Panel Panel3;
  // The menu button.
  TGraphicControl1 GraphicControl14;
  // The minimise button.
  TGraphicControl1 GraphicControl13;
  // The maximise button.
  TGraphicControl1 GraphicControl12;
  // The restore button, in the maximise button's place.
  TGraphicControl1 GraphicControl15;
  // The close button.
  TGraphicControl1 GraphicControl11;
  // The logo panel, with the logo and the page title.
  platform::Panel Panel4;
  platform::Picture Image1;
  platform::Label Label1;
  // The content panel, which holds the game.
  platform::Panel Panel2;
  browser::WebBrowser WebBrowser1;
  // Texts kept for an exit question.
  platform::Label Label2;
  platform::Label Label3;
  // The game menu.
  platform::PopupMenu PopupMenu1;
  // Game menu: loads the current page again (F5).
  platform::MenuItem N1;
  // Game menu: hides the window to the tray, or brings it back (F9).
  platform::MenuItem N2;
  // Game menu: empties the engine's caches.
  platform::MenuItem N3;
  // Game menu, never shown: restores the window's layout.
  platform::MenuItem N4;
  // Game menu, never shown: ends the game.
  platform::MenuItem N5;
  // The tray menu.
  platform::PopupMenu PopupMenu2;
  // Tray menu: ends the game.
  platform::MenuItem N6;
  // Tray menu: brings the window back from the tray.
  platform::MenuItem N7;
  // Game menu: covers the monitor with the game, or gives the window back
  // (F11).
  platform::MenuItem N8;
  // Game menu: turns the game's sound off or on, as its caption says.
  platform::MenuItem N9;
  // Game menu: saves a screenshot of the game (F12).
  platform::MenuItem N10;
  // Tray menu: turns the game's sound off or on, as N9 does.
  platform::MenuItem N11;
  // Shows while the window is hidden to the tray; opens PopupMenu2.
  platform::TrayIcon TrayIcon1;

  // The window's own layout; the system's state stays normal in both.
  bool IsMaximized = false;
  // A load entry point has been called; never cleared.
  bool GameLoaded = false;
  // The channel id the last load call passed.
  std::int32_t ChannelId = 0;

 protected:
  void FormCreate() override;
  void FormResize() override;
  void FormMaximizedChange(bool maximized) override;
  void FormFullScreenChange(bool full_screen) override;
  // The screen is kept awake while the window shows.
  void FormShownChange(bool shown) override;
  // A close by the desktop ends the game as the exit action does: a hidden
  // window would leave a process running with nothing to bring it back.
  void FormCloseQuery(bool& can_close) override;
  std::optional<platform::HitCode> HitTest(int screen_x,
                                           int screen_y) const override;

 private:
  // The show ShowOnceGameLoads holds back, if it still does.
  void ShowHeldWindow();
  // The maximise button in the restored layout, the restore button in the
  // maximised one.
  void ShowLayoutButtons();
  void Panel1MouseDown(const GdkEventButton& press);
  void Panel1DblClick();
  void Panel1Enter();
  void TitleBarPainted();
  void GraphicControl12Click(TGraphicControl1* sender);
  void GraphicControl15Click(TGraphicControl1* sender);
  void GraphicControl13Click(TGraphicControl1* sender);
  void GraphicControl14Click(TGraphicControl1* sender);
  void GraphicControl11Click(TGraphicControl1* sender);
  void WebBrowser1DocumentComplete();
  void WebBrowser1DownloadComplete();
  void WebBrowser1EnterFullScreen();
  void WebBrowser1LeaveFullScreen();
  void N1Click();
  void N2Click();
  void N3Click();
  void N4Click();
  void N5Click();
  void N6Click();
  void N7Click();
  void N8Click();
  void N9Click();
  void N10Click();
  void N11Click();
  void TrayIcon1Click();
  void TrayIcon1HostLost();

  // Hides the window to the tray (or minimises it where there is no tray),
  // or brings it back when hidden.
  void ToggleTray();
  void ShowFromTray();
  // Turns the game's sound off, or on again.
  void ToggleSound();
  // The sound items say what a click on them does now.
  void ShowSoundCaptions();
  void TakeScreenshot();

  // Asks the window system to cover the monitor, or to give the window back
  // its place, as the full-screen requests now say.
  void FollowFullScreenRequests();

  void InstallMessageFilter();
  void ApplyAdjustments(const std::string& url, game::LoadEntry entry);
  // Places the size-dependent controls for a window of `width` x `height`.
  void LayOut(int width, int height);

  // The menus read traditional characters.
  bool traditional_captions_ = false;
  // The primary monitor's work area, read once at creation.
  platform::Rect work_area_;
  game::RepaintThrottle title_bar_repaints_;
  // What runs before the held show; empty once the window has shown.
  std::function<void()> before_show_;
  platform::Timeout show_hold_;
  game::FullScreenRequests full_screen_requests_;
  // Whether the window has asked to cover its monitor.
  bool asked_full_screen_ = false;
  // Whether the window system has it cover its monitor: it then shows the
  // page alone, without title bar or frame.
  bool full_screen_ = false;
  platform::IdleInhibitor idle_inhibitor_;
};

extern TForm2* Form2;

#endif  // GAME_GAMEFORM_H_

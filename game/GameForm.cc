#include "game/GameForm.h"

#include <cstdlib>
#include <utility>

#include "assets/assets.h"
#include "browser/cache_purge.h"
#include "browser/renderer_setup.h"
#include "controls/artwork_skin.h"
#include "game/game_hit_test.h"
#include "game/game_hot_keys.h"
#include "game/game_screenshot.h"
#include "game/game_window_geometry.h"
#include "platform/application.h"
#include "platform/browser_placement.h"
#include "platform/desktop.h"
#include "platform/tick_clock.h"
#include "platform/timing_marks.h"

TForm2* Form2 = nullptr;

namespace {

constexpr std::uint32_t kMaroon = 0x800000;
// The tooltip colours of a classic desktop: text on a pale yellow ground.
constexpr std::uint32_t kInfoBackground = 0xffffe1;
constexpr std::uint32_t kInfoText = 0x000000;
constexpr int kButtonSize = 30;
constexpr int kLogoPanelWidth = 313;
constexpr platform::Rect kLogo = {0, 0, 146, 30};
constexpr int kPageTitleLeft = 152;
constexpr int kPageTitleTop = 8;
// Where the old browser control sat in its panel.
constexpr int kBrowserOffset = -3;
// How long the hand-off may keep the log-in page in view while the game page
// loads: a wait the player does not notice.
constexpr unsigned kLongestShowHoldMs = 100;

// The menus' captions; one channel reads traditional characters.
struct MenuCaptions {
  const char* refresh;
  const char* hide_show;
  const char* clean_cache;
  const char* exit;
  const char* open;
  const char* full_screen;
  const char* screenshot;
  // What the sound items say while the sound is on, and while it is off.
  const char* mute;
  const char* unmute;
};
constexpr MenuCaptions kSimplifiedCaptions = {
    "刷新", "隐藏/显示", "清理缓存", "退出",     "打开",
    "全屏", "截图",      "静音",     "取消静音",
};
constexpr MenuCaptions kTraditionalCaptions = {
    "刷新",   "隱藏/顯示", "清理快取", "退出",     "打開",
    "全螢幕", "截圖",      "靜音",     "取消靜音",
};
// What the desktop may show of who keeps the screen awake while the game
// window shows.
constexpr char kIdleInhibitApplication[] = "Zerikath";
constexpr char kIdleInhibitReason[] = "Playing Zerikath";

// Removes the scroll bars from the element that carries them: the root
// element in standards mode, the body in quirks mode.
constexpr char kHideScrollBarsScript[] =
    "(function () {"
    "  var root = String(document.compatMode).toLowerCase() === 'css1compat'"
    "      ? document.documentElement : document.body;"
    "  if (root) { root.style.overflow = 'hidden'; }"
    "})();";
constexpr char kRemoveBodyBorderScript[] =
    "if (document.body && document.body.style) {"
    "  document.body.style.border = 'none';"
    "  document.body.style.borderWidth = '';"
    "}";

void Skin(TGraphicControl1& button, int left, const assets::SkinPaths& paths) {
  button.SetBounds(left, 0, kButtonSize, kButtonSize);
  controls::LoadSkin(button, paths);
}

}  // namespace

TForm2::TForm2()
    : Panel1(*this),
      Image3(Panel1),
      Panel3(Panel1),
      GraphicControl14(Panel3),
      GraphicControl13(Panel3),
      GraphicControl12(Panel3),
      GraphicControl15(Panel3),
      GraphicControl11(Panel3),
      Panel4(Panel1),
      Image1(Panel4),
      Label1(Panel4, "   "),
      Panel2(*this),
      WebBrowser1(Panel2, browser::WebBrowser::Process::kSharedWithWindows),
      Label2(*this, "提示"),
      Label3(*this, "游戏正在运行中，您确定要退出游戏？"),
      N1(PopupMenu1, kSimplifiedCaptions.refresh, "F5"),
      N2(PopupMenu1, kSimplifiedCaptions.hide_show, "F9"),
      N3(PopupMenu1, kSimplifiedCaptions.clean_cache),
      N4(PopupMenu1, "重置窗口"),
      N5(PopupMenu1, kSimplifiedCaptions.exit),
      N6(PopupMenu2, kSimplifiedCaptions.exit),
      N7(PopupMenu2, kSimplifiedCaptions.open),
      N8(PopupMenu1, kSimplifiedCaptions.full_screen, "F11"),
      N9(PopupMenu1, kSimplifiedCaptions.mute),
      N10(PopupMenu1, kSimplifiedCaptions.screenshot, "F12"),
      N11(PopupMenu2, kSimplifiedCaptions.mute),
      TrayIcon1(PopupMenu2, assets::LoadPicture(assets::kGameTrayIcon).get()),
      idle_inhibitor_(kIdleInhibitApplication, kIdleInhibitReason) {
  SetCaption("Zerikath");
  // A tray that names its icons tells the instances apart as the task bar
  // does; an unnamed instance's icon has no title, as it always had.
  if (!platform::Application::Get().instance_name().empty()) {
    TrayIcon1.SetTitle(platform::Application::Get().TitleOf(Caption()));
  }
  SetColor(0x000000);
  SetMinimumSize(game::kMinimumWidth, game::kMinimumHeight);
  SetIcons({assets::LoadPicture(assets::kAppIcon64).get(),
            assets::LoadPicture(assets::kAppIcon128).get()});

  Panel1.SetColor(kMaroon);
  Image3.SetPicture(assets::LoadPicture(assets::kGameTitleGradient).get());
  Image3.SetStretch(true);
  Panel3.SetColor(kMaroon);
  Skin(GraphicControl14, 0, assets::kGameMenu);
  Skin(GraphicControl13, 31, assets::kGameMinimise);
  Skin(GraphicControl12, 62, assets::kGameMaximise);
  Skin(GraphicControl15, 62, assets::kGameRestore);
  Skin(GraphicControl11, 93, assets::kGameClose);
  Panel4.SetColor(kMaroon);
  Panel4.SetBounds(0, 0, kLogoPanelWidth, kButtonSize);
  Image1.SetBounds(kLogo);
  Image1.SetPicture(assets::LoadPicture(assets::kGameLogo).get());
  Label1.SetPosition(kPageTitleLeft, kPageTitleTop);
  Label1.SetColor(kInfoBackground);
  Panel2.SetColor(kInfoText);
  // No white view before the game's first page; from then on the engine's
  // default, so a page without a background looks as it does in a browser.
  WebBrowser1.SetBackgroundColorUntilFirstPage(kInfoText);
  // Hidden to the tray or minimised, the game goes on at its own pace: its
  // clock, its heartbeat to the server and its timed requests.
  WebBrowser1.SetThrottlesWhenHidden(false);
  // Games made for small screens are small on large ones.
  WebBrowser1.SetZoomEnabled(true);
  // Offered where the machine draws it about as fast as a canvas.
  WebBrowser1.SetWebGLEnabled(browser::GameViewOffersWebGlHere());
  Label2.SetVisible(false);
  Label3.SetVisible(false);
  N4.SetVisible(false);
  N5.SetVisible(false);
  LayOut(1000, 620);

  using Click = TGraphicControl1::ClickHandler;
  GraphicControl12.SetOnClick(
      Click::Bind<&TForm2::GraphicControl12Click>(this));
  GraphicControl15.SetOnClick(
      Click::Bind<&TForm2::GraphicControl15Click>(this));
  GraphicControl13.SetOnClick(
      Click::Bind<&TForm2::GraphicControl13Click>(this));
  GraphicControl14.SetOnClick(
      Click::Bind<&TForm2::GraphicControl14Click>(this));
  GraphicControl11.SetOnClick(
      Click::Bind<&TForm2::GraphicControl11Click>(this));
  // The background picture has no surface of its own: presses on it are the
  // title bar's.
  Panel1.OnMouseDown = [this](const GdkEventButton& press) {
    Panel1MouseDown(press);
  };
  Panel1.OnDblClick = [this] { Panel1DblClick(); };
  Panel1.SetTabStop(true);
  Panel1.OnEnter = [this] { Panel1Enter(); };
  Panel1.OnPaint = [this] { TitleBarPainted(); };
  WebBrowser1.OnDocumentComplete = [this] { WebBrowser1DocumentComplete(); };
  WebBrowser1.OnDownloadComplete = [this] { WebBrowser1DownloadComplete(); };
  WebBrowser1.OnEnterFullScreen = [this] { WebBrowser1EnterFullScreen(); };
  WebBrowser1.OnLeaveFullScreen = [this] { WebBrowser1LeaveFullScreen(); };
  N1.OnClick = [this] { N1Click(); };
  N2.OnClick = [this] { N2Click(); };
  N3.OnClick = [this] { N3Click(); };
  N4.OnClick = [this] { N4Click(); };
  N5.OnClick = [this] { N5Click(); };
  N6.OnClick = [this] { N6Click(); };
  N7.OnClick = [this] { N7Click(); };
  N8.OnClick = [this] { N8Click(); };
  N9.OnClick = [this] { N9Click(); };
  N10.OnClick = [this] { N10Click(); };
  N11.OnClick = [this] { N11Click(); };
  TrayIcon1.OnClick = [this] { TrayIcon1Click(); };
  TrayIcon1.OnHostLost = [this] { TrayIcon1HostLost(); };

  GameLoaded = false;
}

TForm2::~TForm2() = default;

void TForm2::FormCreate() {
  IsMaximized = false;
  // Without a monitor to ask, the window keeps its design size.
  work_area_ = platform::PrimaryWorkArea().value_or(game::kFallbackWorkArea);
  // Created at the restored layout's size and centred in the work area,
  // which is where it first shows.
  const platform::Rect bounds = game::RestoredBounds(work_area_);
  SetBounds(bounds);
  LayOut(bounds.width, bounds.height);
  // The view has its size from the start, shown or not: the game page may
  // run before the window's first resize, and a game that sizes its canvas
  // once would draw it at none.
  FitBrowser();
  GraphicControl15.SetVisible(false);
  WebBrowser1.SetVisible(false);
  WebBrowser1.Navigate("about:blank");
}

void TForm2::SetWindowMode(int mode) {
  const game::WindowModeChange change =
      game::ChangeWindowMode(mode, IsMaximized, work_area_);
  if (!platform::ProgramPlacesWindows()) {
    // The compositor maximises the window to the work area and places it
    // when it restores it; the layout follows what it reports.
    if (change.is_maximized != IsMaximized) {
      AskMaximized(change.is_maximized);
    }
    return;
  }
  IsMaximized = change.is_maximized;
  if (change.bounds) {
    SetBounds(*change.bounds);
    // The window takes its new size only when the window system says so;
    // its controls follow at once, as they will then.
    LayOut(change.bounds->width, change.bounds->height);
  }
  ShowLayoutButtons();
  FitBrowser();
}

void TForm2::ShowLayoutButtons() {
  GraphicControl12.SetVisible(!IsMaximized);
  GraphicControl15.SetVisible(IsMaximized);
}

void TForm2::FormMaximizedChange(bool maximized) {
  if (platform::ProgramPlacesWindows() || maximized == IsMaximized) {
    return;
  }
  // Its new size comes with it, and FormResize lays the window out.
  IsMaximized = maximized;
  ShowLayoutButtons();
}

void TForm2::FitBrowser() {
  WebBrowser1.SetBounds(platform::BrowserBoundsInPanel(
      kBrowserOffset, kBrowserOffset, Panel2.Width(), Panel2.Height()));
}

void TForm2::LoadGameRequest(std::int32_t channel_id,
                             const std::string& url,
                             int flags,
                             const std::string& /*target_frame_name*/,
                             const std::optional<browser::PostData>& post_data,
                             const browser::Headers& headers,
                             browser::WebBrowser* /*source*/) {
  InstallMessageFilter();
  ChannelId = channel_id;
  GameLoaded = true;
  WebBrowser1.Navigate(url, flags, "_self", post_data, headers);
  ApplyAdjustments(url, game::LoadEntry::kRequest);
}

void TForm2::LoadGame(std::int32_t channel_id, const std::string& url) {
  InstallMessageFilter();
  ChannelId = channel_id;
  WebBrowser1.Navigate(url);
  GameLoaded = true;
  ApplyAdjustments(url, game::LoadEntry::kAddress);
}

void TForm2::RefreshGame() {
  const std::string location = WebBrowser1.LocationURL();
  if (game::RefreshesLocation(location)) {
    WebBrowser1.Navigate(location);
  }
}

void TForm2::ExitGame() {
  WebBrowser1.Stop();
  Close();
  // The window's hiding is reported to it only by the loop, which does not
  // turn again.
  idle_inhibitor_.ReleaseNow();
  // The runtime's normal exit, so that exit handlers run.
  std::exit(0);
}

void TForm2::DeleteIECache() {
  browser::PurgeCache([] { platform::TimingMark("cache-purged"); });
}

void TForm2::AEMessage(const platform::Message& message, bool& handled) {
  switch (game::HotKeyFor(message, GameLoaded)) {
    case game::HotKey::kRefresh:
      RefreshGame();
      handled = true;
      break;
    case game::HotKey::kToggleTray:
      ToggleTray();
      handled = true;
      break;
    case game::HotKey::kToggleFullScreen:
      ToggleFullScreen();
      handled = true;
      break;
    case game::HotKey::kScreenshot:
      TakeScreenshot();
      handled = true;
      break;
    case game::HotKey::kNone:
      break;
  }
}

void TForm2::ToggleTray() {
  switch (game::TrayToggle(Visible(), TrayIcon1.HostAvailable())) {
    case game::TrayMove::kHideToTray:
      TrayIcon1.SetVisible(true);
      Hide();
      break;
    case game::TrayMove::kMinimize:
      Minimize();
      break;
    case game::TrayMove::kShowFromTray:
      ShowFromTray();
      break;
  }
}

void TForm2::ToggleFullScreen() {
  full_screen_requests_.PlayerToggled();
  FollowFullScreenRequests();
}

void TForm2::WebBrowser1EnterFullScreen() {
  full_screen_requests_.PageEntered();
  FollowFullScreenRequests();
}

void TForm2::WebBrowser1LeaveFullScreen() {
  full_screen_requests_.PageLeft();
  FollowFullScreenRequests();
}

void TForm2::FollowFullScreenRequests() {
  const bool cover = full_screen_requests_.CoversMonitor();
  if (cover == asked_full_screen_) {
    return;
  }
  asked_full_screen_ = cover;
  AskFullScreen(cover);
}

void TForm2::FormFullScreenChange(bool full_screen) {
  full_screen_ = full_screen;
  LayOut(Width(), Height());
  FitBrowser();
  // Back as it was: the window system gives it back its place and size, and
  // its layout (maximised or restored) never changed meanwhile.
  if (!full_screen && !asked_full_screen_) {
    WebBrowser1.SetFocus();
  }
}

void TForm2::FormShownChange(bool shown) {
  if (shown) {
    idle_inhibitor_.Inhibit();
  } else {
    idle_inhibitor_.Release();
  }
}

void TForm2::ShowToPlayer(const std::string& startup_id) {
  // Shown with the asking start's id, the window may take the focus.
  BringToFront(startup_id);
  if (TrayIcon1.Visible()) {
    ShowFromTray();
  }
}

void TForm2::ShowFromTray() {
  Show();
  TrayIcon1.SetVisible(false);
}

void TForm2::ToggleSound() {
  WebBrowser1.SetMuted(!WebBrowser1.Muted());
  ShowSoundCaptions();
}

void TForm2::ShowSoundCaptions() {
  const MenuCaptions& captions =
      traditional_captions_ ? kTraditionalCaptions : kSimplifiedCaptions;
  const char* caption = WebBrowser1.Muted() ? captions.unmute : captions.mute;
  N9.SetCaption(caption);
  N11.SetCaption(caption);
}

void TForm2::TakeScreenshot() {
  game::TakeScreenshot(WebBrowser1);
}

void TForm2::InstallMessageFilter() {
  platform::Application::Get().SetOnMessage(
      [this](const platform::Message& message, bool& handled) {
        AEMessage(message, handled);
      });
}

void TForm2::ApplyAdjustments(const std::string& url, game::LoadEntry entry) {
  const game::LoadAdjustments adjustments =
      game::AdjustmentsFor(ChannelId, url, entry);
  if (adjustments.hide_page_title) {
    Label1.SetVisible(false);
  }
  if (adjustments.maximise) {
    SetWindowMode(game::kMaximiseWindow);
  }
  if (adjustments.traditional_captions) {
    N1.SetCaption(kTraditionalCaptions.refresh);
    N2.SetCaption(kTraditionalCaptions.hide_show);
    N3.SetCaption(kTraditionalCaptions.clean_cache);
    N6.SetCaption(kTraditionalCaptions.exit);
    N7.SetCaption(kTraditionalCaptions.open);
    N8.SetCaption(kTraditionalCaptions.full_screen);
    N10.SetCaption(kTraditionalCaptions.screenshot);
    traditional_captions_ = true;
    ShowSoundCaptions();
  }
  if (adjustments.hide_clean_cache) {
    N3.SetVisible(false);
  }
  if (adjustments.narrow_logo_panel) {
    Panel4.SetBounds(0, 0, game::kNarrowLogoPanelWidth, kButtonSize);
  }
}

void TForm2::FormCloseQuery(bool&) {
  ExitGame();
}

void TForm2::FormResize() {
  // A resized window is redrawn in full anyway.
  LayOut(Width(), Height());
  FitBrowser();
}

void TForm2::LayOut(int width, int height) {
  Panel1.SetVisible(!full_screen_);
  if (full_screen_) {
    Panel2.SetBounds(0, 0, width, height);
    return;
  }
  const game::FrameLayout layout = game::LayOutFrame({width, height});
  Panel1.SetBounds(layout.title_bar);
  Image3.SetBounds(layout.title_picture);
  Panel3.SetBounds(layout.caption_buttons);
  Panel2.SetBounds(layout.content);
}

std::optional<platform::HitCode> TForm2::HitTest(int screen_x,
                                                 int screen_y) const {
  // Covering its monitor, the window has no frame to resize it by.
  if (full_screen_) {
    return std::nullopt;
  }
  return game::GameHitTest(screen_x, screen_y, Bounds(), IsMaximized);
}

void TForm2::Panel1MouseDown(const GdkEventButton& press) {
  if (!IsMaximized && press.button == GDK_BUTTON_PRIMARY) {
    MoveWithPointer(press);
  }
}

void TForm2::Panel1DblClick() {
  SetWindowMode(game::kToggleWindowLayout);
}

void TForm2::Panel1Enter() {
  FitBrowser();
}

void TForm2::TitleBarPainted() {
  if (title_bar_repaints_.ShouldRepaint(platform::TickCount())) {
    Panel1.Repaint();
  }
}

void TForm2::GraphicControl12Click(TGraphicControl1*) {
  SetWindowMode(game::kMaximiseWindow);
}

void TForm2::GraphicControl15Click(TGraphicControl1*) {
  SetWindowMode(game::kRestoreWindow);
}

void TForm2::GraphicControl13Click(TGraphicControl1*) {
  Minimize();
}

void TForm2::GraphicControl14Click(TGraphicControl1*) {
  // Beside the minimise button: 150 pixels left of it, 20 below its top.
  PopupMenu1.PopupAt(GraphicControl13.widget(), -150, 20);
}

void TForm2::GraphicControl11Click(TGraphicControl1*) {
  ExitGame();
}

void TForm2::ShowOnceGameLoads(std::function<void()> before_show) {
  before_show_ = std::move(before_show);
  show_hold_.Start(kLongestShowHoldMs, [this] { ShowHeldWindow(); });
}

void TForm2::ShowHeldWindow() {
  if (!before_show_) {
    return;
  }
  show_hold_.Stop();
  std::exchange(before_show_, nullptr)();
  Show();
  platform::TimingMark("game-window-shown");
}

void TForm2::WebBrowser1DocumentComplete() {
  // The blank page of the window's creation is not the game's.
  if (!GameLoaded) {
    return;
  }
  ShowHeldWindow();
  WebBrowser1.SetVisible(true);
  platform::TimingMark("game-view-shown");
  if (!WebBrowser1.Busy()) {
    WebBrowser1.ExecScript(kHideScrollBarsScript);
  }
  WebBrowser1.SetFocus();
  WebBrowser1.ExecScript(kRemoveBodyBorderScript);
  // The engine may report a new page's title only after its completion, so
  // the title is read from the page itself.
  WebBrowser1.EvaluateScript(
      "document.title",
      [this](const std::string& title) { Label1.SetText(title); });
}

void TForm2::WebBrowser1DownloadComplete() {
  if (GameLoaded) {
    FitBrowser();
  }
}

void TForm2::N1Click() {
  RefreshGame();
}

void TForm2::N2Click() {
  ToggleTray();
}

void TForm2::N3Click() {
  DeleteIECache();
}

void TForm2::N4Click() {
  SetWindowMode(game::kRestoreWindow);
}

void TForm2::N5Click() {
  ExitGame();
}

void TForm2::N6Click() {
  ExitGame();
}

void TForm2::N7Click() {
  ShowFromTray();
}

void TForm2::N8Click() {
  ToggleFullScreen();
}

void TForm2::N9Click() {
  ToggleSound();
}

void TForm2::N10Click() {
  TakeScreenshot();
}

void TForm2::N11Click() {
  ToggleSound();
}

void TForm2::TrayIcon1Click() {
  ShowFromTray();
}

void TForm2::TrayIcon1HostLost() {
  // The last tray went away with the icon in it: nothing could bring the
  // window back, so it comes back now.
  ShowFromTray();
}

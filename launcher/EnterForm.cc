#include "launcher/EnterForm.h"

#include "assets/assets.h"
#include "browser/web_data_folders.h"
#include "channels/login_preset.h"
#include "controls/artwork_skin.h"
#include "game/GameForm.h"
#include "launcher/desktop_shortcut.h"
#include "launcher/hand_off_address.h"
#include "launcher/launcher_rules.h"
#include "launcher/login_page_scripts.h"
#include "launcher/web_address.h"
#include "platform/application.h"
#include "platform/browser_placement.h"
#include "platform/desktop.h"
#include "platform/message_box.h"
#include "platform/shape.h"
#include "platform/shell.h"
#include "platform/timing_marks.h"

TForm1* Form1 = nullptr;

namespace {

constexpr int kFormLeft = 360;
constexpr int kFormTop = 125;
constexpr int kFormWidth = 1134;
constexpr int kFormHeight = 691;
constexpr platform::Rect kPanel1 = {370, 195, 675, 360};
constexpr platform::Rect kCloseButton = {1050, 60, 36, 36};
constexpr platform::Rect kSiteButton = {448, 119, 130, 60};
constexpr platform::Rect kRechargeButton = {594, 119, 130, 60};
constexpr platform::Rect kServiceButton = {741, 119, 130, 60};
constexpr platform::Rect kForumButton = {888, 120, 130, 60};
constexpr platform::Rect kEdit1 = {120, 584, 366, 21};
constexpr platform::Rect kButton1 = {492, 582, 93, 25};

// Puts the skin button into its panel, filling it, with its three pictures.
void Fill(platform::Panel& panel,
          const platform::Rect& bounds,
          TGraphicControl1& button,
          const assets::SkinPaths& paths) {
  panel.SetBounds(bounds);
  button.SetBounds(0, 0, bounds.width, bounds.height);
  controls::LoadSkin(button, paths);
}

}  // namespace

TForm1::TForm1()
    : Image1(*this),
      Panel1(*this),
      WebBrowser1(Panel1, browser::WebBrowser::Process::kSharedWithWindows),
      Panel_CloseBtn(*this),
      GraphicControl11(Panel_CloseBtn),
      Btn_YXGW_Panel(*this),
      GraphicControl12(Btn_YXGW_Panel),
      Btn_KSCZ_Panel(*this),
      GraphicControl13(Btn_KSCZ_Panel),
      Panel2(*this),
      GraphicControl14(Panel2),
      Panel3(*this),
      GraphicControl15(Panel3),
      Edit1(*this),
      Button1(*this, "刷新（GO）") {
  SetCaption("Zerikath");
  SetBounds(kFormLeft, kFormTop, kFormWidth, kFormHeight);

  Image1.SetBounds(0, 0, 1115, 691);
  Image1.SetPicture(assets::LoadPicture(assets::kLauncherBackground).get());
  Panel1.SetBounds(kPanel1);
  Panel1.SetColor(0x000000);
  // While the first page loads, and between pages, the page area already
  // has the colour every launcher page gets: no white shows in the artwork.
  WebBrowser1.SetBackgroundColor(launcher::kPageBackgroundColor);
  // The launcher is a shaped window round its artwork: a log-in page has no
  // business covering the screen. Its popups are windows of their own, and
  // may.
  WebBrowser1.SetFullScreenAllowed(false);
  PlaceBrowser(-2, -2);
  Fill(Panel_CloseBtn, kCloseButton, GraphicControl11, assets::kLauncherClose);
  Fill(Btn_YXGW_Panel, kSiteButton, GraphicControl12, assets::kLauncherSite);
  Fill(Btn_KSCZ_Panel, kRechargeButton, GraphicControl13,
       assets::kLauncherRecharge);
  Fill(Panel2, kServiceButton, GraphicControl14, assets::kLauncherService);
  Fill(Panel3, kForumButton, GraphicControl15, assets::kLauncherForum);
  Edit1.SetBounds(kEdit1);
  Edit1.SetText(std::string(channels::kLoginPreset));
  Button1.SetBounds(kButton1);

  using Click = TGraphicControl1::ClickHandler;
  GraphicControl11.SetOnClick(
      Click::Bind<&TForm1::GraphicControl11Click>(this));
  GraphicControl12.SetOnClick(Click::Bind<&TForm1::GraphicControl1Click>(this));
  GraphicControl13.SetOnClick(
      Click::Bind<&TForm1::GraphicControl13Click>(this));
  GraphicControl14.SetOnClick(
      Click::Bind<&TForm1::GraphicControl14Click>(this));
  GraphicControl15.SetOnClick(
      Click::Bind<&TForm1::GraphicControl15Click>(this));
  Button1.OnClick = [this] { Button1Click(); };
  WebBrowser1.OnBeforeNavigate2 = [this](browser::BeforeNavigateArgs& args) {
    WebBrowser1BeforeNavigate2(args);
  };
  WebBrowser1.OnNavigateComplete2 = [this](const std::string& url) {
    WebBrowser1NavigateComplete2(url);
  };
  WebBrowser1.OnDocumentComplete = [this] { WebBrowser1DocumentComplete(); };
  WebBrowser1.OnTitleChange = [this](const std::string& text) {
    WebBrowser1TitleChange(text);
  };

  // Only the browser, the address box and the Go button take the keyboard.
  SetFocusChain({&Panel1, &Edit1, &Button1});
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
  platform::Application::Get().SetOnMessage(
      [this](const platform::Message& message, bool& handled) {
        AEMessage(message, handled);
      });
  WebBrowser1.Navigate("about:blank");
  Edit1.SetVisible(false);
  Button1.SetVisible(false);
  std::string login_page;
  if (state_.channel_id == 0) {
    WebBrowser1.Navigate("about:blank");
    Edit1.SetVisible(true);
    Button1.SetVisible(true);
  } else if (const channels::ChannelRow* row =
                 channels::FindChannel(state_.channel_id)) {
    login_page = row->login;
    if (row->caption) {
      SetCaption(std::string(*row->caption));
    }
  }
  UpdateShape();
  CreateShortcut();
  // The player learns that log-ins were lost, or will not be kept, before
  // logging in.
  TellThePlayer(browser::TakeWebDataNotices(), [this, login_page] {
    if (!login_page.empty()) {
      WebBrowser1.Navigate(login_page);
    }
  });
}

void TForm1::TellThePlayer(const std::vector<std::string>& notices,
                           std::function<void()> then) {
  if (notices.empty()) {
    then();
    return;
  }
  std::string text;
  for (const std::string& notice : notices) {
    text += (text.empty() ? "" : "\n") + notice;
  }
  // Once the loop runs, which shows the window first: the box goes over it.
  notice_.Start(0, [this, text, then = std::move(then)] {
    platform::ShowMessage(*this, text, then);
  });
}

void TForm1::AEMessage(const platform::Message& message, bool& handled) {
  if (launcher::LauncherDropsMessage(message,
                                     WebBrowser1.Contains(message.target))) {
    handled = true;
  }
}

void TForm1::RunScript(const std::string& script) {
  WebBrowser1.ExecScript(script);
}

void TForm1::ShowToPlayer(const std::string& startup_id) {
  if (state_.game_started) {
    Form2->ShowToPlayer(startup_id);
  } else {
    BringToFront(startup_id);
  }
}

std::optional<platform::HitCode> TForm1::HitTest(int screen_x,
                                                 int screen_y) const {
  return launcher::LauncherHitTest(screen_x, screen_y, Bounds());
}

void TForm1::GraphicControl11Click(TGraphicControl1*) {
  WebBrowser1.Stop();
  Close();
}

void TForm1::GraphicControl1Click(TGraphicControl1*) {
  OpenLink(channels::LinkColumn::kSite);
}

void TForm1::GraphicControl13Click(TGraphicControl1*) {
  OpenLink(channels::LinkColumn::kRecharge);
}

void TForm1::GraphicControl14Click(TGraphicControl1*) {
  OpenLink(channels::LinkColumn::kService);
}

void TForm1::GraphicControl15Click(TGraphicControl1*) {
  OpenLink(channels::LinkColumn::kForum);
}

void TForm1::Button1Click() {
  WebBrowser1.Navigate(Edit1.Text());
}

void TForm1::WebBrowser1BeforeNavigate2(browser::BeforeNavigateArgs& args) {
  if (state_.game_started) {
    // The log-in page may still be in view and running: it goes nowhere
    // now, least of all to a second game, but to its end.
    args.cancel = args.url != "about:blank";
    return;
  }
  const launcher::GameStart start = launcher::GameStartFor(args.url);
  if (start == launcher::GameStart::kNone) {
    return;
  }
  args.cancel = true;
  if (start == launcher::GameStart::kHandOff) {
    const std::string game = launcher::GameAddressOf(args.url);
    HandOverToGameWindow(game, [&] {
      Form2->LoadGameRequest(state_.channel_id, game, args.flags,
                             args.target_frame_name, args.post_data,
                             args.headers, &WebBrowser1);
    });
  } else {
    HandOverToGameWindow(args.url,
                         [&] { Form2->LoadGame(state_.channel_id, args.url); });
  }
}

void TForm1::WebBrowser1NavigateComplete2(const std::string& url) {
  if (state_.first_navigation && url == "about:blank") {
    RunScript(launcher::kLoadingTextScript);
    RunScript(launcher::kPageBackgroundScript);
    RunScript(launcher::kNoScrollBarScript);
    state_.first_navigation = false;
  } else if (launcher::IsHandOffAddress(url)) {
    // A hand-off the before-navigate handler did not stop. The engine asks
    // about every navigation first, so this is a safety net only.
    const std::string game = launcher::GameAddressOf(url);
    HandOverToGameWindow(game,
                         [&] { Form2->LoadGame(state_.channel_id, game); });
  }
}

void TForm1::WebBrowser1DocumentComplete() {
  if (state_.game_started || WebBrowser1.Busy()) {
    return;
  }
  RunScript(launcher::kPageBackgroundScript);
  // A log-in page with scroll bars inside the artwork looks broken, and a
  // page may never change its title; hide them on completion as well.
  RunScript(launcher::kHideOverflowScript);
  PlaceBrowser(-3, -2);
}

void TForm1::WebBrowser1TitleChange(const std::string& text) {
  if (text.empty()) {
    return;
  }
  RunScript(launcher::kHideOverflowScript);
}

void TForm1::OpenLink(channels::LinkColumn column) {
  const std::optional<channels::LinkCell> cell =
      channels::FindLink(state_.channel_id, column);
  if (!cell) {
    return;
  }
  const std::string address(cell->address);
  switch (cell->method) {
    case channels::OpenMethod::kPopupScript:
      RunScript(channels::PopupScript(address));
      break;
    case channels::OpenMethod::kShellOpen:
      platform::ShellOpen(*this, address);
      break;
    case channels::OpenMethod::kLauncherNavigation:
      WebBrowser1.Navigate(address);
      break;
  }
}

void TForm1::HandOverToGameWindow(const std::string& game_address,
                                  const std::function<void()>& load_game) {
  if (!launcher::IsWebAddress(game_address)) {
    // The log-in page, or a frame in it, asked for something no page may
    // open by itself. The player keeps the log-in page and can try again.
    g_warning(
        "The log-in page asked for a game that is no web address: "
        "the game was not started");
    return;
  }
  // Set first: the blank page's events that follow belong to a launcher that
  // has handed over.
  state_.game_started = true;
  load_game();
  // The player sees the log-in page until the game page has loaded, as a
  // browser keeps a page until the next one can show, not an empty game
  // window; the windows' change then takes nothing from the game page's
  // start. Where the game server is slow, the game window shows, loading,
  // before the player notices a wait.
  Form2->ShowOnceGameLoads([this] {
    // The log-in page must end, not only be hidden: its scripts would go on
    // running. The browser lets a blank page asked for just before Stop land.
    WebBrowser1.Navigate("about:blank");
    WebBrowser1.Stop();
    platform::TimingMark("launcher-page-ended");
    Hide();
    platform::TimingMark("launcher-hidden");
  });
}

void TForm1::PlaceBrowser(int left, int top) {
  WebBrowser1.SetBounds(
      platform::BrowserBoundsInPanel(left, top, kPanel1.width, kPanel1.height));
}

void TForm1::UpdateShape() {
  // See-through wherever the artwork is transparent and in the bare strip to
  // its right; the controls keep their rectangles.
  platform::Region shape = platform::OpaqueRegion(Image1.picture(), 0, 0);
  for (const platform::Rect& rect :
       {kPanel1, kCloseButton, kSiteButton, kRechargeButton, kServiceButton,
        kForumButton}) {
    platform::AddRect(shape.get(), rect);
  }
  if (Edit1.Visible()) {
    platform::AddRect(shape.get(), kEdit1);
    platform::AddRect(shape.get(), kButton1);
  }
  SetShape(shape.get());
}

void TForm1::CreateShortcut() {
  launcher::CreateDesktopShortcut(state_.channel_id, platform::ExecutablePath(),
                                  platform::DesktopFolder());
}

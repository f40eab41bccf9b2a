#ifndef LAUNCHER_ENTERFORM_H_
#define LAUNCHER_ENTERFORM_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "browser/web_browser.h"
#include "channels/channel_id.h"
#include "channels/channel_table.h"
#include "controls/MyImage.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/message.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/push_button.h"
#include "platform/timeout.h"

namespace launcher {

// What the launcher knows of its own progress; every launcher starts with
// its build's channel, the placeholder still to come and no game.
struct State {
  std::int32_t channel_id = channels::kBuildChannelId;
  // Until the first blank page completes and becomes the loading placeholder.
  bool first_navigation = true;
  // Set once the log-in page has handed the game over.
  bool game_started = false;
};

}  // namespace launcher

// The launcher (TForm1 in EnterForm: names kept from the Windows program):
// a borderless window cut out of its artwork, showing the channel's log-in
// page, with a close button and four link buttons. It is the application's
// main window.
class TForm1 : public platform::Form {
 public:
  TForm1();
  ~TForm1() override;

  // The launcher's application-wide message filter.
  void AEMessage(const platform::Message& message, bool& handled);

  // Runs `script` in the page the launcher currently shows; without a page,
  // nothing runs. Failures in the page are not reported.
  void RunScript(const std::string& script);

  // Brings the window the player is using to the front: this one before
  // the hand-off, the game window after it. `startup_id` as for
  // Form::BringToFront.
  void ShowToPlayer(const std::string& startup_id);

  // The background artwork the window is cut out of.
  platform::Picture Image1;
  // The panel that holds the log-in page.
  platform::Panel Panel1;
  browser::WebBrowser WebBrowser1;
  // The close button's panel.
  platform::Panel Panel_CloseBtn;
  // The close button.
  TGraphicControl1 GraphicControl11;
  // The official-site button's panel.
  platform::Panel Btn_YXGW_Panel;
  // The official-site button.
  TGraphicControl1 GraphicControl12;
  // The recharge button's panel.
  platform::Panel Btn_KSCZ_Panel;
  // The recharge button.
  TGraphicControl1 GraphicControl13;
  // The customer-service button's panel.
  platform::Panel Panel2;
  // The customer-service button.
  TGraphicControl1 GraphicControl14;
  // The forum button's panel.
  platform::Panel Panel3;
  // The forum button.
  TGraphicControl1 GraphicControl15;
  // The address box that channel 0 shows in place of a log-in page, and its
  // button.
  platform::Edit Edit1;
  platform::PushButton Button1;

  // The launcher's progress. Tests read it, and set the channel before the
  // creation handler runs to stand in for another build.
  launcher::State& StateForTesting() { return state_; }

 protected:
  void FormCreate() override;
  std::optional<platform::HitCode> HitTest(int screen_x,
                                           int screen_y) const override;

 private:
  void GraphicControl11Click(TGraphicControl1* sender);
  // The official-site button's (GraphicControl12) click, under its old name.
  void GraphicControl1Click(TGraphicControl1* sender);
  void GraphicControl13Click(TGraphicControl1* sender);
  void GraphicControl14Click(TGraphicControl1* sender);
  void GraphicControl15Click(TGraphicControl1* sender);
  void Button1Click();
  void WebBrowser1BeforeNavigate2(browser::BeforeNavigateArgs& args);
  void WebBrowser1NavigateComplete2(const std::string& url);
  void WebBrowser1DocumentComplete();
  void WebBrowser1TitleChange(const std::string& text);

  void OpenLink(channels::LinkColumn column);
  // Leaves the log-in page for good: `load_game` has the game window load
  // `game_address`, then the launcher blanks its page, stops and hides, and
  // the game window shows. An address that is no web address starts nothing.
  void HandOverToGameWindow(const std::string& game_address,
                            const std::function<void()>& load_game);
  // Places the browser as a control at (left, top) that is 6 pixels larger
  // than its panel; the page fills what the panel shows of it.
  void PlaceBrowser(int left, int top);
  void UpdateShape();
  void CreateShortcut();
  // Shows `notices` in one box, if there are any, and calls `then` once the
  // player has closed it; at once without them.
  void TellThePlayer(const std::vector<std::string>& notices,
                     std::function<void()> then);

  launcher::State state_;
  platform::Timeout notice_;
};

extern TForm1* Form1;

#endif  // LAUNCHER_ENTERFORM_H_

// The program's start-up, in its order.
#include "browser/renderer_setup.h"
#include "browser/shared_web_process.h"
#include "game/GameForm.h"
#include "launcher/EnterForm.h"
#include "platform/application.h"
#include "platform/floating_point.h"
#include "platform/guard.h"

int main() {
  try {
    // Pages hosted on this thread may divide by zero or overflow: that gives
    // inf or NaN, never a trap. First, before any library starts threads
    // that would inherit the traps.
    platform::MaskFloatingPointExceptions();
    platform::Application::Initialize();
    // The engine's processes read the renderer variables once, when they
    // start: after the toolkit is up (the display is part of the choice),
    // before the first web view.
    browser::SetUpRenderer();
    // The windows take a while to build: the engine starts meanwhile.
    browser::StartSharedWebProcess();
    platform::Application& application = platform::Application::Get();
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.Run();
  } catch (...) {
    platform::ReportCurrentException();
    platform::WaitForExceptionReports();
  }
  return 0;
}

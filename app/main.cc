#include "browser/shared_web_process.h"
#include "game/GameForm.h"
#include "launcher/EnterForm.h"
#include "platform/application.h"
#include "platform/guard.h"

int main() {
  try {
    platform::Application::Initialize();
    platform::Application& application = platform::Application::Get();
    // The windows take a while to build: the engine starts meanwhile.
    browser::StartSharedWebProcess();
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.Run();
  } catch (...) {
    platform::ReportCurrentException();
    platform::WaitForExceptionReports();
  }
  return 0;
}

#include "platform/application.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/guard.h"
#include "tests/support/exception_reports.h"
#include "tests/support/main_loop.h"

namespace {

using platform::Application;
using test_support::RunUntil;

struct Created {
  std::vector<std::string> order;
  bool global_set_in_create = false;
};
Created created;

class FirstForm : public platform::Form {
 protected:
  void FormCreate() override;
};
class SecondForm : public platform::Form {
 protected:
  void FormCreate() override;
};
FirstForm* first = nullptr;
SecondForm* second = nullptr;

void FirstForm::FormCreate() {
  created.order.push_back("first");
  created.global_set_in_create = first == this;
}
void SecondForm::FormCreate() {
  created.order.push_back("second");
}

// One test, since forms live as long as the application does.
TEST(ApplicationTest, FormsAreCreatedInOrderAndOnlyTheMainFormEndsTheLoop) {
  Application& application = Application::Get();
  application.CreateForm(first);
  application.CreateForm(second);
  EXPECT_EQ(created.order, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(created.global_set_in_create);
  EXPECT_EQ(application.main_form(), first);

  // Once the second form is on screen, close both: the second only hides,
  // the main one ends the loop.
  g_signal_connect(second->window(), "map-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) {
                     second->Close();
                     EXPECT_FALSE(Application::Get().terminated());
                     first->Close();
                     return FALSE;
                   }),
                   nullptr);
  second->Show();
  application.Run();
  EXPECT_TRUE(application.terminated());
  EXPECT_FALSE(second->Visible());
  EXPECT_FALSE(first->Visible());
}

// A report shows without a loop of its own: the handler that threw returns at
// once, the loop goes on with the report open, and the player closes it.
TEST(ApplicationTest, ExceptionInAHandlerIsReportedAndTheLoopGoesOn) {
  struct Case {
    std::function<void()> thrower;
    std::string text;
  };
  const Case cases[] = {
      {[] { throw std::runtime_error("page script host failed"); },
       "page script host failed"},
      {[] { throw 42; }, ""},
  };
  Application& application = Application::Get();
  for (const Case& c : cases) {
    bool returned = false;
    bool after = false;
    struct Step {
      const Case* c;
      bool* returned;
    } step{&c, &returned};
    g_idle_add(
        [](gpointer data) -> gboolean {
          auto* step = static_cast<Step*>(data);
          platform::Guarded(step->c->thrower);
          *step->returned = true;
          return G_SOURCE_REMOVE;
        },
        &step);
    // Runs after the handler, in the same loop.
    g_idle_add(
        [](gpointer flag) -> gboolean {
          *static_cast<bool*>(flag) = true;
          return G_SOURCE_REMOVE;
        },
        &after);
    ASSERT_TRUE(RunUntil([&] { return returned && after; }));
    EXPECT_TRUE(application.ShowsException());
    EXPECT_EQ(test_support::ExceptionReportTexts(),
              std::vector<std::string>{c.text});
    test_support::CloseExceptionReports();
    EXPECT_FALSE(application.ShowsException());
    // Nothing waits for a report that is closed.
    platform::WaitForExceptionReports();
  }
}

// A start that fails says why on the standard error and in the box, and
// returns only once the player has closed the box: the process must not end
// under a report nobody could read.
TEST(ApplicationTest, AFailedStartIsReportedOnStandardErrorAndInTheBox) {
  struct Case {
    std::function<void()> thrower;
    std::string text;
    std::string standard_error;
  };
  const Case cases[] = {
      {[] { throw std::runtime_error("artwork missing"); }, "artwork missing",
       "zerikath: artwork missing\n"},
      {[] { throw 42; }, "", "zerikath: the start failed\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<std::string>> seen;
    // Closes the box once it shows, as the player would.
    const guint closer = g_timeout_add(
        10,
        [](gpointer data) -> gboolean {
          const std::vector<std::string> texts =
              test_support::ExceptionReportTexts();
          if (texts.empty()) {
            return G_SOURCE_CONTINUE;
          }
          static_cast<std::vector<std::vector<std::string>>*>(data)->push_back(
              texts);
          test_support::CloseExceptionReports();
          return G_SOURCE_CONTINUE;
        },
        &seen);
    testing::internal::CaptureStderr();
    try {
      c.thrower();
    } catch (...) {
      platform::ReportStartFailure();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.standard_error);
    g_source_remove(closer);
    EXPECT_EQ(seen, std::vector<std::vector<std::string>>{{c.text}});
    EXPECT_FALSE(Application::Get().ShowsException());
  }
}

}  // namespace

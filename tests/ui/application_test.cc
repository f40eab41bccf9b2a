#include "platform/application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/guard.h"
#include "tests/support/main_loop.h"

namespace {

using platform::Application;
using test_support::RunUntil;

// Answers the next exception report with OK and records its text.
class ReportWatcher {
 public:
  ReportWatcher() { source_ = g_timeout_add(20, &ReportWatcher::Poll, this); }
  ~ReportWatcher() { g_source_remove(source_); }

  const std::vector<std::string>& texts() const { return texts_; }

 private:
  static gboolean Poll(gpointer self) {
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next) {
      if (GTK_IS_MESSAGE_DIALOG(item->data) &&
          gtk_widget_get_visible(GTK_WIDGET(item->data))) {
        g_autofree char* text = nullptr;
        g_object_get(item->data, "text", &text, nullptr);
        static_cast<ReportWatcher*>(self)->texts_.push_back(text ? text : "");
        gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_OK);
      }
    }
    g_list_free(toplevels);
    return G_SOURCE_CONTINUE;
  }

  guint source_;
  std::vector<std::string> texts_;
};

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

  second->Show();
  g_timeout_add(
      200,
      [](gpointer) -> gboolean {
        second->Close();  // Not the main form: it only hides.
        EXPECT_FALSE(Application::Get().terminated());
        first->Close();
        return G_SOURCE_REMOVE;
      },
      nullptr);
  application.Run();
  EXPECT_TRUE(application.terminated());
  EXPECT_FALSE(second->Visible());
  EXPECT_FALSE(first->Visible());
}

TEST(ApplicationTest, ExceptionInAHandlerIsReportedAndTheLoopGoesOn) {
  ReportWatcher watcher;
  struct Case {
    std::function<void()> thrower;
    std::string text;
  };
  const Case cases[] = {
      {[] { throw std::runtime_error("page script host failed"); },
       "page script host failed"},
      {[] { throw 42; }, ""},
  };
  for (const Case& c : cases) {
    bool after = false;
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer data) -> gboolean {
          platform::Guarded(*static_cast<std::function<void()>*>(data));
          return G_SOURCE_REMOVE;
        },
        const_cast<std::function<void()>*>(&c.thrower), nullptr);
    g_timeout_add(
        50,
        [](gpointer flag) -> gboolean {
          *static_cast<bool*>(flag) = true;
          return G_SOURCE_REMOVE;
        },
        &after);
    ASSERT_TRUE(RunUntil([&] { return after && !watcher.texts().empty(); }));
    EXPECT_EQ(watcher.texts().back(), c.text);
  }
  EXPECT_EQ(watcher.texts().size(), 2u);
}

}  // namespace

/*
 * Scripts of wishes and answers are played against an IdleInhibition, whose calls each return the
 * step to take next. The test turns those steps into text and compares the whole list with the
 * expected one, then checks held(). The desktop's answers are plain calls to Granted and Refused,
 * so a script can place them before or after a change of the wish.
 */
#include "platform/idle_inhibition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using Step = IdleInhibition::Step;

// Text keeps the case table short and failures readable. A value outside the enumerators falls
// through to "?", which matches no expected step.
std::string NameOf(Step step) {
  switch (step) {
    case Step::kNothing:
      return "-";
    case Step::kAskPortal:
      return "ask portal";
    case Step::kAskScreenSaver:
      return "ask screen saver";
    case Step::kLetGo:
      return "let go";
  }
  return "?";
}

// The wish changes while the desktop has not answered yet, and the answers
// come late: each event's step, and whether an inhibition is held at the
// end.
TEST(IdleInhibitionTest, HoldsItExactlyWhileWantedWhateverTheAnswersTiming) {
  // An answer does not say who gave it; the order tells. In a script with two refusals, the first
  // is the portal's and the second the screen saver's.
  enum class Event { kWant, kDontWant, kGranted, kRefused };
  struct Case {
    const char* name;
    std::vector<Event> events;
    std::vector<std::string> steps;
    bool held;
  };
  const Case cases[] = {
      {"the portal grants it, then it is let go",
       {Event::kWant, Event::kGranted, Event::kDontWant},
       {"ask portal", "-", "let go"},
       false},
      {"no portal: the screen saver grants it",
       {Event::kWant, Event::kRefused, Event::kGranted},
       {"ask portal", "ask screen saver", "-"},
       true},
      {"neither answers: nothing, and no asking again",
       {Event::kWant, Event::kRefused, Event::kRefused, Event::kWant},
       {"ask portal", "ask screen saver", "-", "-"},
       false},
      {"not wanted before the grant came: let go at once",
       {Event::kWant, Event::kDontWant, Event::kGranted},
       {"ask portal", "-", "let go"},
       false},
      {"not wanted, wanted again before the grant: one request, kept",
       {Event::kWant, Event::kDontWant, Event::kWant, Event::kGranted},
       {"ask portal", "-", "-", "-"},
       true},
      {"not wanted before the portal refused: the screen saver is not asked",
       {Event::kWant, Event::kDontWant, Event::kRefused},
       {"ask portal", "-", "-"},
       false},
      {"wanted twice: asked once",
       {Event::kWant, Event::kGranted, Event::kWant},
       {"ask portal", "-", "-"},
       true},
      {"let go twice: once",
       {Event::kWant, Event::kGranted, Event::kDontWant, Event::kDontWant},
       {"ask portal", "-", "let go", "-"},
       false},
      {"wanted again after neither answered: asked again",
       {Event::kWant, Event::kRefused, Event::kRefused, Event::kDontWant,
        Event::kWant},
       {"ask portal", "ask screen saver", "-", "-", "ask portal"},
       false},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, since some scripts end with an inhibition held and would
    // otherwise change the next one's steps.
    IdleInhibition inhibition;
    std::vector<std::string> steps;
    for (const Event event : c.events) {
      switch (event) {
        case Event::kWant:
          steps.push_back(NameOf(inhibition.Want(true)));
          break;
        case Event::kDontWant:
          steps.push_back(NameOf(inhibition.Want(false)));
          break;
        case Event::kGranted:
          steps.push_back(NameOf(inhibition.Granted()));
          break;
        case Event::kRefused:
          steps.push_back(NameOf(inhibition.Refused()));
          break;
      }
    }
    // Each event adds one entry, "-" included, so a step that comes one event early or late fails
    // too.
    EXPECT_EQ(steps, c.steps) << c.name;
    // The steps alone do not show this: a script may end in "-" with the inhibition kept, or with
    // both requests refused.
    EXPECT_EQ(inhibition.held(), c.held) << c.name;
  }
}

}  // namespace
}  // namespace platform

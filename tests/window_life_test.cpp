// The main window's life: each step once and in order, and the question
// whether to end, which the answer "no" leaves where the window was.
#include <gtest/gtest.h>

#include "app/window_life.h"

namespace blivo {
namespace {

using Phase = WindowLife::Phase;

// The steps Made, Placed, FirstPaint and Painted must be reached in this order. Reach returns
// false for a skipped or repeated step, and Closed can be reached only once.
TEST(WindowLife, EachStepComesOnceAfterTheOneBefore) {
  WindowLife life;
  EXPECT_EQ(life.phase(), Phase::Unmade);
  // From Unmade, Closed cannot be reached.
  EXPECT_FALSE(life.Reach(Phase::Closed)) << "what was never made is not closed";
  EXPECT_FALSE(life.Reach(Phase::Placed)) << "not before it is made";
  const Phase order[] = {Phase::Made, Phase::Placed, Phase::FirstPaint, Phase::Painted};
  for (const Phase step : order) {
    if (step != Phase::Painted) EXPECT_FALSE(life.Reach(Phase::Painted)) << "no step skipped";
    EXPECT_TRUE(life.Reach(step));
    EXPECT_EQ(life.phase(), step);
    EXPECT_FALSE(life.Reach(step)) << "nor taken twice";
    EXPECT_TRUE(life.reached(Phase::Made));
    EXPECT_TRUE(life.reached(step));
  }
  EXPECT_TRUE(life.Reach(Phase::Closed));
  EXPECT_FALSE(life.Reach(Phase::Closed));
  life.Ask();
  EXPECT_FALSE(life.asking()) << "a closed window asks nothing";
}

// Ask does nothing before Made. After it, the phase reads AskingToClose, yet the steps go on
// underneath. Answered returns to the latest step reached, and Closed can be reached from the
// question.
TEST(WindowLife, TheQuestionWhetherToEndLeavesTheStepsGoingOn) {
  WindowLife life;
  life.Ask();
  EXPECT_FALSE(life.asking()) << "not before it is made";
  life.Reach(Phase::Made);
  life.Reach(Phase::Placed);
  life.Ask();
  EXPECT_EQ(life.phase(), Phase::AskingToClose);
  EXPECT_TRUE(life.reached(Phase::Placed));
  // The board is painted while the question is open.
  EXPECT_TRUE(life.Reach(Phase::FirstPaint));
  EXPECT_EQ(life.phase(), Phase::AskingToClose);
  life.Answered();
  EXPECT_EQ(life.phase(), Phase::FirstPaint) << "no: where it was, with the step made meanwhile";
  life.Ask();
  EXPECT_TRUE(life.Reach(Phase::Closed)) << "yes: closed from the question";
  EXPECT_EQ(life.phase(), Phase::Closed);
  EXPECT_FALSE(life.asking());
}

// Greet returns true only once after OweGreeting(true), and never if the greeting was waived by
// OweGreeting(false).
TEST(WindowLife, TheGreetingIsGivenOnceOrWaived) {
  WindowLife life;
  EXPECT_FALSE(life.Greet()) << "nothing owed before it is made";
  life.OweGreeting(true);
  EXPECT_TRUE(life.greetingOwed());
  EXPECT_TRUE(life.Greet());
  EXPECT_FALSE(life.Greet()) << "once";
  life.OweGreeting(true);
  life.OweGreeting(false);
  EXPECT_FALSE(life.Greet()) << "waived";
}

}  // namespace
}  // namespace blivo

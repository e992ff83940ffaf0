/*
 * Pins down how actions and scheduled callbacks share out time on a node: which of them wins, in
 * what order they fire and what carries over between steps. Each test starts actions on sprites,
 * moves the clock on with pass() or runtime.step(), then checks the node's state or the story that
 * note() callbacks leave. The expected values depend on the exact times passed, so durations and
 * passes must be changed together.
 */
#include "stage.h"

namespace engine {
namespace {

using Actions = Stage;

TEST_F(Actions, EndExactlyOnTargetWhateverTheEasing) {
  for (const Easing easing : {linear, back_in, back_out, back_in_out, elastic_in, elastic_in_out}) {
    Sprite* node = sprite({0.1, 0.7});
    node->run(together(move_to(0.21, {123.4, 5.6}, easing), scale_to(0.33, 1.1, easing), fade_out(0.3)));
    EXPECT_TRUE(node->busy());
    // The fade is due by now, but the scaling lasts until 0.33, so the group is still busy. At
    // 0.35 all three are over.
    pass(0.3);
    EXPECT_TRUE(node->busy());
    pass(0.05);
    EXPECT_FALSE(node->busy());
    EXPECT_EQ(node->position(), Point(123.4, 5.6));
    EXPECT_EQ(node->scale(), Scale(1.1));
    EXPECT_EQ(node->opacity(), 0);
  }
  // These easings leave the range from 0 to 1 on their way, so landing exactly on the target is
  // not a matter of course.
  EXPECT_LT(back_in(0.3), 0);
  EXPECT_GT(back_out(0.7), 1);
}

TEST_F(Actions, TwoMovesNeverAddUp) {
  Sprite* node = sprite();
  node->run(wait(1), move_to(0.5, {0, 100}));  // run first, but started later
  node->run(move_to(2, {200, 0}));
  pass(1.5);
  // The move that started at 1 s has just ended and overrides the longer one, which takes over
  // again and reaches its own target at 2 s.
  EXPECT_EQ(node->position(), Point(0, 100));
  pass(0.5);
  EXPECT_EQ(node->position(), Point(200, 0));
}

TEST_F(Actions, ByStepsAddUpAndAJumpRidesOnAMove) {
  Sprite* added = sprite();
  added->run(move_by(1, {10, 0}));
  added->run(move_by(1, {5, 7}));
  Sprite* jumper = sprite();
  jumper->run(jump_by(1, {}, 40));
  jumper->run(move_to(1, {100, 100}));
  pass(0.5);
  // Halfway, the move gives 50 and the jump is at its peak of 40 above that, although the move was
  // started after it.
  EXPECT_NEAR(jumper->position().y, 50 + 40, 1e-6);
  pass(0.5);
  EXPECT_EQ(jumper->position(), Point(100, 100));
  EXPECT_NEAR(added->position().x, 15, 1e-9);
}

TEST_F(Actions, RotatingToAnAngleCorrectsByOneTurnAtMost) {
  const struct {
    double from, to, turned;
  } cases[] = {{0, 90, 90}, {0, 270, -90}, {0, 720, 360}, {720, 720, 360}, {350, 10, 20}};
  for (const auto [from, to, turned] : cases) {
    Sprite* node = sprite({}, {.rotation = from});
    node->run(rotate_to(1, to));
    pass(0.5);
    // The path is laid so that it ends on the given angle itself: 0 to 270 reads 315 halfway, not
    // -45.
    EXPECT_NEAR(node->rotation(), to - turned / 2, 1e-6) << from << " to " << to;
  }
}

TEST_F(Actions, ALongFramePlaysEveryStepOnceAndCarriesTheRestOn) {
  Sprite* node = sprite();
  node->run(note("a"), wait(0.02), together(wait(0.02), note("b")), wait(0),
            repeat(2, sequence(note("c"), wait(0.005))), forever(move_by(1, {100, 0})));
  runtime.step(30);
  EXPECT_THAT(story, ElementsAre("a", "b", "c", "c"));
  // The steps before the endless move take 0.02 + 0.02 + 2 * 0.005 = 0.05 s. Its 5 units are
  // another 0.05 s, so the step of 30 counts as only 0.1 s.
  EXPECT_NEAR(node->position().x, 5, 1e-6);

  // An endless loop that takes no time must yield after one round a frame, or the frame would
  // never end.
  sprite()->run(forever(note("d")));
  pass(2 * frame);
  EXPECT_EQ(std::ranges::count(story, "d"), 2);
}

// Neither the z order nor the node decides, only the order of the run() calls.
TEST_F(Actions, ThoseDueTogetherFireInTheOrderStarted) {
  Sprite* low = sprite();
  Sprite* high = sprite({}, {.z = 9});
  high->run(wait(0.1), note("1"));
  low->run(wait(0.1), note("2"));
  high->run(wait(0.1), note("3"));
  pass(0.1);
  EXPECT_THAT(story, ElementsAre("1", "2", "3"));
}

TEST_F(Actions, ACallbackMayStopOrRemoveAnyNode) {
  Sprite* node = sprite();
  Sprite* other = sprite();
  node->add<Sprite>("b.png")->run(wait(0.1), note("child"));
  node->schedule_once("key", 0.2, note("scheduled"));
  // Stopping drops the rest of this sequence but spares the child's actions, the schedule and what
  // is run afterwards. The other node is removed before its turn in the same frame, so its note
  // never comes.
  node->run(
      [&] {
        node->stop_actions();
        node->run(note("fresh"));
        other->remove();
      },
      note("stopped"));
  other->run(note("removed"));
  pass(1);
  EXPECT_THAT(story, ElementsAre("fresh", "child", "scheduled"));
}

TEST_F(Actions, AnimationsStayOnTheirLastFrameAndCanBePaused) {
  Sprite* node = sprite();
  node->run(animate({"a.png", "b.png"}, 0.5), note("over"));
  pass(0.25);
  node->pause_actions();
  pass(5);
  EXPECT_EQ(node->picture(), "a.png");
  node->resume_actions();
  // The 5 s paused don't count: 0.25 + 0.75 makes the two pictures' 0.5 s each.
  pass(0.75);
  EXPECT_EQ(node->picture(), "b.png");
  EXPECT_THAT(story, ElementsAre("over"));
}

TEST_F(Actions, AKeyIsNeverScheduledTwice) {
  Node* node = sprite();
  node->schedule_once("once", 1, note("first"));
  node->schedule_once("once", 0.1, note("second"));
  int ticks = 0;
  node->schedule("tick", {.interval = 0.5}, [&] { ++ticks; });
  node->schedule("tick", {.interval = 0.1}, [&] { ++ticks; });
  int counted = 0;
  node->schedule("counted", {.interval = 0.2, .delay = 0.1, .count = 3}, [&] { ++counted; });
  pass(0.3);
  // The first call comes after the delay, at 0.1, and the next at 0.3. The third and last is at
  // 0.5.
  EXPECT_EQ(counted, 2);
  pass(0.7);
  EXPECT_THAT(story, ElementsAre("first"));
  // The second call only changes the interval after the tick already due: one at 0.5, then one
  // every 0.1 up to 1.0.
  EXPECT_EQ(ticks, 6);
  EXPECT_EQ(counted, 3);

  // A callback may clear its own key and take it again at once. The ticks get one more, at 1.1,
  // before they are cleared too.
  node->schedule_once("again", 0.1, [&] {
    node->unschedule_all();
    node->schedule_once("again", 0.1, note("again"));
  });
  pass(1);
  EXPECT_THAT(story, ElementsAre("first", "again"));
  EXPECT_EQ(ticks, 7);
}

}  // namespace
}  // namespace engine

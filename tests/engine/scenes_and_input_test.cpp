/*
 * Checks when scene changes take effect and who hears touches and keys, by letting listeners,
 * actions and buttons append lines to one shared story and comparing it at the end. Scene changes
 * are only requested by the calls and happen in the next pass(), so the tests pass time before
 * they look at the new scene. Input goes in through runtime, and listeners added later hear a
 * touch first.
 */
#include <thread>

#include "stage.h"

namespace engine {
namespace {

// Writes down what it hears as name, event and x in its own coordinates: a listener at x 100
// touched at 101 tells 1.
class Listener : public Layer {
 public:
  Listener(std::vector<std::string>& story, const std::string& name, Touches touches) : story_(story) {
    set_name(name);
    set_touches(touches);
    set_hears_keys(true);
  }
  bool touch_began(const Touch& touch) override {
    tell("down", touch);
    // Runs after the line is written, so the story holds the touch even if the handler removes
    // this listener or replaces the scene.
    if (on_touch) on_touch();
    return true;
  }
  void touch_moved(const Touch& touch) override { tell("move", touch); }
  void touch_ended(const Touch& touch) override { tell("up", touch); }
  void key_released(Key) override { story_.push_back(name() + " key"); }

  std::function<void()> on_touch;

 private:
  void tell(const char* what, const Touch& touch) {
    story_.push_back(formatted("%s %s %g", name().c_str(), what, touch.at.x));
  }

  // Borrowed from the fixture, so listeners in different scenes share one order of events.
  std::vector<std::string>& story_;
};

class Scenes : public Stage {
 protected:
  // The running scene owns the listener; the pointer is good only as long as that scene keeps it.
  Listener* listen(const std::string& name, Node::Touches touches = Node::Touches::shared) {
    return running_scene()->adopt(std::make_unique<Listener>(story, name, touches));
  }
  // Static, so that a handler without captures can call it.
  static ScenePtr scene(const char* name) { return std::make_unique<Scene>(name); }
};
using Touching = Scenes;

TEST_F(Scenes, ACoveredSceneStandsStillAndTheLastReplaceWins) {
  sprite()->run(wait(1), note("under"));
  pass(0.5);
  push_scene(scene("pushed"));
  EXPECT_EQ(running_scene()->name(), "first");
  pass(10);

  // Would be due after 0.1 seconds, but the scene is replaced before the next pass advances it.
  sprite()->run(wait(0.1), note("dropped"));
  replace_scene(scene("loser"));
  replace_scene(scene("winner"));
  pass(1);
  EXPECT_EQ(running_scene()->name(), "winner");

  pop_scene();
  // The covered scene's wait stood at 0.5 through the 10 seconds above. This makes 0.9, and the
  // next pass 1.1, beyond the wait of 1.
  pass(0.4);
  EXPECT_THAT(story, IsEmpty());
  pass(0.2);
  EXPECT_THAT(story, ElementsAre("under"));
}

TEST_F(Scenes, ReplacingAllEndsTheCoveredScenesEvenIfAPlainReplaceWins) {
  struct Watched : Scene {
    explicit Watched(bool& gone) : Scene("covered"), gone(gone) {}
    ~Watched() override { gone = true; }
    bool& gone;
  };
  bool gone = false;
  push_scene(std::make_unique<Watched>(gone));
  push_scene(scene("top"));
  pass(frame);
  replace_all_scenes(scene("loser"));
  // Wins as the later request, yet the earlier one still clears the scenes underneath.
  replace_scene(scene("winner"));
  pass(frame);
  EXPECT_TRUE(gone);
  // Popping the last scene leaves it running.
  pop_scene();
  pass(frame);
  EXPECT_EQ(running_scene()->name(), "winner");
}

TEST_F(Scenes, NothingReachesASceneThatIsOnItsWayOut) {
  listen("low");
  // The touch that asks for the change still finishes its round and reaches low; the second touch
  // and the key come too late.
  listen("top")->on_touch = [] { replace_scene(scene("next")); };
  runtime.touch_down(0, {1, 0});
  runtime.touch_down(1, {2, 0});
  runtime.release_key(Key::back);
  pass(frame);
  listen("next");
  // The new listener never heard this finger go down, so it isn't told of the release.
  runtime.touch_up(0);
  tap({3, 0});
  EXPECT_THAT(story, ElementsAre("top down 1", "low down 1", "next down 3", "next up 3"));
}

// So that what it could not flush is tried again; and once more on the way to the background, where a host may be
// ended without a word.
TEST_F(Scenes, TheStoreIsToldTheTimePlayedAndFlushedForTheBackground) {
  pass(1);
  // Half a frame of tolerance, so one frame too many or too few fails.
  EXPECT_NEAR(notes.played, 1, frame / 2);
  runtime.enter_background();
  EXPECT_EQ(notes.flushes, 1);
  pass(1);
  EXPECT_NEAR(notes.played, 1, frame / 2);  // no play while frames are stopped
}

TEST_F(Scenes, APauseOutlastsTheBackgroundAndPostedWorkWaitsForTheReturn) {
  listen("a");
  sprite()->run(note("action"));
  pause_game();
  runtime.touch_down(0, {1, 0});
  pass(frame);
  runtime.enter_background();
  std::thread([&] {
    post_to_main_thread(note("one"));
    // Joining the thread before time passes ensures that both notes are already posted, so their
    // absence below shows that they wait.
    post_to_main_thread(note("two"));
  }).join();
  pass(1);
  // Touches are heard during a pause, and going to the background ends the one still held.
  EXPECT_THAT(story, ElementsAre("a down 1", "a up 1"));
  runtime.enter_foreground();
  pass(1);
  // Posted work runs in order on return although the game is still paused; the action waits for
  // resume_game().
  EXPECT_THAT(story, ElementsAre("a down 1", "a up 1", "one", "two"));
  resume_game();
  pass(frame);
  EXPECT_EQ(story.back(), "action");
}

TEST_F(Touching, GoesDownToTheFirstThatSwallowsWithOneMoveAFrame) {
  listen("hidden by the middle");
  listen("middle", Node::Touches::swallowed);
  listen("top")->set_position({100, 0});
  runtime.touch_down(0, {101, 0});
  // Four moves within one frame are told as one, with the last place.
  for (int x = 102; x <= 105; ++x) runtime.touch_move(0, {x, 0});
  pass(frame);
  // The finger hasn't left 105, so no move is told.
  runtime.touch_move(0, {105, 0});
  pass(1);
  // Listeners hear a cancelled touch as an ordinary up at its last place.
  runtime.cancel_touches();
  pass(frame);
  EXPECT_THAT(story, ElementsAre("top down 1", "middle down 101", "top move 5", "middle move 105", "top up 5",
                                 "middle up 105"));
}

TEST_F(Touching, AListenerMayMoveOrGoInItsHandler) {
  Listener* moving = listen("moving");
  // The touch stays with the listener under its new parent, so it still hears the up.
  moving->on_touch = [&] { moving->move_into(*running_scene()->add<Layer>({})); };
  Listener* going = listen("going");
  going->on_touch = [&] { going->remove(); };
  runtime.touch_down(0, {1, 0});
  pass(frame);
  runtime.touch_up(0);
  pass(frame);
  EXPECT_THAT(story, ElementsAre("going down 1", "moving down 1", "moving up 1"));
}

TEST_F(Touching, TheSwitchCoversKeysOutlastsTheSceneAndBlocksNothingLater) {
  listen("a");
  runtime.touch_down(0, {1, 0});
  pass(frame);
  set_input_enabled(false);
  // Dropped while input is off: a never hears the up, and the unfinished touch must not block
  // later taps.
  runtime.touch_up(0);
  push_scene(scene("next"));
  pass(frame);
  listen("b");
  runtime.release_key(Key::other);
  tap({2, 0});
  set_input_enabled(true);
  runtime.release_key(Key::other);
  tap({3, 0});
  EXPECT_THAT(story, ElementsAre("a down 1", "b key", "b down 3", "b up 3"));
}

TEST_F(Touching, AButtonReportsOnlyAReleaseInsideItAndOnlyWhileItShows) {
  listen("under");
  auto* holder = running_scene()->add<Layer>({});
  holder->add<Button>("a.png", canvas_centre)->on_release(note("released"));
  tap(canvas_centre);
  runtime.touch_down(0, canvas_centre);
  // Leaving the button before the release means no report. It also keeps the touch to itself, so
  // under hears nothing.
  runtime.touch_move(0, {1, 1});
  runtime.touch_up(0);
  pass(frame);
  EXPECT_THAT(story, ElementsAre("released"));

  // A button whose parent is scaled to 0 or hidden takes no touches, and they fall through to
  // under.
  holder->set_scale(0);
  tap(canvas_centre);
  holder->set_scale(1);
  holder->set_visible(false);
  tap(canvas_centre);
  EXPECT_THAT(story, ElementsAre("released", "under down 384", "under up 384", "under down 384", "under up 384"));
}

TEST_F(Touching, AListClipsItsButtonsCancelsAPressByScrollingAndBouncesBack) {
  auto* list = running_scene()->add<ScrollList>({{200, 100}, 400}, {100, 100});
  list->content()->add<Button>("a.png", {150, 50})->on_release(note("near"));
  list->content()->add<Button>("a.png", {350, 50})->on_release(note("far"));
  // The far button lies at x 400 to 500, beyond the list's right edge at 300, so the tap misses
  // it.
  tap({450, 150});
  runtime.touch_down(0, {250, 150});
  // Drags 290 to the left, though the content can go only 400 - 200 = 200, so it has to come back
  // to -200.
  for (int x = 240; x > -50; x -= 10) {
    runtime.touch_move(0, {x, 150});
    pass(frame);
  }
  runtime.touch_up(0);
  pass(2);
  EXPECT_THAT(story, IsEmpty());
  EXPECT_NEAR(list->content()->position().x, -200, 1e-6);
  // Scrolled by 200, the far button now lies at x 200 to 300.
  tap({250, 150});
  EXPECT_THAT(story, ElementsAre("far"));
}

TEST_F(Touching, AListScrollsToItsRightEndUnlessAFingerStopsIt) {
  auto* list = running_scene()->add<ScrollList>({{200, 100}, 600}, {100, 100});
  list->scroll_to_right_end(1);
  pass(0.5);
  // Stops the scroll halfway to its end at 200 - 600 = -400, and it doesn't resume by itself.
  tap({150, 150});
  pass(1);
  EXPECT_NEAR(list->content()->position().x, -200, 1e-6);
  list->scroll_to_right_end(1);
  pass(2);
  EXPECT_EQ(list->content()->position().x, -400);
}

TEST_F(Touching, AButtonsHandlerMayReplaceItself) {
  auto* button = running_scene()->add<Button>("a.png", {100, 100});
  button->on_release([this, button, first = note("first")] {
    // Replaces the handler while it runs. Its captured first is used afterwards, so the button
    // must keep the running handler alive until it returns.
    button->on_release(note("second"));
    first();
  });
  tap({100, 100});
  tap({100, 100});
  EXPECT_THAT(story, ElementsAre("first", "second"));
}

}  // namespace
}  // namespace engine

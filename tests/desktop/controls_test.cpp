/*
 * Feeds hand-made SDL events through Controls and compares what a listening scene notes down with
 * the lines expected. The mouse, finger and key helpers all end in one send, which also steps the
 * runtime a frame. The scene's y grows upwards, while SDL's grows downwards.
 */
#include "platform/desktop/controls.h"

#include "desktop/support.h"
#include "engine/services.h"

namespace desktop {
namespace {

using testing::ElementsAre;
using Lines = std::vector<std::string>;

class Listener : public engine::Scene {
 public:
  explicit Listener(Lines& heard) : Scene("Listener"), heard_(heard) {
    set_touches(Touches::shared);
    set_hears_keys(true);
  }

 private:
  bool touch_began(const engine::Touch& touch) override {
    note("down", touch);
    return true;
  }
  void touch_moved(const engine::Touch& touch) override { note("move", touch); }
  void touch_ended(const engine::Touch& touch) override { note("up", touch); }
  void key_released(engine::Key key) override { heard_.push_back(key == engine::Key::back ? "back" : "other"); }

  void note(const char* what, const engine::Touch& touch) {
    heard_.push_back(engine::formatted("%s %d %.0f,%.0f", what, touch.finger, touch.at.x, touch.at.y));
  }

  Lines& heard_;
};

// The window shows the canvas at half size, with a bar of 100 on either side.
struct ControlsTest : testing::Test, engine::Application {
  ControlsTest() { runtime.launch(*this); }

  engine::Surface surface() const override { return {}; }
  void launch() override { engine::replace_scene(std::make_unique<Listener>(heard)); }
  void enter_background() override {}
  void enter_foreground() override {}

  void send(Uint32 type, SDL_Event event) {
    event.type = type;
    // The canvas is 768 by 1024, so half size is 384 by 512, and the bars widen the window to 384
    // + 200 = 584.
    controls.handle(event, {584, 512});
    runtime.step(1.0 / 60);
  }
  void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.button = button;
      event.button.x = x;
      event.button.y = y;
    }
    send(type, event);
  }
  void finger(Uint32 type, SDL_FingerID id, float down_the_middle) {
    SDL_Event event{};
    event.tfinger.fingerId = id;
    // A fraction of the window's width: 0.5 is 292 pixels, which is (292 - 100) * 2 = 384 on the
    // canvas.
    event.tfinger.x = 0.5;
    event.tfinger.y = down_the_middle;
    send(type, event);
  }
  void key(Uint32 type, SDL_Keycode code, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.key.keysym.sym = code;
    event.key.keysym.mod = modifiers;
    send(type, event);
  }
  // The release carries no modifiers, so a chord shows only in its press: the KEYUP after Alt and
  // Tab looks like a plain Tab's.
  void stroke(SDL_Keycode code, Uint16 modifiers = KMOD_NONE) {
    key(SDL_KEYDOWN, code, modifiers);
    key(SDL_KEYUP, code);
  }

  // Declared first, so destroyed last: the Listener in the runtime keeps a reference to it.
  Lines heard;
  SdlGraphics graphics;
  MessageBox messages{graphics, baked / "arial.ttf"};
  engine::Runtime runtime{{}};
  Controls controls{runtime, messages};
};

// The press at 110,12 lands at (110 - 100) * 2 = 20 and (512 - 12) * 2 = 1000. The drag to 900
// passes the right edge, so x stops at 768. A press at 50 is in the bar and starts no touch.
TEST_F(ControlsTest, TheLeftButtonTouchesInsideTheFrameOnly) {
  mouse(SDL_MOUSEMOTION, 200, 200);
  mouse(SDL_MOUSEBUTTONDOWN, 200, 200, SDL_BUTTON_RIGHT);
  mouse(SDL_MOUSEBUTTONDOWN, 50, 200);
  mouse(SDL_MOUSEBUTTONUP, 50, 200);
  mouse(SDL_MOUSEBUTTONDOWN, 110, 12);
  mouse(SDL_MOUSEMOTION, 900, 412);
  mouse(SDL_MOUSEBUTTONUP, 900, 412);
  EXPECT_THAT(heard, ElementsAre("down 0 20,1000", "move 0 768,200", "up 0 768,200"));
}

// A height of 0.25 gives (512 - 128) * 2 = 768, and 0.75 gives 256. The second finger is lifted
// where it last was, and its later motion goes unheard.
TEST_F(ControlsTest, FingersAreToldApartAndLosingFocusLiftsThem) {
  finger(SDL_FINGERDOWN, 900, 0.25);
  finger(SDL_FINGERDOWN, 901, 0.75);
  finger(SDL_FINGERUP, 900, 0.25);
  SDL_Event lost{};
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  send(SDL_WINDOWEVENT, lost);
  finger(SDL_FINGERMOTION, 901, 0.5);
  EXPECT_THAT(heard, ElementsAre("down 0 384,768", "down 1 384,256", "up 0 384,768", "up 1 384,256"));
}

TEST_F(ControlsTest, ModifiersChordsAndStrayReleasesAreNoKeys) {
  stroke(SDLK_LSHIFT);
  stroke(SDLK_TAB, KMOD_LALT);
  stroke(SDLK_d, KMOD_RGUI);
  key(SDL_KEYUP, SDLK_RETURN);  // of the command that started the game
  stroke(SDLK_ESCAPE);
  stroke(SDLK_a, KMOD_LSHIFT | KMOD_NUM);
  EXPECT_THAT(heard, ElementsAre("back", "other"));
}

// The first message uses up the whole tap and the second the Escape, so only the space key reaches
// the scene.
TEST_F(ControlsTest, EachMessageTakesOneTapOrKey) {
  messages.show("First", "");
  messages.show("Second", "");
  mouse(SDL_MOUSEBUTTONDOWN, 200, 200);
  mouse(SDL_MOUSEBUTTONUP, 200, 200);
  stroke(SDLK_ESCAPE);
  stroke(SDLK_SPACE);
  EXPECT_THAT(heard, ElementsAre("other"));
}

}  // namespace
}  // namespace desktop

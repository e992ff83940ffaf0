#include "desktop/support.h"
#include "platform/desktop/sdl_speakers.h"

namespace desktop {
namespace {

struct SpeakersTest : testing::Test {
  std::unique_ptr<engine::Speakers> open(const char* driver = "dummy") {
    setenv("SDL_AUDIODRIVER", driver, true);
    return open_speakers(warnings);
  }

  const fs::path effect = baked / "button_touch.mp3";
  Scratch scratch;
  Warnings warnings;
};

TEST_F(SpeakersTest, WithoutADeviceThereIsOneWarningAndNoFileIsBlamed) {
  const auto speakers = open("none-such");
  EXPECT_EQ(speakers->play(1, effect, false), "");
  EXPECT_EQ(speakers->play_music(effect), "");
  EXPECT_THAT(warnings.lines, testing::ElementsAre(testing::HasSubstr("no sound device")));
}

TEST_F(SpeakersTest, BrokenFilesAreRefused) {
  const auto speakers = open();
  for (const auto& file : damaged_copies(effect, scratch)) {
    EXPECT_EQ(speakers->preload(file), "not a readable sound") << file;
    EXPECT_EQ(speakers->play(1, file, true), "not a readable sound") << file;
    EXPECT_EQ(speakers->play_music(file), "not a readable sound") << file;
  }
}

TEST_F(SpeakersTest, EveryBakedSoundIsAccepted) {
  const auto speakers = open();
  for (const fs::path& file : fs::directory_iterator(baked)) {
    if (file.extension() == ".mp3") {
      EXPECT_EQ(speakers->play_music(file), "") << file;
    }
  }
}

TEST_F(SpeakersTest, ManyEffectsOverlapAndAnOldIdDoesNotReachItsSuccessor) {
  const auto speakers = open();
  for (engine::SoundId id = 1; id <= 40; ++id) EXPECT_EQ(speakers->play(id, effect, true), "");
  speakers->set_paused(1, true);
  speakers->stop(2);
  speakers->play(41, effect, true);
  speakers->stop(2);
  for (engine::SoundId id = 1; id <= 41; ++id) EXPECT_EQ(speakers->is_playing(id), id != 2) << id;
}

TEST_F(SpeakersTest, TrimLetsGoOnlyOfWhatIsIdleAndWasNotAskedFor) {
  const auto speakers = open();
  for (const char* name : {"idle.mp3", "wanted.mp3", "looping.mp3"}) {
    fs::copy(effect, scratch / name);
    speakers->preload(scratch / name);
    fs::remove(scratch / name);  // so only what is kept can still be had
  }
  speakers->play(1, scratch / "looping.mp3", true);
  speakers->trim();
  speakers->preload(scratch / "wanted.mp3");
  speakers->trim();

  EXPECT_NE(speakers->preload(scratch / "idle.mp3"), "");
  EXPECT_EQ(speakers->preload(scratch / "wanted.mp3"), "");
  EXPECT_TRUE(speakers->is_playing(1));
}

}  // namespace
}  // namespace desktop

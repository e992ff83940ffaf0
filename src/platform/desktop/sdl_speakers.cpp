#include "platform/desktop/sdl_speakers.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <future>
#include <map>
#include <mutex>

#include "engine/files.h"
#include "platform/desktop/cut_off.h"
#include "platform/desktop/muted_stderr.h"
#include "platform/desktop/owned.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using engine::SoundId;

constexpr int sample_rate = 44100;
constexpr int buffer_samples = 1024;  // 23 ms
constexpr int loop_forever = -1;
constexpr int all_channels = -1;
constexpr Uint64 same_moment_ms = 5;  // well under a frame
const std::string unreadable = "not a readable sound";

int mixer_volume(double volume) { return static_cast<int>(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME); }

bool open_device() {
  const MutedStderr muted;
  return Mix_OpenAudio(sample_rate, MIX_DEFAULT_FORMAT, 2, buffer_samples) == 0;
}

// Of effects as the device plays them, which is how they are held.
double bytes_per_second() {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  return static_cast<double>(rate) * channels * SDL_AUDIO_BITSIZE(format) / 8;
}

using Samples = Owned<Mix_Chunk, Mix_FreeChunk>;

// One at a time: decoding locks the mixer, which must not have to queue behind a crowd. Music is loaded in the same
// turn, since the decoders are not safe to load from two threads at once.
std::mutex turn;
Samples decode_in_turn(const std::string& bytes) {
  const std::lock_guard lock(turn);
  return Samples(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE));
}

// Takes over the open device, and closes it.
class SdlSpeakers : public engine::Speakers {
 public:
  ~SdlSpeakers() override {
    effects_.clear();  // waits for those still decoding
    music_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // A scene preloads dozens, and does not wait for those that look sound.
  std::string preload(const fs::path& file) override {
    const auto [effect, why] = find_or_start(file);
    if (!why.empty()) return why;
    return effect->decoding.valid() || effect->samples ? "" : unreadable;
  }

  std::string play(SoundId id, const fs::path& file, bool loop) override {
    const auto [effect, why] = find_or_start(file);
    if (!why.empty()) return why;
    if (effect->decoding.valid()) effect->samples = effect->decoding.get();
    Mix_Chunk* samples = effect->samples.get();
    if (!samples) return unreadable;
    if (!loop && just_started(samples)) return {};  // copies in step would only add up to a blare
    const int channel = free_channel();
    channels_[channel] = {id, samples, SDL_GetTicks64()};
    Mix_Volume(channel, effects_volume_);
    return Mix_PlayChannel(channel, samples, loop ? loop_forever : 0) == channel ? "" : unreadable;
  }

  // Music streams, but its frames are walked on the frame to see that it is not cut off: so the walk is kept short by
  // the music's size, and a refused file is not walked again while it stays as it was, though each screen asks again.
  std::string play_music(const fs::path& file) override {
    const MutedStderr muted;
    const std::lock_guard lock(turn);
    music_.reset();
    struct stat info {};
    const bool known = stat(file.c_str(), &info) == 0;
    if (known && !S_ISREG(info.st_mode)) return unreadable;  // a pipe would hold the game waiting for a writer
    if (known && static_cast<std::uintmax_t>(info.st_size) > largest_music) return "too long for music";
    const Version version{info.st_dev, info.st_ino, info.st_size, info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
    if (known && version == refused_music_) return unreadable;
    if (!is_cut_off_mp3(file)) music_.reset(Mix_LoadMUS(file.c_str()));
    if (music_ && Mix_PlayMusic(music_.get(), loop_forever) == 0) return "";
    if (known) refused_music_ = version;
    return unreadable;
  }

  bool is_playing(SoundId id) override { return channel_of(id).has_value(); }

  void stop(SoundId id) override {
    if (const auto channel = channel_of(id)) Mix_HaltChannel(*channel);
  }

  void set_paused(SoundId id, bool paused) override {
    if (const auto channel = channel_of(id)) paused ? Mix_Pause(*channel) : Mix_Resume(*channel);
  }

  void set_music_paused(bool paused) override { paused ? Mix_PauseMusic() : Mix_ResumeMusic(); }

  void set_volumes(double music, double effects) override {
    effects_volume_ = mixer_volume(effects);
    Mix_Volume(all_channels, effects_volume_);
    Mix_VolumeMusic(mixer_volume(music));
  }

  void trim() override {
    std::erase_if(effects_, [&](const auto& entry) { return !entry.second.asked_for && !in_use(entry.second); });
    for (auto& [file, effect] : effects_) effect.asked_for = false;
  }

 private:
  struct Effect {
    std::future<Samples> decoding;  // from its preloading to its first playing
    Samples samples;                // null until then, and for a broken file
    std::string refused;            // why it is not decoded, when it never will be
    double bytes = 0;               // decoded, as its frames foretell
    bool asked_for = false;         // since the last trim
    std::uint64_t asked = 0;        // when it was last asked for
  };
  // A file as it stands. Any write, or change of mode, moves its ctime, which a copy cannot set back as it can the
  // time it was written.
  struct Version {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    time_t changed = 0;
    long changed_ns = 0;
    bool operator==(const Version&) const = default;
  };
  // What a channel was last given, which may have run out since.
  struct Channel {
    SoundId id = 0;
    const Mix_Chunk* samples = nullptr;
    Uint64 started_ms = 0;
  };

  // Its size is foretold from its frames, so that an effect that would take too much is never decoded. Without an
  // effect when there is no room for it yet.
  std::pair<Effect*, std::string> find_or_start(const fs::path& file) {
    auto known = effects_.find(file);
    if (known == effects_.end()) {
      Effect effect;
      // The file is read once, so that what was checked is what is decoded, though the file may change meanwhile.
      // An effect's frames are smaller than its samples, so a larger file is too long.
      std::string bytes;
      bool too_long = false;
      try {
        bytes = engine::read_file(file, static_cast<std::size_t>(largest_effect));
      } catch (const engine::TooLarge&) {
        too_long = true;
      } catch (const std::exception&) {
        bytes.clear();  // not there, a folder or a pipe: no frames, so not a readable sound
      }
      std::optional<Mp3Frames> mp3 = mp3_frames(bytes);
      effect.bytes = mp3 ? mp3->seconds * bytes_per_second_ : 0;
      if (too_long || effect.bytes > largest_effect) {
        effect.refused = "too long for an effect";
        effect.bytes = 0;
      } else if (!mp3) {
        effect.refused = unreadable;  // the decoders take any format, and would decode what is not an effect
      } else if (!make_room(effect.bytes)) {
        return {nullptr, "too large for the memory left for sounds"};
      } else {
        // Only the frames that were counted, so that no frames hidden in a tag are decoded.
        effect.decoding = std::async(std::launch::async, decode_in_turn, std::move(mp3->frames));
      }
      known = effects_.emplace(file, std::move(effect)).first;
    }
    known->second.asked_for = true;
    known->second.asked = ++asks_;
    return {&known->second, known->second.refused};
  }

  // Lets go of effects that are not playing, those asked for longest ago first, till `bytes` more fit the budget.
  // Lets go of none when they could not fit beside those that play.
  bool make_room(double bytes) {
    double held = 0, playing = 0;
    std::vector<decltype(effects_)::iterator> idle;
    for (auto entry = effects_.begin(); entry != effects_.end(); ++entry) {
      held += entry->second.bytes;
      if (in_use(entry->second)) {
        playing += entry->second.bytes;
      } else {
        idle.push_back(entry);
      }
    }
    if (playing + bytes > effects_budget) return false;
    std::ranges::sort(idle, {}, [](auto entry) { return entry->second.asked; });
    for (auto next = idle.begin(); next != idle.end() && held + bytes > effects_budget; ++next) {
      held -= (*next)->second.bytes;
      effects_.erase(*next);  // waits for one still decoding
    }
    return true;
  }

  std::optional<int> first_channel(auto wanted) const {
    for (int channel = 0; channel < std::ssize(channels_); ++channel) {
      if (wanted(channel)) return channel;
    }
    return std::nullopt;
  }

  std::optional<int> channel_of(SoundId id) const {
    return first_channel([&](int channel) { return channels_[channel].id == id && Mix_Playing(channel); });
  }

  bool in_use(const Effect& effect) const {
    const auto plays_it = [&](int channel) {
      return effect.samples && channels_[channel].samples == effect.samples.get() && Mix_Playing(channel);
    };
    return first_channel(plays_it).has_value();
  }

  bool just_started(const Mix_Chunk* samples) const {
    const auto began_it = [&](int channel) {
      const Channel& last = channels_[channel];
      return last.samples == samples && Mix_Playing(channel) && SDL_GetTicks64() - last.started_ms < same_moment_ms;
    };
    return first_channel(began_it).has_value();
  }

  // Channels are added as they are needed, so no effect is dropped or cuts another short.
  int free_channel() {
    if (const auto idle = first_channel([](int channel) { return !Mix_Playing(channel); })) return *idle;
    channels_.emplace_back();
    return Mix_AllocateChannels(static_cast<int>(channels_.size())) - 1;
  }

  std::map<fs::path, Effect> effects_;
  std::uint64_t asks_ = 0;
  double bytes_per_second_ = bytes_per_second();
  std::vector<Channel> channels_;
  Owned<Mix_Music, Mix_FreeMusic> music_;
  Version refused_music_;
  int effects_volume_ = MIX_MAX_VOLUME;
};

}  // namespace

std::unique_ptr<engine::Speakers> open_speakers(engine::Console& console) {
  if (open_device()) return std::make_unique<SdlSpeakers>();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  console.warn("no sound device", "playing silently");
  return std::make_unique<engine::Speakers>();
}

}  // namespace desktop

#include "platform/desktop/sdl_speakers.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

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

// Music is loaded in the same turn as an effect is decoded, since the decoders are not safe to load from two threads at
// once: music started while an effect is decoded waits for it, a quarter of a second for the longest effect.
std::mutex turn;
Samples decode_in_turn(const std::string& bytes) {
  const std::lock_guard lock(turn);
  return Samples(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE));
}

// An effect's counted frames as they were read, with the size that they foretell, or why it is not decoded.
struct Checked {
  std::string bytes;
  double decoded = 0;
  std::string refused;
};

// The file is read once, so that what was checked is what is decoded, though the file may change meanwhile.
Checked check(const fs::path& file, double bytes_per_second) {
  Checked checked;
  bool too_long = false;
  try {
    // An effect's frames are smaller than its samples, so a larger file is too long.
    checked.bytes = engine::read_file(file, static_cast<std::size_t>(largest_effect));
  } catch (const engine::TooLarge&) {
    too_long = true;
  } catch (const std::exception&) {
    checked.bytes.clear();  // not there, a folder or a pipe: no frames, so not a readable sound
  }
  std::optional<Mp3Frames> mp3 = mp3_frames(checked.bytes);
  checked.bytes = std::string();
  checked.decoded = mp3 ? mp3->seconds * bytes_per_second : 0;
  if (too_long || checked.decoded > largest_effect) {
    checked.refused = "too long for an effect";
  } else if (!mp3) {
    checked.refused = unreadable;  // the decoders take any format, and would decode what is not an effect
  } else {
    checked.bytes = std::move(mp3->frames);  // only the frames that were counted, so that no tag can hide any
  }
  return checked;
}

// Takes over the open device, and closes it.
//
// Effects are read, checked and decoded by one thread of their own, in the order they are first asked for, so that a
// scene that asks for dozens opens at once, and the file of only one is held at a time. The frame waits for it only to
// load music (see `turn`): everything else the two share is behind `state_`, which neither holds while it reads or
// decodes.
class SdlSpeakers : public engine::Speakers {
 public:
  ~SdlSpeakers() override {
    {
      const std::lock_guard lock(state_);
      quitting_ = true;
    }
    wake_.notify_one();
    decoder_.join();  // after the effect it decodes, if any, which needs the device still open
    effects_.clear();
    music_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // A scene preloads dozens, and does not wait for any: what is wrong with one is answered once it has been checked.
  std::string preload(const fs::path& file) override {
    const std::lock_guard lock(state_);
    return find_or_queue(file).second;
  }

  // One still being decoded starts as soon as it is decoded, and counts as playing until then.
  std::string play(SoundId id, const fs::path& file, bool loop) override {
    const std::lock_guard lock(state_);
    const auto [effect, why] = find_or_queue(file);
    if (!why.empty()) return why;
    if (!effect->done) {
      if (!loop && just_started(*effect)) return {};
      channels_[free_channel()] = {
          .id = id, .started_ms = SDL_GetTicks64(), .waiting_for = effect->number, .loop = loop};
      if (const auto queued = std::ranges::find(queue_, file); queued != queue_.end()) {
        queue_.erase(queued);
        queue_.push_front(file);  // the one that is waited for goes first
      }
      return {};
    }
    Mix_Chunk* samples = effect->samples.get();
    if (!samples) return unreadable;
    if (!loop && just_started(*effect)) return {};  // copies in step would only add up to a blare
    const int channel = free_channel();
    channels_[channel] = {.id = id, .samples = samples, .started_ms = SDL_GetTicks64()};
    Mix_Volume(channel, effects_volume_);
    return Mix_PlayChannel(channel, samples, loop ? loop_forever : 0) == channel ? "" : unreadable;
  }

  // Music is decoded from its frames alone, which are read once and held for as long as it plays, as an effect's are:
  // a decoder searches through whatever else the file holds, in the audio thread with the mixer locked, and so holds
  // up the frame.
  std::string play_music(const fs::path& file) override {
    const MutedStderr muted;
    if (music_) {
      const std::lock_guard lock(turn);
      music_.reset();
    }
    // Music that is refused is asked for again every second, so it is refused without reading it again.
    struct stat info {};
    const bool known = stat(file.c_str(), &info) == 0;
    if (known && !S_ISREG(info.st_mode)) return unreadable;  // a pipe would hold the game waiting for a writer
    if (known && static_cast<std::uintmax_t>(info.st_size) > largest_music) return "too long for music";
    const Version version{info.st_dev, info.st_ino, info.st_size, info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
    if (known && version == refused_music_) return unreadable;
    std::string bytes;
    try {
      bytes = engine::read_file(file, largest_music);
    } catch (const engine::TooLarge&) {
      return "too long for music";  // it grew since it was looked at
    } catch (const std::exception&) {
      bytes.clear();  // gone since, or swapped for a pipe or a folder: no frames
    }
    std::optional<Mp3Frames> mp3 = mp3_frames(bytes);
    bytes = std::string();  // before the decoder takes its own
    if (mp3) {
      const std::lock_guard lock(turn);
      music_.emplace(std::move(mp3->frames));
      if (music_->samples && Mix_PlayMusic(music_->samples.get(), loop_forever) == 0) return "";
      music_.reset();
    }
    if (known) refused_music_ = version;
    return unreadable;
  }

  bool is_playing(SoundId id) override {
    const std::lock_guard lock(state_);
    return channel_of(id).has_value();
  }

  void stop(SoundId id) override {
    const std::lock_guard lock(state_);
    if (const auto channel = channel_of(id)) {
      if (!std::exchange(channels_[*channel].waiting_for, 0)) Mix_HaltChannel(*channel);
    }
  }

  void set_paused(SoundId id, bool paused) override {
    const std::lock_guard lock(state_);
    if (const auto channel = channel_of(id)) {
      channels_[*channel].paused = paused;
      if (!channels_[*channel].waiting_for) paused ? Mix_Pause(*channel) : Mix_Resume(*channel);
    }
  }

  void set_music_paused(bool paused) override { paused ? Mix_PauseMusic() : Mix_ResumeMusic(); }

  void set_volumes(double music, double effects) override {
    const std::lock_guard lock(state_);
    effects_volume_ = mixer_volume(effects);
    Mix_Volume(all_channels, effects_volume_);
    Mix_VolumeMusic(mixer_volume(music));
  }

  // Lets go of effects still waiting to be decoded too, and of one being decoded, without waiting for it.
  void trim() override {
    std::vector<Samples> let_go;
    const std::lock_guard lock(state_);
    for (auto entry = effects_.begin(); entry != effects_.end();) {
      if (entry->second.asked_for || in_use(entry->second)) {
        entry++->second.asked_for = false;
      } else {
        let_go.push_back(std::move(entry->second.samples));
        entry = effects_.erase(entry);
      }
    }
  }

 private:
  struct Effect {
    std::uint64_t number = 0;  // never reused, so that the decoder knows an effect let go and asked for again
    bool done = false;         // it is decoded, or refused
    bool no_room = false;      // with those that play, it would not fit the budget
    Samples samples;           // null until it is decoded, and for a broken file
    std::string refused;       // why it is not decoded
    double bytes = 0;          // of its samples
    bool asked_for = false;    // since the last trim
    std::uint64_t asked = 0;   // when it was last asked for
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
  // Playing music, and what it is decoded from. Made and let go in `turn`, when no decoder prints.
  struct Music {
    explicit Music(std::string bytes) : frames(std::move(bytes)) {}
    std::string frames;
    MutedNotes muted;
    Owned<Mix_Music, Mix_FreeMusic> samples{
        Mix_LoadMUS_RW(SDL_RWFromConstMem(frames.data(), static_cast<int>(frames.size())), SDL_TRUE)};
  };
  // What a channel was last given, which may have run out since, or the effect it waits for.
  struct Channel {
    SoundId id = 0;
    const Mix_Chunk* samples = nullptr;
    Uint64 started_ms = 0;
    std::uint64_t waiting_for = 0;  // an effect still being decoded, to be started with these
    bool loop = false;
    bool paused = false;
  };

  // Without an effect when there was no room for it. Called with `state_` held.
  std::pair<Effect*, std::string> find_or_queue(const fs::path& file) {
    auto known = effects_.find(file);
    if (known != effects_.end() && known->second.no_room) {
      effects_.erase(known);  // so that it is tried again when it is next asked for
      return {nullptr, "too large for the memory left for sounds"};
    }
    if (known == effects_.end()) {
      Effect effect;
      effect.number = ++effects_made_;
      known = effects_.emplace(file, std::move(effect)).first;
      queue_.push_back(file);
      wake_.notify_one();
    }
    known->second.asked_for = true;
    known->second.asked = ++asks_;
    return {&known->second, known->second.refused};
  }

  // The effect of that file and number, if it has not been let go since. Called with `state_` held.
  Effect* still_wanted(const fs::path& file, std::uint64_t number) {
    const auto known = effects_.find(file);
    return known != effects_.end() && known->second.number == number ? &known->second : nullptr;
  }

  // The decoder's own thread.
  void decode_queued() {
    std::unique_lock lock(state_);
    for (;;) {
      wake_.wait(lock, [&] { return quitting_ || !queue_.empty(); });
      if (quitting_) return;
      const fs::path file = std::move(queue_.front());
      queue_.pop_front();
      const auto queued = effects_.find(file);
      if (queued == effects_.end() || queued->second.done) continue;  // let go, or asked for twice
      const std::uint64_t number = queued->second.number;

      lock.unlock();
      Checked checked = check(file, bytes_per_second_);
      lock.lock();
      Effect* effect = still_wanted(file, number);
      std::vector<Samples> let_go;
      // Room is made for its frames too, as they are held until it is decoded: only one is decoded at a time.
      const double holding = checked.decoded + static_cast<double>(checked.bytes.capacity());
      if (effect && checked.refused.empty() && make_room(holding, let_go)) {
        lock.unlock();
        let_go.clear();
        Samples samples = decode_in_turn(checked.bytes);
        checked.bytes = {};  // let go as soon as it is decoded
        lock.lock();
        effect = still_wanted(file, number);
        if (effect) {
          effect->samples = std::move(samples);
          effect->bytes = effect->samples ? checked.decoded : 0;
          if (!effect->samples) effect->refused = unreadable;
        } else {
          let_go.push_back(std::move(samples));
        }
      } else if (effect) {
        effect->refused = checked.refused;
        effect->no_room = checked.refused.empty();
      }
      if (effect) {
        effect->done = true;
        start_waiting(*effect);
      }
      lock.unlock();
      let_go.clear();
      checked = {};
      lock.lock();
    }
  }

  // Starts what was asked to play while the effect was being decoded, each loop and one of the others: those would all
  // start in step. Called with `state_` held.
  void start_waiting(const Effect& effect) {
    bool once = false;
    for (int channel = 0; channel < std::ssize(channels_); ++channel) {
      Channel& waiting = channels_[channel];
      if (waiting.waiting_for != effect.number) continue;
      waiting.waiting_for = 0;
      if (!effect.samples || (!waiting.loop && std::exchange(once, true))) continue;
      waiting.samples = effect.samples.get();
      waiting.started_ms = SDL_GetTicks64();
      Mix_Volume(channel, effects_volume_);
      Mix_PlayChannel(channel, effect.samples.get(), waiting.loop ? loop_forever : 0);
      if (waiting.paused) Mix_Pause(channel);
    }
  }

  // Lets go of effects that are not playing, those asked for longest ago first, till `bytes` more fit the budget.
  // Lets go of none when they could not fit beside those that play. Called with `state_` held; what is let go is
  // handed back, to be freed once it is not.
  bool make_room(double bytes, std::vector<Samples>& let_go) {
    double held = 0, playing = 0;
    std::vector<decltype(effects_)::iterator> idle;
    for (auto entry = effects_.begin(); entry != effects_.end(); ++entry) {
      held += entry->second.bytes;
      if (in_use(entry->second)) {
        playing += entry->second.bytes;
      } else if (entry->second.bytes > 0) {
        idle.push_back(entry);
      }
    }
    if (playing + bytes > effects_budget) return false;
    std::ranges::sort(idle, {}, [](auto entry) { return entry->second.asked; });
    for (auto next = idle.begin(); next != idle.end() && held + bytes > effects_budget; ++next) {
      held -= (*next)->second.bytes;
      let_go.push_back(std::move((*next)->second.samples));
      effects_.erase(*next);
    }
    return true;
  }

  std::optional<int> first_channel(auto wanted) const {
    for (int channel = 0; channel < std::ssize(channels_); ++channel) {
      if (wanted(channel)) return channel;
    }
    return std::nullopt;
  }

  bool busy(int channel) const { return channels_[channel].waiting_for || Mix_Playing(channel); }

  std::optional<int> channel_of(SoundId id) const {
    return first_channel([&](int channel) { return channels_[channel].id == id && busy(channel); });
  }

  bool in_use(const Effect& effect) const {
    const auto plays_it = [&](int channel) {
      const Channel& last = channels_[channel];
      return last.waiting_for == effect.number ||
             (effect.samples && last.samples == effect.samples.get() && Mix_Playing(channel));
    };
    return first_channel(plays_it).has_value();
  }

  bool just_started(const Effect& effect) const {
    const auto began_it = [&](int channel) {
      const Channel& last = channels_[channel];
      const bool same = last.waiting_for
                            ? last.waiting_for == effect.number
                            : effect.samples && last.samples == effect.samples.get() && Mix_Playing(channel);
      return same && SDL_GetTicks64() - last.started_ms < same_moment_ms;
    };
    return first_channel(began_it).has_value();
  }

  // Channels are added as they are needed, so no effect is dropped or cuts another short.
  int free_channel() {
    if (const auto idle = first_channel([&](int channel) { return !busy(channel); })) return *idle;
    channels_.emplace_back();
    return Mix_AllocateChannels(static_cast<int>(channels_.size())) - 1;
  }

  std::mutex state_;
  std::condition_variable wake_;
  std::map<fs::path, Effect> effects_;
  std::deque<fs::path> queue_;  // to be decoded
  bool quitting_ = false;
  std::uint64_t asks_ = 0, effects_made_ = 0;
  double bytes_per_second_ = bytes_per_second();
  std::vector<Channel> channels_;
  std::optional<Music> music_;
  Version refused_music_;
  int effects_volume_ = MIX_MAX_VOLUME;
  std::thread decoder_{[this] { decode_queued(); }};  // last, once all it uses is made
};

}  // namespace

std::unique_ptr<engine::Speakers> open_speakers(engine::Console& console) {
  if (open_device()) return std::make_unique<SdlSpeakers>();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  console.warn("no sound device", "playing silently");
  return std::make_unique<engine::Speakers>();
}

}  // namespace desktop

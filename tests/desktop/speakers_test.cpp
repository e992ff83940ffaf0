#include <SDL.h>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <malloc.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <thread>
#include <tuple>

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();  // the sanitizer's own, as its header is not here
#endif

#include "desktop/support.h"
#include "platform/desktop/sdl_speakers.h"

namespace desktop {
namespace {

constexpr double bytes_per_second = 44100 * 2 * 2;  // as the dummy device plays: stereo, 16 bits

// Silent frames at 8 kbps and 22050 Hz, 26 bytes for each 576 samples: an hour takes 3.6 MB.
std::string silent_mp3(double seconds) {
  const std::string frame = std::string("\xff\xf3\x10\xc0", 4) + std::string(22, '\0');
  const auto frames = static_cast<long>(seconds * 22050 / 576) + 1;
  std::string file;
  for (long count = 0; count < frames; ++count) file += frame;
  return file;
}

// Silent frames of 24 bytes, at 8 kbps and 24 kHz: the smallest a frame can be.
std::string smallest_frames(std::size_t bytes) {
  const std::string frame = std::string("\xff\xf3\x14\xc4", 4) + std::string(20, '\0');
  std::string frames;
  frames.reserve(bytes + frame.size());
  while (frames.size() < bytes) frames += frame;
  return frames;
}

// An ID3v2 tag of the given version around `body`, whose size is told seven bits a byte.
std::string id3_tag(const std::string& body, char major = 3, char minor = 0, char flags = 0) {
  std::string size;
  for (int shift = 21; shift >= 0; shift -= 7) size += static_cast<char>(body.size() >> shift & 0x7f);
  return std::string("ID3") + major + minor + flags + size + body;
}

// Bytes read by this process so far, from the file or the cache alike.
std::uint64_t bytes_read() {
  std::ifstream io("/proc/self/io");
  std::string name;
  std::uint64_t value = 0;
  while (io >> name >> value && name != "rchar:") continue;
  return value;
}

class Bits {
 public:
  void put(std::uint64_t value, int count) {
    while (count-- > 0) {
      if (used_ % 8 == 0) bytes_ += '\0';
      if (value >> count & 1) bytes_.back() = static_cast<char>(bytes_.back() | 0x80 >> used_ % 8);
      ++used_;
    }
  }
  // The CRC with the given polynomial of `width` bits, over every byte so far.
  std::uint64_t crc(int width, std::uint64_t polynomial) const {
    const std::uint64_t top = 1ULL << (width - 1), mask = (top << 1) - 1;
    std::uint64_t crc = 0;
    for (const char byte : bytes_) {
      crc ^= static_cast<std::uint64_t>(static_cast<unsigned char>(byte)) << (width - 8);
      for (int bit = 0; bit < 8; ++bit) crc = (crc & top ? crc << 1 ^ polynomial : crc << 1) & mask;
    }
    return crc;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  int used_ = 0;
};

// Silence in FLAC, 8 kHz and 16 bits, each block of 65536 samples one constant: an hour takes 6 KB.
std::string silent_flac(double seconds) {
  constexpr int rate = 8000, block = 65536;
  const auto blocks = static_cast<std::uint64_t>(seconds * rate / block) + 1;
  Bits info;
  info.put(0x80, 8);  // the last block of metadata, and its stream info
  info.put(34, 24);
  info.put(block, 16);
  info.put(block, 16);
  info.put(0, 48);  // frame sizes unknown
  info.put(rate, 20);
  info.put(0, 3);   // mono
  info.put(15, 5);  // 16 bits
  info.put(blocks * block, 36);
  info.put(0, 64);
  info.put(0, 64);  // no checksum of the samples
  std::string file = "fLaC" + info.bytes();
  for (std::uint64_t number = 0; number < blocks; ++number) {
    Bits frame;
    frame.put(0x3ffe, 14);
    frame.put(0, 2);
    frame.put(7, 4);  // the block's size follows the header
    frame.put(4, 4);  // 8 kHz
    frame.put(0, 4);  // mono
    frame.put(4, 3);  // 16 bits
    frame.put(0, 1);
    if (number < 0x80) {
      frame.put(number, 8);
    } else {
      frame.put(0xc0 | number >> 6, 8);
      frame.put(0x80 | (number & 0x3f), 8);
    }
    frame.put(block - 1, 16);
    frame.put(frame.crc(8, 0x07), 8);
    frame.put(0, 8);   // a constant subframe
    frame.put(0, 16);  // of silence
    frame.put(frame.crc(16, 0x8005), 16);
    file += frame.bytes();
  }
  return file;
}

double peak_resident_bytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024;
}

// `seconds` of sound after a tag of `tag` bytes, as a picture in it makes.
std::string tagged_mp3(int tag, double seconds) {
  std::string header("ID3\4\0\0", 6);
  for (const int shift : {21, 14, 7, 0}) header += static_cast<char>(tag >> shift & 0x7f);  // a syncsafe size
  return header + std::string(tag, '\0') + silent_mp3(seconds);
}

// What is allocated and not yet freed; the heap may keep more at hand.
double allocated_bytes() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd);
#endif
}

#if defined(__x86_64__)
char held_file[PATH_MAX];
int held_open = 0, held_ready = -1, held_release = -1;

// Every call of `call` whose argument `arg` has `value` in its lower half is trapped by a seccomp filter and given to
// `handler`, for the rest of this process.
bool trap(int call, int arg, std::uint32_t value, void (*handler)(int, siginfo_t*, void*)) {
  struct sigaction action {};
  action.sa_flags = SA_SIGINFO;
  action.sa_sigaction = handler;
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call), 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<std::uint32_t>(offsetof(seccomp_data, args) + 8 * arg)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, value, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{std::size(filter), filter};
  return sigaction(SIGSYS, &action, nullptr) == 0 && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Says down `held_ready` that a call is held, then waits for a byte from `held_release`.
void hold() {
  char byte = 0;
  if (write(held_ready, "x", 1) != 1 || read(held_release, &byte, 1) != 1) _exit(4);
}

// For the rest of this process, the `nth` open of `file` says so down `ready`, then waits for a byte from `release`.
// Every open is trapped and made by the older call that is not.
bool hold_open(const fs::path& file, int nth, int ready, int release) {
  if (file.native().size() >= sizeof held_file) return false;
  std::strcpy(held_file, file.c_str());
  held_open = nth;
  held_ready = ready;
  held_release = release;
  return trap(SYS_openat, 0, static_cast<std::uint32_t>(AT_FDCWD), [](int, siginfo_t*, void* context) {
    static std::atomic<int> opens = 0;
    const int saved = errno;
    greg_t* registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    const auto path = reinterpret_cast<const char*>(registers[REG_RSI]);
    if (std::strcmp(path, held_file) == 0 && ++opens == held_open) hold();
    const long opened = syscall(SYS_open, path, registers[REG_RDX], registers[REG_R10]);
    registers[REG_RAX] = opened == -1 ? -errno : opened;
    errno = saved;
  });
}

// For the rest of this process, the first read of `count` bytes says so down `ready`, then waits for a byte from
// `release`. Those reads are trapped and made by a call that is not.
bool hold_read(std::size_t count, int ready, int release) {
  held_ready = ready;
  held_release = release;
  return trap(SYS_read, 2, static_cast<std::uint32_t>(count), [](int, siginfo_t*, void* context) {
    static std::atomic<bool> held = false;
    const int saved = errno;
    greg_t* registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    if (!held.exchange(true)) hold();
    iovec into{reinterpret_cast<void*>(registers[REG_RSI]), static_cast<std::size_t>(registers[REG_RDX])};
    const long got = syscall(SYS_readv, registers[REG_RDI], &into, 1);
    registers[REG_RAX] = got == -1 ? -errno : got;
    errno = saved;
  });
}
#endif

struct SpeakersTest : testing::Test {
  std::unique_ptr<engine::Speakers> open(const char* driver = "dummy") {
    setenv("SDL_AUDIODRIVER", driver, true);
    return open_speakers(warnings);
  }

  // Effects are checked and decoded in the order they are first asked for, so once a broken one asked for last is
  // refused, each one before it has been decoded or refused.
  void settle(engine::Speakers& speakers) {
    const auto last = write_file(scratch / ("last" + std::to_string(settled_++) + ".mp3"), "not frames");
    while (speakers.preload(last).empty()) SDL_Delay(1);
  }

  // The answer for a file once it has been checked.
  std::string checked(engine::Speakers& speakers, const fs::path& file) {
    speakers.preload(file);
    settle(speakers);
    return speakers.preload(file);
  }

  const fs::path effect = baked / "button_touch.mp3";
  Scratch scratch;
  Warnings warnings;

 private:
  int settled_ = 0;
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
    EXPECT_EQ(checked(*speakers, file), "not a readable sound") << file;
    EXPECT_EQ(speakers->play(1, file, true), "not a readable sound") << file;
    EXPECT_EQ(speakers->play_music(file), "not a readable sound") << file;
  }
}

// Nor may a pipe put in a sound's place hold the game waiting for a writer.
TEST_F(SpeakersTest, APipeOrAFolderInASoundsPlaceIsRefusedAtOnce) {
  const fs::path pipe = scratch / "pipe.mp3";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const auto refused_at_once = [&] {
    alarm(10);
    const auto speakers = open();
    const bool refused = checked(*speakers, pipe) == "not a readable sound" &&
                         checked(*speakers, scratch.path()) == "not a readable sound" &&
                         speakers->play_music(pipe) == "not a readable sound" &&
                         speakers->play_music(scratch.path()) == "not a readable sound";
    std::exit(refused ? 0 : 1);
  };
  EXPECT_EXIT(refused_at_once(), testing::ExitedWithCode(0), "");
}

// Music is decoded as it plays, but only from MP3 frames.
TEST_F(SpeakersTest, AnEffectThatLastsAnHourIsRefusedBeforeItIsDecodedButMusicPlays) {
  const auto speakers = open();
  const double peak = peak_resident_bytes();
  const std::tuple<const char*, std::string, std::string, std::string> hours[] = {
      {"frames.mp3", silent_mp3(3600), "too long for an effect", ""},
      {"flac.mp3", silent_flac(3600), "not a readable sound", "not a readable sound"},
  };
  for (const auto& [name, content, why, why_music] : hours) {
    const auto file = write_file(scratch / name, content);
    EXPECT_EQ(checked(*speakers, file), why);
    EXPECT_EQ(speakers->play(1, file, false), why);
    EXPECT_EQ(speakers->play_music(file), why_music) << name;
  }
  EXPECT_LT(peak_resident_bytes() - peak, 0.1 * 3600 * bytes_per_second) << "decoded";
}

TEST_F(SpeakersTest, HeldEffectsStayWithinTheirBudgetLettingGoOfTheIdleOneAskedForLongestAgo) {
  const auto speakers = open();
  const double bytes = 0.9 * largest_effect;
  const int fitting = static_cast<int>(effects_budget / bytes);
  const std::string content = silent_mp3(bytes / bytes_per_second);
  std::vector<fs::path> files;
  for (int i = 0; i <= fitting; ++i) files.push_back(write_file(scratch / (std::to_string(i) + ".mp3"), content));

  ASSERT_EQ(speakers->play(1, files[0], true), "");
  for (int i = 1; i < fitting; ++i) EXPECT_EQ(speakers->preload(files[i]), "") << i;
  settle(*speakers);
  for (int i = 0; i < fitting; ++i) fs::remove(files[i]);  // so only what is held can still be had
  EXPECT_EQ(checked(*speakers, files[fitting]), "");
  EXPECT_EQ(checked(*speakers, files[1]), "not a readable sound");
  for (int i = 2; i <= fitting; ++i) EXPECT_EQ(speakers->play(i, files[i], true), "") << i;
  EXPECT_TRUE(speakers->is_playing(1));

  const auto more = write_file(scratch / "more.mp3", content);
  EXPECT_EQ(checked(*speakers, more), "too large for the memory left for sounds");  // while all of them play
  // A sound that fits beside them, but not with the frames that it is decoded from, which are held meanwhile.
  const double room = effects_budget - fitting * bytes;
  const std::string frame = silent_mp3(0);
  const double decoded_of_a_frame = 576.0 / 22050 * bytes_per_second;
  std::string almost_room;
  for (auto frames = static_cast<long>(room / (decoded_of_a_frame + frame.size() / 2.0)); frames > 0; --frames) {
    almost_room += frame;
  }
  EXPECT_EQ(checked(*speakers, write_file(scratch / "almost.mp3", almost_room)),
            "too large for the memory left for sounds");
  // A sound that fits with its frames fits however large its tag, which is neither decoded nor held.
  EXPECT_EQ(checked(*speakers, write_file(scratch / "tagged.mp3", tagged_mp3(static_cast<int>(room), 1))), "");
  speakers->stop(2);
  EXPECT_EQ(checked(*speakers, more), "");
  for (engine::SoundId id = 1; id <= static_cast<engine::SoundId>(fitting); ++id) {
    EXPECT_EQ(speakers->is_playing(id), id != 2) << id;
  }
}

// As a picture's tag makes, a file of 24 MiB for a second of sound.
TEST_F(SpeakersTest, AnEffectsFileIsLetGoOnceItIsDecoded) {
  constexpr int count = 12;
  constexpr int tag = 24 << 20;
  const std::string content = tagged_mp3(tag, 1);
  for (int i = 0; i < count; ++i) write_file(scratch / (std::to_string(i) + ".mp3"), content);
  const auto speakers = open();
  const double before = allocated_bytes();
  for (int i = 0; i < count; ++i) EXPECT_EQ(speakers->preload(scratch / (std::to_string(i) + ".mp3")), "") << i;
  settle(*speakers);
  EXPECT_LT(allocated_bytes() - before, tag) << "held of their files, as none has been played";
  for (int i = 0; i < count; ++i) EXPECT_EQ(speakers->play(i + 1, scratch / (std::to_string(i) + ".mp3"), false), "");
}

// The decoder is held at the open of an effect's file: a wait for it would hang, and end by the alarm.
TEST_F(SpeakersTest, NothingThatTheFrameDoesWaitsForAnEffectBeingDecoded) {
#if defined(__x86_64__)
  const auto held = write_file(scratch / "held.mp3", silent_mp3(1));
  const auto looped = write_file(scratch / "looped.mp3", silent_mp3(1));
  const auto later = write_file(scratch / "later.mp3", silent_mp3(5));
  const auto frame_goes_on = [&] {
    alarm(10);
    int ready[2], release[2];
    char byte = 0;
    if (pipe(ready) != 0 || pipe(release) != 0 || !hold_open(held, 1, ready[1], release[0])) std::exit(5);
    const auto speakers = open();
    if (speakers->preload(held) != "" || read(ready[0], &byte, 1) != 1) std::exit(6);
    // While it is held: more are asked for, one of them played, and the one held is let go.
    if (speakers->preload(looped) != "" || speakers->play(1, looped, true) != "" || !speakers->is_playing(1)) {
      std::exit(7);
    }
    speakers->trim();
    speakers->trim();
    // Tapped twice while it waits, further apart than one moment: once decoded, it is heard once, not two in step.
    if (speakers->play(2, later, false) != "") std::exit(8);
    SDL_Delay(20);
    if (speakers->play(3, later, false) != "") std::exit(8);
    if (write(release[1], "x", 1) != 1) std::exit(9);
    settle(*speakers);
    const bool once = speakers->is_playing(2) && !speakers->is_playing(3);
    std::exit(speakers->is_playing(1) && once && checked(*speakers, held) == "" ? 0 : 10);
  };
  EXPECT_EXIT(frame_goes_on(), testing::ExitedWithCode(0), "");
#else
  GTEST_SKIP() << "the decoder is held only on x86-64, with a seccomp filter";
#endif
}

// Were the file opened again after its check, it would be rewritten meanwhile: what plays is what was checked.
TEST_F(SpeakersTest, AnEffectThatChangesAfterItsCheckIsDecodedAsChecked) {
#if defined(__x86_64__)
  const auto file = write_file(scratch / "short.mp3", silent_mp3(0.05));
  const auto decoded_as_checked = [&] {
    alarm(10);
    int ready[2], release[2];
    if (pipe2(ready, O_NONBLOCK) != 0 || pipe(release) != 0 || !hold_open(file, 2, ready[1], release[0])) {
      std::exit(5);
    }
    const auto speakers = open();
    if (speakers->preload(file) != "") std::exit(6);
    const auto last = write_file(scratch / "last.mp3", "not frames");
    for (char byte = 0; speakers->preload(last).empty(); SDL_Delay(1)) {
      if (read(ready[0], &byte, 1) == 1) {
        std::ofstream(file, std::ios::binary) << silent_mp3(60);
        if (write(release[1], "x", 1) != 1) std::exit(7);
      }
    }
    if (speakers->play(1, file, false) != "") std::exit(8);
    for (int waited = 0; waited < 50 && speakers->is_playing(1); ++waited) SDL_Delay(100);
    std::exit(speakers->is_playing(1) ? 9 : 0);  // the rewritten minute plays
  };
  EXPECT_EXIT(decoded_as_checked(), testing::ExitedWithCode(0), "");
#else
  GTEST_SKIP() << "the file is rewritten between its opens only on x86-64, with a seccomp filter";
#endif
}

TEST_F(SpeakersTest, EveryBakedSoundIsAccepted) {
  const auto speakers = open();
  std::vector<fs::path> files;
  for (const fs::path& file : fs::directory_iterator(baked)) {
    if (file.extension() == ".mp3") files.push_back(file);
  }
  for (const fs::path& file : files) speakers->preload(file);
  settle(*speakers);
  for (const fs::path& file : files) {
    EXPECT_EQ(speakers->preload(file), "") << file;  // all at once, within the budget
    EXPECT_EQ(speakers->play_music(file), "") << file;
  }
}

TEST_F(SpeakersTest, AnEffectMayEndInAClosingTag) {
  const auto speakers = open();
  const std::string tagged = read_file(effect) + "TAG" + std::string(125, ' ');
  EXPECT_EQ(checked(*speakers, write_file(scratch / "tagged.mp3", tagged)), "");
  EXPECT_EQ(checked(*speakers, write_file(scratch / "cut.mp3", tagged.substr(0, tagged.size() - 1))),
            "not a readable sound");
  EXPECT_EQ(checked(*speakers, write_file(scratch / "followed.mp3", tagged + "TAG")), "not a readable sound");
}

// A decoder looks for frames inside tags too, so the minute of frames in each tag here would play if it were given the
// whole file: one 128 kbps frame and a tag between two of them, or a tag of a version that is none.
TEST_F(SpeakersTest, FramesHiddenInATagAreNotDecoded) {
  const auto speakers = open();
  const std::string frame = std::string("\xff\xfb\x90\xc4", 4) + std::string(413, '\0');
  const std::string minute = smallest_frames(std::size_t{60 * 24000 / 576} * 24);  // frames of 576 samples at 24 kHz
  const std::pair<std::string, const char*> files[] = {
      {frame + id3_tag(minute) + frame, ""},
      {id3_tag(minute, '\xff') + frame + frame, "not a readable sound"},
  };
  for (engine::SoundId id = 1; const auto& [content, why] : files) {
    const auto file = write_file(scratch / (std::to_string(id) + ".mp3"), content);
    EXPECT_EQ(checked(*speakers, file), why) << id;
    speakers->play(id, file, false);
    for (int waited = 0; waited < 100 && speakers->is_playing(id); ++waited) SDL_Delay(100);
    EXPECT_FALSE(speakers->is_playing(id)) << id << ": the hidden minute plays";
    ++id;
  }
}

// A decoder that finds the next frame of another sample rate, or of stereo after mono, takes the first for bytes that
// only look like a frame, and looks inside it: there, a 320 kbps frame holds more than a second of small ones.
TEST_F(SpeakersTest, FramesHiddenInAFrameThatTheNextDoesNotMatchAreNotDecoded) {
  const auto speakers = open();
  std::string large = std::string("\xff\xfb\xe8\xc4", 4) + std::string(1436, '\0');
  large.replace(32, 1392, smallest_frames(1392));
  const std::string stereo = std::string("\xff\xfb\xe8\x04", 4) + std::string(1436, '\0');
  const std::pair<std::string, const char*> files[] = {
      {large + smallest_frames(24), "not a readable sound"},
      {large + stereo, "not a readable sound"},
      {large + large, ""},
  };
  for (engine::SoundId id = 1; const auto& [content, why] : files) {
    EXPECT_EQ(checked(*speakers, write_file(scratch / (std::to_string(id) + ".mp3"), content)), why) << id;
    ++id;
  }
}

// The last has its size written in plain bytes, not seven bits a byte.
TEST_F(SpeakersTest, AnEffectMayBeginWithATagOfAKnownVersionOnly) {
  const auto speakers = open();
  const std::string body(100, 'x'), footer = "3DI\x04" + std::string("\x00\x10\x00\x00\x00\x64", 6);
  const std::pair<std::string, const char*> tags[] = {
      {id3_tag(body, 2), ""},
      {id3_tag(body, 3), ""},
      {id3_tag(body, 4), ""},
      {id3_tag(body, 4, 0, 0x10) + footer, ""},
      {id3_tag(body, 5), "not a readable sound"},
      {id3_tag(body, 4, '\xff'), "not a readable sound"},
      {id3_tag(std::string(128, 'x'), 4).replace(8, 2, std::string("\0\x80", 2)), "not a readable sound"},
  };
  for (int i = 0; const auto& [tag, why] : tags) {
    const auto file = write_file(scratch / (std::to_string(i++) + ".mp3"), tag + read_file(effect));
    EXPECT_EQ(checked(*speakers, file), why) << i - 1;
  }
}

// Each screen asks again for music that is not playing, and its frames are walked on the frame.
TEST_F(SpeakersTest, MusicIsWalkedOnlyWithinItsLimitAndOnceWhenRefused) {
  const auto speakers = open();
  const auto large = write_file(scratch / "large.mp3", smallest_frames(largest_music + 1));
  const auto cut = write_file(scratch / "cut.mp3", smallest_frames(1 << 20).substr(0, (1 << 20) - 1));
  std::uint64_t before = bytes_read();
  EXPECT_EQ(speakers->play_music(large), "too long for music");
  EXPECT_LT(bytes_read() - before, 1 << 16) << "walked";

  EXPECT_EQ(speakers->play_music(cut), "not a readable sound");
  before = bytes_read();
  EXPECT_EQ(speakers->play_music(cut), "not a readable sound");
  EXPECT_LT(bytes_read() - before, 1 << 16) << "walked again";
  write_file(cut, smallest_frames(1 << 20));
  EXPECT_EQ(speakers->play_music(cut), "") << "once mended";
}

// A copy that keeps the time of its source, as most do, may mend a file without changing its size or its time.
TEST_F(SpeakersTest, RefusedMusicIsTriedAgainOnceMendedThoughItsSizeAndTimeAreAsBefore) {
  const auto speakers = open();
  const std::string whole = smallest_frames(1 << 20);
  std::string cut = whole;
  cut[cut.size() - 22] = '\x24';  // the last frame, told to be twice as long
  const auto file = write_file(scratch / "music.mp3", cut);
  const auto written = fs::last_write_time(file);
  EXPECT_EQ(speakers->play_music(file), "not a readable sound");

  const auto changed = [](const fs::path& file) {
    struct stat info {};
    stat(file.c_str(), &info);
    return std::pair(info.st_ctim.tv_sec, info.st_ctim.tv_nsec);
  };
  // The clock of files moves in steps of a few milliseconds.
  for (const auto probe = scratch / "probe"; changed(write_file(probe, "x")) <= changed(file);) continue;
  write_file(file, whole);
  fs::last_write_time(file, written);
  EXPECT_EQ(speakers->play_music(file), "");
}

// As for an effect, a decoder would look for frames inside the last of one kind, and search past them when there are
// none: so music of pieces of another sample rate joined together is refused too.
TEST_F(SpeakersTest, MusicWhoseFramesChangeKindIsRefused) {
  const auto speakers = open();
  const std::string joined = smallest_frames(2400) + std::string("\xff\xfb\x90\xc4", 4) + std::string(413, '\0');
  EXPECT_EQ(speakers->play_music(write_file(scratch / "joined.mp3", joined)), "not a readable sound");
}

// As a damaged download can end: a few frames, then a mebibyte of headers that tell of no frame. A decoder searches
// through all of them for the next frame in the audio thread, with the mixer locked, so that the frame waits for it.
TEST_F(SpeakersTest, MusicWhoseFramesAreFollowedByJunkIsRefused) {
  const auto speakers = open();
  const std::string frame = std::string("\xff\xfb\x90\xc4", 4) + std::string(413, '\0');
  std::string junk;
  for (int header = 0; header < 1 << 18; ++header) junk += std::string("\xff\xfb\0\0", 4);
  EXPECT_EQ(speakers->play_music(write_file(scratch / "junk.mp3", frame + frame + frame + junk)),
            "not a readable sound");
  EXPECT_EQ(speakers->play_music(write_file(scratch / "whole.mp3", frame + frame + frame)), "");
}

// Their frames are whole, but what they hold makes the decoder complain of each while it plays.
TEST_F(SpeakersTest, TheDecodersNotesAreMutedWhileMusicPlaysButOurOwnLinesAreNot) {
  const auto speakers = open();
  std::string damaged;
  for (int frame = 0; frame < 100; ++frame) damaged += std::string("\xff\xfb\x90\xc4", 4) + std::string(413, '\xff');
  ASSERT_EQ(speakers->play_music(write_file(scratch / "damaged.mp3", damaged)), "");

  std::fflush(nullptr);
  const int saved = dup(STDERR_FILENO);
  const fs::path heard = scratch / "stderr";
  const int capture = ::open(heard.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(capture, STDERR_FILENO);
  close(capture);
  SDL_Delay(300);  // a dozen turns of the device
  std::cerr << "our line\n";
  // Lines of others through C's stream, as SDL's log or a failed assertion print them, are heard, even in pieces; the
  // decoder's other notes, which damaged music does not reach here, are not.
  std::fputs("Note: Trying to resync...\n", stderr);
  std::fputs("Not", stderr);
  std::fputs("ed: their line\n", stderr);
  std::fputs("Warning: Big change from first (MPEG version, layer, rate). Frankenstein stream?\n", stderr);
  std::fprintf(stderr, "%s: %s\n", "WARN", "their log");
  dup2(saved, STDERR_FILENO);
  close(saved);
  EXPECT_EQ(read_file(heard), "our line\nNoted: their line\nWARN: their log\n");
}

// Another program lengthens the music with whole frames once it has been found small enough, while the game opens it,
// or once the game has seen its size and begins to read it.
TEST_F(SpeakersTest, MusicThatGrowsPastItsLimitWhileItIsReadIsRefusedAsTooLong) {
#if defined(__x86_64__)
  const std::string first = smallest_frames(1 << 20);
  const auto file = write_file(scratch / "growing.mp3", first);
  const auto refused_within_its_limit = [&](bool at_its_read) {
    alarm(20);
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) std::exit(5);
    const bool held = at_its_read ? hold_read(first.size() + 1, ready[1], release[0])  // the byte more, as it grew
                                  : hold_open(file, 1, ready[1], release[0]);
    if (!held) std::exit(5);
    const auto speakers = open();
    std::thread other([&] {
      char byte = 0;
      pollfd waited{ready[0], POLLIN, 0};
      if (poll(&waited, 1, 5000) != 1 || read(ready[0], &byte, 1) != 1) std::exit(6);
      std::ofstream(file, std::ios::binary | std::ios::app) << smallest_frames(largest_music);
      if (write(release[1], "x", 1) != 1) std::exit(7);
    });
    const std::uint64_t before = bytes_read();
    const std::string why = speakers->play_music(file);
    const std::uint64_t read = bytes_read() - before;
    other.join();
    if (why != "too long for music") std::exit(8);
    std::exit(read <= largest_music + 1 + (1 << 16) ? 0 : 9);
  };
  EXPECT_EXIT(refused_within_its_limit(false), testing::ExitedWithCode(0), "") << "at its open";
  write_file(file, first);
  EXPECT_EXIT(refused_within_its_limit(true), testing::ExitedWithCode(0), "") << "at its read";
#else
  GTEST_SKIP() << "the file is lengthened at its open or read only on x86-64, with a seccomp filter";
#endif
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
  }
  settle(*speakers);
  for (const char* name : {"idle.mp3", "wanted.mp3", "looping.mp3"}) {
    fs::remove(scratch / name);  // so only what is kept can still be had
  }
  speakers->play(1, scratch / "looping.mp3", true);
  speakers->trim();
  speakers->preload(scratch / "wanted.mp3");
  speakers->trim();

  EXPECT_NE(checked(*speakers, scratch / "idle.mp3"), "");
  EXPECT_EQ(speakers->preload(scratch / "wanted.mp3"), "");
  EXPECT_TRUE(speakers->is_playing(1));
}

}  // namespace
}  // namespace desktop

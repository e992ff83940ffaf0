#include <SDL.h>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <malloc.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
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

// For the rest of this process, the `nth` open of `file` says so down `ready`, then waits for a byte from `release`.
// Every open is trapped by a seccomp filter and made by the older call that it does not trap.
bool hold_open(const fs::path& file, int nth, int ready, int release) {
  if (file.native().size() >= sizeof held_file) return false;
  std::strcpy(held_file, file.c_str());
  held_open = nth;
  held_ready = ready;
  held_release = release;
  struct sigaction action {};
  action.sa_flags = SA_SIGINFO;
  action.sa_sigaction = [](int, siginfo_t*, void* context) {
    static std::atomic<int> opens = 0;
    const int saved = errno;
    greg_t* registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    const auto path = reinterpret_cast<const char*>(registers[REG_RSI]);
    char byte = 0;
    if (std::strcmp(path, held_file) == 0 && ++opens == held_open &&
        (write(held_ready, "x", 1) != 1 || read(held_release, &byte, 1) != 1)) {
      _exit(4);
    }
    const long opened = syscall(SYS_open, path, registers[REG_RDX], registers[REG_R10]);
    registers[REG_RAX] = opened == -1 ? -errno : opened;
    errno = saved;
  };
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),  // its lower half
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(AT_FDCWD), 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{std::size(filter), filter};
  return sigaction(SIGSYS, &action, nullptr) == 0 && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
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

// Nor may a pipe put in an effect's place hold the game waiting for a writer.
TEST_F(SpeakersTest, APipeOrAFolderInAnEffectsPlaceIsRefusedAtOnce) {
  const fs::path pipe = scratch / "pipe.mp3";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const auto refused_at_once = [&] {
    alarm(10);
    const auto speakers = open();
    const bool refused = checked(*speakers, pipe) == "not a readable sound" &&
                         checked(*speakers, scratch.path()) == "not a readable sound";
    std::exit(refused ? 0 : 1);
  };
  EXPECT_EXIT(refused_at_once(), testing::ExitedWithCode(0), "");
}

TEST_F(SpeakersTest, AnEffectThatLastsAnHourIsRefusedBeforeItIsDecodedButMusicStreams) {
  const auto speakers = open();
  const double peak = peak_resident_bytes();
  const std::tuple<const char*, std::string, std::string> hours[] = {
      {"frames.mp3", silent_mp3(3600), "too long for an effect"},
      {"flac.mp3", silent_flac(3600), "not a readable sound"},
  };
  for (const auto& [name, content, why] : hours) {
    const auto file = write_file(scratch / name, content);
    EXPECT_EQ(checked(*speakers, file), why);
    EXPECT_EQ(speakers->play(1, file, false), why);
    EXPECT_EQ(speakers->play_music(file), "") << name;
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
  // A second of sound fits beside them, but not with the file that it is decoded from.
  const int room = static_cast<int>(effects_budget - fitting * bytes);
  EXPECT_EQ(checked(*speakers, write_file(scratch / "tagged.mp3", tagged_mp3(room, 1))),
            "too large for the memory left for sounds");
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

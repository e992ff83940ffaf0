// What the engine asks of the machine under it. Each interface as it stands is the back end that does nothing, so a
// platform overrides only what it has. Everything here is called on the main thread.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/geometry.h"

namespace engine {

// A picture in the form that the back end draws from.
class Texture {
 public:
  virtual ~Texture() = default;
  // The memory that it holds. Only a typeset line needs to say: a picture is counted by the size in its file.
  virtual double bytes() const { return 0; }
};

struct Vertex {
  float x, y;  // design units
  float u, v;  // 0 to 1 across the texture, from its top left
  Color color;
};

enum class Blend { normal, additive };

// Quads that share a texture: four vertices each, going round from the picture's top left, clockwise.
struct Batch {
  const Texture& texture;
  Blend blend;
  std::optional<Rect> clip;
  std::span<const Vertex> vertices;
};

// A line of text is typeset at most this many design units a side, twice the canvas's height. The game's own reach a
// sixteenth of it (128 units); a line this large takes 16 MiB at the canvas's own scale.
inline constexpr double largest_text = 2048;

struct TextLine {
  std::string text;
  std::filesystem::path font;
  double size;
};

class Graphics {
 public:
  virtual ~Graphics() = default;
  // One texture for each file, null for a broken one. They come together so that they can be decoded side by side.
  virtual std::vector<std::unique_ptr<Texture>> decode(std::span<const std::filesystem::path> files) {
    std::vector<std::unique_ptr<Texture>> textures(files.size());
    for (auto& texture : textures) texture = std::make_unique<Texture>();
    return textures;
  }
  // The text's size in design units; none when the font is broken.
  virtual std::optional<Size> measure(const TextLine&) { return Size{}; }
  // The text in white, filling the texture; null when there is nothing to show, or when the font draws it larger than
  // `largest_text` at the scale it is typeset at.
  virtual std::unique_ptr<Texture> typeset(const TextLine&) { return nullptr; }
  virtual void draw(const Batch&) {}
};

// Names one playing of an effect. Never reused; 0 names none.
using SoundId = unsigned;

class Speakers {
 public:
  virtual ~Speakers() = default;
  // These three answer why a file cannot be played, such as that it is broken, or nothing when it can.
  virtual std::string preload(const std::filesystem::path&) { return {}; }
  virtual std::string play(SoundId, const std::filesystem::path&, bool /*loop*/) { return {}; }
  virtual std::string play_music(const std::filesystem::path&) { return {}; }
  // True until the effect has run out, also while it is paused. Only such effects are stopped or paused.
  virtual bool is_playing(SoundId) { return false; }
  virtual void stop(SoundId) {}
  virtual void set_paused(SoundId, bool) {}
  virtual void set_music_paused(bool) {}
  // 1 is full; more may be asked for.
  virtual void set_volumes(double /*music*/, double /*effects*/) {}
  // The scene has changed: effects that neither play nor were asked for since the last change may be let go.
  virtual void trim() {}
};

class Store {
 public:
  using Value = std::variant<bool, int>;

  virtual ~Store() = default;
  virtual std::optional<Value> read(const std::string& /*key*/) { return std::nullopt; }
  virtual void write(const std::string& /*key*/, Value) {}
  // Makes what was written last beyond the process, or keeps it waiting when that cannot be done at once.
  virtual void flush() {}
  // Each frame, with the time played since the last, and where a platform can also now and then while no frame runs,
  // with the time since: what waits is tried again now and then.
  virtual void step(Seconds /*time*/) {}
};

class Console {
 public:
  virtual ~Console() = default;
  // The tag is empty for most lines.
  virtual void log(const std::string& /*tag*/, const std::string& /*text*/) {}
  // An asset is absent or broken. Said once for each file and reason.
  virtual void warn(const std::string& /*file*/, const std::string& /*reason*/) {}
  // Shows a message box and returns at once.
  virtual void show_message(const std::string& /*title*/, const std::string& /*text*/) {}
};

// Static methods of the Java host's classes. A method that cannot be found does nothing and answers "".
class JavaCalls {
 public:
  virtual ~JavaCalls() = default;
  // Calls a method that takes these ints and returns nothing.
  virtual void call(const char* /*java_class*/, const char* /*method*/, std::span<const int> /*arguments*/) {}
  // Calls a method that takes nothing and returns a text.
  virtual std::string ask(const char* /*java_class*/, const char* /*method*/) { return {}; }
};

// A platform's back ends and settings. One left null does nothing; the others must outlive the runtime.
struct Host {
  Graphics* graphics = nullptr;
  Speakers* speakers = nullptr;
  Store* store = nullptr;
  Console* console = nullptr;
  JavaCalls* java = nullptr;
  std::filesystem::path assets{};
  Size frame{canvas.width, canvas.height};  // pixels
  unsigned seed = 1;                        // of the random generators
  unsigned clock_at_start = 0;              // seconds; the clock goes on with the frames
};

}  // namespace engine

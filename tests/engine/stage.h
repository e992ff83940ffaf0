// A runtime with a scene on it, a folder for its assets, and back ends that take notes.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/engine.h"
#include "engine/runtime.h"

namespace engine {

// GoogleTest finds PrintTo through the namespace of its argument, so both overloads must stay in
// engine; a failed comparison then shows coordinates.
inline void PrintTo(const Point& point, std::ostream* out) { *out << '(' << point.x << ", " << point.y << ')'; }
inline void PrintTo(const Rect& box, std::ostream* out) {
  *out << '[' << box.x << ", " << box.y << ", " << box.width << ", " << box.height << ']';
}

using testing::ElementsAre;
using testing::IsEmpty;

// One object stands in for all four back ends, so a test reads everything the runtime asked for in
// one place. The lists only grow, except drawn, which Stage::draw empties first.
struct Notes : Graphics, Speakers, Console, Store {
  struct Named : Texture {
    // Each texture counts itself in and out of textures_alive through a reference, so the Notes
    // must outlive every texture it has made.
    Named(std::string name_, int& alive_) : name(std::move(name_)), alive(++alive_) {}
    ~Named() override { --alive; }
    double bytes() const override { return held; }
    std::string name;
    int& alive;
    double held = 0;
  };
  struct Drawn {
    std::string picture;
    std::vector<Vertex> vertices;
  };

  std::vector<std::unique_ptr<Texture>> decode(std::span<const std::filesystem::path> files) override {
    std::vector<std::unique_ptr<Texture>> textures;
    for (const auto& file : files) {
      decoded.push_back(file.filename());
      textures.push_back(std::make_unique<Named>(file.filename(), textures_alive));
    }
    return textures;
  }
  // Each letter is a square of the font's size, typeset at four bytes a unit.
  std::optional<Size> measure(const TextLine& line) override {
    // "abc" at size 10 measures 30 by 10.
    return Size{line.size * static_cast<double>(line.text.size()), line.size};
  }
  std::unique_ptr<Texture> typeset(const TextLine& line) override {
    // Noted before the refusal below, so that a test can also count the attempts at a text that
    // fails.
    typeset_lines.push_back(line.text);
    if (untypesettable.contains(line.text)) return nullptr;
    auto texture = std::make_unique<Named>(line.text, textures_alive);
    // "ab" at size 10 holds 10 * 10 * 2 * 4 = 800 bytes.
    texture->held = line.size * line.size * static_cast<double>(line.text.size()) * 4;
    return texture;
  }
  void draw(const Batch& batch) override {
    // The cast holds because decode and typeset make nothing but Named. The vertices are copied,
    // to be read after the batch has gone.
    drawn.push_back({static_cast<const Named&>(batch.texture).name, {batch.vertices.begin(), batch.vertices.end()}});
  }
  std::string play(SoundId id, const std::filesystem::path&, bool) override {
    // No sound ends by itself here: its id stays in playing until stop or a test takes it out, and
    // playing it again before that returns an error text.
    return playing.insert(id).second ? "" : "played twice";
  }
  bool is_playing(SoundId id) override { return playing.contains(id); }
  // Stopping a sound that is not playing fails the test.
  void stop(SoundId id) override { EXPECT_EQ(playing.erase(id), 1U); }
  // insert and erase return different types, so both are cast to void to fit one conditional
  // expression.
  void set_paused(SoundId id, bool on) override { on ? void(paused.insert(id)) : void(paused.erase(id)); }
  void warn(const std::string& file, const std::string& reason) override {
    warned.push_back(file);
    reasons.push_back(reason);
  }

  void flush() override { ++flushes; }
  void step(Seconds time) override { played += time; }

  std::vector<std::string> decoded, typeset_lines, warned, reasons;
  std::set<std::string> untypesettable;  // as a text that a large window would draw larger than it takes
  int flushes = 0;
  Seconds played = 0;  // as the store was told
  std::vector<Drawn> drawn;
  std::set<SoundId> playing, paused;
  int textures_alive = 0;
};

class Stage : public testing::Test, Application {
 protected:
  static constexpr Seconds frame = 1.0 / 60;

  Stage() {
    picture("a.png", 100, 50);
    picture("b.png", 20, 20);
    runtime.launch(*this);
  }
  ~Stage() override { std::filesystem::remove_all(folder); }

  // The stream is a temporary, closed at the end of the statement, so the bytes can be read as
  // soon as this returns.
  void write(const std::string& name, const std::string& bytes) { std::ofstream(folder / name) << bytes; }
  // Only the parts that the engine itself reads.
  void picture(const std::string& name, int width, int height) {
    using namespace std::string_literals;
    // A big-endian number of four bytes whose upper two are zero, so sizes up to 65535 fit: 300
    // becomes 0, 0, 1, 44. The s suffix keeps the zero bytes, at which a plain literal would end.
    const auto number = [](int value) { return "\0\0"s + static_cast<char>(value >> 8) + static_cast<char>(value); };
    write(name, "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s + number(width) + number(height) + "........IEND....");
  }

  void pass(Seconds time) {
    // Rounded, since a quotient just under a whole number would otherwise lose a frame: 0.05
    // seconds is 3 frames, and less than half a frame is none.
    for (long frames = std::lround(time / frame); frames > 0; --frames) runtime.step(frame);
  }
  void tap(Point at) {
    runtime.touch_down(0, at);
    runtime.touch_up(0);
    // The finger goes down and up with no frame between; this one lets the game act on it.
    pass(frame);
  }
  std::vector<std::string> draw() {
    notes.drawn.clear();
    runtime.draw();
    std::vector<std::string> pictures;
    for (const auto& batch : notes.drawn) pictures.push_back(batch.picture);
    return pictures;
  }
  static Sprite* sprite(Point at = {}, const Look& look = {}) {
    return running_scene()->add<Sprite>("a.png", at, look);
  }
  auto note(const std::string& text) {
    return [this, text] { story.push_back(text); };
  }

  // The order of these members matters: runtime is built from folder and notes, so it comes last,
  // and it is destroyed first, while notes can still count the textures that go.
  std::filesystem::path folder = new_folder();
  Notes notes;
  std::vector<std::string> story;
  Runtime runtime{{.graphics = &notes, .speakers = &notes, .store = &notes, .console = &notes, .assets = folder}};

 private:
  static std::filesystem::path new_folder() {
    // mkdtemp writes the unique name over the six X's, so it needs a string of its own that it may
    // change.
    std::string pattern = std::filesystem::temp_directory_path() / "marvendo-XXXXXX";
    return mkdtemp(pattern.data());
  }

  Surface surface() const override { return {}; }
  void launch() override { replace_scene(std::make_unique<Scene>("first")); }
  void enter_background() override { stop_frames(); }
  void enter_foreground() override { start_frames(); }
};

}  // namespace engine

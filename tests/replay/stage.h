// The game on its back ends, and the plain commands that work it.
#pragma once

#include <optional>
#include <set>

#include "engine/runtime.h"
#include "replay/back_ends.h"
#include "replay/camera.h"
#include "replay/words.h"

namespace replay {

class Stage {
 public:
  explicit Stage(const Options& options);

  // Any command but those that play by themselves. Throws BadCommand, and has then done nothing.
  void perform(Words words);
  const Sight& look();

  Journal& journal() { return journal_; }
  const Speakers& speakers() const { return speakers_; }
  bool running() const { return launched_ && !ended_; }
  bool in_background() const { return in_background_; }
  const std::set<int>& fingers() const { return fingers_; }  // those that are down
  const std::string& scene() const { return scene_; }
  std::size_t scene_start() const { return scene_start_; }  // these two count events
  std::size_t level_start() const { return level_start_; }
  // The level began with `open` of one of its sub-scenes, which has then no scene to return to.
  bool began_in_sub_scene() const { return began_in_sub_scene_; }

 private:
  struct Film {
    std::filesystem::path folder;
    long interval;  // frames
    int shots = 0;
  };

  void launch();
  void open(const std::string& name);
  void down(Point at, int finger);
  void move(Point to, int finger);
  void up(int finger);
  void drag(Point from, Point to, long frames);
  void set_background(bool background);
  void report_nodes();
  void shoot(const std::filesystem::path& file);
  void start_film(const std::filesystem::path& folder, long interval);
  void run(long frames = 1);
  void scene_changed(const engine::Scene& scene);

  Journal journal_;
  Camera camera_;
  Speakers speakers_{journal_};
  Console console_{journal_};
  Store store_;
  Java java_{journal_};
  engine::Runtime runtime_;

  bool launched_ = false;
  bool ended_ = false;
  bool in_background_ = false;
  std::set<int> fingers_;
  std::string scene_;
  std::size_t scene_start_ = 0;
  std::size_t level_start_ = 0;
  bool began_in_sub_scene_ = false;
  std::optional<Sight> sight_;  // until the next frame
  std::optional<Film> film_;
};

}  // namespace replay

#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/rig.h"

namespace engine {

// How an animation plays. Higher tracks overlay lower ones.
struct Playing {
  int track = 0;
  bool loop = true;
};

// A jointed character: `add<Skeleton>({"cat.json", "cat.atlas"}, ...)`. Its box is that of its pose; its size is 0 by
// 0.
class Skeleton : public Node {
 public:
  struct Source {
    std::string json;
    std::string atlas;
    double scale = 1;  // of the rig alone, not of the node's children
  };
  explicit Skeleton(const Source& source);

  const std::string& file() const { return file_; }

  void play(const std::string& animation, Playing how = {});  // at once, in place of the track's and its queue
  // `delay` seconds into the track's last animation, or at its end if 0; at once on an empty track.
  void queue(const std::string& animation, Playing how = {}, Seconds delay = 0);
  void clear_track(int track);  // these two keep the pose
  void clear_tracks();
  void reset_bones();
  void reset_slots();
  void reset_pose();  // both
  void set_time_scale(double factor) { time_scale_ = factor; }

  Rect extent() const override;
  void advance(Seconds time) override;
  void paint(Painter& painter, const Transform& to_screen) const override;

 private:
  struct Entry {
    const Rig::Animation* animation;
    bool loop;
    Seconds delay = 0;
  };
  struct Track {
    std::deque<Entry> entries;  // the first is playing
    Seconds time = 0;
  };

  const Rig::Animation* find(const std::string& animation) const;
  Rig::Pose& pose() const;
  void for_each_piece(const std::function<void(const Rig::Piece&, Color, const Transform&)>& visit) const;

  std::string file_;
  std::shared_ptr<const Rig> rig_;
  double rig_scale_;
  double time_scale_ = 1;
  mutable Rig::Pose pose_;  // worked out only when it is needed
  mutable bool pose_is_stale_ = false;
  std::map<int, Track> tracks_;
};

}  // namespace engine

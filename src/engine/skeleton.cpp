/*
 * Plays a rig's animations on numbered tracks and paints the jointed pose that results. `advance`
 * only moves the tracks' clocks, swaps in queued animations and marks the pose stale; `pose`
 * applies the tracks when somebody needs the result. Painting and measuring both go through
 * `for_each_piece`, which works out where the bones are and visits the visible pieces.
 */
#include "engine/skeleton.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core.h"

namespace engine {
namespace {

// Multiplies channel by channel, with 255 as the neutral value: 128 with 255 stays 128, and 128
// with 128 gives 64.
Color blended(Color first, Color second) {
  const auto part = [](int one, int other) { return static_cast<std::uint8_t>(one * other / 255); };
  return {part(first.r, second.r), part(first.g, second.g), part(first.b, second.b), part(first.a, second.a)};
}

}  // namespace

Skeleton::Skeleton(const Source& source)
    : file_(source.json),
      rig_(core().assets.rig(source.json, source.atlas)),
      rig_scale_(source.scale),
      pose_(rig_->setup) {}

const Rig::Animation* Skeleton::find(const std::string& animation) const {
  const auto found = rig_->animations.find(animation);
  if (found != rig_->animations.end()) return &found->second;
  const bool was_read = !rig_->setup.bones.empty();  // otherwise it has had its warning
  if (was_read) core().assets.warn(file_, "no animation named " + animation);
  return nullptr;
}

void Skeleton::play(const std::string& animation, Playing how) {
  const Rig::Animation* found = find(animation);
  if (!found) return;
  Track& track = tracks_[how.track];
  // The outgoing animation is undone while the track still names it; otherwise what it changed
  // could linger in the pose where the new one changes nothing.
  if (!track.entries.empty()) rig_->undo(*track.entries.front().animation, pose_);
  track = {{{found, how.loop}}, 0};
  pose_is_stale_ = true;
}

void Skeleton::queue(const std::string& animation, Playing how, Seconds delay) {
  const auto track = tracks_.find(how.track);
  // With nothing to wait for, the animation starts at once and `delay` is ignored.
  if (track == tracks_.end()) return play(animation, how);
  const Rig::Animation* found = find(animation);
  if (!found) return;

  auto& [entries, time] = track->second;
  if (delay <= 0) {
    // One that is already looping finishes the round that it is in.
    const Seconds length = entries.back().animation->duration;
    const bool mid_loop = entries.size() == 1 && entries.back().loop && length > 0;
    // A loop of 2 s that is 5 s in gets 2 * (2 + 1) = 6, the end of its third round. An entry
    // still waiting in the queue has not begun, so its plain length counts.
    delay = mid_loop ? length * (std::floor(time / length) + 1) : length;
  }
  entries.push_back({found, how.loop, delay});
}

void Skeleton::clear_track(int track) {
  // Brings the pose up to date while the track still exists; erased first, its last movement would
  // be lost. `clear_tracks` does the same.
  pose();
  tracks_.erase(track);
}

void Skeleton::clear_tracks() {
  pose();
  tracks_.clear();
}

// Going through `pose` clears the stale mark first, or pending animation would be applied over the
// reset. Tracks that still play write to the pose again after the next `advance`.
void Skeleton::reset_bones() { pose().bones = rig_->setup.bones; }

void Skeleton::reset_slots() { pose().slots = rig_->setup.slots; }

void Skeleton::reset_pose() { pose() = rig_->setup; }

void Skeleton::advance(Seconds time) {
  for (auto& [number, track] : tracks_) {
    const Seconds step = time * time_scale_;
    track.time += step;
    while (track.entries.size() > 1 && track.time >= track.entries[1].delay) {
      // The successor starts with the time left over: at 2.05 s with a delay of 2 it is 0.05 s in.
      // If it was queued after its moment had passed, the leftover could be seconds, so it is
      // capped at this step.
      track.time = std::min(track.time - track.entries[1].delay, step);
      rig_->undo(*track.entries.front().animation, pose_);
      track.entries.pop_front();
    }
    pose_is_stale_ = true;
  }
}

Rig::Pose& Skeleton::pose() const {
  if (std::exchange(pose_is_stale_, false)) {
    // The map runs from low track numbers to high, so higher tracks are applied last and win.
    for (const auto& [number, track] : tracks_) {
      const Entry& entry = track.entries.front();
      const Seconds length = entry.animation->duration;
      // A loop wraps its time, except one of length 0, for which `fmod` has no answer. Other
      // animations get the time as it is, even past their end.
      rig_->apply(*entry.animation, entry.loop && length > 0 ? std::fmod(track.time, length) : track.time, pose_);
    }
  }
  return pose_;
}

void Skeleton::for_each_piece(const std::function<void(const Rig::Piece&, Color, const Transform&)>& visit) const {
  const auto& [bones, slots] = pose();
  const Transform root = Transform::placing({}, 0, {flipped() ? -rig_scale_ : rig_scale_, rig_scale_});
  std::vector<Transform> placed(bones.size());
  for (std::size_t i = 0; i < bones.size(); ++i) {
    // Parents must come before their children in the rig, since a parent's placement is read here
    // as already done.
    const int parent = rig_->bone_parents[i];
    placed[i] =
        (parent < 0 ? root : placed[parent]) * Transform::placing(bones[i].position, bones[i].rotation, bones[i].scale);
  }
  // Visited in slot order, which is therefore the order of painting. A negative piece marks a slot
  // that shows nothing.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].piece < 0) continue;
    const Rig::Piece& piece = rig_->pieces[slots[i].piece];
    visit(piece, slots[i].color, placed[rig_->slot_bones[i]] * piece.to_bone);
  }
}

Rect Skeleton::extent() const {
  Rect all;
  for_each_piece([&](const Rig::Piece& piece, Color, const Transform& to_node) {
    all = joined(all, to_node.around(piece.shape));
  });
  return all;
}

void Skeleton::paint(Painter& painter, const Transform& to_screen) const {
  bool left_out = false;
  for_each_piece([&](const Rig::Piece& piece, Color tint, const Transform& to_node) {
    if (piece.page->broken) return;
    const auto [page_width, page_height] = piece.page->size;
    const bool turned = piece.region.rotated;
    const Rect& area = piece.region.area;
    // A turned region lies on the page with its sides exchanged: an area of 40 by 20 on a page of
    // 200 by 100 covers 20 by 40 there, so 0.1 by 0.4 as shares.
    const Rect source{area.x / page_width, area.y / page_height, (turned ? area.height : area.width) / page_width,
                      (turned ? area.width : area.height) / page_height};
    const Quad quad{piece.shape, to_screen * to_node, blended(tint, color()), source, turned};
    // A piece that is refused does not stop the rest; a smaller one after it may still fit.
    if (!painter.add_within_skeleton_fill(*piece.page, quad)) left_out = true;
  });
  if (left_out) {
    core().assets.warn(file_, "pieces left out, since the frame's skeletons would cover the canvas more than " +
                                  std::to_string(static_cast<int>(most_skeleton_fill)) + " times");
  }
}

}  // namespace engine

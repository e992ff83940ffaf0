// The actions that change a property over time.
#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/sprite.h"
#include "engine/tasks.h"

namespace engine {
namespace {

// Shows a motion at a share of its way. `last` is set once, at its end.
using Pose = std::function<void(double share, bool last)>;

// Plays one step of fixed length by turning elapsed time into a share of the way and passing that
// to the pose. An empty pose makes it a plain wait.
class Timed : public Player {
 public:
  Timed(Seconds duration, Easing easing, Pose pose) : duration_(duration), easing_(easing), pose_(std::move(pose)) {}

  bool advance(Seconds& time, const bool&) override {
    elapsed_ += time;
    const bool last = elapsed_ >= duration_ - time_tolerance;
    // Leaves in `time` what the step did not need: at 0.9 of 1 second, a frame of 0.25 leaves
    // 0.15. The clamp gives 0 when the step ends a hair early, within the tolerance.
    time = last ? std::clamp(elapsed_ - duration_, 0.0, time) : 0;
    // The end is exactly 1, whatever the easing gives there. A duration of 0 is at its end on the
    // first call, so it never reaches the division.
    if (pose_) pose_(last ? 1 : easing_(elapsed_ / duration_), last);
    return last;
  }

 private:
  Seconds duration_;
  Seconds elapsed_ = 0;
  Easing easing_;
  Pose pose_;
};

// `begin` runs when the action starts on a node, not when it is built. Start values are therefore
// read at that moment, and each start gets a pose with its own state.
Action timed(Seconds duration, Easing easing, std::function<Pose(Node&)> begin) {
  return Action(Action::Starter([duration, easing, begin = std::move(begin)](Node& node) {
    return std::make_unique<Timed>(duration, easing, begin(node));
  }));
}

// Hands `add` the part of the way that each frame covers.
Pose by_shares(std::function<void(double)> add) {
  // Shares of 0.25, 0.6 and 1 add 0.25, 0.35 and 0.4, which make up the whole. An easing that runs
  // backwards for a while gives negative parts.
  return [add = std::move(add), done = 0.0](double share, bool) mutable {
    add(share - done);
    done = share;
  };
}

// The angle from which a turn to `target` sets out.
double turn_start(double current, double target) {
  // Picks the short way round: from 350 to 10 it sets out at -10 and turns by 20, not back by 340.
  // The start shifts by one turn at most and the target stays as given, so 0 to 720 still goes
  // round once, from 360.
  const double start = std::fmod(current, 360);
  if (target - start > 180) return start + 360;
  if (target - start < -180) return start - 360;
  return start;
}

}  // namespace

// The motions that need more of a node than its public properties.
class Motions {
 public:
  using enum Node::Property;

  // Lets `pose` write only while no step that started later has written the property in this frame.
  static Pose claiming(Node& node, Node::Property property, Pose pose) {
    // Holds a reference into the node, so the pose must not outlive it. The serial is taken as the
    // step starts, which makes a later step's number the higher one.
    return [&claim = node.claims_[property], step = Tasks::next_serial(), pose = std::move(pose)](double share,
                                                                                                  bool last) {
      // If step 8 has written in this frame, step 5 holds back; if 5 came first, 8 writes over it.
      // The time of 5 runs on regardless, so once 8 has ended, 5 takes the property to wherever
      // its own share then stands.
      if (claim.frame == Tasks::frame() && claim.step > step) return;
      claim = {Tasks::frame(), step};
      pose(share, last);
    };
  }

  static Pose moving_to(Node& node, Point target) {
    // Starts from the ground without the hop, so a jump under way neither shifts the path nor is
    // cut short by it.
    return claiming(node, moving, [&node, from = node.ground_, target](double share, bool) {
      node.ground_ = {std::lerp(from.x, target.x, share), std::lerp(from.y, target.y, share)};
    });
  }

  // Takes no claim: it adds to wherever the ground is, so several such moves add up. A `moving_to`
  // beside it writes whole positions and wipes out what was added before.
  static Pose moving_by(Node& node, Point offset) {
    return by_shares([&node, offset](double part) { node.ground_ = node.ground_ + offset * part; });
  }

  static Pose hopping(Node& node, double height, int jumps) {
    return [&node, height, jumps](double share, bool last) {
      // Each jump is a parabola that peaks halfway. With a height of 100 and 2 jumps, a share of
      // 0.125 gives 75, 0.25 gives 100, and 0.5 is the landing between them.
      const double arc = std::fmod(share * jumps, 1);
      node.hop_ = last ? 0 : height * 4 * arc * (1 - arc);
    };
  }
};

Action wait(Seconds duration) {
  return timed(duration, linear, [](Node&) { return Pose{}; });
}

Action move_to(Seconds duration, Point target, Easing easing) {
  return timed(duration, easing, [=](Node& node) { return Motions::moving_to(node, target); });
}

Action move_by(Seconds duration, Point offset, Easing easing) {
  return timed(duration, easing, [=](Node& node) { return Motions::moving_by(node, offset); });
}

Action jump_to(Seconds duration, Point target, double height, int jumps, Easing easing) {
  // The offset of zero leaves only the hop of `jump_by`, while `move_to` does the travelling. Both
  // take the same easing, so path and arc keep in step.
  return together(move_to(duration, target, easing), jump_by(duration, {}, height, jumps, easing));
}

Action jump_by(Seconds duration, Point offset, double height, int jumps, Easing easing) {
  return together(move_by(duration, offset, easing),
                  timed(duration, easing, [=](Node& node) { return Motions::hopping(node, height, jumps); }));
}

Action scale_to(Seconds duration, Scale target, Easing easing) {
  return timed(duration, easing, [=](Node& node) {
    return Motions::claiming(node, Motions::scaling, [&node, from = node.scale(), target](double share, bool) {
      node.set_scale({std::lerp(from.x, target.x, share), std::lerp(from.y, target.y, share)});
    });
  });
}

Action scale_by(Seconds duration, Scale factor, Easing easing) {
  return timed(duration, easing, [=](Node& node) {
    // Fixed at the start, so growth does not compound: a scale of 2 with a factor of 1.5 gains 1
    // in all and ends at 3. Two doublings started together from 1 end at 3, not 4.
    const Point growth{node.scale().x * (factor.x - 1), node.scale().y * (factor.y - 1)};
    return by_shares([&node, growth](double part) {
      node.set_scale({node.scale().x + growth.x * part, node.scale().y + growth.y * part});
    });
  });
}

Action rotate_to(Seconds duration, double degrees, Easing easing) {
  return timed(duration, easing, [=](Node& node) {
    const double from = turn_start(node.rotation(), degrees);
    return Motions::claiming(node, Motions::rotating,
                             [=, &node](double share, bool) { node.set_rotation(std::lerp(from, degrees, share)); });
  });
}

Action rotate_by(Seconds duration, double degrees, Easing easing) {
  return timed(duration, easing, [=](Node& node) {
    // The angle is used as given, so 720 turns twice and a negative one turns back.
    return by_shares([=, &node](double part) { node.set_rotation(node.rotation() + degrees * part); });
  });
}

Action spin_to(Seconds duration, double degrees) {
  return timed(duration, linear, [=](Node& node) {
    const double from = turn_start(node.spin(), degrees);
    return Motions::claiming(node, Motions::spinning,
                             [=, &node](double share, bool) { node.set_spin(std::lerp(from, degrees, share)); });
  });
}

Action fade_to(Seconds duration, int opacity) {
  return timed(duration, linear, [=](Node& node) {
    return Motions::claiming(node, Motions::fading, [&node, from = node.opacity(), opacity](double share, bool) {
      // The cast drops the fraction: halfway from 255 to 0 is 127. The last share is 1, where the
      // interpolation gives the target itself.
      node.set_opacity(static_cast<int>(std::lerp(from, opacity, share)));
    });
  });
}

Action fade_in(Seconds duration) { return fade_to(duration, 255); }

Action fade_out(Seconds duration) { return fade_to(duration, 0); }

Action blink(Seconds duration, int times) {
  return timed(duration, linear, [=](Node& node) -> Pose {
    return [&node, before = node.visible(), times](double share, bool last) {
      // Each round is hidden for its first half and shown for its second. The end restores what
      // was found at the start, so a hidden node ends hidden.
      node.set_visible(last ? before : std::fmod(share * times, 1) > 0.5);
    };
  });
}

Action fill_to(Seconds duration, double percent) {
  return timed(duration, linear, [=](Node& node) -> Pose {
    auto* bar = dynamic_cast<ProgressBar*>(&node);
    // On any other kind of node the step changes nothing but still takes its full duration.
    if (!bar) return {};
    return Motions::claiming(node, Motions::filling, [bar, from = bar->percent(), percent](double share, bool) {
      bar->set_percent(std::lerp(from, percent, share));
    });
  });
}

}  // namespace engine

// Putting actions together, and the instant steps. The timed ones are in motions.cpp.
#include "engine/action.h"

#include <algorithm>

#include "engine/services.h"
#include "engine/sprite.h"

namespace engine {
namespace {

// Leaves the time untouched, so the step after it in a sequence still gets the whole of the
// frame's share.
class Instant : public Player {
 public:
  explicit Instant(std::function<void()> work) : work_(std::move(work)) {}

  bool advance(Seconds&, const bool&) override {
    work_();
    return true;
  }

 private:
  std::function<void()> work_;
};

// Hands the time that one step leaves to the next, so short steps do not each cost a frame. Given
// 0.5 s, a wait of 0.2 s ends and the following step plays for 0.3 s.
class Sequence : public Player {
 public:
  Sequence(Node& node, std::shared_ptr<const std::vector<Action>> steps) : node_(node), steps_(std::move(steps)) {}

  bool advance(Seconds& time, const bool& stopped) override {
    // The flag is a reference, so a callback that sets it in the middle of a frame keeps the next
    // step from starting.
    while (next_ < steps_->size() && !stopped) {
      // A step starts only when its turn comes, since a "to" step reads its start from where the
      // earlier ones left the node.
      if (!current_) current_ = (*steps_)[next_].start(node_);
      if (!current_->advance(time, stopped)) return false;
      current_.reset();
      ++next_;
    }
    return true;
  }

 private:
  Node& node_;
  std::shared_ptr<const std::vector<Action>> steps_;
  std::unique_ptr<Player> current_;
  std::size_t next_ = 0;
};

// Starts every member at once, before any of them advances, so they all see the node in the same
// state.
class Group : public Player {
 public:
  Group(Node& node, const std::vector<Action>& members) {
    for (const Action& member : members) members_.push_back(member.start(node));
  }

  bool advance(Seconds& time, const bool& stopped) override {
    // Each member gets the full time, and the smallest rest is passed on. Given 0.5 s, members
    // that need 0.2 s and 0.5 s leave 0.3 s and 0 s, so the group leaves 0 s.
    const Seconds given = time;
    for (auto& member : members_) {
      if (stopped) return true;
      Seconds left = given;
      if (member->advance(left, stopped)) member.reset();
      time = std::min(time, left);
    }
    // Finished members are only emptied in the loop and erased here, because erasing there would
    // upset the iteration.
    std::erase(members_, nullptr);
    return members_.empty();
  }

 private:
  std::vector<std::unique_ptr<Player>> members_;
};

// A negative count is never lowered, so it never reaches the 0 that ends the loop; a count of 0
// finishes at once.
class Repetition : public Player {
 public:
  Repetition(Node& node, int times, Action body) : node_(node), left_(times), body_(std::move(body)) {}

  bool advance(Seconds& time, const bool& stopped) override {
    while (left_ != 0 && !stopped) {
      // Only a playing that both began and ended in this call can show that the body takes no
      // time. One carried over from an earlier frame may use none now and still need some in its
      // next round.
      const bool fresh = !current_;
      const Seconds given = time;
      if (fresh) current_ = body_.start(node_);
      if (!current_->advance(time, stopped)) return false;
      current_.reset();
      if (left_ > 0) {
        --left_;
      } else if (fresh && time == given) {
        time = 0;  // an endless body that takes no time plays once a frame
        return false;
      }
    }
    return true;
  }

 private:
  Node& node_;
  int left_;
  Action body_;
  std::unique_ptr<Player> current_;
};

Action instantly(const std::function<void(Node&)>& change) {
  return Action(Action::Starter([=](Node& node) { return std::make_unique<Instant>([=, &node] { change(node); }); }));
}

}  // namespace

Action::Action(Starter starter) : starter_(std::make_shared<const Starter>(std::move(starter))) {}

// Each playing gets its own copy of the callback, so what a mutable lambda changes in itself does
// not carry over to the next playing.
Action::Starter Action::calling(std::function<void()> callback) {
  return [callback = std::move(callback)](Node&) { return std::make_unique<Instant>(callback); };
}

// The list is shared because a Sequence goes on reading it as it plays, even after the Action that
// started it is gone.
Action sequence(std::vector<Action> steps) {
  auto shared = std::make_shared<const std::vector<Action>>(std::move(steps));
  return Action(Action::Starter([=](Node& node) { return std::make_unique<Sequence>(node, shared); }));
}

Action together(std::vector<Action> members) {
  return Action(
      Action::Starter([members = std::move(members)](Node& node) { return std::make_unique<Group>(node, members); }));
}

Action repeat(int times, Action body) {
  return Action(Action::Starter(
      [times, body = std::move(body)](Node& node) { return std::make_unique<Repetition>(node, times, body); }));
}

// The Action from make lasts only for this call, so a Player must own or share what it needs
// later. In a repeat, make is called afresh each round.
Action built_at_start(std::function<Action()> make) {
  return Action(Action::Starter([make = std::move(make)](Node& node) { return make().start(node); }));
}

Action show() {
  return instantly([](Node& node) { node.set_visible(true); });
}

Action hide() {
  return instantly([](Node& node) { node.set_visible(false); });
}

Action place(Point position) { return move_to(0, position); }

Action flip(bool mirrored) {
  return instantly([=](Node& node) { node.set_flipped(mirrored); });
}

Action swap_picture(const std::string& file) {
  return instantly([=](Node& node) {
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) sprite->set_picture(file);
  });
}

// The last picture gets its wait too: three frames of 0.1 s take 0.3 s in all.
Action animate(const std::vector<std::string>& frames, Seconds each) {
  std::vector<Action> steps;
  for (const std::string& frame : frames) {
    steps.push_back(swap_picture(frame));
    steps.push_back(wait(each));
  }
  return sequence(std::move(steps));
}

Action sound(const std::string& file) {
  return [=] { play_effect(file); };
}

Action remove_self() {
  return instantly([](Node& node) { node.remove(); });
}

std::vector<std::string> numbered(const char* pattern, int first, int last) {
  std::vector<std::string> names{formatted(pattern, first)};
  // Steps before it adds, so both ends are included: 3 to 1 gives 3, 2, 1, and equal ends give one
  // name.
  for (int number = first; number != last;) {
    number += first < last ? 1 : -1;
    names.push_back(formatted(pattern, number));
  }
  return names;
}

}  // namespace engine

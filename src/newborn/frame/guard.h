#pragma once

#include <utility>

#include "engine/node.h"

namespace newborn {

// A spare node that is kept busy for a while. Whatever it guards is refused meanwhile.
class Guard {
 public:
  explicit Guard(engine::Node& scene) : node_(scene.adopt(std::make_unique<engine::Node>())) {}

  void hold(engine::Seconds time) { node_->run(engine::wait(time)); }
  void hold(engine::Action action) { node_->run(std::move(action)); }  // for as long as that plays
  void lift() { node_->stop_actions(); }
  bool idle() const { return !node_->busy(); }

 private:
  engine::Node* node_;
};

}  // namespace newborn

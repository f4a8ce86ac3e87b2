#pragma once
// The desktop's answer to a review flow: a small panel with the thanks ("Thanks for rating") in
// the middle of the screen for some seconds of real time (it also goes while the game is
// paused). `done` runs once when it goes, however it goes.
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class World;

class ReviewThanksPanel : public Component {
 public:
  static ReviewThanksPanel& Open(World& world, float seconds, const std::string& text, std::function<void()> done);

  float Remaining() const { return remaining_; }

 protected:
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  float remaining_ = 0;
  std::function<void()> done_;
};

}  // namespace engine

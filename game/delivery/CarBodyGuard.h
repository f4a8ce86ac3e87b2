#pragma once
// What a driven car's body does to the people about it, each frame after the car has moved
// (the car drives by its transform, and a walking character never gets pushed by a body on its
// own). Someone standing on the deck rides along: moved with the deck through their own mover's
// sweep, so never into the ground or through a wall. Someone the body has swung into is eased
// out sideways the same way, from where they stood clear of it. Whoever cannot be eased out (a
// wall at their back) is not crushed: the car stays where it stood the frame before and its speed
// is taken away, like a driver who felt the bump, until they step clear.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class CharacterMover;
}

namespace game {

class PathCarController;

class CarBodyGuard : public engine::Component {
 public:
  // A box in the car's own space.
  struct Box {
    engine::Vec3 centre{0};
    engine::Vec3 size{0};
  };
  // Deeper than this into the body after easing counts as pinned.
  static constexpr float kPinnedDepth = 0.03f;
  // Feet within this of the deck's floor (below or above) stand on it.
  static constexpr float kStandingBelow = 0.15f, kStandingAbove = 0.35f;

  std::vector<engine::Ref<engine::CharacterMover>> people;
  std::vector<Box> solids;  // the body's outline: cab, bed, ...
  Box deck;                 // where one can stand; its top face is the floor
  engine::Ref<PathCarController> car;  // its speed is taken away when it is held

  // Frames so far in which someone rode along, was eased aside, or held the car.
  int RideFrames() const { return rideFrames_; }
  int EaseFrames() const { return easeFrames_; }
  int HeldFrames() const { return heldFrames_; }

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  // Whether feet at this point of the car's own space stand on the deck.
  bool OnDeck(const engine::Vec3& localFeet) const;
  // How far, in the car's own space and along the floor, a capsule must go to be clear of the
  // body; zero when it is clear already.
  engine::Vec3 WayOut(const engine::CharacterMover& mover, const engine::Vec3& localFeet) const;
  // Moves someone who stood on the deck at the car's last placement along with it; false when
  // they did not stand there.
  // Whether a capsule standing at `feet` would touch nothing but the car and the ground.
  bool RoomFor(const engine::CharacterMover& mover, const engine::Vec3& feet) const;
  bool Carry(engine::CharacterMover& mover, const engine::Vec3& lastPosition, const engine::Quat& lastRotation);
  void Remember();

  engine::Vec3 lastPosition_{0};
  engine::Quat lastRotation_{1, 0, 0, 0};
  std::vector<char> riding_;  // per person this frame; kept to spare a list each frame
  mutable std::vector<engine::Collider*> overlaps_;  // RoomFor's finds, kept for the same reason
  int rideFrames_ = 0, easeFrames_ = 0, heldFrames_ = 0;
};

}  // namespace game

#pragma once
// A chicken that wanders the level: it idles, then walks (or, one time in five, runs flapping) to
// a random point of the navigation mesh nearby, and lays an egg named "Egg" every 15 to 25 s
// whatever it is doing. Its agent and animator are its own object's, taken on the first frame.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class AudioSource;
class NavAgent;
class SceneObject;
}  // namespace engine

namespace game {

class ChickenAI : public engine::Component {
 public:
  // LayingEgg is kept for the animations' sake; nothing switches to it.
  enum class ChickenState : int { Idle = 0, Walking = 1, Running = 2, LayingEgg = 3 };
  static constexpr float kWalkSpeed = 1.5f;
  static constexpr float kRunSpeed = 4.0f;
  static constexpr float kRunChance = 0.2f;
  static constexpr float kArrivedDistance = 0.2f;
  static constexpr float kMeshSearchDistance = 2.0f;

  float wanderRadius = 5;
  float idleDurationMin = 2;
  float idleDurationMax = 5;
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr flapSound;
  engine::AudioClipPtr eggSound;
  std::string eggPrefab;  // template of the egg
  engine::Ref<engine::SceneObject> eggDropPoint;
  float eggLayIntervalMin = 15;
  float eggLayIntervalMax = 25;

  void SetState(ChickenState newState);
  void MoveToRandomPosition();
  void UpdateAnimator();
  void DropEgg();
  void ResetEggTimer();

  ChickenState CurrentState() const { return currentState_; }
  float StateTimer() const { return stateTimer_; }
  float EggTimer() const { return eggTimer_; }
  int EggsLaid() const { return eggsLaid_; }

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void StepState(float dt);
  void Move(float speed);

  engine::Ref<engine::NavAgent> agent_;
  engine::Ref<engine::Animator> animator_;
  ChickenState currentState_ = ChickenState::Idle;
  float stateTimer_ = 0;
  float eggTimer_ = 0;
  int eggsLaid_ = 0;
};

}  // namespace game

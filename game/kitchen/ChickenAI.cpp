/*
 * Runs a small state machine that alternates between idling and moving, beside an egg timer that
 * counts down in whatever state it is. SetState is where a state is entered: it draws the idle
 * time or picks speed and destination, and StepState only watches for the end of it. OnStart has
 * to fetch the agent and animator before its first SetState, which already uses the agent.
 * UpdateAnimator comes last in the frame, so the flags match the state just chosen.
 */
#include "game/kitchen/ChickenAI.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/kitchen/KitchenSupport.h"

namespace game {
namespace {

constexpr float kMovingSpeed = 0.1f;  // slower than this the legs stand still

const char* StateName(ChickenAI::ChickenState state) {
  switch (state) {
    case ChickenAI::ChickenState::Idle: return "Idle";
    case ChickenAI::ChickenState::Walking: return "Walking";
    case ChickenAI::ChickenState::Running: return "Running";
    case ChickenAI::ChickenState::LayingEgg: return "LayingEgg";
  }
  return "?";
}

}  // namespace

void ChickenAI::OnStart() {
  agent_ = Object().GetComponent<engine::NavAgent>();
  animator_ = Object().GetComponent<engine::Animator>();
  // Only a warning: without an agent the chicken still changes states and lays eggs on the spot.
  if (!agent_) engine::Log::Warning(engine::Str("chicken ", kitchen::Where(Object()), " has no navigation agent"));
  SetState(ChickenState::Idle);
  ResetEggTimer();
}

void ChickenAI::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  StepState(dt);
  eggTimer_ -= dt;
  if (eggTimer_ <= 0) {
    if (animator_) animator_->SetTrigger("getEgg");
    DropEgg();
    // A new interval is drawn from zero and the overshoot is dropped, so a long frame gives one
    // egg at most.
    ResetEggTimer();
  }
  UpdateAnimator();
}

void ChickenAI::StepState(float dt) {
  switch (currentState_) {
    case ChickenState::Idle:
      stateTimer_ -= dt;
      if (stateTimer_ <= 0) SetState(engine::Random::Value() < kRunChance ? ChickenState::Running : ChickenState::Walking);
      break;
    // While a path is pending its remaining distance is not looked at, so the chicken is not taken
    // as arrived before the path is ready.
    case ChickenState::Walking:
    case ChickenState::Running:
      // With no agent there is nowhere to walk: the chicken counts as arrived.
      if (!agent_ || (!agent_->PathPending() && agent_->RemainingDistance() < kArrivedDistance))
        SetState(ChickenState::Idle);
      break;
    case ChickenState::LayingEgg:
      break;
  }
}

void ChickenAI::SetState(ChickenState newState) {
  currentState_ = newState;
  switch (newState) {
    case ChickenState::Idle:
      if (agent_) agent_->SetStopped(true);
      // Drawn once on entering the state; with the defaults the chicken rests between 2 and 5 s.
      stateTimer_ = engine::Random::Range(idleDurationMin, idleDurationMax);
      break;
    case ChickenState::Walking:
      Move(kWalkSpeed);
      break;
    case ChickenState::Running:
      if (audioSource && flapSound) audioSource->PlayOneShot(flapSound);
      Move(kRunSpeed);
      break;
    case ChickenState::LayingEgg:
      break;
  }
}

void ChickenAI::Move(float speed) {
  if (agent_) {
    // Undoes the stop set on entering Idle, which would otherwise still hold the agent.
    agent_->SetStopped(false);
    agent_->speed = speed;
  }
  MoveToRandomPosition();
}

void ChickenAI::MoveToRandomPosition() {
  if (!agent_) return;
  // The offset is drawn in a sphere, so the target may lie above or below the ground;
  // SamplePosition then looks for a mesh point near it.
  const engine::Vec3 target = GetTransform().Position() + engine::Random::InsideUnitSphere() * wanderRadius;
  // With no mesh point within kMeshSearchDistance no new destination is set, and StepState goes on
  // judging by the agent's existing path.
  if (const auto onMesh = engine::NavigationWorld::Of(GetWorld()).SamplePosition(target, kMeshSearchDistance))
    agent_->SetDestination(*onMesh);
}

void ChickenAI::UpdateAnimator() {
  if (!animator_) return;
  // The agent's real velocity is used beside the state, so a chicken that is blocked or waiting
  // for its path does not walk on the spot.
  const float speed = agent_ ? glm::length(agent_->Velocity()) : 0.0f;
  animator_->SetBool("isWalking", currentState_ == ChickenState::Walking && speed > kMovingSpeed);
  animator_->SetBool("isRunning", currentState_ == ChickenState::Running && speed > kMovingSpeed);
}

void ChickenAI::DropEgg() {
  if (!eggPrefab.empty() && eggDropPoint) {
    if (engine::SceneObject* egg =
            GetWorld().Instantiate(eggPrefab, eggDropPoint->GetTransform().Position(), engine::math::Identity())) {
      egg->SetName("Egg");
      // Counts only eggs that were really created; the sound below plays even without a template
      // or drop point.
      ++eggsLaid_;
    }
  }
  if (eggSound && audioSource) audioSource->PlayOneShot(eggSound);
}

void ChickenAI::ResetEggTimer() { eggTimer_ = engine::Random::Range(eggLayIntervalMin, eggLayIntervalMax); }

void ChickenAI::Report(engine::ReportFields& fields) const {
  fields.Set("currentState", StateName(currentState_));
  fields.Set("stateTimer", stateTimer_);
  fields.Set("eggTimer", eggTimer_);
  fields.Set("eggsLaid", eggsLaid_);
}

}  // namespace game

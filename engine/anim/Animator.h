#pragma once
// The runtime animation controller of one object: its parameter values, its current state and
// the motion that state plays. The definition (parameters, states, transitions) is an
// AnimatorController shared between objects; game code only sets parameters and fires
// triggers, content authors the rest.
//
// Each frame, after the sequences resume (AnimatorSystem, OnAfterSequences), an enabled
// animator on an active object:
//  1. enters the default state on its first frame, else fires at most one transition: the
//     any-state transitions first, then those of the current state, each in the order added;
//  2. advances its state's motion, calls the events passed on the way, and writes the motion.
// So a parameter set in OnUpdate or in a sequence acts in the same frame, and OnLateUpdate
// (camera and hand follow) sees the moved pose.
//
// Triggers: a trigger stays set until a transition that tests it fires (it is consumed then)
// or it is reset; with no such transition out of the current state it waits for one.
// Time: game time by default, which stands still while the game is paused, so a paused
// animator neither changes state nor moves; `useUnscaledTime` runs it on real time (the
// interface's button presses). A disabled animator neither changes state nor moves anything;
// it keeps its parameters, state and set triggers and goes on from there when enabled again.
// Blends: a transition with a duration blends the new motion in from the pose the object had
// when the transition fired.
// Naming a parameter the controller lacks, or one of another kind, is warned about once per
// name and otherwise ignored (a get answers false or 0).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHistory.h"
#include "engine/anim/MotionBindings.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  bool useUnscaledTime = false;
  // Every event of a motion, by name, after its own callback ran.
  engine::Event<std::string_view> animationEvent;

  // Parameters start at the controller's defaults; the state starts over at the default one.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller_.get(); }

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Setters of the float and colour tracks of the motions (interface opacity, scale, colour).
  // `get` lets a blend start from the target's real value; without it the blend starts from
  // the value last written (or the track's first key).
  void BindFloat(std::string_view channel, std::function<void(float)> set, std::function<float()> get = {});
  void BindColor(std::string_view channel, std::function<void(Vec4)> set, std::function<Vec4()> get = {});

  // "" before the first frame.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }
  // Seconds the current state has played (times its speed) and that as a share of its motion's
  // length (past 1 once a loop has gone round; 1 at once for a motion of no length).
  float StateTime() const { return static_cast<float>(stateTime_); }
  float NormalizedTime() const;
  bool InTransition() const { return blendDuration_ > 0.0f && blendElapsed_ < blendDuration_; }

  const AnimatorHistory& History() const { return history_; }
  void Report(ReportFields& fields) const override;

  // Called by AnimatorSystem once a frame.
  void Advance(float scaledSeconds, float unscaledSeconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The index of the parameter, or -1 after warning (once per name) that it is missing or of another kind.
  int Find(std::string_view name, AnimatorParameterType type) const;
  void Set(std::string_view name, AnimatorParameterType type, double value, AnimatorRecordKind kind);
  int ChooseTransition() const;
  bool Holds(const AnimatorTransition& transition) const;
  void Fire(int transition);
  void Enter(int state, float blendSeconds);
  float StateSpeed() const;
  void CollectEvents(const AnimationClip& clip, double from, double to, bool includeStart);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<double> values_;
  mutable std::vector<std::string> warned_;
  MotionBindings bindings_;
  AnimatorHistory history_;
  int state_ = -1;
  double stateTime_ = 0.0;
  bool justEntered_ = false;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;
  std::vector<const AnimationEvent*> pendingEvents_;
};

}  // namespace engine

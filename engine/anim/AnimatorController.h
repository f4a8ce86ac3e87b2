#pragma once
// The settings of an animation controller: parameters with their defaults, states each playing
// a motion, and the transitions between them. One controller is shared by every object that
// animates the same way (all the chickens); each object's Animator holds its own parameter
// values and state. Finish a controller before handing it to animators.
//
//   auto door = std::make_shared<AnimatorController>("Door");
//   door->AddTrigger("Open");
//   door->AddTrigger("Close");
//   door->AddState("Closed", closedPose);
//   door->AddState("Open", swingOpen);
//   door->AddTransition("Closed", "Open", {When::Trigger("Open")}, {.duration = 0.1f});
//   door->AddTransition("Open", "Closed", {When::Trigger("Close")});
//
// Mistakes in a definition (an unknown state or parameter, a condition of the wrong kind, a
// transition that could never wait) are logged as errors and the faulty part is left out.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorCondition.h"

namespace engine {

enum class AnimatorParameterType { Bool, Float, Integer, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type;
  double defaultValue;  // bools and triggers 0 or 1
};

struct TransitionSettings {
  // Normalised time of the source state's motion (1 = its end, 2 = the end of a second loop)
  // before which the transition may not fire. With no conditions it fires when reached.
  std::optional<float> exitTime{};
  // Seconds over which the destination's motion blends in from the pose the transition left.
  float duration = 0.0f;
  // Any-state transitions only: may fire while their destination is already the state.
  bool allowSelf = false;
};

struct AnimatorTransition {
  int from;  // -1 for "any state"
  int to;
  std::vector<AnimatorCondition> conditions;
  TransitionSettings settings;
};

struct StateSettings {
  float speed = 1.0f;
  // A float parameter that multiplies the speed ("Speed" makes the hands bob faster).
  std::string speedParameter{};
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> motion;  // may be null: the state moves nothing
  float speed = 1.0f;
  int speedParameter = -1;
  std::vector<int> transitions;  // indices into Transitions(), in the order they were added
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string controllerName = "") : name(std::move(controllerName)) {}

  std::string name;

  void AddBool(std::string parameter, bool defaultValue = false);
  void AddFloat(std::string parameter, float defaultValue = 0.0f);
  void AddInteger(std::string parameter, int defaultValue = 0);
  void AddTrigger(std::string parameter);

  // The first state added is the default one. Returns the state's index.
  int AddState(std::string stateName, std::shared_ptr<const AnimationClip> motion = nullptr,
               const StateSettings& settings = {});
  void SetDefaultState(std::string_view stateName);
  // Transitions of a state are tried in the order they were added; any-state transitions
  // before them. Returns false when the transition was refused.
  bool AddTransition(std::string_view from, std::string_view to, std::vector<AnimatorCondition> conditions,
                     const TransitionSettings& settings = {});
  bool AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions,
                             const TransitionSettings& settings = {});

  int ParameterIndex(std::string_view parameter) const;
  int StateIndex(std::string_view stateName) const;
  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimatorState>& States() const { return states_; }
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
  const std::vector<int>& AnyStateTransitions() const { return anyState_; }
  int DefaultState() const { return defaultState_; }

 private:
  void AddParameter(std::string parameter, AnimatorParameterType type, double defaultValue);
  bool AddTransitionFrom(int from, std::string_view to, std::vector<AnimatorCondition> conditions,
                         const TransitionSettings& settings);
  bool Resolve(AnimatorCondition& condition) const;

  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<int> anyState_;
  int defaultState_ = -1;
};

const char* ParameterTypeName(AnimatorParameterType type);

}  // namespace engine

/*
 * Turns a definition written with names into vectors linked by indices, which animators then
 * follow at run time. Names are resolved at the moment a part is added, so order matters:
 * parameters come before the states and transitions that use them, and states before their
 * transitions. Parts are only appended, which keeps indices already handed out valid. A part that
 * fails its checks is logged and then refused or given a fallback.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

const char* ParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Integer: return "integer";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

// The position in parameters_ is the parameter's identity: conditions, speed parameters and each
// Animator's values all use it. On a duplicate name the first definition stands, with its kind and
// default.
void AnimatorController::AddParameter(std::string parameter, AnimatorParameterType type, double defaultValue) {
  if (ParameterIndex(parameter) >= 0) {
    Log::Error(Str("animation controller \"", name, "\": the parameter \"", parameter, "\" exists already"));
    return;
  }
  parameters_.push_back({std::move(parameter), type, defaultValue});
}

void AnimatorController::AddBool(std::string parameter, bool defaultValue) {
  AddParameter(std::move(parameter), AnimatorParameterType::Bool, defaultValue ? 1.0 : 0.0);
}
void AnimatorController::AddFloat(std::string parameter, float defaultValue) {
  // A default that is not finite becomes 0 without a log entry.
  AddParameter(std::move(parameter), AnimatorParameterType::Float, std::isfinite(defaultValue) ? defaultValue : 0.0);
}
void AnimatorController::AddInteger(std::string parameter, int defaultValue) {
  AddParameter(std::move(parameter), AnimatorParameterType::Integer, defaultValue);
}
void AnimatorController::AddTrigger(std::string parameter) {
  AddParameter(std::move(parameter), AnimatorParameterType::Trigger, 0.0);
}

// A duplicate name returns the existing state's index and leaves that state's motion and settings
// as they were. A bad speed or speed parameter does not refuse the state: it gets speed 1, or no
// speed parameter.
int AnimatorController::AddState(std::string stateName, std::shared_ptr<const AnimationClip> motion,
                                 const StateSettings& settings) {
  if (const int existing = StateIndex(stateName); existing >= 0) {
    Log::Error(Str("animation controller \"", name, "\": the state \"", stateName, "\" exists already"));
    return existing;
  }
  AnimatorState state{std::move(stateName), std::move(motion), settings.speed, -1, {}};
  if (!std::isfinite(state.speed) || state.speed < 0.0f) {
    Log::Error(Str("animation controller \"", name, "\": state \"", state.name, "\" has a bad speed; 1 is used"));
    state.speed = 1.0f;
  }
  if (!settings.speedParameter.empty()) {
    const int p = ParameterIndex(settings.speedParameter);
    if (p < 0 || parameters_[p].type != AnimatorParameterType::Float)
      Log::Error(Str("animation controller \"", name, "\": state \"", state.name, "\" names \"",
                     settings.speedParameter, "\" as its speed, which is no float parameter; it is ignored"));
    else
      state.speedParameter = p;
  }
  states_.push_back(std::move(state));
  // Holds only for the first state, so a later SetDefaultState is not undone by adding more
  // states.
  if (defaultState_ < 0) defaultState_ = 0;
  return static_cast<int>(states_.size()) - 1;
}

void AnimatorController::SetDefaultState(std::string_view stateName) {
  const int s = StateIndex(stateName);
  if (s < 0) {
    Log::Error(Str("animation controller \"", name, "\": no state \"", stateName, "\" to start in"));
    return;
  }
  defaultState_ = s;
}

// Stores the parameter's index in the condition and checks that kind and mode agree. Bools take If
// and IfNot, triggers only If, floats Greater and Less, integers the four comparisons. Equality is
// kept from floats, whose computed values seldom match a threshold exactly.
bool AnimatorController::Resolve(AnimatorCondition& condition) const {
  condition.parameterIndex = ParameterIndex(condition.parameter);
  if (condition.parameterIndex < 0) {
    Log::Error(Str("animation controller \"", name, "\": a transition needs the unknown parameter \"",
                   condition.parameter, "\""));
    return false;
  }
  const AnimatorParameterType type = parameters_[condition.parameterIndex].type;
  bool fits = false;
  switch (condition.mode) {
    case ConditionMode::If:
    case ConditionMode::IfNot:
      fits = type == AnimatorParameterType::Bool ||
             (type == AnimatorParameterType::Trigger && condition.mode == ConditionMode::If);
      break;
    case ConditionMode::Greater:
    case ConditionMode::Less: fits = type == AnimatorParameterType::Float || type == AnimatorParameterType::Integer; break;
    case ConditionMode::Equals:
    case ConditionMode::NotEqual: fits = type == AnimatorParameterType::Integer; break;
  }
  if (!fits)
    Log::Error(Str("animation controller \"", name, "\": the ", ParameterTypeName(type), " parameter \"",
                   condition.parameter, "\" cannot be tested that way"));
  return fits;
}

// All checks come before the first push_back, so a refusal leaves the controller unchanged. The
// conditions are the call's own copy, and those already resolved are discarded with it. A negative
// from means any state.
bool AnimatorController::AddTransitionFrom(int from, std::string_view to, std::vector<AnimatorCondition> conditions,
                                           const TransitionSettings& settings) {
  const int target = StateIndex(to);
  if (target < 0) {
    Log::Error(Str("animation controller \"", name, "\": no state \"", to, "\" to go to"));
    return false;
  }
  for (AnimatorCondition& c : conditions)
    if (!Resolve(c)) return false;
  // With nothing to wait for, such a transition would fire again on every frame.
  if (conditions.empty() && !settings.exitTime) {
    Log::Error(Str("animation controller \"", name, "\": a transition to \"", to,
                   "\" has neither conditions nor an exit time"));
    return false;
  }
  // The finite test is needed beside the sign test, since NaN is not less than 0. An exit time of
  // exactly 0 is accepted.
  if (!std::isfinite(settings.duration) || settings.duration < 0.0f ||
      (settings.exitTime && (!std::isfinite(*settings.exitTime) || *settings.exitTime < 0.0f))) {
    Log::Error(Str("animation controller \"", name, "\": a transition to \"", to, "\" has a bad duration or exit time"));
    return false;
  }
  // Taken before the push, so it is the new element's index: with two transitions stored, the
  // third gets 2. The lists below keep the order of adding, which Animator uses as priority.
  const int index = static_cast<int>(transitions_.size());
  transitions_.push_back({from, target, std::move(conditions), settings});
  if (from < 0)
    anyState_.push_back(index);
  else
    states_[from].transitions.push_back(index);
  return true;
}

// An unknown source must be stopped here: StateIndex gives -1 for it, which AddTransitionFrom
// would take as any state.
bool AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                       std::vector<AnimatorCondition> conditions, const TransitionSettings& settings) {
  const int source = StateIndex(from);
  if (source < 0) {
    Log::Error(Str("animation controller \"", name, "\": no state \"", from, "\" to leave"));
    return false;
  }
  return AddTransitionFrom(source, to, std::move(conditions), settings);
}

bool AnimatorController::AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions,
                                               const TransitionSettings& settings) {
  return AddTransitionFrom(-1, to, std::move(conditions), settings);
}

// A linear search for an exact match, or -1. Animator runs it on every set and get by name, so its
// cost grows with the number of parameters.
int AnimatorController::ParameterIndex(std::string_view parameter) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == parameter) return static_cast<int>(i);
  return -1;
}

int AnimatorController::StateIndex(std::string_view stateName) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == stateName) return static_cast<int>(i);
  return -1;
}

}  // namespace engine

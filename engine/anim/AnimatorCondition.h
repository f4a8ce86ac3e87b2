#pragma once
// The conditions a transition waits for. All of a transition's conditions must hold at once.
#include <string>
#include <utility>

namespace engine {

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode;
  double threshold = 0.0;
  int parameterIndex = -1;  // filled in by the controller
};

// Conditions as content writes them: {When::True("isWalking"), When::Greater("Speed", 0.1f)}.
struct When {
  static AnimatorCondition True(std::string parameter) { return {std::move(parameter), ConditionMode::If}; }
  static AnimatorCondition False(std::string parameter) { return {std::move(parameter), ConditionMode::IfNot}; }
  // A trigger condition consumes the trigger when its transition fires.
  static AnimatorCondition Trigger(std::string trigger) { return {std::move(trigger), ConditionMode::If}; }
  static AnimatorCondition Greater(std::string parameter, double value) {
    return {std::move(parameter), ConditionMode::Greater, value};
  }
  static AnimatorCondition Less(std::string parameter, double value) {
    return {std::move(parameter), ConditionMode::Less, value};
  }
  static AnimatorCondition Equals(std::string integer, int value) {
    return {std::move(integer), ConditionMode::Equals, double(value)};
  }
  static AnimatorCondition NotEqual(std::string integer, int value) {
    return {std::move(integer), ConditionMode::NotEqual, double(value)};
  }
};

}  // namespace engine

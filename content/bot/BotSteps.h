#pragma once
// The steps the bot knows, each a small readable unit.
#include <functional>
#include <string>

#include "content/bot/BotStep.h"

namespace content {

// Taps a button found by its object's name once it is shown and pressable.
class TapButtonStep : public BotStep {
 public:
  TapButtonStep(std::string buttonName, std::string achievement) : name_(std::move(buttonName)), said_(std::move(achievement)) {}
  std::string Goal() const override { return "press " + name_; }
  std::string Achievement() const override { return said_; }
  StepResult Update(BotBody& body) override;

 private:
  std::string name_, said_;
};

// Walks to a named object (or a fixed point) on the navigation mesh.
class WalkToStep : public BotStep {
 public:
  WalkToStep(std::string objectName, float reach) : name_(std::move(objectName)), reach_(reach) {}
  std::string Goal() const override { return "walk to " + name_; }
  std::string Achievement() const override { return "reached " + name_; }
  StepResult Update(BotBody& body) override;

 private:
  std::string name_;
  float reach_;
};

}  // namespace content

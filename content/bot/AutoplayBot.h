#pragma once
// The built-in player (--autoplay). It works through a list of steps with the bot's hands,
// prints one line per step it reaches ("bot: picked up Flour at 12.4 s"), and ends the program
// when the list is done (exit 0), a step runs out of time or the game is over (exit 1). Soaking (--soak), it never
// ends the program: its runs follow one another (SoakRuns).
#include <memory>
#include <vector>

#include "content/bot/BotStep.h"
#include "content/bot/SoakRuns.h"
#include "engine/scene/Component.h"

namespace content {

class AutoplayBot : public engine::Component {
 public:
  std::vector<std::unique_ptr<BotStep>> steps;
  // End the program when the last step is done (off in tests that look on afterwards).
  bool quitWhenDone = true;
  // ...except after a won run, which goes back to the menu (the level's bot).
  bool quitUnlessWon = false;
  // Soaking: the runs the bot has played so far, shared by the bots of every scene.
  std::shared_ptr<SoakRuns> soak;

  size_t StepsDone() const { return current_; }
  bool Failed() const { return failed_; }
  bool Finished() const { return current_ >= steps.size(); }
  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Say(const std::string& line);
  // While an advertisement covers the screen: taps its close button once it shows; true meanwhile.
  bool CloseAdvertisement();
  BotHands hands_;
  std::unique_ptr<BotBody> body_;
  size_t current_ = 0;
  double stepStart_ = 0.0;
  bool failed_ = false;
  engine::Ref<engine::UiRect> closing_;  // the close button tapped last
};

// Puts a bot with the right steps into every menu and level scene the world loads; `soak` has
// it play runs back to back instead of ending the program after the first won one.
void InstallAutoplay(engine::World& world, bool soak = false);
std::vector<std::unique_ptr<BotStep>> MenuSteps();
std::vector<std::unique_ptr<BotStep>> LevelSteps();

}  // namespace content

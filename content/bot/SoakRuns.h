#pragma once
// Soak play (--soak): the bot plays whole runs back to back for as long as the program runs.
// After a win the game goes back to the menu, where the bot presses Play again; after a game
// over it presses Replay; a run where a step of the bot ran out of time (or one that lasts past
// kLongestRun) ends "stuck" and the bot goes back to the menu. One line as each run starts and
// ends, and the totals when the program ends (the names stay as they are: scripts read them):
//   soak: run 2 started at 312.0 s, heap 35.21 MB
//   soak: run 2 ended: game over, catches 3, game time 201.5 s, at 513.5 s, heap 36.02 MB
//   soak: runs 5, wins 3, gameOvers 1, stuck 1, catches 7, started 6
// The heap is the game's own (HeapStats, also under the sanitizers), taken at the same moment of
// every run so that runs compare.
#include <string>

namespace engine {
class World;
}

namespace content {

class BotBody;

class SoakRuns {
 public:
  enum class Outcome { Win, GameOver, Stuck };
  struct Totals {
    int runs = 0;  // ended
    int wins = 0, gameOvers = 0, stuck = 0;
    int catches = 0;  // lives the monster took in the ended runs
  };
  static constexpr double kLongestRun = 1800.0;  // seconds of game time

  SoakRuns() = default;
  SoakRuns(const SoakRuns&) = delete;
  SoakRuns& operator=(const SoakRuns&) = delete;
  ~SoakRuns();  // says the totals

  // The level has loaded: a run starts.
  void RunStarted();
  // Each frame of the bot, before its step: notes the win or the game over of the run under
  // way once it comes, and presses Replay on the game-over panel. True while the step must wait.
  bool Update(BotBody& body);
  // The bot cannot go on (`why`: "could not pick up Flour"): the run under way ends stuck, and
  // the menu loads to start the next one.
  void Stuck(engine::World& world, const std::string& why);

  const Totals& Total() const { return totals_; }
  int Started() const { return started_; }
  bool RunUnderWay() const { return underWay_; }

 private:
  void End(Outcome outcome, const std::string& why);
  static double HeapMegabytes();

  Totals totals_;
  int started_ = 0;
  bool underWay_ = false;
  double startedAt_ = 0;
  bool wonAtStart_ = false;  // the win flag was already up as the level loaded
  int replayCooldown_ = 0;
};

}  // namespace content

/*
 * Keeps the books of back-to-back runs and moves the bot from one to the next. A level load opens
 * a run; the frame update then watches for the win flag, the game over or the time limit, and each
 * of these closes the run through one function that adds to the totals and logs. Closing clears
 * the under-way mark, so a run is counted once. After a game over the update goes on holding the
 * bot's step back and tapping Replay.
 */
#include "content/bot/SoakRuns.h"

#include <cstdio>

#include "content/bot/BotSteps.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/services/HeapStats.h"
#include "game/status/GameStatusManager.h"
#include "game/status/PrefKeys.h"

namespace content {
using namespace engine;

namespace {

constexpr int kReplayCooldownFrames = 30;  // let a tap on Replay land before tapping again

bool WinFlag() { return Prefs::GetInt(game::PrefKeys::kGameWon, 0) == 1; }

const char* Name(SoakRuns::Outcome outcome) {
  switch (outcome) {
    case SoakRuns::Outcome::Win:
      return "win";
    case SoakRuns::Outcome::GameOver:
      return "game over";
    case SoakRuns::Outcome::Stuck:
      return "stuck";
  }
  return "";
}

void Say(const std::string& line) { Log::Info("soak: " + line); }

}  // namespace

double SoakRuns::HeapMegabytes() { return static_cast<double>(HeapStats::Now().inUse) / (1024.0 * 1024.0); }

// A run still under way here is in `started` but not in `runs`, so the two can differ by one.
SoakRuns::~SoakRuns() {
  char line[160];
  std::snprintf(line, sizeof line, "runs %d, wins %d, gameOvers %d, stuck %d, catches %d, started %d", totals_.runs,
                totals_.wins, totals_.gameOvers, totals_.stuck, totals_.catches, started_);
  Say(line);
}

void SoakRuns::RunStarted() {
  // A level loaded over a run still under way (nothing of ours does that) ends it first.
  if (underWay_) End(Outcome::Stuck, "the level loaded again");
  ++started_;
  underWay_ = true;
  startedAt_ = Time::GameTime();
  // Remembered because a flag already set at the load would otherwise end this run as a win on its
  // first update.
  wonAtStart_ = WinFlag();
  replayCooldown_ = 0;
  char line[96];
  std::snprintf(line, sizeof line, "run %d started at %.1f s, heap %.2f MB", started_, startedAt_, HeapMegabytes());
  Say(line);
}

void SoakRuns::End(Outcome outcome, const std::string& why) {
  underWay_ = false;
  int catches = 0;
  if (const game::GameStatusManager* status = game::GameStatusManager::Instance())
    catches = static_cast<int>(status->lifeImages.size()) - status->currentLives;
  ++totals_.runs;
  totals_.catches += catches;
  if (outcome == Outcome::Win) ++totals_.wins;
  if (outcome == Outcome::GameOver) ++totals_.gameOvers;
  if (outcome == Outcome::Stuck) ++totals_.stuck;
  const double now = Time::GameTime();
  char line[320];
  // The joined reason is a temporary that lives until snprintf returns, so its c_str() is good for
  // this call; a reason too long for the buffer is cut off.
  std::snprintf(line, sizeof line, "run %d ended: %s%s, catches %d, game time %.1f s, at %.1f s, heap %.2f MB", started_,
                Name(outcome), why.empty() ? "" : (" (" + why + ")").c_str(), catches, now - startedAt_, now,
                HeapMegabytes());
  Say(line);
}

bool SoakRuns::Update(BotBody& body) {
  const game::GameStatusManager* status = game::GameStatusManager::Instance();
  if (underWay_) {
    // The win is tested first, so a run that shows both a win and a game over in one frame counts
    // as a win.
    if (!wonAtStart_ && WinFlag()) {
      End(Outcome::Win, "");  // the game takes the bot back to the menu by itself
    } else if (status && status->isGameOver) {
      End(Outcome::GameOver, "");
      body.Hands().ReleaseAll();
    } else if (Time::GameTime() - startedAt_ > kLongestRun) {
      Stuck(body.World(), "no end after " + std::to_string(static_cast<int>(kLongestRun)) + " s of game time");
      return true;
    }
  }
  // Outside the under-way block on purpose: the run has ended by now, yet Replay must be tried
  // each frame until the game over is gone.
  if (!status || !status->isGameOver) return false;
  // The game-over panel: Replay once it shows (after the advertisement the bot has closed).
  body.Hands().BeginFrame();
  if (replayCooldown_ > 0) {
    --replayCooldown_;
  } else if (TapButtonStep("Replay", "").Update(body) == StepResult::Done) {
    char line[48];
    std::snprintf(line, sizeof line, "pressed Replay at %.1f s", Time::GameTime());
    Say(line);
    // The next 30 updates count this down without tapping; if the panel is still up after that,
    // Replay is tapped again.
    replayCooldown_ = kReplayCooldownFrames;
  }
  return true;
}

void SoakRuns::Stuck(World& world, const std::string& why) {
  // With no run open, as when the bot is held up in the menu, the totals stay untouched and just
  // the reason is logged. Scene 0 is loaded either way.
  if (underWay_) End(Outcome::Stuck, why);
  else Say(why + " in the menu");
  Say("back to the menu");
  world.LoadScene(0);
}

}  // namespace content

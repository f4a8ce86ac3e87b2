// The bot plays the real level through the real program, as CI's strongest test.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// One launch of the program with the bot, in a folder of this process's own (several build
// folders may run these tests at once).
class AutoplayRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bazu-autoplay-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the program with the bot; true when it ended by itself with exit 0.
  bool Play(const std::string& args) {
    const std::string cmd = std::string(BAZU_EXECUTABLE) + " --headless --autoplay --prefs " + (dir_ / "p.json").string() +
                            " " + args + " > " + (dir_ / "out.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::stringstream out;
    out << std::ifstream((dir_ / "out.txt").string()).rdbuf();
    output_ = out.str();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // The bot's progress lines appear in this order.
  void ExpectInOrder(const std::vector<std::string>& lines) const {
    size_t at = 0;
    for (const std::string& line : lines) {
      const size_t found = output_.find(line, at);
      ASSERT_NE(found, std::string::npos) << "missing \"" << line << "\" in\n" << output_;
      at = found;
    }
  }
  void ExpectOnce(const std::string& line) const {
    const size_t first = output_.find(line);
    ASSERT_NE(first, std::string::npos) << "missing \"" << line << "\"";
    EXPECT_EQ(output_.find(line, first + 1), std::string::npos) << "\"" << line << "\" twice in\n" << output_;
  }
  fs::path dir_;
  std::string output_;
};

// A whole game, from the menu to the golden statue and back to the menu, with the monster awake.
struct WholeGame {
  int seed;
  int difficulty;
};

class AutoplayWholeGame : public AutoplayRun, public ::testing::WithParamInterface<WholeGame> {};

// The bot's progress lines of a whole game, in order.
std::vector<std::string> WholeGameLines() {
  std::vector<std::string> lines = {"bot: pressed Play", "bot: skipped the intro", "bot: picked up Flour", "bot: dropped Flour",
                                    "bot: picked up Egg", "bot: dropped Egg", "bot: collected the money lying about",
                                    "bot: bought Flour", "bot: dropped Flour", "bot: was told \"Insufficient Balance!\""};
  for (int pide = 0; pide < 2; ++pide)
    for (const char* line : {"bot: put Flour into the bowl", "bot: got a broken egg", "bot: put BrokenEgg into the bowl",
                             "bot: put Whisk into the bowl", "bot: laid the dough on the board", "bot: rolled the dough once",
                             "bot: rolled the dough twice", "bot: picked up RolledDough", "bot: put the rolled dough in the furnace",
                             "bot: saw the pide baked", "bot: put the pide in a box"})
      lines.push_back(line);
  for (const char* line : {"bot: picked up the full box", "bot: delivered the box onto the truck's bed", "bot: saw task 5 open",
                           "bot: picked up Revolver", "bot: bought bullets for the revolver"})
    lines.push_back(line);
  for (int metal = 0; metal < 3; ++metal) lines.push_back("bot: handed in Metal Things");
  for (const char* line : {"bot: handed in a Wire Spool", "bot: handed in a Battery Pack", "bot: handed in an Electronic Card",
                           "bot: saw task 6 open", "bot: picked up MetalDetector", "bot: found the treasure with the metal detector",
                           "bot: left the metal detector in front of the shed", "bot: picked up ShovelDigger", "bot: dug the ground until the chest showed", "bot: opened the chest",
                           "bot: picked up BazuBazuGolden", "bot: won the game", "bot: saw the menu after",
                           "the congratulations at",
                           "bot: all "})
    lines.push_back(line);
  return lines;
}

TEST_P(AutoplayWholeGame, TheBotWinsFromTheMenuToTheGoldenStatueWithTheTutorialOnAndTheRecordsAreStored) {
  const WholeGame game = GetParam();
#if defined(__SANITIZE_ADDRESS__)
  // About ten times slower under the sanitizers (a minute or more a game): one game a difficulty
  // there, every case in the plain build.
  const bool sanitizerCase = (game.seed == 1 && game.difficulty == 1) || (game.seed == 9 && game.difficulty == 2);
  if (!sanitizerCase) GTEST_SKIP() << "one whole game a difficulty under the sanitizers";
#endif
  ASSERT_TRUE(Play("--seed " + std::to_string(game.seed) + " --seconds 900 --pref TutorialEnabled=1 --pref TimerEnabled=1" +
                   " --pref Difficulty=" + std::to_string(game.difficulty)))
      << output_;
  ExpectInOrder(WholeGameLines());
  // Each line once: the bot says it through the log alone, and the statue ends the run once.
  for (const char* line : {"bot: skipped the intro", "bot: saw task 5 open", "bot: won the game", "bot: saw the menu after"})
    ExpectOnce(line);

  // The records of the won run, in the preference file the program leaves behind.
  std::ifstream in((dir_ / "p.json").string());
  const auto prefs = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(prefs.is_discarded()) << "no preference file";
  EXPECT_EQ(prefs["ints"]["AllWons"], 1);
  EXPECT_EQ(prefs["ints"]["TutorialEnabled"], 0) << "the digging ends the tutorial";
  ASSERT_TRUE(prefs["floats"].contains("LastRunTime") && prefs["floats"].contains("BestRunTime")) << prefs.dump();
  const double runTime = prefs["floats"]["LastRunTime"];
  // The run's clock from the end of the intro to the statue: minutes of play, within the launch.
  EXPECT_GT(runTime, 120.0);
  EXPECT_LT(runTime, 900.0);
  EXPECT_EQ(prefs["floats"]["BestRunTime"], runTime) << "the first win is also the best";
}

// With the tutorial off, as in every run after the first win (the dig ends it), the panel shows no
// task and the bot goes on without waiting for one.
TEST_F(AutoplayRun, WithTheTutorialOffTheBotWinsWithoutTheTasks) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "whole games with the tutorial on cover the sanitizers";
#endif
  ASSERT_TRUE(Play("--scene 1 --seed 9 --seconds 900 --pref TutorialEnabled=0")) << output_;
  ExpectInOrder({"bot: delivered the box onto the truck's bed", "bot: went on without task 5 (the tutorial is off)",
                 "bot: handed in an Electronic Card", "bot: went on without task 6 (the tutorial is off)",
                 "bot: picked up MetalDetector", "bot: won the game", "bot: all "});
  EXPECT_EQ(output_.find("bot: saw task"), std::string::npos) << "no task was shown";
}

// Easy on three seeds (the spawner's scatter, the hens, the treasure's place, the monster's round
// differ), Medium on two, where the monster finds the bot more often.
INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayWholeGame,
                         ::testing::Values(WholeGame{1, 1}, WholeGame{3, 1}, WholeGame{7, 1}, WholeGame{7, 2}, WholeGame{9, 2}),
                         [](const ::testing::TestParamInfo<WholeGame>& info) {
                           return std::string(info.param.difficulty == 1 ? "Easy" : "Medium") + "Seed" +
                                  std::to_string(info.param.seed);
                         });

}  // namespace

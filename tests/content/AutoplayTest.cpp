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

namespace {
namespace fs = std::filesystem;

TEST(Autoplay, TheBotPlaysTheFirstStepsOfTheLevelWithTheTutorialOn) {
  // A folder of this process's own: several build folders may run this test at once.
  const fs::path dir = fs::temp_directory_path() / ("bazu-autoplay-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string cmd = std::string(BAZU_EXECUTABLE) + " --headless --autoplay --seed 1 --seconds 400 --prefs " +
                          (dir / "p.json").string() + " --pref TutorialEnabled=1 --pref Difficulty=1 --report " +
                          (dir / "report.json").string() + " > " + (dir / "out.txt").string() + " 2>&1";
  // The chores with the monster awake on Easy: on Medium it still catches the bot three times on
  // some seeds (it runs as fast as the player), which the monster's own tests cover.
  const int status = std::system(cmd.c_str());
  std::stringstream out;
  out << std::ifstream((dir / "out.txt").string()).rdbuf();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.str();

  // One progress line per step, in order, from the bot through the log.
  const std::string text = out.str();
  size_t at = 0;
  for (const char* line : {"bot: pressed Play", "bot: skipped the intro", "bot: picked up Flour", "bot: dropped Flour",
                           "bot: picked up Egg", "bot: dropped Egg", "bot: collected the money lying about",
                           "bot: bought Flour", "bot: dropped Flour", "bot: was told \"Insufficient Balance!\"",
                           "bot: all "}) {
    const size_t found = text.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing \"" << line << "\" in\n" << text;
    at = found;
  }
  // Each line once: the bot says it through the log alone.
  for (const char* line : {"bot: skipped the intro", "bot: picked up Egg", "bot: collected the money lying about"}) {
    const size_t first = text.find(line);
    EXPECT_EQ(text.find(line, first + 1), std::string::npos) << "\"" << line << "\" twice in\n" << text;
  }

  std::ifstream in((dir / "report.json").string());
  const auto doc = nlohmann::json::parse(in);
  bool sawTasks = false, sawWallet = false;
  for (const auto& o : doc["objects"]) {
    const auto& c = o["components"];
    if (c.contains("TaskManager")) {
      sawTasks = true;
      EXPECT_EQ(c["TaskManager"]["currentTaskID"], 0);
      const auto& rows = c["TaskManager"]["rows"];
      ASSERT_EQ(rows.size(), 3u) << rows.dump();
      EXPECT_EQ(rows[0]["id"], "un_bul");
      EXPECT_EQ(rows[0]["ticked"], true);
      EXPECT_EQ(rows[1]["id"], "yumurta_bul");
      EXPECT_EQ(rows[1]["ticked"], true);
      EXPECT_EQ(rows[2]["ticked"], false);
    }
    if (c.contains("MoneyController")) {
      sawWallet = true;
      // Three notes of 25 lying about, less the sack of flour at 50.
      EXPECT_EQ(c["MoneyController"]["actualMoney"], 25);
    }
  }
  EXPECT_TRUE(sawTasks);
  EXPECT_TRUE(sawWallet);
  fs::remove_all(dir);
}

}  // namespace

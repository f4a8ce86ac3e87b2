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
                            " --report " + (dir_ / "report.json").string() + " " + args + " > " + (dir_ / "out.txt").string() +
                            " 2>&1";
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
  // The report's fields of the first object with that component.
  nlohmann::json Component(const std::string& name) const {
    std::ifstream in((dir_ / "report.json").string());
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return {};
    for (const auto& o : doc["objects"])
      if (o["components"].contains(name)) return o["components"][name];
    return {};
  }

  fs::path dir_;
  std::string output_;
};

TEST_F(AutoplayRun, TheBotPlaysFromTheMenuThroughTheKitchenChainToTheFirstDeliveryWithTheTutorialOn) {
  // On Easy with the monster awake: on Medium it catches the bot on some seeds (it runs as fast
  // as the player), which the whole game's runs take on.
  ASSERT_TRUE(Play("--seed 1 --seconds 400 --pref TutorialEnabled=1 --pref Difficulty=1")) << output_;

  // One progress line per step, in order, from the bot through the log.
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
                           "bot: all "})
    lines.push_back(line);
  ExpectInOrder(lines);
  // Each line once: the bot says it through the log alone.
  for (const char* line : {"bot: skipped the intro", "bot: collected the money lying about", "bot: saw task 5 open"}) ExpectOnce(line);

  const nlohmann::json tasks = Component("TaskManager");
  ASSERT_FALSE(tasks.is_null()) << "no task panel in the report";
  EXPECT_EQ(tasks["currentTaskID"], 5);
  const nlohmann::json bed = Component("PickupBedTrigger");
  ASSERT_FALSE(bed.is_null());
  EXPECT_EQ(bed["currentBoxCount"], 1);
  EXPECT_EQ(bed["moneyPaid"], 150);
  // Three notes of 25 lying about, less the sack of flour at 50; ten for each of the two pide
  // baked, and 150 for the box.
  EXPECT_EQ(Component("MoneyController")["actualMoney"], 195);
}

}  // namespace

// A seeded run repeats frame for frame: the bot plays the same seed twice, with the monster
// hunting and the chickens about, and both reports carry the same state hash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/RunGame.h"

namespace {
namespace fs = std::filesystem;

class SeededRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bazu-seeded-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Each run starts from fresh preferences of its own, so the first run's saved settings and
  // records cannot steer the second.
  nlohmann::json Play(int seed, const std::string& name) {
    const std::string report = (dir_ / (name + ".json")).string();
    const RunResult r = RunGame("--headless --autoplay --seed " + std::to_string(seed) +
                                " --seconds 160 --pref Difficulty=3 --prefs " + (dir_ / (name + "-prefs.json")).string() +
                                " --report " + report);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(report);
    return nlohmann::json::parse(in, nullptr, false);
  }

  fs::path dir_;
};

// The hash only proves something if the things that could go astray were running.
void ExpectTheMonsterAndChickensWereAbout(const nlohmann::json& doc) {
  bool monsterHunting = false;
  int chickens = 0;
  for (const auto& o : doc["objects"]) {
    const auto& c = o["components"];
    if (c.contains("BazuBazuAI")) monsterHunting = c["BazuBazuAI"]["isPassive"] == false;
    if (c.contains("ChickenAI") && c["ChickenAI"]["eggsLaid"].get<int>() > 0) ++chickens;
  }
  EXPECT_TRUE(monsterHunting);
  EXPECT_GT(chickens, 0);
}

TEST_F(SeededRun, TheSameSeedEndsInTheSameStateAndAnotherSeedDoesNot) {
  const nlohmann::json first = Play(4, "first");
  const nlohmann::json again = Play(4, "again");
  const nlohmann::json other = Play(5, "other");
  ASSERT_TRUE(first.contains("stateHash")) << first.dump().substr(0, 400);
  ExpectTheMonsterAndChickensWereAbout(first);
  EXPECT_EQ(first["frame"], again["frame"]);
  EXPECT_EQ(first["stateHash"], again["stateHash"]);
  EXPECT_NE(first["stateHash"], other["stateHash"]);
}

}  // namespace

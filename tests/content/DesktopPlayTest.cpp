// The desktop habits, end to end through the real program: a click on Play, W/A/S/D, Shift,
// the mouse turning the view and Esc pausing, all from an input script.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {
namespace fs = std::filesystem;

class DesktopPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("bazu-desktop-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the game headless with a script and returns the report's components by object name.
  nlohmann::json Play(const std::string& script, const std::string& args) {
    std::ofstream((dir_ / "input.txt").string()) << script;
    const std::string cmd = std::string(BAZU_EXECUTABLE) + " --headless --seed 1 --prefs " + (dir_ / "p.json").string() +
                            " --input " + (dir_ / "input.txt").string() + " --report " +
                            (dir_ / "report.json").string() + " " + args + " > " + (dir_ / "out.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in((dir_ / "report.json").string());
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    nlohmann::json byName = nlohmann::json::object();
    byName["scene"] = doc["scene"];
    for (const auto& o : doc["objects"]) {
      nlohmann::json entry = o["components"];
      entry["position"] = o["position"];
      byName[o["name"].get<std::string>()] = entry;
    }
    return byName;
  }
  fs::path dir_;
};

TEST_F(DesktopPlayTest, AClickOnPlayStartsTheLevel) {
  // Past the menu's loading panel; with no advertisement, the level loads 1 s after the click.
  const auto r = Play("1.0 mouse 0.50 0.56 down\n1.1 mouse 0.50 0.56 up\n", "--pref AdFill=0 --seconds 2.5");
  EXPECT_EQ(r["scene"]["number"], 1);
  EXPECT_TRUE(r.contains("Player"));
}

TEST_F(DesktopPlayTest, WalkRunLookAndPauseWithKeysAndMouse) {
  // A click skips the intro; W for 2 s walks 6 m north; Shift runs; the mouse turns right; Esc pauses.
  const auto r = Play(
      "0.2 mouse 0.911 0.94 down\n"
      "0.3 mouse 0.911 0.94 up\n"
      "0.5 key W down\n"
      "2.5 key W up\n"
      "3.0 key Left Shift down\n"
      "4.0 key Left Shift up\n"
      "4.5 mouse move 200 0\n"
      "5.0 key Escape down\n"
      "5.1 key Escape up\n",
      "--scene 1 --seconds 6");
  const auto& player = r["Player"];
  const float z = player["position"][2].get<float>();
  // Start at the porch (z -4.5), 2 s walking at 3 m/s, then 1 s running at 6 m/s.
  EXPECT_NEAR(z, -4.5f + 6.0f + 6.0f, 1.0f) << player.dump();
  EXPECT_GT(r["LookPad"]["JoystickRight"]["rotX"].get<float>(), 5.0f) << "the mouse turned the view right";
  EXPECT_EQ(r["GameStatus"]["GameStatusManager"]["isPaused"], true);
}

}  // namespace

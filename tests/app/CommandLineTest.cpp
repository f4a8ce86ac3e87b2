/*
 * These tests run the game through RunGame with a given command line and judge it by its exit
 * code, its printed output and the files it leaves. Accepted command lines must end with 0 and
 * refused ones with 2. Preferences and reports are kept in a temporary folder that the fixture
 * makes for each test and removes afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "tests/app/RunGame.h"

namespace {
namespace fs = std::filesystem;

// The folder carries the name of the running test, so tests with different names don't meet in it.
// SetUp clears it first, because a run that was broken off may have left files behind.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("bazu-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Builds a path without creating anything, so P("nowhere/p.json") can stand for a file whose
  // parent folder is missing.
  std::string P(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(CommandLineTest, GoodAndBadInvocations) {
  const std::string prefs = " --prefs " + P("prefs.json");
  // Each row gives the arguments, the exit code and a text the output has to contain. Two seconds
  // must come out as 120 frames, which fixes the step at 60 frames a second. The quoted values
  // keep their leading space within one argument; that space, "nan" and "0x10" would all pass a
  // plain strtod, so these rows demand stricter parsing.
  const struct {
    std::string args;
    int exitCode;
    const char* mustSay;
  } cases[] = {
      {"--headless --frames 600 --seed 1", 0, "600 frames"},
      {"--headless --seconds 2", 0, "120 frames"},
      {"--headless --scene 1 --frames 3", 0, "3 frames"},
      {"--headless --frames 0", 0, "0 frames"},
      {"--help", 0, "usage"},
      {"--bogus", 2, "unknown option \"--bogus\""},
      {"--headless --frames", 2, "--frames needs"},
      {"--headless --frames ten", 2, "--frames needs"},
      {"--headless --frames -5", 2, "--frames needs"},
      {"--headless --seconds nan", 2, "--seconds needs"},
      {"--headless --seed 99999999999", 2, "--seed needs"},
      {"--headless --scene 42 --frames 1", 2, "no such scene"},
      {"--headless --pref Broken --frames 1", 2, "--pref needs KEY=VALUE"},
      {"--headless --pref =3 --frames 1", 2, "--pref needs KEY=VALUE"},
      {"--headless --pref LookSens=fast --frames 1", 2, "is not a number"},
      {"--headless --pref TimerEnabled=on --frames 1", 2, "is not a whole number"},
      {"--headless --pref 'LookSens= 1.5' --frames 1", 2, "\" 1.5\" is not a number"},
      {"--headless --seconds ' 0.1'", 2, "--seconds needs"},
      {"--headless --seconds 0x10", 2, "--seconds needs"},
      {"--headless --pref SoundtrackVolume=-99999 --frames 1", 2, "no such preference"},
      {"--headless --pref MusicVolume=-99999 --frames 1", 2, "MusicVolume takes a number from 0 to 1"},
      {"--headless --pref LookSens=9.5 --frames 1", 2, "LookSens takes a number from 0.5 to 2"},
      {"--headless --pref LookSens=1.x --frames 1", 2, "is not a number"},
  };
  for (const auto& c : cases) {
    // Adds the arguments to any failure message, since all rows share the same two checks.
    SCOPED_TRACE(c.args);
    const RunResult r = RunGame(c.args + prefs);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    EXPECT_NE(r.output.find(c.mustSay), std::string::npos) << r.output;
  }
}

TEST_F(CommandLineTest, PrefValuesAreSetBeforeTheFirstFrameAndSavedAtExit) {
  const RunResult r = RunGame("--headless --frames 1 --prefs " + P("p.json") +
                              " --pref TutorialEnabled=1 --pref LookSens=1.25 --pref BestRunTime=12");
  // An assertion, because after a failed run the stored values below would mean nothing.
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // A new store reads the file back, so the values checked are those the game left on disk.
  engine::PrefStore stored(P("p.json"));
  EXPECT_EQ(stored.GetInt("TutorialEnabled"), 1);
  EXPECT_FLOAT_EQ(stored.GetFloat("LookSens"), 1.25f);
  EXPECT_FLOAT_EQ(stored.GetFloat("BestRunTime"), 12.0f) << "a float key keeps a whole number as a float";
}

TEST_F(CommandLineTest, TheReportHoldsTheSceneAndItsComponentsFields) {
  const RunResult r = RunGame("--headless --scene 1 --seconds 5 --seed 1 --prefs " + P("p.json") + " --report " +
                              P("report.json"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(P("report.json"));
  const auto doc = nlohmann::json::parse(in);
  // Five seconds at 60 frames each make 300.
  EXPECT_EQ(doc["frame"], 300);
  EXPECT_NEAR(doc["time"].get<double>(), 5.0, 1e-3);
  EXPECT_EQ(doc["scene"]["number"], 1);
  EXPECT_EQ(doc["scene"]["name"], "Level");
  std::map<std::string, nlohmann::json> components;
  for (const auto& o : doc["objects"]) {
    EXPECT_TRUE(o.contains("tag"));
    EXPECT_TRUE(o.contains("layer"));
    EXPECT_EQ(o["position"].size(), 3u);
    // Fields are gathered by component name alone: when two objects carry the same component, the
    // later one replaces the earlier.
    for (const auto& [name, fields] : o["components"].items()) components[name] = fields;
  }
  // Presence is asserted first because operator[] on the map would quietly add an empty entry for
  // a missing name.
  ASSERT_TRUE(components.count("GameStatusManager"));
  EXPECT_EQ(components["GameStatusManager"]["currentLives"], 3);
  EXPECT_EQ(components["GameStatusManager"]["isPaused"], false);
  ASSERT_TRUE(components.count("PlayerController"));
  EXPECT_EQ(components["PlayerController"]["controlsLocked"], false);
  ASSERT_TRUE(components.count("FirstCinematicController"));
  EXPECT_EQ(components["FirstCinematicController"]["hasEnded"], false) << "five seconds into the intro";
}

TEST_F(CommandLineTest, ADamagedPrefFileIsSetAsideAndTheGameStillRuns) {
  // The JSON breaks off in the middle of a value. The stream is a temporary, so the file is closed
  // and complete before the game starts.
  std::ofstream(P("p.json")) << "{\"version\": 1, \"ints\": {\"AllWons\": ";
  const RunResult r = RunGame("--headless --frames 10 --prefs " + P("p.json") + " --pref AllWons=2");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("moved to"), std::string::npos) << r.output;
  // The new value must be found under the original path, which shows that a fresh file took the
  // damaged one's place.
  EXPECT_EQ(engine::PrefStore(P("p.json")).GetInt("AllWons"), 2);
}

TEST_F(CommandLineTest, PathsThatCannotBeWrittenAreRefusedBeforeTheFirstFrame) {
  fs::create_directories(dir_ / "folder");
  // Opening a pipe normally waits for someone at the other end, so a game that simply opened this
  // path could hang instead of reporting it.
  ASSERT_EQ(mkfifo(P("pipe").c_str(), 0644), 0);
  const struct {
    std::string args;
    const char* mustSay;
  } cases[] = {
      {"--headless --prefs " + P("folder"), "--prefs"},
      {"--headless --prefs " + P("folder") + "/", "--prefs"},
      {"--headless --prefs " + P("pipe"), "is not a regular file"},
      {"--headless --prefs " + P("nowhere/p.json"), "--prefs"},
      {"--headless --report " + P("nowhere/r.json"), "--report"},
      {"--headless --report " + P("folder"), "--report"},
      {"--screenshot " + P("nowhere/s.png"), "--screenshot"},
      {"--headless --screenshot " + P("s.png"), "--screenshot needs a window"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // Rows that test another option get a usable preference path, so the path under test is the
    // only bad one.
    const std::string prefs = c.args.find("--prefs") == std::string::npos ? " --prefs " + P("p.json") : "";
    const RunResult r = RunGame(c.args + prefs + " --frames 1");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(c.mustSay), std::string::npos) << r.output;
    // A finished run reports its frame count, as the first test expects, so this text would show
    // that the game had run.
    EXPECT_EQ(r.output.find("1 frames"), std::string::npos) << "refused before running: " << r.output;
  }
  // Nothing was moved aside, replaced or left behind.
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  // Checks that no trial or temporary file stayed in the folder that was offered as a path.
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
  EXPECT_TRUE(fs::is_fifo(dir_ / "pipe"));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir_)) left.push_back(e.path().filename().string());
  // The order of a directory listing is unspecified, so the names are sorted before the
  // comparison.
  std::sort(left.begin(), left.end());
  // The list must match exactly: a p.json, s.png or renamed leftover from any refused run would
  // fail here.
  EXPECT_EQ(left, (std::vector<std::string>{"folder", "pipe"}));
}

TEST_F(CommandLineTest, AMissingAssetsFolderIsReportedAndTheGameGoesOn) {
  const RunResult r = RunGame("--headless --frames 5 --assets " + P("nowhere") + " --prefs " + P("p.json"));
  // Missing assets are only reported and the run ends with 0, unlike the unwritable paths above,
  // which end it with 2.
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("assets folder"), std::string::npos) << r.output;
}

}  // namespace

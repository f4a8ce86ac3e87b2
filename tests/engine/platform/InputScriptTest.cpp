/*
 * Exercises timed input scripts from text to running game. The grammar tests call the parser
 * alone, which returns a list of timed events or leaves a message in the error string. The replay
 * test hands such a list to a script object, which moves events that have come due into the static
 * InputQueue, from where the test drains them. The file tests reach the same path through a script
 * on disk, first in a HeadlessPlatform and then in the game executable. Queue, clock and screen
 * size are static, so tests that depend on them set or clear them first.
 */
#include "engine/platform/InputScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/device/Screen.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// The tests below pick events by index, so a line added or moved here shifts them. The opening
// note yields no event, which leaves ten, and three lines share the time 2.0 or follow it closely
// because equal times are allowed.
const char* kScript = R"(# a whole session
0.5  key W down            # walk
2.0  key W up
2.0  key Left Shift down
2.1  mouse move 120 -30
2.5  mouse 0.50 0.90 down
3.0  touch 1 0.15 0.70 down
3.2  touch 1 0.18 0.62 drag
3.9  touch 1 0.18 0.62 up
4.0  pad axis leftx 0.8
4.2  pad button a down
)";

TEST(InputScriptGrammar, ReadsEveryKindOfLine) {
  std::string error;
  auto events = InputScript::Parse(kScript, error);
  ASSERT_TRUE(events) << error;
  ASSERT_EQ(events->size(), 10u);
  const auto& e = *events;
  EXPECT_EQ(e[0].event.type, InputEventType::KeyDown);
  EXPECT_EQ(e[0].event.name, "W");
  EXPECT_DOUBLE_EQ(e[0].time, 0.5);
  EXPECT_EQ(e[2].event.name, "Left Shift");
  EXPECT_EQ(e[3].event.type, InputEventType::MouseMove);
  EXPECT_EQ(e[3].event.delta, Vec2(120, -30));
  EXPECT_EQ(e[4].event.type, InputEventType::MouseButtonDown);
  // Positions stay fractions of the screen after parsing; they become pixels only on replay.
  EXPECT_EQ(e[4].event.position, Vec2(0.5f, 0.9f));
  EXPECT_EQ(e[6].event.type, InputEventType::FingerMove);
  EXPECT_EQ(e[6].event.finger, 1);
  EXPECT_EQ(e[8].event.type, InputEventType::PadAxis);
  EXPECT_FLOAT_EQ(e[8].event.value, 0.8f);
  EXPECT_EQ(e[9].event.type, InputEventType::PadButtonDown);
  EXPECT_EQ(e[9].event.name, "a");
}

TEST(InputScriptGrammar, ABadLineIsNamedByItsNumber) {
  struct Case {
    const char* text;
    const char* expected;
  };
  for (const Case& c : {Case{"0.1 key W down\nfoo key W down\n", "line 2:"},
                        Case{"0.1 key W sideways", "line 1:"},
                        Case{"\n\n# note\n1.0 touch 1 1.5 0.5 down", "line 4:"},
                        Case{"1.0 touch -1 0.5 0.5 down", "line 1:"},
                        Case{"1.0 touch 1 0.5 0.5 hover", "line 1:"},
                        Case{"1.0 mouse move 5", "line 1:"},
                        Case{"1.0 pad axis leftz 0.5", "line 1:"},
                        Case{"1.0 pad axis leftx 2", "line 1:"},
                        Case{"1.0 pad button zz down", "line 1:"},
                        Case{"2.0 key W down\n1.0 key W up", "line 2:"},
                        Case{"-1 key W down", "line 1:"},
                        Case{"1.0", "line 1:"},
                        Case{"1.0 jump", "line 1:"}}) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.text << " gave: " << error;
  }
}

TEST(InputScriptReplay, EventsArriveAtTheirTimesInPixels) {
  // The size turns fractions into pixels: 0.25 of 1000 and 0.5 of 500 both give 250.
  Screen::Set(1000, 500);
  InputQueue::Clear();
  std::string error;
  InputScript script;
  script.Set(*InputScript::Parse("0.0 touch 2 0.25 0.5 down\n0.5 touch 2 0.5 0.5 drag\n0.5 key E down", error));
  std::vector<InputEvent> out;
  script.PushDue(0.0);
  InputQueue::Drain(out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].position, Vec2(250, 250));
  // The list still holds the touch from before, so an empty result shows both that draining
  // replaces its contents and that no event is sent twice.
  script.PushDue(0.49);
  InputQueue::Drain(out);
  EXPECT_TRUE(out.empty());
  // The bound is inclusive, and both events marked 0.5 arrive in the same call.
  script.PushDue(0.5);
  InputQueue::Drain(out);
  EXPECT_EQ(out.size(), 2u);
  EXPECT_TRUE(script.Finished());
}

class ScriptFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& text) {
    // One file per test: ctest runs the tests of this fixture side by side.
    const std::string path = ::testing::TempDir() + "/input_script_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(ScriptFile, TheHeadlessPlatformRefusesABadScript) {
  LogCapture log;
  PlatformOptions options;
  options.headless = true;
  options.inputScriptPath = Write("0.0 key W down\n0.1 wiggle\n");
  World world;
  HeadlessPlatform platform(options);
  EXPECT_FALSE(platform.Start(world));
  EXPECT_TRUE(log.Contains("line 2", LogLevel::Error));
}

TEST_F(ScriptFile, TheHeadlessPlatformReplaysAGoodScriptBeforeEachFrame) {
  Time::Reset();
  InputQueue::Clear();
  PlatformOptions options;
  options.inputScriptPath = Write("0.0 key W down\n0.05 key W up\n");
  World world;
  HeadlessPlatform platform(options);
  ASSERT_TRUE(platform.Start(world));
  std::vector<InputEvent> seen;
  for (int frame = 0; frame < 5; ++frame) {
    // Events are pumped before the clock moves on, so the first frame sees time 0 and only the key
    // press; the release at 0.05 has to arrive within the remaining four.
    platform.PumpEvents(world);
    std::vector<InputEvent> now;
    InputQueue::Drain(now);
    for (auto& e : now) seen.push_back(e);
    if (frame == 0) {
      EXPECT_EQ(now.size(), 1u);
    }
    Time::BeginFrame(platform.FrameSeconds());
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ScriptFile, TheGameExitsWithCodeTwoOnABadScript) {
  const std::string path = Write("0.0 key W down\n0.1 key W\n");
  const std::string cmd = std::string(BAZU_EXECUTABLE) + " --headless --frames 2 --input " + path + " 2>/dev/null >/dev/null";
  const int status = std::system(cmd.c_str());
  // The status from std::system holds an exit code only if the process ended normally, so that is
  // checked before the code is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace engine

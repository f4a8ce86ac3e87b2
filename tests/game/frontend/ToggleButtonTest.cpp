/*
 * Drives a toggle through its whole life in a test world: it starts from a stored or default
 * state, then changes by a button click or by SetToggle. Each test builds the object with
 * MakeToggle or by hand, and the first Step lets it start, so fields have to be set before that
 * Step. The results are read where they end up: the preference file, the picture, the number of
 * sounding voices and the list of change events. The preference store is reached through static
 * calls and outlives a test, so the fixture points it at its own file and takes it off again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/frontend/ToggleButton.h"
#include "tests/game/economy/CountedSounds.h"
#include "tests/support/WorldTest.h"

namespace game {
namespace {

constexpr const char* kKey = "TimerEnabled";

// A toggle on a button with a picture and a click sound, over a preference file of its own,
// so that what was saved can be read back from the disk.
class ToggleButtonTest : public engine::testing::WorldTest {
 protected:
  ToggleButtonTest() {
    // The process id keeps test processes that run side by side from sharing one file.
    path_ =
        (std::filesystem::temp_directory_path() / ("toggle_prefs_" + std::to_string(::getpid()) + ".json")).string();
    // A file left under the same name would hand its values to the first test, so it goes before
    // the store opens.
    std::filesystem::remove(path_);
    engine::Prefs::Open(path_);
    Make("Ears").AddComponent<engine::AudioListener>();
    audio_ = &engine::AudioWorld::Of(W());
  }
  ~ToggleButtonTest() override {
    // The store lives on after the fixture, so it is taken off the file before the file is
    // deleted.
    engine::Prefs::UseMemoryOnly();
    std::filesystem::remove(path_);
  }

  ToggleButton& MakeToggle(std::string key, bool startToggled) {
    // The batch stays open until the function returns, so the key, the start setting and the
    // callback are in place before it closes.
    engine::WorldBatch batch(W());
    engine::SceneObject& o = Make("Toggle");
    o.AddComponent<engine::UiRect>();
    image_ = &o.AddComponent<engine::Image>();
    button_ = &o.AddComponent<engine::Button>();
    ToggleButton& t = o.AddComponent<ToggleButton>();
    t.playerPrefKey = std::move(key);
    t.startToggled = startToggled;
    t.targetImage = image_;
    t.tickedSprite = "TickMark";
    t.untickedSprite = "CheckBox";
    t.audioSource = &o.AddComponent<engine::AudioSource>();
    t.toggleClip = testing::LongClip("click");
    // Keeps the reported states in order, so a test can check both how many there were and what
    // they said.
    t.onToggleChanged.Add([this](bool state) { events_.push_back(state); });
    return t;
  }
  // What the file on disk holds under the key, if anything.
  std::optional<int> Saved(const char* key) const {
    // A second store reads the file itself, so a value that was set but not saved does not show
    // here.
    engine::PrefStore onDisk(path_);
    if (!onDisk.HasKey(key)) return std::nullopt;
    return onDisk.GetInt(key);
  }
  // Clicks played so far; a one-shot becomes a voice at the frame's audio update.
  int Clicks() {
    // Counting moves the world on by one frame. The result equals the clicks played only while
    // their clips are still sounding, hence the LongClip in MakeToggle.
    Step();
    return audio_->ActiveVoiceCount();
  }

  std::string path_;
  engine::AudioWorld* audio_ = nullptr;
  engine::Image* image_ = nullptr;
  engine::Button* button_ = nullptr;
  std::vector<bool> events_;
};

TEST_F(ToggleButtonTest, TheStartStateFollowsTheStoredValueOrTheStartSettingWhichAFreshKeyStores) {
  struct Case {
    const char* what;
    const char* key;
    std::optional<int> stored;
    bool startToggled;
    bool on;
    std::optional<int> savedAfter;
  };
  // A stored value wins over startToggled, and only 1 reads as on: a stored 2 gives off, and the
  // file keeps the 2 because starting rewrites nothing that exists.
  const Case cases[] = {
      {"no key, start on", "", std::nullopt, true, true, std::nullopt},
      {"no key, start off", "", std::nullopt, false, false, std::nullopt},
      {"fresh key, start on", kKey, std::nullopt, true, true, 1},
      {"fresh key, start off", kKey, std::nullopt, false, false, 0},
      {"stored 1 beats start off", kKey, 1, false, true, 1},
      {"stored 0 beats start on", kKey, 0, true, false, 0},
      {"stored 2 reads as off", kKey, 2, true, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replacing the world destroys the previous row's objects, so the listener and audio_ are set
    // up anew here, and image_ and button_ are stale until MakeToggle runs.
    world_ = std::make_unique<engine::World>();
    Make("Ears").AddComponent<engine::AudioListener>();
    audio_ = &engine::AudioWorld::Of(W());
    // The file is removed before Open, so each row starts from an empty store.
    std::filesystem::remove(path_);
    engine::Prefs::Open(path_);
    if (c.stored) {
      engine::Prefs::SetInt(kKey, *c.stored);
      engine::Prefs::Save();
    }
    events_.clear();
    ToggleButton& t = MakeToggle(c.key, c.startToggled);
    Step();
    EXPECT_EQ(t.isToggled, c.on);
    // Rows without a key are checked under kKey as well, which shows that they left nothing there.
    EXPECT_EQ(Saved(kKey), c.savedAfter) << "a fresh key is written and saved at once; nothing else is written";
    EXPECT_EQ(image_->picture, c.on ? "TickMark" : "CheckBox");
    EXPECT_EQ(Clicks(), 1) << "the click plays at start too";
    EXPECT_EQ(events_, std::vector<bool>{c.on});
  }
}

TEST_F(ToggleButtonTest, AClickFlipsStoresSavesShowsAndTells) {
  ToggleButton& t = MakeToggle(kKey, false);
  Step();
  // The toggle starts off, so three clicks give on, off, on.
  for (const bool expected : {true, false, true}) {
    SCOPED_TRACE(expected);
    ASSERT_TRUE(button_->Click());
    EXPECT_EQ(t.isToggled, expected);
    EXPECT_EQ(Saved(kKey), expected ? 1 : 0);
    EXPECT_EQ(image_->picture, expected ? "TickMark" : "CheckBox");
    EXPECT_EQ(events_.back(), expected);
  }
  // One click sound from the start plus three from the presses.
  EXPECT_EQ(Clicks(), 4);
  EXPECT_EQ(events_.size(), 4u);
}

TEST_F(ToggleButtonTest, SetToggleActsOnlyOnAChange) {
  ToggleButton& t = MakeToggle(kKey, true);
  Step();
  engine::Prefs::SetInt(kKey, 5);  // marks what a write would overwrite
  t.SetToggle(true);
  EXPECT_EQ(engine::Prefs::GetInt(kKey), 5) << "the current state stores nothing";
  EXPECT_EQ(Clicks(), 1) << "nor plays the click";
  EXPECT_EQ(events_.size(), 1u) << "nor tells anyone";
  t.SetToggle(false);
  EXPECT_FALSE(t.isToggled);
  // The 0 replaces the marker 5, and it is read from disk, so the change was saved as well as set.
  EXPECT_EQ(Saved(kKey), 0);
  EXPECT_EQ(Clicks(), 2);
  EXPECT_EQ(events_, (std::vector<bool>{true, false}));
}

TEST_F(ToggleButtonTest, WithoutAKeyTheStateStaysInMemory) {
  ToggleButton& t = MakeToggle("", false);
  Step();
  button_->Click();
  EXPECT_TRUE(t.isToggled);
  // The store as a whole is counted, so an entry under a different key would fail this too.
  EXPECT_EQ(engine::Prefs::Store().Size(), 0u);
}

TEST_F(ToggleButtonTest, MissingPictureAndSoundAreSkipped) {
  ToggleButton& t = MakeToggle(kKey, true);
  // Both are cleared before the first Step, so the start already meets the null pointers, not just
  // the click.
  t.targetImage = nullptr;
  t.toggleClip = nullptr;
  Step();
  button_->Click();
  EXPECT_FALSE(t.isToggled);
  EXPECT_EQ(Clicks(), 0);
  // The image component still exists, but the toggle no longer points to it, so its picture stays
  // untouched.
  EXPECT_EQ(image_->picture, "");
}

TEST_F(ToggleButtonTest, AToggleWithoutAButtonWarnsAndStillStarts) {
  ToggleButton& t = Make("Lonely").AddComponent<ToggleButton>();
  t.startToggled = true;
  Step();
  EXPECT_TRUE(log_.Contains("has no button", engine::LogLevel::Warning));
  EXPECT_TRUE(t.isToggled);
}

}  // namespace
}  // namespace game

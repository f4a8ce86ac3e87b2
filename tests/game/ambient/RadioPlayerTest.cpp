// The radio: what is heard before, during and after a switch, the tag it wears while switching,
// a second use while switching, and a radio that starts off.
#include <gtest/gtest.h>

#include <string>

#include "game/ambient/RadioPlayer.h"
#include "tests/game/ambient/AmbientFixture.h"

namespace game {
namespace {

class RadioPlayerTest : public testing::AmbientTest {
 protected:
  RadioPlayerTest() {
    engine::WorldBatch batch(W());
    engine::SceneObject& set = Make("Radio");
    set.SetTag("Radio");
    radio_ = &set.AddComponent<RadioPlayer>();
    radio_->musicSource = &Source(set, "music", true);
    radio_->tuneSource = &Source(set, "tuning", true);
    radio_->toggleSoundSource = &Source(set, "click");
    radio_->toggleClip = testing::ClipOf("click", 0.1f);
  }
  // What is heard and the tag: "music", "tuning" or "silence", then the tag.
  std::string State() const {
    const bool music = Heard(*radio_->musicSource), tuning = Heard(*radio_->tuneSource);
    const std::string heard = music && tuning ? "both" : music ? "music" : tuning ? "tuning" : "silence";
    return heard + " " + radio_->Object().Tag();
  }
  // The states a little after a use, just before and just after the tuning noise ends.
  std::vector<std::string> Switch() {
    radio_->Interact();
    std::vector<std::string> states;
    Step();
    states.push_back(State());
    StepSeconds(1.8f);
    states.push_back(State());
    StepSeconds(0.3f);
    states.push_back(State());
    return states;
  }
  RadioPlayer* radio_ = nullptr;
};

TEST_F(RadioPlayerTest, SwitchingPlaysTheClickAndTuningNoiseThenMusicOrSilence) {
  Step();
  EXPECT_EQ(State(), "music Radio");
  EXPECT_TRUE(radio_->isOn);
  EXPECT_EQ(radio_->originalTag, "Radio");
  EXPECT_TRUE(radio_->CanInteract(nullptr));

  EXPECT_EQ(Switch(), (std::vector<std::string>{"tuning Untagged", "tuning Untagged", "silence Radio"}));
  EXPECT_FALSE(radio_->isOn);
  const float musicAt = radio_->musicSource->PlaybackTime();
  EXPECT_EQ(Switch(), (std::vector<std::string>{"tuning Untagged", "tuning Untagged", "music Radio"}));
  EXPECT_TRUE(radio_->isOn);
  EXPECT_GT(radio_->musicSource->PlaybackTime(), musicAt + 2) << "the music ran on while the radio was off";
  EXPECT_FALSE(radio_->isTransitioning);
}

TEST_F(RadioPlayerTest, AUseWhileSwitchingIsIgnored) {
  radio_->toggleClip = testing::ClipOf("click", 5);  // still sounding at the second use
  Step();
  const int voices = Voices();
  radio_->Interact();
  StepSeconds(1);
  radio_->Interact();
  Step();
  EXPECT_EQ(Voices() - voices, 1) << "one click";
  StepSeconds(1.05f);
  EXPECT_EQ(State(), "silence Radio") << "the first switch ended at 2 s, and no second began";
  EXPECT_FALSE(radio_->isOn);
  StepSeconds(3);
  EXPECT_EQ(State(), "silence Radio");
}

TEST_F(RadioPlayerTest, ARadioThatStartsOffIsSilentUntilItsFirstSwitch) {
  radio_->startOn = false;
  radio_->toggleClip = nullptr;  // no click: the switch still works
  Step();
  EXPECT_EQ(State(), "silence Radio");
  StepSeconds(5);
  EXPECT_EQ(State(), "silence Radio");
  const int voices = Voices();
  EXPECT_EQ(Switch(), (std::vector<std::string>{"tuning Untagged", "tuning Untagged", "music Radio"}));
  EXPECT_EQ(Voices(), voices);
}

TEST_F(RadioPlayerTest, WithoutItsSourcesItWarnsAndStillSwitches) {
  radio_->musicSource = nullptr;
  Step();
  EXPECT_TRUE(log_.Contains("lacks its music", engine::LogLevel::Warning));
  radio_->Interact();
  StepSeconds(2.2f);
  EXPECT_FALSE(radio_->isOn);
  EXPECT_EQ(radio_->Object().Tag(), "Radio");
}

}  // namespace
}  // namespace game

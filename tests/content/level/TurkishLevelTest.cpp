// The level built for a player who chose Turkish: the intro, the sound captions, the readouts and
// the words over the stations are all in Turkish, none left in English.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "content/Content.h"
#include "content/level/SoundCaptions.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/language/ScreenTexts.h"
#include "game/status/PrefKeys.h"
#include "tests/support/WorldTest.h"

namespace content {
namespace {
using namespace engine;

class TurkishLevelTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    Prefs::SetInt(game::PrefKeys::kLanguage, 1);
    RegisterContent();
    ASSERT_TRUE(W().LoadSceneNow(kLevelScene));
    Step();
  }
  // The text of the label named so, or of the caption of the button named so; shown or not yet.
  std::string TextOf(const std::string& name) {
    for (const Label* label : W().FindObjectsOfType<Label>(true)) {
      const Transform* parent = label->GetTransform().Parent();
      if (label->Object().Name() == name || (label->Object().Name() == "Caption" && parent && parent->Object().Name() == name))
        return label->text;
    }
    return "<no label " + name + ">";
  }
  static bool IsTurkishWording(const std::string& text) {
    const auto all = game::AllScreenTexts();
    return std::any_of(all.begin(), all.end(), [&text](const game::Wording& w) { return text == w.turkish; });
  }
};

TEST_F(TurkishLevelTest, TheIntroAndEveryWordOfTheLevelAreInTurkish) {
  EXPECT_EQ(TextOf("IntroTagline"), "<i>Geceleri çiftlikte bir şey dolaşıyor.</i>");
  EXPECT_EQ(TextOf("IntroSkipButton"), "GEÇ  >>");
  ASSERT_TRUE(W().Find("IntroSkipButton")->GetComponent<Button>()->Click());
  Step(5);

  EXPECT_EQ(TextOf("DetectorTitle"), "<b>METAL DEDEKTÖRÜ</b>");
  // What every counter over a station counts.
  int counters = 0;
  for (const Label* label : W().FindObjectsOfType<Label>(true)) {
    const Transform* row = label->GetTransform().Parent();
    const Transform* panel = row ? row->Parent() : nullptr;
    if (label->Object().Name() != "Caption" || !panel || panel->Object().Name() != "Counters") continue;
    ++counters;
    EXPECT_TRUE(IsTurkishWording(label->text)) << "a counter reads \"" << label->text << "\"";
  }
  EXPECT_GE(counters, 8) << "the kitchen's, the furnace's, the truck's, the assembly's and the dig's";

  // No label anywhere, shown or not, left with one of our English texts.
  const auto all = game::AllScreenTexts();
  for (const Label* label : W().FindObjectsOfType<Label>(true))
    for (const game::Wording& w : all)
      EXPECT_TRUE(label->text != w.english || std::string_view(w.english) == w.turkish)
          << label->Object().Name() << " reads \"" << label->text << "\"";

  const auto* captions = W().Find("Captions")->GetComponent<SoundCaptions>();
  ASSERT_NE(captions, nullptr);
  ASSERT_FALSE(captions->cues.empty());
  for (const SoundCaptions::Cue& cue : captions->cues) EXPECT_TRUE(IsTurkishWording(cue.text)) << cue.text;
}

}  // namespace
}  // namespace content

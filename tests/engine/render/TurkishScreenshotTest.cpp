// The level's interface in real frames for a player who chose Turkish: the readouts and an
// information message, the game-over panel and the revive's message, the Turkish letters drawn
// from the interface's fonts. With BAZU_SHOTS set to a folder the frames are also written there
// as PNGs.
#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "game/economy/InfoPanelController.h"
#include "game/status/GameStatusManager.h"
#include "game/status/PrefKeys.h"
#include "game/tools/BulletModel.h"
#include "tests/engine/render/LevelWindow.h"

namespace engine {
namespace {

class TurkishShots : public testing::LevelWindowTest {
 protected:
  void SetUp() override {
    Prefs::SetInt(game::PrefKeys::kLanguage, 1);
    LevelWindowTest::SetUp();
  }
  // Pixels within the label's rectangle that differ between two pictures.
  static int ChangedWithin(const Rect2D& box, const Picture& a, const Picture& b) {
    int changed = 0;
    for (int y = std::max(0, int(box.y)); y < std::min(a.height, int(box.y + box.height)); ++y)
      for (int x = std::max(0, int(box.x)); x < std::min(a.width, int(box.x + box.width)); ++x) {
        const Vec2 p(static_cast<float>(x), static_cast<float>(y));
        if (glm::length(ColourAt(a, p, 0) - ColourAt(b, p, 0)) > 0.2f) ++changed;
      }
    return changed;
  }
};

TEST_F(TurkishShots, TheInterfaceAndAnInformationMessageReadInTurkish) {
  auto* box = W().FindObjectOfType<game::BulletModel>();
  ASSERT_NE(box, nullptr) << "an ammunition box in the market";
  box->BringWarn();  // as when the player asks it for a bullet without the revolver
  game::InfoPanelController* info = game::InfoPanelController::Instance();
  ASSERT_NE(info, nullptr);
  const Picture with = Shot("turkish_interface", 36);  // faded in, not yet out
  EXPECT_EQ(info->infoText->text, "Mermi eklemek için silahını yanında getir!");
  const Rect2D text = info->infoText->Object().GetComponent<UiRect>()->ScreenRect();
  EXPECT_GT(ChangedWithin(text, with, Without(info->Object())), 200) << "the message is drawn";
}

TEST_F(TurkishShots, TheGameOverPanelAndTheReviveMessageReadInTurkish) {
  game::GameStatusManager* status = game::GameStatusManager::Instance();
  ASSERT_NE(status, nullptr);
  status->TriggerGameOver();
  Run(60);  // the panel faded in
  // No advertisement manager came with the level (it starts in the menu): no rewarded ad to watch.
  ASSERT_TRUE(W().Find("Revive")->GetComponent<Button>()->Click());
  const Picture with = Shot("turkish_game_over", 36);
  game::InfoPanelController* info = game::InfoPanelController::Instance();
  EXPECT_EQ(info->infoText->text, "<i>Üzgünüz, şu anda ödüllü reklam yok.<br>Lütfen daha sonra tekrar dene.</i>");
  // The answer reads over the panel, not hidden under it.
  const Rect2D text = info->infoText->Object().GetComponent<UiRect>()->ScreenRect();
  EXPECT_GT(ChangedWithin(text, with, Without(info->Object())), 200) << "the message is drawn over the panel";
  // and leaves the panel's buttons whole to read and to press.
  const Rect2D band = info->canvasGroup->Object().GetComponent<UiRect>()->ScreenRect();
  for (const char* name : {"Replay", "Menu", "Revive"}) {
    const Rect2D b = W().Find(name)->GetComponent<UiRect>()->ScreenRect();
    const bool apart = b.Max().y <= band.y || b.y >= band.Max().y || b.Max().x <= band.x || b.x >= band.Max().x;
    EXPECT_TRUE(apart) << name << " lies under the message";
  }
  EXPECT_TRUE(W().Find("GameOverPanel")->ActiveInHierarchy()) << "the panel stays";
}

}  // namespace
}  // namespace engine

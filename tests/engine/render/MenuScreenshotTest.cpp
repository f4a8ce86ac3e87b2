// The menu as a player sees it: the creature a black shape against the mist with its eyes
// aglow, the farmhouse's lamp lit, the title in red, and the golden trophy after a win.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/scenes/MenuScene.h"
#include "engine/core/Prefs.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "game/status/PrefKeys.h"
#include "tests/engine/render/RenderWindow.h"

namespace engine {
namespace {

// Loads the menu in the real window, steps it past the loading panel and reads colours out of the
// last picture. Open has to come first, since OnScreen projects through the main camera of the
// loaded scene.
class MenuShots : public testing::RenderWindowTest {
 protected:
  Picture Open() {
    Prefs::SetInt(game::PrefKeys::kAdFill, 0);  // nothing over the menu
    Prefs::SetInt(game::PrefKeys::kPerfOverlay, 0);
    content::RegisterContent();
    EXPECT_TRUE(W().LoadSceneNow(content::kMenuScene));
    return Run(40);  // past the first loading panel
  }
  // Projects to screen units, then scales them to the picture: with a screen 1280 wide the factor
  // is 640 / 1280, so x 600 becomes 300. Height takes the same factor, which holds while both have
  // the same proportions. A point that cannot be projected fails the test and yields (0, 0).
  Vec2 OnScreen(const Vec3& world) {
    const std::optional<Vec3> p = Camera::Main(W())->WorldToScreenPoint(world);
    EXPECT_TRUE(p.has_value());
    return p ? Vec2(p->x, p->y) * (static_cast<float>(kWidth) / static_cast<float>(Screen::Width())) : Vec2(0);
  }
  static float Brightness(Vec3 c) { return (c.r + c.g + c.b) / 3.0f; }
};

TEST_F(MenuShots, TheCreatureStandsBlackAgainstTheMistWithGlowingEyes) {
  const Picture shot = Open();
  Transform& creature = W().Find("MenuCreature")->GetTransform();
  const Vec3 chest = creature.TransformPoint({0, 2.1f, 0});
  const Vec2 at = OnScreen(chest);
  const Vec3 body = ColourAt(shot, at, 1);
  const Vec3 mist = ColourAt(shot, OnScreen(chest + Vec3(1.2f, 0, 0)), 1);
  EXPECT_LT(Brightness(body), 0.06f) << "a silhouette";
  EXPECT_GT(Brightness(mist), Brightness(body) + 0.05f) << "the mist behind it is lighter";
  bool eyeSeen = false;
  for (const Transform* child : creature.Children()) {
    if (child->Object().Name() != "Eye") continue;
    const Vec3 eye = ColourAt(shot, OnScreen(child->Position()), 0);
    // A pale (0.9, 0.9, 0.9) passes the first condition and fails the second. One eye that passes
    // both is enough.
    eyeSeen |= eye.r > 0.5f && eye.r > eye.b + 0.2f;
  }
  EXPECT_TRUE(eyeSeen) << "red eyes in the dark";
}

TEST_F(MenuShots, TheTitleIsRedAndTheTrophyShowsOnlyAfterAWin) {
  Picture shot = Open();
  int red = 0;
  // Rows 64 to 107 and columns 160 to 479: 500 red pixels are under 4% of the 14,080 searched.
  for (int y = static_cast<int>(kHeight * 0.18f); y < static_cast<int>(kHeight * 0.3f); ++y)
    for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x) {
      const Vec3 c = ColourAt(shot, Vec2(x, y), 0);
      red += c.r > 0.6f && c.g < 0.3f;
    }
  EXPECT_GT(red, 500) << "the title's red letters";
  ASSERT_EQ(W().Find("GoldenBazu"), nullptr);

  // The win is stored before the scene is loaded again, because the trophy is looked for in the
  // fresh scene.
  Prefs::SetInt(game::PrefKeys::kAllWons, 1);
  ASSERT_TRUE(W().LoadSceneNow(content::kMenuScene));
  shot = Run(40);
  SceneObject* trophy = W().Find("GoldenBazu");
  ASSERT_NE(trophy, nullptr);
  const Vec3 gold = ColourAt(shot, OnScreen(trophy->GetTransform().TransformPoint({0, 0.45f, 0})), 1);
  EXPECT_GT(gold.r, 0.45f);
  EXPECT_GT(gold.r, gold.b + 0.25f) << "golden";
}

}  // namespace
}  // namespace engine

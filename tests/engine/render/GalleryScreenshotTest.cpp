// The model gallery in real frames: at every stop of the camera's tour, near (3 m) and far
// (10 m), each model of the catalog shows where its stand is, lit, with its name under it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/meshes/ModelCatalog.h"
#include "content/scenes/GalleryPieces.h"
#include "content/scenes/GalleryScene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/RenderWindow.h"

namespace engine {
namespace {

using content::GalleryCamera;
using content::GalleryLabel;

class Gallery : public testing::RenderWindowTest {
 protected:
  void SetUp() override {
    RenderWindowTest::SetUp();
    content::RegisterContent();
    ASSERT_TRUE(W().LoadSceneNow(content::kGallerySceneNumber));
  }

  struct Seen {
    int shown = 0;         // pixels where the model makes a difference
    float brightest = 0;   // the brightest of them: light falls on the model
    int label = 0;         // pixels of the label's colour that are not there without the stand
  };
  static Seen Compare(const Picture& with, const Picture& without, const Rect2D& model, const Rect2D& label) {
    Seen seen;
    const auto each = [](const Rect2D& r, auto&& f) {
      for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(kHeight, static_cast<int>(r.y + r.height) + 1); ++y)
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(kWidth, static_cast<int>(r.x + r.width) + 1); ++x)
          f(Vec2(static_cast<float>(x), static_cast<float>(y)));
    };
    each(model, [&](Vec2 p) {
      if (label.Contains(p)) return;  // the name goes with the stand
      const Vec3 a = ColourAt(with, p, 0), b = ColourAt(without, p, 0);
      if (glm::length(a - b) < 0.03f) return;
      ++seen.shown;
      seen.brightest = std::max(seen.brightest, Luminance(a));
    });
    const Vec3 ink = Vec3(GalleryLabel::kColour);
    each(label, [&](Vec2 p) {
      const bool inked = glm::length(ColourAt(with, p, 0) - ink) < 0.3f;
      const bool before = glm::length(ColourAt(without, p, 0) - ink) < 0.3f;
      if (inked && !before) ++seen.label;
    });
    return seen;
  }
};

TEST_F(Gallery, EveryModelShowsLitWithItsNameNearAndFar) {
  GalleryCamera& tour = *W().Find("GalleryCamera")->GetComponent<GalleryCamera>();
  ASSERT_GE(tour.stops.size(), 2u);
  std::set<std::string> near, far;
  for (size_t i = 0; i < tour.stops.size(); ++i) {
    const content::GalleryStop& stop = tour.stops[i];
    tour.frame = GalleryCamera::FrameAt(static_cast<int>(i));
    const Picture with = Run(2);
    for (const Ref<SceneObject>& ref : stop.stands) {
      SceneObject& stand = *ref;
      const Rect2D model = ScreenBox(stand), label = stand.GetComponent<GalleryLabel>()->ScreenRect();
      stand.SetActive(false);
      const Picture without = Run(1);
      stand.SetActive(true);
      const Seen seen = Compare(with, without, model, label);
      const std::string name = stand.Name().substr(std::string(content::kGalleryStandPrefix).size());
      const float size = std::min(model.width, model.height);
      // At least a small patch of the model's own screen box, however far it stands, and lit.
      EXPECT_GE(seen.shown, std::max(4, static_cast<int>(size * size * 0.1f))) << name << " at " << stop.distance << " m";
      EXPECT_GT(seen.brightest, 0.08f) << name << " at " << stop.distance << " m is not lit";
      EXPECT_GE(seen.label, 8) << "the name of " << name << " at " << stop.distance << " m";
      (stop.distance < 5 ? near : far).insert(name);
    }
  }
  for (const content::ModelEntry& entry : content::AllModels()) {
    EXPECT_TRUE(near.count(entry.name)) << entry.name << " has no near stop";
    EXPECT_TRUE(far.count(entry.name)) << entry.name << " has no far stop";
  }
}

}  // namespace
}  // namespace engine

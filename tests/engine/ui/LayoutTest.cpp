#include "UiFixture.h"
#include "engine/ui/VerticalLayout.h"

namespace engine::testing {
namespace {

// A row template as the checklist uses: a fixed height, added at run time.
struct RowAdder : Component {
  Transform* container = nullptr;
  VerticalLayout* layout = nullptr;
  std::vector<UiRect*> rows;
  std::vector<Rect2D> seenAtOnce;
  void OnUpdate() override {
    if (rows.size() >= 3) return;
    SceneObject& row = GetWorld().CreateObject("Row" + std::to_string(rows.size()), container);
    UiRect& r = row.AddComponent<UiRect>();
    r.sizeDelta = {10, 40};
    rows.push_back(&r);
    layout->RebuildNow();
    seenAtOnce.push_back(r.ScreenRect());
  }
};

class Layouts : public UiFixture {};

TEST_F(Layouts, RowsAddedOneAFrameSitOneUnderTheOther) {
  auto& f = *this;
  UiRect& box = f.Rect("Checklist", {100, 50}, {300, 10});
  VerticalLayout& layout = box.Object().AddComponent<VerticalLayout>();
  layout.spacing = 5;
  layout.padding = {10, 10, 8, 8};
  layout.fitHeight = true;
  RowAdder& adder = f.Make("Adder").AddComponent<RowAdder>();
  adder.container = &box.GetTransform();
  adder.layout = &layout;
  f.Step(3);
  ASSERT_EQ(adder.rows.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Placed the moment it was rebuilt, in the frame the row was made.
    const Rect2D r = adder.seenAtOnce[i];
    EXPECT_FLOAT_EQ(r.x, 110);
    EXPECT_FLOAT_EQ(r.y, 58 + i * 45.0f);
    EXPECT_FLOAT_EQ(r.width, 280);  // as wide as the inside of the padding
    EXPECT_FLOAT_EQ(r.height, 40);
  }
  EXPECT_FLOAT_EQ(box.Size().y, 8 + 3 * 40 + 2 * 5 + 8);

  for (UiRect* r : adder.rows) f.W().Destroy(r->Object());
  adder.rows.assign(3, nullptr);  // no more rows
  f.Step();
  EXPECT_EQ(box.GetTransform().ChildCount(), 0);
  layout.RebuildNow();
  EXPECT_FLOAT_EQ(box.Size().y, 16);
}

TEST_F(Layouts, HiddenRowsTakeNoPlace) {
  auto& f = *this;
  UiRect& box = f.Rect("Box", {0, 0}, {200, 500});
  VerticalLayout& layout = box.Object().AddComponent<VerticalLayout>();
  UiRect& a = f.Rect("A", {0, 0}, {50, 30}, &box.GetTransform());
  UiRect& b = f.Rect("B", {0, 0}, {50, 30}, &box.GetTransform());
  UiRect& c = f.Rect("C", {0, 0}, {50, 30}, &box.GetTransform());
  b.Object().SetActive(false);
  layout.RebuildNow();
  EXPECT_FLOAT_EQ(a.ScreenRect().y, 0);
  EXPECT_FLOAT_EQ(c.ScreenRect().y, 30);
  // The frame rebuilds on its own too.
  b.Object().SetActive(true);
  f.Step();
  (void)f.Overlay();
  EXPECT_FLOAT_EQ(c.ScreenRect().y, 60);
}

}  // namespace
}  // namespace engine::testing

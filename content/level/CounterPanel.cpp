/*
 * Puts together small boards that stand in the world, each a scene object with its own canvas,
 * measured in canvas units and scaled to metres by kUnit. The counter panel walks its list of rows
 * once, building a caption, an amount and a tick for each and entering the row's counter in the
 * panel's manager. The floating label is the same kind of board with one text and no rows. Amounts
 * and floating text start empty, and the references handed back are how callers reach them.
 */
#include "content/level/CounterPanel.h"

#include <string>

#include "content/level/UiKit.h"
#include "engine/ui/Canvas.h"
#include "game/kitchen/IngredientManager.h"
#include "game/kitchen/IngredientRequirement.h"
#include "game/kitchen/PanelSightline.h"
#include "game/language/ScreenTexts.h"

namespace content {
using namespace engine;
using ui::Place;

namespace {
// At 0.0024 m a unit, the panel is 300 * 0.0024 = 0.72 m wide and a row about 0.15 m high.
constexpr float kRowHeight = 64.0f, kWidth = 300.0f, kUnit = 0.0024f;  // metres per canvas unit
}

game::IngredientManager& BuildCounterPanel(World& w, Transform* parent, const Vec3& localAt,
                                           std::initializer_list<CounterRow> rows) {
  SceneObject& panel = w.CreateObject("Counters", parent);
  panel.GetTransform().SetLocalPosition(localAt);
  Canvas& canvas = panel.AddComponent<Canvas>();
  canvas.mode = CanvasMode::World;
  // The extra 12 units are a margin of 6 above and below the rows, so one row gives 64 + 12 = 76
  // units. The first row's middle is then at 6 + 32 = 38, where `y` starts below.
  canvas.worldSize = Vec2(kWidth, kRowHeight * static_cast<float>(rows.size()) + 12.0f);
  canvas.worldUnitSize = kUnit;
  game::IngredientManager& counters = panel.AddComponent<game::IngredientManager>();
  panel.AddComponent<game::PanelSightline>();
  ui::Picture(w, "Back", &panel.GetTransform(), Place::Fill(), "White", Vec4(0.04f, 0.04f, 0.05f, 0.7f));
  float y = 6.0f + kRowHeight * 0.5f;
  for (const CounterRow& r : rows) {
    SceneObject& row = ui::Rect(w, std::string(r.caption) + "Row", &panel.GetTransform(), Place::At({0.5f, 0}, {0, y}, {kWidth - 16, kRowHeight}));
    ui::Text(w, "Caption", &row.GetTransform(), Place::At({0, 0.5f}, {100, 0}, {190, kRowHeight}),
             game::SayEnglish(r.caption), 34, TextAlign::Left);
    game::IngredientRequirement& counter = row.AddComponent<game::IngredientRequirement>();
    counter.requiredAmount = r.required;
    // Amount and tick share one spot, 45 units in from the row's right edge, so that one can take
    // the other's place.
    Label& amount = ui::Text(w, "Amount", &row.GetTransform(), Place::At({1, 0.5f}, {-45, 0}, {90, kRowHeight}), "", 38);
    amount.style.colour = Vec4(1.0f, 0.85f, 0.35f, 1);
    counter.amountText = Ref<Label>(&amount);
    Image& done = ui::Picture(w, "Done", &row.GetTransform(), Place::At({1, 0.5f}, {-45, 0}, {48, 48}), "TickMark",
                              Vec4(0.4f, 0.95f, 0.4f, 1));
    counter.completedIcon = Ref<SceneObject>(&done.Object());
    // Entered in list order, so putting a new row in the middle shifts the index of those after
    // it.
    counters.ingredients.emplace_back(&counter);
    y += kRowHeight;
  }
  return counters;
}

}  // namespace content

namespace content {

Label& BuildFloatingLabel(World& w, const char* name, Transform* parent, const Vec3& localAt, float fontSize) {
  SceneObject& o = w.CreateObject(name, parent);
  o.GetTransform().SetLocalPosition(localAt);
  Canvas& canvas = o.AddComponent<Canvas>();
  canvas.mode = CanvasMode::World;
  // About 0.77 by 0.22 m in the world.
  canvas.worldSize = Vec2(320, 90);
  canvas.worldUnitSize = kUnit;
  // A panel of no rows: it only keeps the text turned to the player.
  o.AddComponent<game::IngredientManager>();
  o.AddComponent<game::PanelSightline>();
  Label& text = ui::Text(w, "Text", &o.GetTransform(), Place::Fill(), "", fontSize);
  text.style.colour = Vec4(1.0f, 0.8f, 0.3f, 1);
  return text;
}

}  // namespace content

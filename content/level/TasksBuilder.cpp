/*
 * Builds the task panel among the controls, wires it to a TaskManager, and registers the
 * "ChecklistRow" template. TaskPanelLook splits the text of an inactive label into the heading and
 * the description, and nested vertical layouts fit the panel's height to its content. An Animator
 * drives the slide in and out through two bound values, alpha and x. The template is registered
 * before the manager is added.
 */
#include "content/level/TasksBuilder.h"

#include "content/level/TaskPanelLook.h"
#include "content/level/UiKit.h"
#include "content/level/UiPop.h"
#include "engine/anim/Animator.h"
#include "content/pictures/TaskIcons.h"
#include "content/scenes/PlayerSettings.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"
#include "engine/ui/VerticalLayout.h"
#include "game/tasks/CustomCheckbox.h"
#include "game/tasks/TaskManager.h"

namespace content {
using namespace engine;
using ui::Place;

namespace {

// The task panel slides in from the left on "in" and out on "out".
std::shared_ptr<const AnimatorController> PanelSlide() {
  auto hidden = std::make_shared<AnimationClip>("TaskHidden");
  hidden->Float("alpha", {{0.0f, 0.0f}});
  auto in = std::make_shared<AnimationClip>("TaskIn");
  in->Float("alpha", {{0.0f, 0.0f}, {0.35f, 1.0f}}).Float("x", {{0.0f, -480.0f}, {0.35f, 20.0f}}, Ease::Smooth);
  auto out = std::make_shared<AnimationClip>("TaskOut");
  // Mirrors the clip above: it starts from x 20 and alpha 1, where "TaskIn" ends, so a panel at
  // rest slides out without a jump.
  out->Float("alpha", {{0.0f, 1.0f}, {0.35f, 0.0f}}).Float("x", {{0.0f, 20.0f}, {0.35f, -480.0f}}, Ease::Smooth);
  auto c = std::make_shared<AnimatorController>("TaskPanel");
  c->AddTrigger("in");
  c->AddTrigger("out");
  c->AddState("Hidden", hidden);
  c->AddState("In", in);
  c->AddState("Out", out);
  // Both transitions can start from any state, so a trigger need not wait for the other slide to
  // end.
  c->AddAnyStateTransition("In", {When::Trigger("in")});
  c->AddAnyStateTransition("Out", {When::Trigger("out")});
  return c;
}

}  // namespace

void RegisterChecklistRow() {
  // The function runs when a row is made, not now, so it captures nothing and takes the world as
  // its argument.
  Templates::Register("ChecklistRow", [](World& w) -> SceneObject& {
    SceneObject& row = ui::Rect(w, "ChecklistRow", nullptr, Place::At({0, 0}, {0, 0}, {380, 40}));
    Image& box = ui::Picture(w, "Box", &row.GetTransform(), Place::At({0, 0.5f}, {20, 0}, {30, 30}), "CheckBox",
                             ui::kTextColour);
    Image& tick = ui::Picture(w, "Tick", &box.GetTransform(), Place::Fill(), "TickMark", Vec4(0.45f, 0.95f, 0.4f, 1));
    tick.SetEnabled(false);
    // The label fills the row less 48 on the left, where the box is: a row 380 wide leaves 332,
    // and moving the centre by 24 makes it run from 48 to 380.
    Label& label = ui::Text(w, "Text", &row.GetTransform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {24, 0}, {-48, 0}}, "", 25,
                            TextAlign::Left);
    AudioSource& sound = row.AddComponent<AudioSource>();
    row.AddComponent<Animator>(ui::PopController("ChecklistRow", {"check"}));
    game::CustomCheckbox& check = row.AddComponent<game::CustomCheckbox>();
    check.tickImage = Ref<Image>(&tick);
    check.label = Ref<Label>(&label);
    check.audioSource = Ref<AudioSource>(&sound);
    check.spawnClip = SoundBank::Get("checklist_spawn");
    check.checkClip = SoundBank::Get("checklist_tick");
    check.uncheckClip = SoundBank::Get("checklist_untick");
    return row;
  });
}

void BuildTasks(LevelContext& level) {
  World& w = level.world;
  // The task panel: icon, text, and the rows under it.
  RegisterTaskIcons();
  RegisterChecklistRow();
  // Starts just off the left edge: 480 wide at x -480, the same x the slide in starts from. The
  // height of 300 is only a beginning, as the stack below fits it.
  PanelGroup& tasks = ui::Panel(w, "TaskPanel", level.Controls(), {{0, 0}, {0, 0}, {0, 0}, {-480, 150}, {480, 300}}, true,
                                Vec4(0.04f, 0.04f, 0.06f, 0.72f));
  tasks.alpha = 0.0f;
  Transform* t = &tasks.GetTransform();
  // Top to bottom, the background as tall as they are: heading, description, checklist.
  VerticalLayout& stack = tasks.Object().AddComponent<VerticalLayout>();
  // 16 on each side leaves 480 - 32 = 448, the width given to the heading, the description and the
  // checklist.
  stack.padding = {16, 16, 12, 16};
  stack.spacing = 8;
  stack.fitHeight = true;
  SceneObject& heading = ui::Rect(w, "TaskHeading", t, Place::At({0, 0}, {0, 0}, {448, 64}));
  Image& icon = ui::Picture(w, "TaskIcon", &heading.GetTransform(), Place::At({0, 0.5f}, {32, 0}, {64, 64}), "");
  Label& header = ui::Text(w, "TaskHeader", &heading.GetTransform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 0}, {-80, 0}},
                           "", 32, TextAlign::Left);
  header.style.fontStyle = FontStyle::Bold;
  // Height 0 to begin with: TaskPanelLook sets it from the text's preferred height.
  Label& body = ui::Text(w, "TaskBody", t, Place::At({0, 0}, {0, 0}, {448, 0}), "", 23, TextAlign::TopLeft);
  SceneObject& rows = ui::Rect(w, "Checklist", t, Place::At({0, 0}, {0, 0}, {448, 0}));
  VerticalLayout& layout = rows.AddComponent<VerticalLayout>();
  layout.spacing = 6;
  layout.fitHeight = true;
  // What the task panel writes, split by the look into the header and the description.
  Label& text = ui::Text(w, "TaskText", t, Place::Fill(), "", 23);
  text.Object().SetActive(false);
  TaskPanelLook& look = tasks.Object().AddComponent<TaskPanelLook>();
  look.source = Ref<Label>(&text);
  look.header = Ref<Label>(&header);
  look.body = Ref<Label>(&body);
  AudioSource& taskSound = tasks.Object().AddComponent<AudioSource>();
  Animator& slide = tasks.Object().AddComponent<Animator>(PanelSlide());
  Ref<PanelGroup> tasksRef(&tasks);
  slide.BindFloat("alpha", [tasksRef](float v) {
    if (tasksRef) tasksRef->alpha = v;
  });
  Ref<UiRect> panelRect(tasks.Object().GetComponent<UiRect>());
  // Only x is written, so the slide leaves the panel's y of 150 alone.
  slide.BindFloat("x", [panelRect](float x) {
    if (panelRect) panelRect->anchoredPosition.x = x;
  });
  game::TaskManager& manager = tasks.Object().AddComponent<game::TaskManager>();
  manager.currentLang = StoredLanguage();  // the language of the menu's settings
  manager.audioSource = Ref<AudioSource>(&taskSound);
  manager.showClip = SoundBank::Get("task_show");
  manager.hideClip = SoundBank::Get("task_hide");
  manager.animator = Ref<Animator>(&slide);
  manager.iconImage = Ref<Image>(&icon);
  manager.taskText = Ref<Label>(&text);
  manager.checklistContainer = Ref<VerticalLayout>(&layout);
}

}  // namespace content

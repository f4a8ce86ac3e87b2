/*
 * Puts together the menu scene around one MenuController. Each panel builder makes its panel,
 * stores the panel's group in the controller, and ties its buttons to the controller's handlers,
 * so what a click does is decided there and not here. The texts that differ by language are
 * registered in one shared MenuWording, which can write them all again when the language changes.
 * BuildMenuScene makes the backdrop first, because the controller and the audio listener need its
 * objects, then the controller and the canvas, and the panels last.
 */
#include "content/scenes/MenuScene.h"

#include <memory>

#include "content/level/UiKit.h"
#include "content/pictures/InterfaceIcons.h"
#include "content/scenes/MenuBackdrop.h"
#include "content/scenes/MenuSettings.h"
#include "content/scenes/PlayerSettings.h"
#include "content/scenes/SpinnerDots.h"
#include "content/sounds/SoundBank.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdManager.h"
#include "game/ambient/AndroidPerfOverlay.h"
#include "game/frontend/MenuController.h"
#include "game/status/PrefKeys.h"

namespace content {
using namespace engine;
using ui::Place;

namespace {

// A button that calls one of the menu's handlers.
Button& MenuButton(World& w, MenuWording& words, const char* name, Transform* parent, const Place& place,
                   const char* english, const char* turkish, game::MenuController& menu,
                   void (game::MenuController::*handler)()) {
  // The English caption just fills the button until the next line, where the wording writes the
  // one for the stored language.
  Button& b = ui::MakeButton(w, name, parent, place, english);
  words.Add(*b.GetTransform().Find("Caption")->Object().GetComponent<Label>(), english, turkish);
  // The click handler keeps a Ref and asks it again on each click, so a click that comes after the
  // controller is gone does nothing. The handler is a pointer to a member function, which lets
  // this one lambda serve every menu button.
  Ref<game::MenuController> m(&menu);
  b.onClick.Add(b, [m, handler] {
    if (game::MenuController* c = m.Get()) (c->*handler)();
  });
  return b;
}

Label& Heading(World& w, MenuWording& words, Transform* parent, float y, const char* english, const char* turkish,
               float size, Vec4 colour = ui::kTextColour) {
  // y is a fraction of the panel's height, counted from the top. The box is 1.6 times as high as
  // the text, so size 46 gets 73.6 units. The text starts empty because the wording fills it
  // before this function returns.
  Label& l = ui::Text(w, "Heading", parent, Place::At({0.5f, y}, {0, 0}, {1600, size * 1.6f}), "", size);
  l.style.colour = colour;
  return words.Add(l, english, turkish);
}

void BuildMainPanel(World& w, MenuWording& words, Transform* c, game::MenuController& m) {
  PanelGroup& g = ui::Panel(w, "MainMenuPanel", c, Place::Fill(), false, Vec4(0));
  // The controller knows its panels through these references, so a panel that isn't stored here
  // can't be shown or hidden by it.
  m.menuGroup = Ref<PanelGroup>(&g);
  Transform* p = &g.GetTransform();
  // The title reads the same in both languages, so it is made directly and stays out of the
  // wording.
  Label& title = ui::Text(w, "Title", p, Place::At({0.5f, 0.24f}, {0, 0}, {1600, 200}), "<b>BAZU BAZU</b>", 150);
  title.style.colour = Vec4(0.85f, 0.12f, 0.1f, 1);
  Heading(w, words, p, 0.36f, "<i>bake, deliver, dig... and run</i>", "<i>pişir, teslim et, kaz... ve kaç</i>", 46);
  MenuButton(w, words, "PlayButton", p, Place::At({0.5f, 0.56f}, {0, 0}, {460, 140}), "Play", "Oyna", m,
             &game::MenuController::OnPlayClicked);
  // The settings panel is the one the controller holds as creditsGroup, which is why its button
  // calls OnCreditsClicked.
  MenuButton(w, words, "SettingsButton", p, Place::At({0.5f, 0.7f}, {0, 0}, {460, 110}), "Settings", "Ayarlar", m,
             &game::MenuController::OnCreditsClicked);
  // The win count below is read once, while the menu is built, so the button follows a new win
  // when the menu scene is built again.
  Button& records = MenuButton(w, words, "RecordsButton", p, Place::At({0.5f, 0.82f}, {0, 0}, {460, 110}), "Records",
                               "Rekorlar", m, &game::MenuController::OnCongratulationsClicked);
  // The records panel is the congratulations of a won run: offered once there is one.
  records.Object().SetActive(Prefs::GetInt(game::PrefKeys::kAllWons, 0) >= 1);
}

// Unlike the other panels this one takes the wording as a shared pointer, because the language
// row's handler has to keep it after the scene is built.
void BuildSettingsPanel(World& w, const std::shared_ptr<MenuWording>& words, Transform* c, game::MenuController& m,
                        AudioSource& clicks) {
  PanelGroup& g = ui::Panel(w, "SettingsPanel", c, Place::At({0.5f, 0.5f}, {0, 10}, {1200, 1000}), false,
                            Vec4(0.05f, 0.05f, 0.07f, 0.95f));
  m.creditsGroup = Ref<PanelGroup>(&g);
  Transform* p = &g.GetTransform();
  Heading(w, *words, p, 0.07f, "<b>SETTINGS</b>", "<b>AYARLAR</b>", 72);
  // The rows are laid out from the panel's centre, between the heading at 0.07 and the credits at
  // 0.84 of its height. A change to the panel's height of 1000 has to be checked against the rows.
  BuildSettingsRows(w, p, words, &clicks);
  Heading(w, *words, p, 0.84f, "<i>A game by the Bazu Bazu studio. Sounds, pictures and models made by its code.</i>",
          "<i>Bazu Bazu stüdyosunun oyunu. Sesler, resimler ve modeller kodunun eseri.</i>", 28);
  MenuButton(w, *words, "SettingsBack", p, Place::At({0.5f, 0.93f}, {0, 0}, {360, 100}), "Back", "Geri", m,
             &game::MenuController::OnBackToMenu);
}

void BuildCongratulationsPanel(World& w, MenuWording& words, Transform* c, game::MenuController& m) {
  // The background is fully transparent, so the trophy and the run times in the scene behind stay
  // in view.
  PanelGroup& g = ui::Panel(w, "CongratulationsPanel", c, Place::Fill(), false, Vec4(0));
  m.congratulationsGroup = Ref<PanelGroup>(&g);
  Transform* p = &g.GetTransform();
  Heading(w, words, p, 0.2f, "<b>CONGRATULATIONS!</b>", "<b>TEBRİKLER!</b>", 110, Vec4(1.0f, 0.82f, 0.3f, 1));
  Heading(w, words, p, 0.32f, "You escaped with the golden Bazu Bazu.", "Altın Bazu Bazu ile kaçtın.", 48);
  MenuButton(w, words, "CongratulationsContinue", p, Place::At({0.76f, 0.82f}, {0, 0}, {420, 110}), "Continue",
             "Devam", m, &game::MenuController::OnBackToMenu);
}

void BuildLoadingPanel(World& w, MenuWording& words, Transform* c, game::MenuController& m) {
  // The alpha of 1 makes this panel opaque: while it shows, nothing of the scene behind it can be
  // seen.
  PanelGroup& g = ui::Panel(w, "LoadingPanel", c, Place::Fill(), true, Vec4(0.01f, 0.01f, 0.02f, 1));
  m.loadingGroup = Ref<PanelGroup>(&g);
  Heading(w, words, &g.GetTransform(), 0.5f, "Loading...", "Yükleniyor...", 64);
  SpinnerDots::Build(w, &g.GetTransform());
}

void BuildRateUsPanel(World& w, MenuWording& words, Transform* c, game::MenuController& m) {
  PanelGroup& g = ui::Panel(w, "RateUsPanel", c, Place::At({0.5f, 0.5f}, {0, 0}, {1000, 460}), false,
                            Vec4(0.08f, 0.06f, 0.06f, 0.96f));
  m.rateUsGroup = Ref<PanelGroup>(&g);
  Transform* p = &g.GetTransform();
  Heading(w, words, p, 0.22f, "<b>Enjoying Bazu Bazu?</b>", "<b>Bazu Bazu'yu sevdin mi?</b>", 58);
  Heading(w, words, p, 0.45f, "A rating in the store helps us a lot.", "Mağazada bir puan bize çok yardım eder.", 36);
  // The two buttons are 380 wide and centred 220 to either side, which leaves a gap of 60 between
  // them and keeps them inside the panel's 1000.
  MenuButton(w, words, "RateUsButton", p, Place::At({0.5f, 0.76f}, {-220, 0}, {380, 110}), "Rate us", "Puan ver", m,
             &game::MenuController::OnRateUsConfirm);
  MenuButton(w, words, "RateUsClose", p, Place::At({0.5f, 0.76f}, {220, 0}, {380, 110}), "Not now", "Şimdi değil", m,
             &game::MenuController::OnRateUsClosed);
}

}  // namespace

void BuildMenuScene(World& world) {
  // Comes before the panels, whose buttons ask for their icons by name, such as "CheckBox" and
  // "TickMark".
  RegisterInterfaceIcons();
  KeepScreenModeSetting();
  // Both stay for the whole application; the copies a later menu brings remove themselves.
  world.CreateObject("AdManager").AddComponent<game::AdManager>();
  world.CreateObject("PerfOverlay").AddComponent<game::AndroidPerfOverlay>();

  // Must come before the next line, which finds the camera by the name the backdrop gave it and
  // uses the result directly.
  const MenuBackdrop backdrop = BuildMenuBackdrop(world);
  world.Find("MenuCamera")->AddComponent<AudioListener>();

  SceneObject& root = world.CreateObject("Menu");
  // One source plays the clicks of the controller and of the settings rows alike, so its two
  // settings below hold for both.
  AudioSource& clicks = root.AddComponent<AudioSource>();
  clicks.ignoreTimeScale = true;  // clicks under an advertisement that holds the clock
  clicks.group = AudioGroup::Interface;
  game::MenuController& menu = root.AddComponent<game::MenuController>();
  menu.uiAudioSource = Ref<AudioSource>(&clicks);
  menu.buttonClip = SoundBank::Get("ui_click");
  menu.GoldenBazu = Ref<SceneObject>(backdrop.trophy);
  menu.timeText = Ref<Label>(backdrop.timeText);

  SceneObject& canvasObject = world.CreateObject("MenuCanvas");
  // The sizes and offsets in the panel builders are in units of this 1920 by 1080 layout. A
  // heading 1600 wide, for instance, takes up five sixths of the width.
  canvasObject.AddComponent<Canvas>().referenceResolution = Vec2(1920, 1080);
  Transform* c = &canvasObject.GetTransform();
  // This local pointer goes away when the function ends. What keeps the wording alive from then on
  // is the copy held by the language button's handler.
  auto words = std::make_shared<MenuWording>();
  // The records' sign is worded again with the menu's texts when the language changes; its times
  // show once a run was won, as the menu itself writes them.
  words->Add(*backdrop.timeText, [] {
    const bool won = Prefs::GetInt(game::PrefKeys::kAllWons, 0) >= 1;
    return game::MenuController::RunTimesText(won ? game::MenuController::GetBestRunTime() : 0.0f,
                                              won ? game::MenuController::GetLastRunTime() : 0.0f);
  });
  BuildMainPanel(world, *words, c, menu);
  BuildCongratulationsPanel(world, *words, c, menu);
  BuildSettingsPanel(world, words, c, menu, clicks);
  BuildLoadingPanel(world, *words, c, menu);
  BuildRateUsPanel(world, *words, c, menu);
}

}  // namespace content

/*
 * Builds the money display and the notices, and connects them to the two controllers that work
 * them. The labels go on different layers of the level's interface, while the wallet is a separate
 * scene object that holds the money controller and its sound source. The information panel carries
 * its own controller on the same object as its group.
 */
#include "content/level/EconomyBuilder.h"

#include "content/level/UiKit.h"
#include "content/level/UiPop.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/economy/InfoPanelController.h"
#include "game/economy/MoneyController.h"

namespace content {
using namespace engine;
using ui::Place;

void BuildEconomy(LevelContext& level) {
  World& w = level.world;
  // Money, top right beside the pause button.
  Label& money = ui::Text(w, "MoneyText", level.Controls(), Place::At({1, 0}, {-330, 90}, {300, 80}), "0 $", 52,
                          TextAlign::Right);
  money.style.fontStyle = FontStyle::Bold;
  Label& insufficient =
      ui::Text(w, "InsufficientBalance", level.Readouts(), Place::At({0.5f, 0.3f}, {0, 0}, {900, 80}), "", 46);
  // Alpha 0 as well as empty text: nothing shows until both the text and the colour are set.
  insufficient.style.colour = Vec4(1.0f, 0.35f, 0.3f, 0.0f);
  SceneObject& wallet = w.CreateObject("Wallet");
  AudioSource& walletSound = wallet.AddComponent<AudioSource>();
  game::MoneyController& m = wallet.AddComponent<game::MoneyController>();
  m.moneyText = Ref<Label>(&money);
  // The animator is put on the label's own object, so a pop plays on the number alone.
  m.moneyAnimator = Ref<Animator>(&money.Object().AddComponent<Animator>(ui::PopController("Money", {"add", "remove"})));
  m.insufficientText = Ref<Label>(&insufficient);
  m.audioSource = Ref<AudioSource>(&walletSound);
  m.tickClip = SoundBank::Get("money_tick");
  m.addSound = SoundBank::Get("money_gain");
  m.removeSound = SoundBank::Get("money_loss");
  m.nobalanceSound = SoundBank::Get("no_balance_buzz");

  // Short notices, low in the middle, over every panel.
  PanelGroup& info = ui::Panel(w, "InfoPanel", level.Notices(), Place::At({0.5f, 1}, {0, -330}, {1000, 90}), false,
                               ui::kPanelColour);
  Label& infoText = ui::Text(w, "InfoText", &info.GetTransform(), Place::Fill(), "", 38);
  game::InfoPanelController& panel = info.Object().AddComponent<game::InfoPanelController>();
  panel.canvasGroup = Ref<PanelGroup>(&info);
  panel.infoText = Ref<Label>(&infoText);
}

}  // namespace content

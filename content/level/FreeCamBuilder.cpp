/*
 * Builds a second camera with touch controls of its own and ties it to the buttons that enter and
 * leave camera mode. The sticks hang on the status manager's camera-mode panel and are read by the
 * flight controller through references. The manager's panel and both its buttons must be set
 * before the call, and the player's camera and controls must already exist, since they are looked
 * up by name once, here.
 */
#include "content/level/FreeCamBuilder.h"

#include "content/level/UiKit.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/player/FreeCamController.h"
#include "game/player/JoystickLeft.h"
#include "game/player/JoystickRight.h"
#include "game/status/GameStatusManager.h"

namespace content {
using namespace engine;
using ui::Place;

namespace {

// Gives an empty Ref when there is no object of that name or it has no UiRect.
Ref<UiRect> RectNamed(World& w, const char* name) {
  SceneObject* o = w.Find(name);
  return Ref<UiRect>(o ? o->GetComponent<UiRect>() : nullptr);
}

// A ring with its knob, faint, at a point of the panel.
UiRect& Ring(World& w, const char* name, Transform* parent, const Place& place, float alpha) {
  Image& ring = ui::Picture(w, name, parent, place, "StickRing", Vec4(1, 1, 1, alpha));
  // The knob is 0.43 of the ring and a little stronger: a 300 unit ring at alpha 0.4 gets a 129
  // unit knob at 0.56.
  Image& knob = ui::Picture(w, "Knob", &ring.GetTransform(), Place::At({0.5f, 0.5f}, {0, 0}, place.size * 0.43f),
                            "StickKnob", Vec4(1, 1, 1, alpha * 1.4f));
  // Touches on the knob have to reach the ring under it, which is what the move stick's events are
  // bound to.
  knob.raycastTarget = false;
  return *ring.Object().GetComponent<UiRect>();
}

}  // namespace

void BuildFreeCamera(LevelContext& level, game::GameStatusManager& status) {
  World& w = level.world;
  Transform* panel = &status.cameraModeCanvasGroup->GetTransform();
  UiRect& move = Ring(w, "FreeCamMove", panel, Place::At({0, 1}, {270, -270}, {300, 300}), 0.4f);
  auto& left = move.Object().AddComponent<game::JoystickLeft>();
  game::JoystickLeft::BindEvents(move, left);
  // A fully transparent picture that serves as touch surface: the right half of the panel, from a
  // fifth of the way down to the bottom.
  UiRect& look = *ui::Picture(w, "FreeCamLook", panel, {{0.5f, 0.2f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "White",
                              Vec4(1, 1, 1, 0))
                      .Object()
                      .GetComponent<UiRect>();
  UiRect& lookRing = Ring(w, "FreeCamLookBase", &look.GetTransform(), Place::At({0.5f, 0.5f}, {0, 0}, {220, 220}), 0.05f);
  // The ring lies over the look pad and would otherwise take the touches bound to the pad.
  lookRing.Object().GetComponent<Image>()->raycastTarget = false;
  auto& right = look.Object().AddComponent<game::JoystickRight>();
  right.backgroundImage = Ref<SceneObject>(&lookRing.Object());
  // Relies on the name Ring gives its knob; renaming it there breaks this lookup.
  right.stick = Ref<SceneObject>(&lookRing.GetTransform().Find("Knob")->Object());
  game::JoystickRight::BindEvents(look, right);

  SceneObject& cam = w.CreateObject("FreeCamera");
  Camera& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 65.0f;
  camera.farClip = 120.0f;
  camera.depth = 10;  // over the player's view while it flies
  auto& fly = cam.AddComponent<game::FreeCamController>();
  fly.joystickLeft = Ref<game::JoystickLeft>(&left);
  fly.joystickRight = Ref<game::JoystickRight>(&right);
  fly.ignoreTimeScale = true;  // camera mode is entered from the pause panel
  cam.SetActive(false);

  // Camera mode starts the flight from the player's eye and ends it.
  const Ref<SceneObject> camRef(&cam);
  const Ref<SceneObject> eye(w.Find("PlayerCamera"));
  status.cameraModeButton->onClick.Add(status, [camRef, eye] {
    if (!camRef) return;
    // The pose is copied before the camera is switched on, so that its first view is already the
    // player's. With no eye, it begins from wherever it was last.
    if (eye) camRef->GetTransform().SetPositionAndRotation(eye->GetTransform().Position(), eye->GetTransform().Rotation());
    camRef->SetActive(true);
  });
  status.exitCameraModeButton->onClick.Add(status, [camRef] {
    if (camRef) camRef->SetActive(false);
  });

  // The desktop's keys and mouse reach the first of each shown: the player's, else the flight's.
  UiSystem& ui = UiSystem::Of(w);
  ui.BindMoveStick({RectNamed(w, "MoveStick"), RectNamed(w, "StickyArea"), Ref<UiRect>(&move)});
  ui.BindLookPad({RectNamed(w, "LookPad"), Ref<UiRect>(&look)});
}

}  // namespace content

/*
 * Moves one object at a time between the world and the hold point of the hand. Pickup remembers
 * the object's layer and scale, hangs it on the hold point and makes its body kinematic. Release
 * reverses this for a thrown drop, a quiet forced drop and a destruction alike. Both pass the
 * object's name to CheckSpecialPickup, which switches the things that go with it, and the use
 * button picks its action by name prefix too.
 */
#include "game/interaction/PickupSystem.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "game/economy/MoneyController.h"
#include "game/interaction/InteractionController.h"
#include "game/interaction/PickupSettings.h"
#include "game/kitchen/PideBox.h"
#include "game/player/PlayerController.h"
#include "game/status/GameStatusManager.h"
#include "game/tasks/TaskManager.h"
#include "game/tools/MetalDedektorController.h"
#include "game/tools/RevolverGun.h"
#include "game/tools/ShovelController.h"

namespace game {
namespace {

constexpr const char* kFlour = "Flour";
constexpr const char* kEgg = "Egg";
constexpr const char* kFindFlourRow = "un_bul";
constexpr const char* kFindEggRow = "yumurta_bul";
constexpr int kFirstTask = 0;

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

PickupSystem* PickupSystem::Instance() { return engine::SingleInstance<PickupSystem>::Get(); }

void PickupSystem::OnCreate() {
  // When the claim fails the whole object goes, not just this component.
  if (!engine::SingleInstance<PickupSystem>::Claim(*this)) GetWorld().Destroy(Object());
}

void PickupSystem::OnUpdate() {
  // A carried object destroyed by something other than DestroyCarriedObject leaves the hand
  // empty; the buttons must not offer to drop nothing.
  if (holding_ && !carriedObj) {
    holding_ = false;
    HideHandButtons();
  }
}

engine::SceneObject* PickupSystem::GetCarriedObject() const {
  engine::SceneObject* obj = carriedObj.Get();
  // An object already marked for destruction counts as not carried, even while carriedObj still
  // points at it.
  return obj && !obj->IsDestroyPending() ? obj : nullptr;
}

void PickupSystem::Pickup(engine::SceneObject& obj) {
  engine::SceneObject* hold = holdPoint.Get();
  if (!hold) {
    engine::Log::Warning(engine::Str("hand on \"", Object().Name(), "\" has no hold point: \"", obj.Name(),
                                     "\" stays where it is"));
    return;
  }
  // Hanging an object under its own descendant would close a loop in the hierarchy.
  if (hold->GetTransform().IsChildOf(obj.GetTransform())) {
    engine::Log::Warning(engine::Str("\"", obj.Name(), "\" holds the hand's own hold point and cannot be carried"));
    return;
  }
  // The old object has to be let go before originalScale and originalLayer are overwritten below,
  // since Release gives it back those values.
  if (carriedObj) Drop();

  if (holdAnim) holdAnim->SetTrigger(kPickedTrigger);
  if (audioSource && pickupSound) audioSource->PlayOneShot(pickupSound);

  engine::Transform& t = obj.GetTransform();
  carriedObj = &obj;
  holding_ = true;
  // Read before the new parent and the hand pose change it, so that Release can restore it.
  originalScale = t.LocalScale();
  originalLayer = obj.Layer();
  // The crosshair's default layers and the digging ray leave this layer out, so the thing in the
  // hand does not block them.
  obj.SetLayer(engine::Layers::Define(kCarriedLayer));

  t.SetParent(&hold->GetTransform(), true);
  if (const PickupSettings* settings = obj.GetComponent<PickupSettings>()) {
    t.SetLocalPosition(settings->localPosition);
    t.SetLocalEulerAngles(settings->localRotation);
    t.SetLocalScale(settings->localScale);
  } else {
    t.SetLocalPosition(engine::Vec3(0));
    t.SetLocalRotation(engine::math::Identity());
    t.SetLocalScale(engine::Vec3(1));
  }
  // A kinematic body is not moved by gravity or collisions, so it stays at the hold point.
  if (engine::RigidBody* body = obj.GetComponent<engine::RigidBody>()) body->SetKinematic(true);

  SetShown(dropButton, true);
  // Both checks look up the carried object, so they run only after carriedObj is set.
  CheckListManager();
  CheckSpecialPickup(obj.Name(), true);
}

void PickupSystem::Drop() { Release(true); }

void PickupSystem::ForceDrop() { Release(false); }

void PickupSystem::DestroyCarriedObject() {
  engine::SceneObject* obj = GetCarriedObject();
  if (!obj) return;
  // Released first, so that the hand, the buttons and whatever belongs to the object's name are
  // put back before it goes. The forced drop makes no sound and gives no push.
  ForceDrop();
  GetWorld().Destroy(*obj);
}

void PickupSystem::Release(bool thrown) {
  engine::SceneObject* obj = GetCarriedObject();
  if (!obj) return;
  CheckSpecialPickup(obj->Name(), false);
  if (obj->Name() == PideBox::kBoxName)
    if (PideBox* box = obj->GetComponent<PideBox>()) box->OnDropped();
  if (thrown && audioSource && dropSound) audioSource->PlayOneShot(dropSound);

  engine::Transform& t = obj->GetTransform();
  t.SetParent(nullptr, true);
  obj->SetLayer(originalLayer);
  t.SetLocalScale(originalScale);

  if (engine::RigidBody* body = obj->GetComponent<engine::RigidBody>()) {
    // Comes before the impulses, because a kinematic body does not respond to them.
    body->SetKinematic(false);
    if (thrown) {
      // Thrown the way the hold point faces, or along the object's own forward when the hold point
      // is gone.
      const engine::Vec3 forward = holdPoint ? holdPoint->GetTransform().Forward() : t.Forward();
      body->AddImpulse(forward * throwForce);
      // Drawn one by one: the order of a seeded run must not depend on the compiler.
      const float a = engine::Random::Range(-1.0f, 1.0f);
      const float b = engine::Random::Range(-1.0f, 1.0f);
      const float c = engine::Random::Range(-1.0f, 1.0f);
      body->AddTorqueImpulse(engine::Vec3(a, b, c) * throwTorque);
    }
  }

  carriedObj.Reset();
  holding_ = false;
  HideHandButtons();
}

void PickupSystem::HideHandButtons() {
  SetShown(dropButton, false);
  SetShown(useButton, false);
}

void PickupSystem::CheckListManager() {
  const engine::SceneObject* obj = GetCarriedObject();
  TaskManager* tasks = TaskManager::Instance();
  // The rows are ticked only while the first task is the current one; picking the things up later
  // changes nothing here.
  if (!obj || !tasks || tasks->CurrentTaskID() != kFirstTask) return;
  // The whole name must match here, unlike the prefixes in CheckSpecialPickup. A row already
  // ticked is not ticked again by a second find.
  if (obj->Name() == kFlour && !tasks->IsChecklistItemTicked(0)) tasks->TickChecklistItem(kFindFlourRow);
  if (obj->Name() == kEgg && !tasks->IsChecklistItemTicked(1)) tasks->TickChecklistItem(kFindEggRow);
}

void PickupSystem::CheckSpecialPickup(const std::string& objName, bool pickedUp) {
  const std::string_view name(objName);
  // The detector itself sits on the player, not on the carried object, so it is switched on and
  // off there as the object is taken and let go.
  if (name.starts_with(kDetectorPrefix)) {
    PlayerController* player = PlayerController::Instance();
    if (MetalDedektorController* detector = player ? player->Object().GetComponent<MetalDedektorController>() : nullptr)
      detector->ToggleDedektor(pickedUp);
    else
      engine::Log::Warning(engine::Str("\"", objName, "\" was taken or let go, but the player has no metal detector"));
  }
  if (name.starts_with(kRevolverPrefix)) {
    GameStatusManager* status = GameStatusManager::Instance();
    // The panel follows the gun both ways, while drawing it happens only on pick-up.
    if (status) SetShown(status->ammoPanel, pickedUp);
    if (pickedUp) {
      const engine::SceneObject* carried = GetCarriedObject();
      if (RevolverGun* gun = carried ? carried->GetComponentInChildren<RevolverGun>() : nullptr) gun->Draw();
    }
  }
  // The flag is set before the reward is given, so taking the statue again after a drop neither
  // pays nor finishes the game a second time.
  if (name.starts_with(kGoldenStatuePrefix) && !totemFirstGot) {
    totemFirstGot = true;
    if (MoneyController* wallet = MoneyController::Instance()) wallet->SetMoneyInstantly(kGoldenStatueReward, true);
    if (GameStatusManager* status = GameStatusManager::Instance()) {
      status->FinishGame();
      // The timer is stopped before the run time is saved.
      status->StopTimer();
      status->SaveRunTime();
    } else {
      engine::Log::Warning(engine::Str("\"", objName, "\" was found, but the level has no status manager to finish"));
    }
  }
  // One matching prefix is enough. Nothing is hidden here when the object is let go, because
  // Release hides both hand buttons itself.
  for (const std::string& prefix : usableObjectNames) {
    if (!name.starts_with(prefix)) continue;
    if (pickedUp) SetShown(useButton, true);
    break;
  }
}

void PickupSystem::OnUseButtonPressed() {
  engine::SceneObject* carried = GetCarriedObject();
  if (!carried) return;
  const std::string_view name(carried->Name());
  if (name.starts_with(kShovelPrefix)) {
    ShovelController* shovel = carried->GetComponentInChildren<ShovelController>();
    InteractionController* aim = InteractionController::Instance();
    // hittingObject keeps the last thing hit even when the ray now meets nothing, so it only
    // chooses between digging and an empty swing. DigAtRay casts its own ray and digs only if that
    // meets diggable ground within reach. A non-null `looked` also means that `aim` is set.
    const engine::SceneObject* looked = aim ? aim->hittingObject.Get() : nullptr;
    if (looked && looked->CompareTag(InteractionController::kDiggableTag)) {
      if (shovel && shovel->CanDig()) shovel->Dig();
      aim->DigAtRay();  // every press digs; the swing waits for its cool-down
    } else if (shovel && shovel->CanDig()) {
      shovel->EmptyDig();
    }
  }
  if (name.starts_with(kRevolverPrefix))
    if (RevolverGun* gun = carried->GetComponentInChildren<RevolverGun>()) gun->Shoot();
}

void PickupSystem::Report(engine::ReportFields& fields) const {
  if (const engine::SceneObject* obj = GetCarriedObject())
    fields.Set("carried", obj->Name());
  else
    fields.SetNull("carried");
}

}  // namespace game

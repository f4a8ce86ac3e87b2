#pragma once
// Components: the behaviour attached to scene objects.
//
// Lifecycle (every hook is optional; this is the order the world calls them in):
//  - OnCreate   once, when the component exists on an object that is active in the hierarchy,
//               or when its object is first activated. Components made together (a scene
//               build, a template copy) get OnCreate after all of them exist, in the order
//               they were added. OnCreate is called even when the component is disabled.
//  - OnEnable   right after OnCreate when enabled, and whenever it becomes enabled and active.
//  - OnStart    once, before its first OnUpdate, in the start phase of the frame.
//  Each frame: input (pointer events) → fixed steps (each: OnFixedUpdate, physics step,
//              OnTrigger*/OnCollisionEnter) → OnStart of new components → OnUpdate → sequences
//              resume → navigation agents move → animators advance → OnLateUpdate → audio
//              → draw (OnDrawOverlay) → destruction → scene load. Where several engine systems
//              share a point they go by SystemOrder (WorldSystem.h), not by when they were made.
//  - OnDisable  when it stops being enabled and active (disabled, object deactivated, destroyed).
//  - OnDestroy  at the end of the frame in which it (or its object) was destroyed, if it was
//               ever created. Its handles read as none afterwards.
// Within one phase components are called in the order they were created. A component marked
// for destruction receives no further hooks but OnDisable and OnDestroy.
// Deactivating an object stops the sequences of its components; disabling a component does not.
// A per-frame hook that a class does not override is noticed on its first call and skipped from
// then on, so an override must never call Component's own OnUpdate / OnLateUpdate / OnFixedUpdate.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Report.h"
#include "engine/scene/Sequence.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  World& GetWorld() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, created and on an object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool IsDestroyPending() const { return destroyPending_; }

  // Starts a sequence owned by this component. On an inactive object nothing starts
  // (a warning names the object) and the handle reports not running.
  SequenceHandle StartSequence(Sequence sequence);
  void StopAllSequences();
  // Calls `fn` after `seconds` of game time, as a sequence of this component.
  SequenceHandle Invoke(std::function<void()> fn, float seconds);

  // The class name used in reports; by default the C++ class name without its namespace.
  virtual std::string TypeName() const;
  // Fields that a tester reads in the --report snapshot.
  virtual void Report(ReportFields& /*fields*/) const {}

 protected:
  virtual void OnCreate() {}
  virtual void OnStart() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnUpdate() { skip_ |= kSkipUpdate; }
  virtual void OnLateUpdate() { skip_ |= kSkipLateUpdate; }
  virtual void OnFixedUpdate() { skip_ |= kSkipFixedUpdate; }

 public:
  // Called by the physics and render layers; hooks for the game to override.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnDrawOverlay() {}
  virtual void OnFocus(bool /*focused*/) {}

 private:
  friend class World;
  friend class SceneObject;
  friend class SequenceScheduler;
  static constexpr unsigned kSkipUpdate = 1, kSkipLateUpdate = 2, kSkipFixedUpdate = 4;

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;  // OnEnable was called and OnDisable not yet
  bool awaitingBatch_ = false;    // made inside a batch whose end has not come yet
  bool destroyPending_ = false;
  bool startQueued_ = false;
  unsigned skip_ = 0;  // hooks found not overridden; the world stops calling them
  int sequenceCount_ = 0;
  size_t slot_ = 0;  // index in the world's creation-ordered list
};

}  // namespace engine

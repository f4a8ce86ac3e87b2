#pragma once
// An engine module that takes part in the frame (physics, navigation, audio, rendering, input).
// The world calls systems at fixed points of the frame (see Component.h for the whole frame);
// game code is never run from inside a library callback, only from these points.
//
// At every point the systems are called by their Order(), lower first, never by when they were
// made (most are made on first use). Equal orders keep the order they were made in. A system
// made while the others are being called takes its place at once: it is called at that point
// only if its place is still to come.
namespace engine {

class World;

// The place of each engine system, one list for the whole engine.
struct SystemOrder {
  // Input: clears last frame's debug lines before anything casts a ray. Fixed steps: the step
  // and its buffered trigger and collision events.
  static constexpr int kPhysics = 100;
  // Input: the device events of the frame and the pointer events sent to the interface.
  static constexpr int kUi = 200;
  // Input: what the platform services (advertising, store review) answered since the last
  // frame, handed to the main thread before any component updates.
  static constexpr int kServices = 250;
  // After the sequences: the agents move.
  static constexpr int kNavigation = 300;
  // After the sequences: the animators advance, posing objects where the agents put them.
  static constexpr int kAnimation = 400;
  // After OnLateUpdate: the voices follow the listener.
  static constexpr int kAudio = 500;
  // Draw: the picture, the overlay pass and the interface, once everything has moved.
  static constexpr int kRender = 600;
};

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Its place among the systems: a SystemOrder constant.
  virtual int Order() const = 0;
  virtual void OnInput(World&) {}
  // Once per fixed step, after the components' OnFixedUpdate.
  virtual void OnFixedStep(World&, float /*stepSeconds*/) {}
  // After the sequences resume (navigation agents move here).
  virtual void OnAfterSequences(World&, float /*deltaSeconds*/) {}
  // After OnLateUpdate (audio follows the listener here).
  virtual void OnAfterLateUpdate(World&) {}
  virtual void OnDraw(World&) {}
  // Before the objects of the old scene are destroyed, and after the new scene is built.
  virtual void OnSceneUnloading(World&) {}
  virtual void OnSceneBuilt(World&) {}
};

}  // namespace engine

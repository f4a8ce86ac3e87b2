#pragma once
// An engine module that takes part in the frame (physics, navigation, audio, rendering, input).
// The world calls systems at fixed points of the frame, in the order they were added; game
// code is never run from inside a library callback, only from these points.
namespace engine {

class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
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

#pragma once
// The world: every scene object, the frame loop that drives their components, the systems of
// the engine's modules, the sequence scheduler, and scene loading.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Sequence.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

struct SceneInfo {
  int number = -1;
  std::string name;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that was made last and still exists (game code that has no object at hand).
  static World& Current();
  static bool HasCurrent();

  // --- objects ---
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Marks the object and its children; they go at the end of this frame (or after a delay
  // in game seconds, counted from now).
  void Destroy(SceneObject& object, float delaySeconds = 0.0f);
  void Destroy(Component& component);
  // Copies of a registered template; nullptr (with a warning) for an unknown name.
  SceneObject* Instantiate(std::string_view templateName, const Vec3& position, const Quat& rotation,
                           Transform* parent = nullptr);
  SceneObject* Instantiate(std::string_view templateName);
  // A copy of an object made from a template (its template is run again).
  SceneObject* Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                           Transform* parent = nullptr);

  // Components added between Begin and End get OnCreate/OnEnable together at the end, in the
  // order they were added, so they can find each other. Batches nest.
  void BeginBatch();
  void EndBatch();

  SceneObject* Find(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  // The same into the caller's list (cleared first): a search made every few frames keeps its
  // list and allocates nothing once the list has grown.
  void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
  std::vector<SceneObject*> RootObjects() const;
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (c && !c->IsDestroyPending() && (includeInactive || c->Object().ActiveInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c && !c->IsDestroyPending() && (includeInactive || c->Object().ActiveInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }

  // --- systems ---
  template <typename T, typename... Args>
  T& AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    InsertSystem(std::move(owned));
    return ref;
  }
  template <typename T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // --- scenes ---
  // The scene is replaced at the end of the frame. Unknown scenes are refused with an error.
  bool LoadScene(int number);
  bool LoadScene(std::string_view name);
  // Builds a scene at once (start-up, tests); same as a load at the end of a frame.
  bool LoadSceneNow(int number);
  const SceneInfo& ActiveScene() const { return activeScene_; }
  bool SceneLoadPending() const { return pendingScene_.has_value(); }
  Event<const SceneInfo&> sceneLoaded;

  // --- the frame ---
  void Frame(float unscaledSeconds);
  // Immediate-mode drawing pass and focus changes, called by the platform and renderer.
  void DispatchDrawOverlay();
  void DispatchFocus(bool focused);
  // Destroys what is marked now (the frame does this at its end).
  void FlushDestroyed();

  SequenceScheduler& Scheduler() { return scheduler_; }

  // Asks the program to end after this frame with an exit code (the bot when it is done).
  void RequestQuit(int exitCode = 0) { quitCode_ = exitCode; }
  std::optional<int> QuitRequested() const { return quitCode_; }

 private:
  friend class SceneObject;
  friend class Component;
  void OnComponentAttached(Component& c);
  void Activate(Component& c);            // create if needed, then enable
  void DeliverEnable(Component& c);
  void DeliverDisable(Component& c);
  void OnObjectActivityChanged(SceneObject& obj, bool nowActive);
  void MarkDestroy(SceneObject& obj);
  void DestroyNow(SceneObject& obj);
  void DestroyComponentNow(Component& c);
  void RunStarts();
  void RunPhase(unsigned skipBit);
  void ProcessDelayedDestroys();
  void DoPendingSceneLoad();
  void BuildScene(const SceneEntry& entry);
  void Compact();
  void InsertSystem(std::unique_ptr<WorldSystem> system);
  template <typename Fn>
  void ForEachSystem(Fn&& fn);
  // The component and child lists of destroyed objects, emptied, for the next objects made, so
  // that objects made and destroyed again and again (a hen's eggs) find their lists' memory.
  template <typename List>
  void KeepSpareList(std::vector<List>& spares, List& list);
  template <typename List>
  void TakeSpareList(std::vector<List>& spares, List& list);
  static constexpr size_t kSpareLists = 64, kSpareListCapacity = 32;

  struct DelayedDestroy {
    Ref<SceneObject> object;
    double dueGameTime;
  };

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;  // creation order; null slots removed at the end of the frame
  std::vector<Component*> pendingStart_;
  std::vector<Ref<Component>> batched_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<SceneObject*> subtreeScratch_;
  std::vector<RecycledVector<std::unique_ptr<Component>>> spareComponentLists_;
  std::vector<RecycledVector<Transform*>> spareChildLists_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;  // by Order()
  SequenceScheduler scheduler_;
  SceneInfo activeScene_;
  std::optional<int> pendingScene_;
  std::optional<int> quitCode_;
  int batchDepth_ = 0;
  bool needsCompact_ = false;
};

// Scope guard for World::BeginBatch / EndBatch.
class WorldBatch {
 public:
  explicit WorldBatch(World& world) : world_(world) { world_.BeginBatch(); }
  ~WorldBatch() { world_.EndBatch(); }
  WorldBatch(const WorldBatch&) = delete;
  WorldBatch& operator=(const WorldBatch&) = delete;

 private:
  World& world_;
};

}  // namespace engine

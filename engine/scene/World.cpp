/*
 * Owns the scene's objects and systems and drives the components' callbacks through each frame. A
 * component enters through OnComponentAttached, gets OnCreate and OnEnable from Activate (at once,
 * or when the outermost batch closes), waits in pendingStart_ for RunStarts, and only then takes
 * part in RunPhase. Destroying first marks and queues; FlushDestroyed, after the phases, runs the
 * last callbacks and frees the memory, leaving null slots that Compact removes. Handlers may add
 * to a list while it is walked, so RunStarts, RunPhase and ForEachSystem go by index. A scene load
 * is likewise a request that Frame carries out last.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
}

World::World() {
  gCurrent = this;
  // Room for what a frame destroys, so that the queues do not grow in the middle of play.
  destroyQueue_.reserve(32);
  componentDestroyQueue_.reserve(32);
  delayedDestroys_.reserve(32);
}

World::~World() {
  // Tear-down without callbacks: the program or the test is over.
  scheduler_.StopAll();
  destroyQueue_.clear();
  // components_ holds bare pointers, so it is emptied before their owners. The components are then
  // freed while the scene objects still exist, and the systems go last.
  components_.clear();
  for (auto& o : objects_) o->components_.clear();
  objects_.clear();
  systems_.clear();
  // An older world is not put back as current: once the newest goes, HasCurrent() is false until
  // another is made.
  if (gCurrent == this) gCurrent = nullptr;
}

// Precondition: HasCurrent(). The pointer is dereferenced unchecked.
World& World::Current() { return *gCurrent; }
bool World::HasCurrent() { return gCurrent != nullptr; }

// ---------------------------------------------------------------- objects

SceneObject& World::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  // The object is held by pointer, so this reference stays valid when objects_ grows.
  SceneObject& obj = *objects_.back();
  obj.slot_ = objects_.size() - 1;
  TakeSpareList(spareComponentLists_, obj.components_);
  TakeSpareList(spareChildLists_, obj.transform_.children_);
  if (parent) {
    obj.transform_.SetParent(parent, false);
  }
  return obj;
}

void World::Destroy(SceneObject& object, float delaySeconds) {
  if (object.destroyPending_) return;
  if (delaySeconds > 0.0f) {
    // The object is not marked yet, so it goes on running until it is due. With several delays the
    // earliest wins; later entries find an empty handle or an object already marked.
    delayedDestroys_.push_back({Ref<SceneObject>(&object), Time::GameTime() + delaySeconds});
    return;
  }
  MarkDestroy(object);
  destroyQueue_.push_back(Ref<SceneObject>(&object));
}

void World::MarkDestroy(SceneObject& obj) {
  obj.destroyPending_ = true;
  for (auto& c : obj.components_) c->destroyPending_ = true;
  for (Transform* child : obj.transform_.Children()) MarkDestroy(child->Object());
}

void World::Destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  componentDestroyQueue_.push_back(Ref<Component>(&component));
}

SceneObject* World::Instantiate(std::string_view templateName, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
  const TemplateBuilder* builder = Templates::Find(templateName);
  if (!builder) {
    Log::Warning(Str("no template named \"", templateName, "\""));
    return nullptr;
  }
  // Holds back OnCreate and OnEnable until the return, so those handlers see the object with its
  // parent, position and rotation already set. Inside an outer batch they wait for that one.
  WorldBatch batch(*this);
  SceneObject& obj = (*builder)(*this);
  obj.SetTemplateName(std::string(templateName));
  if (parent) obj.GetTransform().SetParent(parent, false);
  obj.GetTransform().SetPositionAndRotation(position, rotation);
  return &obj;
}

SceneObject* World::Instantiate(std::string_view templateName) {
  return Instantiate(templateName, Vec3(0), math::Identity());
}

SceneObject* World::Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
  if (original.TemplateName().empty()) {
    Log::Warning(Str("object \"", original.Name(), "\" was not made from a template and cannot be copied"));
    return nullptr;
  }
  // Only the name is carried over from the original; changes made to it since it was built are not
  // copied.
  SceneObject* copy = Instantiate(original.TemplateName(), position, rotation, parent);
  if (copy) copy->SetName(original.Name());
  return copy;
}

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
  // Only the outermost End does the work: with two batches open the first End takes the depth from
  // 2 to 1 and returns. An End without a Begin is ignored.
  if (batchDepth_ <= 0 || --batchDepth_ > 0) return;
  // Components made by OnCreate handlers join the end of the list and are handled too.
  for (size_t i = 0; i < batched_.size(); ++i) {
    Component* c = batched_[i].Get();
    if (!c) continue;
    // Cleared even when the object is inactive; otherwise Activate would turn the component away
    // when the object is switched on later.
    c->awaitingBatch_ = false;
    if (!c->destroyPending_ && c->object_->ActiveInHierarchy()) Activate(*c);
  }
  batched_.clear();
}

SceneObject* World::Find(std::string_view name) const {
  // A linear search in creation order; the first match wins. Inactive objects and ones marked for
  // destruction are passed over.
  for (const auto& o : objects_)
    if (!o->destroyPending_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
  return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->destroyPending_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  FindAllWithTag(tag, out);
  return out;
}

void World::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
  out.clear();
  for (const auto& o : objects_)
    if (!o->destroyPending_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
}

std::vector<SceneObject*> World::RootObjects() const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (!o->transform_.Parent()) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- lifecycle

void World::OnComponentAttached(Component& c) {
  c.slot_ = components_.size();
  components_.push_back(&c);
  if (batchDepth_ > 0) {
    c.awaitingBatch_ = true;
    batched_.push_back(Ref<Component>(&c));
    return;
  }
  // On an inactive object nothing is called yet; OnCreate waits until OnObjectActivityChanged
  // reports the object active.
  if (c.object_->ActiveInHierarchy()) Activate(c);
}

void World::Activate(Component& c) {
  if (c.awaitingBatch_ || c.destroyPending_) return;
  if (!c.created_) {
    // Set before the call, so that a handler which switches its object off and on does not get a
    // second OnCreate.
    c.created_ = true;
    c.OnCreate();
  }
  // OnCreate may have disabled it, deactivated the object or destroyed it.
  if (c.enabled_ && !c.destroyPending_ && c.object_->ActiveInHierarchy()) DeliverEnable(c);
}

void World::DeliverEnable(Component& c) {
  // The flag pairs each OnEnable with one OnDisable, however often activity changes are reported.
  if (c.enableDelivered_) return;
  c.enableDelivered_ = true;
  c.OnEnable();
  // startQueued_ keeps a component that is disabled and enabled again before its start from
  // entering the list twice.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
  }
}

void World::DeliverDisable(Component& c) {
  if (!c.enableDelivered_) return;
  c.enableDelivered_ = false;
  c.OnDisable();
}

void World::OnObjectActivityChanged(SceneObject& obj, bool nowActive) {
  // Index loop: handlers may add components to this object.
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    // A component marked for destruction is not woken again, but it still gets its OnDisable
    // below.
    if (c.destroyPending_ && nowActive) continue;
    if (nowActive) {
      Activate(c);
    } else {
      DeliverDisable(c);
      scheduler_.StopAllOwnedBy(&c);
    }
  }
}

void World::RunStarts() {
  // Only components queued before this phase start now; ones made by OnStart wait a frame.
  const size_t count = pendingStart_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = pendingStart_[i];
    if (!c) continue;
    if (c->started_) {
      pendingStart_[i] = nullptr;
      continue;
    }
    // The entry stays in the list with startQueued_ set, so DeliverEnable does not add another.
    if (!c->IsActiveAndEnabled()) continue;  // kept: starts when it is next enabled and active
    c->started_ = true;
    c->startQueued_ = false;
    // Entries are nulled, not erased, so the indexes hold while OnStart handlers append to the
    // list.
    pendingStart_[i] = nullptr;
    c->OnStart();
  }
  std::erase(pendingStart_, nullptr);
}

void World::RunPhase(unsigned skipBit) {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    // A component made in OnUpdate is not started, so the rest of that frame passes it over, and
    // so do the next frame's fixed steps; RunStarts then starts it just before its first OnUpdate.
    if (!c || (c->skip_ & skipBit) || !c->started_ || !c->enableDelivered_ || c->destroyPending_) continue;
    switch (skipBit) {
      case Component::kSkipUpdate: c->OnUpdate(); break;
      case Component::kSkipLateUpdate: c->OnLateUpdate(); break;
      case Component::kSkipFixedUpdate: c->OnFixedUpdate(); break;
      default: break;
    }
  }
}

void World::DispatchDrawOverlay() {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    // Unlike RunPhase this does not ask for started_, so a component enabled after RunStarts can
    // be drawn before its OnStart.
    if (c && c->enableDelivered_ && !c->destroyPending_) c->OnDrawOverlay();
  }
}

void World::DispatchFocus(bool focused) {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->enableDelivered_ && !c->destroyPending_) c->OnFocus(focused);
  }
}

// ---------------------------------------------------------------- the frame

void World::InsertSystem(std::unique_ptr<WorldSystem> system) {
  const int order = system->Order();
  // upper_bound finds the first system with a greater order: into 100, 300, 300 a new 300 goes
  // last and a new 200 goes second.
  const auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                                   [](int o, const std::unique_ptr<WorldSystem>& s) { return o < s->Order(); });
  systems_.insert(at, std::move(system));
}

// By index: a system may be made by the code another system calls. One put in before the
// system just called shifts it along; the loop goes on after it, so none is called twice.
template <typename Fn>
void World::ForEachSystem(Fn&& fn) {
  for (size_t i = 0; i < systems_.size(); ++i) {
    // Example: while index 1 (order 300) is being called, a system of order 200 goes in at index
    // 1. The called one is now at 2, so i moves to 2 and the loop goes on with 3.
    WorldSystem* called = systems_[i].get();
    fn(*called);
    while (systems_[i].get() != called) ++i;
  }
}

void World::Frame(float unscaledSeconds) {
  const int steps = Time::BeginFrame(unscaledSeconds);
  ForEachSystem([&](WorldSystem& s) { s.OnInput(*this); });
  for (int i = 0; i < steps; ++i) {
    Time::SetInFixedStep(true);
    RunPhase(Component::kSkipFixedUpdate);
    ForEachSystem([&](WorldSystem& s) { s.OnFixedStep(*this, Time::FixedDeltaTime()); });
    Time::SetInFixedStep(false);
  }
  // Starts come after the fixed steps, so a component started here gets OnUpdate before its first
  // OnFixedUpdate.
  RunStarts();
  RunPhase(Component::kSkipUpdate);
  scheduler_.ResumeAll();
  ForEachSystem([&](WorldSystem& s) { s.OnAfterSequences(*this, Time::DeltaTime()); });
  RunPhase(Component::kSkipLateUpdate);
  ForEachSystem([&](WorldSystem& s) { s.OnAfterLateUpdate(*this); });
  ForEachSystem([&](WorldSystem& s) { s.OnDraw(*this); });
  // Before the flush, so that objects whose delay has run out go in this same frame.
  ProcessDelayedDestroys();
  FlushDestroyed();
  DoPendingSceneLoad();
}

void World::ProcessDelayedDestroys() {
  if (delayedDestroys_.empty()) return;
  const double now = Time::GameTime();
  for (size_t i = 0; i < delayedDestroys_.size();) {
    DelayedDestroy& d = delayedDestroys_[i];
    if (!d.object) {
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
    } else if (now >= d.dueGameTime) {
      // Taken out first, because d refers into the vector and is no longer valid for this entry
      // after the erase. i stays put, as the next entry has moved into its place.
      SceneObject* obj = d.object.Get();
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      Destroy(*obj);
    } else {
      ++i;
    }
  }
}

void World::FlushDestroyed() {
  // OnDestroy handlers may destroy more; keep going until nothing is left. The queues being
  // worked through are swapped out (and their memory kept for the next frame's).
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(componentDestroyQueue_);
    // A handle reads null if its component has already gone, for example when it was destroyed
    // along with its object.
    for (auto& ref : comps)
      if (Component* c = ref.Get()) DestroyComponentNow(*c);
    comps.clear();
    if (componentDestroyQueue_.empty()) componentDestroyQueue_.swap(comps);
    std::vector<Ref<SceneObject>> objs;
    objs.swap(destroyQueue_);
    for (auto& ref : objs)
      if (SceneObject* o = ref.Get()) DestroyNow(*o);
    objs.clear();
    // If a handler queued more, the new queue is kept and the outer loop runs again; only this
    // round's spare memory is given up.
    if (destroyQueue_.empty()) destroyQueue_.swap(objs);
  }
  Compact();
}

static void CollectSubtree(SceneObject& obj, std::vector<SceneObject*>& out) {
  out.push_back(&obj);
  for (Transform* child : obj.GetTransform().Children()) CollectSubtree(child->Object(), out);
}

template <typename List>
void World::KeepSpareList(std::vector<List>& spares, List& list) {
  list.clear();
  // A list with room for more than 32 entries, or one arriving when 64 are already kept, is not
  // stored, which bounds the memory held back.
  if (list.capacity() == 0 || list.capacity() > kSpareListCapacity || spares.size() >= kSpareLists) return;
  spares.push_back(std::move(list));
}

template <typename List>
void World::TakeSpareList(std::vector<List>& spares, List& list) {
  if (spares.empty()) return;
  // Replaces the list outright, so it is meant for the empty lists of an object just made.
  list = std::move(spares.back());
  spares.pop_back();
}

void World::DestroyNow(SceneObject& root) {
  std::vector<SceneObject*> subtree;
  subtree.swap(subtreeScratch_);  // an OnDestroy handler never flushes, but a nested one would get its own
  subtree.clear();
  CollectSubtree(root, subtree);
  // Marks again, because children may have been attached since Destroy was called.
  MarkDestroy(root);
  // The whole subtree is disabled before the first OnDestroy, and nothing is freed until each
  // OnDestroy has run, so handlers can still reach one another's components.
  for (SceneObject* o : subtree)
    for (auto& c : o->components_) DeliverDisable(*c);
  for (SceneObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      scheduler_.StopAllOwnedBy(&c);
      if (c.created_) c.OnDestroy();
    }
  }
  // Only the root has a parent that lives on; the links inside the subtree vanish with it.
  if (Transform* parent = root.transform_.parent_) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &root.transform_), siblings.end());
    root.transform_.parent_ = nullptr;
  }
  for (SceneObject* o : subtree) {
    for (auto& c : o->components_) {
      // Nulled, not erased, so the slot_ numbers of the other components stay right until Compact.
      components_[c->slot_] = nullptr;
      if (c->startQueued_) std::replace(pendingStart_.begin(), pendingStart_.end(), c.get(), static_cast<Component*>(nullptr));
    }
    o->components_.clear();  // handles to the components read as none from here on
    KeepSpareList(spareComponentLists_, o->components_);
    KeepSpareList(spareChildLists_, o->transform_.children_);
    o->transform_.parent_ = nullptr;
  }
  for (SceneObject* o : subtree) objects_[o->slot_].reset();
  subtree.clear();
  subtreeScratch_.swap(subtree);
  needsCompact_ = true;
}

void World::DestroyComponentNow(Component& c) {
  DeliverDisable(c);
  scheduler_.StopAllOwnedBy(&c);
  if (c.created_) c.OnDestroy();
  components_[c.slot_] = nullptr;
  if (c.startQueued_) std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
  auto& owned = c.object_->components_;
  // This frees the component, so what needs c, such as slot_ and startQueued_, has to come before
  // it.
  owned.erase(std::remove_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == &c; }),
              owned.end());
  needsCompact_ = true;
}

void World::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  std::erase(components_, nullptr);
  // Closing the gaps keeps the order but moves entries: from A, null, C the last goes from slot 2
  // to 1. The slots must match again, since destruction uses them to find the entry to clear.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
  std::erase(pendingStart_, nullptr);
  std::erase_if(objects_, [](const auto& p) { return !p; });
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
}

// ---------------------------------------------------------------- scenes

bool World::LoadScene(int number) {
  if (!Scenes::Find(number)) {
    Log::Error(Str("there is no scene number ", number));
    return false;
  }
  // Only recorded here; a second request in the same frame replaces the first.
  pendingScene_ = number;
  return true;
}

bool World::LoadScene(std::string_view name) {
  const SceneEntry* e = Scenes::Find(name);
  if (!e) {
    Log::Error(Str("there is no scene named \"", name, "\""));
    return false;
  }
  pendingScene_ = e->number;
  return true;
}

bool World::LoadSceneNow(int number) {
  if (!LoadScene(number)) return false;
  // Flushing shortens the lists that RunPhase walks with a count taken beforehand, so this call
  // belongs outside the phases.
  FlushDestroyed();
  DoPendingSceneLoad();
  return true;
}

void World::DoPendingSceneLoad() {
  if (!pendingScene_) return;
  const int number = *pendingScene_;
  // Cleared before any handler runs, so a LoadScene call made during the change is kept for the
  // next load.
  pendingScene_.reset();
  const SceneEntry* entry = Scenes::Find(number);
  if (!entry) return;
  ForEachSystem([&](WorldSystem& s) { s.OnSceneUnloading(*this); });
  // survivesSceneLoad_ is read on roots only: a child goes or stays with its root. RootObjects
  // returns its own list.
  for (SceneObject* root : RootObjects())
    if (!root->survivesSceneLoad_) Destroy(*root);
  // The old objects are gone before the new scene is built, so its code cannot find them by name
  // or tag.
  FlushDestroyed();
  BuildScene(*entry);
}

void World::BuildScene(const SceneEntry& entry) {
  // Set first, so that the build function and the OnCreate handlers already see the new scene as
  // active.
  activeScene_ = SceneInfo{entry.number, entry.name};
  {
    // The inner block closes the batch, so OnCreate and OnEnable have run before the systems and
    // sceneLoaded are told. OnStart still waits for the next RunStarts.
    WorldBatch batch(*this);
    entry.build(*this);
  }
  ForEachSystem([&](WorldSystem& s) { s.OnSceneBuilt(*this); });
  sceneLoaded.Invoke(activeScene_);
}

}  // namespace engine

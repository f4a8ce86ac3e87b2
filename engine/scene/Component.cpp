/*
 * Carries out a component's requests through its object and that object's world. Enabling and
 * starting sequences both look at the object's activity first, while the hooks and the sequence
 * scheduler belong to the world. Invoke is built on StartSequence, so a delayed call follows the
 * same rules as any other sequence.
 */
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Transform& Component::GetTransform() const { return object_->GetTransform(); }
World& Component::GetWorld() const { return object_->GetWorld(); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && created_ && !destroyPending_ && object_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so a component not yet created or on an inactive object changes
  // silently, with no hook. Testing created_ first keeps object_ from being read before there is
  // one.
  if (!created_ || destroyPending_ || !object_->ActiveInHierarchy()) return;
  World& w = object_->GetWorld();
  if (enabled) {
    w.DeliverEnable(*this);
  } else {
    w.DeliverDisable(*this);
  }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  if (!object_ || !object_->ActiveInHierarchy() || destroyPending_) {
    Log::Warning(Str("a sequence cannot start on the inactive object \"",
                     object_ ? object_->Name() : std::string("?"), "\""));
    return {};
  }
  return object_->GetWorld().Scheduler().Start(std::move(sequence), this);
}

void Component::StopAllSequences() {
  if (object_) object_->GetWorld().Scheduler().StopAllOwnedBy(this);
}

// Takes fn by value so that the coroutine's frame owns it through the wait.
static Sequence CallLater(std::function<void()> fn, float seconds) {
  co_await Wait(seconds);
  fn();
}

SequenceHandle Component::Invoke(std::function<void()> fn, float seconds) {
  return StartSequence(CallLater(std::move(fn), seconds));
}

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. On failure the
  // mangled name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  // For "engine::TerrainRenderer" the last "::" is at 6, so the name is cut from 8.
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine

/*
 * Carries actions from any thread to the main one through a single list for the whole process,
 * guarded by a mutex. A world's system only supplies the moment: its OnInput calls Drain. As the
 * list belongs to no world, actions left over when one ends wait for the next drain.
 */
#include "engine/services/MainThreadQueue.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/scene/World.h"

namespace engine {
namespace {

struct Inbox {
  std::mutex mutex;
  std::vector<MainThreadQueue::Action> actions;
  // Starts as the thread that first touches the inbox, until Of records its caller.
  std::thread::id mainThread = std::this_thread::get_id();
};

Inbox& TheInbox() {
  static Inbox inbox;
  return inbox;
}

}  // namespace

MainThreadQueue& MainThreadQueue::Of(World& world) {
  {
    Inbox& inbox = TheInbox();
    std::lock_guard lock(inbox.mutex);
    inbox.mainThread = std::this_thread::get_id();
  }
  if (MainThreadQueue* q = world.GetSystem<MainThreadQueue>()) return *q;
  return world.AddSystem<MainThreadQueue>();
}

void MainThreadQueue::EnsureDrainPoint() {
  if (World::HasCurrent()) Of(World::Current());
}

void MainThreadQueue::Post(Action action) {
  if (!action) return;
  Inbox& inbox = TheInbox();
  std::lock_guard lock(inbox.mutex);
  inbox.actions.push_back(std::move(action));
}

void MainThreadQueue::Drain() {
  std::vector<Action> now;
  {
    Inbox& inbox = TheInbox();
    std::lock_guard lock(inbox.mutex);
    // Taken out under the lock but run after it: std::mutex is not recursive, so an action that
    // posts would otherwise lock it twice. What it posts lands in the emptied list.
    now.swap(inbox.actions);
  }
  for (Action& a : now) a();
}

void MainThreadQueue::Clear() {
  Inbox& inbox = TheInbox();
  std::lock_guard lock(inbox.mutex);
  inbox.actions.clear();
}

size_t MainThreadQueue::Pending() {
  Inbox& inbox = TheInbox();
  std::lock_guard lock(inbox.mutex);
  return inbox.actions.size();
}

bool MainThreadQueue::OnMainThread() {
  Inbox& inbox = TheInbox();
  std::lock_guard lock(inbox.mutex);
  return inbox.mainThread == std::this_thread::get_id();
}

void MainThreadQueue::OnInput(World& /*world*/) { Drain(); }

}  // namespace engine

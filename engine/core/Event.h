#pragma once
// A list of handlers called in the order they were added. A handler bound to an owner is
// dropped once that owner is gone, so a destroyed component is never called back.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns an id that Remove() takes.
  int Add(Handler handler) { return AddEntry(std::move(handler), nullptr, false); }
  int Add(const Trackable& owner, Handler handler) {
    return AddEntry(std::move(handler), owner.TrackingBlock(), true);
  }
  void Remove(int id) {
    for (auto& e : entries_)
      if (e->id == id) e->removed = true;
  }
  void Clear() {
    for (auto& e : entries_) e->removed = true;
  }
  bool Empty() const {
    for (const auto& e : entries_)
      if (Live(*e)) return false;
    return true;
  }

  // Handlers added while invoking are not called until the next invoke.
  void Invoke(Args... args) {
    ++depth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      if (!Live(*entries_[i])) continue;
      // Held by a counted pointer: a handler may add or remove handlers while it runs.
      std::shared_ptr<Entry> e = entries_[i];
      e->handler(args...);
    }
    if (--depth_ == 0) Prune();
  }

 private:
  struct Entry {
    int id;
    Handler handler;
    std::shared_ptr<RefBlock> owner;
    bool owned;
    bool removed = false;
  };
  static bool Live(const Entry& e) { return !e.removed && (!e.owned || (e.owner && e.owner->alive)); }
  int AddEntry(Handler h, std::shared_ptr<RefBlock> owner, bool owned) {
    entries_.push_back(std::make_shared<Entry>(Entry{nextId_, std::move(h), std::move(owner), owned}));
    return nextId_++;
  }
  void Prune() {
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !Live(*e); });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  int nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine

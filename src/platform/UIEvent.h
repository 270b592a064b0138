#pragma once
// An ordered list of listeners, as buttons, toggles and event triggers hold them.
// Listeners run in the order they were added; one bound to an owner is skipped and
// dropped once that owner is destroyed. A listener that throws is logged and the rest
// still run. Listeners may add or remove listeners while the event runs: the change
// applies from the next Invoke.

#include <functional>
#include <utility>
#include <vector>

#include "platform/Contain.h"
#include "platform/Object.h"
#include "platform/Ref.h"

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener fn) { return Add(Ref<Object>(), false, std::move(fn)); }
  int AddListener(Ref<Object> owner, Listener fn) { return Add(owner, true, std::move(fn)); }
  void RemoveListener(int id) {
    std::erase_if(mEntries, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { mEntries.clear(); }
  int listenerCount() const { return static_cast<int>(mEntries.size()); }

  void Invoke(Args... args) {
    std::vector<Entry> snapshot = mEntries;
    bool anyDead = false;
    for (Entry& e : snapshot) {
      if (e.owned && !e.owner) {
        anyDead = true;
        continue;
      }
      RunContained("UI event listener", [&] { e.fn(args...); });
    }
    if (anyDead) std::erase_if(mEntries, [](const Entry& e) { return e.owned && !e.owner; });
  }

 private:
  struct Entry {
    int id;
    Ref<Object> owner;
    bool owned;
    Listener fn;
  };
  int Add(Ref<Object> owner, bool owned, Listener fn) {
    mEntries.push_back({++mNextId, owner, owned, std::move(fn)});
    return mNextId;
  }

  std::vector<Entry> mEntries;
  int mNextId = 0;
};

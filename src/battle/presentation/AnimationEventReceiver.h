#pragma once
// Sits on a model's animator object and hands the clips' events ("ActBegin",
// "ActTimer", "ActTrigger" and "ActUnleash", "ActEnd", "DeathTrigger",
// "FootTouchGround", "TrailBegin", "SwitchWeapon") to the callbacks subscribed to
// them, in subscription order. A callback is an owner and a handler key: Remove takes
// off the latest subscription with the same pair, and a callback whose owner died is
// skipped and dropped. A delivery keeps the list it started with, so a handler that
// unsubscribes during it affects the next event only.
//
// The act events (begin, timer, trigger or unleash, end) belong to an act: a new act's
// clip goes into the act slot (RequestAct) and plays from its start once the animator
// enters the act state (ActStateEntered). Until then the state still playing is an
// earlier act's, cut short or not yet done, and its events are not delivered: they would
// end or strike for the new act before its own clip has begun.
// Users: battle/abilities and battle/ultras (act clips), battle (death), the pawn
// visual director, the rig (weapon switch).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class AnimationEventReceiver : public Component {
 public:
  // A subscription: the owner (null never dies), a key that tells its handlers apart
  // (the handler's name, say), and the function.
  template <class... Args>
  struct Callback {
    Ref<Object> owner;
    bool owned = false;
    std::string key;
    std::function<void(Args...)> fn;
    Callback() = default;
    Callback(Object* o, std::string k, std::function<void(Args...)> f)
        : owner(o), owned(o != nullptr), key(std::move(k)), fn(std::move(f)) {}
  };
  // A subscription key naming an owner by its address: `tag` and the address in hex,
  // short enough to stay in the string's own buffer, so subscribing allocates nothing.
  static std::string OwnerKey(char tag, const void* owner) {
    char text[1 + 2 * sizeof(uintptr_t)] = {tag};
    uintptr_t value = reinterpret_cast<uintptr_t>(owner);
    size_t n = 1;
    do {
      text[n++] = "0123456789abcdef"[value & 0xF];
      value >>= 4;
    } while (value != 0 && n < sizeof(text));
    return std::string(text, n);
  }

  using EventCallback = Callback<>;
  using EventCallbackWithFloat = Callback<float>;
  using EventCallbackWithInt = Callback<int>;
  using EventCallbackWithKey = Callback<const std::string&>;

  template <class... Args>
  class Event {
   public:
    // A change copies the list only while a delivery holds it; otherwise it edits the
    // list in place, so subscribing again and again reuses its storage.
    void Add(Callback<Args...> callback) { Writable().push_back(std::move(callback)); }
    void Remove(const Callback<Args...>& callback) {
      for (size_t i = mList->size(); i-- > 0;) {
        const auto& c = (*mList)[i];
        if (c.owned == callback.owned && c.owner.Get() == callback.owner.Get() && c.key == callback.key) {
          List& list = Writable();
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
          return;
        }
      }
    }
    template <class... A>
    void Fire(A&&... args) {
      std::shared_ptr<const List> list = mList;  // the list this delivery started with
      bool dead = false;
      for (const auto& c : *list) {
        if (c.owned && !c.owner) {
          dead = true;
          continue;
        }
        if (c.fn) c.fn(args...);
      }
      list.reset();  // a delivery no longer holds it
      // A list a change replaced during the delivery is kept, emptied, for the next one.
      if (mSpare && mSpare.use_count() == 1) mSpare->clear();
      if (dead) std::erase_if(Writable(), [](const Callback<Args...>& c) { return c.owned && !c.owner; });
    }
    size_t size() const { return mList->size(); }

   private:
    using List = std::vector<Callback<Args...>>;
    // The list to edit: while a delivery holds the current one, a copy of it into the
    // spare, or into a new list while an outer delivery still holds the spare.
    List& Writable() {
      if (mList.use_count() > 1) {
        if (mSpare && mSpare.use_count() == 1) {
          *mSpare = *mList;
        } else {
          mSpare = std::make_shared<List>(*mList);
        }
        std::swap(mList, mSpare);
      }
      return *mList;
    }
    static std::shared_ptr<List> MakeList() {
      auto list = std::make_shared<List>();
      list->reserve(8);  // the usual subscribers of one model, so subscribing does not grow it
      return list;
    }
    std::shared_ptr<List> mList = MakeList();
    std::shared_ptr<List> mSpare = MakeList();  // the replaced list, kept for the next copy
  };

  Event<float> OnActTimer;
  Event<> OnActBegin;
  Event<> OnActTrigger;
  Event<> OnActEnd;
  Event<> OnDeathTrigger;
  Event<> OnFootTouchGround;
  Event<const std::string&> OnTrailBegin;
  Event<int> OnSwitchWeapon;

  // A new act's clip is in the act slot; the act state has not been entered for it yet.
  void RequestAct() { ++mRequestedAct; }
  // The animator entered the act state: what it plays now is the latest act's clip.
  void ActStateEntered() { mPlayingAct = mRequestedAct; }
  // Whether the act events heard now are those of the latest act.
  bool playingLatestAct() const { return mPlayingAct == mRequestedAct; }

  // The clip events' entry points.
  void ActTimer(float timeTillTrigger) {
    if (playingLatestAct()) OnActTimer.Fire(timeTillTrigger);
  }
  void ActBegin() {
    if (playingLatestAct()) OnActBegin.Fire();
  }
  void ActTrigger() {
    if (playingLatestAct()) OnActTrigger.Fire();
  }
  void ActUnleash() { ActTrigger(); }
  void ActEnd() {
    if (playingLatestAct()) OnActEnd.Fire();
  }
  void DeathTrigger() { OnDeathTrigger.Fire(); }
  void FootTouchGround() { OnFootTouchGround.Fire(); }
  void TrailBegin(const std::string& key) { OnTrailBegin.Fire(key); }
  void SwitchWeapon(int state) { OnSwitchWeapon.Fire(state); }

  static void Register();

 private:
  uint64_t mRequestedAct = 0;
  uint64_t mPlayingAct = 0;
};

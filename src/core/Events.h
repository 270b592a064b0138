#pragma once
// Events: the process-wide publish/subscribe bus. Code that knows nothing of its
// listeners announces things on it (battle state, pawns, screens opening and closing,
// map-mode state, account events). Main thread only; the bus takes no locks.
//
// A handler is a member function of an owner with zero to three parameters. Raising a
// type (Invoke) first drops the handlers whose owner is gone, then walks the type's
// handlers in subscription order. Each handler keeps one slot per parameter: slot k
// takes the raise's k-th argument only when the argument's declared type is exactly
// the parameter's type (after dropping const and references; a base or derived class,
// int64_t for int, float for int all fail), and otherwise keeps what it held. A
// handler runs when it is not blocked and every slot holds a value, so a raise with
// fewer or other arguments hands over what the last matching raises left. The same
// method subscribed twice runs twice.
//
// Owners: an engine object (Owner* of a class derived from Object) is held through
// Ref, so its handler stops running the moment the object reads as destroyed and is
// dropped at the next raise of its type. A plain object subscribes through a
// std::shared_ptr and is held weakly: the bus never keeps it alive, and once it is
// freed its handler is dropped the same way. Raw pointers to plain objects cannot own
// handlers, since nothing could tell when they die.
//
// Arguments: values are copied into the slots. A pointer to an engine object is kept
// as a Ref and reads as empty once the object is destroyed, so a later raise never
// hands over a dead object; a null pointer empties the slot. A pointer to any other
// object is kept only until the raise that carried it ends.
//
// Changes during a raise: when the handler list of the type being raised changes while
// it is walked (a handler subscribes to or unsubscribes from that type, or a nested
// raise of the type drops a handler), the walk stops after the handler that made the
// change, the change stays, and Invoke throws Events::HandlersChanged. Changes to other
// types are harmless. An exception from a handler propagates to the raiser; the
// handlers after it are not called for that raise.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/EventEnum.h"
#include "platform/Object.h"
#include "platform/Ref.h"

class Events {
 public:
  class Handler;
  using HandlerPtr = std::shared_ptr<Handler>;

  // Thrown by Invoke when the raised type's handler list changed during the walk.
  class HandlersChanged : public std::logic_error {
   public:
    using std::logic_error::logic_error;
  };

  // Subscribes a member function of an engine object (component or game object).
  // Returns the record, needed to unsubscribe or block it; the bus keeps its own share.
  template <class Owner, class Method>
  static HandlerPtr Subscribe(EventEnum type, Owner* owner, Method method);
  // Subscribes a member function of a plain object, held weakly.
  template <class Owner, class Method>
  static HandlerPtr Subscribe(EventEnum type, const std::shared_ptr<Owner>& owner, Method method);
  // Removes this very record (first occurrence) from the type's list; otherwise nothing.
  static void Unsubscribe(EventEnum type, const HandlerPtr& handler);

  // The raise. Argument types are deduced as declared (decayed); name them to raise a
  // pointer as its base class: Invoke<UISystem*>(EventEnum::UISystemStart, castle).
  template <class... A>
  static void Invoke(EventEnum type, A... args);

  // Sets the blocked flag of every handler subscribed to the type now.
  static void Block(EventEnum type, bool status);

  // Handlers currently in the type's list, dead ones not yet dropped included.
  static int HandlerCount(EventEnum type);
  static const char* Name(EventEnum type);

  // Forgets every list. The game never clears the bus; tests reset it with this.
  static void Clear();

 private:
  struct Arg {
    const std::type_info* type;
    const void* value;
  };
  // Whether an argument of type T is a pointer the bus cannot watch.
  template <class T>
  static constexpr bool IsTransient() {
    if constexpr (std::is_pointer_v<T>) return !std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>;
    else return false;
  }

  template <class T>
  struct Slot;
  struct OwnerLink;
  template <class... P>
  class HandlerImpl;
  template <class M>
  struct MethodTraits;

  static HandlerPtr Add(EventEnum type, HandlerPtr handler);
  static void Raise(EventEnum type, const Arg* args, int count, bool transient);
};

// The owner of a handler: an engine object or a weakly held plain object.
struct Events::OwnerLink {
  Ref<Object> mObject;
  std::weak_ptr<const void> mPlain;
  bool Alive() const { return mObject || !mPlain.expired(); }
};

class Events::Handler {
 public:
  virtual ~Handler() = default;

  bool blocked() const { return mBlocked; }
  void SetBlocked(bool blocked) { mBlocked = blocked; }
  // The callback is set and its owner still exists.
  virtual bool valid() const = 0;

 protected:
  Handler() = default;

 private:
  friend class Events;
  // Slot index from 0; ignored beyond the arity or when the type differs.
  virtual void SetParam(int slot, const std::type_info& type, const void* value) = 0;
  virtual void Invoke() = 0;
  virtual void ReleaseTransient() = 0;

  bool mBlocked = false;
};

// A value, copied.
template <class T>
struct Events::Slot {
  std::optional<T> mValue;
  void Store(const T& value) { mValue = value; }
  std::optional<T> Read() const { return mValue; }
  void Release() {}
};

// A pointer: weak for engine objects, transient for anything else.
template <class T>
struct Events::Slot<T*> {
  static constexpr bool kEngine = std::is_base_of_v<Object, std::remove_cv_t<T>>;
  using Held = std::conditional_t<kEngine, Ref<std::remove_cv_t<T>>, T*>;

  Held mHeld{};
  void Store(T* value) {
    if constexpr (kEngine) mHeld = const_cast<std::remove_cv_t<T>*>(value);
    else mHeld = value;
  }
  std::optional<T*> Read() const {
    T* p = nullptr;
    if constexpr (kEngine) p = mHeld.Get();
    else p = mHeld;
    if (!p) return std::nullopt;
    return p;
  }
  void Release() {
    if constexpr (!kEngine) mHeld = nullptr;
  }
};

template <class... P>
class Events::HandlerImpl final : public Events::Handler {
 public:
  using Method = std::function<void(const P&...)>;

  HandlerImpl(OwnerLink owner, Method method) : mOwner(std::move(owner)), mMethod(std::move(method)) {}

  bool valid() const override { return mMethod && mOwner.Alive(); }

 private:
  void SetParam(int slot, const std::type_info& type, const void* value) override {
    SetParamAt(slot, type, value, std::index_sequence_for<P...>{});
  }
  template <size_t... I>
  void SetParamAt([[maybe_unused]] int slot, [[maybe_unused]] const std::type_info& type,
                  [[maybe_unused]] const void* value, std::index_sequence<I...>) {
    (StoreIf<I, P>(slot, type, value), ...);
  }
  template <size_t I, class T>
  void StoreIf(int slot, const std::type_info& type, const void* value) {
    if (slot == static_cast<int>(I) && type == typeid(T)) std::get<I>(mSlots).Store(*static_cast<const T*>(value));
  }

  void Invoke() override {
    // The owner is tested again here: an earlier handler of the same raise may have
    // destroyed it at once.
    if (blocked() || !mMethod || !mOwner.Alive()) return;
    std::apply([&](const auto&... slot) { CallWith(slot.Read()...); }, mSlots);
  }
  template <class... V>
  void CallWith(const V&... values) {
    if ((values.has_value() && ...)) mMethod(*values...);
  }

  void ReleaseTransient() override {
    std::apply([](auto&... slot) { (slot.Release(), ...); }, mSlots);
  }

  OwnerLink mOwner;
  Method mMethod;
  std::tuple<Slot<P>...> mSlots;
};

template <class C, class... P>
struct Events::MethodTraits<void (C::*)(P...)> {
  using Class = C;
  using Impl = HandlerImpl<std::decay_t<P>...>;
  static constexpr size_t kArity = sizeof...(P);
  static constexpr bool kByValueOrConstRef =
      ((!std::is_reference_v<P> || (std::is_lvalue_reference_v<P> && std::is_const_v<std::remove_reference_t<P>>)) &&
       ...);
};
template <class C, class... P>
struct Events::MethodTraits<void (C::*)(P...) const> : MethodTraits<void (C::*)(P...)> {};
template <class C, class... P>
struct Events::MethodTraits<void (C::*)(P...) noexcept> : MethodTraits<void (C::*)(P...)> {};
template <class C, class... P>
struct Events::MethodTraits<void (C::*)(P...) const noexcept> : MethodTraits<void (C::*)(P...)> {};

template <class Owner, class Method>
Events::HandlerPtr Events::Subscribe(EventEnum type, Owner* owner, Method method) {
  using Traits = MethodTraits<Method>;
  static_assert(std::is_base_of_v<Object, Owner>,
                "Events: a plain owner subscribes through a std::shared_ptr, so the bus can tell when it dies");
  static_assert(std::is_base_of_v<typename Traits::Class, Owner>, "Events: the method is not a member of the owner");
  static_assert(Traits::kArity <= 3, "Events: handlers take at most three parameters");
  static_assert(Traits::kByValueOrConstRef, "Events: handler parameters are values or const references");
  Ref<Owner> ref(owner);
  typename Traits::Impl::Method call;
  if (method)
    call = [ref, method](const auto&... args) {
      if (Owner* o = ref.Get()) (o->*method)(args...);
    };
  return Add(type, std::make_shared<typename Traits::Impl>(OwnerLink{Ref<Object>(ref), {}}, std::move(call)));
}

template <class Owner, class Method>
Events::HandlerPtr Events::Subscribe(EventEnum type, const std::shared_ptr<Owner>& owner, Method method) {
  using Traits = MethodTraits<Method>;
  static_assert(std::is_base_of_v<typename Traits::Class, Owner>, "Events: the method is not a member of the owner");
  static_assert(Traits::kArity <= 3, "Events: handlers take at most three parameters");
  static_assert(Traits::kByValueOrConstRef, "Events: handler parameters are values or const references");
  std::weak_ptr<Owner> weak = owner;
  typename Traits::Impl::Method call;
  if (method)
    call = [weak, method](const auto&... args) {
      if (std::shared_ptr<Owner> o = weak.lock()) ((*o).*method)(args...);
    };
  return Add(type, std::make_shared<typename Traits::Impl>(OwnerLink{{}, weak}, std::move(call)));
}

template <class... A>
void Events::Invoke(EventEnum type, A... args) {
  static_assert(sizeof...(A) <= 3, "Events: a raise carries at most three arguments");
  if constexpr (sizeof...(A) == 0) {
    Raise(type, nullptr, 0, false);
  } else {
    const Arg list[] = {Arg{&typeid(A), &args}...};
    Raise(type, list, static_cast<int>(sizeof...(A)), (IsTransient<A>() || ...));
  }
}

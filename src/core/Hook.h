#pragma once
// Hook: a function slot through which a lower library reaches a part of the client above
// it. Each slot carries its name and who is meant to fill it, and is listed in one
// process-wide register while it exists, so that the client's start-up can be checked
// for slots it left empty. Call sites read a Hook like the std::function it holds: test
// it, call it, assign a function or nullptr to it.
//
// Declare a slot as a static member or a namespace-scope variable (never a function-local
// static, which would be listed only once it is first used), named by a literal:
//   static inline Hook<bool(int32_t chapter)> campaignChapterCleared{"BattleModeHooks::campaignChapterCleared"};
// A slot made from a function alone has no name and is not listed: the temporaries of a
// whole-struct assignment (Rules{.check = ...}), whose functions are copied into the
// named slots. Copying a slot copies its function; the target keeps its own name.
// Main thread only, like the slots it replaces.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Who fills a slot in a running client.
enum class HookFill : uint8_t {
  // The client's start-up fills it; left empty there, a feature is turned off.
  Composition,
  // Its default is the client's own behaviour: only tests put stand-ins in it.
  TestSeam,
  // Only a developer tool fills it.
  DeveloperTool,
};

class HookSlot {
 public:
  std::string_view name() const { return mName; }
  HookFill fill() const { return mFill; }
  virtual bool filled() const = 0;

  // Every named slot that exists, in the order they were made (the statics of the
  // program's libraries in their initialisation order).
  static const std::vector<const HookSlot*>& All();

 protected:
  HookSlot(std::string_view name, HookFill fill);
  HookSlot(const HookSlot& other) : HookSlot(other.mName, other.mFill) {}
  HookSlot& operator=(const HookSlot&) { return *this; }
  ~HookSlot();

 private:
  std::string_view mName;
  HookFill mFill;
};

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> final : public HookSlot {
 public:
  using Function = std::function<R(Args...)>;

  explicit Hook(std::string_view name, HookFill fill = HookFill::Composition) : HookSlot(name, fill) {}
  // Unnamed, unlisted slots holding a function (see above).
  Hook(std::nullptr_t) noexcept : HookSlot({}, HookFill::Composition) {}  // NOLINT: implicit, like std::function
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, Hook> && std::is_constructible_v<Function, F&&>) Hook(F&& function)
      : HookSlot({}, HookFill::Composition), mFunction(std::forward<F>(function)) {}  // NOLINT
  Hook(const Hook& other) : HookSlot(other), mFunction(other.mFunction) {}
  ~Hook() = default;

  Hook& operator=(const Hook& other) {
    mFunction = other.mFunction;
    return *this;
  }
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, Hook> && std::is_constructible_v<Function, F&&>) Hook& operator=(
      F&& function) {
    mFunction = Function(std::forward<F>(function));
    return *this;
  }
  Hook& operator=(std::nullptr_t) noexcept {
    mFunction = nullptr;
    return *this;
  }

  explicit operator bool() const noexcept { return static_cast<bool>(mFunction); }
  friend bool operator==(const Hook& hook, std::nullptr_t) noexcept { return !hook.mFunction; }
  R operator()(Args... args) const { return mFunction(std::forward<Args>(args)...); }

  // The function held, for code that keeps or hands on a std::function.
  const Function& function() const noexcept { return mFunction; }
  operator const Function&() const noexcept { return mFunction; }  // NOLINT: reads as the function

  bool filled() const override { return static_cast<bool>(mFunction); }

 private:
  Function mFunction;
};

template <class Function>
struct HookForFunction;
template <class Signature>
struct HookForFunction<std::function<Signature>> {
  using type = Hook<Signature>;
};
// The slot of a std::function alias's signature: HookFor<LoadingCloser>.
template <class Function>
using HookFor = typename HookForFunction<Function>::type;

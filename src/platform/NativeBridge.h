#pragma once
// The bridge to the phone's native SDKs, shaped like a Java runtime: classes looked up
// by name, static fields, static methods (getInstance among them) and methods of
// native objects called by name with text, bool, int and float arguments. What sits on
// the other side is a NativeRuntime: the phone's runtime in a phone build, the desktop
// stand-ins (NativeStandIns) everywhere else, which are the default.
//
// In the other direction the native side sends a message (object name, method name,
// one text) to the game. SendMessage may be called from any thread: the message waits
// for the start of the next frame step (the main-thread queue) and is then delivered
// to the active object of that name through its components' entry points. A message
// for an object that does not exist or that nothing on it receives is logged by names
// and dropped. Message texts and call arguments are never logged: they carry tokens
// and identities.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A native object (an instance, a class's static field): an id the runtime knows and
// the name of its class. Id 0 is the null object.
struct NativeObject {
  int32_t id = 0;
  std::string className;
  explicit operator bool() const { return id != 0; }
  bool operator==(const NativeObject&) const = default;
};

// A value crossing the bridge: nothing, a text, a bool, an int, a float or an object.
struct NativeValue {
  std::variant<std::monostate, std::string, bool, int32_t, float, NativeObject> value;

  NativeValue() = default;
  NativeValue(std::string text) : value(std::move(text)) {}
  NativeValue(const char* text) : value(std::string(text)) {}
  NativeValue(bool b) : value(b) {}
  NativeValue(int32_t i) : value(i) {}
  NativeValue(float f) : value(f) {}
  NativeValue(NativeObject object) : value(std::move(object)) {}

  // The value as the type asked for, or the fallback when it holds another type.
  std::string AsText(std::string fallback = {}) const;
  bool AsBool(bool fallback = false) const;
  int32_t AsInt(int32_t fallback = 0) const;
  float AsFloat(float fallback = 0.0f) const;
  NativeObject AsObject() const;
  bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
  // "\"text\"", "true", "12", "1.5", "<Class#3>" or "null": for call traces.
  std::string ToTraceText() const;
};

using NativeArgs = std::vector<NativeValue>;

// The other side of the bridge.
class NativeRuntime {
 public:
  virtual ~NativeRuntime() = default;
  virtual bool HasClass(std::string_view className) = 0;
  virtual NativeValue GetStaticField(std::string_view className, std::string_view field) = 0;
  virtual NativeValue CallStatic(std::string_view className, std::string_view method, const NativeArgs& args) = 0;
  virtual NativeValue Call(const NativeObject& object, std::string_view method, const NativeArgs& args) = 0;
};

// A class found by name; its operations forward to the runtime.
class NativeClass {
 public:
  explicit NativeClass(std::string name) : mName(std::move(name)) {}
  const std::string& name() const { return mName; }
  NativeValue GetStatic(std::string_view field) const;
  NativeValue CallStatic(std::string_view method, const NativeArgs& args = {}) const;
  // The class's one instance (its static "getInstance"); null when it answers none.
  NativeObject GetInstance() const;

 private:
  std::string mName;
};

class NativeBridge {
 public:
  // The game's player class, whose static field "currentActivity" is the activity that
  // receives the calls of the SDKs reached through it.
  static constexpr const char* kPlayerClass = "org.squadclient.player.GamePlayer";
  // That activity, or null when the runtime has no player class or no activity.
  static NativeObject CurrentActivity();

  // Replaces the runtime (null: the desktop stand-ins again). Main thread.
  static void SetRuntime(std::shared_ptr<NativeRuntime> runtime);
  static NativeRuntime& Runtime();

  // The class of the name, or none when the runtime has no such class (logged).
  static std::optional<NativeClass> FindClass(std::string_view name);
  // A method of a native object; a null object answers nothing (logged).
  static NativeValue Call(const NativeObject& object, std::string_view method, const NativeArgs& args = {});

  // Native to game: queued from any thread, delivered at the start of the next step.
  // Without a running engine the message is dropped (logged).
  static void SendMessage(std::string object, std::string method, std::string text);
  // Delivers at once (main thread): the first active object of the name in the loaded
  // scenes, then in the objects kept across scenes, receives it through the entry
  // point of the method's name. False, logged, when nothing received it.
  static bool Deliver(std::string_view object, std::string_view method, const std::string& text);
};

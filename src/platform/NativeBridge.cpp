#include "platform/NativeBridge.h"

#include <fmt/format.h>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NativeStandIns.h"

namespace {

std::shared_ptr<NativeRuntime>& RuntimeSlot() {
  static std::shared_ptr<NativeRuntime> runtime;
  return runtime;
}

}  // namespace

std::string NativeValue::AsText(std::string fallback) const {
  const auto* text = std::get_if<std::string>(&value);
  return text ? *text : fallback;
}

bool NativeValue::AsBool(bool fallback) const {
  const auto* b = std::get_if<bool>(&value);
  return b ? *b : fallback;
}

// Only the exact alternative matches and numbers are not converted: a value holding int 3 gives 3
// here, but AsFloat(0.5f) on it gives 0.5.
int32_t NativeValue::AsInt(int32_t fallback) const {
  const auto* i = std::get_if<int32_t>(&value);
  return i ? *i : fallback;
}

float NativeValue::AsFloat(float fallback) const {
  if (const auto* f = std::get_if<float>(&value)) return *f;
  return fallback;
}

NativeObject NativeValue::AsObject() const {
  const auto* object = std::get_if<NativeObject>(&value);
  return object ? *object : NativeObject{};
}

// Text is quoted whole and unescaped, so a trace can contain tokens and must stay out of the log.
std::string NativeValue::ToTraceText() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(const std::string& text) const { return "\"" + text + "\""; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(float f) const { return fmt::format("{}", f); }
    std::string operator()(const NativeObject& o) const { return fmt::format("<{}#{}>", o.className, o.id); }
  };
  return std::visit(Visitor{}, value);
}

NativeValue NativeClass::GetStatic(std::string_view field) const {
  return NativeBridge::Runtime().GetStaticField(mName, field);
}

NativeValue NativeClass::CallStatic(std::string_view method, const NativeArgs& args) const {
  return NativeBridge::Runtime().CallStatic(mName, method, args);
}

NativeObject NativeClass::GetInstance() const { return CallStatic("getInstance").AsObject(); }

void NativeBridge::SetRuntime(std::shared_ptr<NativeRuntime> runtime) { RuntimeSlot() = std::move(runtime); }

// The slot is filled without a lock. The reference does not own the runtime, so don't keep it
// across SetRuntime.
NativeRuntime& NativeBridge::Runtime() {
  std::shared_ptr<NativeRuntime>& slot = RuntimeSlot();
  if (!slot) slot = std::make_shared<NativeStandIns>();
  return *slot;
}

std::optional<NativeClass> NativeBridge::FindClass(std::string_view name) {
  if (!Runtime().HasClass(name)) {
    Log::Warning("native class {0} not found", name);
    return std::nullopt;
  }
  // The result holds just the name, so its later calls go to the runtime installed at that time,
  // not the one checked here.
  return NativeClass(std::string(name));
}

NativeObject NativeBridge::CurrentActivity() {
  const auto player = FindClass(kPlayerClass);
  return player ? player->GetStatic("currentActivity").AsObject() : NativeObject{};
}

NativeValue NativeBridge::Call(const NativeObject& object, std::string_view method, const NativeArgs& args) {
  if (!object) {
    Log::Warning("native call {0} on a null object", method);
    return {};
  }
  return Runtime().Call(object, method, args);
}

// The names are joined before the captures below move them away; otherwise the warning would print
// empty strings.
void NativeBridge::SendMessage(std::string object, std::string method, std::string text) {
  // Any thread: the engine is reached only through its guarded post.
  const std::string what = object + "." + method;
  if (!Engine::PostToCurrentMain([object = std::move(object), method = std::move(method), text = std::move(text)] {
        (void)Deliver(object, method, text);
      }))
    Log::Warning("native message {0} dropped: no engine runs", what);
}

bool NativeBridge::Deliver(std::string_view object, std::string_view method, const std::string& text) {
  GameObject* target = nullptr;
  // Returning false ends the walk at the first active match. An inactive object of the same name
  // is passed over, so it cannot swallow a message meant for an active one.
  GameObject::ForEachSceneRoot([&](GameObject& root) {
    for (GameObject* candidate : root.FindAll(object))
      if (candidate->activeInHierarchy()) {
        target = candidate;
        return false;
      }
    return true;
  });
  if (!target) {
    Log::Warning("native message {0}.{1} dropped: no active object of that name", object, method);
    return false;
  }
  // The result counts the receivers, so zero means the object was found but no component has an
  // entry point of that name.
  if (ComponentRegistry::SendMessage(*target, method, EntryArgument(text)) == 0) {
    Log::Warning("native message {0}.{1} dropped: nothing on the object receives it", object, method);
    return false;
  }
  return true;
}

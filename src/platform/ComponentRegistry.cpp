#include "platform/ComponentRegistry.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <typeinfo>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/TextParse.h"
#include "platform/Transform.h"

namespace {

struct RegistryState {
  std::vector<std::shared_ptr<ComponentType>> types;  // registration order
  std::map<std::string, std::size_t, std::less<>> byName;
  std::unordered_map<std::type_index, std::size_t> byType;  // lookup only, never iterated
  // byType's answers by type_info address, which hashes without reading the type's name
  // (byType hashes the name on every lookup); kNotRegistered for a type with no record.
  // A type may have more than one type_info object, each cached on its own. Cleared when
  // a new type is stored, as it may answer a cached miss; a replaced record keeps its index.
  std::unordered_map<const std::type_info*, std::size_t> byTypeInfo;
  // Moves on with every clearing of byTypeInfo: a component keeps its type's answer
  // while this has not moved (a component never changes its type).
  uint32_t typeInfoEpoch = 1;
  // Moves on with every change of a record or of a record's entry points: the receivers
  // a send keeps per object and entry name hold while it stays.
  uint32_t entryEpoch = 1;
  // Records replaced by a later registration or refused, kept so that a call running in
  // one (its entry point may register its type again) never outlives it, nor the name a
  // component made from one reads.
  std::vector<std::shared_ptr<ComponentType>> replaced;
};

constexpr std::size_t kNotRegistered = static_cast<std::size_t>(-1);

// Makes the table of receivers kept for sends (below), if not yet made.
void MakeKeptReceiverTable();

// Function-local, so registration works whatever the order of static initialisation.
// Never freed, nor are its records: components name their type through the record, and
// objects kept until exit may be destroyed after statics.
// Zero before any constructor runs, so the first use makes the state whenever it comes.
RegistryState* gRegistry = nullptr;
[[gnu::noinline]] RegistryState& MakeRegistryData() {
  gRegistry = new RegistryState();
  return *gRegistry;
}
inline RegistryState& RegistryData() { return gRegistry ? *gRegistry : MakeRegistryData(); }

std::string TypeError(const char* expected, const nlohmann::ordered_json& value) {
  return std::string("expects ") + expected + ", got " + value.type_name();
}

// A JSON number as a float; false when it lies beyond the float range (1e300).
bool ToFloat(const nlohmann::ordered_json& value, float& out) {
  const double d = value.get<double>();
  if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
  out = static_cast<float>(d);
  return true;
}

template <std::size_t N>
bool ReadNumbers(const nlohmann::ordered_json& value, float (&out)[N], const char* expected, std::string& error) {
  if (!value.is_array() || value.size() != N) {
    error = value.is_array() ? std::string("expects ") + expected + ", got an array of " + std::to_string(value.size())
                             : TypeError(expected, value);
    return false;
  }
  for (std::size_t i = 0; i < N; ++i) {
    if (!value[i].is_number()) {
      error = std::string("expects ") + expected + ", element " + std::to_string(i) + " is " + value[i].type_name();
      return false;
    }
    if (!ToFloat(value[i], out[i])) {
      error = std::string("expects ") + expected + ", element " + std::to_string(i) + " is out of the float range";
      return false;
    }
  }
  return true;
}

// "#RRGGBB" or "#RRGGBBAA" as a colour with channels in 0..1.
bool ReadHexColour(const std::string& text, glm::vec4& out) {
  uint8_t rgba[4];
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
      !TextParse::TryParseHexColor(std::string_view(text).substr(1), rgba))
    return false;
  out = {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
  return true;
}

}  // namespace

bool ReadPropertyValue(const nlohmann::ordered_json& value, int& out, std::string& error) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      auto u = value.get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
        out = static_cast<int>(u);
        return true;
      }
    } else {
      auto s = value.get<int64_t>();
      if (s >= std::numeric_limits<int>::min() && s <= std::numeric_limits<int>::max()) {
        out = static_cast<int>(s);
        return true;
      }
    }
    error = "expects a 32-bit integer, got " + value.dump();
    return false;
  }
  error = TypeError("an integer", value);
  return false;
}

bool ReadPropertyValue(const nlohmann::ordered_json& value, float& out, std::string& error) {
  if (!value.is_number()) {
    error = TypeError("a number", value);
    return false;
  }
  if (!ToFloat(value, out)) {
    error = "expects a number in the float range, got " + value.dump();
    return false;
  }
  return true;
}

bool ReadPropertyValue(const nlohmann::ordered_json& value, bool& out, std::string& error) {
  if (!value.is_boolean()) {
    error = TypeError("a boolean", value);
    return false;
  }
  out = value.get<bool>();
  return true;
}

bool ReadPropertyValue(const nlohmann::ordered_json& value, std::string& out, std::string& error) {
  if (!value.is_string()) {
    error = TypeError("a string", value);
    return false;
  }
  out = value.get<std::string>();
  return true;
}

bool ReadPropertyValue(const nlohmann::ordered_json& value, nlohmann::ordered_json& out, std::string&) {
  out = value;
  return true;
}

bool ReadPropertyValue(const nlohmann::ordered_json& value, glm::vec2& out, std::string& error) {
  float v[2];
  if (!ReadNumbers(value, v, "[x, y]", error)) return false;
  out = {v[0], v[1]};
  return true;
}

bool ReadPropertyValue(const nlohmann::ordered_json& value, glm::vec3& out, std::string& error) {
  float v[3];
  if (!ReadNumbers(value, v, "[x, y, z]", error)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool ReadPropertyValue(const nlohmann::ordered_json& value, glm::vec4& out, std::string& error) {
  if (value.is_string()) {
    if (ReadHexColour(value.get<std::string>(), out)) return true;
    error = "expects [x, y, z, w] or a colour \"#RRGGBB\" / \"#RRGGBBAA\", got \"" + value.get<std::string>() + "\"";
    return false;
  }
  float v[4];
  if (!ReadNumbers(value, v, "[x, y, z, w] or a colour \"#RRGGBB\"", error)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool ReadPropertyValue(const nlohmann::ordered_json& value, glm::quat& out, std::string& error) {
  if (value.is_array() && value.size() == 3) {
    float e[3];
    if (!ReadNumbers(value, e, "Euler degrees [x, y, z]", error)) return false;
    out = Transform::EulerToQuat({e[0], e[1], e[2]});
    return true;
  }
  float q[4];
  if (!ReadNumbers(value, q, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]", error)) return false;
  out = glm::quat(q[3], q[0], q[1], q[2]);  // glm's constructor takes w first
  return true;
}

bool ReadReferencePath(const nlohmann::ordered_json& value, std::string& error) {
  if (value.is_string() || value.is_null()) return true;
  error = TypeError("a slash path or null", value);
  return false;
}

const ComponentProperty* ComponentType::FindProperty(std::string_view name) const {
  for (auto& p : mProperties)
    if (p.name == name) return &p;
  return nullptr;
}

const ComponentEntryPoint* ComponentType::FindEntryPoint(std::string_view name) const {
  for (auto& e : mEntryPoints)
    if (e.name == name) return &e;
  return nullptr;
}

std::shared_ptr<ComponentType> ComponentRegistry::Store(std::shared_ptr<ComponentType> type) {
  auto& state = RegistryData();
  auto byName = state.byName.find(type->name());
  auto byType = state.byType.find(type->type());
  if (byName != state.byName.end() && state.types[byName->second]->type() != type->type()) {
    Log::Error("component type name \"{0}\" is already registered for another type", type->name());
    state.replaced.push_back(std::move(type));
    return nullptr;
  }
  if (byType != state.byType.end() && state.types[byType->second]->name() != type->name()) {
    Log::Error("component type \"{0}\" is already registered as \"{1}\"", type->name(),
               state.types[byType->second]->name());
    state.replaced.push_back(std::move(type));
    return nullptr;
  }
  if (byName != state.byName.end()) {
    // Registering again replaces the record; templates parsed earlier keep the old one.
    state.replaced.push_back(std::move(state.types[byName->second]));
    state.types[byName->second] = type;
    ++state.entryEpoch;
    return type;
  }
  ++state.entryEpoch;
  // The table every send looks in is made with the first type, so that no send made in
  // a frame pays for its storage.
  MakeKeptReceiverTable();
  state.byTypeInfo.clear();
  ++state.typeInfoEpoch;
  state.byName.emplace(type->name(), state.types.size());
  state.byType.emplace(type->type(), state.types.size());
  state.types.push_back(type);
  return type;
}

std::shared_ptr<const ComponentType> ComponentRegistry::Find(std::string_view name) {
  auto& state = RegistryData();
  auto it = state.byName.find(name);
  return it == state.byName.end() ? nullptr : state.types[it->second];
}

// kNotRegistered for a type never registered.
std::size_t ComponentRegistry::IndexOf(const Component& component) {
  auto& state = RegistryData();
  if (component.mTypeEpoch == state.typeInfoEpoch) [[likely]]
    return component.mTypeIndex;
  return LookUpIndex(component);
}

// IndexOf for a component whose answer is not kept.
std::size_t ComponentRegistry::LookUpIndex(const Component& component) {
  auto& state = RegistryData();
  const std::type_info& info = typeid(component);
  auto [cached, added] = state.byTypeInfo.try_emplace(&info, kNotRegistered);
  if (added) {
    auto it = state.byType.find(std::type_index(info));
    if (it != state.byType.end()) cached->second = it->second;
  }
  component.mTypeEpoch = state.typeInfoEpoch;
  component.mTypeIndex = cached->second;
  return cached->second;
}

// Without a reference count: a replaced record is kept, so the pointer stays valid
// through calls that register again.
const ComponentType* ComponentRegistry::TypeOf(const Component& component) {
  const std::size_t i = IndexOf(component);
  return i == kNotRegistered ? nullptr : RegistryData().types[i].get();
}

std::shared_ptr<const ComponentType> ComponentRegistry::FindFor(const Component& component) {
  const std::size_t i = IndexOf(component);
  return i == kNotRegistered ? nullptr : RegistryData().types[i];
}

void ComponentRegistry::NoteEntryPointsChanged() { ++RegistryData().entryEpoch; }

std::unique_ptr<Component> ComponentRegistry::Create(const ComponentType& type) {
  std::unique_ptr<Component> c = type.mFactory();
  c->mTypeName = &type.name();
  return c;
}

Component* ComponentRegistry::Add(GameObject& object, std::string_view typeName) {
  auto type = Find(typeName);
  if (!type) {
    Log::Error("unknown component type \"{0}\" added to \"{1}\"", typeName, object.Path());
    return nullptr;
  }
  return object.Attach(Create(*type));
}

bool ComponentRegistry::HasEntryPoint(const Component& target, std::string_view entry) {
  const ComponentType* type = TypeOf(target);
  return type && type->FindEntryPoint(entry);
}

bool ComponentRegistry::Invoke(Component& target, std::string_view entry, const EntryArgument& arg) {
  if (!target.IsAlive()) return false;
  const ComponentType* type = TypeOf(target);
  const ComponentEntryPoint* e = type ? type->FindEntryPoint(entry) : nullptr;
  if (!e) return false;
  return Call(target, type, e, arg);
}

bool ComponentRegistry::Call(Component& target, const ComponentType* type, const ComponentEntryPoint* e,
                             const EntryArgument& arg) {
  std::string error;
  // An entry point runs game code inside a frame step: contain what it throws.
  try {
    if (e->call(target, arg, error)) return true;
  } catch (const std::exception& ex) {
    error = std::string("threw: ") + ex.what();
  } catch (...) {
    error = "threw an unknown exception";
  }
  Log::Error("entry point {0}.{1} on \"{2}\" {3}", type->name(), e->name, target.gameObject().Path(), error);
  return false;
}

namespace {
// The receivers of the unkept sends in progress, innermost last: a send pushes its
// snapshot and pops it when done, so nested sends share one buffer that stops
// allocating once it has grown.
std::vector<Ref<Component>> gReceivers;

// What a send to one object with one entry name finds, kept while the object's
// component list (GameObject::componentsVersion) and the registrations stay as they
// were: the live components in attach order, and those whose type has the entry with
// the entry point and their place among them. A small table indexed by a hash of the
// object's slot and the name; a clash finds again. An entry in use by a send under way
// is not rebuilt: a nested send that would rebuild it goes unkept.
struct KeptReceiver {
  Ref<Component> component;
  // The same component: while the object's component list has not changed since the
  // send began, it still holds it (a component leaves it only by changing it), so the
  // pointer is read without the handle's look-up.
  Component* raw;
  const ComponentType* type;
  const ComponentEntryPoint* entry;
  size_t index;  // in `all`
};
struct KeptReceivers {
  uint32_t slot = 0;
  uint32_t generation = 0;
  uint32_t componentsVersion = 0;
  uint32_t registryEpoch = 0;
  int sending = 0;
  std::string entry;
  std::vector<KeptReceiver> receivers;
  std::vector<Ref<Component>> all;
  KeptReceivers() {
    receivers.reserve(4);
    all.reserve(16);
  }
};
constexpr size_t kKeptReceivers = 128;
std::array<KeptReceivers, kKeptReceivers>& KeptReceiverTable() {
  // Never freed, as the registry's state.
  static auto* table = new std::array<KeptReceivers, kKeptReceivers>();
  return *table;
}
void MakeKeptReceiverTable() { (void)KeptReceiverTable(); }
KeptReceivers& KeptReceiversOf(const GameObject& target, std::string_view entry) {
  // The length and two letters tell the usual names of one object apart.
  uint64_t h = target.InstanceSlot() * 0x9E3779B97F4A7C15ull;
  if (!entry.empty())
    h += (entry.size() << 16) ^ (uint64_t{static_cast<uint8_t>(entry.back())} << 8) ^
         static_cast<uint8_t>(entry[entry.size() / 2]);
  return KeptReceiverTable()[((h * 0x9E3779B97F4A7C15ull) >> 32) % kKeptReceivers];
}
}  // namespace

ComponentRegistry::Saved ComponentRegistry::Save() { return RegistryData().types; }

void ComponentRegistry::Restore(const Saved& saved) {
  auto& state = RegistryData();
  // The current records stay alive: a live component still names its type through one.
  for (auto& type : state.types) state.replaced.push_back(std::move(type));
  state.types = saved;
  state.byName.clear();
  state.byType.clear();
  for (std::size_t i = 0; i < state.types.size(); ++i) {
    state.byName.emplace(state.types[i]->name(), i);
    state.byType.emplace(state.types[i]->type(), i);
  }
  // Indexes may now mean other types: every component asks again.
  state.byTypeInfo.clear();
  ++state.typeInfoEpoch;
  ++state.entryEpoch;
}

int ComponentRegistry::SendMessage(GameObject& target, std::string_view entry, const EntryArgument& arg) {
  auto& state = RegistryData();
  const uint32_t epoch = state.entryEpoch;
  KeptReceivers& kept = KeptReceiversOf(target, entry);
  if (kept.slot != target.InstanceSlot() || kept.generation != target.InstanceGeneration() ||
      kept.componentsVersion != target.componentsVersion() || kept.registryEpoch != epoch || kept.entry != entry) {
    if (kept.sending > 0) return SendUnkept(target, entry, arg, 0);
    kept.slot = target.InstanceSlot();
    kept.generation = target.InstanceGeneration();
    kept.componentsVersion = target.componentsVersion();
    kept.registryEpoch = epoch;
    kept.entry.assign(entry);
    kept.receivers.clear();
    kept.all.clear();
    target.ForEachComponent([&kept, entry](Component* c) {
      const ComponentType* type = TypeOf(*c);
      if (type && !type->mEntryPoints.empty())
        if (const ComponentEntryPoint* e = type->FindEntryPoint(entry))
          kept.receivers.push_back({Ref<Component>(c), c, type, e, kept.all.size()});
      kept.all.emplace_back(c);
    });
  }
  // Receivers may add or remove components, or send again: the kept lists stay those
  // of the send's start until it ends.
  ++kept.sending;
  struct Release {
    KeptReceivers& kept;
    ~Release() { --kept.sending; }
  } release{kept};
  int ran = 0;
  const uint32_t version = kept.componentsVersion;
  for (const KeptReceiver& r : kept.receivers) {
    Component* c = target.componentsVersion() == version ? r.raw : r.component.Get();
    if (c && c->IsAlive() && Call(*c, r.type, r.entry, arg)) ++ran;
    // The call registered types or entry points: the components after it look theirs
    // up again, as each is reached.
    if (state.entryEpoch != epoch) return ran + SendUnkept(target, entry, arg, r.index + 1, &kept.all);
  }
  return ran;
}

int ComponentRegistry::SendUnkept(GameObject& target, std::string_view entry, const EntryArgument& arg, size_t from,
                                  const std::vector<Ref<Component>>* snapshot) {
  int ran = 0;
  const size_t base = gReceivers.size();
  struct Pop {
    size_t base;
    ~Pop() { gReceivers.resize(base); }
  } pop{base};
  if (snapshot)
    gReceivers.insert(gReceivers.end(), snapshot->begin() + static_cast<std::ptrdiff_t>(from), snapshot->end());
  else target.ForEachComponent([](Component* c) { gReceivers.emplace_back(c); });
  const size_t end = gReceivers.size();
  // Invoke on each, its call made here only for the components whose type has the entry.
  for (size_t i = base; i < end; ++i) {
    Component* c = gReceivers[i].Get();
    if (!c || !c->IsAlive()) continue;
    const ComponentType* type = TypeOf(*c);
    if (!type || type->mEntryPoints.empty()) continue;
    if (const ComponentEntryPoint* e = type->FindEntryPoint(entry); e && Call(*c, type, e, arg)) ++ran;
  }
  return ran;
}

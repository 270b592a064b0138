#pragma once
// The component factory: component types register by name so that templates and
// scenes can create them, set their properties from JSON and copy them from a live
// object, and so that clip events and native messages can call their named entry
// points.
//
//   ComponentRegistry::Register<Mover>("Mover")
//       .Property("speed", &Mover::mSpeed)          // int, float, bool, string, vec2/3/4, quat
//       .Property("target", &Mover::mTarget)        // Ref<GameObject> or Ref<SomeComponent>
//       .Property<float>("range", &Mover::SetRange, &Mover::range)
//       .EntryPoint("ActTrigger", &Mover::ActTrigger);  // void(), void(float|int|const std::string&)
//
// Registration is explicit: each library exposes one function (RegisterUIComponents(),
// RegisterBattleComponents(), ...) that registers its types, and the application calls
// them at start-up before loading any template. No static registrar objects: the
// linker drops unreferenced objects of a static library, and with them their
// registrations. Registering a type again under the same name replaces its record.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

// The argument of an entry-point call: none, a float, an int or a string.
using EntryArgument = std::variant<std::monostate, float, int, std::string>;

class ComponentType;
struct ComponentEntryPoint;
template <class T>
class ComponentRegistration;

class ComponentRegistry {
 public:
  template <class T>
  static ComponentRegistration<T> Register(std::string name);

  static std::shared_ptr<const ComponentType> Find(std::string_view name);
  // The registration of a component's dynamic type, or null when it was never registered.
  static std::shared_ptr<const ComponentType> FindFor(const Component& component);

  // A new component of the type, its type name set, not yet attached.
  [[nodiscard]] static std::unique_ptr<Component> Create(const ComponentType& type);
  // Creates a component by type name and attaches it (it wakes if the object is active).
  // Null, with a logged error, for an unknown name or a refused attach.
  [[nodiscard]] static Component* Add(GameObject& object, std::string_view typeName);

  // Calls a named entry point of the component's registered type. False without a log
  // when the type has no such entry point; false with a logged error when the argument
  // does not fit or the call throws. An entry point taking no argument ignores the
  // argument; an int argument reaches a float entry point converted.
  static bool Invoke(Component& target, std::string_view entry, const EntryArgument& arg = {});
  static bool HasEntryPoint(const Component& target, std::string_view entry);
  // Invokes the entry point on every live component of the object that has it, in
  // attach order, enabled or not; returns how many ran.
  static int SendMessage(GameObject& target, std::string_view entry, const EntryArgument& arg = {});

  // The registrations as they stand, and putting them back: types registered since are
  // forgotten and replaced records return. Components made from a forgotten type keep
  // their record alive but find no type any more. For tests, which undo what they register.
  using Saved = std::vector<std::shared_ptr<ComponentType>>;
  [[nodiscard]] static Saved Save();
  static void Restore(const Saved& saved);

 private:
  // The index of a component's dynamic type among the records, kept on the component;
  // and the record itself, or null for a type never registered.
  static std::size_t IndexOf(const Component& component);
  static std::size_t LookUpIndex(const Component& component);
  static const ComponentType* TypeOf(const Component& component);
  template <class T>
  friend class ComponentRegistration;
  // An entry point was added to a record: receivers kept for sends are looked up again.
  static void NoteEntryPointsChanged();
  // SendMessage without the kept receivers: to the components of the snapshot from
  // `from` on (null: the object's components now).
  static int SendUnkept(GameObject& target, std::string_view entry, const EntryArgument& arg, std::size_t from,
                        const std::vector<Ref<Component>>* snapshot = nullptr);
  // Invoke once the entry point is found: runs it, logging a refused argument or a throw.
  static bool Call(Component& target, const ComponentType* type, const ComponentEntryPoint* e,
                   const EntryArgument& arg);
  // Stores a new record; null (logged) when the name or the C++ type belongs to another registration.
  static std::shared_ptr<ComponentType> Store(std::shared_ptr<ComponentType> type);
};

// One settable property of a registered type.
struct ComponentProperty {
  std::string name;
  bool isReference = false;  // a Ref<GameObject> or Ref<SomeComponent>
  // Value properties: checks the JSON value and, when target is not null, writes it.
  // False, with a message in error, when the value has the wrong JSON type or shape.
  std::function<bool(Component* target, const nlohmann::ordered_json& value, std::string& error)> fromJson;
  // Copies the value (or the reference, unmapped) from a live component of the type;
  // does nothing for a property the type's copy state takes over (CopiedByState).
  std::function<void(const Component& from, Component& to)> copy;
  // Reference properties: the object or component of the property's type on a
  // resolved object (null when it has none), and the reference read and written.
  std::function<Object*(GameObject& resolved)> pick;
  std::function<Object*(const Component& from)> getReference;
  std::function<void(Component& to, Object* target)> setReference;
  // Float and vector properties (float, vec2, vec3, vec4), which animation clips drive:
  // the number of floats (1 to 4; 0 for other properties) and the value read and
  // written as the first that many components of a vec4.
  int animatedSize = 0;
  std::function<void(Component& target, const glm::vec4& value)> setAnimated;
  std::function<glm::vec4(const Component& from)> getAnimated;
};

struct ComponentEntryPoint {
  std::string name;
  // Calls the entry point; false, with a message in error, when the argument does not fit.
  std::function<bool(Component& target, const EntryArgument& arg, std::string& error)> call;
};

// A registered component type.
class ComponentType {
 public:
  const std::string& name() const { return mName; }
  std::type_index type() const { return mType; }
  const std::vector<ComponentProperty>& properties() const { return mProperties; }
  const ComponentProperty* FindProperty(std::string_view name) const;
  const ComponentEntryPoint* FindEntryPoint(std::string_view name) const;
  // State a copy takes over beyond the properties (shared assets, lists of references),
  // run once the whole copied subtree exists; remap turns an object of the copied
  // subtree into its copy and returns any other unchanged. Empty for most types.
  using CopyState =
      std::function<void(const Component& from, Component& to, const std::function<Object*(Object*)>& remap)>;
  const CopyState& copyState() const { return mCopyState; }

  ComponentType(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> factory)
      : mName(std::move(name)), mType(type), mFactory(std::move(factory)) {}

 private:
  friend class ComponentRegistry;
  template <class T>
  friend class ComponentRegistration;

  std::string mName;
  std::type_index mType;
  std::function<std::unique_ptr<Component>()> mFactory;
  std::vector<ComponentProperty> mProperties;     // registration order
  std::vector<ComponentEntryPoint> mEntryPoints;  // registration order
  CopyState mCopyState;
};

// JSON readers behind value properties and transforms. False, with a message, when the
// value does not have the shape: int (integer in range), float (number), bool, string,
// vec2/vec3/vec4 (arrays of numbers; vec4 also "#RRGGBB" or "#RRGGBBAA" as a colour in
// 0..1), quat ([x, y, z] Euler degrees or [x, y, z, w] components).
bool ReadPropertyValue(const nlohmann::ordered_json& value, int& out, std::string& error);
bool ReadPropertyValue(const nlohmann::ordered_json& value, float& out, std::string& error);
bool ReadPropertyValue(const nlohmann::ordered_json& value, bool& out, std::string& error);
bool ReadPropertyValue(const nlohmann::ordered_json& value, std::string& out, std::string& error);
bool ReadPropertyValue(const nlohmann::ordered_json& value, glm::vec2& out, std::string& error);
bool ReadPropertyValue(const nlohmann::ordered_json& value, glm::vec3& out, std::string& error);
bool ReadPropertyValue(const nlohmann::ordered_json& value, glm::vec4& out, std::string& error);
bool ReadPropertyValue(const nlohmann::ordered_json& value, glm::quat& out, std::string& error);
// Any JSON value, taken as it stands: lists and records whose setter reads the shape.
bool ReadPropertyValue(const nlohmann::ordered_json& value, nlohmann::ordered_json& out, std::string& error);
// Reference values: a relative slash path (string) or null.
bool ReadReferencePath(const nlohmann::ordered_json& value, std::string& error);

// The value types a property may have (each has a reader above).
template <class V>
concept PropertyValueType = std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, bool> ||
    std::is_same_v<V, std::string> || std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3> ||
    std::is_same_v<V, glm::vec4> || std::is_same_v<V, glm::quat> || std::is_same_v<V, nlohmann::ordered_json>;

// The floats an animation clip writes into a value property of type V; 0: none.
template <class V>
inline constexpr int kAnimatedSize = std::is_same_v<V, float>       ? 1
                                     : std::is_same_v<V, glm::vec2> ? 2
                                     : std::is_same_v<V, glm::vec3> ? 3
                                     : std::is_same_v<V, glm::vec4> ? 4
                                                                    : 0;

template <class V>
struct IsRefProperty : std::false_type {};
template <class U>
struct IsRefProperty<Ref<U>> : std::true_type {
  using Target = U;
};

// The chained registration of one type; see the top of this file.
template <class T>
class ComponentRegistration {
 public:
  explicit ComponentRegistration(std::shared_ptr<ComponentType> type) : mType(std::move(type)) {}

  // A data member, read and written directly.
  template <class C, class V>
  requires std::is_base_of_v<C, T> ComponentRegistration& Property(std::string name, V C::*member) {
    return Property<V>(
        std::move(name), [member](T& t, const V& v) { t.*member = v; },
        [member](const T& t) -> const V& { return t.*member; });
  }

  // A setter and a getter (member functions or callables taking T&, const T&).
  template <class V, class Set, class Get>
  ComponentRegistration& Property(std::string name, Set set, Get get) {
    ComponentProperty p;
    p.name = std::move(name);
    if constexpr (IsRefProperty<V>::value) {
      using U = typename IsRefProperty<V>::Target;
      static_assert(std::is_same_v<U, GameObject> || std::is_base_of_v<Component, U>,
                    "references point at game objects or components");
      p.isReference = true;
      p.fromJson = [](Component*, const nlohmann::ordered_json& value, std::string& error) {
        return ReadReferencePath(value, error);
      };
      p.pick = [](GameObject& resolved) -> Object* {
        if constexpr (std::is_same_v<U, GameObject>) return &resolved;
        else return resolved.GetComponent<U>();
      };
      p.getReference = [get](const Component& from) -> Object* {
        return static_cast<U*>(std::invoke(get, static_cast<const T&>(from)).Get());
      };
      p.setReference = [set](Component& to, Object* target) {
        std::invoke(set, static_cast<T&>(to), Ref<U>(dynamic_cast<U*>(target)));
      };
    } else {
      static_assert(PropertyValueType<V>, "unsupported property type");
      p.fromJson = [set](Component* target, const nlohmann::ordered_json& value, std::string& error) {
        V v{};
        if (!ReadPropertyValue(value, v, error)) return false;
        if (target) std::invoke(set, static_cast<T&>(*target), v);
        return true;
      };
      if constexpr (kAnimatedSize < V >> 0) {
        p.animatedSize = kAnimatedSize<V>;
        p.setAnimated = [set](Component& target, const glm::vec4& v) {
          if constexpr (std::is_same_v<V, float>) std::invoke(set, static_cast<T&>(target), v.x);
          else std::invoke(set, static_cast<T&>(target), V(v));
        };
        p.getAnimated = [get](const Component& from) {
          const V v = std::invoke(get, static_cast<const T&>(from));
          if constexpr (std::is_same_v<V, float>) return glm::vec4(v, 0.0f, 0.0f, 0.0f);
          else if constexpr (std::is_same_v<V, glm::vec2>) return glm::vec4(v, 0.0f, 0.0f);
          else if constexpr (std::is_same_v<V, glm::vec3>) return glm::vec4(v, 0.0f);
          else return v;
        };
      }
    }
    p.copy = [set, get](const Component& from, Component& to) {
      std::invoke(set, static_cast<T&>(to), V(std::invoke(get, static_cast<const T&>(from))));
    };
    mType->mProperties.push_back(std::move(p));
    return *this;
  }

  // The property registered last is not copied value by value: the type's CopiesState
  // takes it over (state a getter could only rebuild, such as shared assets).
  ComponentRegistration& CopiedByState() {
    if (!mType->mProperties.empty()) mType->mProperties.back().copy = [](const Component&, Component&) {};
    return *this;
  }

  // fn(const T& from, T& to, remap) copies what the properties do not; see ComponentType.
  template <class Fn>
  ComponentRegistration& CopiesState(Fn fn) {
    mType->mCopyState = [fn](const Component& from, Component& to, const std::function<Object*(Object*)>& remap) {
      fn(static_cast<const T&>(from), static_cast<T&>(to), remap);
    };
    return *this;
  }

  template <class C>
  requires std::is_base_of_v<C, T> ComponentRegistration& EntryPoint(std::string name, void (C::*fn)()) {
    return Add(std::move(name), [fn](Component& c, const EntryArgument&, std::string&) {
      (static_cast<T&>(c).*fn)();
      return true;
    });
  }
  template <class C>
  requires std::is_base_of_v<C, T> ComponentRegistration& EntryPoint(std::string name, void (C::*fn)(float)) {
    return Add(std::move(name), [fn](Component& c, const EntryArgument& arg, std::string& error) {
      if (auto* f = std::get_if<float>(&arg)) {
        (static_cast<T&>(c).*fn)(*f);
      } else if (auto* i = std::get_if<int>(&arg)) {
        (static_cast<T&>(c).*fn)(static_cast<float>(*i));
      } else {
        error = "expects a float argument";
        return false;
      }
      return true;
    });
  }
  template <class C>
  requires std::is_base_of_v<C, T> ComponentRegistration& EntryPoint(std::string name, void (C::*fn)(int)) {
    return Add(std::move(name), [fn](Component& c, const EntryArgument& arg, std::string& error) {
      auto* i = std::get_if<int>(&arg);
      if (!i) {
        error = "expects an int argument";
        return false;
      }
      (static_cast<T&>(c).*fn)(*i);
      return true;
    });
  }
  template <class C>
  requires std::is_base_of_v<C, T> ComponentRegistration& EntryPoint(std::string name,
                                                                     void (C::*fn)(const std::string&)) {
    return Add(std::move(name), [fn](Component& c, const EntryArgument& arg, std::string& error) {
      auto* s = std::get_if<std::string>(&arg);
      if (!s) {
        error = "expects a string argument";
        return false;
      }
      (static_cast<T&>(c).*fn)(*s);
      return true;
    });
  }

 private:
  template <class Fn>
  ComponentRegistration& Add(std::string name, Fn fn) {
    mType->mEntryPoints.push_back({std::move(name), std::move(fn)});
    ComponentRegistry::NoteEntryPointsChanged();
    return *this;
  }

  std::shared_ptr<ComponentType> mType;
};

template <class T>
ComponentRegistration<T> ComponentRegistry::Register(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "only components register");
  auto type = std::make_shared<ComponentType>(std::move(name), std::type_index(typeid(T)), [] {
    auto c = std::make_unique<T>();
    c->template NoteDefaultHooks<T>();
    return std::unique_ptr<Component>(std::move(c));
  });
  // A refused registration still returns a builder, on a record that is not stored.
  if (auto stored = Store(type)) type = std::move(stored);
  return ComponentRegistration<T>(std::move(type));
}

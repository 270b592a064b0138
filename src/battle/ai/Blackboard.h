#pragma once
// Blackboard: the per-unit typed key-value store through which the AI's services and
// tasks exchange the chosen ability, target and position. An entry is created by the
// first write of its key, with the kind of that write, and is never dropped: removing
// a value only clears it, so nothing is allocated once every key has been written.
//
// Object values are units, transforms and abilities, held weakly: a value whose engine
// object has been destroyed reads as absent and is never handed out.
// Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/ai/BlackboardKey.h"
#include "battle/ai/CachedDynamicCast.h"
#include "platform/Object.h"
#include "platform/Ref.h"

class BattleAbilityView;
class BattlePawnView;
class Transform;

namespace BehaviorTree {

class Blackboard {
 public:
  enum class BlackboardEntryType : uint8_t {
    Int = 0,
    Float = 1,
    Vector = 2,
    Quaternion = 3,
    String = 4,
    Component = 5
  };

  // A weak reference to a unit, a transform or an ability (or to nothing).
  class ObjectRef {
   public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}            // NOLINT: implicit like a pointer
    ObjectRef(BattlePawnView* unit);        // NOLINT
    ObjectRef(Transform* transform);        // NOLINT
    ObjectRef(BattleAbilityView* ability);  // NOLINT

    // The object as a T, or null: when nothing is held, its engine object is gone, or
    // it is not a T. T is BattlePawnView, BattleAbilityView, Transform or a class
    // derived from one of the first two.
    template <class T>
    T* As() const;
    // Something is held and its engine object, if it has one, still lives.
    bool present() const { return live() != nullptr; }
    // The same object (a gone object stays itself, never equal to a new one).
    bool SameAs(const ObjectRef& other) const {
      return mKind == other.mKind && mPointer == other.mPointer && mLife == other.mLife;
    }

   private:
    enum class Kind : uint8_t { None, Unit, Transform, Ability };
    void Track(Object* object);
    void* live() const { return mTracked && !mLife ? nullptr : mPointer; }

    void* mPointer = nullptr;
    Ref<Object> mLife;
    Kind mKind = Kind::None;
    bool mTracked = false;
  };

  // What the checks read of an entry (its flags, kind, object and float) in 32 bytes.
  // The entries lie side by side, the version after them; the integer, vector, rotation
  // and string values, which no every-frame check reads, are kept apart (Values).
  struct Entry {
    // Defined with the blackboard's sources: an entry is made inside this class's own
    // definition (the slots), before its member initialisers are complete.
    Entry();

    bool mCreated = false;  // by the key's first write; GetEntry hands out created entries only
    bool mHasValue = false;
    BlackboardEntryType mType = BlackboardEntryType::Int;  // fixed when the entry is created
    float mFloatValue = 0.0f;
    ObjectRef mClassValue;
  };

  // The entry of a key, or null when the key has never been written. Inline: every
  // decorator and service check reads its keys through it.
  const Entry* GetEntry(BlackboardKey key) const {
    const size_t slot = SlotOf(key);
    if (slot >= mEntries.size()) return nullptr;
    const Entry& entry = mEntries[slot];
    return entry.mCreated ? &entry : nullptr;
  }

  // Store a value and mark the key set. A key without an entry gets one of the value's
  // kind; an entry of another kind keeps its kind and stores the value in the matching
  // field. Writes to None (or a key outside the set) are ignored.
  void ModifyIntEntry(BlackboardKey key, int32_t value);
  void ModifyFloatEntry(BlackboardKey key, float value);
  void ModifyVectorEntry(BlackboardKey key, const glm::vec3& value);
  void ModifyQuaternionEntry(BlackboardKey key, const glm::quat& value);
  void ModifyStringEntry(BlackboardKey key, const std::string& value);
  void ModifyClassEntry(BlackboardKey key, ObjectRef value);

  // True with the stored value when the key's entry exists and has the requested kind,
  // whether or not the value was removed since; otherwise false with 0, the zero vector,
  // the identity rotation, the empty string or defaultValue.
  bool RetrieveIntEntry(BlackboardKey key, int32_t& value) const;
  bool RetrieveFloatEntry(BlackboardKey key, float& value, float defaultValue = 0.0f) const;
  bool RetrieveVectorEntry(BlackboardKey key, glm::vec3& value) const;
  bool RetrieveQuaternionEntry(BlackboardKey key, glm::quat& value) const;
  bool RetrieveStringEntry(BlackboardKey key, std::string& value) const;
  // True with the object when the entry has the object kind and holds a live T;
  // otherwise false with null.
  template <class T>
  bool RetrieveClassEntry(BlackboardKey key, T*& value) const {
    const Entry* entry = GetEntry(key);
    value = entry && entry->mType == BlackboardEntryType::Component ? entry->mClassValue.As<T>() : nullptr;
    return value != nullptr;
  }

  // Clears the key's value flag and its object; nothing for None or an unwritten key.
  void RemoveEntry(BlackboardKey key);
  // The key holds a value: for the object kind, a present object; otherwise its flag.
  bool EntrySet(BlackboardKey key) const;

  // Counts the writes and removals: while it stays the same, no entry changed (though an
  // object held may have died since).
  uint64_t version() const { return mVersion; }

 private:
  // The index of a key's entry; past the end for None and keys outside the set (which
  // wrap round).
  static size_t SlotOf(BlackboardKey key) { return static_cast<size_t>(key) - 1; }
  // The key's entry, made with the given kind when missing, marked set; null for None
  // and keys outside the set.
  Entry* Slot(BlackboardKey key, BlackboardEntryType kind);

  // An entry's other values, by the same slot.
  struct Values {
    Values();

    int32_t mIntValue = 0;
    glm::vec3 mVectorValue{0.0f};
    glm::quat mQuaternionValue{1.0f, 0.0f, 0.0f, 0.0f};
    std::string mStringValue;
  };

  // From the first key's entry on (None has none).
  std::array<Entry, kBlackboardKeyCount - 1> mEntries;
  uint64_t mVersion = 0;
  std::array<Values, kBlackboardKeyCount - 1> mValues;
};
static_assert(sizeof(Blackboard::Entry) == 32, "an entry holds only what the checks read");

template <class T>
T* Blackboard::ObjectRef::As() const {
  if constexpr (std::is_same_v<T, BattlePawnView>) {
    return mKind == Kind::Unit ? static_cast<BattlePawnView*>(live()) : nullptr;
  } else if constexpr (std::is_same_v<T, BattleAbilityView>) {
    return mKind == Kind::Ability ? static_cast<BattleAbilityView*>(live()) : nullptr;
  } else if constexpr (std::is_same_v<T, Transform>) {
    return mKind == Kind::Transform ? static_cast<Transform*>(live()) : nullptr;
  } else if constexpr (std::is_base_of_v<BattlePawnView, T>) {
    return CachedDynamicCast<T>(As<BattlePawnView>());
  } else {
    static_assert(std::is_base_of_v<BattleAbilityView, T>, "the blackboard holds units, transforms and abilities");
    return CachedDynamicCast<T>(As<BattleAbilityView>());
  }
}

}  // namespace BehaviorTree

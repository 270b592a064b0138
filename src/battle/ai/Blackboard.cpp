/*
 * Writes pass through Slot, which finds or creates the key's entry, marks it set and advances the
 * version; the setter then stores the value under the same index, floats and objects in the entry,
 * the rest in mValues. Typed reads check the entry's kind but not its value flag, so a removed
 * number or string can still be read. EntrySet is what tells whether the key holds a value now.
 */
#include "battle/ai/Blackboard.h"

#include "battle/BattleAbilityView.h"
#include "battle/BattlePawnView.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace BehaviorTree {

Blackboard::ObjectRef::ObjectRef(BattlePawnView* unit) {
  if (!unit) return;
  mKind = Kind::Unit;
  mPointer = unit;
  // A unit that is not an engine Object stays untracked and counts as present for as long as it is
  // held.
  Track(CachedDynamicCast<Object>(unit));
}

Blackboard::ObjectRef::ObjectRef(Transform* transform) {
  if (!transform) return;
  mKind = Kind::Transform;
  mPointer = transform;
  // A transform lives exactly as long as its game object.
  Track(&transform->gameObject());
}

Blackboard::ObjectRef::ObjectRef(BattleAbilityView* ability) {
  if (!ability) return;
  mKind = Kind::Ability;
  mPointer = ability;
  Track(CachedDynamicCast<Object>(ability));
}

void Blackboard::ObjectRef::Track(Object* object) {
  if (!object) return;
  mLife = object;
  // Tells a destroyed object from one that never had an engine object, since mLife is null for
  // both.
  mTracked = true;
}

Blackboard::Entry::Entry() = default;
Blackboard::Values::Values() = default;

Blackboard::Entry* Blackboard::Slot(BlackboardKey key, BlackboardEntryType kind) {
  // None (0) wraps to the largest size_t, so the one bound check rejects it along with keys past
  // the end: key 5 gives slot 4, the last, and key 6 would give 5.
  const size_t slot = SlotOf(key);
  if (slot >= mEntries.size()) return nullptr;
  // Advances even when the new value equals the stored one.
  ++mVersion;
  Entry& entry = mEntries[slot];
  if (!entry.mCreated) {
    entry.mCreated = true;
    entry.mType = kind;
  }
  entry.mHasValue = true;
  return &entry;
}

void Blackboard::ModifyIntEntry(BlackboardKey key, int32_t value) {
  if (Slot(key, BlackboardEntryType::Int)) mValues[SlotOf(key)].mIntValue = value;
}

void Blackboard::ModifyFloatEntry(BlackboardKey key, float value) {
  if (Entry* entry = Slot(key, BlackboardEntryType::Float)) entry->mFloatValue = value;
}

void Blackboard::ModifyVectorEntry(BlackboardKey key, const glm::vec3& value) {
  if (Slot(key, BlackboardEntryType::Vector)) mValues[SlotOf(key)].mVectorValue = value;
}

void Blackboard::ModifyQuaternionEntry(BlackboardKey key, const glm::quat& value) {
  if (Slot(key, BlackboardEntryType::Quaternion)) mValues[SlotOf(key)].mQuaternionValue = value;
}

void Blackboard::ModifyStringEntry(BlackboardKey key, const std::string& value) {
  if (Slot(key, BlackboardEntryType::String)) mValues[SlotOf(key)].mStringValue = value;
}

void Blackboard::ModifyClassEntry(BlackboardKey key, ObjectRef value) {
  if (Entry* entry = Slot(key, BlackboardEntryType::Component)) entry->mClassValue = value;
}

namespace {

// The entry of the key when it has the wanted kind.
const Blackboard::Entry* OfKind(const Blackboard& board, BlackboardKey key, Blackboard::BlackboardEntryType kind) {
  const Blackboard::Entry* entry = board.GetEntry(key);
  // After an int write has created an entry, a float write marks it set but leaves it an Int, so
  // RetrieveFloatEntry still gives the default.
  return entry && entry->mType == kind ? entry : nullptr;
}

}  // namespace

bool Blackboard::RetrieveIntEntry(BlackboardKey key, int32_t& value) const {
  const Entry* entry = OfKind(*this, key, BlackboardEntryType::Int);
  value = entry ? mValues[SlotOf(key)].mIntValue : 0;
  return entry != nullptr;
}

bool Blackboard::RetrieveFloatEntry(BlackboardKey key, float& value, float defaultValue) const {
  const Entry* entry = OfKind(*this, key, BlackboardEntryType::Float);
  value = entry ? entry->mFloatValue : defaultValue;
  return entry != nullptr;
}

bool Blackboard::RetrieveVectorEntry(BlackboardKey key, glm::vec3& value) const {
  const Entry* entry = OfKind(*this, key, BlackboardEntryType::Vector);
  value = entry ? mValues[SlotOf(key)].mVectorValue : glm::vec3(0.0f);
  return entry != nullptr;
}

bool Blackboard::RetrieveQuaternionEntry(BlackboardKey key, glm::quat& value) const {
  const Entry* entry = OfKind(*this, key, BlackboardEntryType::Quaternion);
  value = entry ? mValues[SlotOf(key)].mQuaternionValue : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return entry != nullptr;
}

bool Blackboard::RetrieveStringEntry(BlackboardKey key, std::string& value) const {
  const Entry* entry = OfKind(*this, key, BlackboardEntryType::String);
  if (entry) {
    value = mValues[SlotOf(key)].mStringValue;
  } else {
    value.clear();
  }
  return entry != nullptr;
}

void Blackboard::RemoveEntry(BlackboardKey key) {
  const size_t slot = SlotOf(key);
  if (slot >= mEntries.size()) return;
  Entry& entry = mEntries[slot];
  if (!entry.mCreated) return;
  ++mVersion;
  entry.mHasValue = false;
  // RetrieveClassEntry does not look at mHasValue, so the object must be dropped here for it to
  // read as null.
  entry.mClassValue = nullptr;
}

bool Blackboard::EntrySet(BlackboardKey key) const {
  const Entry* entry = GetEntry(key);
  if (!entry) return false;
  // The flag stays true after a null object is written or the held one is destroyed, so the
  // reference is asked as well.
  if (entry->mType == BlackboardEntryType::Component) return entry->mHasValue && entry->mClassValue.present();
  return entry->mHasValue;
}

}  // namespace BehaviorTree

#pragma once
// The bodies of the battle keyframes that the recorder sends and the replay reads back:
// value records, each written after the keyframe type and the recording unit's battle
// id. Battle ids of 0 mean "none"; a destination of (9999, 9999, 9999) means a stop.
//
// Each record lists its fields once, in wire order, in Fields (one visit(fields...)):
// Write and Read both take that list. The damage and battle-effect records also list,
// in Pair, the fields they carry over unchanged from the battle's own record (visit(
// keyframe field, record field)): the recorder copies them one way, the replay the
// other. What either side converts (the dealer, the ability, the time) stays out.

#include <cstddef>
#include <cstdint>

class NetPacket;
class NetReader;

namespace DataStructure {

// Where the unit's agent was sent, or the stop marker.
struct DestinationKeyframe {
  static constexpr float kStop = 9999.0f;
  float mTime = 0;
  float mX = 0, mY = 0, mZ = 0;
  static constexpr std::size_t kWireSize = 16;
  void Write(NetPacket& packet) const;
  void Read(NetReader& reader);

  template <class Key, class Visit>
  static void Fields(Key& key, Visit&& visit) {
    visit(key.mTime, key.mX, key.mY, key.mZ);
  }
};

// The unit's AI target changed.
struct TargetKeyframe {
  float mTime = 0;
  int32_t mTargetID = 0;
  static constexpr std::size_t kWireSize = 8;
  void Write(NetPacket& packet) const;
  void Read(NetReader& reader);

  template <class Key, class Visit>
  static void Fields(Key& key, Visit&& visit) {
    visit(key.mTime, key.mTargetID);
  }
};

// An ability of the unit was activated.
struct AbilityActivationKeyframe {
  float mTime = 0;
  int32_t mAbilityKind = 0;
  int32_t mTargetID = 0;
  static constexpr std::size_t kWireSize = 12;
  void Write(NetPacket& packet) const;
  void Read(NetReader& reader);

  template <class Key, class Visit>
  static void Fields(Key& key, Visit&& visit) {
    visit(key.mTime, key.mAbilityKind, key.mTargetID);
  }
};

// The unit took a damage.
struct DamageKeyframe {
  float mTime = 0;
  int32_t mInstigatorID = 0;
  int32_t mAbilityKind = 0;
  int16_t mDamageType = 0;
  int16_t mDamageFlag = 0;
  bool mMagic = false;
  bool mContact = false;
  float mNumberWithOverflow = 0;
  static constexpr std::size_t kWireSize = 22;
  void Write(NetPacket& packet) const;
  void Read(NetReader& reader);

  template <class Key, class Visit>
  static void Fields(Key& key, Visit&& visit) {
    visit(key.mTime, key.mInstigatorID, key.mAbilityKind, key.mDamageType, key.mDamageFlag, key.mMagic, key.mContact,
          key.mNumberWithOverflow);
  }
  // With a BattleDamage. The number is not among them: the recorder keeps the amount
  // before the target's limit, the replay deals it as the amount.
  template <class Key, class Damage, class Visit>
  static void Pair(Key& key, Damage& damage, Visit&& visit) {
    visit(key.mDamageType, damage.mType);
    visit(key.mDamageFlag, damage.mDamageFlag);
    visit(key.mMagic, damage.mMagicDamage);
    visit(key.mContact, damage.mContactDamage);
  }
};

// A battle effect was applied to the unit.
struct BattleEffectKeyframe {
  float mTime = 0;
  int32_t mInstigatorID = 0;
  int32_t mAbilityKind = 0;
  int16_t mEffectType = 0;
  int16_t mSpan = 0;
  float mDuration = 0;
  float mInputValue = 0;
  int32_t mInputValueInt = 0;
  bool mPurgeable = false;
  bool mCritical = false;
  float mCriticalIncreaseRate = 0;
  bool mDeflectable = false;
  bool mNoVisualEffect = false;
  static constexpr std::size_t kWireSize = 36;
  void Write(NetPacket& packet) const;
  void Read(NetReader& reader);

  template <class Key, class Visit>
  static void Fields(Key& key, Visit&& visit) {
    visit(key.mTime, key.mInstigatorID, key.mAbilityKind, key.mEffectType, key.mSpan, key.mDuration, key.mInputValue,
          key.mInputValueInt, key.mPurgeable, key.mCritical, key.mCriticalIncreaseRate, key.mDeflectable,
          key.mNoVisualEffect);
  }
  // With a BattleEffectApplier.
  template <class Key, class Applier, class Visit>
  static void Pair(Key& key, Applier& applier, Visit&& visit) {
    visit(key.mEffectType, applier.mType);
    visit(key.mSpan, applier.mSpan);
    visit(key.mDuration, applier.mDuration);
    visit(key.mInputValue, applier.mInputValue);
    visit(key.mInputValueInt, applier.mInputValueInt);
    visit(key.mPurgeable, applier.mCanBePurgedOrExpelled);
    visit(key.mCritical, applier.mCritical);
    visit(key.mCriticalIncreaseRate, applier.mCriticalIncreaseRate);
    visit(key.mDeflectable, applier.mCanBeDeflected);
    visit(key.mNoVisualEffect, applier.mNoVisualEffect);
  }
};

}  // namespace DataStructure

#pragma once
// The bodies of the battle keyframes that the recorder sends and the replay reads back:
// value records, each written after the keyframe type and the recording unit's battle
// id. Battle ids of 0 mean "none"; a destination of (9999, 9999, 9999) means a stop.

#include <cstdint>

class NetPacket;
class NetReader;

namespace DataStructure {

// Where the unit's agent was sent, or the stop marker.
struct DestinationKeyframe {
  static constexpr float kStop = 9999.0f;
  float mTime = 0;
  float mX = 0, mY = 0, mZ = 0;
  void Write(NetPacket& packet) const;  // 16 bytes
  void Read(NetReader& reader);
};

// The unit's AI target changed.
struct TargetKeyframe {
  float mTime = 0;
  int32_t mTargetID = 0;
  void Write(NetPacket& packet) const;  // 8 bytes
  void Read(NetReader& reader);
};

// An ability of the unit was activated.
struct AbilityActivationKeyframe {
  float mTime = 0;
  int32_t mAbilityKind = 0;
  int32_t mTargetID = 0;
  void Write(NetPacket& packet) const;  // 12 bytes
  void Read(NetReader& reader);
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
  void Write(NetPacket& packet) const;  // 22 bytes
  void Read(NetReader& reader);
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
  void Write(NetPacket& packet) const;  // 36 bytes
  void Read(NetReader& reader);
};

}  // namespace DataStructure

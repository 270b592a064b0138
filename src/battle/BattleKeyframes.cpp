#include "battle/BattleKeyframes.h"

#include "net/NetPacket.h"
#include "net/NetReader.h"

namespace DataStructure {

void DestinationKeyframe::Write(NetPacket& packet) const {
  packet.Push(mTime);
  packet.Push(mX);
  packet.Push(mY);
  packet.Push(mZ);
}

void DestinationKeyframe::Read(NetReader& reader) {
  mTime = reader.ReadF32();
  mX = reader.ReadF32();
  mY = reader.ReadF32();
  mZ = reader.ReadF32();
}

void TargetKeyframe::Write(NetPacket& packet) const {
  packet.Push(mTime);
  packet.Push(mTargetID);
}

void TargetKeyframe::Read(NetReader& reader) {
  mTime = reader.ReadF32();
  mTargetID = reader.ReadI32();
}

void AbilityActivationKeyframe::Write(NetPacket& packet) const {
  packet.Push(mTime);
  packet.Push(mAbilityKind);
  packet.Push(mTargetID);
}

void AbilityActivationKeyframe::Read(NetReader& reader) {
  mTime = reader.ReadF32();
  mAbilityKind = reader.ReadI32();
  mTargetID = reader.ReadI32();
}

void DamageKeyframe::Write(NetPacket& packet) const {
  packet.Push(mTime);
  packet.Push(mInstigatorID);
  packet.Push(mAbilityKind);
  packet.Push(mDamageType);
  packet.Push(mDamageFlag);
  packet.Push(static_cast<uint8_t>(mMagic ? 1 : 0));
  packet.Push(static_cast<uint8_t>(mContact ? 1 : 0));
  packet.Push(mNumberWithOverflow);
}

void DamageKeyframe::Read(NetReader& reader) {
  mTime = reader.ReadF32();
  mInstigatorID = reader.ReadI32();
  mAbilityKind = reader.ReadI32();
  mDamageType = reader.ReadI16();
  mDamageFlag = reader.ReadI16();
  mMagic = reader.ReadU8() != 0;
  mContact = reader.ReadU8() != 0;
  mNumberWithOverflow = reader.ReadF32();
}

void BattleEffectKeyframe::Write(NetPacket& packet) const {
  packet.Push(mTime);
  packet.Push(mInstigatorID);
  packet.Push(mAbilityKind);
  packet.Push(mEffectType);
  packet.Push(mSpan);
  packet.Push(mDuration);
  packet.Push(mInputValue);
  packet.Push(mInputValueInt);
  packet.Push(static_cast<uint8_t>(mPurgeable ? 1 : 0));
  packet.Push(static_cast<uint8_t>(mCritical ? 1 : 0));
  packet.Push(mCriticalIncreaseRate);
  packet.Push(static_cast<uint8_t>(mDeflectable ? 1 : 0));
  packet.Push(static_cast<uint8_t>(mNoVisualEffect ? 1 : 0));
}

void BattleEffectKeyframe::Read(NetReader& reader) {
  mTime = reader.ReadF32();
  mInstigatorID = reader.ReadI32();
  mAbilityKind = reader.ReadI32();
  mEffectType = reader.ReadI16();
  mSpan = reader.ReadI16();
  mDuration = reader.ReadF32();
  mInputValue = reader.ReadF32();
  mInputValueInt = reader.ReadI32();
  mPurgeable = reader.ReadU8() != 0;
  mCritical = reader.ReadU8() != 0;
  mCriticalIncreaseRate = reader.ReadF32();
  mDeflectable = reader.ReadU8() != 0;
  mNoVisualEffect = reader.ReadU8() != 0;
}

}  // namespace DataStructure

#pragma once
// BattleEffect: an effect present on a pawn, from the moment it is applied until it
// ends or is removed. The pawns and the ability are not owned: they belong to the
// battle, whose pawns outlive their effects.

#include <cstddef>
#include <cstdint>

#include "battle/BattleEffectSpan.h"
#include "platform/BlockRecycler.h"
#include "platform/Ref.h"
#include "tables/BattleEffectType.h"

class BattleAbility;
class BattlePawn;
class GameObject;

namespace DataStructure {

class BattleEffectApplier;

class BattleEffect {
 public:
  // Effects come and go all through a battle: their memory is reused.
  static void* operator new(std::size_t size) { return SharedBlockRecycler().Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { SharedBlockRecycler().Give(block, size); }

  BattleEffect() = default;
  // Takes what the applier describes; a new effect counts one merge and is neither
  // critical (whatever the applier says: the pawn rolls that) nor ignored.
  explicit BattleEffect(const BattleEffectApplier& applier);

  BattlePawn* mInstigator = nullptr;
  BattlePawn* mTarget = nullptr;
  BattleAbility* mAbility = nullptr;
  BattleEffectType mType = BattleEffectType::Nothing;
  BattleEffectSpan mSpan = BattleEffectSpan::None;
  float mDuration = 0;
  float mInputValue = 0;
  int32_t mInputValueInt = 0;
  bool mCanBePurgedOrExpelled = false;
  int32_t mMergeCounter = 0;          // applications merged into this effect
  float mEndTime = 0;                 // battle time at which a Timed effect ends
  float mEffectData = 0;              // current value (remaining barrier, heal given)
  float mEffectDataWithOverflow = 0;  // the value before limits
  float mTimer = 0;                   // time gathered towards the next periodic tick
  bool mCritical = false;
  bool mNoVisualEffect = false;
  Ref<GameObject> mVisualEffect;  // the object of what the presentation shows for it
  bool mIgnored = false;          // present but without effect for now
  uint64_t mSerial = 0;           // unique per effect made in the process; 0: none
};

}  // namespace DataStructure

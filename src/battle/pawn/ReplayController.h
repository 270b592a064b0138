#pragma once
// ReplayController: drives one unit of a replayed battle along its recorded tracks. The
// replay mode adds it to a spawned unit that has tracks and calls Setup. Every unpaused
// frame of InProgress it plays, on each track in the order destination, target,
// ability, damage, effect, the next record whose time lies strictly before the battle
// time: one record per track per frame, so a backlog is worked off one a frame. Damage
// is applied as recorded, never computed again; effects come from the records. Units
// the records name are looked up among the battle's units; a dealer that is not there
// skips its record through the mode's DataError. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "battle/PawnReplayInfo.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class BattlePawn;

class ReplayController : public Component {
 public:
  // The mode that owns the tracks; told when a record cannot be followed.
  class Host {
   public:
    virtual void DataError() = 0;

   protected:
    ~Host() = default;
  };

  static constexpr float kStrifeSpeedRanged = 1.5f;
  static constexpr float kStrifeSpeedMelee = 3.0f;
  // A destination farther than this from the origin (squared) is the stop marker.
  static constexpr float kStopSquaredLength = 100000000.0f;

  void Setup(Host* mode, std::shared_ptr<const PawnReplayInfo> info);

  // Index of the next unplayed record of each track.
  std::size_t destinationPointer() const { return mDestinationPointer; }
  std::size_t targetPointer() const { return mTargetPointer; }
  std::size_t abilityPointer() const { return mAbilityPointer; }
  std::size_t damagePointer() const { return mDamagePointer; }
  std::size_t battleEffectPointer() const { return mBattleEffectPointer; }
  float agentSpeedStrife() const { return mAgentSpeedStrife; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Play(const DataStructure::DestinationKeyframe& key);
  void Play(const DataStructure::TargetKeyframe& key);
  void Play(const DataStructure::AbilityActivationKeyframe& key);
  void Play(const DataStructure::DamageKeyframe& key);
  void Play(const DataStructure::BattleEffectKeyframe& key);
  void DataError();
  // The unit that dealt a recorded damage or effect; none, after DataError, when it is
  // not in the battle.
  BattlePawn* Dealer(int32_t id);

  Ref<BattlePawn> mOwner;
  Host* mMode = nullptr;
  std::shared_ptr<const PawnReplayInfo> mReplayInfo;
  std::size_t mDestinationPointer = 0;
  std::size_t mTargetPointer = 0;
  std::size_t mAbilityPointer = 0;
  std::size_t mDamagePointer = 0;
  std::size_t mBattleEffectPointer = 0;
  float mAgentSpeedStrife = kStrifeSpeedMelee;
};

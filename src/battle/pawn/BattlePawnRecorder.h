#pragma once
// BattlePawnRecorder: on a unit's host object in the battles that the server keeps a
// replay of (arena, guild war), sends one keyframe message per recorded event of its
// unit at once, stamped with the mode's battle time: destinations and stops of the
// agent, AI target changes, ability activations, damages taken and battle effects
// received. Nothing is buffered. The unit is taken when the recorder starts. Main thread only.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"

class BattleAbility;
class BattlePawn;
class BattlePawnView;
class NetPacket;
namespace DataStructure {
struct BattleDamage;
class BattleEffectApplier;
}  // namespace DataStructure

class BattlePawnRecorder : public Component {
 public:
  // Gives a spawned unit its recorder (once); the modes call it on PawnSpawn.
  static void AttachTo(BattlePawnView* pawn);

  void RecordDestination(float x, float y, float z);
  void TakeDamage(const DataStructure::BattleDamage& damage);
  void ApplyBattleEffect(const DataStructure::BattleEffectApplier& applier);
  void AbilityActivate(const BattleAbility& abi);
  // Compares the unit's AI target with the last recorded one and records a change.
  void RecordTarget(const BattlePawn* target);
  // Nothing is written: the stream goes out keyframe by keyframe.
  void WriteOutput(NetPacket& /*writer*/) const {}

  BattlePawn* owner() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  int32_t ownerID() const;

  Ref<BattlePawn> mOwner;
  Ref<BattlePawn> mCachedTarget;
};

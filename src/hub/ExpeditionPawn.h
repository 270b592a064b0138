#pragma once
// ExpeditionPawn: one team slot of an expedition stage. It holds the slot's hero and
// the hero's model under the slot's anchor, moved along the anchor's z axis by
// `position` (how far ahead of or behind its resting place the hero runs). The model
// arrives asynchronously from the hero's model bundle; the rig is set up for battle
// with the weapon of the hero's main loadout and runs while `SetRunning` says so.
// Attack picks the rig's attack clips in shuffled runs, every clip once per run.
// Cosmetic picks draw from the presentation's own generator (VisualRandom).
// Main thread only.

#include <memory>
#include <vector>

#include "battle/presentation/PawnModelLayout.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"

namespace Wrapper {
class Pawn;
}
struct AnimationClip;
class Component;

class ExpeditionPawn : public std::enable_shared_from_this<ExpeditionPawn> {
 public:
  static constexpr int layer = 13;
  static constexpr float effectLifetime = 0.4f;
  static constexpr float removeAfterDeath = 0.1f;

  // owner: the stage, which the model requests and timers are tied to.
  ExpeditionPawn(Component* owner, GameObject* pedestal);
  ~ExpeditionPawn();
  ExpeditionPawn(const ExpeditionPawn&) = delete;
  ExpeditionPawn& operator=(const ExpeditionPawn&) = delete;

  float position() const { return mPosition; }
  void SetPosition(float position);

  // The same hero again changes nothing; none removes the model.
  void SetPawn(const std::shared_ptr<Wrapper::Pawn>& pawn);
  // A model built from table rows (no hero): the row's own bundle and asset.
  void SetPawn(const std::shared_ptr<PawnTable::Data>& pawnData, const std::shared_ptr<GearTable::Data>& weaponData);
  void RemoveModel();
  void SetRunning(bool running);
  void Attack();
  void TakeHit();
  void Die();
  void Dispose();

  // Picks an index weighted by the weights (only positive ones can be picked), then
  // takes n - 1 from the picked weight and gives 1 to every other, so that each of n
  // indexes comes once in every run of n picks. -1 for an empty list.
  static int PickShuffled(std::vector<int>& weights);

  // Read back by the stage and by tests.
  const std::shared_ptr<Wrapper::Pawn>& pawn() const { return mPawn; }
  GameObject* modelRoot() const { return mModelRoot.Get(); }
  PawnModelLayout* modelLayout() const { return mModelLayout.Get(); }
  GameObject* pedestal() const { return mPedestal.Get(); }
  bool running() const { return mRunning; }
  bool disposed() const { return mDisposed; }
  // True while a hero or table row is set whose model has not arrived yet.
  bool loading() const { return mLoading; }
  const std::vector<int>& clipWeights() const { return mClipWeights; }

 private:
  void RequestModel(const std::string& bundle, const std::string& asset);
  void OnModelArrived(GameObject* model);
  void OnDeathTrigger();
  void SpawnEffect(const char* asset, bool withRotation);

  Component* mOwner;
  std::shared_ptr<Wrapper::Pawn> mPawn;
  std::shared_ptr<PawnTable::Data> mPawnData;
  std::shared_ptr<GearTable::Data> mWeaponData;
  Ref<GameObject> mPedestal;
  Ref<GameObject> mModelRoot;
  Ref<PawnModelLayout> mModelLayout;
  std::vector<std::shared_ptr<const AnimationClip>> mClips;
  std::vector<int> mClipWeights;
  bool mRunning = false;
  bool mLoading = false;
  float mPosition = 0.0f;
  bool mDisposed = false;
  unsigned mRequestSerial = 0;  // a model that arrives for an older request is dropped
};

#pragma once
// A model's clip catalogue: (kind, clip asset name) entries and the bundle holding the
// clips. It answers which standby, run, attack, special and directional move clips the
// model uses for a weapon (its gear row's sub type) with or without a shield. Several
// entries may share a kind; their order is kept. An entry whose clip does not load is
// left out. Authored on the model object:
//   {"type": "AnimationHolder", "properties": {"bundleName": "anim/pawn",
//     "clipInfos": [{"kind": 10, "asset": "Attack_2h_A"}, ...]}}
// Users: the rig, battle/abilities (auto attack clips), battle/ultras, battle (preloader).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/presentation/PawnAnimation.h"
#include "platform/Component.h"
#include "tables/GearTable.h"

struct AnimationClip;
class AnimatorOverrideController;

class AnimationHolder : public Component {
 public:
  struct ClipInfo {
    PawnAnimation mAnimType = PawnAnimation::Nothing;
    std::string mClipAssetName;
  };
  using Clip = std::shared_ptr<const AnimationClip>;

  std::string bundleName;
  std::vector<ClipInfo> mClipInfos;

  // Loaded through the bundle manager once, then kept by the holder.
  Clip LoadClip(const ClipInfo& info) const;
  std::vector<Clip> GetClipList(PawnAnimation kind) const;
  Clip GetClip(PawnAnimation kind) const;  // the first entry's
  std::optional<std::string> GetClipAssetName(PawnAnimation kind) const;

  // By weapon row (null: none) and shield. Lists are empty for a sub type that is not
  // a weapon kind.
  std::vector<Clip> GetAttackClip(const GearTable::Data* row, bool shield) const;
  std::vector<Clip> GetSpecialAttackClip(const GearTable::Data* row, bool shield) const;
  Clip GetStandbyClip(const GearTable::Data* row, bool shield) const;
  std::optional<std::string> GetStandybyClipAssetName(const GearTable::Data* row, bool shield) const;
  Clip GetRunClip(const GearTable::Data* row, bool shield) const;
  // Fills "MoveForward", "MoveBackward", "MoveLeft", "MoveRight" and "Standby" only when
  // all four move clips exist; true when it did.
  bool OverrideMoveClip(const GearTable::Data* row, bool shield, AnimatorOverrideController& overrides) const;

  static void Register();

 private:
  struct Kinds;
  static const Kinds* KindsOf(const GearTable::Data* row, bool shield);

  mutable std::map<std::string, Clip> mLoaded;  // by asset name; null for a failed load
};

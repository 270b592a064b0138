#pragma once
// BattlePreLoader: loads before the battle begins what would stall it when first
// needed: the common battle effects, and one unit, spawned locked on team 2, for every
// enemy description of the set-up record. The enemy proxies take their unit from it
// when they spawn. A component of the battle scene, reachable through Instance.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "battle/BattlePawnHandle.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class GameObject;
namespace DataStructure {
class BattlePawnProxyDesc;
}

class BattlePreLoader : public Component {
 public:
  struct AssetInfo {
    std::string_view mBundle;
    std::string_view mAsset;
  };
  // The common effects, in the order they are requested.
  static const std::array<AssetInfo, 37> mCommonAssets;

  // The live preloader: set when one wakes, cleared when it is destroyed.
  static Ref<BattlePreLoader> Instance;

  // Requests every common effect from the bundle manager, then logs "common effect loaded".
  static void LoadCommonEffect();
  // Once per preloader: the common effects, then one unit per enemy description of the
  // set-up record, in list order.
  void LoadAll();
  bool loaded() const { return mLoaded; }
  // Spawns the description's unit through the battle mode, team 2, locked, and keeps it
  // under the description (by identity), replacing an earlier one. Null is ignored.
  void LoadPawn(const std::shared_ptr<const DataStructure::BattlePawnProxyDesc>& desc);
  // The unit kept for the description, or null; it stays kept.
  BattlePawnView* AllocateBattlePawn(const DataStructure::BattlePawnProxyDesc& desc) const;
  // The preloader builds no pawn models: always null, and the unit builds its own.
  GameObject* AllocatePawnModel(int32_t /*kind*/, int32_t /*skin*/) const { return nullptr; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool mLoaded = false;
  std::unordered_map<const DataStructure::BattlePawnProxyDesc*, BattlePawnHandle> mPreloadBattlePawns;
};

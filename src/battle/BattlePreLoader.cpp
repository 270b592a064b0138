/*
 * Requests the shared battle effects and spawns enemy units ahead of time, keyed by the address of
 * their description. LoadAll drives both steps once, reading the descriptions from
 * BattlePersistentInfo and spawning through the mode held by BattleStatics, so both must be in
 * place before it runs. AllocateBattlePawn later looks the units up by that same address.
 */
#include "battle/BattlePreLoader.h"

#include <string>

#include "battle/BattleModeBase.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "core/ABM.h"
#include "model/BattlePawnProxyDesc.h"
#include "platform/Log.h"
#include "platform/TemplateAsset.h"

Ref<BattlePreLoader> BattlePreLoader::Instance;

// The size is fixed in the type: a further entry needs a larger count here and in the header, and
// a removed one a smaller count, or an entry with empty names would be requested.
const std::array<BattlePreLoader::AssetInfo, 37> BattlePreLoader::mCommonAssets{{
    {"effects", "E_Death_Ally"},          {"effects", "E_Death"},           {"effects", "E_Notice"},
    {"effects", "E_Movement_Dust"},       {"effects", "E_Splash"},          {"effects", "E_Barrier"},
    {"effects", "E_Buff_SpeedUp"},        {"effects", "E_Buff_SpeedDown"},  {"effects", "E_Buff_Invincible"},
    {"effects", "E_Buff_PhysicalImmune"}, {"effects", "E_ShadowCamo_1"},    {"effects", "E_Hit_Taken"},
    {"effects", "E_Barrier_Hit"},         {"effects", "E_Barrier_Shatter"}, {"effects", "E_Stun"},
    {"effects", "E_Healing_Spell"},       {"effects", "E_Debuff"},          {"effects", "E_UltraCharge"},
    {"effects", "E_Buff_Expel"},          {"effects", "E_Buff_Purge"},      {"effects", "E_Battle_Poison"},
    {"effects", "E_Battle_Burn"},         {"effects", "E_UltraCue_1"},      {"effects", "E_UltraCue_1_2"},
    {"effects", "E_UltraCue_1_3"},        {"effects", "E_UltraCue_1_4"},    {"effects", "E_UltraCue_2"},
    {"effects", "E_UltraCue_2_2"},        {"effects", "E_UltraCue_2_3"},    {"effects", "E_UltraCue_2_4"},
    {"effects", "E_UltraCue_3"},          {"effects", "E_UltraCue_4"},      {"effects", "E_UltraCue_5"},
    {"effects", "E_Blade_Trail_CCW"},     {"effects", "E_Blade_Trail_CW"},  {"effects", "E_Blade_Trail_Straight"},
    {"effects", "E_Splash_Constant"},
}};

void BattlePreLoader::Awake() { Instance = this; }

void BattlePreLoader::OnDestroy() {
  // If another preloader has woken in the meantime, Instance belongs to that one and must stay.
  if (Instance.Get() == this) Instance = nullptr;
}

void BattlePreLoader::LoadCommonEffect() {
  for (const auto& info : mCommonAssets) {
    (void)ABM::Prepare<TemplateAsset>(std::string(info.mBundle), std::string(info.mAsset));
  }
  Log::Info("common effect loaded");
}

void BattlePreLoader::LoadAll() {
  if (mLoaded) return;
  // Set before the work, so a repeated or nested call returns at once; descriptions added later
  // need their own LoadPawn.
  mLoaded = true;
  LoadCommonEffect();
  for (const auto& desc : BattlePersistentInfo::enemyProxyDescList()) LoadPawn(desc);
}

void BattlePreLoader::LoadPawn(const std::shared_ptr<const DataStructure::BattlePawnProxyDesc>& desc) {
  if (!desc) return;
  BattleModeBase* mode = BattleStatics::battleMode();
  if (!mode) return;
  mPreloadBattlePawns[desc.get()] = BattlePawnHandle(mode->SpawnFromPawnProxyDesc(desc, 2, true));
}

BattlePawnView* BattlePreLoader::AllocateBattlePawn(const DataStructure::BattlePawnProxyDesc& desc) const {
  // The address serves purely as a key, so an equal copy of the description finds nothing.
  const auto it = mPreloadBattlePawns.find(&desc);
  return it == mPreloadBattlePawns.end() ? nullptr : it->second.Get();
}

/*
 * Changes the gear in one slot of one run hero. Show keeps the loadout, gear type and sub type in
 * static members before it loads the scene, and the display overrides hand them to the screen once
 * it exists. BuildFilters then sets a sub type bit mask, RefreshList offers the pieces of the
 * run's pool that pass RealmGearFilter, and EquipSelected changes the loadout locally before it
 * tells the server. The slot belongs to the class, not to one screen, so a later Show replaces it.
 */
#include "mapmode/realm/UISystemRealmChangeGear.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/MenuSoundCollection.h"
#include "model/MapModeGearView.h"
#include "model/MapModeLoadoutView.h"
#include "model/PawnView.h"
#include "model/RealmGearView.h"
#include "model/RealmPawnView.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "state/LocalRealm.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIMenuSounds.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// Gives 0 for no lock, also when the hero has no row; locks count from 1.
int32_t LockedWeapon(const Wrapper::Pawn& pawn) { return pawn.data() ? pawn.data()->mLockWeaponType : 0; }

}  // namespace

void UISystemRealmChangeGear::Register() {
  auto r = ComponentRegistry::Register<UISystemRealmChangeGear>("UISystemRealmChangeGear");
  UISystem::AddProperties(r).Property("runtimeSprites", &UISystemRealmChangeGear::runtimeSprites);
  // value0: the run hero's id (its run loadout); value1: the gear type; value2: the sub type.
  RegisteredScreen::RegisterShow("UISystemRealmChangeGear", [](const RegisteredScreen::ShowArguments& a) {
    LoadoutPtr loadout = RunLoadout(a.value0);
    if (!loadout) Log::Warning("UISystemRealmChangeGear: the run has no hero {0}", a.value0);
    // A null loadout still reaches Show, which returns before it touches the stored slot.
    Show(std::move(loadout), static_cast<GearType>(a.value1), a.value2);
  });
}

UISystemRealmChangeGear::LoadoutPtr UISystemRealmChangeGear::RunLoadout(int32_t pawnId) {
  const auto pawn = LocalRealm::GetPawn(pawnId);
  if (!pawn) return nullptr;
  return pawn->loadout();
}

void UISystemRealmChangeGear::Show(LoadoutPtr loadout, GearType type, int32_t subType) {
  if (!loadout) return;
  mRunLoadout = std::move(loadout);
  mRunGearType = type;
  mRunSubType = subType;
  (void)SceneManager::LoadScene(kRealmSceneName, LoadSceneMode::Additive);
}

void UISystemRealmChangeGear::BuildFilters() {
  if (UIModuleTabBar* tabs = tabBar()) tabs->gameObject().SetActive(false);
  // The run offers every weapon type the class wields, or the locked one; armour keeps
  // to the slot's sub type; jewellery of any sub type fits.
  const int32_t lock = mPawn ? LockedWeapon(*mPawn) : 0;
  // The mask holds one bit per sub type, and & 31 keeps the shift inside an int. Armour of sub
  // type 2 gives 1 << 2 = 4; weapon lock 3 also gives 1 << 2 = 4, because locks start at 1.
  if (displayGearType() == GearType::Armor) mCurrentSubTypeFilter = 1 << (displaySubType() & 31);
  else if (displayGearType() == GearType::Weapon && lock > 0) mCurrentSubTypeFilter = 1 << ((lock - 1) & 31);
  else mCurrentSubTypeFilter = ~0;
}

bool UISystemRealmChangeGear::RealmGearFilter(const GearPtr& gear) const {
  const auto run = std::dynamic_pointer_cast<MapModeWrapper::Gear>(gear);
  // The cast fails for null and for pieces that are not run records, so both are refused before
  // the inherited filter runs.
  if (!run || run->obtainStatus() > 0 || run->markedForRemoval() || run->equipPawnId() > 0) return false;
  return GearFilter(gear);
}

void UISystemRealmChangeGear::RefreshList() {
  UIModuleGearListing* list = gearList();
  if (!list) return;
  std::vector<GearPtr> offered;
  for (const auto& gear : LocalRealm::gears())
    if (RealmGearFilter(gear)) offered.push_back(gear);
  // The span borrows from the local vector and is valid only until this method returns.
  list->Refresh(std::span<const GearPtr>(offered), true);
}

void UISystemRealmChangeGear::EquipSelected(const GearPtr& picked) {
  const auto loadout = std::dynamic_pointer_cast<MapModeWrapper::Loadout>(mRunLoadout);
  const auto gear = std::dynamic_pointer_cast<MapModeWrapper::Gear>(picked);
  if (!loadout || !gear || !mPawn) return;
  // The outcome is read from the piece's wearer afterwards, so the equip has to come before that
  // test.
  loadout->EquipGear(gear, 0);
  // A piece someone took meanwhile, or one marked for removal, is refused and not sent.
  if (gear->equipPawnId() != mPawn->id()) {
    Log::Warning("UISystemRealmChangeGear: gear {0} cannot be equipped", gear->id());
    return;
  }
  ServerRequest::RealmGearUse(mPawn->id(), gear->id(), 0);
  mCurrentGear = picked;
  UIMenuSounds::PlayMenuSound(menuSounds.get(), MenuSoundCollection::Type::Click, 1.0f);
}

/*
 * Changes the gem in one socket of a run hero. Show stores the loadout and the socket's place in
 * static members and then loads the scene, where the display overrides supply them. RefreshList
 * narrows the run's pool with GemFilter, and EquipSelected sets the chosen gem locally, checks
 * that it took, and only then sends the change.
 */
#include "mapmode/realm/UISystemRealmChangeGem.h"

#include <span>
#include <utility>
#include <vector>

#include "mapmode/realm/UISystemRealmChangeGear.h"
#include "model/MapModeGearView.h"
#include "model/MapModeLoadoutView.h"
#include "model/PawnView.h"
#include "model/RealmGearView.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "state/LocalRealm.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

void UISystemRealmChangeGem::Register() {
  using S = UISystemRealmChangeGem;
  auto r = ComponentRegistry::Register<S>("UISystemRealmChangeGem");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // value0: the run hero's id (its run loadout); value1: the socket.
  RegisteredScreen::RegisterShow("UISystemRealmChangeGem", [](const RegisteredScreen::ShowArguments& a) {
    auto loadout = UISystemRealmChangeGear::RunLoadout(a.value0);
    if (!loadout) Log::Warning("UISystemRealmChangeGem: the run has no hero {0}", a.value0);
    // The socket is narrowed to 16 bits, and a null loadout makes Show return at once.
    Show(std::move(loadout), static_cast<int16_t>(a.value1));
  });
}

void UISystemRealmChangeGem::Show(std::shared_ptr<Wrapper::Loadout> loadout, int16_t place) {
  if (!loadout) return;
  // Both statics must be set before the load, since the scene's screen takes its socket from them.
  mRunLoadout = std::move(loadout);
  mRunPlace = place;
  (void)SceneManager::LoadScene(kRealmSceneName, LoadSceneMode::Additive);
}

bool UISystemRealmChangeGem::GemFilter(const GearPtr& gear) const {
  const auto run = std::dynamic_pointer_cast<MapModeWrapper::Gear>(gear);
  // These run-only conditions come first; a null or non-run gem fails the cast and never reaches
  // the roster's filter.
  if (!run || run->markedForRemoval() || run->equipPawnId() > 0) return false;
  return UISystemChangeGem::GemFilter(gear);
}

void UISystemRealmChangeGem::RefreshList() {
  UIModuleGearListing* list = listing();
  if (!list) return;
  std::vector<GearPtr> offered;
  for (const auto& gear : LocalRealm::gears())
    if (GemFilter(gear)) offered.push_back(gear);
  list->Refresh(std::span<const GearPtr>(offered), true);
}

bool UISystemRealmChangeGem::EquipSelected() {
  const auto loadout = std::dynamic_pointer_cast<MapModeWrapper::Loadout>(mRunLoadout);
  const auto gem = std::dynamic_pointer_cast<MapModeWrapper::Gear>(mSelectedGem);
  if (!loadout || !gem || !mPawn) return false;
  // The same place goes to the local loadout and to the request below, so both name one socket.
  loadout->EquipGear(gem, mRunPlace);
  // A gem someone took meanwhile, or one marked for removal, is refused and not sent.
  if (gem->equipPawnId() != mPawn->id()) {
    Log::Warning("UISystemRealmChangeGem: gem {0} cannot be set", gem->id());
    return false;
  }
  ServerRequest::RealmGearUse(mPawn->id(), gem->id(), mRunPlace);
  // True means the gem was set locally and the request was issued, not that the server has
  // answered.
  return true;
}

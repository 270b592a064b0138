/*
 * Builds a sample hero with five pieces of gear in the local player's data, then shows it in three
 * panels placed side by side. The data must exist first: gear ids go into a loadout record, the
 * record becomes a loadout, and each panel gets the same hero and loadout through SetPawn, which
 * draws it and plays its entrance.
 */
#include "heroes/HeroPanelsShowcase.h"

#include <memory>

#include "heroes/UIModulePawnGear.h"
#include "heroes/UIModulePawnJewellery.h"
#include "heroes/UIModulePawnSkill.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/PawnInstance.h"
#include "model/PawnLoadoutInstance.h"
#include "model/PawnView.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/ShowcaseSetup.h"

namespace {

// Takes a fresh id for the piece and returns the id of the stored gear, or 0 when AddGear yields
// none.
int32_t AddGear(int32_t kind, int16_t level, int16_t quality) {
  DataStructure::GearInstance gi;
  gi.mID = LocalPlayer::NextGearID();
  gi.mKind = kind;
  gi.mLevel = level;
  gi.mQuality = quality;
  const auto gear = LocalPlayer::AddGear(gi);
  return gear ? gear->id() : 0;
}

// Returns null both when the template gives no object (logged) and when the object lacks the Panel
// component (not logged), so callers test the result before SetPawn.
template <class Panel>
Panel* BuildPanel(GameObject& parent, const char* path, float x, float y) {
  GameObject* object = Instantiate(Resources::Load(path), &parent);
  if (!object) {
    Log::Error("HeroPanelsShowcase: no template {0}", path);
    return nullptr;
  }
  if (RectTransform* rect = object->GetComponent<RectTransform>()) rect->SetAnchoredPosition({x, y});
  return object->GetComponent<Panel>();
}

}  // namespace

void HeroPanelsShowcase::Register() {
  auto r = ComponentRegistry::Register<HeroPanelsShowcase>("HeroPanelsShowcase");
  UISystem::AddProperties(r);
}

void HeroPanelsShowcase::PostInit() {
  ShowcaseSetup::OpenBundles(true);
  DataStructure::PawnInstance pi;
  pi.mID = LocalPlayer::NextPawnID();
  pi.mKind = 109;  // origin rarity 3
  pi.mRarity = 6;  // one passive slot open
  pi.mLevel = 30;
  const auto pawn = LocalPlayer::AddPawn(pi);
  if (!pawn) return;

  DataStructure::PawnLoadoutInstance record;
  record.mPawnID = pawn->id();
  int slot = 0;
  // Gear id and place share one index that advances per call: the weapon lands in entry 0 and the
  // passive, the fifth call, in entry 4. The order of the calls below therefore fixes the layout
  // of the record.
  const auto put = [&](int32_t gearID, int16_t place) {
    record.mGears[static_cast<std::size_t>(slot)] = gearID;
    record.mGearPlaces[static_cast<std::size_t>(slot)] = place;
    ++slot;
  };
  put(AddGear(40402, 12, 2), 0);  // suit weapon of rarity 4
  put(AddGear(50111, 8, 1), 0);   // plain body armour of rarity 1
  put(AddGear(60011, 1, 0), 0);   // amulet
  put(AddGear(21091, 1, 0), 0);   // its ultra
  put(AddGear(30011, 1, 0), 0);   // passive at place 0
  const auto loadout = LocalPlayer::AddLoadout(record);

  GameObject& root = gameObject();
  if (auto* gear = BuildPanel<UIModulePawnGear>(root, "Prefabs/Heroes/PawnGear", -630.0f, 0.0f))
    gear->SetPawn(pawn, loadout, true);
  if (auto* jewellery = BuildPanel<UIModulePawnJewellery>(root, "Prefabs/Heroes/PawnJewellery", 0.0f, 330.0f))
    jewellery->SetPawn(pawn, loadout, true);
  if (auto* skill = BuildPanel<UIModulePawnSkill>(root, "Prefabs/Heroes/PawnSkill", 630.0f, 0.0f))
    skill->SetPawn(pawn, loadout, true);
}

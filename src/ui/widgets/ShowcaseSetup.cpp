/*
 * Prepares developer screens without a server: opens the bundles, optionally loads tables and
 * attribute scales, and adds sample heroes, gear and objects. The records go into LocalPlayer,
 * which also hands out their ids.
 */
#include "ui/widgets/ShowcaseSetup.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "core/ABM.h"
#include "model/GearInstance.h"
#include "model/PawnInstance.h"
#include "net/ServerReplication.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SpriteBundle.h"
#include "platform/Template.h"
#include "state/LocalPlayer.h"
#include "tables/Table.h"

namespace ShowcaseSetup {

// OpenBundles copies the whole sample array into the module's, so the two sizes must agree.
static_assert(std::size(kSampleAttributeScales) == ServerReplication::PawnModule::kRarities);

void OpenBundles(bool loadTables) {
  ABM::StartUp();
  if (AssetBundle* art = ABM::Open(std::string(SpriteBundle::kBundleName))) SpriteBundle::Load(*art);
  if (!loadTables) return;
  Table::LoadAll();
  // Changes a copy of the module, which takes effect only through SetOfflineModules; the combat
  // module is handed back as it stands.
  ServerReplication::PawnModule pawnModule = ServerReplication::pawnModule();
  std::copy(std::begin(kSampleAttributeScales), std::end(kSampleAttributeScales),
            pawnModule.mAttributeScalePerRarity.begin());
  ServerReplication::SetOfflineModules(pawnModule, ServerReplication::combatModule());
}

void AddSampleRoster(const SampleRoster& roster) {
  if (!LocalPlayer::pawns().empty()) return;
  for (int i = 0; i < roster.count; ++i) {
    DataStructure::PawnInstance pi;
    pi.mID = LocalPlayer::NextPawnID();
    pi.mKind = 101 + i % 12;
    // With the default step of 3, heroes 0, 3 and 4 get rarities 1, 10 and 3, and the first ten
    // heroes cover all ten rarities.
    pi.mRarity = static_cast<int16_t>(1 + (i * roster.rarityStep) % 10);
    pi.mLevel = static_cast<int16_t>(roster.levelBase + i * roster.levelStep);
    if (roster.limitBreakEvery > 0 && i % roster.limitBreakEvery == 0) pi.mLimitBreakCount = 1;
    LocalPlayer::AddPawn(pi);
  }
}

std::shared_ptr<Wrapper::Gear> AddSampleGear(int32_t kind, int16_t level, int16_t quality) {
  DataStructure::GearInstance gi;
  gi.mID = LocalPlayer::NextGearID();
  gi.mKind = kind;
  gi.mLevel = level;
  gi.mQuality = quality;
  return LocalPlayer::AddGear(gi);
}

// An object without a RectTransform is still returned, only not positioned.
GameObject* Place(const char* path, GameObject& parent, float x, float y) {
  std::shared_ptr<const Template> source = Resources::Load(path);
  GameObject* object = source ? Instantiate(source, &parent) : nullptr;
  if (RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr) rect->SetAnchoredPosition({x, y});
  return object;
}

}  // namespace ShowcaseSetup

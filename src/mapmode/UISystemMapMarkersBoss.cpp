// The boss's place marker of the map HUD: its lock state and its team's heroes.

#include <algorithm>
#include <string>
#include <utility>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "mapmode/UISystemMapMarkers.h"
#include "model/PawnView.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UltraIcon.h"

// Fills a boss marker from two answers of the mode's screen: whether the boss is open, and which
// encounter row its kind reads. The constructor only stores its arguments; Refresh does the
// filling, first reached through Setup, and passes each occupied slot to FillSlot. The line-up and
// the fillers are rebuilt together on each pass.
UISystemMapMarkers::BossMarker::BossMarker(UISystemMapMarkers& owner, GameObject& root, GameObject& anchor,
                                           int32_t kind, int16_t level, ButtonCallback callback)
    : PlaceMarker(owner, root, anchor), mKind(kind), mLevel(level) {
  mCallback = std::move(callback);
}

// Defined here because the header only forward-declares UIInfoFiller::Pawn, and destroying the
// vector of unique pointers needs the complete type.
UISystemMapMarkers::BossMarker::~BossMarker() = default;

// Can be run again at any time. Without a root it keeps the former state; without a "Layout" child
// the lock state is still updated, but the line-up stays empty.
void UISystemMapMarkers::BossMarker::Refresh() {
  GameObject* root = mRoot.Get();
  if (!root) return;
  mLineUp.clear();
  mFillers.clear();
  mUnlocked = mOwner->BossUnlocked();
  if (GameObject* battle = root->Find("Button/Battle")) battle->SetActive(mUnlocked);
  if (GameObject* lock = root->Find("Button/Lock")) lock->SetActive(!mUnlocked);

  GameObject* layout = root->Find("Layout");
  if (!layout) return;
  // The leader first, then every other kind of enemy in table order.
  const auto row = mOwner->BossRow(mKind);
  // The pointers collected in shown belong to the row, so the local shared pointer must live until
  // the slots are filled.
  const RealmEncounterTable::EnemyDesc* leader = row ? row->leader() : nullptr;
  std::vector<const RealmEncounterTable::EnemyDesc*> shown;
  if (leader) {
    shown.push_back(leader);
    // Kinds are compared with the leader's only: for a leader of kind 7 and table kinds 7, 0, 9, 9
    // the team is 7, 9, 9.
    for (const RealmEncounterTable::EnemyDesc& enemy : row->mEnemyDesc)
      if (enemy.mPawnKind != 0 && enemy.mPawnKind != leader->mPawnKind) shown.push_back(&enemy);
  }
  // Slots without a hero are hidden, so that no empty card stands beside the team.
  const int slots = layout->childCount();
  for (int i = 0; i < slots; ++i) {
    GameObject* slot = layout->GetChild(i);
    if (!slot) continue;
    const bool filled = static_cast<std::size_t>(i) < shown.size();
    slot->SetActive(filled);
    if (!filled) continue;
    const RealmEncounterTable::EnemyDesc& hero = *shown[static_cast<std::size_t>(i)];
    FillSlot(*slot, hero.mPawnKind, static_cast<int16_t>(mLevel + hero.mLevelExtra));
    mLineUp.push_back(hero.mPawnKind);
  }
}

// The two halves are independent: without a sprite holder the pawn filler is skipped, but the
// ultra icon is still set.
void UISystemMapMarkers::BossMarker::FillSlot(GameObject& slot, int32_t pawnKind, int16_t level) {
  const UIRuntimeSpriteHolder* sprites = mOwner->runtimeSprites.Get();
  if (sprites) {
    auto filler = std::make_unique<UIInfoFiller::Pawn>(&slot, true, false, false);
    filler->Refresh(std::make_shared<Wrapper::Pawn>(pawnKind, 0, int16_t{1}, level), *sprites);
    mFillers.push_back(std::move(filler));
  }
  Image* icon = slot.GetComponentAt<Image>("UltraIcon");
  const auto hero = PawnTable::Get(pawnKind);
  if (!icon || !hero) return;
  // The last default gear that is an ultra.
  std::shared_ptr<const GearTable::Data> ultra;
  const int count = std::min<int>(hero->mNumDefaultGears, static_cast<int>(hero->mDefaultGear.size()));
  for (int i = 0; i < count; ++i) {
    auto gear = GearTable::Get(hero->mDefaultGear[static_cast<std::size_t>(i)]);
    // A later match replaces an earlier one, so with ultras at places 0 and 2 the one at 2 is
    // shown.
    if (gear && UltraIcon::IsUltra(*gear)) ultra = gear;
  }
  if (!ultra) return;
  UltraIcon::Show(*icon, *ultra);
  if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(icon, TooltipsType::ContentWithCaption)) {
    tip->SetCaption(Localization::Get(ultra->mNameID));
    tip->SetContent(Localization::Get(ultra->mDescID));
  }
}

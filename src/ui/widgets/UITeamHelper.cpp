/*
 * Shared helpers for team screens: sorting and filtering pawns, filling tab bars, reading and
 * editing a team's positions, and wiring a pawn listing for drag and drop. They keep no state of
 * their own and work on what the caller passes in, looking up pawns and teams through LocalPlayer.
 * A member id that yields no pawn there is treated as an empty position throughout.
 */
#include "ui/widgets/UITeamHelper.h"

#include <algorithm>
#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "model/TeamInstance.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "state/LocalPlayer.h"
#include "state/LocalTeamStrategy.h"
#include "tables/ClassTable.h"
#include "tables/PawnTable.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIModuleTabBar.h"

// A negative result puts a first. Each later key counts only when all earlier ones are equal: a
// level 30 pawn precedes a level 20 one whatever their rarity, while at equal levels the higher
// rarity wins.
int UITeamHelper::Compare(const PawnPtr& a, const PawnPtr& b) {
  // Empty pointers sort last: only a set gives -1, only b set gives 1, and two empty ones are
  // equal.
  if (!a || !b) return a ? -1 : (b ? 1 : 0);
  const auto descending = [](auto x, auto y) { return x == y ? 0 : (x > y ? -1 : 1); };
  const auto ascending = [](auto x, auto y) { return x == y ? 0 : (x < y ? -1 : 1); };
  if (int c = descending(a->level(), b->level())) return c;
  if (int c = descending(a->rarity(), b->rarity())) return c;
  if (int c = descending(a->limitBreakLevel(), b->limitBreakLevel())) return c;
  // A pawn without a table row counts as class 0 and so comes before those with a positive class.
  const int32_t ca = a->data() ? a->data()->mBaseClass : 0, cb = b->data() ? b->data()->mBaseClass : 0;
  if (int c = ascending(ca, cb)) return c;
  return ascending(a->kind(), b->kind());
}

bool UITeamHelper::PassesTabs(const Wrapper::Pawn& pawn, int32_t filteredClass, int32_t filteredFaction) {
  const PawnTable::Data* row = pawn.data().get();
  // A filter of 0 lets everything through. The class filter compares mLockWeaponType, not the
  // mBaseClass that Compare sorts by. A pawn without a table row fails any filter that is set.
  if (filteredClass != 0 && (!row || row->mLockWeaponType != filteredClass)) return false;
  if (filteredFaction != 0 && (!row || static_cast<int32_t>(row->mFaction) != filteredFaction)) return false;
  return true;
}

void UITeamHelper::AddClassTabs(UIModuleTabBar& tabs, const std::string& allCaption) {
  // The loop includes the last class, so three classes give Tab0 to Tab3, with Tab0 for all. A
  // missing row still adds a tab with an empty caption, which keeps tab positions equal to class
  // numbers.
  for (int32_t k = 0; k <= ClassTable::GetClassCount(); ++k) {
    const auto row = k == 0 ? nullptr : ClassTable::Get(k);
    const std::string caption = k == 0 ? allCaption : (row ? Localization::Get(row->mNameID) : std::string());
    if (GameObject* tab = tabs.AddButton(caption)) tab->SetName(TextFormat::Format("Tab{0}", k));
  }
}

void UITeamHelper::AddFactionTabs(UIModuleTabBar& tabs, const std::string& allCaption) {
  for (int32_t k = 0; k <= kFactionCount; ++k) {
    // The caption key is built from the number, so faction 2 reads "faction_name_2"; tab 0 takes
    // the caller's caption.
    const std::string caption = k == 0 ? allCaption : Localization::Get(TextFormat::Format("faction_name_{0}", k));
    if (GameObject* tab = tabs.AddButton(caption)) tab->SetName(TextFormat::Format("Tab{0}", k));
  }
}

std::vector<int16_t> UITeamHelper::SavedTeamIDs() {
  std::vector<int16_t> ids;
  // Slot 0 is left out and the upper bound is exclusive: a teamSlotNum of 4 checks ids 1, 2 and 3.
  for (int32_t id = 1; id < LocalPlayer::teamSlotNum(); ++id) {
    const auto team = LocalPlayer::GetTeam(id);
    if (!team) continue;
    // One member that still resolves to a pawn is enough; a team whose ids all lead nowhere is not
    // listed.
    const bool anyHero = std::any_of(team->mMembers.begin(), team->mMembers.end(),
                                     [](int32_t member) { return LocalPlayer::GetPawn(member) != nullptr; });
    if (anyHero) ids.push_back(static_cast<int16_t>(id));
  }
  return ids;
}

double UITeamHelper::ReadMembers(const DataStructure::TeamInstance& team, TeamPawns& pawns) {
  double rating = 0.0;
  for (size_t i = 0; i < pawns.size(); ++i) {
    // Every position is overwritten, with null where there is no pawn. Empty positions add
    // nothing, so ratings of 1200 and 800 beside empty places return 2000.
    pawns[i] = LocalPlayer::GetPawn(team.mMembers[i]);
    if (pawns[i]) rating += PowerRatingHelper::GetShownPowerRatingOf(*pawns[i]);
  }
  return rating;
}

std::vector<std::shared_ptr<TeamSynergyTable::Data>> UITeamHelper::ActiveSynergy(std::span<const PawnPtr> team) {
  std::vector<std::shared_ptr<PawnTable::Data>> rows;
  // Empty positions stay in the list as null rows, so a row's index is still its position in the
  // team.
  for (const PawnPtr& pawn : team) rows.push_back(pawn ? pawn->data() : nullptr);
  return TeamSynergyTable::GetActiveSynergy(rows);
}

int32_t UITeamHelper::FreePosition(const DataStructure::TeamInstance& team) {
  for (int32_t i = 0; i < kTeamSize; ++i)
    if (!LocalPlayer::GetPawn(team.mMembers[static_cast<size_t>(i)])) return i;
  // A full team gives -1, which callers have to rule out before PlacePawn, where the position
  // becomes an unsigned index.
  return -1;
}

void UITeamHelper::PlacePawn(DataStructure::TeamInstance& team, int32_t position, const Wrapper::Pawn& pawn) {
  const auto p = static_cast<size_t>(position);
  // The three arrays share one index and are written together. Resetting the preset keeps the
  // previous occupant's choice from passing to the new pawn.
  team.mMembers[p] = pawn.id();
  const auto loadout = pawn.mainLoadout();
  team.mLoadouts[p] = loadout ? loadout->id() : 0;
  team.mStrategyPreset[p] = 0;
}

void UITeamHelper::ClearPosition(DataStructure::TeamInstance& team, int32_t position) {
  const auto p = static_cast<size_t>(position);
  team.mMembers[p] = 0;
  team.mLoadouts[p] = 0;
  team.mStrategyPreset[p] = 0;
}

void UITeamHelper::SetUpTeamListing(UIModulePawnListing& team, GameObject* dragTemplate,
                                    std::function<void(const PawnPtr&)> onTap,
                                    std::function<void(const PawnPtr&, int32_t position)> onDrop) {
  // The callbacks hold a Ref because they are stored and run later; if the listing is gone by
  // then, they do nothing.
  const Ref<UIModulePawnListing> listing(&team);
  team.SetIndividualDropbox(true);
  team.SetIndividualDropboxCallback([listing, onDrop = std::move(onDrop)](PointerEventData& data, int32_t position) {
    if (UIModulePawnListing* list = listing.Get()) onDrop(list->ConvertPointerDataToPawn(data), position);
  });
  // The individual drop boxes are switched on only for the length of a drag.
  team.SetBeginDragCallback([listing] {
    if (UIModulePawnListing* list = listing.Get()) list->ActivateIndividualDropbox();
  });
  team.SetEndDragCallback([listing] {
    if (UIModulePawnListing* list = listing.Get()) list->DeactivateIndividualDropbox();
  });
  team.SetTapEntryCallback(std::move(onTap));
  if (dragTemplate) team.ProvideDragTemplate(dragTemplate);
}

void UITeamHelper::PlaySetOnPosition(UIModulePawnListing* team, int32_t position) {
  if (!team) return;
  if (UIModulePawnListing::PawnEntry* entry = team->GetEntry(position); entry && entry->mAnimator)
    entry->mAnimator->SetTrigger("Set");
}

void UITeamHelper::RefreshStrategyMarkers(UIModulePawnListing* team, const DataStructure::TeamInstance* current,
                                          std::array<Ref<GameObject>, 4>& markers) {
  // All markers are looked up afresh on each call, so none is left from an earlier state of the
  // listing; without a team or an entry the marker becomes null.
  for (int32_t i = 0; i < kTeamSize; ++i) {
    UIModulePawnListing::PawnEntry* entry = team ? team->GetEntry(i) : nullptr;
    GameObject* object = entry ? entry->object() : nullptr;
    markers[static_cast<size_t>(i)] = Ref<GameObject>(object ? object->Find("Arrange/StrategyPos") : nullptr);
  }
  const auto setting = current ? LocalTeamStrategy::GetSetting(current->mID) : nullptr;
  // Without a team or a saved setting, every marker found is hidden.
  for (int32_t i = 0; i < kTeamSize; ++i)
    if (GameObject* marker = markers[static_cast<size_t>(i)].Get())
      marker->SetActive(setting && setting->PositionInUse(i));
}

GameObject* UITeamHelper::PlaceMarker(GameObject* source, GameObject& entry, const char* name) {
  if (!source) return nullptr;
  // Each call makes a new clone under the entry, so two calls leave two markers. The clone is
  // activated in case the source is kept inactive as a template.
  GameObject* clone = Instantiate(*source, &entry);
  clone->SetName(name);
  clone->SetActive(true);
  if (auto* r = clone->GetComponent<RectTransform>()) r->SetAnchoredPosition({0.0f, 0.0f});
  return clone;
}

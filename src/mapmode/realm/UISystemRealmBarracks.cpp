/*
 * Supplies the run's party rules to DragTeamScreen, with the heroes in LocalRealm as the only
 * store. CurrentTeam and ListedPawns read the party and the bench from there, PlaceInSlot and
 * RemoveFromTeam write party orders straight back, and SendTeam passes on the result. Because this
 * class keeps no copy of the party, the drags, the closing check and the request all work from the
 * same state.
 */
#include "mapmode/realm/UISystemRealmBarracks.h"

#include <array>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "mapmode/realm/RealmMode.h"
#include "model/RealmPawnView.h"
#include "model/ServerRequestBattle.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalRealm.h"
#include "ui/widgets/UITeamHelper.h"

// ---- Rules ------------------------------------------------------------------------------

int16_t UISystemRealmBarracks::IndexInCurrentTeam(int32_t pawnID) {
  const LocalRealm::PawnPtr pawn = LocalRealm::GetPawn(pawnID);
  if (!pawn || !pawn->recruited()) return -1;
  // An order the server sent outside the four slots holds no slot (the party ignores it).
  const int16_t order = pawn->partyOrder();
  return order >= 0 && order < LocalRealm::kPartySize ? order : int16_t{-1};
}

// ---- Creation ---------------------------------------------------------------------------

void UISystemRealmBarracks::Init() {
  DragTeamScreen::Init();
  GameObject& root = gameObject();
  mSizeLabel = Ref<Text>(root.GetComponentAt<Text>("Window/Content/BarrackSize"));
  const auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Window/Header/Title", "realm_barracks_title");
  label("Window/TeamSection/Caption", "realm_barracks_party");
  label("Window/TeamSection/ButtonSettings/Label", "realm_barracks_settings");
  label("Window/Content/Caption", "realm_barracks_bench");
  label("Window/Hint", "realm_barracks_hint");
}

// ---- The party --------------------------------------------------------------------------

DragTeamScreen::TeamSlots UISystemRealmBarracks::CurrentTeam() const {
  const LocalRealm::Party slots = LocalRealm::party();
  TeamSlots shown;
  // Bounded by both lengths, so neither array is overrun if their sizes ever differ.
  for (std::size_t i = 0; i < slots.size() && i < shown.size(); ++i) shown[i] = slots[i];
  return shown;
}

std::vector<DragTeamScreen::PawnPtr> UISystemRealmBarracks::ListedPawns() const {
  const std::vector<LocalRealm::PawnPtr> recruited = LocalRealm::recruitedPawns();
  return {recruited.begin(), recruited.end()};
}

void UISystemRealmBarracks::OnMainListRefreshed() {
  if (Text* size = mSizeLabel.Get())
    size->SetText(TextFormat::Format(Localization::Get("realm_barracks_size"), LocalRealm::recruitedPawns().size(),
                                     LocalRealm::pawns().size()));
}

bool UISystemRealmBarracks::IsFallen(const Wrapper::Pawn& pawn) const {
  // A pawn that is not a run hero fails the cast and counts as not fallen.
  const auto* hero = dynamic_cast<const MapModeWrapper::Pawn*>(&pawn);
  return hero && !hero->alive();
}

bool UISystemRealmBarracks::PlaceInSlot(const PawnPtr& dragged, int32_t slot) {
  if (!dragged || slot < 0 || slot >= LocalRealm::kPartySize) return false;
  // The dragged hero is looked up again by id, so that the order is written to the hero in the
  // Realm cache, whatever object the drag carried.
  const LocalRealm::PawnPtr pawn = LocalRealm::GetPawn(dragged->id());
  if (!pawn || !pawn->recruited()) return false;
  const int16_t from = IndexInCurrentTeam(pawn->id());
  // Dropping a hero on its own slot is no edit. Each false in this method comes before the first
  // change, so false means that the party is as it was.
  if (from == slot) return false;
  UITeamHelper::PlaySetOnPosition(partyList(), slot);
  // A hero whose stored order lies outside the four slots has -1 here, so it skips the swap and is
  // placed like one from the bench.
  if (from >= 0) {
    LocalRealm::SwapPawnsInParty(from, slot);
    return true;
  }
  // From the bench: whoever holds the slot goes to the bench (every holder, so that the
  // slot has one hero whatever the server sent).
  for (const LocalRealm::PawnPtr& other : LocalRealm::pawns())
    if (other != pawn && other->recruited() && other->partyOrder() == slot) other->SetOrder(-1);
  // Set once the slot is free: when bench hero B is dropped on slot 2 held by A, the loop gives A
  // the order -1 and then B gets 2.
  pawn->SetOrder(static_cast<int16_t>(slot));
  return true;
}

bool UISystemRealmBarracks::RemoveFromTeam(const PawnPtr& dragged) {
  const LocalRealm::PawnPtr pawn = LocalRealm::GetPawn(dragged->id());
  if (!pawn) return false;
  // Only this hero's order changes. The others keep their slots, so removing the hero of slot 1
  // leaves a gap there and nobody moves up.
  pawn->SetOrder(-1);
  return true;
}

// ---- Closing ----------------------------------------------------------------------------

void UISystemRealmBarracks::OnButtonClose() {
  if (closing()) return;
  if (!LocalRealm::partyIsEmpty()) {
    Close(closeLinger);
    return;
  }
  // A party without a living hero could not walk the map: the player fixes it first.
  ShowNotice(Localization::Get("realm_party_invalid"));
}

void UISystemRealmBarracks::SendTeam() {
  // There may be no running Realm mode, as other modes open this screen too. Then no walkers are
  // refreshed, but the server still gets the party.
  if (RealmMode* running = RealmMode::instance()) running->RefreshPlayerParty();
  const LocalRealm::Party slots = LocalRealm::party();
  // Starts as all nulls, and the index is the slot: with slots 0 and 2 taken, the request gets
  // hero, null, hero, null. The raw pointers come from slots, which stays in scope until the call
  // returns.
  std::array<const Wrapper::Pawn*, LocalRealm::kPartySize> party{};
  for (std::size_t i = 0; i < slots.size(); ++i) party[i] = slots[i].get();
  ServerRequest::RealmPartyUpdate(party);
}

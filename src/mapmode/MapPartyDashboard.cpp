/*
 * Draws a map mode's party into up to four slot entries and keeps them current by polling, not by
 * being told of changes. Init must run first, since it builds the entries from the children of
 * "Layout"; until then Refresh and Tick find nothing to draw. Both take the heroes from the
 * virtual party() and hand them to the entries, which remember the energy, capacity and alive
 * state last drawn and redraw when these differ. Taps run the other way, from an entry back to the
 * owner's OpenPawn.
 */
#include "mapmode/MapPartyDashboard.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/PawnView.h"
#include "model/RealmPawn.h"
#include "model/RealmPawnView.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/RawImage.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

// ---- Entry -----------------------------------------------------------------------------

MapPartyDashboard::PawnEntry::PawnEntry(MapPartyDashboard& owner, GameObject& root) : mOwner(owner), mRoot(&root) {
  mInfoFiller = std::make_unique<UIInfoFiller::Pawn>(&root, true, true, false);
  mInfoFiller->noGlare(true);
  if (GameObject* icon = root.FindDeep("Icon")) mIcon = Ref<RawImage>(icon->GetComponent<RawImage>());
  // The listener captures this entry by address. That address stays put because entries cannot be
  // copied and the dashboard holds each one through a unique_ptr.
  if (Button* thumbnail = root.GetComponentAt<Button>("Thumbnail"))
    thumbnail->onClick().AddListener(Ref<Object>(&owner), [this] { OnButtonThumbnail(); });
  else Log::Warning("{0}: the slot {1} has no \"Thumbnail\" button; it takes no taps.", owner.logOwner(), root.name());
}

// Defined here because the header only forward-declares UIInfoFiller::Pawn, and the unique_ptr
// needs the full type to delete it.
MapPartyDashboard::PawnEntry::~PawnEntry() = default;

void MapPartyDashboard::PawnEntry::Refresh(std::shared_ptr<RealmWrapper::Pawn> pawn) {
  mPawn = std::move(pawn);
  Redraw();
}

// The cached values are stored before the sprite check, so a dashboard without sprites logs once
// per redraw and not on every frame.
void MapPartyDashboard::PawnEntry::Redraw() {
  if (const RealmWrapper::Pawn* hero = mPawn.get()) {
    mCachedAlive = hero->alive();
    mCachedEnergy = mCachedAlive ? hero->energy() : int16_t{0};
    mCachedMaxEnergy = hero->maxEnergy();
  } else {
    // An empty slot counts as alive, which keeps its icon from being greyed out.
    mCachedEnergy = 0;
    mCachedMaxEnergy = 1;
    mCachedAlive = true;
  }
  if (const UIRuntimeSpriteHolder* sprites = mOwner.runtimeSprites.Get()) mInfoFiller->Refresh(mPawn, *sprites);
  else
    Log::Warning("{0}: no run-time sprites are set; the slot {1} stays as it was.", mOwner.logOwner(),
                 mRoot ? mRoot->name() : std::string("?"));
  if (RawImage* icon = mIcon.Get()) icon->SetMaterial(mCachedAlive ? nullptr : mOwner.grayoutMaterial);
}

// Energy is read by the same rule as in Redraw, 0 for a dead hero. With a different rule a dead
// hero with energy left would never match the cache and would redraw every frame.
void MapPartyDashboard::PawnEntry::Tick() {
  const RealmWrapper::Pawn* hero = mPawn.get();
  if (!hero) return;
  const bool alive = hero->alive();
  const int16_t energy = alive ? hero->energy() : int16_t{0};
  if (energy != mCachedEnergy || hero->maxEnergy() != mCachedMaxEnergy || alive != mCachedAlive) Redraw();
}

// Reads the material really on the icon, so it is false for a dead hero when no grey-out material
// is set.
bool MapPartyDashboard::PawnEntry::greyedOut() const {
  const RawImage* icon = mIcon.Get();
  return icon && mOwner.grayoutMaterial && icon->material() == mOwner.grayoutMaterial;
}

void MapPartyDashboard::PawnEntry::OnButtonThumbnail() {
  if (mPawn) mOwner.OpenPawn(*mPawn);  // an empty slot ignores taps
}

// ---- Screen ----------------------------------------------------------------------------

MapPartyDashboard::MapPartyDashboard() = default;
MapPartyDashboard::~MapPartyDashboard() = default;

MapPartyDashboard* MapPartyDashboard::FindUnder(GameObject* hudRoot) {
  GameObject* object = hudRoot ? hudRoot->FindDeep(kObjectName) : nullptr;
  return object ? object->GetComponent<MapPartyDashboard>() : nullptr;
}

void MapPartyDashboard::RefreshUnder(GameObject* hudRoot, std::string_view modeName) {
  if (MapPartyDashboard* dashboard = FindUnder(hudRoot)) dashboard->Refresh();
  else Log::Warning("{0}: no party dashboard under the map's HUD; the party is not shown.", modeName);
}

MapPartyDashboard::Party MapPartyDashboard::party() { return LocalRealm::party(); }

// Views are kept in mTeamViews and updated in place. Tick compares slots by pointer, so building
// new views on each call would force a full refresh every frame.
MapPartyDashboard::Party MapPartyDashboard::ActiveTeamWithHealth(float (*hpPercent)(int32_t pawnId)) {
  const auto team = LocalPlayer::pawnsInActiveTeam();
  for (int i = 0; i < kSlots; ++i) {
    const auto& hero = team[static_cast<std::size_t>(i)];
    auto& view = mTeamViews[static_cast<std::size_t>(i)];
    if (!hero) {
      view.reset();
      continue;
    }
    // Keyed on the hero's id: a different hero in this slot gets a new record and view, and the
    // changed pointer makes Tick refresh the entry.
    if (!view || view->originalID() != hero->id()) {
      auto record = std::make_shared<DataStructure::RealmPawn>();
      record->mOriginalID = hero->id();
      record->mInstance = hero->instance();
      record->mPartyOrder = static_cast<int16_t>(i);
      view = std::make_shared<RealmWrapper::Pawn>(std::move(record));
    }
    DataStructure::RealmPawn& run = view->realm();
    const float stored = hpPercent(hero->id());
    const bool alive = stored > 0.000001f;
    run.mFlags = alive ? RealmPawnFlags::Recruited
                       : static_cast<RealmPawnFlags>(static_cast<int32_t>(RealmPawnFlags::Recruited) |
                                                     static_cast<int32_t>(RealmPawnFlags::Death));
    // Clamping keeps the lost energy between 0 and the capacity. With capacity 100, a stored 0.254
    // rounds to 25 left, so 75 is lost; a stored 1.2 loses 0.
    const float health = std::clamp(stored, 0.0f, 1.0f);
    const int16_t capacity = view->maxEnergy();
    run.mLostEnergy = static_cast<int16_t>(capacity - std::lround(static_cast<float>(capacity) * health));
  }
  return mTeamViews;
}

void MapPartyDashboard::OpenPawn(const RealmWrapper::Pawn& pawn) {
  // The barracks first, so that the hero's detail opens above it.
  RegisteredScreen::OpenScene(kBarracksScreen, kBarracksScene);
  RegisteredScreen::ShowArguments hero;
  hero.value0 = pawn.id();
  RegisteredScreen::OpenScene(kPawnScreen, kPawnScene, hero);
}

void MapPartyDashboard::Init() {
  GameObject* layout = gameObject().Find("Layout");
  for (int i = 0; i < kSlots; ++i) {
    // A missing child leaves this slot's entry null, which is why every loop over the entries
    // checks for null.
    GameObject* slot = layout && i < layout->childCount() ? layout->GetChild(i) : nullptr;
    if (!slot) {
      Log::Warning("{0}: \"Layout\" has no child {1}; that party slot is not shown.", logOwner(), i);
      continue;
    }
    mPawnEntries[i] = std::make_unique<PawnEntry>(*this, *slot);
  }
  AddEvent(EventEnum::RealmStateChange, &MapPartyDashboard::HandleStateChange);
}

void MapPartyDashboard::Refresh() {
  const Party slots = party();
  for (int i = 0; i < kSlots; ++i)
    if (PawnEntry* e = mPawnEntries[i].get()) e->Refresh(slots[i]);
}

const MapPartyDashboard::PawnEntry* MapPartyDashboard::entry(int slot) const {
  return slot >= 0 && slot < kSlots ? mPawnEntries[slot].get() : nullptr;
}

void MapPartyDashboard::Tick(float) {
  // The slots follow the cache too: a hero moved, added or replaced by a new list shows
  // without waiting for the mode's next refresh.
  const Party slots = party();
  for (int i = 0; i < kSlots; ++i) {
    PawnEntry* e = mPawnEntries[i].get();
    if (!e) continue;
    // Compares objects, not ids: the same hero in a new view also refreshes. Changes inside the
    // same object are left to the entry's own Tick.
    if (e->pawn() != slots[i]) e->Refresh(slots[i]);
    else e->Tick();
  }
}

void MapPartyDashboard::TransitionIn() { gameObject().SetActive(true); }

void MapPartyDashboard::TransitionOut() { gameObject().SetActive(false); }

// Other states leave the dashboard shown or hidden as it was.
void MapPartyDashboard::HandleStateChange(RealmModeState state) {
  if (state == RealmModeState::Combat) TransitionOut();
  else if (state == RealmModeState::Explore) TransitionIn();
}

/*
 * Builds one row of places per wish list and a single candidate panel that all rows share. A tap
 * on a place points the panel at that row's faction; releasing a candidate edits the wish list
 * first and then refreshes the cells that show it, since candidates read their selection back from
 * the list. Click and pointer listeners hold the screen and indices instead of cell pointers, and
 * look the cell up through team, pawn and entry when they fire, because a row destroys and
 * recreates its places on refresh. TransitionOut hands the lists to the server request.
 */
#include "summon/UISystemWishList.h"

#include <algorithm>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "core/Localization.h"
#include "model/ServerRequestProgress.h"
#include "model/WishListTeamInstance.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/EventTrigger.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "state/LocalPlayer.h"
#include "summon/UISystemSummon.h"
#include "tables/FactionTable.h"
#include "tables/PawnHandbookTable.h"
#include "tables/PawnTable.h"
#include "tables/SummonPoolTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace wishlist {

constexpr glm::vec4 kShownColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kClearColor{1.0f, 1.0f, 1.0f, 0.0f};
// Hero kinds stay below this, so adding it sorts a kind after every first-group kind.
constexpr int32_t kSecondGroupOffset = 1000;

using WidgetRefs::At;
using WidgetRefs::SetShown;

bool ValidFaction(int32_t faction) { return faction >= 1 && faction <= UISystemWishList::kFactionCount; }

int32_t FactionOf(const PawnTable::Data& row) { return static_cast<int32_t>(row.mFaction); }

}  // namespace wishlist

// ---- Screen -------------------------------------------------------------------------------

void UISystemWishList::Register() {
  auto registration = ComponentRegistry::Register<UISystemWishList>("UISystemWishList");
  UISystem::AddProperties(registration);
  registration.Property("runtimeSprites", &UISystemWishList::runtimeSprites)
      .Property<nlohmann::ordered_json>(
          "mFactionBgList",
          [](UISystemWishList& s, const nlohmann::ordered_json& v) {
            std::vector<std::string> sprites;
            // A value that is not an array is read as an empty one and clears the list. The new
            // names are assigned only after the loop, so a single entry that is not a string
            // leaves the previous list as it was.
            for (const auto& e : v.is_array() ? v : nlohmann::ordered_json::array()) {
              if (!e.is_string()) return Log::Warning("UISystemWishList: mFactionBgList is not a list of sprite names");
              sprites.push_back(e.get<std::string>());
            }
            s.mFactionBgList = std::move(sprites);
          },
          [](const UISystemWishList& s) { return nlohmann::ordered_json(s.mFactionBgList); });
  RegisteredScreen::RegisterShow("UISystemWishList", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemWishList::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// Walks the pool's entries and drops kinds with another minimum rarity, without a hero row or with
// a faction outside 1 to 5; the faction check also keeps the array index in range. Without the
// pool all five lists stay empty.
UISystemWishList::CandidateLists UISystemWishList::BuildCandidateLists() {
  CandidateLists lists;
  const auto pool = SummonPoolTable::Get(kCandidatePool);
  if (!pool) return lists;
  for (const auto& [kind, entry] : pool->mEntries) {
    if (entry.GetMinSummonRarity() != mcMinSummonRarity) continue;
    const auto row = PawnTable::Get(kind);
    if (!row || !wishlist::ValidFaction(wishlist::FactionOf(*row))) continue;
    lists[static_cast<size_t>(wishlist::FactionOf(*row) - 1)].push_back(kind);
  }
  // Kind 12 of the first origin rarity keeps the key 12, while kind 7 of another rarity gets 1007,
  // so 12 is listed before 7.
  const auto key = [](int32_t kind) {
    return PawnHandbookTable::GetOriginRarity(kind) == kFirstOriginRarity ? kind : kind + wishlist::kSecondGroupOffset;
  };
  for (auto& list : lists) std::ranges::stable_sort(list, {}, key);
  return lists;
}

void UISystemWishList::Init() {
  GameObject& root = gameObject();
  if (Button* close = root.GetComponentAt<Button>("Window/ButtonClose"))
    close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Text* title = root.GetComponentAt<Text>("Window/Title")) title->SetText(Localization::Get("wishlist_title"));
  if (Text* hint = root.GetComponentAt<Text>("Window/Hint")) hint->SetText(Localization::Get("wishlist_hint"));

  GameObject* layout = root.Find("Window/Scroll/Viewport/Layout");
  mTeamLayout = Ref<GameObject>(layout);
  GameObject* teamTemplate = layout ? layout->Find("TeamTemplate") : nullptr;
  const auto& teams = LocalPlayer::wishListTeams();
  mRivalEntries.reserve(teams.size());
  if (teamTemplate) {
    // The slot is the row's position in mRivalEntries. team() finds rows by it, so both must
    // advance together.
    int32_t slot = 0;
    for (const auto& [faction, team] : teams) {
      GameObject* row = Instantiate(*teamTemplate, layout);
      row->SetName("Team" + std::to_string(slot));
      row->SetActive(true);
      mRivalEntries.push_back(std::make_unique<TeamEntry>(*this, *row, slot, team.mFaction));
      ++slot;
    }
    teamTemplate->SetActive(false);
  }

  // Without this object mStandbyPawn stays null, and the tap handlers then do nothing.
  if (GameObject* content = root.Find("Window/Content")) {
    mStandbyPawn = std::make_unique<StandbyPawn>(*this, *content);
    // Folded until the first tap on a place unfolds it.
    content->transform().SetLocalScale(glm::vec3(1.0f, 0.0f, 1.0f));
  }
}

// Runs whenever the screen closes: the lists changed while it was open go to the server.
void UISystemWishList::TransitionOut() {
  AnimatedScreen::TransitionOut();
  std::vector<DataStructure::WishListTeamInstance*> teams;
  // Passes every list, edited or not; nothing is filtered here. The map is only read for its
  // factions, and the editable instances come from EditWishListTeam.
  for (const auto& [faction, team] : LocalPlayer::wishListTeams())
    teams.push_back(LocalPlayer::EditWishListTeam(faction));
  ServerRequest::WishListUpdate(teams);
}

void UISystemWishList::OnButtonClose() {
  // A further tap while the screen is closing must neither close it again nor refresh the hall a
  // second time.
  if (closing()) return;
  Close(kCloseLinger);
  if (UISystemSummon* hall = UISystemSummon::Current()) hall->RefreshEffect();
}

UISystemWishList::TeamEntry* UISystemWishList::team(int32_t slot) const {
  if (slot < 0 || slot >= static_cast<int32_t>(mRivalEntries.size())) return nullptr;
  return mRivalEntries[static_cast<size_t>(slot)].get();
}

DataStructure::WishListTeamInstance* UISystemWishList::WishListOf(int32_t faction) {
  return LocalPlayer::EditWishListTeam(faction);
}

void UISystemWishList::SetupFactionIcon(Image* image, int32_t faction) const {
  if (!image) return;
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  // Without a holder or a sprite for the faction the image gets an empty sprite name, so a reused
  // cell does not keep the icon of an earlier hero.
  const auto sprite = sprites ? sprites->GetFactionSprite(faction) : std::nullopt;
  image->SetSprite(sprite ? *sprite : std::string());
}

void UISystemWishList::SetupEmptyBackground(Image* image) const {
  if (!image) return;
  if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get())
    image->SetSprite(UIRuntimeSpriteHolder::At(sprites->pawnRarityIconBg, 0));
}

// ---- Wish-list rows and their places --------------------------------------------------------

UISystemWishList::TeamEntry::TeamEntry(UISystemWishList& owner, GameObject& root, int32_t teamSlot, int32_t faction)
    : mOwner(owner), mRoot(&root), mTeamSlot(teamSlot), mTeamFaction(faction) {
  mFactionIcon = wishlist::At<Image>(root, "FactionIcon");
  mFactionBg = wishlist::At<Image>(root, "FactionBg");
  mFactionName = wishlist::At<Text>(root, "Faction");
  GameObject* layout = root.Find("Viewport/TeamLayout");
  mTeamLayout = Ref<GameObject>(layout);
  GameObject* place = layout ? layout->Find("Template") : nullptr;
  mTeamTemplate = Ref<GameObject>(place);

  owner.SetupFactionIcon(mFactionIcon.Get(), faction);
  if (Image* background = mFactionBg.Get()) {
    const auto& list = owner.mFactionBgList;
    // Faction 1 takes entry 0. The size is checked too, because the list comes from the template
    // and may hold fewer than five names; the image then keeps its own sprite.
    if (wishlist::ValidFaction(faction) && static_cast<size_t>(faction) <= list.size())
      background->SetSprite(list[static_cast<size_t>(faction - 1)]);
  }
  if (Text* name = mFactionName.Get()) {
    const auto row = FactionTable::Get(faction);
    name->SetText(row ? Localization::Get(row->mNameKey) : std::string());
  }
  wishlist::SetShown(place, false);
  Refresh();
}

void UISystemWishList::TeamEntry::Refresh() {
  const DataStructure::WishListTeamInstance* team = WishListOf(mTeamFaction);
  if (!team) return;
  for (const auto& pawn : mPawns) {
    GameObject* object = pawn->object();
    // Hidden before it is destroyed, so the old place is out of sight at once, whenever the object
    // itself goes away.
    wishlist::SetShown(object, false);
    Object::Destroy(object);
  }
  mPawns.clear();
  GameObject* source = mTeamTemplate.Get();
  GameObject* layout = mTeamLayout.Get();
  if (!source || !layout) return;
  // Only the usable places exist on screen; a kind stored beyond them is never shown.
  const int32_t places = std::clamp(team->mCapacity, 0, DataStructure::WishListTeamInstance::kPlaces);
  // A negative capacity gives no places and one above kPlaces gives kPlaces, so i stays within the
  // list's places.
  for (int32_t i = 0; i < places; ++i) {
    GameObject* object = Instantiate(*source, layout);
    object->SetName("Pawn" + std::to_string(i));
    object->SetActive(true);
    mPawns.push_back(std::make_unique<PawnEntry>(mOwner, *object, mTeamSlot, team->Item(i)));
    // Copied by value for the listener. The next Refresh deletes the PawnEntry objects, so a
    // captured pointer to one would dangle, while slot and index still lead to the current entry.
    const int32_t slot = mTeamSlot;
    UISystemWishList* screen = &mOwner;
    if (Button* button = object->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(&mOwner), [screen, slot, i] {
        if (TeamEntry* row = screen->team(slot))
          if (PawnEntry* entry = row->pawn(i)) entry->OnTapped();
      });
  }
  for (const auto& pawn : mPawns) pawn->Refresh();
}

UISystemWishList::PawnEntry* UISystemWishList::TeamEntry::pawn(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(mPawns.size())) return nullptr;
  return mPawns[static_cast<size_t>(index)].get();
}

UISystemWishList::HeroCell::HeroCell(UISystemWishList& owner, GameObject& object, int32_t pawnId)
    : mOwner(owner), mObject(&object), mPawnId(pawnId) {
  mPlaceholder = wishlist::At<Image>(object, "Placeholder");
  mIcon = wishlist::At<RawImage>(object, "Icon");
  mFactionIcon = wishlist::At<Image>(object, "FactionIcon");
}

void UISystemWishList::HeroCell::ShowHero() {
  const auto hero = PawnTable::Get(mPawnId);
  // An unknown kind returns before anything is touched, so the cell keeps the look it had.
  if (!hero) return;
  const PawnTable::Data& row = *hero;
  wishlist::SetShown(mPlaceholder ? &mPlaceholder->gameObject() : nullptr, false);
  if (RawImage* icon = mIcon.Get()) {
    wishlist::SetShown(&icon->gameObject(), true);
    UIHelper::SetupIcon(row, icon);
  }
  mOwner.SetupFactionIcon(mFactionIcon.Get(), wishlist::FactionOf(row));
  // An empty place makes this icon transparent instead of hiding its object, so the colour has to
  // be restored when a hero moves in.
  if (Image* factionIcon = mFactionIcon.Get()) factionIcon->SetColor(wishlist::kShownColor);
}

UISystemWishList::PawnEntry::PawnEntry(UISystemWishList& owner, GameObject& object, int32_t teamSlot, int32_t pawnId)
    : HeroCell(owner, object, pawnId), mTeamSlot(teamSlot) {
  mIconBg = wishlist::At<Image>(object, "IconBg");
}

void UISystemWishList::PawnEntry::Refresh() {
  // Any kind below 1 counts as empty: the icon is hidden, the placeholder returns and the faction
  // icon is made transparent.
  if (mPawnId < 1) {
    mOwner.SetupEmptyBackground(mIconBg.Get());
    wishlist::SetShown(mIcon ? &mIcon->gameObject() : nullptr, false);
    wishlist::SetShown(mPlaceholder ? &mPlaceholder->gameObject() : nullptr, true);
    if (Image* factionIcon = mFactionIcon.Get()) factionIcon->SetColor(wishlist::kClearColor);
    return;
  }
  ShowHero();
}

void UISystemWishList::PawnEntry::OnTapped() {
  TeamEntry* row = mOwner.team(mTeamSlot);
  StandbyPawn* standby = mOwner.mStandbyPawn.get();
  if (!row || !standby) return;
  // An empty place, or a kind without a hero row, uses the row's own faction. A stored hero of
  // another faction makes the tap do nothing.
  const auto hero = mPawnId > 0 ? PawnTable::Get(mPawnId) : nullptr;
  const int32_t faction = hero ? wishlist::FactionOf(*hero) : row->faction();
  if (faction != row->faction()) return;
  // The first tap opens or switches the panel; only a tap while it already shows this
  // faction takes the hero off.
  if (standby->Refresh(faction, mTeamSlot) != WishListContentRefresh::None) return;
  // On an empty place the tap has done its work by opening the panel; there is no hero to take
  // off.
  if (!hero) return;
  DataStructure::WishListTeamInstance* team = WishListOf(faction);
  if (!team) return;
  // The cell does not store its own index, so Existed looks the hero up in the list and reports
  // its position here. Writing kind 0 empties that position.
  int32_t index = DataStructure::WishListTeamInstance::mcInvalidIndex;
  if (team->Existed(mPawnId, index)) (void)team->ModifyPawnId(index, 0);
  // Fill puts the n-th kind of the list into the n-th panel entry, so the position found here is
  // also the entry's index. A stored hero need not be among the candidates; then no candidate
  // needs a refresh.
  const auto& candidates = standby->pawnIds()[static_cast<size_t>(faction - 1)];
  const auto found = std::ranges::find(candidates, mPawnId);
  if (found != candidates.end())
    if (StandbyPawnEntry* candidate = standby->entry(static_cast<int32_t>(found - candidates.begin())))
      candidate->Refresh();
  // Clears the cell's own copy of the kind, which is separate from the one in the list.
  Set(0);
  Refresh();
}

// ---- Candidate panel ----------------------------------------------------------------------

UISystemWishList::StandbyPawn::StandbyPawn(UISystemWishList& owner, GameObject& root)
    : mOwner(owner), mRoot(&root), mPawnIds(BuildCandidateLists()) {
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  GameObject* layout = root.Find("Scroll/Viewport/Layout");
  mLayout = Ref<GameObject>(layout);
  GameObject* first = root.Find("Scroll/Viewport/Layout/Template");
  mTemplate = Ref<GameObject>(first);
  // The template itself is the first entry, holding no hero until a faction is shown.
  if (first) {
    mPawns.push_back(std::make_unique<StandbyPawnEntry>(owner, *first, 0));
    mPawns.back()->Refresh();
  }
}

WishListContentRefresh UISystemWishList::StandbyPawn::Refresh(int32_t faction, int32_t teamSlot) {
  // None has the value 1 and stays set in each result, so callers must compare with None as a
  // whole and not test its bit. The first opening with a valid faction gives 1 | 8 | 2 = 11, a
  // switch of faction 1 | 2 = 3, and the same faction again 1.
  WishListContentRefresh result = WishListContentRefresh::None;
  if (mFaction == mcInvalidFaction) {
    if (Animator* animator = mAnimator.Get()) animator->SetTrigger("ScaleOut");
    result = result | WishListContentRefresh::ScaleOut;
  }
  if (!wishlist::ValidFaction(faction) || faction == mFaction) return result;
  Fill(mPawnIds[static_cast<size_t>(faction - 1)]);
  mTeamSlot = teamSlot;
  mFaction = faction;
  return result | WishListContentRefresh::RefreshPawns;
}

// Reuses the entries it has, hides the surplus and clones what is lacking. With three entries and
// five kinds, the loop fills 0 to 2 and the cloning below adds 3 and 4; going back to three kinds,
// entries 3 and 4 get kind 0 and are hidden.
void UISystemWishList::StandbyPawn::Fill(const std::vector<int32_t>& kinds) {
  size_t next = 0;
  for (const auto& entry : mPawns) {
    if (next < kinds.size()) {
      entry->Set(kinds[next++]);
      entry->Refresh();
      wishlist::SetShown(entry->object(), true);
    } else {
      entry->Set(0);
      wishlist::SetShown(entry->object(), false);
    }
  }
  GameObject* source = mTemplate.Get();
  GameObject* layout = mLayout.Get();
  if (!source || !layout) return;
  // The source is entry 0, which already shows a hero, so each clone starts with that look until
  // Set and Refresh replace it. At this point next equals mPawns.size(), which makes it the right
  // index for the new entry.
  for (; next < kinds.size(); ++next) {
    GameObject* object = Instantiate(*source, layout);
    object->SetName("Pawn" + std::to_string(next));
    object->SetActive(true);
    mPawns.push_back(std::make_unique<StandbyPawnEntry>(mOwner, *object, static_cast<int32_t>(next)));
    mPawns.back()->Set(kinds[next]);
    mPawns.back()->Refresh();
  }
}

UISystemWishList::StandbyPawnEntry* UISystemWishList::StandbyPawn::entry(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(mPawns.size())) return nullptr;
  return mPawns[static_cast<size_t>(index)].get();
}

UISystemWishList::StandbyPawnEntry::StandbyPawnEntry(UISystemWishList& owner, GameObject& object, int32_t disposed)
    : HeroCell(owner, object, 0), mDisposed(disposed) {
  mHighlight = Ref<GameObject>(object.Find("HighlightTemplate"));
  EventTrigger* trigger = object.GetComponent<EventTrigger>();
  // Both pointer events are needed to tell a tap from a hold, so a cell without a trigger gets
  // one.
  if (!trigger) trigger = object.AddComponent<EventTrigger>();
  // The entries live as long as the screen and are never removed, so the index finds
  // this one again.
  UISystemWishList* screen = &owner;
  const int32_t index = disposed;
  trigger->Add(EventTriggerType::PointerDown).AddListener(Ref<Object>(&owner), [screen, index](PointerEventData&) {
    if (screen->mStandbyPawn)
      if (StandbyPawnEntry* entry = screen->mStandbyPawn->entry(index)) entry->OnPointerDown();
  });
  trigger->Add(EventTriggerType::PointerUp).AddListener(Ref<Object>(&owner), [screen, index](PointerEventData&) {
    if (screen->mStandbyPawn)
      if (StandbyPawnEntry* entry = screen->mStandbyPawn->entry(index)) entry->OnPointerUp();
  });
}

void UISystemWishList::StandbyPawnEntry::Refresh() {
  if (mPawnId == 0) {
    wishlist::SetShown(mObject.Get(), false);
    return;
  }
  const auto row = PawnTable::Get(mPawnId);
  if (!row) return;
  const DataStructure::WishListTeamInstance* team = WishListOf(wishlist::FactionOf(*row));
  if (!team) return;
  int32_t index = DataStructure::WishListTeamInstance::mcInvalidIndex;
  // The selection is derived from the wish list each time and not toggled, so this must run after
  // an edit of the list.
  mSelected = team->Existed(mPawnId, index);
  wishlist::SetShown(mHighlight.Get(), mSelected);
  ShowHero();
  wishlist::SetShown(mObject.Get(), true);
}

void UISystemWishList::StandbyPawnEntry::OnPointerDown() { mBackgroundPressTime = Time::time(); }

void UISystemWishList::StandbyPawnEntry::OnPointerUp() {
  const auto hero = PawnTable::Get(mPawnId);
  const StandbyPawn* standby = mOwner.mStandbyPawn.get();
  if (!hero || !standby) return;
  const int32_t faction = wishlist::FactionOf(*hero);
  TeamEntry* row = mOwner.team(standby->teamSlot());
  // The panel remembers the row it was opened from, and a candidate may only go into a row of its
  // own faction.
  if (!row || row->faction() != faction) return;
  DataStructure::WishListTeamInstance* team = WishListOf(faction);
  if (!team) return;

  // The length is measured on release, so nothing opens while the finger is still down. A press at
  // 10.0 released at 10.4 is a tap, at 10.6 a hold.
  if (Time::time() - mBackgroundPressTime > kLongPressSeconds) {
    // A hero kind (value0) shown at a rarity (value1) opens as a fresh view of that kind:
    // the candidates' lowest summon rarity.
    (void)RegisteredScreen::OpenScene("UISystemPawnHandbookDetail", "PawnHandbookDetail",
                                      {.value0 = mPawnId, .value1 = mcMinSummonRarity, .value2 = kHandbookViewPawn});
    return;
  }
  // Both branches leave the affected position in index: where the hero was found, or the first
  // free space it goes into. The place is refreshed by that position below.
  int32_t index = DataStructure::WishListTeamInstance::mcInvalidIndex;
  if (team->Existed(mPawnId, index)) {
    (void)team->ModifyPawnId(index, 0);
  } else {
    index = team->GetNextSpace();
    // With no free space the list stays unchanged and only the message appears.
    if (index == DataStructure::WishListTeamInstance::mcInvalidIndex) {
      if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("wishlist_teamfull")))
        box->SetButtonLayout(1);
      return;
    }
    (void)team->ModifyPawnId(index, mPawnId);
  }
  // Reads the kind back from the list, so one path serves both cases: 0 after a removal, the hero
  // after an addition. A position beyond the shown places has no entry and is skipped.
  if (PawnEntry* place = row->pawn(index)) {
    place->Set(team->Item(index));
    place->Refresh();
  }
  // Updates this candidate's highlight from the list that was just edited.
  Refresh();
}

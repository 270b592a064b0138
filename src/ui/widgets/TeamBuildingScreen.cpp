/*
 * Runs a screen where the player builds a team: a tap on a roster hero adds or removes it, a drag
 * inside the team swaps two positions, and a selector lists teams to choose from. BindTeamLayout
 * finds the scene's objects and has to run before BeginTeamBuilding, which takes the team and
 * wires both listings. Edits change mCurrentTeam in place, then call TeamEdited and Refresh, which
 * redraws from that record. The window and the selector take turns on screen, and Refresh updates
 * the roster or the selector rows only while their part is active.
 */
#include "ui/widgets/TeamBuildingScreen.h"

#include <span>
#include <utility>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/ServerRequestProgress.h"
#include "model/TeamInstance.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIModuleFeatureCheck.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

void SetLabel(GameObject& root, const std::string& path, const char* key) {
  if (Text* label = root.GetComponentAt<Text>(path)) label->SetText(Localization::Get(key));
}

// The object at path, switched off: a template the screen clones.
Ref<GameObject> HiddenTemplate(GameObject& root, const char* path) {
  // A missing object gives an empty Ref, not a failure, so the code that clones the template has
  // to cope with null.
  GameObject* object = root.Find(path);
  if (object) object->SetActive(false);
  return Ref<GameObject>(object);
}

}  // namespace

TeamBuildingScreen::TeamBuildingScreen(const Profile& profile) : mProfile(profile) {}

TeamBuildingScreen::~TeamBuildingScreen() = default;

UIModulePawnListing* TeamBuildingScreen::PawnListing() const { return mRoster.Get(); }
UIModulePawnListing* TeamBuildingScreen::TeamListing() const { return mTeamListing.Get(); }
UIModuleTabBar* TeamBuildingScreen::factionFilter() const { return mFactionFilter.Get(); }
bool TeamBuildingScreen::selectorShown() const { return mTeamSelector && mTeamSelector->activeSelf(); }

// ---- Set-up --------------------------------------------------------------------------

void TeamBuildingScreen::BindTeamLayout(const char* confirmButton, std::function<void()> onConfirm) {
  // Fills the references that the rest of the screen works from. Each is tested before use later
  // on, so a layout that lacks an optional part loses that part only.
  GameObject& root = gameObject();
  mWindow = Ref<GameObject>(root.Find("Window"));
  mTeamSelector = Ref<GameObject>(root.Find("TeamSelector"));
  mRuntimeSprites = Ref<UIRuntimeSpriteHolder>(root.GetComponentInChildren<UIRuntimeSpriteHolder>(true));

  // Shortens the bindings to this class's own handlers. The confirm button is bound apart from
  // them, because its object name and its action both come from the caller.
  const auto bind = [this, &root](const char* path, void (TeamBuildingScreen::*fn)()) {
    return ButtonBinding::Bind(*this, &root, path, fn, mProfile.name);
  };
  const std::string confirmPath = std::string("Window/ButtonLayout/") + confirmButton;
  mButtonConfirm = Ref<Button>(ButtonBinding::Bind(*this, &root, confirmPath, std::move(onConfirm), mProfile.name));
  bind("Window/ButtonLayout/ButtonFaction", &TeamBuildingScreen::OnButtonFaction);
  bind("Window/ButtonLayout/ButtonTeamEditing", &TeamBuildingScreen::OnButtonTeamEditing);
  bind("Window/ButtonLayout/ButtonClose", &TeamBuildingScreen::OnButtonClose);
  bind("Background", &TeamBuildingScreen::OnButtonClose);
  bind("TeamSelector/ButtonClose", &TeamBuildingScreen::OnButtonCloseSelector);

  mTeamListing = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/PlayerTeam/TeamLayout"));
  mPlayerRating = Ref<Text>(root.GetComponentAt<Text>("Window/PlayerTeam/RatingBg/Rating"));
  mDragTemplate = HiddenTemplate(root, "Window/PlayerTeam/DragTemplate");

  // The strategy entrance carries the feature lock of the team strategy.
  if (GameObject* strategy = root.Find("Window/TeamStrategy"))
    if (auto* check = strategy->GetComponent<UIModuleFeatureCheck>())
      check->SetCondition(UnlockableFeature::TeamStrategy, 0);
  bind("Window/TeamStrategy", &TeamBuildingScreen::OnButtonStrategy);

  mRoster = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/Content"));
  mClassFilter = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>("Window/Content/ClassFilter"));
  mFactionFilter = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>("Window/Content/FactionFilter"));
  // Tab k of the class bar lists the heroes of class k, of the faction bar those of
  // faction k; tab 0 of each lists every hero.
  if (UIModuleTabBar* tabs = mClassFilter.Get()) {
    UITeamHelper::AddClassTabs(*tabs, Localization::Get(mProfile.filterAllKey));
    tabs->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnClassTab(index); });
  }
  if (UIModuleTabBar* tabs = mFactionFilter.Get()) {
    UITeamHelper::AddFactionTabs(*tabs, Localization::Get(mProfile.filterAllKey));
    tabs->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnFactionTab(index); });
  }
  mHighlightTemplate = HiddenTemplate(root, "Window/Content/Scroll/Viewport/Layout/HighlightTemplate");
  // Without this profile flag mInvalidTemplate stays empty, and RefreshHighlights does not reach
  // the branch that would clone it.
  if (mProfile.marksTakenKinds)
    mInvalidTemplate = HiddenTemplate(root, "Window/Content/Scroll/Viewport/Layout/InvalidTemplate");
  mSelectorLayout = Ref<GameObject>(root.Find("TeamSelector/Content/Scroll/Viewport/Layout"));
  mSelectorTemplate = HiddenTemplate(root, "TeamSelector/Content/Scroll/Viewport/Layout/Template");
  mSelectorEmpty = Ref<GameObject>(root.Find("TeamSelector/Content/Empty"));

  SetLabel(root, confirmPath + "/Label", mProfile.confirmKey);
  SetLabel(root, "Window/ButtonLayout/ButtonTeamEditing/Label", mProfile.teamsKey);
  SetLabel(root, "Window/ButtonLayout/ButtonFaction/Label", mProfile.factionsKey);
  SetLabel(root, "Window/TeamStrategy/Label", mProfile.strategyKey);
  SetLabel(root, "Window/PlayerTeam/Title", mProfile.teamTitleKey);
  SetLabel(root, "TeamSelector/Title", mProfile.teamsKey);
  SetLabel(root, "TeamSelector/Content/Empty", mProfile.emptyTeamsKey);
}

void TeamBuildingScreen::BeginTeamBuilding(std::shared_ptr<DataStructure::TeamInstance> team) {
  // The record is shared, not copied: edits made on this screen are seen by every other holder of
  // the same team.
  mCurrentTeam = std::move(team);
  ShowSelector(false);
  // Both bars are given the filter numbers the screen already holds, so the tabs and PassesFilter
  // start from the same values.
  if (UIModuleTabBar* tabs = mClassFilter.Get()) tabs->RefreshTab(mFilteredClass);
  if (UIModuleTabBar* tabs = mFactionFilter.Get()) tabs->RefreshTab(mFilteredFaction);
  if (UIModulePawnListing* roster = mRoster.Get()) {
    roster->SetTapEntryCallback([this](const PawnPtr& pawn) { OnTapRosterPawn(pawn); });
    roster->SetSortComparer(&TeamBuildingScreen::Compare);
    // The markers are placed on the roster's entries, so they have to be worked out again once the
    // listing has refreshed those entries.
    roster->SetPostRefreshFunction([this] { RefreshHighlights(); });
  }
  if (UIModulePawnListing* listing = mTeamListing.Get())
    UITeamHelper::SetUpTeamListing(
        *listing, mDragTemplate.Get(), [this](const PawnPtr& pawn) { OnTapTeamPawn(pawn); },
        [this](const PawnPtr& dragged, int32_t position) { OnDropOnTeamPosition(dragged, position); });
}

void TeamBuildingScreen::BackToFocus(UISystem* prev) {
  AnimatedScreen::BackToFocus(prev);
  // A screen on top (the strategy screen) may have changed which positions carry a strategy.
  RefreshStrategyMarkers();
}

void TeamBuildingScreen::Clear() {
  // The rows go with the screen's objects: only the records are let go here.
  for (auto& entry : mTeams) entry->Forget();
  mTeams.clear();
  // With the team gone, the tap and drop handlers return at their null test, and RefreshPlayerTeam
  // does nothing.
  mCurrentTeam.reset();
}

// ---- Refreshes -----------------------------------------------------------------------

void TeamBuildingScreen::Refresh() {
  // Switched on before RefreshPlayerTeam, so that an OnPlayerTeamShown which switches the button
  // off has the last word.
  ExtensionFunctions::SetInteractable(mButtonConfirm.Get(), true);
  RefreshPlayerTeam();
  // A hidden roster is skipped. It catches up when the selector closes, since
  // OnButtonCloseSelector shows the window before it calls Refresh.
  if (mWindow && mWindow->activeSelf()) RefreshRoster(false);
  if (selectorShown()) RefreshTeamSelector();
  RefreshStrategyMarkers();
}

void TeamBuildingScreen::RefreshPlayerTeam() {
  if (!mCurrentTeam) return;
  TeamPawns team{};
  // One call does two jobs: it fills the team array, which starts out all null, and returns the
  // rating shown below.
  const double rating = UITeamHelper::ReadMembers(*mCurrentTeam, team);
  if (UIModulePawnListing* listing = mTeamListing.Get()) {
    listing->Refresh(std::span<const PawnPtr>(team));
    // The team's slots are named by their place ("TeamMember1" ...), so that a guide or
    // a scripted drag can point at one slot.
    for (int i = 0; UIModulePawnListing::PawnEntry* entry = listing->GetEntry(i); ++i)
      if (GameObject* slot = entry->object()) slot->SetName("TeamMember" + std::to_string(i + 1));
  }
  if (Text* text = mPlayerRating.Get()) text->SetText(mProfile.teamRating(rating));
  mPlayerSynergy = UITeamHelper::ActiveSynergy(team);
  // Comes last, when the listing, the rating text and mPlayerSynergy already describe this team.
  OnPlayerTeamShown(team);
}

// A hero must be accepted by the screen itself and by both tab bars. With class tab 2 and faction
// tab 0, the accepted heroes of class 2 are listed whatever their faction. A null entry fails
// before it is dereferenced.
bool TeamBuildingScreen::PassesFilter(const PawnPtr& pawn) const {
  return pawn && AcceptsPawn(*pawn) && UITeamHelper::PassesTabs(*pawn, mFilteredClass, mFilteredFaction);
}

int TeamBuildingScreen::Compare(const PawnPtr& a, const PawnPtr& b) { return UITeamHelper::Compare(a, b); }

void TeamBuildingScreen::RefreshRoster(bool changeFilter) {
  UIModulePawnListing* roster = mRoster.Get();
  if (!roster) return;
  // The predicate below captures the screen, not the tab numbers, so one handed over earlier reads
  // the current filters whenever it is called. A tab change therefore passes no new predicate.
  if (changeFilter) roster->Refresh(true);
  else roster->Refresh([this](const PawnPtr& pawn) { return PassesFilter(pawn); });
}

void TeamBuildingScreen::RefreshHighlights() {
  // Removes the old markers before placing new ones, so calling this twice in a row doubles
  // nothing. A marker may already have died with its row, hence the test before destroying it.
  // This also runs without a team, which leaves the roster unmarked.
  for (auto* list : {&mHighlights, &mInvalids}) {
    for (auto& marker : *list)
      if (marker) Object::DestroyImmediate(marker.Get());
    list->clear();
  }
  UIModulePawnListing* roster = mRoster.Get();
  if (!roster || !mCurrentTeam) return;
  // Lets the team, which stores member ids, be searched by kind. An id the local player does not
  // know gives kind 0.
  const auto kindOf = [](int32_t id) {
    const PawnPtr pawn = LocalPlayer::GetPawn(id);
    return pawn ? pawn->kind() : 0;
  };
  roster->Foreach([&](const PawnPtr& pawn, RectTransform* rect) {
    if (!pawn || !rect) return;
    GameObject& entry = rect->gameObject();
    // Membership by id is tested before the kind, because a member's own kind is also in the team
    // and the other order would mark it as taken. Say hero 7 of kind 103 is a member: its row gets
    // the selected marker, while hero 9, also of kind 103, gets the invalid marker and its button
    // is switched off.
    if (mCurrentTeam->ContainsMember(pawn->id())) {
      if (GameObject* mark = UITeamHelper::PlaceMarker(mHighlightTemplate.Get(), entry, "SelectedHighlight"))
        mHighlights.emplace_back(mark);
    } else if (mProfile.marksTakenKinds && mCurrentTeam->ContainsPawn(pawn->kind(), kindOf)) {
      if (GameObject* mark = UITeamHelper::PlaceMarker(mInvalidTemplate.Get(), entry, "InvalidHighlight"))
        mInvalids.emplace_back(mark);
      ExtensionFunctions::SetInteractable(entry.GetComponent<Button>(), false);
    }
  });
}

void TeamBuildingScreen::RefreshStrategyMarkers() {
  UITeamHelper::RefreshStrategyMarkers(mTeamListing.Get(), mCurrentTeam.get(), mStrategyPositionMarker);
}

// ---- Team edits ----------------------------------------------------------------------

void TeamBuildingScreen::ClearPosition(int32_t position) { UITeamHelper::ClearPosition(*mCurrentTeam, position); }

void TeamBuildingScreen::SendTeamUpdate() {
  // Without a team there is nothing to send. The edit handlers below call TeamEdited and not this
  // function directly.
  if (mCurrentTeam) ServerRequest::TeamUpdatePawn(*mCurrentTeam);
}

void TeamBuildingScreen::ShowNotice(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

void TeamBuildingScreen::OnTapRosterPawn(const PawnPtr& pawn) {
  if (closing() || !pawn || !mCurrentTeam) return;
  // A second tap on a chosen hero takes it out again, through the same path as a tap in the team
  // listing.
  if (mCurrentTeam->ContainsMember(pawn->id())) {
    OnTapTeamPawn(pawn);
    return;
  }
  // A member id the roster does not know counts as an empty position.
  const int32_t free = UITeamHelper::FreePosition(*mCurrentTeam);
  if (free < 0) return;  // a full team ignores the tap
  std::string reason;
  // Checked before anything is changed, so a refused hero leaves the team as it was and the player
  // is shown the reason.
  if (!PawnHelper::IsValidTeamEdit(*mCurrentTeam, free, *pawn, reason)) {
    ShowNotice(reason);
    return;
  }
  // The record changes first, because TeamEdited and Refresh both work after the fact: Refresh
  // reads the members back from mCurrentTeam.
  UITeamHelper::PlacePawn(*mCurrentTeam, free, *pawn);
  TeamEdited();
  Refresh();
}

void TeamBuildingScreen::OnTapTeamPawn(const PawnPtr& pawn) {
  // ClearPosition dereferences mCurrentTeam without a test of its own, so this guard has to come
  // before it.
  if (closing() || !pawn || !mCurrentTeam) return;
  const int32_t position = mCurrentTeam->IndexOfPawn(pawn->id());
  // A negative index means the hero is not in the team, for instance when it was removed before
  // this tap arrived.
  if (position < 0) return;
  ClearPosition(position);
  TeamEdited();
  Refresh();
}

void TeamBuildingScreen::OnDropOnTeamPosition(const PawnPtr& dragged, int32_t position) {
  (void)MoveMember(dragged, position);
}

// Returns true only when two positions were really exchanged. Positions run from 0 to kTeamSize -
// 1, and each refusal comes before the effect is played or the team is touched. A member dragged
// from position 0 to 2 trades places with whatever position 2 holds.
bool TeamBuildingScreen::MoveMember(const PawnPtr& dragged, int32_t position) {
  if (closing() || !dragged || !mCurrentTeam || position < 0 || position >= kTeamSize) return false;
  const int32_t from = mCurrentTeam->IndexOfPawn(dragged->id());
  if (from < 0 || from == position) return false;  // only members move, and not onto themselves
  UITeamHelper::PlaySetOnPosition(mTeamListing.Get(), position);
  PawnHelper::SwapPawnsInTeam(*mCurrentTeam, from, position);
  TeamEdited();
  Refresh();
  return true;
}

void TeamBuildingScreen::OnClassTab(int32_t index) {
  if (closing()) return;
  // Stored before the roster refresh, since PassesFilter reads it from the member. The faction
  // filter is left alone, so the two bars combine.
  mFilteredClass = index;
  RefreshRoster(true);
  RefreshHighlights();
}

void TeamBuildingScreen::OnFactionTab(int32_t index) {
  if (closing()) return;
  mFilteredFaction = index;
  RefreshRoster(true);
  // The set of listed rows has changed, so the markers are placed afresh. Where the post-refresh
  // callback has already done so, this pass merely replaces them.
  RefreshHighlights();
}

// ---- Team selector -------------------------------------------------------------------

void TeamBuildingScreen::ShowSelector(bool show) {
  // The two parts are always switched in opposite directions, which is what lets Refresh decide by
  // their active state what to redraw.
  if (mWindow) mWindow->SetActive(!show);
  if (mTeamSelector) mTeamSelector->SetActive(show);
}

void TeamBuildingScreen::OnButtonTeamEditing() {
  if (closing() || !AllowsTeamSwitch()) return;
  // Has to precede Refresh, which fills the selector's rows only when the selector is active.
  ShowSelector(true);
  TransitionIn();
  Refresh();
}

void TeamBuildingScreen::OnButtonCloseSelector() {
  if (closing()) return;
  ShowSelector(false);
  TransitionIn();
  Refresh();
}

std::vector<int16_t> TeamBuildingScreen::SelectorTeamIDs() { return UITeamHelper::SavedTeamIDs(); }

void TeamBuildingScreen::RefreshTeamSelector() {
  // The rows are rebuilt from scratch on each refresh, so the old records go first, even when the
  // layout or the template turns out to be missing.
  mTeams.clear();
  GameObject* layout = mSelectorLayout.Get();
  GameObject* source = mSelectorTemplate.Get();
  if (!layout || !source) return;
  const std::vector<int16_t> ids = SelectorTeamIDs();
  // With no saved team the selector says so instead of standing empty.
  if (GameObject* empty = mSelectorEmpty.Get()) empty->SetActive(ids.empty());
  for (int16_t id : ids) {
    GameObject* row = Instantiate(*source, layout);
    row->SetName("Team" + std::to_string(id));
    // The template was switched off when it was bound, so its clone has to be switched on to be
    // seen.
    row->SetActive(true);
    // The row's callbacks hold this reference and not a bare pointer, so a callback that runs
    // after the screen has gone finds null and does nothing.
    const Ref<TeamBuildingScreen> screen(this);
    const auto select = [screen, id] {
      if (TeamBuildingScreen* s = screen.Get()) s->OnSelectTeam(id);
    };
    // A tap on the row itself counts only while AcceptsRowTap allows it. The plain select
    // callback, handed over beside it, skips that test.
    const auto tapRow = [screen, select] {
      if (TeamBuildingScreen* s = screen.Get(); s && s->AcceptsRowTap()) select();
    };
    auto entry = std::make_unique<UITeamRow>(*this, *row, id, tapRow, select);
    entry->Refresh(LocalPlayer::GetTeam(id).get(), mRuntimeSprites.Get(), mProfile.rowRating);
    mTeams.push_back(std::move(entry));
  }
}

void TeamBuildingScreen::CloseSelectorSoon() {
  TimerEvents::Add(kTeamSelectDelay,
                   TimerEvents::Callback(this,
                                         [this] {
                                           // The screen may begin to close during the delay, so
                                           // the state is tested when the timer fires, not when it
                                           // is set.
                                           if (!closing()) OnButtonCloseSelector();
                                         }),
                   false);
}

// ---- Buttons -------------------------------------------------------------------------

void TeamBuildingScreen::OnButtonFaction() {
  if (closing()) return;
  (void)RegisteredScreen::OpenScene("UISystemFaction", "Faction", {0, 0, 0});
}

void TeamBuildingScreen::OnButtonStrategy() {
  if (closing() || !mCurrentTeam) return;
  // The lock is tested here as well as on the entrance object, so the strategy screen stays shut
  // while the feature is locked, however this handler was reached. The team's id travels as the
  // first of the three numbers, and BackToFocus redraws the strategy markers on return.
  if (!LocalPlayer::FeatureCheck(UnlockableFeature::TeamStrategy, 0)) return;
  (void)RegisteredScreen::OpenScene("UISystemTeamStrategy", "TeamStrategy", {mCurrentTeam->mID, 0, 0});
}

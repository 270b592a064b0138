#include "summon/UISystemTeamSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/presentation/SynergyGenerator.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "core/TooltipsType.h"
#include "model/LoadoutView.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/ServerRequestProgress.h"
#include "model/TeamInstance.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "summon/TeamPowerText.h"
#include "summon/UISystemTeamStrategy.h"
#include "summon/UISystemTeamSynergyViewer.h"
#include "tables/PawnTable.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UIModuleFeatureCheck.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UITeamHelper.h"
#include "ui/widgets/UITeamRow.h"

namespace {

using PawnPtr = UISystemTeamSettings::PawnPtr;

void SetTeamSettingsLabel(GameObject& root, const char* path, const std::string& text) {
  if (Text* label = root.GetComponentAt<Text>(path)) label->SetText(text);
}

}  // namespace

// ---- Entry ---------------------------------------------------------------------------

void UISystemTeamSettings::Register() {
  auto registration = ComponentRegistry::Register<UISystemTeamSettings>("UISystemTeamSettings");
  UISystem::AddProperties(registration);
  // Callers by name pass (team id, sub-data).
  RegisteredScreen::RegisterShow("UISystemTeamSettings",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0, a.value1); });
}

void UISystemTeamSettings::Show(int32_t teamID, int32_t subData) {
  (void)subData;
  mTeamID = static_cast<int16_t>(teamID);
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

UIModulePawnListing* UISystemTeamSettings::PawnListing() const { return mPawnListing.Get(); }
UIModulePawnListing* UISystemTeamSettings::TeamListing() const { return mPlayerPawnListing.Get(); }
bool UISystemTeamSettings::selectorShown() const { return mTeamSelector && mTeamSelector->activeSelf(); }

// ---- Set-up --------------------------------------------------------------------------

void UISystemTeamSettings::Init() {
  GameObject& root = gameObject();
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  mWindow = Ref<GameObject>(root.Find("Window"));
  mTeamSelector = Ref<GameObject>(root.Find("TeamSelector"));
  mRuntimeSprites = Ref<UIRuntimeSpriteHolder>(root.GetComponentInChildren<UIRuntimeSpriteHolder>(true));

  const auto bind = [this, &root](const char* path, void (UISystemTeamSettings::*fn)()) -> Button* {
    Button* button = root.GetComponentAt<Button>(path);
    if (button) button->onClick().AddListener(Ref<Object>(this), [this, fn] { (this->*fn)(); });
    return button;
  };
  bind("Window/ButtonLayout/ButtonFaction", &UISystemTeamSettings::OnButtonFaction);
  bind("Window/ButtonLayout/ButtonTeamEditing", &UISystemTeamSettings::OnButtonTeamEditing);
  bind("Window/ButtonLayout/ButtonClose", &UISystemTeamSettings::OnButtonClose);
  bind("Background", &UISystemTeamSettings::OnButtonClose);
  mButtonBattle = Ref<Button>(bind("Window/ButtonLayout/ButtonSave", &UISystemTeamSettings::OnButtonSave));
  bind("TeamSelector/ButtonClose", &UISystemTeamSettings::OnButtonCloseSelector);
  bind("Window/PlayerTeam/SynergyIcon", &UISystemTeamSettings::OnButtonSynergy);

  mPlayerPawnListing =
      Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/PlayerTeam/TeamLayout"));
  mPlayerRating = Ref<Text>(root.GetComponentAt<Text>("Window/PlayerTeam/RatingBg/Rating"));
  if (GameObject* ratingBg = root.Find("Window/PlayerTeam/RatingBg")) {
    TooltipsTrigger* tip = ratingBg->GetOrAddComponent<TooltipsTrigger>();
    tip->SetType(TooltipsType::OneLiner);
    tip->SetContent(Localization::Get("power_rating_team"));
  }
  mSynergyIcon = Ref<SynergyGenerator>(root.GetComponentAt<SynergyGenerator>("Window/PlayerTeam/SynergyIcon"));
  mDragTemplate = Ref<GameObject>(root.Find("Window/PlayerTeam/DragTemplate"));
  if (mDragTemplate) mDragTemplate->SetActive(false);

  // The strategy entrance carries the feature lock of the team strategy.
  mTeamStrategyEntrance = Ref<GameObject>(root.Find("Window/TeamStrategy"));
  if (GameObject* strategy = mTeamStrategyEntrance.Get())
    if (auto* check = strategy->GetComponent<UIModuleFeatureCheck>())
      check->SetCondition(UnlockableFeature::TeamStrategy, 0);
  bind("Window/TeamStrategy", &UISystemTeamSettings::OnButtonStrategy);

  mPawnListing = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/Content"));
  mClassFilter = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>("Window/Content/ClassFilter"));
  mFactionFilter = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>("Window/Content/FactionFilter"));
  // Tab k of the class bar lists the heroes of class k, of the faction bar those of
  // faction k; tab 0 of each lists every hero.
  if (UIModuleTabBar* tabs = mClassFilter.Get()) {
    UITeamHelper::AddClassTabs(*tabs, Localization::Get("team_settings_filter_all"));
    tabs->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnClassTab(index); });
  }
  if (UIModuleTabBar* tabs = mFactionFilter.Get()) {
    UITeamHelper::AddFactionTabs(*tabs, Localization::Get("team_settings_filter_all"));
    tabs->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnFactionTab(index); });
  }
  mHighlightTemplate = Ref<GameObject>(root.Find("Window/Content/Scroll/Viewport/Layout/HighlightTemplate"));
  if (mHighlightTemplate) mHighlightTemplate->SetActive(false);
  mSelectorLayout = Ref<GameObject>(root.Find("TeamSelector/Content/Scroll/Viewport/Layout"));
  mSelectorTemplate = Ref<GameObject>(root.Find("TeamSelector/Content/Scroll/Viewport/Layout/Template"));
  if (mSelectorTemplate) mSelectorTemplate->SetActive(false);

  SetTeamSettingsLabel(root, "Window/ButtonLayout/ButtonSave/Label", Localization::Get("team_settings_save"));
  SetTeamSettingsLabel(root, "Window/ButtonLayout/ButtonTeamEditing/Label", Localization::Get("team_settings_copy"));
  SetTeamSettingsLabel(root, "Window/ButtonLayout/ButtonFaction/Label", Localization::Get("team_settings_factions"));
  SetTeamSettingsLabel(root, "Window/TeamStrategy/Label", Localization::Get("team_settings_strategy"));
  SetTeamSettingsLabel(root, "Window/PlayerTeam/Title", Localization::Get("team_settings_title"));
  SetTeamSettingsLabel(root, "TeamSelector/Title", Localization::Get("team_settings_copy"));
}

void UISystemTeamSettings::PostInit() {
  mCurrentTeam = LocalPlayer::GetOrCreateTeam(mTeamID);
  if (!mCurrentTeam) {
    // An id no team can have: the active team is edited instead.
    Log::Warning("UISystemTeamSettings: team {0} cannot exist; the active team is edited", mTeamID);
    mCurrentTeam = LocalPlayer::GetOrCreateTeam(0);
  }
  mTeamEdited = false;
  mFilteredClass = 0;
  mFilteredFaction = 0;
  ShowSelector(false);
  if (UIModuleTabBar* tabs = mClassFilter.Get()) tabs->RefreshTab(mFilteredClass);
  if (UIModuleTabBar* tabs = mFactionFilter.Get()) tabs->RefreshTab(mFilteredFaction);

  if (UIModulePawnListing* roster = mPawnListing.Get()) {
    roster->SetTapEntryCallback([this](const PawnPtr& pawn) { OnTapRosterPawn(pawn); });
    roster->SetSortComparer(&UISystemTeamSettings::Compare);
    roster->SetPostRefreshFunction([this] { RefreshHighlights(); });
  }
  if (UIModulePawnListing* team = mPlayerPawnListing.Get())
    UITeamHelper::SetUpTeamListing(
        *team, mDragTemplate.Get(), [this](const PawnPtr& pawn) { OnTapTeamPawn(pawn); },
        [this](const PawnPtr& dragged, int32_t position) { OnDropOnTeamPosition(dragged, position); });
  Refresh();
}

void UISystemTeamSettings::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemTeamSettings::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
}

void UISystemTeamSettings::BackToFocus(UISystem* prev) {
  UISystem::BackToFocus(prev);
  // The strategy screen on top may have changed which positions carry a strategy.
  RefreshStrategyMarkers();
}

void UISystemTeamSettings::Clear() {
  for (auto& entry : mTeams) entry->Forget();
  mTeams.clear();
  mCurrentTeam.reset();
}

// ---- Refreshes -----------------------------------------------------------------------

void UISystemTeamSettings::Refresh() {
  ExtensionFunctions::SetInteractable(mButtonBattle.Get(), true);
  RefreshPlayerTeam();
  if (mWindow && mWindow->activeSelf()) RefreshRoster(false);
  if (selectorShown()) RefreshTeamSelector();
  RefreshStrategyMarkers();
}

void UISystemTeamSettings::RefreshPlayerTeam() {
  if (!mCurrentTeam) return;
  UITeamHelper::TeamPawns team{};
  const double rating = UITeamHelper::ReadMembers(*mCurrentTeam, team);
  if (UIModulePawnListing* listing = mPlayerPawnListing.Get()) listing->Refresh(std::span<const PawnPtr>(team));
  if (Text* text = mPlayerRating.Get()) text->SetText(TeamPowerText::Short(rating));
  mPlayerSynergy = UITeamHelper::ActiveSynergy(team);
  if (SynergyGenerator* icon = mSynergyIcon.Get()) {
    std::vector<std::shared_ptr<const Wrapper::Pawn>> views(team.begin(), team.end());
    icon->Generator(views);
  }
}

bool UISystemTeamSettings::PassesFilter(const PawnPtr& pawn) const {
  return pawn && UITeamHelper::PassesTabs(*pawn, mFilteredClass, mFilteredFaction);
}

int UISystemTeamSettings::Compare(const PawnPtr& a, const PawnPtr& b) { return UITeamHelper::Compare(a, b); }

void UISystemTeamSettings::RefreshRoster(bool changeFilter) {
  UIModulePawnListing* roster = mPawnListing.Get();
  if (!roster) return;
  if (changeFilter) roster->Refresh(true);
  else roster->Refresh([this](const PawnPtr& pawn) { return PassesFilter(pawn); });
}

void UISystemTeamSettings::RefreshHighlights() {
  for (auto& marker : mHighlights)
    if (marker) Object::DestroyImmediate(marker.Get());
  mHighlights.clear();
  UIModulePawnListing* roster = mPawnListing.Get();
  GameObject* source = mHighlightTemplate.Get();
  if (!roster || !mCurrentTeam || !source) return;
  roster->Foreach([&](const PawnPtr& pawn, RectTransform* rect) {
    if (!pawn || !rect || !mCurrentTeam->ContainsMember(pawn->id())) return;
    mHighlights.emplace_back(UITeamHelper::PlaceMarker(source, rect->gameObject(), "SelectedHighlight"));
  });
}

void UISystemTeamSettings::RefreshStrategyMarkers() {
  UITeamHelper::RefreshStrategyMarkers(mPlayerPawnListing.Get(), mCurrentTeam.get(), mStrategyPositionMarker);
}

// ---- Team edits ----------------------------------------------------------------------

void UISystemTeamSettings::ClearPosition(int32_t position) { UITeamHelper::ClearPosition(*mCurrentTeam, position); }

void UISystemTeamSettings::SendTeamUpdate() {
  if (mCurrentTeam) ServerRequest::TeamUpdatePawn(*mCurrentTeam);
}

void UISystemTeamSettings::ShowNotice(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

void UISystemTeamSettings::OnTapRosterPawn(const PawnPtr& pawn) {
  if (closing() || !pawn || !mCurrentTeam) return;
  if (mCurrentTeam->ContainsMember(pawn->id())) {
    mTeamEdited = true;
    OnTapTeamPawn(pawn);
    return;
  }
  // A member id the roster does not know counts as an empty position.
  const int32_t free = UITeamHelper::FreePosition(*mCurrentTeam);
  if (free < 0) return;  // a full team ignores the tap
  std::string reason;
  if (!PawnHelper::IsValidTeamEdit(*mCurrentTeam, free, *pawn, reason)) {
    ShowNotice(reason);
    return;
  }
  UITeamHelper::PlacePawn(*mCurrentTeam, free, *pawn);
  mTeamEdited = true;
  Refresh();
}

void UISystemTeamSettings::OnTapTeamPawn(const PawnPtr& pawn) {
  if (closing() || !pawn || !mCurrentTeam) return;
  for (int32_t i = 0; i < kTeamSize; ++i) {
    if (mCurrentTeam->mMembers[static_cast<size_t>(i)] != pawn->id()) continue;
    ClearPosition(i);
    mTeamEdited = true;
    Refresh();
    return;
  }
}

void UISystemTeamSettings::OnDropOnTeamPosition(const PawnPtr& dragged, int32_t position) {
  if (closing() || !dragged || !mCurrentTeam || position < 0 || position >= kTeamSize) return;
  const int32_t from = mCurrentTeam->IndexOfPawn(dragged->id());
  if (from < 0 || from == position) return;  // only members move, and not onto themselves
  UITeamHelper::PlaySetOnPosition(mPlayerPawnListing.Get(), position);
  PawnHelper::SwapPawnsInTeam(*mCurrentTeam, from, position);
  mTeamEdited = true;
  Refresh();
}

void UISystemTeamSettings::OnClassTab(int32_t index) {
  if (closing()) return;
  mFilteredClass = index;
  RefreshRoster(true);
  RefreshHighlights();
}

void UISystemTeamSettings::OnFactionTab(int32_t index) {
  if (closing()) return;
  mFilteredFaction = index;
  RefreshRoster(true);
  RefreshHighlights();
}

// ---- Team selector -------------------------------------------------------------------

void UISystemTeamSettings::ShowSelector(bool show) {
  if (mWindow) mWindow->SetActive(!show);
  if (mTeamSelector) mTeamSelector->SetActive(show);
}

void UISystemTeamSettings::OnButtonTeamEditing() {
  if (closing()) return;
  ShowSelector(true);
  TransitionIn();
  Refresh();
}

void UISystemTeamSettings::OnButtonCloseSelector() {
  if (closing()) return;
  ShowSelector(false);
  TransitionIn();
  Refresh();
}

std::vector<int16_t> UISystemTeamSettings::SelectorTeamIDs() { return UITeamHelper::SavedTeamIDs(); }

void UISystemTeamSettings::RefreshTeamSelector() {
  mTeams.clear();
  GameObject* layout = mSelectorLayout.Get();
  GameObject* source = mSelectorTemplate.Get();
  if (!layout || !source) return;
  for (int16_t id : SelectorTeamIDs()) {
    GameObject* row = Instantiate(*source, layout);
    row->SetName("Team" + std::to_string(id));
    row->SetActive(true);
    const Ref<UISystemTeamSettings> screen(this);
    const auto select = [screen, id] {
      if (UISystemTeamSettings* s = screen.Get()) s->OnSelectTeam(id);
    };
    auto entry = std::make_unique<UITeamRow>(*this, *row, id, select, select);
    entry->Refresh(LocalPlayer::GetTeam(id).get(), mRuntimeSprites.Get(), &TeamPowerText::Full);
    mTeams.push_back(std::move(entry));
  }
}

void UISystemTeamSettings::OnSelectTeam(int16_t teamID) {
  if (closing() || !mCurrentTeam) return;
  const auto saved = LocalPlayer::GetTeam(teamID);
  if (!saved || teamID < 1 || teamID >= LocalPlayer::teamSlotNum()) return;  // saved teams only
  // Members, loadouts and strategy presets; the id and name of the edited team stay.
  mCurrentTeam->Copy(*saved);
  mTeamEdited = true;
  TimerEvents::Add(kTeamSelectDelay,
                   TimerEvents::Callback(this,
                                         [this] {
                                           if (!closing()) OnButtonCloseSelector();
                                         }),
                   false);
}

// ---- Buttons -------------------------------------------------------------------------

void UISystemTeamSettings::OnButtonSave() {
  if (closing() || !mCurrentTeam) return;
  SendTeamUpdate();
  ShowNotice(Localization::Get("arena_defense_team_saved"));
}

void UISystemTeamSettings::OnButtonClose() {
  if (closing()) return;
  if (mTeamEdited) {
    mTeamEdited = false;
    SendTeamUpdate();
  }
  Close(kCloseLinger);
}

void UISystemTeamSettings::OnButtonSynergy() {
  if (closing()) return;
  UISystemTeamSynergyViewer::Show(mPlayerSynergy);
}

void UISystemTeamSettings::OnButtonStrategy() {
  if (closing() || !mCurrentTeam) return;
  if (!LocalPlayer::FeatureCheck(UnlockableFeature::TeamStrategy, 0)) return;
  UISystemTeamStrategy::Show(mCurrentTeam->mID);
}

void UISystemTeamSettings::OnButtonFaction() {
  if (closing()) return;
  (void)RegisteredScreen::OpenScene("UISystemFaction", "Faction", {0, 0, 0});
}

#include "summon/UISystemTeamSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/presentation/SynergyGenerator.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "core/TooltipsType.h"
#include "model/GeneralHelper.h"
#include "model/LoadoutView.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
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
#include "state/LocalTeamStrategy.h"
#include "summon/TeamPowerText.h"
#include "summon/UISystemTeamStrategy.h"
#include "summon/UISystemTeamSynergyViewer.h"
#include "tables/ClassTable.h"
#include "tables/PawnTable.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UIModuleFeatureCheck.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

using PawnPtr = UISystemTeamSettings::PawnPtr;

constexpr int32_t kFactionCount = 5;

void SetTeamSettingsLabel(GameObject& root, const char* path, const std::string& text) {
  if (Text* label = root.GetComponentAt<Text>(path)) label->SetText(text);
}

}  // namespace

// ---- Entry ---------------------------------------------------------------------------

void UISystemTeamSettings::Register() {
  auto registration = ComponentRegistry::Register<UISystemTeamSettings>("UISystemTeamSettings");
  UISystem::AddProperties(registration);
  // Callers by name pass (team id, sub-data).
  RegisteredScreen::RegisterShow("UISystemTeamSettings", [](const RegisteredScreen::ShowArguments& a) {
    Show(a.value0, a.value1);
  });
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

  mPlayerPawnListing = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/PlayerTeam/TeamLayout"));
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
    for (int32_t k = 0; k <= ClassTable::GetClassCount(); ++k) {
      const auto row = k == 0 ? nullptr : ClassTable::Get(k);
      const std::string caption = k == 0 ? Localization::Get("team_settings_filter_all")
                                         : (row ? Localization::Get(row->mNameID) : std::string());
      if (GameObject* tab = tabs->AddButton(caption)) tab->SetName(TextFormat::Format("Tab{0}", k));
    }
    tabs->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnClassTab(index); });
  }
  if (UIModuleTabBar* tabs = mFactionFilter.Get()) {
    for (int32_t k = 0; k <= kFactionCount; ++k) {
      const std::string caption = Localization::Get(k == 0 ? std::string("team_settings_filter_all")
                                                           : TextFormat::Format("faction_name_{0}", k));
      if (GameObject* tab = tabs->AddButton(caption)) tab->SetName(TextFormat::Format("Tab{0}", k));
    }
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
  if (UIModulePawnListing* team = mPlayerPawnListing.Get()) {
    team->SetIndividualDropbox(true);
    team->SetIndividualDropboxCallback([this](PointerEventData& data, int32_t position) {
      if (UIModulePawnListing* listing = mPlayerPawnListing.Get())
        OnDropOnTeamPosition(listing->ConvertPointerDataToPawn(data), position);
    });
    team->SetBeginDragCallback([this] {
      if (UIModulePawnListing* listing = mPlayerPawnListing.Get()) listing->ActivateIndividualDropbox();
    });
    team->SetEndDragCallback([this] {
      if (UIModulePawnListing* listing = mPlayerPawnListing.Get()) listing->DeactivateIndividualDropbox();
    });
    team->SetTapEntryCallback([this](const PawnPtr& pawn) { OnTapTeamPawn(pawn); });
    if (mDragTemplate) team->ProvideDragTemplate(mDragTemplate.Get());
  }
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
  std::array<PawnPtr, 4> team{};
  std::vector<std::shared_ptr<PawnTable::Data>> rows;
  double rating = 0.0;
  for (size_t i = 0; i < team.size(); ++i) {
    team[i] = LocalPlayer::GetPawn(mCurrentTeam->mMembers[i]);
    if (team[i]) rating += PowerRatingHelper::GetPowerRatingOf(*team[i]);
    rows.push_back(team[i] ? team[i]->data() : nullptr);
  }
  if (UIModulePawnListing* listing = mPlayerPawnListing.Get()) listing->Refresh(std::span<const PawnPtr>(team));
  if (Text* text = mPlayerRating.Get()) text->SetText(TeamPowerText::Short(rating));
  mPlayerSynergy = TeamSynergyTable::GetActiveSynergy(rows);
  if (SynergyGenerator* icon = mSynergyIcon.Get()) {
    std::vector<std::shared_ptr<const Wrapper::Pawn>> views(team.begin(), team.end());
    icon->Generator(views);
  }
}

bool UISystemTeamSettings::PassesFilter(const PawnPtr& pawn) const {
  if (!pawn) return false;
  const PawnTable::Data* row = pawn->data().get();
  if (mFilteredClass != 0 && (!row || row->mLockWeaponType != mFilteredClass)) return false;
  if (mFilteredFaction != 0 && (!row || static_cast<int32_t>(row->mFaction) != mFilteredFaction)) return false;
  return true;
}

int UISystemTeamSettings::Compare(const PawnPtr& a, const PawnPtr& b) {
  if (!a || !b) return a ? -1 : (b ? 1 : 0);
  const auto descending = [](auto x, auto y) { return x == y ? 0 : (x > y ? -1 : 1); };
  const auto ascending = [](auto x, auto y) { return x == y ? 0 : (x < y ? -1 : 1); };
  if (int c = descending(a->level(), b->level())) return c;
  if (int c = descending(a->rarity(), b->rarity())) return c;
  if (int c = descending(a->limitBreakLevel(), b->limitBreakLevel())) return c;
  const int32_t ca = a->data() ? a->data()->mBaseClass : 0, cb = b->data() ? b->data()->mBaseClass : 0;
  if (int c = ascending(ca, cb)) return c;
  return ascending(a->kind(), b->kind());
}

void UISystemTeamSettings::RefreshRoster(bool changeFilter) {
  UIModulePawnListing* roster = mPawnListing.Get();
  if (!roster) return;
  if (changeFilter)
    roster->Refresh(true);
  else
    roster->Refresh([this](const PawnPtr& pawn) { return PassesFilter(pawn); });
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
    GameObject* clone = Instantiate(*source, &rect->gameObject());
    clone->SetName("SelectedHighlight");
    clone->SetActive(true);
    if (auto* r = clone->GetComponent<RectTransform>()) r->SetAnchoredPosition({0.0f, 0.0f});
    mHighlights.emplace_back(clone);
  });
}

void UISystemTeamSettings::RefreshStrategyMarkers() {
  UIModulePawnListing* team = mPlayerPawnListing.Get();
  for (int32_t i = 0; i < kTeamSize; ++i) {
    UIModulePawnListing::PawnEntry* entry = team ? team->GetEntry(i) : nullptr;
    GameObject* object = entry ? entry->object() : nullptr;
    mStrategyPositionMarker[static_cast<size_t>(i)] = Ref<GameObject>(object ? object->Find("Arrange/StrategyPos") : nullptr);
  }
  const auto setting = mCurrentTeam ? LocalTeamStrategy::GetSetting(mCurrentTeam->mID) : nullptr;
  for (int32_t i = 0; i < kTeamSize; ++i)
    if (GameObject* marker = mStrategyPositionMarker[static_cast<size_t>(i)].Get())
      marker->SetActive(setting && setting->PositionInUse(i));
}

// ---- Team edits ----------------------------------------------------------------------

void UISystemTeamSettings::ClearPosition(int32_t position) {
  const auto p = static_cast<size_t>(position);
  mCurrentTeam->mMembers[p] = 0;
  mCurrentTeam->mLoadouts[p] = 0;
  mCurrentTeam->mStrategyPreset[p] = 0;
}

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
  int32_t free = -1;
  for (int32_t i = 0; i < kTeamSize && free < 0; ++i)
    if (!LocalPlayer::GetPawn(mCurrentTeam->mMembers[static_cast<size_t>(i)])) free = i;
  if (free < 0) return;  // a full team ignores the tap
  std::string reason;
  if (!PawnHelper::IsValidTeamEdit(*mCurrentTeam, free, *pawn, reason)) {
    ShowNotice(reason);
    return;
  }
  const auto p = static_cast<size_t>(free);
  mCurrentTeam->mMembers[p] = pawn->id();
  const auto loadout = pawn->mainLoadout();
  mCurrentTeam->mLoadouts[p] = loadout ? loadout->id() : 0;
  mCurrentTeam->mStrategyPreset[p] = 0;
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
  if (UIModulePawnListing* team = mPlayerPawnListing.Get())
    if (UIModulePawnListing::PawnEntry* entry = team->GetEntry(position); entry && entry->mAnimator)
      entry->mAnimator->SetTrigger("Set");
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

std::vector<int16_t> UISystemTeamSettings::SelectorTeamIDs() {
  std::vector<int16_t> ids;
  for (int32_t id = 1; id < LocalPlayer::teamSlotNum(); ++id) {
    const auto team = LocalPlayer::GetTeam(id);
    if (!team) continue;
    const bool anyHero = std::any_of(team->mMembers.begin(), team->mMembers.end(),
                                     [](int32_t member) { return LocalPlayer::GetPawn(member) != nullptr; });
    if (anyHero) ids.push_back(static_cast<int16_t>(id));
  }
  return ids;
}

void UISystemTeamSettings::RefreshTeamSelector() {
  mTeams.clear();
  GameObject* layout = mSelectorLayout.Get();
  GameObject* source = mSelectorTemplate.Get();
  if (!layout || !source) return;
  for (int16_t id : SelectorTeamIDs()) {
    GameObject* row = Instantiate(*source, layout);
    row->SetName("Team" + std::to_string(id));
    row->SetActive(true);
    auto entry = std::make_unique<TeamEntry>(*this, *row, id);
    entry->Refresh(mRuntimeSprites.Get());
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
  TimerEvents::Add(kTeamSelectDelay, TimerEvents::Callback(this, [this] {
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

// ---- Selector rows -------------------------------------------------------------------

UISystemTeamSettings::TeamEntry::TeamEntry(UISystemTeamSettings& owner, GameObject& root, int16_t slot)
    : mRoot(&root), mTeamSlot(slot) {
  mTitle = Ref<Text>(root.GetComponentAt<Text>("Header/Title/Label"));
  mRating = Ref<Text>(root.GetComponentAt<Text>("Header/Rating/Rating"));
  mSelectedMask = Ref<GameObject>(root.Find("MaskSelected"));
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  const Ref<UISystemTeamSettings> screen(&owner);
  const int16_t id = slot;
  const auto select = [screen, id] {
    if (UISystemTeamSettings* s = screen.Get()) s->OnSelectTeam(id);
  };
  if (Button* button = root.GetComponent<Button>()) button->onClick().AddListener(Ref<Object>(&owner), select);
  GameObject* grid = root.Find("Grid");
  GameObject* cell = grid ? grid->Find("Template") : nullptr;
  if (cell) cell->SetActive(false);
  for (size_t i = 0; i < mPawns.size() && cell; ++i) {
    GameObject* object = Instantiate(*cell, grid);
    object->SetName("Pawn" + std::to_string(i));
    object->SetActive(true);
    mPawns[i].mObject = Ref<GameObject>(object);
    mPawns[i].mFiller = std::make_unique<UIInfoFiller::Pawn>(object, true, false, false);
    if (Button* button = object->GetComponent<Button>()) button->onClick().AddListener(Ref<Object>(&owner), select);
  }
}

UISystemTeamSettings::TeamEntry::~TeamEntry() {
  for (PawnEntry& entry : mPawns) entry.mFiller.reset();
  if (GameObject* root = mRoot.Get()) Object::DestroyImmediate(root);
}

void UISystemTeamSettings::TeamEntry::Refresh(UIRuntimeSpriteHolder* sprites) {
  const auto team = LocalPlayer::GetTeam(mTeamSlot);
  double rating = 0.0;
  for (size_t i = 0; i < mPawns.size(); ++i) {
    mPawns[i].mPawn = team ? LocalPlayer::GetPawn(team->mMembers[i]) : nullptr;
    if (mPawns[i].mPawn) rating += PowerRatingHelper::GetPowerRatingOf(*mPawns[i].mPawn);
    if (mPawns[i].mFiller && sprites) mPawns[i].mFiller->Refresh(mPawns[i].mPawn, *sprites);
  }
  if (Text* title = mTitle.Get())
    title->SetText(team ? GeneralHelper::GetTeamNameString(*team)
                        : TextFormat::Format(Localization::Get("default_team_name"), mTeamSlot));
  if (Text* text = mRating.Get()) text->SetText(TeamPowerText::Full(rating));
  if (GameObject* mask = mSelectedMask.Get()) mask->SetActive(false);
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

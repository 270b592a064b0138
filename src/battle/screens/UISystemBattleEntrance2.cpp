#include "battle/screens/UISystemBattleEntrance2.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/presentation/SynergyGenerator.h"
#include "battle/screens/BattleStartRequest.h"
#include "core/Events.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "core/TooltipsType.h"
#include "model/AccountInfo.h"
#include "model/GearHelper.h"
#include "model/LoadoutView.h"
#include "model/PawnHelper.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "model/ServerRequestProgress.h"
#include "model/TeamInstance.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalExplore.h"
#include "state/LocalMaze.h"
#include "state/LocalPlayer.h"
#include "tables/MazeEnemyTable.h"
#include "tables/PawnTable.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UIModuleFeatureCheck.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UITeamHelper.h"
#include "ui/widgets/UITeamRow.h"

namespace {

using PawnPtr = UISystemBattleEntrance2::PawnPtr;

constexpr const char* kNumberFormat = "N0";
constexpr const char* kSynergyIndent = "   ";
// The tutorial steps the screen waits for: the first guides end at step 1, sub-step 23;
// step 1, sub-step 9 is the drag of a hero onto another team position.
constexpr int32_t kFirstGuideStep = 1;
constexpr int32_t kFirstGuideLastSubStep = 23;
constexpr int32_t kDragGuideSubStep = 9;
constexpr int32_t kGuidesDone = 99;

// The tutorial's step and sub-step, from the account record (every guide done without one).
int32_t GuideStep() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mGuideStep : kGuidesDone;
}
int32_t GuideSubStep() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mSubGuideStep : 0;
}
bool FirstGuidesFinished() {
  return GuideStep() > kFirstGuideStep || (GuideStep() == kFirstGuideStep && GuideSubStep() > kFirstGuideLastSubStep);
}

// A rating as the cards show it: whole points in short-hand digits.
std::string RatingText(double rating) {
  const double clamped = std::isfinite(rating) ? std::clamp(rating, -9.0e15, 9.0e15) : 0.0;
  return StringHelper::ShortHandDigit(static_cast<int64_t>(clamped), kNumberFormat);
}

int32_t FactionOf(const PawnTable::Data& row) { return static_cast<int32_t>(row.mFaction); }

std::vector<std::shared_ptr<PawnTable::Data>> RowsOf(std::span<const PawnPtr> team) {
  std::vector<std::shared_ptr<PawnTable::Data>> rows;
  for (const PawnPtr& pawn : team) rows.push_back(pawn ? pawn->data() : nullptr);
  return rows;
}

void SetSynergyIcon(SynergyGenerator* icon, std::span<const PawnPtr> team) {
  if (!icon) return;
  std::vector<std::shared_ptr<const Wrapper::Pawn>> views(team.begin(), team.end());
  icon->Generator(views);
}

void SetLabel(GameObject& root, const char* path, const std::string& text) {
  if (Text* label = root.GetComponentAt<Text>(path)) label->SetText(text);
}

}  // namespace

// ---- Entry ---------------------------------------------------------------------------

void UISystemBattleEntrance2::Register() {
  auto registration = ComponentRegistry::Register<UISystemBattleEntrance2>("UISystemBattleEntrance2");
  UISystem::AddProperties(registration);
  // Callers by name pass (battle mode, chapter, sub-data).
  RegisteredScreen::RegisterShow("UISystemBattleEntrance2", [](const RegisteredScreen::ShowArguments& a) {
    Show(static_cast<BattleMode>(a.value0), a.value1, a.value2);
  });
}

void UISystemBattleEntrance2::ClearOldParams() {
  mEnemyTeam.reset();
  mEnemyTalents.reset();
  mEnemyPawns.clear();
  mEnemies.clear();
  mAllowedFactions.clear();
  mAllowSwitchTeam = true;
  mTeamID = 0;
}

void UISystemBattleEntrance2::Show(BattleMode battleMode, int32_t chapter, int32_t subData) {
  ClearOldParams();
  ShowForChallengeTower(battleMode, chapter, subData);
}

void UISystemBattleEntrance2::ShowForChallengeTower(BattleMode battleMode, int32_t chapter, int32_t subData) {
  mChapter = chapter;
  mBattleMode = battleMode;
  mSubData = subData;
  LocalPlayer::curParalogueChapter(chapter);
  ReadEnemiesOfChapter(chapter);
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemBattleEntrance2::ReadEnemiesOfChapter(int32_t chapter) {
  mEnemies.clear();
  if (!BattleStartRequest::FightsChapterMonsters(mBattleMode)) return;
  const auto monsters = ChapterMonsterTable::GetMonsters(chapter);
  if (!monsters) {
    if (mBattleMode == BattleMode::ChallengeTower)
      Log::Warning("can not find ChallengeTower info for chapter {0}", mChapter);
    else Log::Warning("can not find chapter info for chapter {0}", mChapter);
    return;
  }
  mEnemies = PickEnemies(*monsters);
}

std::vector<ChapterMonsterTable::Monster> UISystemBattleEntrance2::PickEnemies(
    const ChapterMonsterTable::MonsterList& monsters) {
  std::vector<ChapterMonsterTable::Monster> picked;
  for (const auto& monster : monsters)
    if (monster && monster->mIsBoss) picked.push_back(*monster);
  if (picked.size() <= 3)
    for (const auto& monster : monsters) {
      if (picked.size() >= kTeamSize) break;
      if (monster && !monster->mIsBoss) picked.push_back(*monster);
    }
  return picked;
}

void UISystemBattleEntrance2::SetEnemyPawns(std::span<const PawnPtr> pawns) {
  mEnemyPawns.assign(pawns.begin(), pawns.end());
}

void UISystemBattleEntrance2::SetEnemyPawns(std::span<const DataStructure::PawnBattleInfoAggregation> team,
                                            std::span<const DataStructure::TalentInstance> talents) {
  mEnemyTeam.emplace(team.begin(), team.end());
  mEnemyTalents.emplace(talents.begin(), talents.end());
}

void UISystemBattleEntrance2::TransitionInFromSystemPawn() {
  if (UISystemBattleEntrance2* screen = UISystem::Get<UISystemBattleEntrance2>()) {
    screen->TransitionIn();
    screen->Refresh();
  }
}

UIModulePawnListing* UISystemBattleEntrance2::PawnListing() const { return mRoster.Get(); }
UIModulePawnListing* UISystemBattleEntrance2::EnemyListing() const { return mEnemyListing.Get(); }
UIModulePawnListing* UISystemBattleEntrance2::TeamListing() const { return mTeamListing.Get(); }

// ---- Set-up --------------------------------------------------------------------------

void UISystemBattleEntrance2::Init() {
  GameObject& root = gameObject();
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  mWindow = Ref<GameObject>(root.Find("Window"));
  mTeamSelector = Ref<GameObject>(root.Find("TeamSelector"));
  mRuntimeSprites = Ref<UIRuntimeSpriteHolder>(root.GetComponentInChildren<UIRuntimeSpriteHolder>(true));

  const auto bind = [this, &root](const char* path, void (UISystemBattleEntrance2::*fn)()) -> Button* {
    Button* button = root.GetComponentAt<Button>(path);
    if (button) button->onClick().AddListener(Ref<Object>(this), [this, fn] { (this->*fn)(); });
    return button;
  };
  const auto openFactions = [] { RegisteredScreen::OpenScene("UISystemFaction", "Faction", {0, 0, 0}); };
  for (const char* path : {"Window/ButtonLayout/ButtonFaction", "Window/FactionInfo"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), openFactions);

  const auto ratingTooltip = [&root](const char* path) {
    if (Graphic* graphic = root.GetComponentAt<Graphic>(path))
      if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(graphic, TooltipsType::OneLiner))
        tip->SetContent(Localization::Get("power_rating_team"));
  };
  // The synergy viewer lists the side's active synergies.
  const auto synergyButton = [this, &root](const char* path, bool enemy) -> SynergyGenerator* {
    GameObject* icon = root.Find(path);
    if (!icon) return nullptr;
    if (Button* button = icon->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(this), [this, enemy] {
        // The viewer takes the kinds of up to three active synergies of the side.
        const SynergyList& active = enemy ? mEnemySynergy : mPlayerSynergy;
        RegisteredScreen::ShowArguments arguments;
        int32_t* slots[3] = {&arguments.value0, &arguments.value1, &arguments.value2};
        for (size_t i = 0; i < active.size() && i < 3; ++i)
          if (active[i]) *slots[i] = active[i]->mKind;
        RegisteredScreen::OpenScene("UISystemTeamSynergyViewer", "TeamSynergyViewer", arguments);
      });
    return icon->GetComponent<SynergyGenerator>();
  };

  mEnemyListing = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/EnemyTeam/TeamLayout"));
  mEnemyRating = Ref<Text>(root.GetComponentAt<Text>("Window/EnemyTeam/RatingBg/Rating"));
  ratingTooltip("Window/EnemyTeam/RatingBg");
  mEnemySynergyIcon = Ref<SynergyGenerator>(synergyButton("Window/EnemyTeam/SynergyIcon", true));

  mTeamListing = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/PlayerTeam/TeamLayout"));
  mPlayerRating = Ref<Text>(root.GetComponentAt<Text>("Window/PlayerTeam/RatingBg/Rating"));
  ratingTooltip("Window/PlayerTeam/RatingBg");
  mPlayerSynergyIcons[0] = Ref<SynergyGenerator>(synergyButton("Window/PlayerTeam/SynergyIcon", false));
  mPlayerSynergyIcons[1] = Ref<SynergyGenerator>(synergyButton("Window/Content/SynergyIcon", false));
  mDragTemplate = Ref<GameObject>(root.Find("Window/PlayerTeam/DragTemplate"));
  if (mDragTemplate) mDragTemplate->SetActive(false);

  if (GameObject* strategy = root.Find("Window/TeamStrategy")) {
    if (auto* check = strategy->GetComponent<UIModuleFeatureCheck>())
      check->SetCondition(UnlockableFeature::TeamStrategy, 0);
    if (Button* button = strategy->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(this), [this] {
        if (!mCurrentTeam || !LocalPlayer::FeatureCheck(UnlockableFeature::TeamStrategy, 0)) return;
        RegisteredScreen::OpenScene("UISystemTeamStrategy", "TeamStrategy", {mCurrentTeam->mID, 0, 0});
      });
  }

  mRoster = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/Content"));
  mClassFilter = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>("Window/Content/ClassFilter"));
  mFactionFilter = Ref<UIModuleTabBar>(root.GetComponentAt<UIModuleTabBar>("Window/Content/FactionFilter"));
  // Tab k of the class bar lists the heroes of class k, of the faction bar those of
  // faction k; tab 0 of each lists every hero.
  if (UIModuleTabBar* tabs = mClassFilter.Get()) {
    UITeamHelper::AddClassTabs(*tabs, Localization::Get("battle_entrance_filter_all"));
    tabs->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnClassTab(index); });
  }
  if (UIModuleTabBar* tabs = mFactionFilter.Get()) {
    UITeamHelper::AddFactionTabs(*tabs, Localization::Get("battle_entrance_filter_all"));
    tabs->OnTabChange.AddListener(Ref<Object>(this), [this](int index) { OnFactionTab(index); });
  }
  const auto hidden = [&root](const char* path) {
    GameObject* object = root.Find(path);
    if (object) object->SetActive(false);
    return Ref<GameObject>(object);
  };
  mHighlightTemplate = hidden("Window/Content/Scroll/Viewport/Layout/HighlightTemplate");
  mInvalidTemplate = hidden("Window/Content/Scroll/Viewport/Layout/InvalidTemplate");
  mSynergyLine = hidden("Window/Content/AttributeGrid/Template0");
  if (mSynergyLine) mSynergyLineLabel = Ref<Text>(mSynergyLine->GetComponentAt<Text>("Label"));

  mButtonTeamEditing = Ref<GameObject>(root.Find("Window/ButtonLayout/ButtonTeamEditing"));
  bind("Window/ButtonLayout/ButtonTeamEditing", &UISystemBattleEntrance2::OnButtonTeamEditing);
  bind("Background", &UISystemBattleEntrance2::OnButtonClose);
  bind("Window/ButtonLayout/ButtonClose", &UISystemBattleEntrance2::OnButtonClose);
  mButtonChallenge =
      Ref<Button>(bind("Window/ButtonLayout/ButtonChallenge", &UISystemBattleEntrance2::OnButtonChallenge));
  bind("TeamSelector/ButtonClose", &UISystemBattleEntrance2::OnButtonCloseSelector);
  mSelectorLayout = Ref<GameObject>(root.Find("TeamSelector/Content/Scroll/Viewport/Layout"));
  if (mSelectorLayout) mSelectorTemplate = hidden("TeamSelector/Content/Scroll/Viewport/Layout/Template");

  SetLabel(root, "Window/ButtonLayout/ButtonChallenge/Label", Localization::Get("battle_entrance_start"));
  SetLabel(root, "Window/ButtonLayout/ButtonTeamEditing/Label", Localization::Get("battle_entrance_teams"));
  SetLabel(root, "Window/EnemyTeam/Title", Localization::Get("battle_entrance_enemy_team"));
  SetLabel(root, "Window/PlayerTeam/Title", Localization::Get("battle_entrance_player_team"));
  SetLabel(root, "TeamSelector/Title", Localization::Get("battle_entrance_teams"));
  SetLabel(root, "Window/ButtonLayout/ButtonFaction/Label", Localization::Get("battle_entrance_factions"));
  SetLabel(root, "Window/TeamStrategy/Label", Localization::Get("battle_entrance_strategy"));
}

std::shared_ptr<DataStructure::TeamInstance> UISystemBattleEntrance2::ActiveTeam() {
  DataStructure::TeamInstance& active = LocalPlayer::activeTeam();
  // The list's record when it is the active one, so the screen shares its ownership.
  if (auto listed = LocalPlayer::GetTeam(active.mID); listed && listed.get() == &active) return listed;
  return std::shared_ptr<DataStructure::TeamInstance>(std::shared_ptr<void>{}, &active);
}

void UISystemBattleEntrance2::PostInit() {
  mCurrentTeam = mTeamID < 1 ? ActiveTeam() : LocalPlayer::GetOrCreateTeam(mTeamID);
  if (!mCurrentTeam) {
    // An id no team can have: edit the active team instead.
    Log::Warning("UISystemBattleEntrance2: team {0} cannot exist; the active team is edited", mTeamID);
    mCurrentTeam = ActiveTeam();
  }

  if (mBattleMode == BattleMode::Explore || mBattleMode == BattleMode::Maze) {
    // Heroes the map mode does not let in leave the team before anything is shown.
    for (int32_t position = 0; position < kTeamSize; ++position) {
      const PawnPtr pawn = LocalPlayer::GetPawn(mCurrentTeam->mMembers[static_cast<size_t>(position)]);
      if (pawn && !IsAllowedInMapMode(*pawn)) ClearPosition(position);
    }
    SendTeamUpdate();
  }

  ShowSelector(false);
  if (UIModuleTabBar* tabs = mClassFilter.Get()) tabs->RefreshTab(mFilteredClass);
  if (UIModuleTabBar* tabs = mFactionFilter.Get()) {
    tabs->RefreshTab(mFilteredFaction);
    if (!mAllowedFactions.empty())
      for (int16_t faction = 1; faction <= 5; ++faction)
        tabs->SetTabInteractable(
            faction, std::find(mAllowedFactions.begin(), mAllowedFactions.end(), faction) != mAllowedFactions.end());
  }
  if (mButtonTeamEditing) mButtonTeamEditing->SetActive(mAllowSwitchTeam);

  if (UIModulePawnListing* roster = mRoster.Get()) {
    roster->SetTapEntryCallback([this](const PawnPtr& pawn) { OnTapRosterPawn(pawn); });
    roster->SetSortComparer(&UISystemBattleEntrance2::Compare);
    roster->SetLongPressEntryCallback([this](const PawnPtr& pawn) { OnLongPressRosterPawn(pawn); });
    roster->SetPostRefreshFunction([this] { RefreshHighlights(); });
  }
  if (UIModulePawnListing* team = mTeamListing.Get()) {
    UITeamHelper::SetUpTeamListing(
        *team, mDragTemplate.Get(), [this](const PawnPtr& pawn) { OnTapTeamPawn(pawn); },
        [this](const PawnPtr& dragged, int32_t position) { OnDropOnTeamPosition(dragged, position); });
  }

  BuildEnemyPawns();
  RefreshEnemyLineUp();
  Refresh();
}

void UISystemBattleEntrance2::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemBattleEntrance2::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
}

void UISystemBattleEntrance2::BackToFocus(UISystem* prev) {
  UISystem::BackToFocus(prev);
  RefreshStrategyMarkers();
}

void UISystemBattleEntrance2::Clear() {
  // The rows go with the screen's objects: only the records are let go here.
  for (auto& entry : mTeams) entry->Forget();
  mTeams.clear();
  mCurrentTeam.reset();
}

// ---- Enemy line-up -------------------------------------------------------------------

void UISystemBattleEntrance2::BuildEnemyPawns() {
  if (!mEnemyPawns.empty()) return;
  if (mBattleMode == BattleMode::Arena || mBattleMode == BattleMode::GuildWar) {
    if (!mEnemyTeam) return;
    for (size_t i = 0; i < kTeamSize && i < mEnemyTeam->size(); ++i)
      mEnemyPawns.push_back(std::make_shared<Wrapper::Pawn>(
          std::make_shared<DataStructure::PawnInstance>((*mEnemyTeam)[i].mPawnInstance)));
    return;
  }
  for (size_t i = 0; i < kTeamSize && i < mEnemies.size(); ++i) {
    const ChapterMonsterTable::Monster& monster = mEnemies[i];
    if (!PawnTable::Get(monster.mPawnkind)) continue;
    mEnemyPawns.push_back(
        std::make_shared<Wrapper::Pawn>(monster.mPawnkind, 0, monster.GetRarityForMonsterLv(), monster.mLevel));
  }
}

void UISystemBattleEntrance2::RefreshEnemyLineUp() {
  const bool versus = mBattleMode == BattleMode::Arena || mBattleMode == BattleMode::GuildWar;
  mEnemyLineUp = {};
  double rating = 0.0;
  const size_t shown = std::min<size_t>(kTeamSize, mEnemyPawns.size());
  for (size_t i = 0; i < shown; ++i) {
    const PawnPtr& pawn = mEnemyPawns[i];
    if (!pawn || (versus && !pawn->data())) continue;
    mEnemyLineUp[i] = pawn;
    pawn->useDispLevel = true;
    const ChapterMonsterTable::Monster* monster = i < mEnemies.size() ? &mEnemies[i] : nullptr;
    pawn->dispLevel(monster ? monster->mUIDispLevel : static_cast<int16_t>(pawn->level()));
    if (monster) {
      rating += monster->mUIDispPowerRating;
    } else if (versus && mEnemyTeam && i < mEnemyTeam->size()) {
      const std::vector<DataStructure::TalentInstance> none;
      rating += PowerRatingHelper::GetPowerRatingOf(*pawn, (*mEnemyTeam)[i].mGearInstances,
                                                    mEnemyTalents ? *mEnemyTalents : none);
    } else {
      rating += PowerRatingHelper::GetPowerRatingOf(*pawn, {}, {});
    }
  }
  if (mBattleMode == BattleMode::Maze) {
    const bool anyShown = std::any_of(mEnemyLineUp.begin(), mEnemyLineUp.end(), [](const PawnPtr& p) { return !!p; });
    const std::optional<Encounter> encounter = mazeEncounter ? mazeEncounter() : std::nullopt;
    rating = anyShown && encounter ? MazeEnemyTable::GetCombatVal(encounter->mKind) : 0.0;
  }
  if (UIModulePawnListing* listing = mEnemyListing.Get()) listing->Refresh(std::span<const PawnPtr>(mEnemyLineUp));
  if (Text* text = mEnemyRating.Get()) text->SetText(RatingText(rating));
  mEnemySynergy = TeamSynergyTable::GetActiveSynergy(RowsOf(mEnemyLineUp));
  SetSynergyIcon(mEnemySynergyIcon.Get(), mEnemyLineUp);
}

// ---- Refreshes -----------------------------------------------------------------------

void UISystemBattleEntrance2::Refresh() {
  ExtensionFunctions::SetInteractable(mButtonChallenge.Get(), true);
  RefreshPlayerTeam();
  if (mWindow && mWindow->activeSelf()) RefreshRoster(false);
  if (mTeamSelector && mTeamSelector->activeSelf()) RefreshTeamSelector();
  RefreshStrategyMarkers();
}

void UISystemBattleEntrance2::RefreshPlayerTeam() {
  if (!mCurrentTeam) return;
  UITeamHelper::TeamPawns team{};
  const double rating = UITeamHelper::ReadMembers(*mCurrentTeam, team);
  if (UIModulePawnListing* listing = mTeamListing.Get()) listing->Refresh(std::span<const PawnPtr>(team));
  if (Text* text = mPlayerRating.Get()) text->SetText(RatingText(rating));
  mPlayerSynergy = UITeamHelper::ActiveSynergy(team);
  for (const auto& icon : mPlayerSynergyIcons) SetSynergyIcon(icon.Get(), team);

  std::string description;
  for (const auto& synergy : mPlayerSynergy)
    if (synergy) description += kSynergyIndent + Localization::Get(synergy->mDescKey);
  if (GameObject* line = mSynergyLine.Get()) {
    line->SetActive(!description.empty());
    if (Text* label = mSynergyLineLabel.Get(); label && !description.empty()) label->SetText(description);
  }
}

bool UISystemBattleEntrance2::IsAllowedInMapMode(const Wrapper::Pawn& pawn) const {
  if (mBattleMode == BattleMode::Explore) return LocalExplore::IsPawnEnable(pawn);
  if (mBattleMode == BattleMode::Maze) return LocalMaze::IsPawnEnable(pawn);
  return true;
}

bool UISystemBattleEntrance2::PassesFilter(const PawnPtr& pawn) const {
  if (!pawn || !IsAllowedInMapMode(*pawn)) return false;
  if (!UITeamHelper::PassesTabs(*pawn, mFilteredClass, mFilteredFaction)) return false;
  const PawnTable::Data* row = pawn->data().get();
  if (!mAllowedFactions.empty() &&
      (!row || std::find(mAllowedFactions.begin(), mAllowedFactions.end(), FactionOf(*row)) == mAllowedFactions.end()))
    return false;
  return true;
}

int UISystemBattleEntrance2::Compare(const PawnPtr& a, const PawnPtr& b) { return UITeamHelper::Compare(a, b); }

void UISystemBattleEntrance2::RefreshRoster(bool changeFilter) {
  UIModulePawnListing* roster = mRoster.Get();
  if (!roster) return;
  if (changeFilter) roster->Refresh(true);
  else roster->Refresh([this](const PawnPtr& pawn) { return PassesFilter(pawn); });
}

void UISystemBattleEntrance2::RefreshHighlights() {
  for (auto* list : {&mHighlights, &mInvalids}) {
    for (auto& marker : *list)
      if (marker) Object::DestroyImmediate(marker.Get());
    list->clear();
  }
  UIModulePawnListing* roster = mRoster.Get();
  if (!roster || !mCurrentTeam) return;
  const auto kindOf = [](int32_t id) {
    const PawnPtr pawn = LocalPlayer::GetPawn(id);
    return pawn ? pawn->kind() : 0;
  };
  roster->Foreach([&](const PawnPtr& pawn, RectTransform* rect) {
    if (!pawn || !rect) return;
    GameObject& entry = rect->gameObject();
    const auto place = [&entry](GameObject* source, const char* name) {
      return UITeamHelper::PlaceMarker(source, entry, name);
    };
    if (mCurrentTeam->ContainsMember(pawn->id())) {
      if (GameObject* mark = place(mHighlightTemplate.Get(), "SelectedHighlight")) mHighlights.emplace_back(mark);
    } else if (mCurrentTeam->ContainsPawn(pawn->kind(), kindOf)) {
      if (GameObject* mark = place(mInvalidTemplate.Get(), "InvalidHighlight")) mInvalids.emplace_back(mark);
      ExtensionFunctions::SetInteractable(entry.GetComponent<Button>(), false);
    }
  });
}

void UISystemBattleEntrance2::RefreshStrategyMarkers() {
  UITeamHelper::RefreshStrategyMarkers(mTeamListing.Get(), mCurrentTeam.get(), mStrategyPositionMarker);
}

// ---- Team edits ----------------------------------------------------------------------

void UISystemBattleEntrance2::ClearPosition(int32_t position) { UITeamHelper::ClearPosition(*mCurrentTeam, position); }

void UISystemBattleEntrance2::SendTeamUpdate() {
  if (mCurrentTeam) ServerRequest::TeamUpdatePawn(*mCurrentTeam);
}

void UISystemBattleEntrance2::OnTapRosterPawn(const PawnPtr& pawn) {
  if (closing() || !pawn || !mCurrentTeam) return;
  if (!FirstGuidesFinished()) Events::Invoke<int>(EventEnum::GuideStepEnd, GuideSubStep());
  if (mCurrentTeam->ContainsMember(pawn->id())) {
    OnTapTeamPawn(pawn);
    return;
  }
  const int32_t free = UITeamHelper::FreePosition(*mCurrentTeam);
  if (free < 0) return;  // a full team ignores the tap
  std::string reason;
  if (!PawnHelper::IsValidTeamEdit(*mCurrentTeam, free, *pawn, reason)) {
    ShowNotice(reason);
    return;
  }
  UITeamHelper::PlacePawn(*mCurrentTeam, free, *pawn);
  SendTeamUpdate();
  Refresh();
}

void UISystemBattleEntrance2::OnTapTeamPawn(const PawnPtr& pawn) {
  if (closing() || !pawn || !mCurrentTeam || GuideStep() < 2) return;
  const int32_t position = mCurrentTeam->IndexOfPawn(pawn->id());
  if (position < 0) return;
  ClearPosition(position);
  SendTeamUpdate();
  Refresh();
}

void UISystemBattleEntrance2::OnDropOnTeamPosition(const PawnPtr& dragged, int32_t position) {
  if (closing() || !dragged || !mCurrentTeam || position < 0 || position >= kTeamSize) return;
  const int32_t from = mCurrentTeam->IndexOfPawn(dragged->id());
  if (from == position) return;
  UITeamHelper::PlaySetOnPosition(mTeamListing.Get(), position);
  PawnHelper::SwapPawnsInTeam(*mCurrentTeam, from, position);
  SendTeamUpdate();
  Refresh();
  if (GuideStep() == kFirstGuideStep && GuideSubStep() == kDragGuideSubStep)
    Events::Invoke<int>(EventEnum::GuideStepEnd, kDragGuideSubStep);
}

void UISystemBattleEntrance2::OnLongPressRosterPawn(const PawnPtr& pawn) {
  if (closing() || !pawn) return;
  // The detail screen takes the hero; without it in this build the screen stays in view.
  if (!RegisteredScreen::Available("UISystemPawn", "hero detail")) return;
  TransitionOut();
  RegisteredScreen::OpenScene("UISystemPawn", "Pawn", {pawn->id(), 0, 0});
}

void UISystemBattleEntrance2::OnClassTab(int32_t index) {
  if (closing()) return;
  mFilteredClass = index;
  RefreshRoster(true);
  RefreshHighlights();
}

void UISystemBattleEntrance2::OnFactionTab(int32_t index) {
  if (closing()) return;
  mFilteredFaction = index;
  RefreshRoster(true);
  RefreshHighlights();
}

// ---- Team selector -------------------------------------------------------------------

void UISystemBattleEntrance2::ShowSelector(bool show) {
  if (mWindow) mWindow->SetActive(!show);
  if (mTeamSelector) mTeamSelector->SetActive(show);
}

void UISystemBattleEntrance2::OnButtonTeamEditing() {
  if (closing() || !mAllowSwitchTeam) return;
  ShowSelector(true);
  TransitionIn();
  Refresh();
}

void UISystemBattleEntrance2::OnButtonCloseSelector() {
  if (closing()) return;
  ShowSelector(false);
  TransitionIn();
  Refresh();
}

std::vector<int16_t> UISystemBattleEntrance2::SelectorTeamIDs() const { return UITeamHelper::SavedTeamIDs(); }

void UISystemBattleEntrance2::RefreshTeamSelector() {
  mTeams.clear();
  GameObject* layout = mSelectorLayout.Get();
  GameObject* source = mSelectorTemplate.Get();
  if (!layout || !source) return;
  for (int16_t id : SelectorTeamIDs()) {
    GameObject* row = Instantiate(*source, layout);
    row->SetName("Team" + std::to_string(id));
    row->SetActive(true);
    const Ref<UISystemBattleEntrance2> screen(this);
    const auto select = [screen, id] {
      if (UISystemBattleEntrance2* s = screen.Get()) s->OnSelectTeam(id);
    };
    // A tap on the row selects its team, except while the tutorial waits for a drag.
    const auto tapRow = [select] {
      if (GuideStep() == kFirstGuideStep && GuideSubStep() == kDragGuideSubStep) return;
      select();
    };
    auto entry = std::make_unique<UITeamRow>(*this, *row, id, tapRow, select);
    entry->Refresh(LocalPlayer::GetTeam(id).get(), mRuntimeSprites.Get(), &RatingText);
    mTeams.push_back(std::move(entry));
  }
}

void UISystemBattleEntrance2::OnSelectTeam(int16_t teamID) {
  if (closing() || !mCurrentTeam) return;
  if (teamID < 1 || teamID >= LocalPlayer::teamSlotNum()) return;  // saved teams only
  LocalPlayer::SetMemberFromTeam(teamID);
  SendTeamUpdate();
  TimerEvents::Add(kTeamSelectDelay,
                   TimerEvents::Callback(this,
                                         [this] {
                                           if (!closing()) OnButtonCloseSelector();
                                         }),
                   false);
}

// ---- Confirm and close ---------------------------------------------------------------

void UISystemBattleEntrance2::ShowNotice(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

int32_t UISystemBattleEntrance2::ActiveTeamID() const { return LocalPlayer::activeTeam().mID; }

void UISystemBattleEntrance2::OnButtonChallenge() {
  if (closing()) return;
  if (LocalPlayer::numPawnInActiveTeam() < 1) {
    ShowNotice(Localization::Get("castle_battle_not_enough_pawn"));
    return;
  }
  std::string explain;
  if (!PawnHelper::BarracksCapacityCheck(explain)) {
    // The barracks popup with its tips; without it in this build, its explanation.
    if (!RegisteredScreen::OpenScene("UISystemBarracksFullPopup", "BarracksFullPopup", {1, 0, 0})) ShowNotice(explain);
    return;
  }
  explain.clear();
  const ItemType full = GearHelper::InventoryCapacityCheck(explain);
  if (full == ItemType::Gear || full == ItemType::Skill || full == ItemType::Gem) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(explain)) {
      box->SetButtonLayout(2);
      box->OnOK.AddListener([full] {
        if (full == ItemType::Gear) ActionHelper::OnBtnWorkShopGear();
        else if (full == ItemType::Skill) ActionHelper::OnBtnWorkShopSkillScroll();
        else ActionHelper::OnBtnWorkShopGem();
      });
    }
    return;
  }
  PlayMenuSound(menuSounds.get(), MenuSoundCollection::Type::BattleStart, 1.0f);
  UISystemInputBlocker* blocker = UISystemInputBlocker::Show(true, 3.0f);
  SendBattleStart();
  if (blocker) blocker->Close(2.0f);
}

void UISystemBattleEntrance2::SendBattleStart() {
  const auto team = static_cast<int16_t>(ActiveTeamID());
  if (BattleStartRequest::Send(mBattleMode, mChapter, mSubData, team)) return;
  switch (mBattleMode) {
    case BattleMode::ChallengeTower:
      StartChallengeTower();
      break;
    case BattleMode::Explore:
    case BattleMode::Maze: {
      const bool maze = mBattleMode == BattleMode::Maze;
      const EncounterSource& source = maze ? mazeEncounter : exploreEncounter;
      const std::optional<Encounter> encounter = source ? source() : std::nullopt;
      if (!encounter) {
        Log::Error("UISystemBattleEntrance2: no {0} encounter to start", maze ? "Maze" : "Explore");
        return;
      }
      if (maze) ServerRequest::BattleStartMaze(team, encounter->mID);
      else ServerRequest::BattleStartExplore(team, encounter->mID);
      Close(0.0f);
      break;
    }
    default:
      break;  // Legion, Xarena, Realm and the others start elsewhere
  }
}

void UISystemBattleEntrance2::StartChallengeTower() {
  const ChallengeTowerRules& rules = challengeTower;
  if (!rules.isOpenTime || !rules.checkLimitVictories) {
    Log::Error("UISystemBattleEntrance2: the challenge tower is not in this build; no battle starts");
    return;
  }
  if (!rules.isOpenTime(mSubData)) {
    ShowNotice(rules.notOpenTips ? rules.notOpenTips(mSubData) : std::string());
    return;
  }
  if (!rules.checkLimitVictories(mSubData)) {
    ShowNotice(Localization::Get("challenge_tower_victory_hitcap_tip"));
    return;
  }
  ServerRequest::BattleStartChallengeTower(mCurrentTeam ? mCurrentTeam->mID : ActiveTeamID(),
                                           static_cast<int16_t>(mSubData));
}

void UISystemBattleEntrance2::OnButtonClose() {
  if (closing()) return;
  mEnemySynergy.clear();
  mPlayerSynergy.clear();
  Close(2.0f);
}

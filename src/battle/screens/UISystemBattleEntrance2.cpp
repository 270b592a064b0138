/*
 * Runs a pre-battle screen on which the player edits a team opposite the enemy line-up and then
 * starts the battle. Show resets the shared parameters, stores mode, chapter and sub-data, picks
 * the chapter's monsters and loads the scene; values given through SetEnemyPawns must be in place
 * before PostInit reads them. PostInit chooses the team to edit, removes heroes the map mode
 * refuses, then builds and shows the enemies. The editing itself comes from TeamBuildingScreen,
 * whose taps, drops and hero filter are narrowed here for map modes, allowed factions and the
 * tutorial. Confirm runs its checks in OnButtonChallenge and ends in SendBattleStart.
 */
#include "battle/screens/UISystemBattleEntrance2.h"

#include <algorithm>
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
#include "model/PawnHelper.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "model/TeamInstance.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalExplore.h"
#include "state/LocalMaze.h"
#include "state/LocalPlayer.h"
#include "tables/MazeEnemyTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/RoomCheck.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/guidance/GuideWindow.h"
#include "ui/widgets/TeamPowerText.h"
#include "ui/widgets/TeamSynergyLink.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace {

using PawnPtr = UISystemBattleEntrance2::PawnPtr;

// Put before each synergy description, so it also separates them: texts A and B are joined as
// three spaces, A, three spaces, B on one line.
constexpr const char* kSynergyIndent = "   ";
// The tutorial steps the screen waits for: step 1, sub-step 9 is the drag of a hero onto
// another team position. Where the tutorial stands is the driver's (the saved progress
// before it has read the account).
constexpr int32_t kFirstGuideStep = 1;
constexpr int32_t kDragGuideSubStep = 9;
// The dragged card is lifted above the guide's mask, over the lifted team slots.
constexpr int32_t kDragCopyGuideOrder = 12;

// A tap on a saved team's row selects it, except while the tutorial waits for a drag.
bool AwaitsDragGuide() {
  return GuidanceManager::CurrentStep() == kFirstGuideStep && GuidanceManager::CurrentSubStep() == kDragGuideSubStep;
}

// Log name; tab 0, team title, saved teams, factions, strategy and confirm texts; power styles.
constexpr TeamBuildingScreen::Profile kProfile{"UISystemBattleEntrance2",     "battle_entrance_filter_all",
                                               "battle_entrance_player_team", "battle_entrance_teams",
                                               "battle_entrance_factions",    "battle_entrance_strategy",
                                               "battle_entrance_start",       &TeamPowerText::Short,
                                               &TeamPowerText::Short,         true};

// Turns the faction into a plain number, so that it can be compared with the entries of
// mAllowedFactions.
int32_t FactionOf(const PawnTable::Data& row) { return static_cast<int32_t>(row.mFaction); }

// An empty position yields a null row instead of being dropped, so the result has as many entries
// as the team and keeps its order.
std::vector<std::shared_ptr<PawnTable::Data>> RowsOf(std::span<const PawnPtr> team) {
  std::vector<std::shared_ptr<PawnTable::Data>> rows;
  for (const PawnPtr& pawn : team) rows.push_back(pawn ? pawn->data() : nullptr);
  return rows;
}

}  // namespace

// ---- Entry ---------------------------------------------------------------------------

void UISystemBattleEntrance2::Register() {
  auto registration = ComponentRegistry::Register<UISystemBattleEntrance2>("UISystemBattleEntrance2");
  UISystem::AddProperties(registration);
  // Callers by name pass (battle mode, chapter, sub-data).
  RegisteredScreen::RegisterShow("UISystemBattleEntrance2", [](const RegisteredScreen::ShowArguments& a) {
    // The first value is cast to BattleMode without a range check, so callers by name must pass
    // the number of an existing mode.
    Show(static_cast<BattleMode>(a.value0), a.value1, a.value2);
  });
}

// Runs back once the entrance screen has closed. The look-up waits for the delay because the
// screen may not exist yet when this is called; if there is still none by then, back runs at once,
// otherwise it is hooked to the screen's OnClose. Timer and listener are both registered on the
// owner.
void UISystemBattleEntrance2::WhenClosed(Object& owner, std::function<void()> back, float delay) {
  const Ref<Object> ref(&owner);
  TimerEvents::Add(delay,
                   TimerEvents::Callback(&owner,
                                         [ref, back = std::move(back)] {
                                           UISystemBattleEntrance2* entrance = UISystem::Get<UISystemBattleEntrance2>();
                                           if (!entrance) return back();
                                           entrance->OnClose.AddListener(ref, back);
                                         }),
                   false);
}

// Returns the optional parameters to their neutral values: no given enemies, an empty faction list
// (which lets every faction in), team switching allowed, and team id 0, which makes PostInit edit
// the active team. Mode, chapter and sub-data are left out because the entry that follows
// overwrites them.
void UISystemBattleEntrance2::ClearOldParams() {
  mEnemyTeam.reset();
  mEnemyTalents.reset();
  mEnemyPawns.clear();
  mEnemies.clear();
  mAllowedFactions.clear();
  mAllowSwitchTeam = true;
  mTeamID = 0;
}

// Because the reset comes first, enemies, allowed factions or a team id set before this call are
// lost; they have to be set after it.
void UISystemBattleEntrance2::Show(BattleMode battleMode, int32_t chapter, int32_t subData) {
  ClearOldParams();
  ShowForChallengeTower(battleMode, chapter, subData);
}

// The entry without the reset: enemy pawns, allowed factions and team id set beforehand survive
// it. Only the monster list is read anew.
void UISystemBattleEntrance2::ShowForChallengeTower(BattleMode battleMode, int32_t chapter, int32_t subData) {
  mChapter = chapter;
  mBattleMode = battleMode;
  mSubData = subData;
  LocalPlayer::curParalogueChapter(chapter);
  // Needs mBattleMode to be assigned already, since the read depends on the mode as well as the
  // chapter.
  ReadEnemiesOfChapter(chapter);
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemBattleEntrance2::ReadEnemiesOfChapter(int32_t chapter) {
  // Emptied before either early return, so a mode without chapter monsters, or a chapter that has
  // none, never shows those of the previous battle.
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

// Chooses which of a chapter's monsters appear. Bosses go first whatever their place in the list,
// then ordinary monsters in list order fill up to kTeamSize. For a list of ordinary A, boss B,
// ordinary C the result is B, A, C. Null entries are passed over.
std::vector<ChapterMonsterTable::Monster> UISystemBattleEntrance2::PickEnemies(
    const ChapterMonsterTable::MonsterList& monsters) {
  std::vector<ChapterMonsterTable::Monster> picked;
  for (const auto& monster : monsters)
    if (monster && monster->mIsBoss) picked.push_back(*monster);
  // With four or more bosses no ordinary monster is added, and the bosses are not cut down here;
  // the limit to kTeamSize is applied when the enemy pawns are built.
  if (picked.size() <= 3)
    for (const auto& monster : monsters) {
      if (picked.size() >= kTeamSize) break;
      if (monster && !monster->mIsBoss) picked.push_back(*monster);
    }
  return picked;
}

// Heroes given this way take precedence: BuildEnemyPawns leaves a filled list alone. The pointers
// are shared, so the display values written by RefreshEnemyLineUp land on the caller's own
// objects.
void UISystemBattleEntrance2::SetEnemyPawns(std::span<const PawnPtr> pawns) {
  mEnemyPawns.assign(pawns.begin(), pawns.end());
}

// Keeps copies of an enemy player's hero records and talents. They become heroes later, in
// BuildEnemyPawns, and only for Arena and GuildWar with no ready-made heroes set.
void UISystemBattleEntrance2::SetEnemyPawns(std::span<const DataStructure::PawnBattleInfoAggregation> team,
                                            std::span<const DataStructure::TalentInstance> talents) {
  mEnemyTeam.emplace(team.begin(), team.end());
  mEnemyTalents.emplace(talents.begin(), talents.end());
}

// Counterpart of the TransitionOut in OnLongPressRosterPawn. The refresh picks up whatever changed
// on the hero while the detail screen was open; without an entrance screen the call does nothing.
void UISystemBattleEntrance2::TransitionInFromSystemPawn() {
  if (UISystemBattleEntrance2* screen = UISystem::Get<UISystemBattleEntrance2>()) {
    screen->TransitionIn();
    screen->Refresh();
  }
}

UISystemBattleEntrance2::UISystemBattleEntrance2() : TeamBuildingScreen(kProfile) {}

UIModulePawnListing* UISystemBattleEntrance2::EnemyListing() const { return mEnemyListing.Get(); }

// ---- Set-up --------------------------------------------------------------------------

void UISystemBattleEntrance2::Init() {
  GameObject& root = gameObject();
  BindTeamLayout("ButtonChallenge", [this] { OnButtonChallenge(); });
  if (Button* info = root.GetComponentAt<Button>("Window/FactionInfo"))
    info->onClick().AddListener(Ref<Object>(this), [this] { OnButtonFaction(); });

  const auto ratingTooltip = [&root](const char* path) {
    if (Graphic* graphic = root.GetComponentAt<Graphic>(path))
      if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(graphic, TooltipsType::OneLiner))
        tip->SetContent(Localization::Get("power_rating_team"));
  };
  // The synergy viewer lists the side's active synergies.
  const auto synergyButton = [this, &root](const char* path, bool enemy) -> SynergyGenerator* {
    // The tap handler reads the synergy list when it runs, not when it is bound, so the viewer
    // shows the result of the latest refresh. A missing icon gives null, which the users of these
    // references check for.
    GameObject* icon = root.Find(path);
    if (!icon) return nullptr;
    if (Button* button = icon->GetComponent<Button>())
      button->onClick().AddListener(
          Ref<Object>(this), [this, enemy] { TeamSynergyLink::OpenViewer(enemy ? mEnemySynergy : mPlayerSynergy); });
    return icon->GetComponent<SynergyGenerator>();
  };

  mEnemyListing = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/EnemyTeam/TeamLayout"));
  mEnemyRating = Ref<Text>(root.GetComponentAt<Text>("Window/EnemyTeam/RatingBg/Rating"));
  ratingTooltip("Window/EnemyTeam/RatingBg");
  mEnemySynergyIcon = Ref<SynergyGenerator>(synergyButton("Window/EnemyTeam/SynergyIcon", true));
  ratingTooltip("Window/PlayerTeam/RatingBg");
  mPlayerSynergyIcons[0] = Ref<SynergyGenerator>(synergyButton("Window/PlayerTeam/SynergyIcon", false));
  mPlayerSynergyIcons[1] = Ref<SynergyGenerator>(synergyButton("Window/Content/SynergyIcon", false));
  // The same object as the second player icon, held as a GameObject because OnPlayerTeamShown
  // switches it on and off, while the first icon is left showing.
  mRosterSynergyIcon = Ref<GameObject>(root.Find("Window/Content/SynergyIcon"));
  // Captions over the two tab bars, whose first tabs read alike.
  const auto caption = [&root](const char* path, const std::string& text) {
    if (Text* label = root.GetComponentAt<Text>(path)) label->SetText(text);
  };
  caption("Window/Content/ClassCaption", Localization::Get("battle_entrance_filter_class"));
  caption("Window/Content/FactionCaption", Localization::Get("battle_entrance_filter_faction"));

  if (GameObject* line = root.Find("Window/Content/AttributeGrid/Template0")) {
    // Hidden from the start; OnPlayerTeamShown brings the line back once there is a synergy
    // description to put in it.
    line->SetActive(false);
    mSynergyLine = Ref<GameObject>(line);
    mSynergyLineLabel = Ref<Text>(line->GetComponentAt<Text>("Label"));
  }
  mButtonTeamEditing = Ref<GameObject>(root.Find("Window/ButtonLayout/ButtonTeamEditing"));
  if (Text* title = root.GetComponentAt<Text>("Window/EnemyTeam/Title"))
    title->SetText(Localization::Get("battle_entrance_enemy_team"));
}

std::shared_ptr<DataStructure::TeamInstance> UISystemBattleEntrance2::ActiveTeam() {
  DataStructure::TeamInstance& active = LocalPlayer::activeTeam();
  // The list's record when it is the active one, so the screen shares its ownership.
  if (auto listed = LocalPlayer::GetTeam(active.mID); listed && listed.get() == &active) return listed;
  // The aliasing constructor with an empty owner gives a pointer that is not null yet owns
  // nothing: it will not delete the team, and it does not keep it alive either. LocalPlayer's team
  // must therefore outlive every use of it.
  return std::shared_ptr<DataStructure::TeamInstance>(std::shared_ptr<void>{}, &active);
}

void UISystemBattleEntrance2::PostInit() {
  // Any id below 1 means no particular team was asked for. A positive id may create the team, and
  // can still come back null.
  auto team = mTeamID < 1 ? ActiveTeam() : LocalPlayer::GetOrCreateTeam(mTeamID);
  if (!team) {
    // An id no team can have: edit the active team instead.
    Log::Warning("UISystemBattleEntrance2: team {0} cannot exist; the active team is edited", mTeamID);
    team = ActiveTeam();
  }
  // Has to come before the map-mode check, which reads the members through mCurrentTeam.
  BeginTeamBuilding(std::move(team));

  if (mBattleMode == BattleMode::Explore || mBattleMode == BattleMode::Maze) {
    // Heroes the map mode does not let in leave the team before anything is shown.
    for (int32_t position = 0; position < kTeamSize; ++position) {
      const PawnPtr pawn = LocalPlayer::GetPawn(mCurrentTeam->mMembers[static_cast<size_t>(position)]);
      if (pawn && !IsAllowedInMapMode(*pawn)) ClearPosition(position);
    }
    // Sent once after the whole loop rather than per removed hero, and also when nobody had to
    // leave.
    SendTeamUpdate();
  }

  // An empty list leaves the tabs as they are. With factions 2 and 4 allowed, tabs 1, 3 and 5 are
  // disabled; the loop starts at 1, so tab 0, the one for all heroes, is not touched.
  if (UIModuleTabBar* tabs = factionFilter(); tabs && !mAllowedFactions.empty())
    for (int16_t faction = 1; faction <= 5; ++faction)
      tabs->SetTabInteractable(
          faction, std::find(mAllowedFactions.begin(), mAllowedFactions.end(), faction) != mAllowedFactions.end());
  if (mButtonTeamEditing) mButtonTeamEditing->SetActive(mAllowSwitchTeam);
  if (UIModulePawnListing* roster = PawnListing())
    roster->SetLongPressEntryCallback([this](const PawnPtr& pawn) { OnLongPressRosterPawn(pawn); });
  if (UIModulePawnListing* team = TeamListing()) team->SetDragCopyCallback(&UISystemBattleEntrance2::OnDragCopy);

  // Order matters: the first call fills mEnemyPawns, the second derives the line-up, rating and
  // synergy from it.
  BuildEnemyPawns();
  RefreshEnemyLineUp();
  Refresh();
}

// ---- Enemy line-up -------------------------------------------------------------------

void UISystemBattleEntrance2::BuildEnemyPawns() {
  // A list that is already filled, whether by SetEnemyPawns or by an earlier build, is kept as it
  // is.
  if (!mEnemyPawns.empty()) return;
  if (mBattleMode == BattleMode::Arena || mBattleMode == BattleMode::GuildWar) {
    // Without records for the enemy player the line-up stays empty and its rating comes out as 0.
    // Missing talents are less serious: the heroes are then rated with an empty talent list.
    if (!mEnemyTeam) return;
    const std::vector<DataStructure::TalentInstance> none;
    for (size_t i = 0; i < kTeamSize && i < mEnemyTeam->size(); ++i)
      mEnemyPawns.push_back(PowerRatingHelper::RatedHeroOf((*mEnemyTeam)[i], mEnemyTalents ? *mEnemyTalents : none));
    return;
  }
  // The cap matters for chapters with many bosses, since PickEnemies may return more than
  // kTeamSize monsters.
  for (size_t i = 0; i < kTeamSize && i < mEnemies.size(); ++i) {
    const ChapterMonsterTable::Monster& monster = mEnemies[i];
    if (!PawnTable::Get(monster.mPawnkind)) continue;
    mEnemyPawns.push_back(
        std::make_shared<Wrapper::Pawn>(monster.mPawnkind, 0, monster.GetRarityForMonsterLv(), monster.mLevel));
  }
}

void UISystemBattleEntrance2::RefreshEnemyLineUp() {
  const bool versus = mBattleMode == BattleMode::Arena || mBattleMode == BattleMode::GuildWar;
  // Cleared first, so a position skipped below ends up empty instead of keeping its previous
  // enemy.
  mEnemyLineUp = {};
  double rating = 0.0;
  const size_t shown = std::min<size_t>(kTeamSize, mEnemyPawns.size());
  for (size_t i = 0; i < shown; ++i) {
    const PawnPtr& pawn = mEnemyPawns[i];
    // Against players, a hero without a table row is left out of both the cards and the sum; in
    // the other modes only null entries are.
    if (!pawn || (versus && !pawn->data())) continue;
    mEnemyLineUp[i] = pawn;
    pawn->useDispLevel = true;
    const ChapterMonsterTable::Monster* monster = i < mEnemies.size() ? &mEnemies[i] : nullptr;
    // Enemies with no monster entry behind them, such as another player's heroes, show their own
    // level.
    pawn->dispLevel(monster ? monster->mUIDispLevel : static_cast<int16_t>(pawn->level()));
    // The card shows the monster's listed rating, or an enemy player's hero rated with its
    // gear records and talents (set when it was built); the team adds up the whole points
    // its cards show.
    if (monster && monster->mUIDispPowerRating > 0) pawn->dispPowerRating = monster->mUIDispPowerRating;
    rating += PowerRatingHelper::GetShownPowerRatingOf(*pawn);
  }
  // In the maze the sum of the cards is replaced by the combat value listed for the encounter's
  // kind. It is 0 when no enemy shows or no encounter can be obtained, including when the
  // mazeEncounter hook is not set.
  if (mBattleMode == BattleMode::Maze) {
    const bool anyShown = std::any_of(mEnemyLineUp.begin(), mEnemyLineUp.end(), [](const PawnPtr& p) { return !!p; });
    const std::optional<Encounter> encounter = mazeEncounter ? mazeEncounter() : std::nullopt;
    rating = anyShown && encounter ? MazeEnemyTable::GetCombatVal(encounter->mKind) : 0.0;
  }
  if (UIModulePawnListing* listing = mEnemyListing.Get()) listing->Refresh(std::span<const PawnPtr>(mEnemyLineUp));
  if (Text* text = mEnemyRating.Get()) text->SetText(TeamPowerText::Short(rating));
  mEnemySynergy = TeamSynergyTable::GetActiveSynergy(RowsOf(mEnemyLineUp));
  if (SynergyGenerator* icon = mEnemySynergyIcon.Get()) icon->Generator(mEnemyLineUp);
}

// ---- Refreshes -----------------------------------------------------------------------

void UISystemBattleEntrance2::OnPlayerTeamShown(const TeamPawns& team) {
  for (const auto& icon : mPlayerSynergyIcons)
    if (SynergyGenerator* generator = icon.Get()) generator->Generator(team);
  // Every active synergy adds to one string, and its emptiness decides below whether the
  // description line and the roster icon are visible.
  std::string description;
  for (const auto& synergy : mPlayerSynergy)
    if (synergy) description += kSynergyIndent + Localization::Get(synergy->mDescKey);
  if (GameObject* line = mSynergyLine.Get()) {
    line->SetActive(!description.empty());
    if (Text* label = mSynergyLineLabel.Get(); label && !description.empty()) label->SetText(description);
  }
  // The roster's synergy icon heads the description line and goes with it; the team's own
  // icon stays for the viewer.
  if (GameObject* icon = mRosterSynergyIcon.Get()) icon->SetActive(!description.empty());
}

// Only Explore and Maze restrict heroes by their map state; any other mode lets everyone through.
// PostInit uses this test to clear positions, and AcceptsPawn uses it to filter.
bool UISystemBattleEntrance2::IsAllowedInMapMode(const Wrapper::Pawn& pawn) const {
  if (mBattleMode == BattleMode::Explore) return LocalExplore::IsPawnEnable(pawn);
  if (mBattleMode == BattleMode::Maze) return LocalMaze::IsPawnEnable(pawn);
  return true;
}

bool UISystemBattleEntrance2::AcceptsPawn(const Wrapper::Pawn& pawn) const {
  if (!IsAllowedInMapMode(pawn)) return false;
  // The row is needed only when factions are restricted: a hero without one passes while the list
  // is empty and is refused as soon as it has an entry.
  const PawnTable::Data* row = pawn.data().get();
  return mAllowedFactions.empty() || (row && std::find(mAllowedFactions.begin(), mAllowedFactions.end(),
                                                       FactionOf(*row)) != mAllowedFactions.end());
}

// ---- Team edits ----------------------------------------------------------------------

void UISystemBattleEntrance2::OnTapRosterPawn(const PawnPtr& pawn) {
  // While the first guides run, a tap on a hero ends the current sub-step. The event goes out
  // before the base class handles the tap, so it does not depend on whether the hero joins the
  // team.
  if (!closing() && pawn && mCurrentTeam && !GuidanceManager::FirstGuidesFinished())
    Events::Invoke<int>(EventEnum::GuideStepEnd, GuidanceManager::CurrentSubStep());
  TeamBuildingScreen::OnTapRosterPawn(pawn);
}

void UISystemBattleEntrance2::OnTapTeamPawn(const PawnPtr& pawn) {
  // The first guides keep the team as it is.
  if (GuidanceManager::CurrentStep() <= kFirstGuideStep) return;
  // Reached only from tutorial step 2 on; at step 1 or below, a tap on a team member has no
  // effect.
  TeamBuildingScreen::OnTapTeamPawn(pawn);
}

void UISystemBattleEntrance2::OnDropOnTeamPosition(const PawnPtr& dragged, int32_t position) {
  // The move is tried first and happens with or without the tutorial. The guide step ends only if
  // the hero really moved, so a failed drop leaves the tutorial waiting for another drag.
  if (MoveMember(dragged, position) && AwaitsDragGuide())
    Events::Invoke<int>(EventEnum::GuideStepEnd, kDragGuideSubStep);
}

void UISystemBattleEntrance2::OnLongPressRosterPawn(const PawnPtr& pawn) {
  // Availability is checked before TransitionOut, because otherwise this screen would leave with
  // no detail screen to take its place.
  if (closing() || !pawn) return;
  // The detail screen takes the hero; without it in this build the screen stays in view.
  if (!RegisteredScreen::Available("UISystemPawn", "hero detail")) return;
  TransitionOut();
  RegisteredScreen::OpenScene("UISystemPawn", "Pawn", {pawn->id(), 0, 0});
}

void UISystemBattleEntrance2::OnDragCopy(GameObject& copy) {
  // During the guided drag the card follows the pointer above the guide's mask.
  if (GuideWindow* window = GuideWindow::Instance(); window && AwaitsDragGuide())
    window->AddHighLightTarget(&copy, kDragCopyGuideOrder);
}

// ---- Team selector -------------------------------------------------------------------

bool UISystemBattleEntrance2::AcceptsRowTap() const { return !AwaitsDragGuide(); }

void UISystemBattleEntrance2::OnSelectTeam(int16_t teamID) {
  if (closing() || !mCurrentTeam) return;
  // The upper bound is exclusive: with teamSlotNum at 6, ids 1 to 5 are accepted and 0 and 6 are
  // ignored.
  if (teamID < 1 || teamID >= LocalPlayer::teamSlotNum()) return;  // saved teams only
  LocalPlayer::SetMemberFromTeam(teamID);
  SendTeamUpdate();
  CloseSelectorSoon();
}

// ---- Confirm and close ---------------------------------------------------------------

int32_t UISystemBattleEntrance2::ActiveTeamID() const { return LocalPlayer::activeTeam().mID; }

void UISystemBattleEntrance2::OnButtonChallenge() {
  if (closing()) return;
  // Checks run from the cheapest refusal onwards, and each one returns before the sound, the input
  // block and the request, so a refused tap leaves the screen usable. RoomCheck reports its own
  // reason through the notice callback.
  if (LocalPlayer::numPawnInActiveTeam() < 1) {
    ShowNotice(Localization::Get("castle_battle_not_enough_pawn"));
    return;
  }
  if (!RoomCheck::Passes([](const std::string& text) { ShowNotice(text); })) return;
  PlayMenuSound(menuSounds.get(), MenuSoundCollection::Type::BattleStart, 1.0f);
  // Input is blocked before the request leaves, so that further taps do not send it again. The
  // blocker is closed on every path, including when SendBattleStart returns without starting
  // anything, and may be null.
  UISystemInputBlocker* blocker = UISystemInputBlocker::Show(true, 3.0f);
  SendBattleStart();
  if (blocker) blocker->Close(2.0f);
}

void UISystemBattleEntrance2::SendBattleStart() {
  const auto team = static_cast<int16_t>(ActiveTeamID());
  // Send returns true when it has dealt with the mode; the switch below covers what it declines.
  if (BattleStartRequest::Send(mBattleMode, mChapter, mSubData, team)) return;
  switch (mBattleMode) {
    case BattleMode::ChallengeTower:
      StartChallengeTower();
      break;
    case BattleMode::Explore:
    case BattleMode::Maze: {
      const bool maze = mBattleMode == BattleMode::Maze;
      const EncounterSource& source = maze ? mazeEncounter : exploreEncounter;
      // The encounter is asked for at the moment of confirming. An unset hook and a hook that
      // returns nothing are treated alike: an error is logged, no request is sent and the screen
      // stays open.
      const std::optional<Encounter> encounter = source ? source() : std::nullopt;
      if (!encounter) {
        Log::Error("UISystemBattleEntrance2: no {0} encounter to start", maze ? "Maze" : "Explore");
        return;
      }
      if (maze) ServerRequest::BattleStartMaze(team, encounter->mID);
      else ServerRequest::BattleStartExplore(team, encounter->mID);
      // The map modes close the screen at once, after the request has been handed over.
      Close(0.0f);
      break;
    }
    default:
      break;  // Legion, Xarena, Realm and the others start elsewhere
  }
}

void UISystemBattleEntrance2::StartChallengeTower() {
  const ChallengeTowerRules& rules = challengeTower;
  // Both hooks must be set before either is called, since calling an empty std::function throws.
  // notOpenTips is optional and falls back to an empty notice.
  if (!rules.isOpenTime || !rules.checkLimitVictories) {
    Log::Error("UISystemBattleEntrance2: the challenge tower is not in this build; no battle starts");
    return;
  }
  // Opening time is tested before the victory limit, so a closed tower shows its opening tip even
  // if the limit is reached too. Both hooks receive the sub-data, which also goes into the
  // request.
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
  // A second tap during the closing delay stops here, so Close is not called again.
  if (closing()) return;
  mEnemySynergy.clear();
  mPlayerSynergy.clear();
  Close(2.0f);
}

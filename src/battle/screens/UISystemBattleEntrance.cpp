/*
 * Lets the player pick a team for a coming battle and starts it. Show stores the battle and its
 * enemies, clears the requirements and loads the scene; Init then finds the widgets and binds the
 * buttons, and PostInit picks the team and draws it. Each change of team goes through ShowTeam
 * into Refresh, which redraws the whole window from mCurrentTeam and stores the power and
 * synergies that other methods read later. Requirements and a custom enemy list must be set after
 * Show, which resets them. A press on the challenge button makes the shown team active, checks it
 * and sends the start request.
 */
#include "battle/screens/UISystemBattleEntrance.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "battle/presentation/SynergyGenerator.h"
#include "battle/screens/BattleStartRequest.h"
#include "battle/screens/ResultScreenLookup.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TooltipsType.h"
#include "model/BattleMode.h"
#include "model/GearHelper.h"
#include "model/GeneralHelper.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "model/TeamInstance.h"
#include "net/ServerRequest.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/HorizontalOrVerticalLayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/ChapterLevelTable.h"
#include "tables/ChapterMonsterTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIModulePawnFaction.h"
#include "ui/widgets/UIModulePawnListing.h"

namespace {

using ResultScreenLookup::FindOn;

constexpr const char* kSynergyViewer = "UISystemTeamSynergyViewer";
constexpr const char* kSynergyViewerScene = "TeamSynergyViewer";
constexpr const char* kBarracksFullPopup = "UISystemBarracksFullPopup";
constexpr const char* kBarracksFullScene = "BarracksFullPopup";
const glm::vec4 kColorMet{1.0f, 1.0f, 1.0f, 1.0f};

// Does nothing for a reference that no longer resolves or was never found, so a scene without an
// optional node still works.
void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

// A requirement value: its number, white when met and in the unmet colour otherwise.
void ShowValue(Text* text, int64_t value, bool met) {
  if (!text) return;
  text->SetText(std::to_string(value));
  text->SetColor(met ? kColorMet : UISystemBattleEntrance::kColorUnmet);
}

void PopupOK(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

}  // namespace

// The entry points make the handlers reachable by name. Init binds listeners for the close and
// challenge buttons but none for OnButtonTeamIndex.
void UISystemBattleEntrance::Register() {
  auto registration = ComponentRegistry::Register<UISystemBattleEntrance>("UISystemBattleEntrance");
  UISystem::AddProperties(registration);
  registration.EntryPoint("OnButtonTeamIndex", &UISystemBattleEntrance::OnButtonTeamIndex)
      .EntryPoint("OnButtonChallenge", &UISystemBattleEntrance::OnButtonChallenge)
      .EntryPoint("OnButtonClose", &UISystemBattleEntrance::OnButtonClose);
}

// ---- Entry parameters -------------------------------------------------------------------

void UISystemBattleEntrance::Show(BattleMode battleMode, int32_t chapter, int32_t subData) {
  mBattleMode = battleMode;
  mChapter = chapter;
  mSubData = subData;
  // The enemy list is replaced on each Show, so a list given through SetEnemyPawns for an earlier
  // battle doesn't carry over.
  mEnemyPawns = EnemyKindsOf(battleMode, chapter);
  // The requirements of an earlier battle would otherwise still apply to this one. For the same
  // reason a caller sets its own only after Show.
  ClearRequirements();
  SceneManager::LoadScene(kScene, LoadSceneMode::Additive);
}

// Gives the pawn kinds of the chapter's monsters. It is empty for a mode that doesn't fight
// chapter monsters and for a chapter without a monster list; only the second case logs a warning.
// With an empty list the faction section stays hidden.
std::vector<int32_t> UISystemBattleEntrance::EnemyKindsOf(BattleMode battleMode, int32_t chapter) {
  if (!BattleStartRequest::FightsChapterMonsters(battleMode)) return {};
  const auto monsters = ChapterMonsterTable::GetMonsters(chapter);
  if (!monsters) {
    Log::Warning("can not find chapter info for chapter {0}", chapter);
    return {};
  }
  std::vector<int32_t> kinds;
  // Null monsters are skipped and duplicates are kept; RefreshEnemyFactions merges them into one
  // badge per faction.
  kinds.reserve(monsters->size());
  for (const auto& monster : *monsters)
    if (monster) kinds.push_back(monster->mPawnkind);
  return kinds;
}

// The three flags decide what is checked. The rarity and power numbers keep their old values,
// which aren't read while their flag is false.
void UISystemBattleEntrance::ClearRequirements() {
  mClassRequired = false;
  mRarityRequired = false;
  mPowerRatingRequired = false;
  mClassRequirements.clear();
}

// An empty list still switches the class section on, but with nothing to count it is met by
// whatever team is shown.
void UISystemBattleEntrance::SetClassRequirements(const std::vector<PawnClassRequirement>& requirements) {
  mClassRequired = true;
  mClassRequirements = requirements;
}

void UISystemBattleEntrance::SetRarityRequirements(int32_t requirement) {
  mRarityRequired = true;
  mRarityRequirement = requirement;
}

void UISystemBattleEntrance::SetPowerRatingRequirements(int32_t requirement) {
  mPowerRatingRequired = true;
  mPowerRequirement = requirement;
}

// Overrides the kinds that Show took from the chapter, so it has to come after Show and before the
// refresh that draws the badges.
void UISystemBattleEntrance::SetEnemyPawns(const std::vector<int32_t>& pawnKinds) { mEnemyPawns = pawnKinds; }

// ---- Set-up -----------------------------------------------------------------------------

void UISystemBattleEntrance::Init() {
  GameObject* root = &gameObject();
  // The page turner's listener holds this reference instead of the bare pointer, so a page turn
  // that arrives after the screen is gone resolves to null and is dropped.
  const Ref<Object> self(this);
  // Every button reaches the screen while it lives: a tap in the frame the screen is
  // destroyed finds nothing.
  const auto listen = [this, root](const char* path, void (UISystemBattleEntrance::*handler)()) {
    return ButtonBinding::Bind(*this, root, path, handler, "UISystemBattleEntrance");
  };

  mWindow = FindOn<RectTransform>(root, "Window");
  mRequirementLayout = Ref<GameObject>(root->Find("Window/RequirementLayout"));
  mClassReq = Ref<GameObject>(root->Find("Window/RequirementLayout/ClassReq"));
  mRarityReq = Ref<GameObject>(root->Find("Window/RequirementLayout/RarityReq"));
  mPowerReq = Ref<GameObject>(root->Find("Window/RequirementLayout/PowerReq"));

  mEnemyFaction = Ref<GameObject>(root->Find("Window/EnemyFaction"));
  // Badge nodes count from 1 and the array from 0: Icon_1 is stored at index 0 and stands for
  // faction 1.
  for (int i = 0; i < kFactionCount; ++i)
    mFactionBadges[static_cast<size_t>(i)] =
        FindOn<UIModulePawnFaction>(root, fmt::format("Window/EnemyFaction/ValueSection/Icon_{0}", i + 1));
  (void)listen("Window/EnemyFaction/ButtonFaction", &UISystemBattleEntrance::OnButtonFactionCatalogue);

  mTitle = FindOn<Text>(root, "Window/Header/Title");
  mPageTurner = FindOn<UIModulePageTurner>(root, "Window/PageTurner");
  if (UIModulePageTurner* turner = mPageTurner.Get())
    turner->OnPageTurn.AddListener(self, [self](int page) {
      if (auto* screen = static_cast<UISystemBattleEntrance*>(self.Get())) screen->OnPageTurn(page);
    });
  mTeamLayout = FindOn<UIModulePawnListing>(root, "Window/TeamLayout");
  mRating = FindOn<Text>(root, "Window/RatingBg/Rating");
  if (Graphic* ratingBg = root->GetComponentAt<Graphic>("Window/RatingBg"))
    if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(ratingBg, TooltipsType::OneLiner))
      tip->SetContent(Localization::Get("power_rating_team"));

  for (const char* path : {"Window/ButtonLayout/ButtonCancel", "Background", "Window/ButtonClose"})
    (void)listen(path, &UISystemBattleEntrance::OnButtonClose);
  // This is the one button whose reference is kept, because Refresh switches it on and off as the
  // requirements are met or not.
  mButtonChallenge =
      Ref<Button>(listen("Window/ButtonLayout/ButtonChallenge", &UISystemBattleEntrance::OnButtonChallenge));

  mSynergyIcon = FindOn<SynergyGenerator>(root, "Window/SynergyIcon");
  (void)listen("Window/SynergyIcon", &UISystemBattleEntrance::OnButtonSynergy);

  mChapterLevel = FindOn<RectTransform>(root, "Window/ChapterLevel");
  mChapterLevelText = FindOn<Text>(root, "Window/ChapterLevel/Level");
  LocaliseCaptions();
}

void UISystemBattleEntrance::LocaliseCaptions() {
  struct Caption {
    const char* path;
    const char* key;
  };
  static constexpr Caption kCaptions[] = {
      {"Window/RequirementLayout/ClassReq/Label", "battle_entrance_class_requirement"},
      {"Window/RequirementLayout/RarityReq/Label", "battle_entrance_rarity_requirement"},
      {"Window/RequirementLayout/PowerReq/Label", "battle_entrance_power_requirement"},
      {"Window/EnemyFaction/Label", "battle_entrance_enemy_factions"},
      {"Window/ChapterLevel/Label", "battle_entrance_chapter_level"},
      {"Window/RatingBg/Label", "battle_entrance_team_power"},
      {"Window/ButtonLayout/ButtonCancel/Label", "cancel"},
      {"Window/ButtonLayout/ButtonChallenge/Label", "battle_entrance_challenge"},
  };
  // A caption whose node is absent is passed over, so the table may list labels that a scene
  // layout lacks.
  for (const Caption& caption : kCaptions)
    if (Text* text = gameObject().GetComponentAt<Text>(caption.path)) text->SetText(Localization::Get(caption.key));
}

void UISystemBattleEntrance::PostInit() {
  LocalPlayer::activeTeam();  // team 0 is created when there is none
  mCurrentTeam = LocalPlayer::GetOrCreateTeam(0);
  // Remembers which team was active on opening, so that OnButtonChallenge tells the server only
  // about a real change. It is 0 without a team.
  mTeamIDAtFirst = mCurrentTeam ? mCurrentTeam->mID : 0;
  // The listing is initialised before Refresh, which fills it with the team's pawns.
  if (UIModulePawnListing* listing = mTeamLayout.Get()) listing->Init();
  Refresh();
  // Only the saved presets 1 to 10 are pages; the active team shown first sits on the
  // first page.
  if (UIModulePageTurner* turner = mPageTurner.Get()) {
    turner->Init();
    // Pages count from 0 and presets from 1, so preset 3 sits on page 2 and OnPageTurn adds the
    // one back. Team 0 gives -1 here.
    turner->Setup(mTeamIDAtFirst - 1, LocalPlayer::teamSlotNum() - 1);
  }
}

// ---- Teams ------------------------------------------------------------------------------

void UISystemBattleEntrance::ShowTeam(std::shared_ptr<DataStructure::TeamInstance> team) {
  // A null team leaves the one on screen in place, so callers can pass a lookup's result straight
  // in.
  if (!team) return;
  mCurrentTeam = std::move(team);
  Refresh();
}

void UISystemBattleEntrance::OnButtonTeamIndex() {
  ShowTeam(LocalPlayer::NextTeam(mCurrentTeam ? mCurrentTeam->mID : 0));
  // ShowTeam may have kept the old team, so the page is taken from mCurrentTeam and not from the
  // team asked for. The page total stays as it was.
  if (UIModulePageTurner* turner = mPageTurner.Get(); turner && mCurrentTeam)
    turner->Setup(mCurrentTeam->mID - 1, turner->totalPage());
}

void UISystemBattleEntrance::OnPageTurn(int page) {
  // The cards are refilled first, so that the transition below brings in the new team.
  ShowTeam(LocalPlayer::GetOrCreateTeam(page + 1));
  if (UIModulePawnListing* listing = mTeamLayout.Get())
    if (UIModuleGridAnimation* grid = listing->gridAnimation())
      grid->PlayTransitionIn(UIModuleGridAnimation::Style::AlphaSlideFromTopAndBottom, true);
}

// Keeps slot positions: an empty slot (member id 0 or below) stays null instead of moving the
// later pawns forward. Callers must test each entry.
std::array<UISystemBattleEntrance::PawnPtr, 4> UISystemBattleEntrance::ShownPawns() const {
  std::array<PawnPtr, 4> pawns{};
  if (!mCurrentTeam) return pawns;
  for (size_t i = 0; i < pawns.size(); ++i) {
    const int32_t member = mCurrentTeam->mMembers[i];
    if (member > 0) pawns[i] = LocalPlayer::GetPawn(member);
  }
  return pawns;
}

// ---- Refresh ----------------------------------------------------------------------------

void UISystemBattleEntrance::Refresh() {
  // The button starts out enabled; only the requirement check further down can disable it for this
  // team.
  ExtensionFunctions::SetInteractable(mButtonChallenge.Get(), true);
  if (Text* title = mTitle.Get()) title->SetText(mCurrentTeam ? GeneralHelper::GetTeamNameString(*mCurrentTeam) : "");

  const std::array<PawnPtr, 4> pawns = ShownPawns();
  if (UIModulePawnListing* listing = mTeamLayout.Get()) listing->Refresh(std::span<const PawnPtr>(pawns));

  // Has to be summed before RefreshRequirements runs, which compares this total with the required
  // power.
  mTeamPower = 0.0f;
  for (const PawnPtr& pawn : pawns)
    if (pawn) mTeamPower += PowerRatingHelper::GetShownPowerRatingOf(*pawn);
  if (Text* rating = mRating.Get()) rating->SetText(TextFormat::Number(mTeamPower, "N0"));

  // An empty slot, or a pawn without table data, counts as faction 0, so the array keeps one entry
  // per slot.
  std::array<int32_t, 4> factions{};
  for (size_t i = 0; i < pawns.size(); ++i)
    factions[i] = pawns[i] && pawns[i]->data() ? static_cast<int32_t>(pawns[i]->data()->mFaction) : 0;
  // Kept in a member because OnButtonSynergy hands these synergies to the viewer later.
  mActiveTeamSynergy = TeamSynergyTable::GetActiveSynergy(factions);
  if (SynergyGenerator* icon = mSynergyIcon.Get()) icon->Generator(std::span<const int32_t>(factions));

  // The window grows by each section shown. With requirements and a chapter level but no enemy
  // factions, it is the base height plus kRequirementHeight, the level section's own height and
  // kLevelGap.
  float height = kBaseHeight;
  if (mClassRequired || mRarityRequired || mPowerRatingRequired) {
    SetActive(mRequirementLayout, true);
    const bool met = RefreshRequirements(pawns);
    ExtensionFunctions::SetInteractable(mButtonChallenge.Get(), met);
    height += kRequirementHeight;
  } else {
    SetActive(mRequirementLayout, false);
  }

  if (RefreshEnemyFactions()) {
    SetActive(mEnemyFaction, true);
    height += kFactionHeight;
  } else {
    SetActive(mEnemyFaction, false);
  }

  // A chapter without a level row hides the section and adds no height.
  const auto level = ChapterLevelTable::Get(mChapter);
  if (RectTransform* section = mChapterLevel.Get()) {
    section->gameObject().SetActive(level != nullptr);
    if (level) {
      if (Text* text = mChapterLevelText.Get()) text->SetText(std::to_string(level->mLevel));
      height += section->sizeDelta().y + kLevelGap;
    }
  }

  if (RectTransform* window = mWindow.Get()) {
    // Only the height changes; the width is read back and kept. The column is then rebuilt so that
    // its children follow the new size and the sections just shown or hidden.
    window->SetSizeDelta({window->sizeDelta().x, height});
    if (VerticalLayoutGroup* column = window->gameObject().GetComponent<VerticalLayoutGroup>()) column->Rebuild();
  }
}

// Draws the requested requirements and returns whether the team meets all of them; one that wasn't
// requested counts as met. Sections are drawn even after an earlier one fails, so the player sees
// every unmet value at once.
bool UISystemBattleEntrance::RefreshRequirements(const std::array<PawnPtr, 4>& pawns) {
  bool classMet = true;
  SetActive(mClassReq, mClassRequired);
  if (mClassRequired) {
    GameObject* values = mClassReq.Get() ? mClassReq->Find("ValueSection") : nullptr;
    // All class entries are hidden first, since the loop below shows only those that a requirement
    // names.
    if (values)
      for (int i = 0; i < values->childCount(); ++i) values->GetChild(i)->SetActive(false);
    for (const PawnClassRequirement& requirement : mClassRequirements) {
      // Counts the team's pawns of that base class. If class 2 is required twice, a team of
      // classes 2, 2, 3 and an empty slot counts 2, and 2 >= 2 is met.
      int32_t count = 0;
      for (const PawnPtr& pawn : pawns)
        if (pawn && pawn->data() && pawn->data()->mBaseClass == requirement.mBaseClass) ++count;
      const bool met = count >= requirement.mRequirement;
      if (!met) classMet = false;
      GameObject* entry = values ? values->Find(fmt::format("Entry_{0}", requirement.mBaseClass)) : nullptr;
      // The result is already in classMet here, so a class without an entry node still counts
      // against the team although nothing shows it.
      if (!entry) continue;
      entry->SetActive(true);
      ShowValue(entry->GetComponentAt<Text>("Value"), requirement.mRequirement, met);
    }
  }

  bool rarityMet = true;
  SetActive(mRarityReq, mRarityRequired);
  if (mRarityRequired) {
    // The requirement is on the team's total, not on each pawn: rarities 3, 4 and 5 with an empty
    // slot give 12, which meets a requirement of 12 but not 13.
    int64_t sum = 0;
    for (const PawnPtr& pawn : pawns)
      if (pawn) sum += pawn->rarity();
    rarityMet = sum >= mRarityRequirement;
    if (GameObject* section = mRarityReq.Get())
      ShowValue(section->GetComponentAt<Text>("ValueSection/Value"), mRarityRequirement, rarityMet);
  }

  bool powerMet = true;
  SetActive(mPowerReq, mPowerRatingRequired);
  if (mPowerRatingRequired) {
    // Uses the sum that Refresh has just stored, not the formatted text of the rating label.
    powerMet = mTeamPower >= static_cast<float>(mPowerRequirement);
    if (GameObject* section = mPowerReq.Get())
      ShowValue(section->GetComponentAt<Text>("ValueSection/Value"), mPowerRequirement, powerMet);
  }
  return classMet && rarityMet && powerMet;
}

// Shows one badge per faction among the enemies and returns whether any badge is shown, which
// decides the section's visibility and height. Enemies of factions 2, 2 and 4 light the second and
// fourth badges.
bool UISystemBattleEntrance::RefreshEnemyFactions() {
  std::array<bool, kFactionCount> present{};
  for (const int32_t kind : mEnemyPawns) {
    const auto row = PawnTable::Get(kind);
    // Kinds without a table row are skipped, as are factions outside 1 to kFactionCount, which
    // would index past the array.
    if (!row) continue;
    const auto faction = static_cast<int32_t>(row->mFaction);
    if (faction >= 1 && faction <= kFactionCount) present[static_cast<size_t>(faction - 1)] = true;
  }
  bool any = false;
  for (int i = 0; i < kFactionCount; ++i) {
    UIModulePawnFaction* badge = mFactionBadges[static_cast<size_t>(i)].Get();
    // A missing badge doesn't count as shown, so the section isn't opened for a faction that can't
    // be displayed.
    if (!badge) continue;
    badge->SetFaction(i + 1);
    const bool shown = present[static_cast<size_t>(i)];
    badge->gameObject().SetActive(shown);
    any = any || shown;
  }
  return any;
}

// ---- Buttons ----------------------------------------------------------------------------

void UISystemBattleEntrance::OnButtonSynergy() {
  // The viewer takes the kinds of the active synergies, at most three, by position.
  RegisteredScreen::ShowArguments arguments;
  // Pointers to the three argument fields let the loop fill them by index. A null synergy leaves
  // its own field at the default, and the later ones keep their positions.
  int32_t* slots[3] = {&arguments.value0, &arguments.value1, &arguments.value2};
  for (size_t i = 0; i < mActiveTeamSynergy.size() && i < 3; ++i)
    if (mActiveTeamSynergy[i]) *slots[i] = mActiveTeamSynergy[i]->mKind;
  (void)RegisteredScreen::OpenScene(kSynergyViewer, kSynergyViewerScene, arguments);
}

void UISystemBattleEntrance::OnButtonFactionCatalogue() {
  (void)RegisteredScreen::OpenScene(UIModulePawnFaction::kFactionScreen, UIModulePawnFaction::kFactionScene,
                                    {.value0 = 0});
}

// The team is made active before the checks, so it stays active even when one of them stops the
// battle. The checks run in order (empty team, barracks space, gear space), and the first that
// fails shows its popup and ends the attempt.
void UISystemBattleEntrance::OnButtonChallenge() {
  if (!mCurrentTeam) return;
  // The team shown becomes the active one, for the server too.
  if (mCurrentTeam->mID != mTeamIDAtFirst) {
    LocalPlayer::SetActiveTeam(mCurrentTeam->mID);
    ServerRequest::TeamSetActive(mCurrentTeam->mID);
    // Without this update, a second press after a failed check would send the same activation
    // again.
    mTeamIDAtFirst = mCurrentTeam->mID;
  }
  // The team checked and sent is the one the player sees and the requirements were
  // checked on: the cache's active-team read always answers team 0.
  const bool empty = std::none_of(mCurrentTeam->mMembers.begin(), mCurrentTeam->mMembers.end(),
                                  [](int32_t member) { return member > 0; });
  if (empty) {
    PopupOK(Localization::Get("castle_battle_not_enough_pawn"));
    return;
  }
  std::string explain;
  if (!PawnHelper::BarracksCapacityCheck(explain)) {
    (void)RegisteredScreen::OpenScene(kBarracksFullPopup, kBarracksFullScene, {.value0 = 1});
    return;
  }
  // ItemType::Count is the answer when no item type is over capacity; for any other answer the
  // popup shows the text in explain.
  if (GearHelper::InventoryCapacityCheck(explain) != ItemType::Count) {
    PopupOK(explain);
    return;
  }
  SendBattleStart(mCurrentTeam->mID);
}

// BattleStartRequest handles the modes it knows and returns true for them. What it declines is
// sent here only for the challenge tower, whose request takes the team and mSubData but not the
// chapter.
void UISystemBattleEntrance::SendBattleStart(int16_t teamID) const {
  if (BattleStartRequest::Send(mBattleMode, mChapter, mSubData, teamID)) return;
  if (mBattleMode == BattleMode::ChallengeTower)
    ServerRequest::BattleStartChallengeTower(teamID, static_cast<int16_t>(mSubData));
}

void UISystemBattleEntrance::OnButtonClose() {
  // Three buttons lead here and the screen lingers while it closes, so a further tap in that time
  // must not start a second close.
  if (!closing()) Close(kCloseLinger);
}

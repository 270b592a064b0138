/*
 * Plays the result screen for the versus and guild modes, one sequence per mode. Install hands the
 * sequences to the result screen, and each run builds its own process, which looks up the window's
 * parts once. A sequence starts with Prepare, which hides the optional sections, then shows what
 * its mode needs, awaits the header and the mode's own steps in order, and ends with Finish. The
 * arena steps read the battle mode's outcome and the account's tier; the guild steps end in drops.
 */
#include "battle/screens/BattleResultVersusProcess.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/modes/BattleModeArena.h"
#include "battle/modes/BattleModeGuildWar.h"
#include "battle/screens/ResultScreenLookup.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/GuildInfo.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalGuild.h"
#include "state/LocalPlayer.h"
#include "tables/ArenaTierTable.h"
#include "tables/CensorshipTable.h"
#include "tables/MerchInfo.h"
#include "ui/framework/PlayerText.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

using ResultScreenLookup::FindObject;
using ResultScreenLookup::FindOn;

constexpr float kTierFirstWait = 0.3f;
constexpr float kPipOutWait = 0.9f;
constexpr float kPipInWait = 1.1f;
constexpr float kTierRefreshWait = 0.3f;
constexpr float kPointWait = 0.4f;

// Sections are optional: a window without one passes null, and the step has no effect.
void ShowIf(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void FireTrigger(Animator* animator, const char* name) {
  if (animator) animator->SetTrigger(name);
}

void FireTrigger(GameObject* object, const char* name) {
  if (object) FireTrigger(object->GetComponent<Animator>(), name);
}

void SetLabelAt(GameObject* root, std::string_view path, const std::string& text) {
  if (Text* label = root ? root->GetComponentAt<Text>(path) : nullptr) label->SetText(text);
}

// Lays the children out at once, for use after pips or labels have changed.
void RebuildNow(GameObject* object) {
  if (LayoutGroup* layout = object ? object->GetComponent<LayoutGroup>() : nullptr) layout->Rebuild();
}

// The arena tier and sub-tier of the account record; 0 and 0 before it is loaded.
std::pair<int32_t, int32_t> AccountTier() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account) return {0, 0};
  return {account->mArenaTier, account->mArenaSubTier};
}

// The tier's row; null for a tier outside the table (0 to 9) or a slot no text filled.
std::shared_ptr<ArenaTierTable::Data> TierRow(int32_t tier) {
  if (tier < 0 || tier >= static_cast<int32_t>(ArenaTierTable::kTiers)) return nullptr;
  return ArenaTierTable::Get(static_cast<int16_t>(tier));
}

// A missing row counts as no sub-tiers, and a large one is capped at the number of pips the screen
// will build.
int32_t SubTierCount(const std::shared_ptr<ArenaTierTable::Data>& row) {
  return row ? std::clamp<int32_t>(row->mSubTiers, 0, BattleResultVersusProcess::kMaxSubTiers) : 0;
}

// The sprite of a tier; null outside the screen's sprite array.
const std::string* TierSprite(const UISystemBattleResult& screen, int32_t tier) {
  const UIRuntimeSpriteHolder* sprites = screen.runtimeSprites.Get();
  if (!sprites || tier < 0 || tier >= static_cast<int32_t>(sprites->arenaTiers.size())) return nullptr;
  return &sprites->arenaTiers[static_cast<std::size_t>(tier)];
}

// Shows the tier's sprite at native size; an image with no sprite for the tier is hidden.
bool ShowTierSprite(const UISystemBattleResult& screen, Image* image, int32_t tier) {
  if (!image) return false;
  const std::string* sprite = TierSprite(screen, tier);
  image->gameObject().SetActive(sprite != nullptr);
  // The false result tells FillTier to leave the image's size alone, since no native size was set.
  if (!sprite) {
    Log::Warning("BattleResultVersusProcess: no sprite for arena tier {0}", tier);
    return false;
  }
  image->SetSprite(*sprite);
  image->SetNativeSize();
  return true;
}

// Empty both when the running battle is not an arena battle and when the arena has no outcome;
// callers treat the two alike.
std::optional<BattleModeArena::Outcome> ArenaOutcome() {
  if (auto* arena = dynamic_cast<BattleModeArena*>(BattleStatics::battleMode())) return arena->outcome();
  return std::nullopt;
}

// Gives 0 when the battle is not a guild war or has no outcome, so the points label still gets a
// number.
int32_t GuildWarGainPoints() {
  if (auto* war = dynamic_cast<BattleModeGuildWar*>(BattleStatics::battleMode()))
    if (war->outcome()) return war->outcome()->mGainPoints;
  return 0;
}

using VersusMember = Routine (BattleResultVersusProcess::*)();

// The process lives in this routine's frame; the member comes by value, since the
// function object that starts the routine is gone before the routine ends.
Routine RunVersusSequence(UISystemBattleResult& screen, VersusMember sequence) {
  BattleResultVersusProcess process(screen);
  co_await (process.*sequence)();
}

// Stores only the member pointer; a process is built anew for each run, so no state carries over
// between results. The screen goes in by reference and must outlive the routine.
UISystemBattleResult::Sequence MakeSequence(VersusMember sequence) {
  return [sequence](UISystemBattleResult& screen) { return RunVersusSequence(screen, sequence); };
}

}  // namespace

void BattleResultVersusProcess::Install() {
  UISystemBattleResult::SetSequence(BattleMode::Arena, MakeSequence(&BattleResultVersusProcess::ArenaProcess));
  UISystemBattleResult::SetSequence(BattleMode::Friendly,
                                    MakeSequence(&BattleResultVersusProcess::FriendlyMatchProcess));
  UISystemBattleResult::SetSequence(BattleMode::GuildWar, MakeSequence(&BattleResultVersusProcess::GuildWarProcess));
  UISystemBattleResult::SetSequence(BattleMode::GuildChapter,
                                    MakeSequence(&BattleResultVersusProcess::GuildChapterProcess));
  UISystemBattleResult::SetSequence(BattleMode::Legion, MakeSequence(&BattleResultVersusProcess::LegionProcess));
  UISystemBattleResult::SetSequence(BattleMode::Xarena, MakeSequence(&BattleResultVersusProcess::XarenaProcess));
}

BattleResultVersusProcess::BattleResultVersusProcess(UISystemBattleResult& screen) : mScreen(screen) {
  GameObject* root = &screen.gameObject();
  GameObject* window = root->Find("Window");
  mName = FindObject(window, "Name");
  // Read here, before any sequence changes it, because Prepare puts the name back to this state.
  mNameShown = mName && mName->activeSelf();
  mAccountSection = FindObject(window, "Account");
  mTierSection = FindObject(window, "Tier");
  mTierAnimator = FindOn<Animator>(window, "Tier");
  mTierImage = FindOn<Image>(window, "Tier/Root/Tier");
  mSubTierLayout = FindObject(window, "Tier/Root/SubTier/Layout");
  mSubTierTemplate = FindObject(window, "Tier/Root/SubTier/Layout/Template");
  mTeamSection = FindObject(window, "Main/Team");
  mPointSection = FindObject(window, "Main/ArenaPoints");
  mGuildWarSection = FindObject(window, "GuildWarPoints");
  mFixedDropSection = FindObject(root, "FixedDropSection");
  mButtonLayoutAnimator = FindOn<Animator>(root, "ButtonLayout");
  mWindowAnimator = FindOn<Animator>(root, "Window");
}

// ---- Sequences ------------------------------------------------------------------------

void BattleResultVersusProcess::Prepare() {
  // The screen's own preparation runs first, so the visibility set below, and then by the calling
  // sequence, has the last word.
  mScreen.PrepareSequence();
  ShowIf(mName.Get(), mNameShown);
  ShowIf(mAccountSection.Get(), false);
  ShowIf(mTierSection.Get(), false);
  ShowIf(mPointSection.Get(), false);
  // The guild points belong to the guild war alone.
  ShowIf(mGuildWarSection.Get(), false);
}

// The closing step of every sequence: the screen is told that loading is finished only after the
// drop effect's wait has passed.
Routine BattleResultVersusProcess::Finish() {
  co_await WaitSeconds(mScreen.waitDropEffect);
  mScreen.SetLoadFinish();
}

void BattleResultVersusProcess::RevealButtons(const char* trigger) const {
  FireTrigger(mButtonLayoutAnimator.Get(), trigger);
}

// Overrides what Prepare hid for the arena, then runs header, tier and points strictly one after
// another. The buttons are revealed only after the points.
Routine BattleResultVersusProcess::ArenaProcess() {
  Prepare();
  ShowIf(mName.Get(), true);
  ShowIf(mTierSection.Get(), true);
  ShowIf(mTeamSection.Get(), false);
  co_await mScreen.HeaderAndPerformanceProcess();
  co_await TierProcess();
  co_await PointProcess();
  RevealButtons("RevealTop");
  co_await Finish();
}

// A friendly match has no growth, drop or point step: after the header it goes straight to the sub
// view, the toggle and the buttons.
Routine BattleResultVersusProcess::FriendlyMatchProcess() {
  Prepare();
  ShowIf(mTeamSection.Get(), false);
  co_await mScreen.HeaderAndPerformanceProcess();
  if (Animator* window = mWindowAnimator.Get()) window->SetBool("ShowSub", true);
  if (GameObject* toggle = mScreen.gameObject().Find("ButtonToggle")) toggle->SetActive(true);
  RevealButtons("RevealTop");
  co_await Finish();
}

Routine BattleResultVersusProcess::GuildWarProcess() {
  Prepare();
  // The guild war section carries its own "Name" label, filled with the guild's name, so the
  // window's name is hidden.
  ShowIf(mName.Get(), false);
  if (GameObject* section = mGuildWarSection.Get()) {
    section->SetActive(true);
    const std::shared_ptr<DataStructure::GuildInfo>& guild = LocalGuild::GuildInfo();
    // The guild's name is player-written: plain text, never markup, censored phrases masked.
    if (Text* name = section->GetComponentAt<Text>("Name"))
      name->SetText(PlayerText::Name(guild ? CensorshipTable::Filter(guild->mName) : std::string()));
    SetLabelAt(section, "Points",
               TextFormat::Format(Localization::Get("guild_war_battle_result_points"), GuildWarGainPoints()));
  }
  ShowIf(mTeamSection.Get(), false);
  co_await mScreen.HeaderAndPerformanceProcess();
  if (Animator* window = mWindowAnimator.Get()) window->SetBool("ShowSub", true);
  // Unlike the friendly match, the guild war shows the sub view without the toggle button.
  if (GameObject* toggle = mScreen.gameObject().Find("ButtonToggle")) toggle->SetActive(false);
  RevealButtons("RevealTop");
  co_await Finish();
}

Routine BattleResultVersusProcess::GuildChapterProcess() {
  Prepare();
  // Kept hidden until FixedDropProcess has items to put in it, so a win or an empty drop list
  // leaves it out.
  ShowIf(mFixedDropSection.Get(), false);
  ShowIf(mTeamSection.Get(), true);
  mScreen.SetDifferenceInWindowHeight(true);
  co_await mScreen.HeaderAndPerformanceProcess();
  co_await GuildRewardSteps(true);
}

Routine BattleResultVersusProcess::LegionProcess() {
  Prepare();
  ShowIf(mTeamSection.Get(), true);
  mScreen.SetDifferenceInWindowHeight(true);
  co_await mScreen.HeaderAndPerformanceProcess();
  co_await GuildRewardSteps(false);
}

Routine BattleResultVersusProcess::XarenaProcess() {
  Prepare();
  ShowIf(mTeamSection.Get(), true);
  mScreen.SetDifferenceInWindowHeight(true);
  co_await mScreen.HeaderAndPerformanceProcess();
  co_await GuildRewardSteps(false);
}

// The shared ending of the guild chapter, legion and Xarena sequences: team growth, then one drop
// step, then Finish. Only the guild chapter passes true, and then only a result other than victory
// takes the fixed drops.
Routine BattleResultVersusProcess::GuildRewardSteps(bool fixedDropOnLoss) {
  co_await mScreen.TeamGrowthProcess();
  if (fixedDropOnLoss && mScreen.result() != BattleResult::Victory) co_await FixedDropProcess();
  else co_await mScreen.DropProcess();
  co_await Finish();
}

// ---- Arena tier -----------------------------------------------------------------------

void BattleResultVersusProcess::FillTier(int32_t tier, int32_t filled, int32_t count) {
  // TierProcess fills the row a second time when the tier changes. The old pips are destroyed
  // immediately, not at the end of the frame, so that they don't share the layout with the new
  // ones when it is rebuilt.
  for (const Ref<GameObject>& pip : mSubTierEntries)
    if (GameObject* object = pip.Get()) Object::DestroyImmediate(object);
  mSubTierEntries.clear();

  // ShowTierSprite has just reset the image to its native size, so the scale applies to that and
  // doesn't build up over repeated fills.
  if (Image* image = mTierImage.Get(); image && ShowTierSprite(mScreen, image, tier))
    if (RectTransform* rect = image->gameObject().GetComponent<RectTransform>())
      rect->SetSizeDelta(rect->sizeDelta() * kTierImageScale);

  GameObject* source = mSubTierTemplate.Get();
  GameObject* layout = mSubTierLayout.Get();
  // Without a template or layout the entries stay empty; TierProcess checks the pip count before
  // it indexes them.
  if (!source || !layout) return;
  count = std::clamp(count, 0, kMaxSubTiers);
  for (int32_t i = 0; i < count; ++i) {
    GameObject* pip = Instantiate(*source, layout);
    if (!pip) continue;
    pip->SetActive(true);
    // With a count of 5 and 2 filled, pips 0 and 1 show their fill and pips 2 to 4 are empty. A
    // filled value of 0 or less fills none.
    if (Image* fill = pip->GetComponentAt<Image>("Fill")) fill->SetEnabled(i < filled);
    mSubTierEntries.emplace_back(pip);
  }
  RebuildNow(layout);
}

// Animates from the tier before the battle to the one now. The account record is read as the state
// after the battle, and the earlier state is worked back from it with the outcome's offset. The
// old state is drawn first, one pip is animated, and a changed tier is then redrawn.
Routine BattleResultVersusProcess::TierProcess() {
  const auto [tier, subTier] = AccountTier();
  const std::optional<BattleModeArena::Outcome> outcome = ArenaOutcome();
  if (!outcome) Log::Warning("BattleResultVersusProcess: no arena outcome arrived, the tier is shown unchanged");
  // With no outcome the offset is 0, so the previous state equals the present one and no pip
  // moves.
  const int32_t offset = outcome ? outcome->mSubtierOffset : 0;
  const std::shared_ptr<ArenaTierTable::Data> row = TierRow(tier);

  int32_t previousTier = tier;
  std::shared_ptr<ArenaTierTable::Data> previousRow = row;
  // Sub-tier 3 after a gain of 1 was 2 before; after a loss of 1 it was 4.
  int32_t previousSubTier = subTier - offset;
  bool changed = false;
  // More sub-tiers than this tier holds means the battle began one tier up. With 5 sub-tiers,
  // standing at 5 after an offset of -1 gives 6, so the start is taken as sub-tier 1 of the next
  // tier.
  if (previousSubTier > SubTierCount(row)) {
    previousSubTier = 1;
    previousTier = tier + 1;
    previousRow = TierRow(previousTier);
    changed = true;
  }
  // Below zero means the battle began one tier down. Standing at sub-tier 0 after an offset of 1
  // gives -1; if the tier below has 5 sub-tiers, the start becomes 4, leaving its last pip to
  // fill.
  if (previousSubTier < 0) {
    previousTier = previousTier - 1;
    previousRow = TierRow(previousTier);
    previousSubTier = SubTierCount(previousRow) - 1;
    changed = true;
  }
  // A previous tier outside the table has nothing to animate from: the tier now is shown
  // at once.
  if (changed && !previousRow) {
    Log::Warning("BattleResultVersusProcess: arena tier {0} before the battle is not in the table", previousTier);
    FillTier(tier, subTier, SubTierCount(row));
    co_await WaitSeconds(kTierFirstWait);
    co_return;
  }

  FillTier(previousTier, previousSubTier, SubTierCount(previousRow));
  co_await WaitSeconds(kTierFirstWait);

  // Counts the pips really built, which can be fewer than the row's sub-tiers, so the indexing
  // below stays in range.
  const int32_t pips = static_cast<int32_t>(mSubTierEntries.size());
  // A loss empties the last filled pip: from sub-tier 3 that is index 2. A gain fills the first
  // empty one, which from sub-tier 3 is index 3. One pip moves even if the offset is larger than
  // 1.
  if (offset < 0 && previousSubTier >= 1 && previousSubTier - 1 < pips) {
    FireTrigger(mSubTierEntries[static_cast<std::size_t>(previousSubTier - 1)].Get(), "TransitionOut");
    co_await WaitSeconds(kPipOutWait);
  } else if (offset > 0 && previousSubTier >= 0 && previousSubTier < pips) {
    if (GameObject* pip = mSubTierEntries[static_cast<std::size_t>(previousSubTier)].Get()) {
      // FillTier left this pip's fill disabled, so it has to be enabled for the transition to have
      // something to show.
      if (Image* fill = pip->GetComponentAt<Image>("Fill")) fill->SetEnabled(true);
      FireTrigger(pip, "TransitionIn");
    }
    co_await WaitSeconds(kPipInWait);
  }

  // Within one tier the animated pip already shows the end state; only a new tier needs another
  // sprite and another row of pips.
  if (changed) {
    FillTier(tier, subTier, SubTierCount(row));
    FireTrigger(mTierAnimator.Get(), "Refresh");
    co_await WaitSeconds(kTierRefreshWait);
  }
}

// ---- Arena points ---------------------------------------------------------------------

Routine BattleResultVersusProcess::PointProcess() {
  // The section stays hidden, as Prepare left it, unless there is an outcome to show.
  GameObject* section = mPointSection.Get();
  if (!section) co_return;
  const std::optional<BattleModeArena::Outcome> outcome = ArenaOutcome();
  // Without the server's outcome there are no points to show.
  if (!outcome) co_return;
  section->SetActive(true);
  // Widening the first operand makes the whole sum 64-bit, so adding the three parts can't
  // overflow 32 bits.
  const int64_t total = static_cast<int64_t>(outcome->mBasePoint) + outcome->mPerformancePoint + outcome->mPaybackPoint;
  SetLabelAt(section, "Total/Label", TextFormat::Format(Localization::Get("arena_point_total"), total));
  SetLabelAt(section, "Base/Left", Localization::Get("arena_point_base"));
  ShowTierSprite(mScreen, section->GetComponentAt<Image>("Base/Tier"), AccountTier().first);
  SetLabelAt(section, "Base/Right", std::to_string(outcome->mBasePoint));

  std::string performance;
  // Picks one of three texts. Any result other than victory quotes the outcome's kill count; a
  // victory quotes the screen's own count, and a victory with a count of 0 gets the perfect text.
  if (mScreen.result() != BattleResult::Victory)
    performance = TextFormat::Format(Localization::Get("arena_point_performance_defeat"), outcome->mNumKills);
  else if (mScreen.numKilled() != 0)
    performance = TextFormat::Format(Localization::Get("arena_point_performance_not_perfect"), mScreen.numKilled());
  else performance = Localization::Get("arena_point_performance_perfect");
  SetLabelAt(section, "Performance/Left", performance);
  SetLabelAt(section, "Performance/Right", std::to_string(outcome->mPerformancePoint));

  if (GameObject* payback = section->Find("Payback")) {
    // The payback row appears from 1 point upwards; its labels are filled either way.
    payback->SetActive(outcome->mPaybackPoint >= 1);
    SetLabelAt(payback, "Left", Localization::Get("arena_point_payback"));
    SetLabelAt(payback, "Right", std::to_string(outcome->mPaybackPoint));
  }
  // The labels and the payback row have changed the section's contents, so it is laid out again
  // before the grid animates.
  RebuildNow(section);
  if (UIModuleGridAnimation* grid = section->GetComponent<UIModuleGridAnimation>()) grid->PlayTransitionIn();
  co_await WaitSeconds(kPointWait);
}

// ---- Guild chapter fixed drops --------------------------------------------------------

Routine BattleResultVersusProcess::FixedDropProcess() {
  GameObject* section = mFixedDropSection.Get();
  if (!section) co_return;
  std::vector<MerchInfo> items;
  // Without a battle mode the list stays empty, and the section is left hidden.
  if (const BattleModeBase* mode = BattleStatics::battleMode()) items = mode->drops();
  if (!items.empty()) {
    section->SetActive(true);
    FireTrigger(section, "Reveal");
    if (UIModuleMerchandiseListing* listing = section->GetComponentAt<UIModuleMerchandiseListing>("Scroll")) {
      listing->Setup(&items, true);
      // The cells sit under the listing's "Layout", which carries their transition.
      if (auto* grid = listing->gameObject().GetComponentAt<UIModuleGridAnimation>("Layout"))
        grid->PlayTransitionIn(UIModuleGridAnimation::Style::Alpha, true);
    } else {
      Log::Warning("BattleResultVersusProcess: the fixed drop section has no item grid");
    }
  }
  // The trigger depends on whether there are items: "RevealBottom" goes with a list on display,
  // "RevealTop" with none, as in the sequences that show no drops.
  RevealButtons(items.empty() ? "RevealTop" : "RevealBottom");
  co_await NextFrame();
}

// The reward result sequences of the battle result screen: the campaign family,
// Explore and Maze, and Ranging. Each waits for the battle's end states,
// showcases new heroes, plays the header, rolls the account and the heroes'
// growth, lists the drops and then lets the buttons act.

#include "battle/screens/UISystemBattleResultRewards.h"

#include <algorithm>
#include <utility>

#include "battle/BattleModeBase.h"
#include "battle/BattlePawnView.h"
#include "battle/BattleStatics.h"
#include "battle/modes/BattleModeRanging.h"
#include "battle/screens/AccountLevelRoll.h"
#include "battle/screens/ResultScreenLookup.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/WireRecord.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "state/PawnHandbookHelper.h"
#include "tables/MerchInfo.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

using ResultScreenLookup::SetShown;

namespace rewardsteps {

// The name serves twice in PawnDropProcess: it opens the detail screen and then finds it again
// with FindOpen, so both calls must use the same string.
constexpr const char* kHandbookDetailScreen = "UISystemPawnHandbookDetail";
constexpr const char* kHandbookDetailScene = "PawnHandbookDetail";
constexpr int32_t kHandbookDetailAddPawn = 1;
// New heroes are presented only once the tutorial has passed its first steps.
constexpr int32_t kShowcaseGuideStep = 2;
// Pauses in seconds round one showcase: before the detail screen opens, while it has time to
// appear, and after it has gone or begun to close.
constexpr float kShowcaseBefore = 0.5f;
constexpr float kShowcaseOpen = 0.5f;
constexpr float kShowcaseAfter = 0.4f;
constexpr float kAccountRollSeconds = 0.5f;
constexpr float kAccountRollPerExp = 0.01f;

// A null root gives null, so a lookup under a section that may be absent needs no check of its
// own; callers test only the final component.
template <class T>
T* On(GameObject* root, std::string_view path) {
  return root ? root->GetComponentAt<T>(path) : nullptr;
}

// Does nothing when the object is null or carries no Animator.
void Trigger(GameObject* object, const char* trigger) {
  if (Animator* animator = object ? object->GetComponent<Animator>() : nullptr) animator->SetTrigger(trigger);
}

// Init comes before Setup on each fill. The grid gets the address of the caller's list, not a
// copy; both callers hold that list in their coroutine frame until after the next frame. The
// fade-in is skipped if the grid has no animation.
void FillGrid(UIModuleMerchandiseListing* grid, const std::vector<MerchInfo>& items) {
  if (!grid) return;
  grid->Init();
  grid->Setup(&items, true);
  if (UIModuleGridAnimation* animation = grid->gridAnimation())
    animation->PlayTransitionIn(UIModuleGridAnimation::Style::Alpha, true, nullptr);
}

int32_t GuideStep() { return GuidanceManager::CurrentStep(); }

}  // namespace rewardsteps

// Defined here because mGrowthEntries owns its rows through unique_ptr, and destroying them needs
// the complete PawnGrowthEntry, which this file's own header supplies.
UISystemBattleResult::UISystemBattleResult() = default;
UISystemBattleResult::~UISystemBattleResult() = default;

// ---- Hero growth row
// ------------------------------------------------------------------

UISystemBattleResult::PawnGrowthEntry::PawnGrowthEntry(GameObject* root, UISystemBattleResult* owner)
    : mOwner(owner), mRoot(root) {
  // Children are looked up by path once and kept as Refs. A path missing from the row gives a null
  // Ref, and later code tests each Ref before use, so such a row simply shows less.
  mPawnFiller = std::make_unique<UIInfoFiller::Pawn>(root, true, false, false);
  mLevelLabel = Ref<Text>(rewardsteps::On<Text>(root, "DynamicLevel"));
  mProgress = Ref<Image>(rewardsteps::On<Image>(root, "Slider"));
  mProgressLabel = Ref<Text>(rewardsteps::On<Text>(root, "Slider/Exp"));
  mTotalGrowth = Ref<Text>(rewardsteps::On<Text>(root, "Growth"));
  mIconEffect = Ref<GameObject>(root ? root->Find("Thumbnail/Effect") : nullptr);
  mSliderEffect = Ref<GameObject>(root ? root->Find("Slider/Effect") : nullptr);
  // The level-up effects wait for the roll to pass a level.
  SetShown(mIconEffect.Get(), false);
  SetShown(mSliderEffect.Get(), false);
}

UISystemBattleResult::PawnGrowthEntry::~PawnGrowthEntry() = default;

// Must run before Tick, which does nothing without a hero. The row counts as finished from the
// start if the hero is null, so TeamGrowthProcess does not wait for it.
void UISystemBattleResult::PawnGrowthEntry::Setup(const std::shared_ptr<Wrapper::Pawn>& pawn) {
  mPawn = pawn;
  if (!pawn) {
    mFinishRoll = true;
    return;
  }
  if (UIRuntimeSpriteHolder* sprites = mOwner ? mOwner->runtimeSprites.Get() : nullptr)
    mPawnFiller->Refresh(pawn, *sprites);
  mHitLevelCap = pawn->prevLevel() >= pawn->softLevelCap();
  mCurExp = static_cast<float>(pawn->exp());
  mCurLvl = pawn->level();
  mExpCap = PawnHelper::LevelUpRequiringExperience(mCurLvl);
  mEndExp = pawn->exp();
  mEndLvl = pawn->level();
  Refill(mCurLvl, static_cast<int32_t>(mCurExp), mExpCap, mHitLevelCap);
  // The last growth is spread over kRollSeconds, but no slower than kMinRollSpeed. A growth of 300
  // gives 300 / 1.5 = 200 per second; a growth of 60 would give 40 and is raised to 50.
  mRollSpeed = std::max(static_cast<float>(pawn->lastGrowth()) / kRollSeconds, kMinRollSpeed);
  mFinishRoll = false;
  if (Text* growth = mTotalGrowth.Get()) growth->SetText("");
  pawn->UpdateLevelAndExp();
}

// Advances the bar by one frame's worth of experience and redraws the row. Calling it on a
// finished row is harmless: it returns at once, so the screen can tick its rows without sorting
// out the finished ones.
void UISystemBattleResult::PawnGrowthEntry::Tick(float deltaTime) {
  if (mFinishRoll || !mPawn) return;
  float exp = mCurExp + mRollSpeed * deltaTime;
  // At most one level is passed per call, and the experience beyond the cap is dropped. With a cap
  // of 100, 95 shown, a speed of 200 and a frame of 0.05 s, exp becomes 105, so the level rises by
  // one and the bar restarts at 0. The cap and the level limit are then read again for the new
  // level.
  if (exp > static_cast<float>(mExpCap) && mCurLvl < mEndLvl) {
    exp = 0.0f;
    ++mCurLvl;
    mExpCap = PawnHelper::LevelUpRequiringExperience(mCurLvl);
    mHitLevelCap = mCurLvl >= mPawn->softLevelCap();
    ShowEffects();
  }
  // Both level and experience must have reached the end, since the experience alone may pass
  // mEndExp at a lower level. If the end experience is 0, the call that steps into the last level
  // also finishes here. Any overshoot is cut back to the exact end value.
  if (exp >= static_cast<float>(mEndExp) && mCurLvl >= mEndLvl) {
    mCurLvl = mEndLvl;
    exp = static_cast<float>(mEndExp);
    mFinishRoll = true;
    ShowGrowth();
  }
  mCurExp = exp;
  // Only the drawn number is truncated: 99.7 shows as 99, while mCurExp keeps the fraction so that
  // small steps still add up over frames.
  Refill(mCurLvl, static_cast<int32_t>(exp), mExpCap, mHitLevelCap);
}

// At the level cap the bar is full and a fixed text replaces the numbers. Otherwise 30 of 120
// fills the bar to 0.25 and reads "30/120"; a maxExp of 0 or less gives an empty bar instead of a
// division by zero.
void UISystemBattleResult::PawnGrowthEntry::Refill(int32_t level, int32_t exp, int32_t maxExp, bool atCap) {
  if (Text* label = mLevelLabel.Get()) label->SetText(TextFormat::Format(Localization::Get("level_expression"), level));
  Image* slider = mProgress.Get();
  Text* label = mProgressLabel.Get();
  if (atCap) {
    if (slider) slider->SetFillAmount(1.0f);
    if (label) label->SetText(Localization::Get("experience_cap"));
    return;
  }
  if (slider)
    slider->SetFillAmount(maxExp > 0 ? std::clamp(static_cast<float>(exp) / static_cast<float>(maxExp), 0.0f, 1.0f)
                                     : 0.0f);
  if (label) label->SetText(TextFormat::Format("{0}/{1}", exp, maxExp));
}

// Jumps to the end values and prints the growth without lighting the level-up effects. The
// finished flag is set before the hero check, so a row without a hero also stops holding up the
// loop in TeamGrowthProcess.
void UISystemBattleResult::PawnGrowthEntry::SkipToEnd() {
  mFinishRoll = true;
  if (!mPawn) return;
  mHitLevelCap = mEndLvl >= mPawn->softLevelCap();
  ShowGrowth();
  mCurLvl = mEndLvl;
  mCurExp = static_cast<float>(mEndExp);
  Refill(mEndLvl, mEndExp, PawnHelper::LevelUpRequiringExperience(mEndLvl), mHitLevelCap);
}

void UISystemBattleResult::PawnGrowthEntry::ShowEffects() {
  SetShown(mIconEffect.Get(), true);
  SetShown(mSliderEffect.Get(), true);
}

void UISystemBattleResult::PawnGrowthEntry::ShowGrowth() {
  if (Text* growth = mTotalGrowth.Get()) growth->SetText(TextFormat::Format("+{0}", mPawn ? mPawn->lastGrowth() : 0));
}

// ---- Sequences
// ------------------------------------------------------------------------

UISystemBattleResult::Sequence UISystemBattleResult::RewardSequenceOf(BattleMode mode) {
  // Picks a coroutine to start later: the lambdas capture nothing and take the screen as an
  // argument, so no work happens here.
  switch (mode) {
    case BattleMode::Campaign:
    case BattleMode::Challenge:
    case BattleMode::Xeno:
    case BattleMode::Paralogue:
    case BattleMode::ChallengeTower:
      return [](UISystemBattleResult& screen) { return screen.CampaignProcess(); };
    case BattleMode::Explore:
    case BattleMode::Maze:
      return [](UISystemBattleResult& screen) { return screen.ExploreProcess(); };
    case BattleMode::Ranging:
      return [](UISystemBattleResult& screen) { return screen.RangingProcess(); };
    default:
      // An empty Sequence means the mode has no reward sequence in this file; the caller has to
      // test for it before calling.
      return {};
  }
}

Routine UISystemBattleResult::CampaignProcess() { return RewardProcess(false); }
Routine UISystemBattleResult::ExploreProcess() { return RewardProcess(false); }
Routine UISystemBattleResult::RangingProcess() { return RewardProcess(true); }

// Shared body of the three sequences; ranging only changes which drop step runs and hides
// RangingRoot until that step. The sections are set up before the first wait, so that no unwanted
// part shows while the battle is still ending.
Routine UISystemBattleResult::RewardProcess(bool ranging) {
  PrepareSequence();
  GameObject* window = mWindow.Get();
  if (mResult != BattleResult::Defeat) {
    // Without a signed-in account (the offline battle tool) there is no name, level or
    // experience to show: the account row stays hidden rather than show a level 0.
    const bool account = LocalPlayer::loaded();
    SetShown(mNameLabel, account);
    SetShown(window ? window->Find("Account") : nullptr, account);
    SetShown(window ? window->Find("Main/Team") : nullptr, true);
  }
  SetShown(window ? window->Find("Tier") : nullptr, false);
  SetShown(window ? window->Find("Main/ArenaPoints") : nullptr, false);
  mDifferenceInWindowHeight = true;
  if (ranging) SetShown(gameObject().Find("RangingRoot"), false);

  // Without a battle mode object the waiting, the hero showcase and the header are skipped, but
  // the growth rows, the drop step and SetLoadFinish still run.
  if (BattleStatics::battleMode()) {
    co_await WaitForBattleEnd();
    co_await PawnDropProcess();
    co_await HeaderAndPerformanceProcess();
  }
  // The battle mode is asked for again here rather than kept across the waits above. The account
  // roll is left out when the base reward holds no account experience.
  if (const BattleModeBase* battle = BattleStatics::battleMode(); battle && battle->baseReward().mAccountExp > 0)
    co_await AccountGrowthProcess(battle->baseReward().mAccountExp);
  co_await TeamGrowthProcess();
  if (ranging) co_await RangingDropProcess();
  else co_await DropProcess();
  co_await WaitSeconds(waitDropEffect);
  SetLoadFinish();
}

// Runs for a victory only. The hero drops are copied into a local list first, because the loop
// below suspends for as long as the player looks at a hero, and the references it uses must stay
// valid without relying on the battle's own list.
Routine UISystemBattleResult::PawnDropProcess() {
  const BattleModeBase* battle = BattleStatics::battleMode();
  if (mResult != BattleResult::Victory || !battle) co_return;
  std::vector<MerchInfo> heroes;
  for (const MerchInfo& drop : battle->drops())
    if (drop.mType == MerchType::Pawn) heroes.push_back(drop);
  for (const MerchInfo& hero : heroes) {
    // A hero that is not new, or any hero before the guide step is reached, is passed over without
    // any pause.
    if (!PawnHandbookHelper::IsNewPawn(hero.mData0) || rewardsteps::GuideStep() < rewardsteps::kShowcaseGuideStep)
      continue;
    co_await WaitSeconds(rewardsteps::kShowcaseBefore);
    (void)RegisteredScreen::OpenScene(
        rewardsteps::kHandbookDetailScreen, rewardsteps::kHandbookDetailScene,
        {.value0 = hero.mData0, .value1 = hero.mData1, .value2 = rewardsteps::kHandbookDetailAddPawn});
    co_await WaitSeconds(rewardsteps::kShowcaseOpen);
    // If the detail screen is not open after the pause, the sequence moves on instead of waiting
    // for it. The predicate looks the screen up by name on each check, so it holds no pointer to a
    // screen that may be destroyed, and a screen already closing counts as gone.
    if (RegisteredScreen::FindOpen(rewardsteps::kHandbookDetailScreen))
      co_await WaitUntil([] {
        UISystem* detail = RegisteredScreen::FindOpen(rewardsteps::kHandbookDetailScreen);
        return !detail || detail->closing();
      });
    co_await WaitSeconds(rewardsteps::kShowcaseAfter);
  }
}

Routine UISystemBattleResult::AccountGrowthProcess(int32_t gain) {
  // Small gains roll for a shorter time: a gain of 30 takes 0.3 s, and from 50 upwards the roll
  // stays at 0.5 s.
  const float duration =
      std::min(rewardsteps::kAccountRollSeconds, static_cast<float>(gain) * rewardsteps::kAccountRollPerExp);
  co_await mAccount.Roll(gain, duration, mAccountEffect);
}

int32_t UISystemBattleResult::RefreshAccountSection(int32_t gain, float t) { return mAccount.Draw(gain, t); }

// Builds one row for each unit of team 1 whose hero the local player owns, then ticks the rows
// until they are finished. Units without such a hero get no row.
Routine UISystemBattleResult::TeamGrowthProcess() {
  GameObject* team = mWindow ? mWindow->Find("Main/Team") : nullptr;
  GameObject* rowTemplate = team ? team->Find("Template") : nullptr;
  if (rowTemplate) {
    for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
      const BattlePawnView* pawn = handle.Get();
      if (!pawn || pawn->battleInfo().mTeam != 1) continue;
      const LocalPlayer::PawnPtr hero = LocalPlayer::GetPawn(pawn->heroId());
      if (!hero) continue;
      GameObject* row = Instantiate(*rowTemplate, team);
      if (!row) continue;
      row->SetActive(true);
      auto& entry = mGrowthEntries.emplace_back(std::make_unique<PawnGrowthEntry>(row, this));
      entry->Setup(hero);
    }
    // The layout is rebuilt after the last row is added and before the grid's fade-in starts.
    if (LayoutGroup* layout = team->GetComponent<LayoutGroup>()) layout->Rebuild();
    if (UIModuleGridAnimation* animation = team->GetComponent<UIModuleGridAnimation>())
      animation->PlayTransitionIn(UIModuleGridAnimation::Style::Alpha, true, nullptr);
  } else if (team) {
    Log::Warning("UISystemBattleResult: the team section has no row template");
  }
  // Each row is ticked before its finished state is read, so one unfinished row does not keep the
  // others from moving. The test comes after NextFrame, which lets the final state stay up for a
  // frame; with no rows the loop still takes one frame.
  for (;;) {
    bool allFinished = true;
    for (const auto& entry : mGrowthEntries) {
      entry->Tick(Time::deltaTime());
      allFinished = allFinished && entry->finished();
    }
    co_await NextFrame();
    if (allFinished) break;
  }
}

// The base reward comes first and the drops follow in their own order. Without a battle mode the
// list is empty, which the drop steps treat as nothing to show.
std::vector<MerchInfo> UISystemBattleResult::RewardItems() {
  std::vector<MerchInfo> items;
  const BattleModeBase* battle = BattleStatics::battleMode();
  if (!battle) return items;
  items = WireRecord::ConvertToMerchlist(battle->baseReward());
  items.insert(items.end(), battle->drops().begin(), battle->drops().end());
  return items;
}

UIModuleMerchandiseListing* UISystemBattleResult::dropGrid() const {
  return rewardsteps::On<UIModuleMerchandiseListing>(mExtendSection.Get(), "Scroll");
}

UIModuleMerchandiseListing* UISystemBattleResult::rangingDropGrid() const {
  // The lookup helper takes a mutable GameObject while this getter is const, hence the cast;
  // nothing is changed here.
  return rewardsteps::On<UIModuleMerchandiseListing>(const_cast<GameObject*>(&gameObject()),
                                                     "RangingRoot/Drops/Scroll");
}

Routine UISystemBattleResult::DropProcess() {
  const std::vector<MerchInfo> items = RewardItems();
  if (!items.empty()) {
    GameObject* extend = mExtendSection.Get();
    SetShown(extend, true);
    rewardsteps::Trigger(extend, "Reveal");
    rewardsteps::FillGrid(dropGrid(), items);
  }
  // The buttons appear with or without rewards. The trigger depends on whether the list is empty,
  // so it must stay outside the block above.
  if (Animator* buttons = mButtonLayoutAnimator.Get())
    buttons->SetTrigger(items.empty() ? "RevealTop" : "RevealBottom");
  co_await NextFrame();
}

// Ranging counterpart of DropProcess: the ordinary drop section is hidden and RangingRoot, hidden
// by RewardProcess, is turned back on. The damage total and drop number are written even when
// there are no items.
Routine UISystemBattleResult::RangingDropProcess() {
  std::vector<MerchInfo> items = RewardItems();
  SetShown(mExtendSection.Get(), false);
  if (GameObject* ranging = gameObject().Find("RangingRoot")) {
    ranging->SetActive(true);
    if (Text* total = rewardsteps::On<Text>(ranging, "TotalDamage"))
      total->SetText(std::to_string(BattleModeRanging::TotalDamge()));
    if (Text* number = rewardsteps::On<Text>(ranging, "DropBox/Number"))
      number->SetText(TextFormat::Format("x{0}", BattleModeRanging::DropNumber()));
    if (!items.empty()) {
      // Groups the items by the numeric value of their type. The sort is stable, so types 3, 1, 3
      // become 1, 3, 3 with the two 3s in their former order, and base rewards stay ahead of drops
      // of the same type.
      std::stable_sort(items.begin(), items.end(), [](const MerchInfo& a, const MerchInfo& b) {
        return static_cast<int32_t>(a.mType) < static_cast<int32_t>(b.mType);
      });
      rewardsteps::Trigger(ranging->Find("Drops"), "Reveal");
      rewardsteps::FillGrid(rangingDropGrid(), items);
    }
  }
  if (Animator* buttons = mButtonLayoutAnimator.Get())
    buttons->SetTrigger(items.empty() ? "RevealTop" : "RevealBottom");
  co_await NextFrame();
}

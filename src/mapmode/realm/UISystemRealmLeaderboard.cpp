/*
 * Builds the leaderboard screen from scene objects looked up by path and fills it from
 * LocalRealm's cache. Init finds the objects and wires the buttons and tabs, Preparation waits for
 * the sync, and PostInit then clones one row for each cached top player. The reward bands are
 * built later, when OnTabChange first opens their tab. From then on Tick rewrites just the own
 * standing and the countdown. mCachedStanding, mRewardTierSetup and mSyncGaveUp carry what has
 * already been shown, built or given up between these steps.
 */
#include "mapmode/realm/UISystemRealmLeaderboard.h"

#include <iterator>
#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/RealmParticipant.h"
#include "net/ServerReplication.h"
#include "net/ServerTimeline.h"
#include "net/StringHelper.h"
#include "net/Timelines.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "tables/MerchInfo.h"
#include "tables/RealmLeaderboardRewardTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UILeaderboardRow.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace realm_leaderboard {

// The order is the tab index: Init adds one button per key, and OnTabChange takes index 0 for the
// ranking and anything else for the rewards.
constexpr const char* kTabCaptions[] = {"realm_leaderboard_tab_ranking", "realm_leaderboard_tab_reward"};
// The screen's fixed captions: the labels' paths and their texts' keys, place by place.
constexpr const char* kCaptionPaths[] = {
    "Window/Title",
    "Window/Info/Standing/Left/Label",
    "Window/Info/Score/Label",
    "Window/Content/Timer/Label",
    "Window/Content/ScrollLeaderboard/Viewport/Content/Template/Score/Label",
};
constexpr const char* kCaptionKeys[] = {
    "realm_leaderboard_title",     "realm_leaderboard_standing",  "realm_leaderboard_score",
    "realm_leaderboard_countdown", "realm_leaderboard_row_score",
};
// Init's caption loop walks both arrays by the size of kCaptionKeys, so a path without a key must
// fail the build. A swapped pair still compiles.
static_assert(std::size(kCaptionPaths) == std::size(kCaptionKeys));

using WidgetRefs::At;
using WidgetRefs::Child;
using WidgetRefs::SetShown;
using WidgetRefs::SetText;
std::string Score(int32_t value) { return TextFormat::Number(value, "N0"); }

}  // namespace realm_leaderboard

namespace rl = realm_leaderboard;

// ---- Top-player row -----------------------------------------------------------------------

UISystemRealmLeaderboard::LeaderboardEntry::LeaderboardEntry(GameObject& root)
    : mRow(std::make_unique<UILeaderboardRow>(root)) {
  mScore = rl::At<Text>(&root, "Score/Value");
}

// Defined here, where UILeaderboardRow is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete the row.
UISystemRealmLeaderboard::LeaderboardEntry::~LeaderboardEntry() = default;

GameObject* UISystemRealmLeaderboard::LeaderboardEntry::root() const { return mRow->root(); }

void UISystemRealmLeaderboard::LeaderboardEntry::Setup(const DataStructure::RealmParticipant& participant,
                                                       int32_t standing) {
  // Set for every row, on or off, by comparing ids, so the player's own row stands out wherever it
  // is ranked.
  mRow->SetHighlighted(participant.mPlayerID == LocalPlayer::guid());
  mRow->SetStanding(standing);
  rl::SetText(mScore, rl::Score(participant.mCurrencyTotal));
  mRow->BindPlayer(participant.mPlayerID);
}

// ---- Reward band --------------------------------------------------------------------------

UISystemRealmLeaderboard::RewardEntry::RewardEntry(GameObject& root) : mRoot(&root) {
  mHighlightedBackground = rl::Child(&root, "BackgroundSelf");
  mBracket = rl::At<Text>(&root, "Caption/Label");
  mListing = rl::At<UIModuleMerchandiseListing>(&root, "Rewards");
}

void UISystemRealmLeaderboard::RewardEntry::Setup(int32_t lower, int32_t upper, const std::vector<MerchInfo>& rewards,
                                                  int32_t ownStanding) {
  rl::SetText(mBracket, BracketText(lower, upper));
  // The span borrows the caller's vector, which in SetupRewardTiers lives for a single loop pass.
  if (UIModuleMerchandiseListing* listing = mListing.Get()) listing->Setup(std::span<const MerchInfo>(rewards), true);
  // The mark is decided once, here. RefreshStanding changes the label above the tabs but does not
  // move the mark to another band.
  rl::SetShown(mHighlightedBackground, InBracket(ownStanding, lower, upper));
}

// ---- Screen -------------------------------------------------------------------------------

void UISystemRealmLeaderboard::Register() {
  auto registration = ComponentRegistry::Register<UISystemRealmLeaderboard>("UISystemRealmLeaderboard");
  UISystem::AddProperties(registration);
  registration.Property("runtimeSprites", &UISystemRealmLeaderboard::runtimeSprites);
  RegisteredScreen::RegisterShow("UISystemRealmLeaderboard", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemRealmLeaderboard::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// Equal bounds are tested first, so 1 and 1 give the tier text with 1. Bounds 4 and 10 give "4 -
// 10", and an upper bound of 0 takes the open form.
std::string UISystemRealmLeaderboard::BracketText(int32_t lower, int32_t upper) {
  if (lower == upper) return TextFormat::Format(Localization::Get("realm_leaderboard_reward_tier"), lower);
  if (upper < 1) return TextFormat::Format("> {0}", lower);
  return TextFormat::Format("{0} - {1}", lower, upper);
}

// With bounds 4 and 10, standing 7 is inside and 11 is not. With lower 11 and upper 0, standing
// 500 is inside. The first test keeps an unranked 0 out even if lower were 0.
bool UISystemRealmLeaderboard::InBracket(int32_t standing, int32_t lower, int32_t upper) {
  return standing >= 1 && standing >= lower && (upper < 1 || standing <= upper);
}

void UISystemRealmLeaderboard::Init() {
  GameObject* root = &gameObject();
  mTabBar = rl::At<UIModuleTabBar>(root, "Window/Content/TabBar");
  mLeaderboardRoot = rl::Child(root, "Window/Content/ScrollLeaderboard");
  mLeaderboardLayout = rl::Child(root, "Window/Content/ScrollLeaderboard/Viewport/Content");
  mLeaderboardTemplate = rl::Child(mLeaderboardLayout.Get(), "Template");
  // An empty path asks for the component on the layout object itself rather than on a child.
  mLeaderboardLayoutAnimation = rl::At<UIModuleGridAnimation>(mLeaderboardLayout.Get(), "");
  mRewardRoot = rl::Child(root, "Window/Content/ScrollReward");
  mRewardLayout = rl::Child(root, "Window/Content/ScrollReward/Viewport/Content");
  mRewardTemplate = rl::Child(mRewardLayout.Get(), "Template");
  mRewardLayoutAnimation = rl::At<UIModuleGridAnimation>(mRewardLayout.Get(), "");
  mStanding = rl::At<Text>(root, "Window/Info/Standing/Right/Value");
  mScore = rl::At<Text>(root, "Window/Info/Score/Value");
  mCountdown = rl::At<Text>(root, "Window/Content/Timer/Countdown");
  // Runs before any row is cloned: the last path lies inside the row template, so the clones made
  // in PostInit carry the caption already.
  for (size_t i = 0; i < std::size(rl::kCaptionKeys); ++i)
    WidgetRefs::SetCaption(root, rl::kCaptionPaths[i], rl::kCaptionKeys[i]);
  // Templates stay in the scene as hidden sources, which is why each clone is switched on with
  // SetActive after Instantiate.
  rl::SetShown(mLeaderboardTemplate, false);
  rl::SetShown(mRewardTemplate, false);

  const Ref<Object> self(this);
  for (const char* path : {"Window/ButtonClose", "Background"})
    if (Button* button = root->GetComponentAt<Button>(path))
      button->onClick().AddListener(self, [this] { OnButtonClose(); });
  // The listener is attached after both buttons exist, so a change raised while they are being
  // added would not reach OnTabChange.
  if (UIModuleTabBar* bar = mTabBar.Get()) {
    // Tabs are named by their index so that each has its own path.
    for (int index = 0; index < static_cast<int>(std::size(rl::kTabCaptions)); ++index)
      if (GameObject* tab = bar->AddButton(Localization::Get(rl::kTabCaptions[index])))
        tab->SetName(TextFormat::Format("Tab{0}", index));
    bar->OnTabChange.AddListener(self, [this](int index) { OnTabChange(index); });
  }
}

// Returning normally lets the screen go on to show. On a timeout the flag is set before Close, so
// ticks that still arrive leave the labels alone.
Routine UISystemRealmLeaderboard::Preparation() {
  co_await LocalRealm::SyncLeaderboard();
  if (!LocalRealm::syncTimedOut()) co_return;
  // No list came: the cache has told the player, and an empty board would read as a
  // season nobody played. The screen leaves without showing.
  mSyncGaveUp = true;
  Close(0.0f);
  // The condition never holds, so the routine stays parked here and the screen cannot go on to
  // PostInit while it closes.
  co_await WaitUntil([] { return false; });
}

void UISystemRealmLeaderboard::PostInit() {
  rl::SetShown(mLeaderboardRoot, true);
  rl::SetShown(mRewardRoot, false);
  // The standing reads "-" until the first tick after the screen shows, whatever a tick
  // during the preparation saw.
  rl::SetText(mStanding, "-");
  // Without this reset, a standing already cached by a tick during the preparation would equal the
  // current one, and RefreshStanding would return early and leave the "-" in place.
  mCachedStanding = -1;
  RefreshCountdown();

  GameObject* layout = mLeaderboardLayout.Get();
  GameObject* rowTemplate = mLeaderboardTemplate.Get();
  const auto& top = LocalRealm::topPlayers();
  for (size_t i = 0; layout && rowTemplate && i < top.size(); ++i) {
    // An entry without a player is skipped, but its place still counts: with the third empty, the
    // rows read 1, 2, 4.
    if (top[i].mPlayerID <= 0) continue;
    GameObject* row = Instantiate(*rowTemplate, layout);
    row->SetName(TextFormat::Format("Row{0}", i + 1));
    row->SetActive(true);
    auto entry = std::make_unique<LeaderboardEntry>(*row);
    entry->Setup(top[i], static_cast<int32_t>(i + 1));
    mLeaderboardEntries.push_back(std::move(entry));
  }
  // Done once after the loop, so the layout is computed with all rows present.
  if (LayoutGroup* group = layout ? layout->GetComponent<LayoutGroup>() : nullptr) group->Rebuild();

  // Index 0 agrees with the roots set at the top of this method: ranking shown, rewards hidden.
  if (UIModuleTabBar* bar = mTabBar.Get()) bar->RefreshTab(0);
  rl::SetText(mScore, rl::Score(LocalRealm::currencyTotal()));
}

void UISystemRealmLeaderboard::Tick(float) {
  if (mSyncGaveUp) return;
  RefreshStanding();
  RefreshCountdown();
}

// The label is written only when the value changes; most ticks end at the comparison.
void UISystemRealmLeaderboard::RefreshStanding() {
  const int32_t standing = LocalRealm::ownStanding();
  if (standing == mCachedStanding) return;
  mCachedStanding = standing;
  // The server's 0 is a player not ranked yet.
  rl::SetText(mStanding, standing >= 1 ? std::to_string(standing) : std::string("-"));
}

// Without a season the label keeps its last text. An end time equal to now still formats a span of
// zero; the "-" comes only once the end has passed.
void UISystemRealmLeaderboard::RefreshCountdown() {
  const auto season = Timelines::Get(TimelineType::RealmPeriod);
  if (!season) return;
  const int64_t now = ServerReplication::serverTime();
  rl::SetText(mCountdown,
              season->mEndTime < now ? std::string("-") : StringHelper::TimeSpanString(season->mEndTime - now));
}

void UISystemRealmLeaderboard::OnTabChange(int index) {
  const bool rewards = index != 0;
  rl::SetShown(mLeaderboardRoot, !rewards);
  rl::SetShown(mRewardRoot, rewards);
  // The bands are built on the first visit and after their root is switched on; later visits just
  // replay the transition.
  if (rewards && !mRewardTierSetup) SetupRewardTiers();
  UIModuleGridAnimation* animation = rewards ? mRewardLayoutAnimation.Get() : mLeaderboardLayoutAnimation.Get();
  if (animation) animation->PlayTransitionIn();
}

void UISystemRealmLeaderboard::SetupRewardTiers() {
  // Set before the checks below, so a later tab change neither adds the bands twice nor tries
  // again when the layout or template was not found.
  mRewardTierSetup = true;
  GameObject* layout = mRewardLayout.Get();
  GameObject* bandTemplate = mRewardTemplate.Get();
  if (!layout || !bandTemplate) return;
  const int32_t own = LocalRealm::ownStanding();
  const auto& bands = RealmLeaderboardRewardTable::GetAll();
  for (size_t i = 0; i < bands.size(); ++i) {
    const auto& band = bands[i];
    // A null band gets no row, but i still advances, so the lower bound looked up below keeps
    // matching the band's place in the table.
    if (!band) continue;
    std::vector<MerchInfo> rewards;
    // Null and Nothing rewards are dropped. A band left with none still gets its row, with an
    // empty listing.
    for (const auto& reward : band->mRewards)
      if (reward && reward->mType != MerchType::Nothing) rewards.push_back(*reward);
    GameObject* row = Instantiate(*bandTemplate, layout);
    row->SetName(TextFormat::Format("Band{0}", i + 1));
    row->SetActive(true);
    auto entry = std::make_unique<RewardEntry>(*row);
    entry->Setup(RealmLeaderboardRewardTable::GetMinStandingInclusive(i), band->mMaxStandingInclusive, rewards, own);
    mRewardEntries.push_back(std::move(entry));
  }
  if (LayoutGroup* group = layout->GetComponent<LayoutGroup>()) group->Rebuild();
}

void UISystemRealmLeaderboard::OnButtonClose() {
  // A second tap while the screen is already closing does nothing.
  if (!closing()) Close(kCloseLinger);
}

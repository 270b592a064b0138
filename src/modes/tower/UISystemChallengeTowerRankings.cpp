/*
 * Shows one tower's ranking as a scrolling list that grows in batches, with the local player's own
 * row beneath it. Show stores the tower kind in a static before the scene loads, and the screen's
 * later steps read it from there. Preparation requests the list and waits for the callback;
 * PostInit then sets the title and calls Refresh, which copies the list out of the cache and
 * builds the first batch. Tick adds the later batches from that copy. mLoadedMaxRank is the
 * progress mark they share: the highest rank that already has a row.
 */
#include "modes/tower/UISystemChallengeTowerRankings.h"

#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "modes/leaderboard/LeaderboardRankRow.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/ChallengeTowerSystem.h"
#include "state/LocalPlayer.h"
#include "state/RecentChapterRecordsCache.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UILeaderboardRow.h"

namespace tower_rankings {

using WidgetRefs::At;
using WidgetRefs::Child;
using WidgetRefs::SetShown;
using WidgetRefs::SetText;

// Paths and keys are paired by index: index 3 puts "challenge_tower_rankings_date" on
// "Window/Header/EndTime". An entry added or moved here needs the same change in kCaptionKeys.
constexpr const char* kCaptionPaths[] = {
    "Window/Header/Rank",    "Window/Header/Player",   "Window/Header/TowerLevel",
    "Window/Header/EndTime", "Window/EmptyList/Label", "Window/SelfRanking/Caption",
};
constexpr const char* kCaptionKeys[] = {
    "challenge_tower_rankings_rank", "challenge_tower_rankings_player", "challenge_tower_rankings_floor",
    "challenge_tower_rankings_date", "challenge_tower_rankings_empty",  "challenge_tower_rankings_self",
};
// Compares the two lengths only; a swapped order still compiles and would caption the wrong
// labels.
static_assert(std::size(kCaptionPaths) == std::size(kCaptionKeys));

}  // namespace tower_rankings

namespace tr = tower_rankings;

// ---- Row ----------------------------------------------------------------------------------

UISystemChallengeTowerRankings::Entry::Entry(GameObject& root) : mRow(std::make_unique<UILeaderboardRow>(root)) {
  mTextTowerLevel = tr::At<Text>(root, "TowerLevel/Value");
  mTextEndTime = tr::At<Text>(root, "EndTime/Value");
}

UISystemChallengeTowerRankings::Entry::~Entry() = default;

GameObject* UISystemChallengeTowerRankings::Entry::root() const { return mRow->root(); }

void UISystemChallengeTowerRankings::Entry::Setup(int32_t rank, const DataStructure::BattleRecord& data) {
  mRank = rank;
  // Kept by value: the own row's record is a local of Refresh and is gone once that returns.
  mData = data;
  mRow->SetStanding(rank);
  // Compared by player id, so the local player's place in the list is highlighted as well as the
  // own row, which Refresh fills with the same id.
  mRow->SetHighlighted(data.mPlayer == LocalPlayer::guid());
  mRow->BindPlayer(data.mPlayer);
  tr::SetText(mTextTowerLevel, std::to_string(data.mChapter));
  tr::SetText(mTextEndTime, ClimbDate(data.mEndTime));
}

// ---- Screen -------------------------------------------------------------------------------

void UISystemChallengeTowerRankings::Register() {
  auto registration = ComponentRegistry::Register<UISystemChallengeTowerRankings>("UISystemChallengeTowerRankings");
  UISystem::AddProperties(registration);
  registration.EntryPoint("OnBtnCloseClick", &UISystemChallengeTowerRankings::OnBtnCloseClick);
  RegisteredScreen::RegisterShow("UISystemChallengeTowerRankings", [](const RegisteredScreen::ShowArguments& a) {
    Show(static_cast<int16_t>(a.value0));
  });
}

void UISystemChallengeTowerRankings::Show(int16_t towerKind) {
  // Set before the load, because the screen is created by the scene and has no other way to learn
  // its kind.
  mTowerKind = towerKind;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

std::string UISystemChallengeTowerRankings::ClimbDate(int64_t endTime) {
  // The own row has no climb of its own to date.
  if (endTime <= 0) return "-";
  return StringHelper::DateString(endTime, Localization::shortDateFormat());
}

void UISystemChallengeTowerRankings::Init() {
  GameObject* root = &gameObject();
  mTitle = tr::At<Text>(root, "Window/Header/Title");
  mRankingListScroll = tr::At<ScrollRect>(root, "Window/RankingList");
  mRankingListContainer = tr::Child(root, "Window/RankingList/Viewport/Content");
  mTemplate = tr::Child(mRankingListContainer.Get(), "Template");
  mEmptyListContainer = tr::Child(root, "Window/EmptyList");
  mSelfRankingEntry = tr::Child(root, "Window/SelfRanking/RankingEntry");
  // The template stays hidden and serves only as the source of copies; BuildBatch activates each
  // copy itself.
  tr::SetShown(mTemplate, false);
  for (size_t i = 0; i < std::size(tr::kCaptionKeys); ++i)
    WidgetRefs::SetCaption(root, tr::kCaptionPaths[i], tr::kCaptionKeys[i]);
  const Ref<Object> self(this);
  for (const char* path : {"Window/ButtonClose", "Background"})
    if (Button* button = root->GetComponentAt<Button>(path))
      button->onClick().AddListener(self, [this] { OnBtnCloseClick(); });
}

Routine UISystemChallengeTowerRankings::Preparation() {
  // Reset before the request, since a cached list can call OnListLoaded from inside it. Resetting
  // afterwards would wipe out that answer and the wait below would not end.
  mListLoaded = false;
  // Answered at once from the cache when the kind's list is complete.
  RecentChapterRecordsCache::requestTowerRankingList(mTowerKind, {this, &UISystemChallengeTowerRankings::OnListLoaded});
  co_await WaitUntil([this] { return mListLoaded; });
}

void UISystemChallengeTowerRankings::PostInit() {
  // The kind is part of the key: kind 2 looks up "challenge_tower_rankings_title_2".
  tr::SetText(mTitle, Localization::Get(TextFormat::Format("challenge_tower_rankings_title_{0}", mTowerKind)));
  Refresh();
}

void UISystemChallengeTowerRankings::Refresh() {
  // The screen works on its own copy, so the batches built later index the same list as the first
  // one.
  mRankingList = RecentChapterRecordsCache::GetTowerRankingList(mTowerKind);
  // With no records the method leaves the widgets as they are and does not fill the own row. Tick
  // builds nothing either, as 0 loaded ranks already equal a size of 0.
  if (mRankingList.empty()) return;
  if (ScrollRect* scroll = mRankingListScroll.Get()) scroll->gameObject().SetActive(true);
  tr::SetShown(mEmptyListContainer, false);
  BuildBatch();

  if (GameObject* self = mSelfRankingEntry.Get()) {
    DataStructure::BattleRecord own;
    own.mPlayer = LocalPlayer::guid();
    own.mChapter = ChallengeTowerSystem::GetFloor(mTowerKind);
    const auto& ranks = RecentChapterRecordsCache::myOwnRanking();
    // The ranks are indexed by tower kind. A kind outside the vector counts as unranked: with four
    // ranks, kinds 0 to 3 are read and kind 4 gives 0.
    const int32_t rank =
        mTowerKind >= 0 && mTowerKind < static_cast<int16_t>(ranks.size()) ? ranks[static_cast<size_t>(mTowerKind)] : 0;
    // Made once and filled anew by later calls of Refresh.
    if (!mSelfEntry) mSelfEntry = std::make_unique<Entry>(*self);
    self->SetActive(true);
    mSelfEntry->Setup(rank, own);
  }
}

void UISystemChallengeTowerRankings::BuildBatch() {
  GameObject* container = mRankingListContainer.Get();
  GameObject* rowTemplate = mTemplate.Get();
  if (!container || !rowTemplate) return;
  int32_t made = 0;
  // Resumes after the last rank built and stops at the batch size or the list's end. With 25
  // records the batches are ranks 1 to 10, 11 to 20 and 21 to 25.
  for (int32_t rank = mLoadedMaxRank + 1; rank <= static_cast<int32_t>(mRankingList.size()) && made < loadNumOneTime;
       ++rank, ++made) {
    GameObject* row = Instantiate(*rowTemplate, container);
    row->SetName(TextFormat::Format("Rank{0}", rank));
    row->SetActive(true);
    auto entry = std::make_unique<Entry>(*row);
    // Ranks count from 1 and the vector from 0, so rank 11 reads index 10.
    entry->Setup(rank, mRankingList[static_cast<size_t>(rank - 1)]);
    mEntries.push_back(std::move(entry));
    mLoadedMaxRank = rank;
  }
  // The content grows with the rows so that the scroll view reaches the last of them.
  LeaderboardRankRow::FitListHeight(container);
  // Notes the game time of this batch, from which the pause before the next one is measured.
  mBatches.Built(Time::time());
}

void UISystemChallengeTowerRankings::Tick(float) {
  // Once each record has a row, the scroll position is no longer looked at.
  if (mLoadedMaxRank >= static_cast<int32_t>(mRankingList.size())) return;
  if (mBatches.Due(mRankingListScroll.Get(), Time::time())) BuildBatch();
}

void UISystemChallengeTowerRankings::OnBtnCloseClick() {
  // A further tap during the linger is ignored, so Close is not started twice.
  if (!closing()) Close(kCloseLinger);
}

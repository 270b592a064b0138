/*
 * Draws the front page of board leaders and the ranking panel from the leaderboard cache, and
 * turns taps into server queries. Init finds the scene's widgets and starts the header queries;
 * after that a tap changes mCurLeaderboard or the per-board counters and sends a request, and the
 * rows follow when the reply brings Refresh. RefreshLeaderboard works from the counters that the
 * tap handlers write: mMaxRequest limits the ranks listed, and mMaxExist tells whether more can be
 * loaded. List rows and the own row are copies of the shown board's template, so a change of board
 * replaces them.
 */
#include "modes/leaderboard/UISystemLeaderboard.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "model/ServerRequestSocial.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalAchievement.h"
#include "state/LocalLeaderboard.h"
#include "state/LocalPlayer.h"
#include "tables/ChapterLayoutTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIStateBubble.h"

namespace leaderboard_screen {

// The panel's captions below carry this prefix because Init resolves them from the screen's root;
// lookups that start at the panel leave it out.
constexpr const char* kPanel = "LeaderBoardContent";
// The fixed captions: the labels' paths and their texts' keys, place by place.
constexpr const char* kCaptionPaths[] = {
    "Window/Header/Title",
    "LeaderBoardContent/Window/MyRank/Caption",
    "LeaderBoardContent/Window/ButtonReward/Label",
    "LeaderBoardContent/Window/Scroll/Viewport/Layout/LoadMore/Label",
};
constexpr const char* kCaptionKeys[] = {
    "leaderboard_title",
    "leaderboard_my_rank",
    "leaderboard_reward",
    "leaderboard_load_more",
};
// Init's loop counts the keys and indexes both arrays with the same number, so a key without its
// path would read past the end of the paths.
static_assert(std::size(kCaptionPaths) == std::size(kCaptionKeys));

using WidgetRefs::At;
using WidgetRefs::Child;
using WidgetRefs::SetShown;
using WidgetRefs::SetText;
void Trigger(const Ref<Animator>& animator, const char* trigger) {
  if (Animator* a = animator.Get()) a->SetTrigger(trigger);
}
// A missing root or button leaves the action unbound without an error.
template <class F>
void OnClick(GameObject* root, std::string_view path, const Ref<Object>& owner, F action) {
  if (Button* button = root ? root->GetComponentAt<Button>(path) : nullptr)
    button->onClick().AddListener(owner, std::move(action));
}

}  // namespace leaderboard_screen

namespace ls = leaderboard_screen;

// ---- Front-page cell ----------------------------------------------------------------------

UISystemLeaderboard::EntranceEntry::EntranceEntry(UISystemLeaderboard& owner, GameObject& root, LeaderboardType type)
    : mRoot(&root), mOwner(&owner), mType(type) {
  mScore = ls::At<Text>(&root, "Points/Label");
  mName = ls::At<Text>(&root, "Nickname");
  mLevel = ls::At<Text>(&root, "LevelFrame/Level");
  mAvatar = ls::At<RawImage>(&root, "AvatarBanner");
  mButton = ls::At<Button>(&root, "");
  mInfoFiller = std::make_shared<UIInfoFiller::Player>(&root, true);
  const int32_t board = static_cast<int32_t>(type);
  if (Text* name = root.GetComponentAt<Text>("BoardName"))
    name->SetText(Localization::Get(TextFormat::Format("leaderboard_{0}", board)));
  if (Text* caption = root.GetComponentAt<Text>("Points/Caption"))
    caption->SetText(Localization::Get(TextFormat::Format("leaderboard_score_caption_{0}", board)));
  // The click handler holds a Ref to the screen and a copy of the board, not the cell, so it does
  // not depend on the cell's lifetime and does nothing once the screen is gone.
  const Ref<UISystemLeaderboard> screen(&owner);
  if (Button* button = mButton.Get())
    button->onClick().AddListener(screen, [screen, type] {
      if (UISystemLeaderboard* s = screen.Get()) s->OnEntranceClick(type);
    });
}

UISystemLeaderboard::EntranceEntry::~EntranceEntry() = default;

// With an entry, the score is written here and the player's part is left to BindBrief. Without
// one, the return comes before the bubble step, so a bubble added for an earlier entry stays on
// the cell.
void UISystemLeaderboard::EntranceEntry::Refresh(const std::optional<Entry>& entry, const std::string& emptyBanner) {
  mData = entry;
  if (!entry) {
    ls::SetText(mScore, std::string());
    ls::SetText(mLevel, std::string());
    ls::SetText(mName, std::string());
    if (RawImage* banner = mAvatar.Get()) banner->SetTexture(emptyBanner);
    return;
  }
  ls::SetText(mScore, GetScoreText(entry->mScore, mType));
  UIInfoFiller::BindBrief(mInfoFiller, entry->mPlayer, true);
  // Runs on the first refresh that brings an entry; later ones find mBubble set and add no second
  // bubble. The condition captures a copy of the board instead of this, so it can be evaluated
  // without the cell.
  if (!mBubble) {
    const LeaderboardType type = mType;
    if (GameObject* at = mRoot.Get() ? mRoot->Find("BubbleRoot") : nullptr)
      mBubble = Ref<UIStateBubble>(
          UIStateBubble::AddBubble(at, {[type] { return LocalAchievement::HasRewardToAccept(type); }}));
  }
}

// ---- Screen -------------------------------------------------------------------------------

void UISystemLeaderboard::Register() {
  auto registration = ComponentRegistry::Register<UISystemLeaderboard>("UISystemLeaderboard");
  UISystem::AddProperties(registration);
  registration.Property("runtimeSprites", &UISystemLeaderboard::runtimeSprites);
  RegisteredScreen::RegisterShow("UISystemLeaderboard", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemLeaderboard::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

std::string UISystemLeaderboard::GetScoreText(int64_t score, LeaderboardType type) {
  switch (type) {
    case LeaderboardType::TowerScore:
      return TextFormat::Format(Localization::Get("leaderboard_scoreformat_4"), score);
    case LeaderboardType::ChapterScore: {
      // The chapter id sits in the score's low 32 bits.
      const auto chapter = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(score) & 0xFFFFFFFFu));
      // A score of 4294969301 is 2^32 + 2005: the mask drops the upper half and leaves chapter
      // 2005, which is shown as catalog 2, index 5.
      return TextFormat::Format(Localization::Get("leaderboard_scoreformat_3"), ChapterLayoutTable::GetCatalog(chapter),
                                ChapterLayoutTable::GetIndex(chapter));
    }
    default:
      return std::to_string(score);
  }
}

// Listed is asked before Slot, so a type past the last board gives 0 instead of an index outside
// the array.
uint32_t UISystemLeaderboard::maxExist(LeaderboardType type) const { return Listed(type) ? mMaxExist[Slot(type)] : 0; }

uint32_t UISystemLeaderboard::maxRequest(LeaderboardType type) const {
  return Listed(type) ? mMaxRequest[Slot(type)] : 0;
}

void UISystemLeaderboard::ResetCounters() {
  mMaxExist.fill(0);
  mMaxRequest.fill(0);
}

void UISystemLeaderboard::Init() {
  GameObject* root = &gameObject();
  mAnimator = Ref<Animator>(root->GetComponent<Animator>());
  mRoot = ls::Child(root, "Window");
  mEmptyBanner = ls::At<RawImage>(root, "Window/EmptyBanner");
  mLeaderboardRoot = ls::Child(root, ls::kPanel);
  GameObject* panel = mLeaderboardRoot.Get();
  mAnimatorRankList = ls::At<Animator>(panel, "");
  mLeaderboardTitle = ls::At<Text>(panel, "Window/Header/Title");
  mRankLayout = ls::Child(panel, "Window/Scroll/Viewport/Layout");
  for (int t = 0; t < const_leaderboard_count; ++t) {
    // The templates stay hidden inside the list's layout. Their captions are set here once, before
    // any copy is made, so the rows copied later need no caption step.
    const Ref<GameObject>& rowTemplate = mTemplates[static_cast<std::size_t>(t)] =
        ls::Child(mRankLayout.Get(), TextFormat::Format("Template_{0}", t));
    ls::SetShown(rowTemplate, false);
    ls::SetText(ls::At<Text>(rowTemplate.Get(), "Points/Caption"),
                Localization::Get(TextFormat::Format("leaderboard_score_caption_{0}", t)));
  }
  mLoadMore = ls::Child(mRankLayout.Get(), "LoadMore");
  ls::SetShown(mLoadMore, false);
  mMyInfoRoot = ls::Child(panel, "Window/MyRank/TemplateRoot");
  mMyReward = ls::At<Button>(panel, "Window/ButtonReward");
  ls::SetShown(ls::Child(panel, "Window/ButtonGuide"), false);
  for (std::size_t i = 0; i < std::size(ls::kCaptionKeys); ++i)
    WidgetRefs::SetCaption(root, ls::kCaptionPaths[i], ls::kCaptionKeys[i]);

  const Ref<Object> self(this);
  ls::OnClick(root, "Window/ButtonClose", self, [this] { OnButtonClose(); });
  ls::OnClick(root, "Window/ButtonGuide", self, [] {});
  ls::OnClick(panel, "Window/ButtonGuide", self, [] {});
  ls::OnClick(panel, "Window/ButtonClose", self, [this] { OnLeaderboardClose(); });
  ls::OnClick(mLoadMore.Get(), "", self, [this] { OnLoadMoreClick(); });
  ls::OnClick(panel, "Window/ButtonReward", self, [this] { OnButtonMyRewardClick(); });

  // The reward button's marker follows the board shown.
  const Ref<UISystemLeaderboard> screen(this);
  // The condition reads mCurLeaderboard whenever it is evaluated, so one bubble serves whichever
  // board is open; with the screen gone it answers false.
  if (GameObject* at = ls::Child(panel, "Window/ButtonReward/BubbleRoot").Get())
    (void)UIStateBubble::AddBubble(at, {[screen] {
                                     const UISystemLeaderboard* s = screen.Get();
                                     return s && LocalAchievement::HasRewardToAccept(s->mCurLeaderboard);
                                   }});

  // The replies reach the screen later through Refresh. Until then PostInit's own Refresh shows
  // what the cache already holds.
  StartRoutine(LocalLeaderboard::RequestLeaderBoardHeader());

  ResetCounters();
  ls::SetShown(mLeaderboardRoot, false);
  // A cell missing from the scene is skipped, so a position in mRankGroup need not equal the
  // board's number; use the cell's type() to find its board.
  for (int t = 0; t < const_leaderboard_count; ++t)
    if (GameObject* cell = mRoot.Get() ? mRoot->Find(TextFormat::Format("RankGroup/RankCell{0}", t)) : nullptr)
      mRankGroup.push_back(std::make_unique<EntranceEntry>(*this, *cell, static_cast<LeaderboardType>(t)));
}

void UISystemLeaderboard::PostInit() { Refresh(); }

void UISystemLeaderboard::Clear() {
  // The rows' objects go with the screen's.
  mRanklist.clear();
  mSelfRankInfo.reset();
  mRankGroup.clear();
}

void UISystemLeaderboard::Refresh() {
  RefreshEntrance();
  RefreshLeaderboard();
  RefreshMySelf();
}

void UISystemLeaderboard::RefreshEntrance() {
  const RawImage* empty = mEmptyBanner.Get();
  const std::string emptyBanner = empty ? empty->texture() : std::string();
  for (const auto& cell : mRankGroup) {
    const LocalLeaderboard::RankList* ranks = LocalLeaderboard::GetRankList(cell->type());
    // Stays empty when the board has no cached list or no rank 1, and the cell then shows its
    // empty state.
    std::optional<Entry> first;
    if (ranks)
      if (auto found = ranks->find(1); found != ranks->end()) first = found->second;
    cell->Refresh(first, emptyBanner);
  }
}

// Brings the row count in line with the cached entries and then rewrites every row, so rows are
// reused between refreshes of the same board where possible. After the panel's close the limit is
// 0, and the next refresh removes the rows.
void UISystemLeaderboard::RefreshLeaderboard() {
  if (!Listed(mCurLeaderboard)) return;
  ls::SetShown(mLoadMore, false);
  // Rows come from a per-board template, so those of another board cannot be reused. The two types
  // differ until the same board is tapped twice in a row; while they differ, each refresh builds
  // its rows anew.
  if (mCurLeaderboard != mLastType) {
    for (const auto& row : mRanklist) row->Discard();
    mRanklist.clear();
  }
  const std::size_t slot = Slot(mCurLeaderboard);
  const std::vector<Entry> entries = LocalLeaderboard::GetRankList(mCurLeaderboard, 1, mMaxRequest[slot]);
  GameObject* layout = mRankLayout.Get();
  GameObject* rowTemplate = mTemplates[slot].Get();
  while (mRanklist.size() < entries.size() && layout && rowTemplate) {
    GameObject* object = Instantiate(*rowTemplate, layout);
    // The number counts copies made by this screen, not ranks: when ten rows are replaced, the
    // next copy is Rank11.
    object->SetName(TextFormat::Format("Rank{0}", ++mRowsMade));
    object->SetActive(true);
    mRanklist.push_back(std::make_unique<RankEntry>(*object, runtimeSprites));
  }
  // It does not matter which rows go, because the loop below fills the remaining ones again by
  // position. With 10 rows and 3 entries the first 7 are discarded, and the last 3 receive entries
  // 0 to 2.
  if (mRanklist.size() > entries.size()) {
    const auto surplus = static_cast<std::ptrdiff_t>(mRanklist.size() - entries.size());
    for (auto it = mRanklist.begin(); it != mRanklist.begin() + surplus; ++it) (*it)->Discard();
    mRanklist.erase(mRanklist.begin(), mRanklist.begin() + surplus);
  }
  // Both bounds are needed: without a layout or template no rows are made, and there are then
  // fewer rows than entries. mMaxExist therefore counts ranks that really have a row.
  for (std::size_t i = 0; i < mRanklist.size() && i < entries.size(); ++i) {
    mRanklist[i]->Refresh(mCurLeaderboard, entries[i]);
    mMaxExist[slot] = std::max(mMaxExist[slot], entries[i].mRank);
  }
  if (GameObject* more = mLoadMore.Get()) {
    // New copies are added to the same layout, so the load-more row has to be moved behind them
    // each time. Its state is settled before FitListHeight, which measures what is active.
    more->SetAsLastSibling();
    more->SetActive(mMaxExist[slot] < LocalLeaderboard::GetTotalCount(mCurLeaderboard));
  }
  LeaderboardRankRow::FitListHeight(layout);
}

// Makes the own row on the first refresh after a tap, from the template of the board then shown,
// and keeps it until the next tap. A player without a cached rank still gets a row, in its
// not-found form.
void UISystemLeaderboard::RefreshMySelf() {
  if (!Listed(mCurLeaderboard)) return;
  if (!mSelfRankInfo) {
    GameObject* holder = mMyInfoRoot.Get();
    GameObject* rowTemplate = mTemplates[Slot(mCurLeaderboard)].Get();
    if (!holder || !rowTemplate) return;
    GameObject* object = Instantiate(*rowTemplate, holder);
    object->SetName("MyRank");
    object->SetActive(true);
    // With both anchors on the holder's centre, the size delta is the row's full size, so the copy
    // covers the holder whatever anchors the list template uses.
    if (auto* rect = object->GetComponent<RectTransform>()) {
      const RectTransform* area = holder->GetComponent<RectTransform>();
      if (area) rect->SetSizeDelta(area->rect().size());
      rect->SetPivot({0.5f, 0.5f});
      rect->SetAnchorMin({0.5f, 0.5f});
      rect->SetAnchorMax({0.5f, 0.5f});
      rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    mSelfRankInfo = std::make_unique<RankEntry>(*object, runtimeSprites);
  }
  mSelfRankInfo->Refresh(mCurLeaderboard, LocalLeaderboard::GetPlayerRank(mCurLeaderboard, LocalPlayer::guid()));
}

// Opens the panel and asks for the first page, but draws no rows: the list and the own row change
// when the reply calls Refresh. Setting the limit to mPageSize is what lets that refresh list
// ranks 1 to 10.
void UISystemLeaderboard::OnEntranceClick(LeaderboardType type) {
  if (!Listed(type)) return;
  // The own row was copied from the previous board's template, so it is dropped here for
  // RefreshMySelf to build again.
  if (mSelfRankInfo) {
    mSelfRankInfo->Discard();
    mSelfRankInfo.reset();
  }
  // Must come before the new type is stored, since RefreshLeaderboard compares the two to detect a
  // change of board.
  mLastType = mCurLeaderboard;
  mCurLeaderboard = type;
  ls::SetShown(mLeaderboardRoot, true);
  ls::SetText(mLeaderboardTitle, Localization::Get(TextFormat::Format("leaderboard_{0}", static_cast<int32_t>(type))));
  ls::Trigger(mAnimatorRankList, "TransitionIn");
  ServerRequest::ReuqestLeaderboardQueryRangeByRank(type, 0, mPageSize, true);
  mMaxExist[Slot(type)] = 0;
  mMaxRequest[Slot(type)] = mPageSize;
}

// The limit grows by a page and the query starts at the highest rank shown. With ranks 1 to 10
// listed, the limit becomes 20 and the request carries 10 and 20.
void UISystemLeaderboard::OnLoadMoreClick() {
  if (!Listed(mCurLeaderboard)) return;
  const std::size_t slot = Slot(mCurLeaderboard);
  mMaxRequest[slot] += mPageSize;
  if (mMaxExist[slot] < LocalLeaderboard::GetTotalCount(mCurLeaderboard))
    ServerRequest::ReuqestLeaderboardQueryRangeByRank(mCurLeaderboard, mMaxExist[slot], mMaxRequest[slot], true);
}

// The panel stays active for kPanelHideDelay so that its exit can be seen, while the counters are
// cleared at once. The timer holds a Ref to the panel rather than reading it from the screen.
void UISystemLeaderboard::OnLeaderboardClose() {
  ls::Trigger(mAnimatorRankList, "TransitionOut");
  const Ref<GameObject> panel = mLeaderboardRoot;
  TimerEvents::Add(kPanelHideDelay, TimerEvents::Callback(this, [panel] { ls::SetShown(panel, false); }), false);
  ResetCounters();
}

// Passes the shown board's number as value0 to the achievement screen.
void UISystemLeaderboard::OnButtonMyRewardClick() {
  RegisteredScreen::OpenScene("UISystemAchievement", "Achievement",
                              RegisteredScreen::ShowArguments{.value0 = static_cast<int32_t>(mCurLeaderboard)});
}

// Further taps while the screen is already closing are ignored, so the exit is started once.
void UISystemLeaderboard::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

#pragma once
// UISystemLeaderboard: the server-wide rankings (additive scene "LeaderBoard", opened
// by the mode selection's Rankings button through its type name). The front page shows
// the first place of the three faction boards, the campaign board and the tower board;
// a tap on one opens its ranking panel: ten ranks at a time from the board's row
// template, a load-more row while the board has more entries than shown, the player's
// own row below, and the achievement rewards of the board.
//
// The rankings are the leaderboard cache's: the screen starts the cache's header
// queries when it opens, asks for the ranks it shows (input blocked until the reply),
// and is refreshed by the cache after every leaderboard reply; its tick does nothing.
// Per board it remembers the highest rank shown and the highest asked for; both go back
// to 0 on a tap of the board and on the panel's close, so a closed panel lists nothing.
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/LeaderboardEntry.h"
#include "modes/leaderboard/LeaderboardRankRow.h"
#include "platform/Ref.h"
#include "tables/LeaderboardType.h"
#include "ui/framework/AnimatedScreen.h"

class Animator;
class Button;
class GameObject;
class RawImage;
class RectTransform;
class Text;
class UIRuntimeSpriteHolder;
class UIStateBubble;
namespace UIInfoFiller {
class Player;
}

class UISystemLeaderboard : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "LeaderBoard";
  static constexpr int const_leaderboard_count = 5;
  static constexpr LeaderboardType invalid_leaderboard = LeaderboardType::Count_1;
  static constexpr uint32_t mPageSize = 10;
  static constexpr float kTickInterval = 1.0f;
  static constexpr float kCloseLinger = 2.0f;
  // Game seconds the ranking panel plays its exit before it turns inactive.
  static constexpr float kPanelHideDelay = 0.4f;

  using Entry = DataStructure::LeaderboardEntry;

  // A front-page cell: the first place of one board.
  class EntranceEntry {
   public:
    EntranceEntry(UISystemLeaderboard& owner, GameObject& root, LeaderboardType type);
    ~EntranceEntry();
    EntranceEntry(const EntranceEntry&) = delete;
    EntranceEntry& operator=(const EntranceEntry&) = delete;

    // Shows the entry (none: the empty cell with the empty banner).
    void Refresh(const std::optional<Entry>& entry, const std::string& emptyBanner);
    GameObject* root() const { return mRoot.Get(); }
    LeaderboardType type() const { return mType; }
    const std::optional<Entry>& data() const { return mData; }

   private:
    Ref<GameObject> mRoot;
    Ref<Text> mScore;
    Ref<Text> mName;
    Ref<Text> mLevel;
    Ref<RawImage> mAvatar;
    Ref<Button> mButton;
    std::shared_ptr<UIInfoFiller::Player> mInfoFiller;
    Ref<UISystemLeaderboard> mOwner;
    std::optional<Entry> mData;
    LeaderboardType mType;
    Ref<UIStateBubble> mBubble;
  };

  // A row of the ranking list, or the own row.
  class RankEntry : public LeaderboardRankRow {
   public:
    RankEntry(GameObject& root, const Ref<UIRuntimeSpriteHolder>& sprites)
        : LeaderboardRankRow(root, sprites, Style{"Points/Label", false}) {}
  };

  // ---- Set in the scene ---------------------------------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Loads the scene additively; no arguments.
  static void Show();
  // The score as the board shows it: the tower's floor in "leaderboard_scoreformat_4";
  // the chapter id's catalog and index in "leaderboard_scoreformat_3" (2005: "2-5");
  // otherwise the number.
  static std::string GetScoreText(int64_t score, LeaderboardType type);

  // The cache's call after every leaderboard reply: the front page, the list, the own row.
  void Refresh();
  void RefreshEntrance();
  void RefreshLeaderboard();
  void RefreshMySelf();

  void OnEntranceClick(LeaderboardType type);
  void OnLoadMoreClick();
  void OnLeaderboardClose();
  void OnButtonMyRewardClick();
  void OnButtonClose();

  // ---- Read-outs ------------------------------------------------------------------------
  LeaderboardType shownType() const { return mCurLeaderboard; }
  LeaderboardType lastType() const { return mLastType; }
  const std::vector<std::unique_ptr<EntranceEntry>>& rankGroup() const { return mRankGroup; }
  const std::vector<std::unique_ptr<RankEntry>>& rankList() const { return mRanklist; }
  const RankEntry* selfRankInfo() const { return mSelfRankInfo.get(); }
  uint32_t maxExist(LeaderboardType type) const;
  uint32_t maxRequest(LeaderboardType type) const;

  static void Register();

 protected:
  float tickInterval() const override { return kTickInterval; }
  void Init() override;
  void PostInit() override;
  void Tick(float) override {}
  void Clear() override;

 private:
  static bool Listed(LeaderboardType type) { return static_cast<int32_t>(type) < const_leaderboard_count; }
  static std::size_t Slot(LeaderboardType type) { return static_cast<std::size_t>(type); }
  void ResetCounters();

  Ref<Animator> mAnimator;
  Ref<GameObject> mRoot;
  Ref<RawImage> mEmptyBanner;
  Ref<Animator> mAnimatorRankList;
  Ref<GameObject> mLeaderboardRoot;
  Ref<Text> mLeaderboardTitle;
  Ref<GameObject> mRankLayout;
  std::array<Ref<GameObject>, const_leaderboard_count> mTemplates;
  Ref<GameObject> mLoadMore;
  Ref<GameObject> mMyInfoRoot;
  Ref<Button> mMyReward;
  std::vector<std::unique_ptr<EntranceEntry>> mRankGroup;
  std::vector<std::unique_ptr<RankEntry>> mRanklist;
  std::unique_ptr<RankEntry> mSelfRankInfo;
  LeaderboardType mCurLeaderboard = invalid_leaderboard;
  LeaderboardType mLastType = invalid_leaderboard;
  std::array<uint32_t, const_leaderboard_count> mMaxExist{};
  std::array<uint32_t, const_leaderboard_count> mMaxRequest{};
  int mRowsMade = 0;  // names the rows' objects
};

#pragma once
// UISystemChallengeTowerRankings: the best climbers of one tower (additive scene
// "ChallengeTowerRankings"), opened from the floor screen's "ButtonRankingList" by its
// type name with the tower kind. The list comes from the ranking cache
// (RecentChapterRecordsCache, 5014) in one message and is kept there for later openings;
// the screen's preparation waits for it (no time-out: a lost connection is the
// watchdog's). Rows are built ten at a time: the first ten when the screen opens, the
// next ten each time the list has been scrolled to its end, at most one batch per 0.3 s
// of game time. Each row shows the medal of ranks 1 to 3 or the rank's number, the
// player's card through the player filler (other players' names escaped), the floor
// reached and the day of the climb in the language's short date format. Beneath the
// list, the player's own row: the own rank (neither medal nor number when unranked) and
// the floor reached in the tower. An empty list shows the empty-list text and no rows.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/BattleRecord.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/ScrollEndBatches.h"

class GameObject;
class ScrollRect;
class Text;
class UILeaderboardRow;

class UISystemChallengeTowerRankings : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "ChallengeTowerRankings";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr int32_t loadNumOneTime = 10;

  // One row of the list, or the own row.
  class Entry {
   public:
    explicit Entry(GameObject& root);
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    void Setup(int32_t rank, const DataStructure::BattleRecord& data);

    int32_t rank() const { return mRank; }
    const DataStructure::BattleRecord& data() const { return mData; }
    GameObject* root() const;

   private:
    int32_t mRank = 0;
    DataStructure::BattleRecord mData;
    std::unique_ptr<UILeaderboardRow> mRow;  // medals, rank badge and player card
    Ref<Text> mTextTowerLevel;
    Ref<Text> mTextEndTime;
  };

  // Sets the tower kind and loads the scene additively.
  static void Show(int16_t towerKind);
  static int16_t towerKind() { return mTowerKind; }
  // The day of a climb in the language's short date format, in the device's local time;
  // "-" for no time.
  static std::string ClimbDate(int64_t endTime);

  // Fills the screen from the cached list of the kind.
  void Refresh();
  void OnBtnCloseClick();

  // ---- Read-outs ------------------------------------------------------------------------
  const std::vector<std::unique_ptr<Entry>>& entries() const { return mEntries; }
  const Entry* selfEntry() const { return mSelfEntry.get(); }
  int32_t loadedMaxRank() const { return mLoadedMaxRank; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  Routine Preparation() override;

 private:
  void BuildBatch();
  void OnListLoaded() { mListLoaded = true; }

  static inline int16_t mTowerKind = 0;

  Ref<Text> mTitle;
  Ref<ScrollRect> mRankingListScroll;
  Ref<GameObject> mRankingListContainer;
  Ref<GameObject> mTemplate;
  Ref<GameObject> mEmptyListContainer;
  Ref<GameObject> mSelfRankingEntry;
  std::vector<DataStructure::BattleRecord> mRankingList;
  int32_t mLoadedMaxRank = 0;
  ScrollEndBatches mBatches;
  bool mListLoaded = false;
  std::vector<std::unique_ptr<Entry>> mEntries;
  std::unique_ptr<Entry> mSelfEntry;
};

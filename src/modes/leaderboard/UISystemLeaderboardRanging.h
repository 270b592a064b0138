#pragma once
// UISystemLeaderboardRanging: the leaderboard of one Ranging boss (additive scene
// "RangingLeaderBoard", opened by the Ranging screen through its type name with the
// catalog as first argument). Catalog c has the board of type c + 9; the screen lists
// its ten best ranked players, the player's own entry below, and on request the team
// each listed player fought with (a row's extension, four heroes from the team
// snapshot cache, asked for once per row).
//
// Before it shows, the screen asks for the board's first ten and the player's own entry
// and waits for both replies (the cache calls OnQueryRange and OnQuerySelf); a server
// silent for 15 s ends the wait with "server_disconnect" and the screen closes. Later
// replies refresh the list and the own row while the screen is open. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/LeaderboardEntry.h"
#include "model/TeamSnapshot.h"
#include "modes/leaderboard/LeaderboardRankRow.h"
#include "platform/Ref.h"
#include "tables/LeaderboardType.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class RectTransform;
class Text;
class UIModulePawnListing;
class UIRuntimeSpriteHolder;

class UISystemLeaderboardRanging : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "RangingLeaderBoard";
  static constexpr int RANGING_HISTORY_COUNT = 10;
  static constexpr float kTickInterval = 1.0f;
  static constexpr float kCloseLinger = 2.0f;
  // A row's height with its team shown and without.
  static constexpr float kExtendedHeight = 284.0f;
  static constexpr float kCollapsedHeight = 144.0f;

  using Entry = DataStructure::LeaderboardEntry;

  // A listed rank or the own row, with the team extension where the row has one.
  class RankEntry : public LeaderboardRankRow {
   public:
    RankEntry(GameObject& root, const Ref<UIRuntimeSpriteHolder>& sprites, int32_t catalog);
    ~RankEntry() override;

    void ToggleExtension() { SetExtensionVisible(!mExtensionVisible); }
    // Shows or hides the team; the first showing asks the snapshot cache for it.
    void SetExtensionVisible(bool visible);
    bool extensionVisible() const { return mExtensionVisible; }
    const DataStructure::TeamSnapshot* teamData() const { return mTeam ? mTeam->snapshot.get() : nullptr; }

   private:
    // What the cache's answers fill; shared so that an answer after the row is gone
    // finds nothing to fill.
    struct Team {
      std::shared_ptr<DataStructure::TeamSnapshot> snapshot;
      Ref<UIModulePawnListing> listing;
      void Show(const DataStructure::TeamSnapshot* loaded);
    };

    int32_t mCatalog = 0;
    Ref<Button> mButtonExtension;
    Ref<GameObject> mExtension;
    bool mExtensionVisible = false;
    std::shared_ptr<Team> mTeam;  // made at the first showing
  };

  // The catalog shown; set by Show.
  static int32_t Catalog() { return mRangingCatalog; }
  static LeaderboardType Board() { return static_cast<LeaderboardType>(mRangingCatalog + 9); }
  // Remembers the catalog (0 to 2; another is refused with a log line) and loads the scene.
  static void Show(int32_t rangingCatalog);

  // The cache's calls after it stored a range reply or a player reply.
  void OnQueryRange();
  void OnQuerySelf();
  void OnButtonClose();

  // ---- Read-outs ------------------------------------------------------------------------
  const std::vector<Entry>& datas() const { return mDatas; }
  const std::vector<std::unique_ptr<RankEntry>>& rankList() const { return mRanklist; }
  RankEntry* selfRankInfo() const { return mSelfRankInfo.get(); }
  bool waitingForHistory() const { return mWaitingForHistory; }
  bool waitingForMyInfo() const { return mWaitingForMyInfo; }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  static void Register();

 protected:
  float tickInterval() const override { return kTickInterval; }
  void Init() override;
  Routine Preparation() override;
  void PostInit() override;
  void Tick(float) override {}
  void Clear() override;

 private:
  void CollectDatas();
  void RefreshList();
  void RefreshMySelf();

  static inline int32_t mRangingCatalog = 0;

  Ref<GameObject> mRoot;
  Ref<Text> mLeaderboardTitle;
  Ref<GameObject> mRankLayout;
  Ref<GameObject> mTemplates;
  Ref<GameObject> mMyInfoRoot;
  Ref<GameObject> mEmpty;
  std::vector<std::unique_ptr<RankEntry>> mRanklist;
  std::unique_ptr<RankEntry> mSelfRankInfo;
  std::vector<Entry> mDatas;
  bool mWaitingForHistory = false;
  bool mWaitingForMyInfo = false;
  bool mPrepared = false;
  bool mGaveUp = false;
  int mRowsMade = 0;
};

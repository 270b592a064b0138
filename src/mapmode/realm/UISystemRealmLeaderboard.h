#pragma once
// UISystemRealmLeaderboard: the Realm season's leaderboard (additive scene
// "RealmLeaderboard", opened from the Realm, Maze and Explore entrances by its type
// name). Two tabs: the season's top ten by gathered currency, each row with the
// player's card and score, and the reward bands by standing with the band holding the
// player's own standing marked. Above them the player's own standing and score, and how
// long the season still runs.
//
// Before it shows, the screen runs the Realm cache's leaderboard sync: a query only
// when the cached top ten are more than five minutes old, then the wait for them. A
// wait that gives up closes the screen (the cache has told the player). The rows are
// those cached when the screen opened; the own standing and the countdown follow the
// caches on every tick. Whatever mode opened it, it shows the Realm season. Names of
// other players come through the player filler, escaped. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Animator;
class GameObject;
class MerchInfo;
class Text;
class UIModuleGridAnimation;
class UIModuleMerchandiseListing;
class UILeaderboardRow;
class UIModuleTabBar;
class UIRuntimeSpriteHolder;
namespace DataStructure {
class RealmParticipant;
}

class UISystemRealmLeaderboard : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "RealmLeaderboard";
  static constexpr float kTickInterval = 0.5f;
  static constexpr float kCloseLinger = 2.0f;

  // One row of the top ten.
  class LeaderboardEntry {
   public:
    explicit LeaderboardEntry(GameObject& root);
    ~LeaderboardEntry();
    LeaderboardEntry(const LeaderboardEntry&) = delete;
    LeaderboardEntry& operator=(const LeaderboardEntry&) = delete;

    void Setup(const DataStructure::RealmParticipant& participant, int32_t standing);
    GameObject* root() const;

   private:
    std::unique_ptr<UILeaderboardRow> mRow;
    Ref<Text> mScore;
  };

  // One reward band.
  class RewardEntry {
   public:
    explicit RewardEntry(GameObject& root);
    // lower and upper are the band's first and last standing; upper below 1 is open.
    void Setup(int32_t lower, int32_t upper, const std::vector<MerchInfo>& rewards, int32_t ownStanding);
    GameObject* root() const { return mRoot.Get(); }

   private:
    Ref<GameObject> mRoot;
    Ref<GameObject> mHighlightedBackground;
    Ref<Text> mBracket;
    Ref<UIModuleMerchandiseListing> mListing;
  };

  // ---- Set in the scene ---------------------------------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Loads the scene additively; no arguments.
  static void Show();
  // The caption of a band: "realm_leaderboard_reward_tier" with the standing for a band
  // of one standing, "> {first}" for the open last band, "{first} - {last}" otherwise.
  static std::string BracketText(int32_t lower, int32_t upper);
  // Whether the own standing lies in the band; a standing below 1 lies in none.
  static bool InBracket(int32_t standing, int32_t lower, int32_t upper);

  void OnTabChange(int index);
  void OnButtonClose();

  // ---- Read-outs ------------------------------------------------------------------------
  const std::vector<std::unique_ptr<LeaderboardEntry>>& leaderboardEntries() const { return mLeaderboardEntries; }
  const std::vector<std::unique_ptr<RewardEntry>>& rewardEntries() const { return mRewardEntries; }
  bool rewardTierSetup() const { return mRewardTierSetup; }

  static void Register();

 protected:
  float tickInterval() const override { return kTickInterval; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  Routine Preparation() override;

 private:
  void SetupRewardTiers();
  void RefreshCountdown();
  void RefreshStanding();

  Ref<UIModuleTabBar> mTabBar;
  Ref<GameObject> mLeaderboardRoot;
  Ref<GameObject> mLeaderboardLayout;
  Ref<GameObject> mLeaderboardTemplate;
  Ref<UIModuleGridAnimation> mLeaderboardLayoutAnimation;
  Ref<GameObject> mRewardRoot;
  Ref<GameObject> mRewardLayout;
  Ref<GameObject> mRewardTemplate;
  Ref<UIModuleGridAnimation> mRewardLayoutAnimation;
  Ref<Text> mStanding;
  Ref<Text> mScore;
  Ref<Text> mCountdown;
  int32_t mCachedStanding = -1;
  bool mRewardTierSetup = false;
  bool mSyncGaveUp = false;
  std::vector<std::unique_ptr<LeaderboardEntry>> mLeaderboardEntries;
  std::vector<std::unique_ptr<RewardEntry>> mRewardEntries;
};

#pragma once
// UISystemAchievement: the achievements of one leaderboard type (additive scene
// "Achievement"), opened by the leaderboard screen's reward button with the type it
// shows. One row per AchievementTable row of the type, in table order, made from that
// type's row template ("Template_0" to "Template_4" in the list): the threshold's
// description, its reward, and once reached the record breaker (brief, name, date) with
// the claim button; an unreached row shows the empty marker and a disabled button.
//
// The records, reward flags and maximum scores live in LocalAchievement, which asks the
// server for them; while the screen is open it holds the cache's screenListener, which
// redraws the rows after every message and shows the reward notice for a granted claim.
// Closing gives the listener back. Breaker names come from other players and are shown
// escaped. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "tables/AchievementTable.h"
#include "tables/LeaderboardType.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class Text;
namespace UIInfoFiller {
class Player;
}

class UISystemAchievement : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "Achievement";
  static constexpr float kCloseLinger = 2.0f;
  // The types with rows: the three faction scores, the chapter and the tower.
  static constexpr int32_t kTypeCount = 5;

  // One achievement row and its widgets.
  class RecordEntry {
   public:
    RecordEntry(GameObject& root, std::shared_ptr<AchievementTable::Data> row);
    ~RecordEntry();
    // Redraws from the cache's record and reward flag of the row's achievement.
    void Refresh();
    // Whether the row's reward may be claimed: reached and not taken.
    bool Claimable() const;

    const std::shared_ptr<AchievementTable::Data>& row() const { return mRow; }
    GameObject* root() const;

   private:
    std::shared_ptr<AchievementTable::Data> mRow;
    Ref<GameObject> mRoot, mPlayerRoot, mEmpty, mTaken, mButton;
    Ref<Text> mDescription, mReward, mName, mTime, mButtonLabel;
    std::shared_ptr<UIInfoFiller::Player> mPlayer;
  };

  UISystemAchievement();
  ~UISystemAchievement() override;
  // Shows the type's achievements: stores the type and loads the scene.
  static void Show(LeaderboardType type);
  static void Register();

  // Title and rows: the rows are rebuilt only when the type changed since the last time.
  void Refresh();
  // The claim of the row at index: sent only for a reached row whose reward is not taken.
  void OnButtonAcceptRewardClick(std::size_t index);
  void OnButtonClose();

  static LeaderboardType curLeaderboard() { return mCurLeaderboard; }
  const std::vector<std::unique_ptr<RecordEntry>>& entries() const { return mEntries; }

 protected:
  float tickInterval() const override { return 1.0f; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void AboutToClose() override;

 private:
  void RefreshRecords();
  void GiveListenerBack();

  static inline LeaderboardType mCurLeaderboard = LeaderboardType::TowerScore;
  LeaderboardType mLastShowType = LeaderboardType::Count_1;
  Ref<GameObject> mContent;
  std::vector<Ref<GameObject>> mTemplates;
  std::vector<std::unique_ptr<RecordEntry>> mEntries;
  Ref<Text> mTitle;
  // The listener installed before this screen's, put back when it closes.
  std::function<void(const AchievementTable::Data*)> mPreviousListener;
  bool mHoldsListener = false;
};

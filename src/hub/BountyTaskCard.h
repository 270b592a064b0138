#pragma once
// BountyTaskCard: what every card of a bounty task shows, on the board and in the
// dispatch-all panel: the reward on "Thumbnail", the task's name in its star level's
// colour ("TaskName"), the star row ("StarGroup") and the duration or remaining time
// ("TimeIcon/Time" under the icon "TimeIcon"). Main thread only.

#include <cstdint>
#include <memory>

#include "hub/BountyStars.h"
#include "platform/Ref.h"
#include "tables/BountyTaskTable.h"

class GameObject;
class Text;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Merchandise;
}

class BountyTaskCard {
 public:
  explicit BountyTaskCard(GameObject& card);
  ~BountyTaskCard();
  BountyTaskCard(const BountyTaskCard&) = delete;
  BountyTaskCard& operator=(const BountyTaskCard&) = delete;

  // The task's reward (with the sprites), name and stars.
  void ShowTask(const BountyTaskTable::Data& task, const UIRuntimeSpriteHolder* sprites);
  // The time label reads the span ("hh:mm:ss"); ShowTime also shows its icon.
  void SetTime(int64_t seconds);
  void ShowTime(int64_t seconds);
  void HideTime();
  const BountyStars& stars() const { return mStars; }

 private:
  Ref<GameObject> mTimeRoot;
  Ref<Text> mTime;
  Ref<Text> mName;
  BountyStars mStars;
  std::unique_ptr<UIInfoFiller::Merchandise> mReward;
};

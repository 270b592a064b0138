/*
 * Looks up the card's children once, at construction, and fills them on request; a child that was
 * not found leaves its reference empty, and the methods skip that part.
 */
#include "hub/BountyTaskCard.h"

#include "core/Localization.h"
#include "hub/UISystemBountyTask.h"
#include "net/StringHelper.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

BountyTaskCard::BountyTaskCard(GameObject& card) {
  mTimeRoot = Ref<GameObject>(card.Find("TimeIcon"));
  mTime = Ref<Text>(card.GetComponentAt<Text>("TimeIcon/Time"));
  mName = Ref<Text>(card.GetComponentAt<Text>("TaskName"));
  mStars.Build(card.Find("StarGroup"));
  if (GameObject* thumbnail = card.Find("Thumbnail"))
    mReward = std::make_unique<UIInfoFiller::Merchandise>(thumbnail, true);
}

BountyTaskCard::~BountyTaskCard() = default;

void BountyTaskCard::ShowTask(const BountyTaskTable::Data& task, const UIRuntimeSpriteHolder* sprites) {
  // Without a reward or sprites the reward view keeps what it showed before, while the name and
  // stars still change.
  if (mReward && task.mReward && sprites) mReward->Refresh(*task.mReward, true, *sprites);
  if (Text* name = mName.Get()) {
    name->SetText(Localization::Get(task.mNameKey));
    name->SetColor(UISystemBountyTask::GetLevelColor(task.mStarLv));
  }
  mStars.Show(task.mStarLv);
}

// Changes only the label's text, so a card whose time is hidden stays that way.
void BountyTaskCard::SetTime(int64_t seconds) {
  if (Text* time = mTime.Get()) time->SetText(StringHelper::TimeSpanStringColon(seconds));
}

void BountyTaskCard::ShowTime(int64_t seconds) {
  if (GameObject* time = mTimeRoot.Get()) time->SetActive(true);
  SetTime(seconds);
}

// The label is a child of the icon, so deactivating the icon hides both.
void BountyTaskCard::HideTime() {
  if (GameObject* time = mTimeRoot.Get()) time->SetActive(false);
}

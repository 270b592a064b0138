#pragma once
// The entries of the festival screen's four tab lists and its quest group buttons.
//
// ScrollEntry is one list entry: its tab, its owner, its festival event row and the
// widgets its template may hold (description, reward-point label, progress label and bar,
// reward list, in-progress button, operate button with its label, completed mask, limit
// label); a missing widget is simply not drawn. Refresh draws it (init marks the first
// draw); the base refresh writes the reward points and, once completed, labels the operate
// button "milestone_accept_reward", interactable until rewarded, with the completed mask
// shown once rewarded. The Setup overloads take the entry's event row and the row of its
// tab's table (empty in the base); SetSubstance binds widgets found later (the point
// shop's grid cells); Destroy drops the entry's widget object at once. The operate button
// calls OnButtonOperate. Main thread only.

#include <cstdint>
#include <memory>

#include "platform/Ref.h"
#include "tables/FestivalDailyLoginTable.h"
#include "tables/FestivalEventBundleTable.h"
#include "tables/FestivalEventTable.h"
#include "tables/MarketshopTable.h"
#include "tables/QuestTable.h"

class Button;
class GameObject;
class Image;
class Slider;
class Text;
class UIModuleMerchandiseListing;
class UIStateBubble;
class UISystemFestivalEvent;

// The festival screen's tabs, in tab-bar order.
enum class FestivalTab : int32_t { Daily = 0, Quest = 1, Shop = 2, Bundle = 3, Count = 4 };

class ScrollEntry {
 public:
  // Binds the template's widgets under the root (none for an entry without a root).
  ScrollEntry(FestivalTab type, UISystemFestivalEvent* owner, GameObject* root);
  virtual ~ScrollEntry() = default;
  ScrollEntry(const ScrollEntry&) = delete;
  ScrollEntry& operator=(const ScrollEntry&) = delete;

  virtual void Refresh(bool init);
  virtual void Setup(std::shared_ptr<FestivalEventTable::Data> eventData,
                     std::shared_ptr<FestivalEventBundleTable::Data> bundle);
  virtual void Setup(std::shared_ptr<FestivalEventTable::Data> eventData,
                     std::shared_ptr<FestivalDailyLoginTable::Data> daily);
  virtual void Setup(std::shared_ptr<FestivalEventTable::Data> eventData, std::shared_ptr<MarketshopTable::Data> goods);
  virtual void Setup(std::shared_ptr<FestivalEventTable::Data> eventData, std::shared_ptr<QuestTable::Data> quest);
  virtual void SetSubstance(GameObject& root);
  virtual void Destroy();
  virtual void OnButtonOperate();

  // The event row's index and sub-kind; 0 without an event row.
  int32_t GetEventIndex() const;
  int32_t GetSubIndex() const;

  FestivalTab mEntryType = FestivalTab::Daily;
  Ref<UISystemFestivalEvent> mOwner;
  Ref<Text> mDescription, mRewardPoint, mProgressLabel, mOperateLabel, mLimitPurchase;
  Ref<UIModuleMerchandiseListing> mRewardList;
  Ref<Slider> mProgressBar;
  Ref<Button> mButtonInProgress, mButtonOperate;
  Ref<GameObject> mCompletedMask;
  bool mCompleted = false;
  bool mRewarded = false;
  std::shared_ptr<FestivalEventTable::Data> mEventData;
  Ref<GameObject> mRoot;

 protected:
  // Looks up the widgets under the root and binds the operate button.
  void BindWidgets(GameObject& root);
};

// One login reward of the daily tab.
class DailyEntry : public ScrollEntry {
 public:
  DailyEntry(UISystemFestivalEvent* owner, GameObject* root);

  using ScrollEntry::Setup;
  void Setup(std::shared_ptr<FestivalEventTable::Data> eventData,
             std::shared_ptr<FestivalDailyLoginTable::Data> daily) override;
  void Refresh(bool init) override;
  void OnButtonOperate() override;
  // The row's login order; 0 without a row.
  int32_t GetLoginOrder() const;

  std::shared_ptr<FestivalDailyLoginTable::Data> mTableData;
};

// One quest of the quest tab.
class QuestEntry : public ScrollEntry {
 public:
  QuestEntry(UISystemFestivalEvent* owner, GameObject* root);

  using ScrollEntry::Setup;
  void Setup(std::shared_ptr<FestivalEventTable::Data> eventData, std::shared_ptr<QuestTable::Data> quest) override;
  void Refresh(bool init) override;
  void OnButtonOperate() override;
  int32_t GetLoginOrder() const { return 0; }

  std::shared_ptr<QuestTable::Data> mTableData;
};

// One quest group button beside the quest list; tapping it selects its group.
class GroupEntry {
 public:
  GroupEntry(GameObject* root, int index, UISystemFestivalEvent* owner);
  void SetLabel(const std::string& text);
  void SetHighlighted(bool highlighted);

  int mIndex = 0;
  Ref<UISystemFestivalEvent> mOwner;
  Ref<GameObject> mRoot, mHighlight, mBubbleRoot;
  Ref<Text> mLabel;
  Ref<UIStateBubble> mBubble;
};

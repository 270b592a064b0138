#pragma once
// UIModuleEventsEarlyStageQuest: the early-stage quest panel of the events hub (template
// Prefabs/Events/EarlyStageQuestPanel, nested in the hub's scene). The hub activates it
// and calls Refresh each time its tab is selected, and hides it for another tab.
//
// The panel shows the second quest and tier set of EventEarlyAdopterTable: one entry per
// group ("Groups/Group_<n>", bound once; locked until its day of service, re-checked
// every tick), three tabs of the selected group's quests ("Tabs", titled by the name of
// each tab's first quest, else the default title), the quests of the shown tab in the
// claim order, the three chest tiers along the point slider and the countdown to the
// event's end. Selecting a group always shows its first tab (Growth).
//
// A quest's operate button claims it (146) once its progress is reached, or goes to
// where it is fulfilled (closing the hub around the panel when the go-to opens
// something); a quest without a go-to shows a disabled in-progress button. A chest opens
// the tier preview, whose accept claims the tier (147). After the event window has
// closed every claim and go-to says "daily_quest_outdated" and sends nothing. The
// replies carry no result: the claimed rewards show in the collected-loot popup and the
// panel redraws from the caches, which the server's own updates keep current.
//
// The panel hosts an EarlyStageQuestView over its template, which draws all of that; the
// panel adds what the hub needs: a go-to closes the hub around it and the claim replies
// show the collected-loot popup. 146 and 147 are the panel's while it is their latest
// subscriber; it exists as long as the hub's scene. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "events/EarlyStageQuestView.h"
#include "platform/Ref.h"
#include "ui/framework/UIModule.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class NetReader;

class UIModuleEventsEarlyStageQuest : public UIModule {
 public:
  using Tab = EarlyStageQuestView::Tab;
  using GroupEntry = EarlyStageQuestView::GroupEntry;
  using QuestEntry = EarlyStageQuestView::QuestEntry;
  using RewardTierEntry = EarlyStageQuestView::RewardTierEntry;

  UIModuleEventsEarlyStageQuest();
  ~UIModuleEventsEarlyStageQuest() override;

  static void Register();

  // Binds the groups (first call) and tiers, redraws the countdown and the tiers, and
  // selects the first group.
  void Refresh();
  void SelectGroup(int index);
  void OnTabChange(int tab);
  void OnTappedTierReward(int16_t index);
  void OnButtonAcceptTierReward();
  void GoOnQuest(const QuestTable::Data& data);

  // The tab bubble's test: false once the panel is gone.
  static bool CanAcceptTabReward(const Ref<UIModuleEventsEarlyStageQuest>& panel, int tab);

  void HandleEventEarlyAdopterAcceptQuestReward(NetReader& reader);
  void HandleEventEarlyAdopterAcceptTierReward(NetReader& reader);

  // ---- Read-outs
  Tab tab() const { return mView->tab(); }
  int selectedGroup() const { return mView->selectedGroup(); }
  int16_t selectedTier() const { return mView->selectedTier(); }
  const std::vector<std::unique_ptr<GroupEntry>>& groupEntries() const { return mView->groupEntries(); }
  const std::vector<std::unique_ptr<QuestEntry>>& questEntries() const { return mView->questEntries(); }
  const std::vector<std::unique_ptr<RewardTierEntry>>& tierEntries() const { return mView->tierEntries(); }
  const std::vector<std::shared_ptr<QuestTable::Data>>& quests() const { return mView->quests(); }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  void Init() override;
  void Tick(float deltaTime) override;

 private:
  std::unique_ptr<EarlyStageQuestView> mView;
};

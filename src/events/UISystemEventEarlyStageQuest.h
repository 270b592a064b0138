#pragma once
// UISystemEventEarlyStageQuest: the classic early-stage quest screen (additive scene
// "EventEarlyStageQuest"), opened by the classic events screen for accounts created at
// or after the early-stage quest event began. It shows the event like the events hub's
// panel does, through an EarlyStageQuestView over the layout under "Window": groups by
// day of service, three tabs of quests, the chest tiers and the countdown to the end.
//
// What the screen does on its own: the countdown and the groups' locks are redrawn every
// second; a claim reply (146, 147) says "reward_accept_complete" in the popup box and
// redraws; a go-to that opens its destination closes this screen and the classic events
// screen under it; the background and the close button close it; the guide button does
// nothing. 146 and 147 are the screen's while it is their latest subscriber; they die
// with it. Main thread only.

#include <memory>

#include "events/EarlyStageQuestView.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class UISystemEventEarlyStageQuest : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "EventEarlyStageQuest";
  static constexpr float kCloseLinger = 2.0f;

  UISystemEventEarlyStageQuest();
  ~UISystemEventEarlyStageQuest() override;

  static void Show();
  static void Register();

  // The event-wide check of the account cache: anything to claim.
  static bool CanAcceptReward();
  static bool IsGroupUnlocked(int group);
  static bool CanAcceptReward(int group);
  static bool CanAcceptReward(int group, int tab);
  // The tab bubble's test: false once the screen is gone.
  static bool CanAcceptTabReward(const Ref<UISystemEventEarlyStageQuest>& screen, int tab);

  void OnButtonClose();
  // The guide button: there is no guide for this screen.
  void OnButtonGuide();

  // The groups, tabs, quests and chests shown; there from Init on.
  const EarlyStageQuestView& view() const { return *mView; }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  float tickInterval() const override { return 1.0f; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  std::unique_ptr<EarlyStageQuestView> mView;
};

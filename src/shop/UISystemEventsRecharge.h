#pragma once
// UISystemEventsRecharge: the classic recharge list (additive scene "EventsRecharge"),
// four fixed entries under its scrolling content that lead to the bundle screens:
// "Entry4" the promotion bundles, "Entry5" the periodical bundles, "Entry6" the
// disparity bundles and "Entry7" the mission shop, all shown (the promotion bundles and
// the mission shop have no other entry); the periodical entry is locked until the PeriodicalBundle
// feature opens and the mission entry until MissionBundle does. The periodical entry's
// bubble shows while a free daily periodical bundle can be taken, the mission entry's
// while a golden or silver mission quest waits for its reward (state bubbles, 0.3 s).
//
// The bundle screens are opened by their type names. The mission entry opens the
// mission shop while a mission runs on the server clock, else says
// "mission_shop_not_start". Before the first draw the screen waits (bounded) until no
// day-of-service refresh is pending, so the bubbles and the bundle screens read the
// current day, week and month of service; a server that never answers closes the screen.
// Opened by the resource panel's OnButtonEventsRecharge. Main thread only.

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;

class UISystemEventsRecharge : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "EventsRecharge";
  static constexpr float kCloseLinger = 2.0f;

  // One entry: its object, its button and its bubble root.
  struct Entry {
    Ref<GameObject> mRoot, mBubbleRoot;
    Ref<Button> mButton;
  };

  UISystemEventsRecharge();
  static void Show();
  static void Register();

  void OnButtonPromoBundle();
  void OnButtonMonthlyBundle();
  void OnButtonDisparityBundle();
  void OnButtonMissionBundle();

  const Entry& entryPromoBundle() const { return mEntryPromoBundle; }
  const Entry& entryMonthlyBundle() const { return mEntryMonthlyBundle; }
  const Entry& entryDisparityBundle() const { return mEntryDisparityBundle; }
  const Entry& entryMissionBundle() const { return mEntryMissionBundle; }
  // The preparation has ended and the screen draws.
  bool prepared() const { return mPrepared; }

 protected:
  void Init() override;
  Routine Preparation() override;

 private:
  void OnButtonClose();

  Entry mEntryPromoBundle, mEntryMonthlyBundle, mEntryDisparityBundle, mEntryMissionBundle;
  bool mGaveUp = false;
  bool mPrepared = false;
};

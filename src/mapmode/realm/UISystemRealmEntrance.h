#pragma once
// UISystemRealmEntrance: the castle-side door of the Realm season, the additive scene
// "RealmEntrance". It shows how long the playing period still runs, the player's Realm
// tickets and when they refill, and leads to a new or continued run and to the season's
// shop, passport, leaderboard and talents (opened by type name).
//
// Before it shows, it waits (behind an input blocker) for the Realm state, the playing
// period's time-line (given up after timelineWaitLimit seconds with "realm_season_ended")
// and the leaderboard. A run saved from a playing period that has ended is closed on the
// server (RealmGameOver) as soon as the screen opens. It polls the time-line and the
// account on its ticks; once the ticket refill time has passed it asks the server to
// refresh the tickets once per opening. The participation reply starts the Realm mode.
// Main thread only.
//
//   UISystemRealmEntrance::Show();

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class NetReader;
class Text;
struct ServerTimeline;

class UISystemRealmEntrance : public AnimatedScreen {
 public:
  static constexpr std::string_view kSceneName = "RealmEntrance";
  // Unscaled seconds the preparation waits for the playing period's time-line.
  static constexpr float timelineWaitLimit = 10.0f;
  // Game seconds before the preparation's input blocker turns visible.
  static constexpr float blockerFadeDelay = 3.0f;

  static void Show();
  // The open entrance, or null.
  static UISystemRealmEntrance* Current();
  // The ticket maximum: the player module's mMaxRealmTicket plus the VIP privilege
  // RealmTicket's second parameter at the player's VIP level.
  static int32_t MaxTicketCount();

  // Button handlers (bound in Init; public for the template's entry points and tests).
  void OnButtonParticipate();
  void OnButtonShop();
  void OnButtonProgress();
  void OnButtonLeaderboard();
  void OnButtonViewTalent();
  void OnButtonPurchaseTicket();
  void OnButtonGuide() {}
  void OnButtonBack();

  // ---- State read by tests -------------------------------------------------------------
  const ServerTimeline* timeline() const { return mTimeline.get(); }
  bool requestRefresh() const { return mRequestRefresh; }
  bool timelineWaitGaveUp() const { return mTimelineWaitGaveUp; }

  UISystemRealmEntrance();
  ~UISystemRealmEntrance() override;
  static void Register();

 protected:
  float tickInterval() const override { return 0.5f; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void TransitionIn() override;
  Routine Preparation() override;

 private:
  void RefreshStatus();
  // Whether the playing period's time-line is known and the server time is before its end.
  bool PlayingPeriodOpen() const;
  void HandleParticipate(NetReader& reader);

  std::shared_ptr<const ServerTimeline> mTimeline;
  bool mRequestRefresh = false;
  bool mTimelineWaitGaveUp = false;
  Ref<UISystem> mLoadingBlocker;
  Ref<Text> mStatus;
  Ref<Text> mTicketCount;
  Ref<Text> mRefreshTicketStatus;
  Ref<Button> mButtonParticipate;
  Ref<Button> mButtonShop;
  Ref<Button> mButtonProgress;
  Ref<Button> mButtonLeaderboard;
  Ref<Button> mButtonViewTalent;
  Ref<Button> mButtonPurchaseTicket;
};

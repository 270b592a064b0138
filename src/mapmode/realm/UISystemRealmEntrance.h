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

#include "mapmode/MapEntranceScreen.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class NetReader;
struct ServerTimeline;

class UISystemRealmEntrance : public MapEntranceScreen {
 public:
  static constexpr std::string_view kSceneName = "RealmEntrance";
  // Unscaled seconds the preparation waits for the playing period's time-line.
  static constexpr float timelineWaitLimit = 10.0f;
  // Game seconds before the preparation's input blocker turns visible.
  static constexpr float blockerFadeDelay = 3.0f;

  static void Show();
  // The open entrance, or null.
  static UISystemRealmEntrance* Current();
  // The Realm's own buttons (the others are the shared entrance's).
  void OnButtonParticipate() override;
  void OnButtonProgress() override;

  // ---- State read by tests -------------------------------------------------------------
  const ServerTimeline* timeline() const { return mTimeline.get(); }

  UISystemRealmEntrance();
  ~UISystemRealmEntrance() override;
  static void Register();

 protected:
  float tickInterval() const override { return 0.5f; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  Routine Preparation() override;

 private:
  void RefreshStatus();
  // Whether the playing period's time-line is known and the server time is before its end.
  bool PlayingPeriodOpen() const;
  void HandleParticipate(NetReader& reader);

  std::shared_ptr<const ServerTimeline> mTimeline;
  Ref<UISystem> mLoadingBlocker;
};

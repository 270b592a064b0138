#pragma once
// LocalEvents: the early-adopter event and the royal supply as the server pushes them,
// the daily quest refresh, the event-window queries of the events hub, the castle and
// the notification markers, and four checks telling whether an event has something to
// collect.
//
// The daily refresh runs each frame on the host object: once the account and the
// quests have loaded, it asks the server to refresh the daily quests when the day of
// service differs from the day of the last refresh reply and no request is pending. The
// reply clears the pending flag and records the day; there is no time-out, so a
// pending request is never sent again before its reply.
//
// State is process-wide and static, but the day of the last reply belongs to the host
// object (0 when it is made). When the object wakes the instances are emptied and the
// handlers subscribed; logout empties them, clears the pending flag and forgets the
// day, so the next account asks for its own refresh. Main thread only.

#include <cstdint>
#include <functional>

#include "core/Hook.h"
#include "model/EventEarlyAdopterInstance.h"
#include "model/EventRoyalSupplyInstance.h"
#include "platform/Component.h"

class NetReader;

class LocalEvents : public Component {
 public:
  static const DataStructure::EventEarlyAdopterInstance& earlyAdopter() { return mEarlyAdopter; }
  static const DataStructure::EventRoyalSupplyInstance& royalSupply() { return mRoyalSupply; }
  static bool dailyQuestRefreshing() { return mDailyQuestRefreshing; }
  // The day of service of the last refresh reply this host heard; 0 for none.
  int32_t lastCheckedDayOfService() const { return mLastCheckedDayOfService; }

  // ---- Event windows (the account record and the server clock)

  // Fewer daily-login claims than newcomer rows; or exactly as many with the last one
  // taken today (or later).
  static bool isInNewcomerPeriod();
  static bool isDailyLoginCanAccive();
  // Less than the power-levelling duration since the account was created.
  static bool isEarlyAdopterAvailable();
  // The Convene unlock row exists, the level reaches it and less than the convene
  // duration has passed since the convene started.
  static bool isConveneAvailable();
  // A festival season other than 0 whose window holds the server time, both ends included.
  static bool isFestivalEventSeason();

  // ---- Something to collect

  static bool EventEarlyAdopterAny();
  static bool EventRoyalSupplyAny();
  static bool NewComerLoginBonusAny();
  static bool FestivalEventAny();

  // The early-stage quest screen's own reward check, which EventEarlyAdopterAny asks
  // for accounts created after the early-stage quests began. Installed by that screen's
  // library; until then it answers false.
  static void SetEarlyStageQuestRewardCheck(std::function<bool()> check) { mEarlyStageRewardCheck = std::move(check); }

  // The instances back to empty and no refresh pending; hosts forget their day.
  static void Clear();

  // i16 flag, when above 0 an early-adopter record; i16 flag, when above 0 a
  // royal-supply record. Both are read before either is stored; an absent one stays.
  void HandleEventLoad(NetReader& reader);
  void HandleEventEarlyAdopterUpdate(NetReader& reader);
  void HandleEventRoyalSupplyUpdate(NetReader& reader);
  // No body: the refresh is done for today, whether or not one was pending.
  void HandleEventDailyQuestRefresh(NetReader& reader);
  void OnLogout();

  static void Register();

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Written only by the handlers above and Clear.
  static inline DataStructure::EventEarlyAdopterInstance mEarlyAdopter;
  static inline DataStructure::EventRoyalSupplyInstance mRoyalSupply;
  static inline bool mDailyQuestRefreshing = false;
  // Counts the clears, so that a host notices one and forgets its day.
  static inline uint32_t mClearCount = 0;
  static inline Hook<bool()> mEarlyStageRewardCheck{"LocalEvents::mEarlyStageRewardCheck"};

  int32_t mLastCheckedDayOfService = 0;
  uint32_t mSeenClearCount = 0;
};

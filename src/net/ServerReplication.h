#pragma once
// ServerReplication: the server's clock and its calendar of service.
//
// The clock is the server time recorded at the end of each login, advanced by the time
// that has passed since on the device's monotonic clock, so changing the device's
// clock or its daylight saving never moves it. The calendar (the numbers of the
// current service day, week and month, the moment the service day ends, the day of the
// week and of the month) arrives with message ServiceEssentialReplicate; the service
// numbers are opaque counters that consumers compare with the one they stored.
//
// The same class holds the server configuration record (ServerConfiguration), pushed
// by the world server in message ServerConfigurationLoad: features read its modules
// through the accessors below at the moment of use and never keep a copy, so a new
// message takes effect everywhere at once. A message that does not decode whole is
// logged and dropped, leaving the previous configuration in force.
//
// The server's zone is UTC+8. State is process-wide; the component that comes with the
// scenes resets the day and subscribes both handlers when it wakes.

#include <cstdint>
#include <functional>

#include "core/Hook.h"
#include "net/ServerConfiguration.h"
#include "platform/Component.h"
#include "platform/DateTime.h"

class NetReader;
class Routine;

class ServerReplication : public Component {
 public:
  // Minutes to add to the server's local time to get UTC.
  static constexpr int32_t serverTimezoneBias = -480;

  // Stores the server time (seconds since 1970 UTC) that the end of login carries.
  static void RecordServerTime(int64_t serverTime);
  // The current server time in whole seconds: the last recorded time plus the seconds
  // passed since, truncated; before any login, the seconds since start-up (since the
  // last Reset in tests).
  static int64_t serverTime();

  static int64_t dayEndTime() { return mDayEndTime; }
  static int32_t dayOfService() { return mDayOfService; }
  static int32_t weekOfService() { return mWeekOfService; }
  static int32_t monthOfService() { return mMonthOfService; }
  static int16_t weekDay() { return mWeekDay; }    // 0..6; 0 is the last day of the week
  static int16_t monthDay() { return mMonthDay; }  // from 1
  static bool syncInProgress() { return mSyncInProgress; }

  // A date-time of the server's zone shown in the device's local time.
  static DateTime ServerTimeToLocalTime(const DateTime& serverTime);
  static DateTime UtcTimeToServerTime(const DateTime& utcTime);

  // For the caller to step once per frame: ends at the first step at which no
  // calendar request is unanswered.
  static Routine EnsureDayOfServiceInSync();

  void HandleServiceEssentialReplicate(NetReader& reader);

  using PlayerModule = ServerConfiguration::PlayerModule;
  using PawnModule = ServerConfiguration::PawnModule;
  using GrowthModule = ServerConfiguration::GrowthModule;
  using GachaModule = ServerConfiguration::GachaModule;
  using StoreModule = ServerConfiguration::StoreModule;
  using MerchantModule = ServerConfiguration::MerchantModule;
  using RangingModule = ServerConfiguration::RangingModule;
  using ArenaModule = ServerConfiguration::ArenaModule;
  using ExpeditionModule = ServerConfiguration::ExpeditionModule;
  using RealmModule = ServerConfiguration::RealmModule;
  using GuildModule = ServerConfiguration::GuildModule;
  using GuildChapterModule = ServerConfiguration::GuildChapterModule;
  using GuildWarModule = ServerConfiguration::GuildWarModule;
  using CombatModule = ServerConfiguration::CombatModule;
  using CampaignModule = ServerConfiguration::CampaignModule;
  using SkillModule = ServerConfiguration::SkillModule;
  using CrystalModule = ServerConfiguration::CrystalModule;
  using XarenaModule = ServerConfiguration::XarenaModule;
  using StarStoneModule = ServerConfiguration::StarStoneModule;
  using ChallengeTowerConfig = ServerConfiguration::ChallengeTowerConfig;

  // The live modules: every value is 0 (or empty) until the first configuration
  // message, then that of the last one decoded whole. Read them where they are used.
  static const PlayerModule& playerModule() { return mConfiguration.mPlayerModule; }
  static const PawnModule& pawnModule() { return mConfiguration.mPawnModule; }
  static const GrowthModule& growthModule() { return mConfiguration.mGrowthModule; }
  static const GachaModule& gachaModule() { return mConfiguration.mGachaModule; }
  static const StoreModule& storeModule() { return mConfiguration.mStoreModule; }
  static const MerchantModule& merchantModule() { return mConfiguration.mMerchantModule; }
  static const RangingModule& rangingModule() { return mConfiguration.mRangingModule; }
  static const ArenaModule& arenaModule() { return mConfiguration.mArenaModule; }
  static const ExpeditionModule& expeditionModule() { return mConfiguration.mExpeditionModule; }
  static const RealmModule& realmModule() { return mConfiguration.mRealmModule; }
  static const GuildModule& guildModule() { return mConfiguration.mGuildModule; }
  static const GuildChapterModule& guildChapterModule() { return mConfiguration.mGuildChapterModule; }
  static const GuildWarModule& guildWarModule() { return mConfiguration.mGuildWarModule; }
  static const CombatModule& combatModule() { return mConfiguration.mCombatModule; }
  static const CampaignModule& campaignModule() { return mConfiguration.mCampaignModule; }
  static const SkillModule& skillModule() { return mConfiguration.mSkillModule; }
  static const CrystalModule& crystalModule() { return mConfiguration.mCrystalModule; }
  static const XarenaModule& xarenaModule() { return mConfiguration.mXarenaModule; }
  static const StarStoneModule& starStoneModule() { return mConfiguration.mStarStoneModule; }
  static const ChallengeTowerConfig& challengeTowerConfig() { return mConfiguration.mChallengeTowerConfig; }

  // The offline battle tool's writer: the rarity scales and the combat constants from
  // its own configuration text instead of a server message. The other modules stay.
  static void SetOfflineModules(const PawnModule& pawn, const CombatModule& combat);

  // Decodes the whole message into a fresh record and only then replaces the live one;
  // a short or malformed message is logged and changes nothing.
  void HandleServerConfigurationLoad(NetReader& reader);

  // Whether the account has loaded (LocalPlayer's loaded); installed by the account
  // cache. The service-day roll-over asks for the new calendar only once it has.
  static void SetAccountLoadedQuery(std::function<bool()> query) { mAccountLoaded = std::move(query); }

  // Back to the state at start-up (tests): the clock counts again from this moment on
  // the clock source installed now.
  static void Reset();
  static void Register();

 protected:
  void Awake() override;
  // The service-day roll-over: once the account has loaded and the server time has
  // reached the day's end, asks for the new calendar once (no input blocker).
  void Update() override;

 private:
  static inline Hook<bool()> mAccountLoaded{"ServerReplication::mAccountLoaded"};
  static inline int64_t mServerTimestamp = 0;
  // The monotonic moment mServerTimestamp belongs to: start-up until the first login.
  static double mTimestampedMonotonic;
  static inline int32_t mDayOfService = 0;
  static inline int64_t mDayEndTime = 0;
  static inline int32_t mWeekOfService = 0;
  static inline int32_t mMonthOfService = 0;
  static inline int16_t mWeekDay = 0;
  static inline int16_t mMonthDay = 0;
  static inline bool mSyncInProgress = false;
  // Replaced by assignment, never re-created: references to its modules stay valid.
  static inline ServerConfiguration mConfiguration;
};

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

  static int64_t dayEndTime() { return sDayEndTime; }
  static int32_t dayOfService() { return sDayOfService; }
  static int32_t weekOfService() { return sWeekOfService; }
  static int32_t monthOfService() { return sMonthOfService; }
  static int16_t weekDay() { return sWeekDay; }    // 0..6; 0 is the last day of the week
  static int16_t monthDay() { return sMonthDay; }  // from 1
  static bool syncInProgress() { return sSyncInProgress; }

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
  static const PlayerModule& playerModule() { return sConfiguration.mPlayerModule; }
  static const PawnModule& pawnModule() { return sConfiguration.mPawnModule; }
  static const GrowthModule& growthModule() { return sConfiguration.mGrowthModule; }
  static const GachaModule& gachaModule() { return sConfiguration.mGachaModule; }
  static const StoreModule& storeModule() { return sConfiguration.mStoreModule; }
  static const MerchantModule& merchantModule() { return sConfiguration.mMerchantModule; }
  static const RangingModule& rangingModule() { return sConfiguration.mRangingModule; }
  static const ArenaModule& arenaModule() { return sConfiguration.mArenaModule; }
  static const ExpeditionModule& expeditionModule() { return sConfiguration.mExpeditionModule; }
  static const RealmModule& realmModule() { return sConfiguration.mRealmModule; }
  static const GuildModule& guildModule() { return sConfiguration.mGuildModule; }
  static const GuildChapterModule& guildChapterModule() { return sConfiguration.mGuildChapterModule; }
  static const GuildWarModule& guildWarModule() { return sConfiguration.mGuildWarModule; }
  static const CombatModule& combatModule() { return sConfiguration.mCombatModule; }
  static const CampaignModule& campaignModule() { return sConfiguration.mCampaignModule; }
  static const SkillModule& skillModule() { return sConfiguration.mSkillModule; }
  static const CrystalModule& crystalModule() { return sConfiguration.mCrystalModule; }
  static const XarenaModule& xarenaModule() { return sConfiguration.mXarenaModule; }
  static const StarStoneModule& starStoneModule() { return sConfiguration.mStarStoneModule; }
  static const ChallengeTowerConfig& challengeTowerConfig() { return sConfiguration.mChallengeTowerConfig; }

  // The offline battle tool's writer: the rarity scales and the combat constants from
  // its own configuration text instead of a server message. The other modules stay.
  static void SetOfflineModules(const PawnModule& pawn, const CombatModule& combat);

  // Decodes the whole message into a fresh record and only then replaces the live one;
  // a short or malformed message is logged and changes nothing.
  void HandleServerConfigurationLoad(NetReader& reader);

  // Whether the account has loaded (LocalPlayer's loaded); installed by the account
  // cache. The service-day roll-over asks for the new calendar only once it has.
  static void SetAccountLoadedQuery(std::function<bool()> query) { sAccountLoaded = std::move(query); }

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
  static inline std::function<bool()> sAccountLoaded;
  static inline int64_t sServerTimestamp = 0;
  // The monotonic moment sServerTimestamp belongs to: start-up until the first login.
  static double sTimestampedMonotonic;
  static inline int32_t sDayOfService = 0;
  static inline int64_t sDayEndTime = 0;
  static inline int32_t sWeekOfService = 0;
  static inline int32_t sMonthOfService = 0;
  static inline int16_t sWeekDay = 0;
  static inline int16_t sMonthDay = 0;
  static inline bool sSyncInProgress = false;
  // Replaced by assignment, never re-created: references to its modules stay valid.
  static inline ServerConfiguration sConfiguration;
};

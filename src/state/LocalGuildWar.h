#pragma once
// LocalGuildWar: the running guild-war season, the rival guilds offered to the player's
// guild, and the answers about the season that the guild screens and notice bubbles
// ask: the registration and battle periods, the player's guild-war stamina, taking
// part, and what needs the player's attention. The participant entries it consults
// live in LocalGuild.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it empties everything and subscribes its handlers on the world
// connection; logout empties everything too. It sends no requests. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/GuildWarRival.h"
#include "platform/Component.h"
#include "tables/GuildWarTable.h"

class NetReader;

class LocalGuildWar : public Component {
 public:
  static const std::shared_ptr<GuildWarTable::Data>& season() { return mSeason; }
  static int32_t seasonID() { return mSeason ? mSeason->mSeason : 0; }
  static bool rivalLoaded() { return mRivalLoaded; }
  static const std::vector<DataStructure::GuildWarRival>& rivals() { return mRivals; }

  // The limit for a season the stamina state is not of; else the stored stamina plus
  // one point per regeneration period since its last use, at most the limit (a stored
  // stamina above the limit stays).
  static int32_t GetStamina();
  static bool IsParticipant();
  // Begin included, end excluded.
  static bool InRegisterPeriod();
  static bool InBattlePeriod();
  static int32_t GetStaminaPurchaseCountToday();
  // An officer has entries of the season to approve while the guild lacks approvals.
  static bool HasAvailableWarParticipant();
  static bool HasBattleStaminaToUse();
  static bool CouldSendBattleApply();
  static bool ShouldGetNoticed();

  static void Clear();

  void HandleGuildWarInfo(NetReader& reader);
  void HandleGuildWarSeasonStart(NetReader& reader);
  void HandleGuildWarSeasonFinish(NetReader& reader);
  void HandleGuildWarRivalLoad(NetReader& reader);
  void HandleGuildWarRivalClear(NetReader& reader);
  void HandlePlayerGuildWarSeasonUpdate(NetReader& reader);
  void HandleGuildWarStaminaUpdate(NetReader& reader);
  void HandleGuildWarStaminaPurchaseUpdate(NetReader& reader);
  void OnLogout();

  static void Register();

 protected:
  void Awake() override;

 private:
  // Written only by the handlers above and Clear.
  static inline std::shared_ptr<GuildWarTable::Data> mSeason;
  static inline bool mRivalLoaded = false;
  static inline std::vector<DataStructure::GuildWarRival> mRivals;
};

#pragma once
// LocalRealm: the client's copy of the player's Realm season. The run side holds the
// participation record, the saved run, the run's own heroes and gear (apart from the
// account roster), the Realm talents and every visited zone, encounter, portal and
// artifact; the season side holds the passports and claimed passport rewards per
// season, the merchant purchases and the season leaderboard. The server owns all of it:
// it pushes load messages when the client asks for the Realm state and updates while
// the player walks the map, and the cache stores what it is told.
//
// State is process-wide and static; scene changes leave it untouched, so a run survives
// castle visits. The component comes with the scenes: when its object wakes it clears
// and subscribes its handlers on the world connection. Logout clears it. Every handler
// reads its whole body before it changes anything, so a short message changes nothing.
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "model/RealmArtifactInstance.h"
#include "model/RealmEncounterInstance.h"
#include "model/RealmMerchantInstance.h"
#include "model/RealmParticipant.h"
#include "model/RealmPortalInstance.h"
#include "model/RealmSaveState.h"
#include "model/RealmZoneInstance.h"
#include "model/TalentInstance.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "tables/RealmPassportTable.h"
#include "tables/RealmPassportType.h"

class NetReader;
enum class RealmArtifactType : int32_t;
namespace RealmWrapper {
class Gear;
class Pawn;
}  // namespace RealmWrapper

class LocalRealm : public Component {
 public:
  static constexpr int kPartySize = 4;
  static constexpr int kLeaderboardSize = 10;
  // The leaderboard is asked for again only after more than this many seconds.
  static constexpr int32_t leaderboardSyncMinInterval = 300;
  using PawnPtr = std::shared_ptr<RealmWrapper::Pawn>;
  using GearPtr = std::shared_ptr<RealmWrapper::Gear>;
  using Party = std::array<PawnPtr, kPartySize>;

  // ---- Run side
  static const DataStructure::RealmParticipant& participant() { return mParticipantInfo; }
  static bool participated() { return mParticipantInfo.mPlayerID > 0; }
  static bool hasSaveState() { return mSaveState.mLevel > 0; }
  static bool realmLoaded() { return mRealmLoaded; }
  // The developer test switch, flipped from the cheat console; kept for the process.
  static bool testEnabled() { return mTestEnabled; }
  static void SetTestEnabled(bool enabled) { mTestEnabled = enabled; }
  // The stored records; callers may change the records they get.
  static DataStructure::RealmSaveState& saveState() { return mSaveState; }
  static const std::vector<PawnPtr>& pawns() { return mPawnList; }
  static const std::vector<GearPtr>& gears() { return mGearList; }
  static std::vector<DataStructure::TalentInstance>& talents() { return mTalentList; }
  static const std::vector<DataStructure::RealmZoneInstance>& zones() { return mZoneInstances; }
  static const std::vector<DataStructure::RealmEncounterInstance>& encounters() { return mEncounterInstances; }
  static const std::vector<DataStructure::RealmPortalInstance>& portals() { return mPortalInstances; }
  static const std::vector<DataStructure::RealmArtifactInstance>& artifacts() { return mArtifacts; }

  // The heroes whose recruited bit is set, in list order.
  static std::vector<PawnPtr> recruitedPawns();
  static int32_t vistedZoneCount() { return static_cast<int32_t>(mZoneInstances.size()); }
  // The save state's current zone; null when not visited.
  static const DataStructure::RealmZoneInstance* currentZone();
  // Slot n: the last recruited hero in list order whose party order is n.
  static Party party();
  // No party slot holds a hero that is recruited and alive.
  static bool partyIsEmpty();
  // No hero of the whole list is recruited and alive.
  static bool gameOver();

  static PawnPtr GetPawn(int32_t pawnID);
  static GearPtr GetGear(int32_t gearID);
  // The first recruited hero whose party order equals the order (as 16-bit).
  static PawnPtr GetPawnInParty(int32_t order);
  static const DataStructure::RealmZoneInstance* GetZoneInstance(int32_t zone);
  static const DataStructure::RealmEncounterInstance* GetEncounterInstance(int32_t encounterID);
  // The first portal joining the two zones, in either direction.
  static const DataStructure::RealmPortalInstance* GetPortal(int32_t zoneA, int32_t zoneB);
  static const DataStructure::RealmArtifactInstance* GetArtifact(RealmArtifactType type);
  // Every cached encounter; the zone does not filter.
  static std::vector<DataStructure::RealmEncounterInstance> GetEncounters(int32_t zone);

  // The last recruited hero of order a takes order b and the last of order b takes a.
  // Only the cache changes; the barracks screen sends the party.
  static void SwapPawnsInParty(int32_t orderA, int32_t orderB);
  // Stores the location and sends it with the current zone.
  static void UpdateState(int16_t x, int16_t y);
  // Whether the run currency covers the amount; when short and popup is set, the
  // currency-short presenter shows "realm_currency_not_enough".
  static bool CheckCurrency(int32_t amount, bool popup);
  // Unscaled seconds a sync waits for the server's answer before it gives up.
  static constexpr float syncTimeout = 15.0f;
  // A routine, stepped once per frame, that asks for the Realm state unless it arrived
  // and ends once it has, or after syncTimeout seconds without it (logged, the popup
  // presenter shows "realm_server_timeout", and syncTimedOut tells the caller, which
  // restores its screen).
  static Routine Sync();
  // The last Sync or SyncLeaderboard gave up waiting.
  static bool syncTimedOut() { return mSyncTimedOut; }

  // ---- Season side
  static const std::map<int32_t, std::vector<RealmPassportType>>& passports() { return mPassportRecords; }
  static const std::map<int32_t, std::vector<int32_t>>& passportRewards() { return mPassportRewardRecords; }
  static const std::vector<DataStructure::RealmMerchantInstance>& shopItems() { return mShopItemList; }
  static const std::array<DataStructure::RealmParticipant, kLeaderboardSize>& topPlayers() { return mTopPlayers; }
  static int32_t ownStanding() { return mOwnStanding; }
  static bool leaderboardLoaded() { return mLeaderboardLoaded; }
  static int64_t leaderboardLastSyncTime() { return mLeaderboardLastSyncTime; }

  // The season time-line runs now, both ends included.
  static bool RealmPeroidOnGoing();
  // No time-line, another season's id, or a season that has ended.
  static bool RealmPeroidOutdated(int32_t realmID);
  // The season currency total; 0 for a participation of an outdated season.
  static int32_t currencyTotal();
  static bool PossessPassport(RealmPassportType type);
  static bool RewardReceived(int32_t kind);
  static bool RewardReceivable(const RealmPassportTable::Data& row);
  // The merchant row's stock minus the bought count (not clamped); 0 without a row.
  static int32_t ShopItemRemainingStock(int32_t kind);
  // A routine, stepped once per frame, that asks for the leaderboard when the last list
  // is older than leaderboardSyncMinInterval and ends once a list has arrived, or after
  // syncTimeout seconds without it (as Sync).
  static Routine SyncLeaderboard();

  // ---- Screens above this library
  // Shows a localised text as rich text in the popup box with an OK button only (the
  // currency shortage and a sync that gave up).
  static void SetCurrencyShortPresenter(std::function<void(const std::string& text)> presenter) {
    mCurrencyShortPresenter = std::move(presenter);
  }
  // Opens the Realm entrance screen and sets the tray's tab to Adventure.
  static void SetEntranceOpener(std::function<void()> opener) { mEntranceOpener = std::move(opener); }
  // The castle session started (origin and destination as their numbers): from the
  // Realm (3) with no destination (0) the entrance opens. Nothing is sent.
  static void OnCastleSessionStart(int32_t from, int32_t toDest);

  // The run's and the season's lists; the participation, save state and the
  // leaderboard's ten slots stay.
  static void Clear();
  // The heroes, gear, zones, encounters and portals of the run.
  static void ClearSave();
  // Everything, the participation, save state and leaderboard slots too (logout).
  static void ClearAll();

  void HandleParticipantLoad(NetReader& reader);
  void HandleSaveStateUpdate(NetReader& reader);
  void HandlePawnLoad(NetReader& reader);
  void HandlePawnUpdate(NetReader& reader);
  void HandleGearLoad(NetReader& reader);
  void HandleGearUpdate(NetReader& reader);
  void HandleGearAdd(NetReader& reader);
  void HandleGearRemove(NetReader& reader);
  void HandleTalentLoad(NetReader& reader);
  void HandleTalentUpdate(NetReader& reader);
  void HandleZoneInstanceLoad(NetReader& reader);
  void HandleZoneInstanceUpdate(NetReader& reader);
  void HandleEncounterInstanceLoad(NetReader& reader);
  void HandleEncounterInstanceUpdate(NetReader& reader);
  void HandleEncounterInstanceRemove(NetReader& reader);
  void HandlePortalLoad(NetReader& reader);
  void HandlePortalUpdate(NetReader& reader);
  void HandleArtifactLoad(NetReader& reader);
  void HandleArtifactUpdate(NetReader& reader);
  void HandlePassportLoad(NetReader& reader);
  void HandlePassportUpdate(NetReader& reader);
  void HandlePassportRewardLoad(NetReader& reader);
  void HandlePassportRewardUpdate(NetReader& reader);
  void HandleCurrencyUpdate(NetReader& reader);
  void HandleMerchantLoad(NetReader& reader);
  void HandleMerchantUpdate(NetReader& reader);
  void HandleLeaderboardQuery(NetReader& reader);
  void OnLogout();

  static void Register();
  // The map-mode views (Realm, Explore and Maze alike) read the season level, the run's
  // heroes, gear and party and the map leaders through this cache from now on. Every
  // map-mode cache installs it when it wakes.
  static void InstallRoster();

 protected:
  void Awake() override;

 private:
  // Written only by the handlers above, the client's changes and the clears.
  static inline DataStructure::RealmParticipant mParticipantInfo;
  static inline bool mTestEnabled = false;
  static inline DataStructure::RealmSaveState mSaveState;
  static inline std::vector<PawnPtr> mPawnList;
  static inline std::vector<GearPtr> mGearList;
  static inline std::vector<DataStructure::TalentInstance> mTalentList;
  static inline std::vector<DataStructure::RealmZoneInstance> mZoneInstances;
  static inline std::vector<DataStructure::RealmEncounterInstance> mEncounterInstances;
  static inline std::vector<DataStructure::RealmPortalInstance> mPortalInstances;
  static inline std::vector<DataStructure::RealmArtifactInstance> mArtifacts;
  static inline bool mRealmLoaded = false;

  static inline std::map<int32_t, std::vector<RealmPassportType>> mPassportRecords;
  static inline std::map<int32_t, std::vector<int32_t>> mPassportRewardRecords;
  static inline std::vector<DataStructure::RealmMerchantInstance> mShopItemList;
  static inline bool mLeaderboardLoaded = false;
  static inline int64_t mLeaderboardLastSyncTime = 0;
  static inline std::array<DataStructure::RealmParticipant, kLeaderboardSize> mTopPlayers{};
  static inline int32_t mOwnStanding = 0;

  class Roster;
  // Waits frame by frame until arrived is set or syncTimeout seconds have passed.
  static Routine WaitForReply(const bool& arrived, const char* what);
  static inline bool mSyncTimedOut = false;

  static inline Hook<void(const std::string&)> mCurrencyShortPresenter{"LocalRealm::mCurrencyShortPresenter"};
  static inline Hook<void()> mEntranceOpener{"LocalRealm::mEntranceOpener"};
};

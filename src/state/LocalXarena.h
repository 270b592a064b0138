#pragma once
// LocalXarena: the player's Xarena record, the season's time stamps, the top of the
// ladder, the attacks on the player's defence and the two sides of the battle about
// to be fought. It derives today's tickets and the season's open state, names the two
// sides for the result screen and maps the mode's error codes to texts.
//
// The open Xarena screen installs a listener to hear what changed; the Xarena battle
// mode, which sits above this library, is reached through the battle-end handler that
// the client's start-up installs, and other players' nicknames through the nickname
// source of the briefs cache.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it forgets the season, the lists and the counters of the record and
// subscribes its handlers on the world connection; logout empties everything. Every
// handler reads its whole body before it changes anything. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "model/XarenaAggregation.h"
#include "model/XarenaDefense.h"
#include "model/XarenaParticipant.h"
#include "model/XarenaPlayerInfo.h"
#include "platform/Component.h"

class NetReader;

// What the open Xarena screen is told.
enum class XarenaNotice : int32_t {
  TopListStale = 0,           // the top list must be asked for again
  RankChanged = 1,            // value: the new rank
  TopListArrived = 2,         // value: the count held
  HonorChanged = 3,           // value: the honor held
  HonorDrawn = 4,             // value: the honor gained; the screen shows the reward popup
  DefenseRecordsArrived = 5,  // value: the records held
  TeamShuffled = 6,           // value: the side (below 1: defence)
};

class LocalXarena : public Component {
 public:
  static constexpr int32_t kListedRanks = 50;
  static constexpr int16_t kTicketsPerPurchase = 3;
  static constexpr int16_t kCountedPurchases = 5;
  // Reward type of the honor drawn, for the screen's reward text.
  static constexpr int32_t kHonorRewardType = 68;

  using Listener = std::function<void(XarenaNotice notice, int32_t value)>;
  // Tells the open Xarena screen, if any. Installed by the client's start-up; empty:
  // nobody is told.
  static inline Listener screenListener;
  // Whether the battle just left was an Xarena battle, and the opener of the Xarena screen
  // on the castle's return from it. Installed by the client's start-up.
  static inline Hook<bool()> lastBattleWasXarena{"LocalXarena::lastBattleWasXarena"};
  static inline Hook<void()> screenOpener{"LocalXarena::screenOpener"};
  // Runs the Xarena battle mode's end handler after XarenaBattleEnd. Installed by the
  // client's start-up; empty: nothing runs.
  static inline Hook<void()> battleEndHandler{"LocalXarena::battleEndHandler"};
  // Another player's cached nickname. Installed by the briefs cache; empty: "".
  static inline Hook<std::string(int32_t player)> nicknameSource{"LocalXarena::nicknameSource"};

  static int64_t SeasonBeginTimeStamp() { return mSeasonBeginTimestamp; }
  static int64_t SeasonEndTimeStamp() { return mSeasonEndTimestamp; }
  static int64_t LastSeasonEndTimeStamp() { return mLastSeasonEndTimeStamp; }
  static int16_t Season() { return mSeason; }
  static int32_t Honor() { return mInfo.mHonor; }
  static const DataStructure::XarenaPlayerInfo& Info() { return mInfo; }
  static const std::vector<DataStructure::XarenaParticipant>& TopParticipants() { return mTopParticipants; }
  static const std::vector<DataStructure::XarenaDefense>& DefenseRecrods() { return mDefenseRecords; }
  static bool DefenseRecordDirty() { return mDefenseRecordDirty; }
  static int64_t DefenseRecordNewestTime() { return mDefenseRecordNewestTime; }
  static const DataStructure::XarenaAggregation& BattleParticipantSelf() { return mBattleParticipantSelf; }
  static const DataStructure::XarenaAggregation& BattleParticipantTarget() { return mBattleParticipantTarget; }
  static int32_t LastRank() { return mLastRank; }

  // Begin <= server time < end.
  static bool IsOpen();
  static std::string BattleSelfName();
  // A player's cached nickname, or the localised name of the bot holding the rank.
  static std::string BattleTargetName();
  // The top participant of a rank 1 to 50 held; null otherwise.
  static const DataStructure::XarenaParticipant* GetParticipant(int32_t rank);
  // The defence team of slot 0 to 2; 0 for another slot.
  static int32_t GetTeamIndex(int32_t slot);
  static int16_t GetTodayBattlTimes();
  static int16_t GetTotalTicket();
  static int16_t GetLeftTickets() { return static_cast<int16_t>(GetTotalTicket() - GetTodayBattlTimes()); }
  static std::string GetNetErrorMsg(int32_t errorCode);

  // Asks for the records newer than the newest held, while they are marked dirty.
  static void RequestDefenseRecord();
  static void SetParticipantInfo(const DataStructure::XarenaAggregation& self,
                                 const DataStructure::XarenaAggregation& target);
  static void SetLastRank() { mLastRank = mInfo.mRank; }
  static void SetRank(int32_t rank);
  static void SetBattleResultRank(int32_t rank) { SetRank(rank); }

  // The castle session started: from an Xarena battle (from 2, no destination) the
  // Xarena screen opens again.
  static void OnCastleSessionStart(int32_t from, int32_t toDest);

  // What a wake forgets.
  static void ClearOnWake();
  // Everything back to its start-up state.
  static void Clear();

  void HandleXarenaLoad(NetReader& reader);
  void HandleXarenaTopParticipantLoad(NetReader& reader);
  void HandleXarenaHonorUpdate(NetReader& reader);
  void HandleXarenaDrawReward(NetReader& reader);
  void HandleXarenaUpdateChallengeTimes(NetReader& reader);
  void HandleXarenaReplica(NetReader& reader);
  void HandleXarenaAttacked(NetReader& reader);
  void HandleXarenaGetDefenseRecord(NetReader& reader);
  void HandleXarenaRankUpdate(NetReader& reader);
  void HandleXarenaPurchaseTicket(NetReader& reader);
  void HandleXarenaDefenseTeamShuffle(NetReader& reader);
  void HandleXarenaBattleEnd(NetReader& reader);
  void OnLogout() { Clear(); }

  static void Register();

 protected:
  void Awake() override;

 private:
  static void Notify(XarenaNotice notice, int32_t value);

  // Written only by the handlers above, the setters, ClearOnWake and Clear.
  static inline DataStructure::XarenaPlayerInfo mInfo;
  static inline std::vector<DataStructure::XarenaParticipant> mTopParticipants;
  static inline std::vector<DataStructure::XarenaDefense> mDefenseRecords;
  static inline int16_t mSeason = 0;
  static inline int64_t mSeasonBeginTimestamp = 0;
  static inline int64_t mSeasonEndTimestamp = 0;
  static inline int64_t mLastSeasonEndTimeStamp = 0;
  static inline DataStructure::XarenaAggregation mBattleParticipantSelf;
  static inline DataStructure::XarenaAggregation mBattleParticipantTarget;
  static inline int32_t mLastRank = 0;
  static inline bool mDefenseRecordDirty = true;
  static inline int64_t mDefenseRecordNewestTime = 0;
};

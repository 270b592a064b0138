#pragma once
// LocalGuild: what the client knows of the player's own guild: the guild record, the
// members, the event log, the applicants, the recommendation and search lists, the
// guild chat log, the guild-war participant entries of the members and the player's
// running guild delegations.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it empties everything and subscribes its handlers on the world
// connection; logout and leaving the guild empty everything too. It sends no requests:
// the guild screens send theirs. The screens live above this library; they install a
// GuildScreens listener, held weakly, which is told what to show. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "model/GuildApplicant.h"
#include "model/GuildChat.h"
#include "model/GuildDelegationInstance.h"
#include "model/GuildEvent.h"
#include "model/GuildInfo.h"
#include "model/GuildMember.h"
#include "model/GuildPosition.h"
#include "model/GuildWarParticipant.h"
#include "model/PlayerApplication.h"
#include "platform/Component.h"
#include "tables/MerchInfo.h"

class NetReader;
enum class GuildPermission : int32_t;
namespace DataStructure {
class AccountBrief;
}

// The argument of the bus event LeaveGuild.
enum class GuildLeaveCause : int16_t { Quit = 0, KickedOut = 1, Disband = 2 };

// The result code of the guild replies.
enum class GuildErrorCode : int16_t {
  Success = 0,
  UndefinedError = 1,
  GuildNameOccupied = 2,
  RequesterAlreadyHasGuild = 3,
  MemberFull = 4,
  ApplicantFull = 5,
  ApplicantDuplicate = 6,
  GuildNotExits = 7,
  NoPermission = 8,
  MemberNotExist = 9,
  ApplicantNotExist = 10,
  InvalidOperationDuringGuildWar = 11,
};

// The notice markers the guild cache sets.
enum class GuildNotice : int32_t { GuildChat = 0, GuildApplication = 1, GuildWarParticipant = 2 };

// What the guild screens are told. Every call defaults to nothing; a screen that is
// not open ignores its calls.
class GuildScreens {
 public:
  virtual ~GuildScreens() = default;
  // A popup with the text and an OK button.
  virtual void ShowPopup(const std::string& /*text*/) {}
  virtual void MarkNotice(GuildNotice /*notice*/) {}
  // Guild finder and chat screen closed, the guild hub shown: the player has a guild.
  virtual void ShowHub() {}
  virtual void RefreshHub() {}
  // The guild finder.
  virtual void OnGetRecommendList(int32_t /*maxRank*/) {}
  virtual void OnSubmitApplication(int16_t /*result*/, const DataStructure::PlayerApplication& /*application*/) {}
  virtual void OnGetSearchList() {}
  // Management, or the hub when management is not open.
  virtual void OnReceiveApplicant(const DataStructure::GuildApplicant& /*applicant*/) {}
  // Management: its batch processing state, then the answer to a request it processed
  // (every answer, a NoPermission refusal too, so that a batch's count comes down).
  virtual bool IsBatchProcessing() { return false; }
  virtual void OnProcessRequest() {}
  virtual void OnPublishRecruitInfo() {}
  // The info editor closes (a saved edit or a refusal).
  virtual void CloseInfoEditor() {}
  virtual bool InfoEditorOpen() { return false; }
  // The chat screen's full refresh.
  virtual void RefreshChat() {}
  // The player left the guild: with the hub open, a non-empty notice is shown in a popup
  // whose closing returns to the castle; an empty one returns to the castle at once.
  virtual void OnLeaveGuild(const std::string& /*notice*/) {}
  // The guild war screen; entry is none when the message named no entry.
  virtual void OnGuildWarApply(const DataStructure::GuildWarParticipant& /*entry*/) {}
  virtual void OnGuildWarUpdateTeam(const DataStructure::GuildWarParticipant* /*entry*/) {}
  virtual void OnGuildWarApprove(const DataStructure::GuildWarParticipant* /*entry*/) {}
  virtual void OnGuildWarReject(const DataStructure::GuildWarParticipant* /*entry*/) {}
  virtual void OnGuildWarHide(const DataStructure::GuildWarParticipant* /*entry*/) {}
  virtual void OnGuildWarShow(const DataStructure::GuildWarParticipant* /*entry*/) {}
  virtual void CloseGuildWar() {}
  virtual void OnGuildWarRegister(int32_t /*registrant*/, int32_t /*season*/) {}
  // The delegation screens.
  virtual void RefreshDelegation() {}
  virtual void CloseDelegationTeam() {}
  virtual void ShowDelegationLoot(const std::string& /*title*/, const std::vector<MerchInfo>& /*rewards*/) {}
};

class LocalGuild : public Component {
 public:
  static constexpr int32_t RecommendListRefreshInterval = 60;  // seconds

  // ---- Record, members, applicants, events, lists

  static bool HasGuild() { return mGuildInfo->mID >= 1; }
  // The one record of the own guild for the life of the process: every load and edit
  // writes this instance, so holders of the pointer see each update.
  static const std::shared_ptr<DataStructure::GuildInfo>& GuildInfo() { return mGuildInfo; }
  static const std::vector<DataStructure::GuildMember>& Members() { return mMembers; }
  static const std::vector<DataStructure::GuildApplicant>& Applicants() { return mApplicants; }
  static const std::vector<DataStructure::GuildEvent>& GuildEvents() { return mEvents; }
  static const std::vector<int32_t>& RecommendList() { return mRecommendList; }
  static const std::vector<std::shared_ptr<DataStructure::GuildInfo>>& SeekList() { return mSeekList; }
  static const std::vector<DataStructure::GuildChat>& ChatCache() { return mChatCache; }
  // A guild chat line the chat cache received, kept in the own guild's log.
  static void AppendChat(const DataStructure::GuildChat& chat) { mChatCache.push_back(chat); }

  static bool RecommendOutOfTime();
  // The screens note a recommendation refresh.
  static void SetLastRecommendRefreshTime(int64_t time) { mLastRecommendRefreshTime = time; }
  static const DataStructure::GuildMember* GetMember(int32_t playerID);
  // Without a level row for the guild's level the capacity counts as 0: the guild is
  // full and no place is left.
  static bool IsFull();
  static int32_t GetLeftCapacity();
  static int32_t GetViceGuildMasterNum();
  static std::string GetPositionName(int16_t position);
  // The event-log line; empty when the member's brief is unknown. The nickname is
  // escaped for rich text.
  static std::string GetEventDesc(const DataStructure::GuildEvent& event);
  static bool NotCheckInToday();
  static bool LocalPlayerHasPermission(GuildPermission permission);
  // The newest applicant time is not below the account's last logout; false without
  // applicants.
  static bool HasNewApplicationWhenUserLogout();
  static std::string GetErrorString(int16_t code);

  // Leaves the guild on the client side: caches cleared, the account's guild gone, the
  // guild campaign cleared, the bus event LeaveGuild raised, the screens told, the
  // guild battle-power entry submitted. A leave time below 1 stamps the server time.
  static void LeaveGuild(GuildLeaveCause cause, int64_t leaveTime, const std::string& notice);

  // ---- Guild-war participants

  static const std::vector<DataStructure::GuildWarParticipant>& GuildWarParticipants() { return mGuildWarParticipants; }
  static const DataStructure::GuildWarParticipant* GetGuildWarParticipant(int32_t player, int32_t season);
  static int32_t GetNumGuildWarParticipantApplies(int32_t season);
  static int32_t GetNumGuildWarParticipantApproves(int32_t season);
  static int32_t GetNumGuildWarParticipantHidden(int32_t season);
  static void ClearGuildWarParticipants() { mGuildWarParticipants.clear(); }
  // A season is known to the guild war cache and it has an entry (of the player).
  static bool IsGuildWarParticipating();
  static bool IsGuildWarParticipating(int32_t player);

  // ---- Delegations

  static const std::vector<DataStructure::GuildDelegationInstance>& Delegations() { return mDelegations; }
  static const DataStructure::GuildDelegationInstance* GetGuildDelegationByIndex(int32_t index);
  static const DataStructure::GuildDelegationInstance* GetGuildDelegationByTeam(int32_t team);
  // The lowest free team slot below the default plus the unlocked slots; -1 when busy.
  static int32_t GetEmptyTeamIndex();
  static std::vector<int32_t> GetPawnsInUse();
  static int32_t GetCurrentDelegationNum() { return static_cast<int32_t>(mDelegations.size()); }
  static bool HasAccomplishedDelegation();

  // ---- Sources and listeners installed from elsewhere

  // The leaderboards cache reads the own guild's id from here.
  static void InstallHooks();
  static void SetScreens(std::weak_ptr<GuildScreens> screens) { mScreens = std::move(screens); }
  // A listener is installed and alive.
  static bool HasScreens() { return !mScreens.expired(); }
  // The screens' listener while one is installed and alive (the guild caches call it).
  static std::shared_ptr<GuildScreens> GetScreens() { return mScreens.lock(); }
  // The account brief of a player, null when unknown (the account brief cache).
  static void SetBriefSource(std::function<DataStructure::AccountBrief*(int32_t)> source) {
    mBriefSource = std::move(source);
  }

  // Empties the record (guild id 0) and every list.
  static void Clear();

  void HandleGuildGet(NetReader& reader);
  void HandleGuildCreate(NetReader& reader);
  void HandleGuildGetRecommendList(NetReader& reader);
  void HandleGuildSubmitApplication(NetReader& reader);
  void HandleGuildReceiveApplicant(NetReader& reader);
  void HandleGuildQuit(NetReader& reader);
  void HandleGuildDisband(NetReader& reader);
  void HandleGuildKick(NetReader& reader);
  void HandleGuildChangePosition(NetReader& reader);
  void HandleGuildModifyInfo(NetReader& reader);
  void HandleGuildCheckIn(NetReader& reader);
  void HandleGuildProcessRequest(NetReader& reader);
  void HandleGuildSearch(NetReader& reader);
  void HandleGuildMemberStatusUpdate(NetReader& reader);
  void HandleGuildPublishRecruitInfo(NetReader& reader);
  void HandleGuildChatHistoryGet(NetReader& reader);
  void HandleGuildWarParticipantsGet(NetReader& reader);
  void HandleGuildWarApply(NetReader& reader);
  void HandleGuildWarUpdateTeam(NetReader& reader);
  void HandleGuildWarApprove(NetReader& reader);
  void HandleGuildWarReject(NetReader& reader);
  void HandleGuildWarHide(NetReader& reader);
  void HandleGuildWarShow(NetReader& reader);
  void HandleGuildWarRegister(NetReader& reader);
  void HandleGuildWarPointsUpdate(NetReader& reader);
  void HandleGuildWarContributorPointsUpdate(NetReader& reader);
  void HandleGuildWarDefeatedTimesUpdate(NetReader& reader);
  void HandleGuildDelegationLoad(NetReader& reader);
  void HandleGuildDelegationBegin(NetReader& reader);
  void HandleGuildDelegationAccelecate(NetReader& reader);
  void HandleGuildDelegationTeamUnlock(NetReader& reader);
  void HnadleGuildDelegationComplete(NetReader& reader);
  void OnLogout();

  static void Register();

 protected:
  void Awake() override;

 private:
  static void AddExp(int32_t amount, int64_t time);
  static void RemoveMembers(int32_t playerID);
  static DataStructure::GuildWarParticipant* FindParticipant(int32_t player, int32_t season);
  static void Popup(const std::string& text);
  // The season, the player, then one of the guild-war flag changes.
  static DataStructure::GuildWarParticipant* ReadFlagChange(NetReader& reader);

  // Written only by the handlers above, LeaveGuild and Clear.
  static inline std::shared_ptr<DataStructure::GuildInfo> mGuildInfo = std::make_shared<DataStructure::GuildInfo>();
  static inline std::vector<DataStructure::GuildMember> mMembers;
  static inline std::vector<DataStructure::GuildEvent> mEvents;
  static inline std::vector<DataStructure::GuildApplicant> mApplicants;
  static inline std::vector<DataStructure::GuildWarParticipant> mGuildWarParticipants;
  static inline std::vector<int32_t> mRecommendList;
  static inline std::vector<std::shared_ptr<DataStructure::GuildInfo>> mSeekList;
  static inline std::vector<DataStructure::GuildChat> mChatCache;
  static inline std::vector<DataStructure::GuildDelegationInstance> mDelegations;
  static inline int64_t mLastRecommendRefreshTime = 0;

  static inline std::weak_ptr<GuildScreens> mScreens;
  static inline Hook<DataStructure::AccountBrief*(int32_t)> mBriefSource{"LocalGuild::mBriefSource"};
};

/*
 * Keeps the client's copy of the player's guild: the guild record, members, applicants, events,
 * chat, war participants and delegations. Awake subscribes the handlers on the world connection;
 * each decodes a message, changes the static lists and then tells the screens, if there are any.
 * HandleGuildGet fills the core of the state, later messages change it piece by piece, and
 * LeaveGuild empties it and spreads the news to the account, campaign, event listeners, screens
 * and leaderboard. Many messages reach members other than the one who acted, so handlers compare
 * ids with LocalPlayer::guid() to decide who sees a popup.
 */
#include "state/LocalGuild.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/Events.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountBrief.h"
#include "model/AccountInfo.h"
#include "model/AcquiredMerchInstance.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/TextParse.h"
#include "state/GuildInfoCache.h"
#include "state/LocalChatRoom.h"
#include "state/LocalGuildCampaign.h"
#include "state/LocalGuildWar.h"
#include "state/LocalLeaderboard.h"
#include "state/LocalPlayer.h"
#include "tables/GuildLevelTable.h"
#include "tables/GuildOfficialTable.h"
#include "tables/GuildQuestTable.h"
#include "tables/LeaderboardType.h"

namespace {

// Without an account the answer is 0, so anything with a positive time counts as newer than the
// last logout.
int64_t AccountLastLogout() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mLastLogoutTime : 0;
}

// A level without a table row has capacity 0: IsFull is then true and GetLeftCapacity is zero or
// below.
int32_t MemberCapacity(int16_t level) {
  const auto row = GuildLevelTable::Get(level);
  return row ? row->count : 0;
}

}  // namespace

// ---- Queries

bool LocalGuild::RecommendOutOfTime() {
  // The comparison is strict. With a last refresh at 1000 and an interval of 60, the list is still
  // current at 1060 and out of time at 1061.
  return mLastRecommendRefreshTime + RecommendListRefreshInterval < ServerReplication::serverTime();
}

// The pointer leads into mMembers and holds only until members are added, removed or reloaded.
const DataStructure::GuildMember* LocalGuild::GetMember(int32_t playerID) {
  for (const auto& member : mMembers)
    if (member.mID == playerID) return &member;
  return nullptr;
}

bool LocalGuild::IsFull() { return static_cast<int32_t>(mMembers.size()) >= MemberCapacity(mGuildInfo->mLevel); }

int32_t LocalGuild::GetLeftCapacity() {
  // Can be negative: 31 members at a capacity of 30 give -1, so callers should test for above zero
  // rather than for non-zero.
  return MemberCapacity(mGuildInfo->mLevel) - static_cast<int32_t>(mMembers.size());
}

int32_t LocalGuild::GetViceGuildMasterNum() {
  return static_cast<int32_t>(std::count_if(mMembers.begin(), mMembers.end(), [](const auto& member) {
    return member.mPosition == GuildPosition::ViceGuildMaster;
  }));
}

std::string LocalGuild::GetPositionName(int16_t position) {
  const auto row = GuildOfficialTable::Get(position);
  // The table's name column is a number whose decimal text is the localisation key. An unknown
  // position gives an empty string.
  return row ? Localization::Get(std::to_string(row->name)) : std::string();
}

std::string LocalGuild::GetEventDesc(const DataStructure::GuildEvent& event) {
  // The event type picks the text: type 3 uses "guild_evnt_3".
  const std::string key = TextFormat::Format("guild_evnt_{0}", event.mType);
  const DataStructure::AccountBrief* brief = mBriefSource ? mBriefSource(event.mMember) : nullptr;
  // The sentence needs the member's nickname, which comes from the installed brief source. With no
  // source, or no brief for this member yet, the description is empty.
  if (!brief) return std::string();
  // Nicknames are escaped so that markup inside one is shown as text and not applied to the
  // sentence around it.
  const std::string nickname = TextParse::EscapeRichText(brief->mNickname);
  // The leading :: selects the global enum of event types; the parameter is the record type of the
  // same name. For a position change mParam0 holds the new position, which fills the second
  // placeholder.
  if (event.mType == static_cast<int16_t>(::GuildEvent::ChangePosition))
    return TextFormat::Format(Localization::Get(key), nickname, GetPositionName(static_cast<int16_t>(event.mParam0)));
  return TextFormat::Format(Localization::Get(key), nickname);
}

bool LocalGuild::NotCheckInToday() {
  const DataStructure::GuildMember* me = GetMember(LocalPlayer::guid());
  // False also when the player is not in the member list, so nobody without a guild is reminded. A
  // last check-in on day 41 counts as missing on day 42.
  return me && me->mLastCheckinDay < ServerReplication::dayOfService();
}

bool LocalGuild::LocalPlayerHasPermission(GuildPermission permission) {
  if (!HasGuild()) return false;
  const DataStructure::GuildMember* me = GetMember(LocalPlayer::guid());
  // The right follows from the player's own member entry. Until the members have been loaded there
  // is no entry, and every permission is denied.
  return me && GuildOfficialTable::HasPermission(static_cast<int16_t>(me->mPosition), permission);
}

// Without applicants there is nothing new, whatever the last logout.
bool LocalGuild::HasNewApplicationWhenUserLogout() {
  if (mApplicants.empty()) return false;
  int64_t newest = 0;
  for (const auto& applicant : mApplicants) newest = std::max(newest, applicant.mTime);
  // An application stamped exactly at the last logout counts as new. The times must be stored
  // already, which is why HandleGuildGet asks only after replacing the applicants.
  return newest >= AccountLastLogout();
}

std::string LocalGuild::GetErrorString(int16_t code) {
  return Localization::Get(TextFormat::Format("guild_server_error_{0}", code));
}

// ---- Guild-war participants

DataStructure::GuildWarParticipant* LocalGuild::FindParticipant(int32_t player, int32_t season) {
  // Player and season together identify an entry, since the list can hold the same player for
  // several seasons. The pointer is into the vector: a later push_back may move the entries and
  // leave it dangling.
  for (auto& entry : mGuildWarParticipants)
    if (entry.mInfo.mPlayer == player && entry.mInfo.mSeason == season) return &entry;
  return nullptr;
}

const DataStructure::GuildWarParticipant* LocalGuild::GetGuildWarParticipant(int32_t player, int32_t season) {
  return FindParticipant(player, season);
}

int32_t LocalGuild::GetNumGuildWarParticipantApplies(int32_t season) {
  // Counts every entry of the season, whether approved, hidden or neither.
  return static_cast<int32_t>(std::count_if(mGuildWarParticipants.begin(), mGuildWarParticipants.end(),
                                            [season](const auto& e) { return e.mInfo.mSeason == season; }));
}

int32_t LocalGuild::GetNumGuildWarParticipantApproves(int32_t season) {
  return static_cast<int32_t>(
      std::count_if(mGuildWarParticipants.begin(), mGuildWarParticipants.end(),
                    [season](const auto& e) { return e.mInfo.mSeason == season && e.mInfo.mApprove; }));
}

int32_t LocalGuild::GetNumGuildWarParticipantHidden(int32_t season) {
  return static_cast<int32_t>(
      std::count_if(mGuildWarParticipants.begin(), mGuildWarParticipants.end(),
                    [season](const auto& e) { return e.mInfo.mSeason == season && e.mInfo.mHidden; }));
}

bool LocalGuild::IsGuildWarParticipating() {
  // The season is tested first, so its id is asked for only while there is a season. One entry of
  // any member is enough here; the overload below asks about a single player.
  return LocalGuildWar::season() && GetNumGuildWarParticipantApplies(LocalGuildWar::seasonID()) > 0;
}

bool LocalGuild::IsGuildWarParticipating(int32_t player) {
  return LocalGuildWar::season() && GetGuildWarParticipant(player, LocalGuildWar::seasonID()) != nullptr;
}

// ---- Delegations

const DataStructure::GuildDelegationInstance* LocalGuild::GetGuildDelegationByIndex(int32_t index) {
  // mIndex identifies the delegation and is also its key in GuildQuestTable.
  for (const auto& delegation : mDelegations)
    if (delegation.mIndex == index) return &delegation;
  return nullptr;
}

const DataStructure::GuildDelegationInstance* LocalGuild::GetGuildDelegationByTeam(int32_t team) {
  for (const auto& delegation : mDelegations)
    if (delegation.mTeam == team) return &delegation;
  return nullptr;
}

int32_t LocalGuild::GetEmptyTeamIndex() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // The team slots are the server's default number plus those the account has unlocked; without an
  // account only the defaults count.
  const int32_t slots =
      ServerReplication::guildModule().mDefaultDelegationTeams + (account ? account->mGuildDelegationTeamUnlockNum : 0);
  // Teams are numbered from 0 and the lowest idle one wins. With 2 default and 1 unlocked slot and
  // teams 0 and 2 busy the result is 1; with all three busy it is -1.
  for (int32_t team = 0; team < slots; ++team)
    if (!GetGuildDelegationByTeam(team)) return team;
  return -1;
}

std::vector<int32_t> LocalGuild::GetPawnsInUse() {
  std::vector<int32_t> pawns;
  // Four per delegation is only a size estimate; the vector grows if there are more.
  pawns.reserve(mDelegations.size() * 4);
  for (const auto& delegation : mDelegations)
    pawns.insert(pawns.end(), delegation.mPawns.begin(), delegation.mPawns.end());
  return pawns;
}

bool LocalGuild::HasAccomplishedDelegation() {
  const int64_t now = ServerReplication::serverTime();
  return std::any_of(mDelegations.begin(), mDelegations.end(), [now](const auto& delegation) {
    const auto row = GuildQuestTable::Get(delegation.mIndex);
    // Done once the end time is reached: started at 1000 and lasting 600, it has 1 left at 1599
    // and is done at 1600. An accelerated delegation counts as done whatever the clock says. One
    // without a table row never does.
    return row && (delegation.mStartTime + row->mLastTime - now < 1 || delegation.mAccelerated == 1);
  });
}

// ---- Clearing and leaving

void LocalGuild::Clear() {
  // The record is emptied in place: its holders keep the same instance.
  *mGuildInfo = DataStructure::GuildInfo();
  mMembers.clear();
  mEvents.clear();
  mApplicants.clear();
  mGuildWarParticipants.clear();
  mRecommendList.clear();
  mSeekList.clear();
  mChatCache.clear();
  mDelegations.clear();
}

void LocalGuild::LeaveGuild(GuildLeaveCause cause, int64_t leaveTime, const std::string& notice) {
  // The guild's data goes first, so the listeners and screens called below already find the state
  // of a player without a guild.
  Clear();
  LocalPlayer::UpdateGuild(0);
  // A leave time below 1 is taken as not given, and the server's current time stands in.
  LocalPlayer::UpdateLastLeaveGuildTime(leaveTime >= 1 ? leaveTime : ServerReplication::serverTime());
  LocalGuildCampaign::Clear();
  // Listeners to the event run before the screens, whose refresh can then show what the listeners
  // changed.
  Events::Invoke(EventEnum::LeaveGuild, cause);
  if (const auto screens = GetScreens()) {
    screens->OnLeaveGuild(notice);
    screens->RefreshChat();
  }
  LocalLeaderboard::TrySubmitMyData(LeaderboardType::GuildBattlePower);
}

void LocalGuild::Popup(const std::string& text) {
  if (const auto screens = GetScreens()) screens->ShowPopup(text);
}

void LocalGuild::RemoveMembers(int32_t playerID) {
  // Removes every entry with this id, so a duplicate does not linger and count towards the
  // capacity.
  std::erase_if(mMembers, [playerID](const auto& member) { return member.mID == playerID; });
}

// Experience grows; the level rises while a row of the next level exists and the
// experience reaches the row's need. At the last level experience keeps growing.
void LocalGuild::AddExp(int32_t amount, int64_t time) {
  mGuildInfo->mLastGetExp = time;
  // Both numbers come from the server: the sum saturates instead of overflowing.
  const int64_t sum = static_cast<int64_t>(mGuildInfo->mExp) + amount;
  mGuildInfo->mExp = static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  // One gain can pass several levels. If level 1 needs 100 and level 2 needs 150, 90 experience
  // plus 200 makes 290: level 2 with 190 left, then level 3 with 40.
  for (;;) {
    const auto row = GuildLevelTable::Get(mGuildInfo->mLevel);
    if (!row || mGuildInfo->mExp < row->exp) return;
    // Looked up before anything is subtracted, so at the last level the experience is kept and not
    // spent on a level that does not exist.
    if (!GuildLevelTable::Get(static_cast<int16_t>(mGuildInfo->mLevel + 1))) return;
    mGuildInfo->mLevel = static_cast<int16_t>(mGuildInfo->mLevel + 1);
    mGuildInfo->mExp -= row->exp;
  }
}

// ---- Handlers: each reads its whole body before it changes anything.

void LocalGuild::HandleGuildGet(NetReader& reader) {
  // The record, members, applicants and events are decoded in wire order into locals first. War
  // participants, chat and delegations are not part of this message and stay as they are.
  DataStructure::GuildInfo info;
  info.Read(reader);
  auto members = WireRecord::ReadI16List<DataStructure::GuildMember>(reader);
  auto applicants = WireRecord::ReadI16List<DataStructure::GuildApplicant>(reader);
  auto events = WireRecord::ReadI16List<DataStructure::GuildEvent>(reader);
  *mGuildInfo = info;
  mMembers = std::move(members);
  mApplicants = std::move(applicants);
  mEvents = std::move(events);
  LocalPlayer::UpdateGuild(mGuildInfo->mID);
  // Passes the shared record itself, the same instance the other handlers edit in place.
  GuildInfoCache::CacheGuildInfo(mGuildInfo->mID, mGuildInfo);
  const auto screens = GetScreens();
  if (screens) screens->ShowHub();
  // The mark needs the new applicants and comes after the hub has been shown.
  if (screens && HasNewApplicationWhenUserLogout()) screens->MarkNotice(GuildNotice::GuildApplication);
  LocalLeaderboard::TrySubmitMyData(LeaderboardType::GuildBattlePower);
}

void LocalGuild::HandleGuildCreate(NetReader& reader) {
  const int16_t result = reader.ReadI16();
  // The id is read on failure too, as the message carries it either way.
  const int32_t guildID = reader.ReadI32();
  if (result != 0) {
    Popup(GetErrorString(result));
    return;
  }
  // Only the id is known here; the record and the members are filled by HandleGuildGet.
  LocalPlayer::UpdateGuild(guildID);
  if (const auto screens = GetScreens()) screens->ShowHub();
}

void LocalGuild::HandleGuildGetRecommendList(NetReader& reader) {
  const int32_t maxRank = reader.ReadI32();
  // The count goes through CheckCount with the four bytes of one id before it is allowed to size
  // the vector.
  const std::size_t n = WireRecord::CheckCount(reader, reader.ReadI32(), sizeof(int32_t));
  std::vector<int32_t> list(n);
  for (int32_t& id : list) id = reader.ReadI32();
  mRecommendList = std::move(list);
  if (const auto screens = GetScreens()) screens->OnGetRecommendList(maxRank);
}

void LocalGuild::HandleGuildSubmitApplication(NetReader& reader) {
  const bool queued = reader.ReadBool();
  const int16_t result = reader.ReadI16();
  const auto screens = GetScreens();
  if (result != 0) {
    // What follows the result depends on the outcome: a guild id on failure, the stored
    // application when queued, and the id of the joined guild otherwise.
    const int32_t guild = reader.ReadI32();
    // The chat room is told about the vanished guild even when no screens are installed.
    if (result == static_cast<int16_t>(GuildErrorCode::GuildNotExits)) LocalChatRoom::OnGuildNotExist(guild);
    if (screens)
      screens->ShowPopup(TextFormat::Format(Localization::Get("guild_submit_failed"), GetErrorString(result)));
    return;
  }
  if (queued) {
    DataStructure::PlayerApplication application;
    application.Read(reader);
    LocalPlayer::AddMyApplication(application);
    if (screens) {
      screens->OnSubmitApplication(0, application);
      screens->RefreshChat();
    }
    return;
  }
  // Neither failed nor queued: the player was taken in at once, so the account gets the guild's
  // id.
  LocalPlayer::UpdateGuild(reader.ReadI32());
}

void LocalGuild::HandleGuildReceiveApplicant(NetReader& reader) {
  DataStructure::GuildApplicant applicant;
  applicant.Read(reader);
  // Appended without a check for duplicates; HandleGuildProcessRequest removes every entry of the
  // player once the request is decided.
  mApplicants.push_back(applicant);
  if (const auto screens = GetScreens()) {
    screens->OnReceiveApplicant(applicant);
    screens->MarkNotice(GuildNotice::GuildApplication);
  }
}

void LocalGuild::HandleGuildQuit(NetReader& reader) {
  const int32_t memberID = reader.ReadI32();
  DataStructure::GuildEvent event;
  event.Read(reader);
  // For the leaving player the event is not stored, as the whole guild state is emptied; only its
  // time is used, as the leave time.
  if (memberID == LocalPlayer::guid()) {
    LeaveGuild(GuildLeaveCause::Quit, event.mTime, Localization::Get("guild_quit_notify"));
    return;
  }
  RemoveMembers(memberID);
  mEvents.push_back(event);
  if (const auto screens = GetScreens()) screens->RefreshHub();
}

void LocalGuild::HandleGuildDisband(NetReader& reader) {
  const int64_t leaveTime = reader.ReadI64();
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Must come before LeaveGuild, which sets the account's guild to 0 and so would lose the id the
  // chat room needs.
  LocalChatRoom::OnGuildNotExist(account ? account->mGuild : 0);
  LeaveGuild(GuildLeaveCause::Disband, leaveTime, Localization::Get("guild_disband_notify"));
}

void LocalGuild::HandleGuildKick(NetReader& reader) {
  const int16_t result = reader.ReadI16();
  if (result != 0) {
    Popup(GetErrorString(result));
    return;
  }
  // Member and event follow only a successful result, so the failure path above returns before
  // reading them.
  const int32_t memberID = reader.ReadI32();
  DataStructure::GuildEvent event;
  event.Read(reader);
  // The same message reaches the removed player and the others: one leaves the guild, the rest
  // drop a member and keep the event.
  if (memberID == LocalPlayer::guid()) {
    LeaveGuild(GuildLeaveCause::KickedOut, event.mTime, Localization::Get("guild_kicked_notify"));
    return;
  }
  mEvents.push_back(event);
  RemoveMembers(memberID);
  if (const auto screens = GetScreens()) screens->RefreshHub();
}

void LocalGuild::HandleGuildChangePosition(NetReader& reader) {
  const int32_t memberID = reader.ReadI32();
  const int16_t position = reader.ReadI16();
  DataStructure::GuildEvent event;
  event.Read(reader);
  mEvents.push_back(event);
  for (auto& member : mMembers) {
    if (member.mID == memberID) {
      // Only the named member's entry changes; nobody else's position is touched here.
      member.mPosition = static_cast<GuildPosition>(position);
      break;
    }
  }
  // The guild record names its master separately from the member list, so both have to be updated
  // together.
  if (position == static_cast<int16_t>(GuildPosition::GuildMaster)) mGuildInfo->mHeader = memberID;
  if (const auto screens = GetScreens()) screens->RefreshHub();
}

void LocalGuild::HandleGuildModifyInfo(NetReader& reader) {
  const int16_t result = reader.ReadI16();
  const auto screens = GetScreens();
  if (result != 0) {
    if (screens) {
      // The editor closes on failure as well, before the error is shown.
      screens->CloseInfoEditor();
      screens->ShowPopup(GetErrorString(result));
    }
    return;
  }
  const int32_t editorID = reader.ReadI32();
  DataStructure::GuildInfo info;
  info.Read(reader);
  *mGuildInfo = info;
  if (!screens) return;
  // Every member gets the new record, but only the editor, and only with the editor still open, is
  // told that it was saved.
  if (editorID == LocalPlayer::guid() && screens->InfoEditorOpen()) {
    screens->CloseInfoEditor();
    screens->ShowPopup(Localization::Get("guild_info_saved"));
  }
  screens->RefreshHub();
}

void LocalGuild::HandleGuildCheckIn(NetReader& reader) {
  const int32_t memberID = reader.ReadI32();
  const int32_t day = reader.ReadI32();
  const int32_t exp = reader.ReadI32();
  const int64_t time = reader.ReadI64();
  // Experience is added for whoever checked in, so the level may already have risen when the hub
  // refreshes.
  AddExp(exp, time);
  for (auto& member : mMembers) {
    if (member.mID == memberID) {
      // This is the day NotCheckInToday compares, so the player's own reminder ends here.
      member.mLastCheckinDay = day;
      break;
    }
  }
  if (const auto screens = GetScreens()) {
    screens->RefreshHub();
    if (memberID == LocalPlayer::guid())
      screens->ShowPopup(TextFormat::Format(Localization::Get("guild_checkin_tips"), exp, 100));
  }
}

void LocalGuild::HandleGuildProcessRequest(NetReader& reader) {
  const int32_t guildID = reader.ReadI32();
  const bool accepted = reader.ReadBool();
  const int32_t requester = reader.ReadI32();
  const int32_t processor = reader.ReadI32();
  const int64_t time = reader.ReadI64();
  // The result comes last, so the other fields are read before the early return below.
  const int16_t result = reader.ReadI16();
  if (result == static_cast<int16_t>(GuildErrorCode::NoPermission)) {
    // The decision changes nothing, but it is answered: the deciding officer's management
    // screen counts it, or its batch would wait for an answer that never comes.
    if (const auto screens = GetScreens(); screens && processor == LocalPlayer::guid()) screens->OnProcessRequest();
    return;
  }
  // The request leaves the list whether it was accepted, refused or failed for another reason than
  // a missing permission.
  std::erase_if(mApplicants, [requester](const auto& applicant) { return applicant.mPlayer == requester; });
  const auto screens = GetScreens();
  if (requester == LocalPlayer::guid()) {
    // On the applicant's own client the pending application to this guild is dropped whatever the
    // result, before the result is looked at.
    LocalPlayer::RemoveMyApplications(guildID);
    if (result != 0 || !screens) return;
    screens->ShowHub();
    screens->ShowPopup(Localization::Get("guild_application_pass_tips"));
    return;
  }
  std::string text;
  if (result != 0) {
    text = GetErrorString(result);
  } else if (accepted) {
    // The message carries only ids and a time, so the new member is built here as a Junior, with
    // its other fields at their defaults. The join event is made up the same way.
    DataStructure::GuildMember member;
    member.mGuild = guildID;
    member.mID = requester;
    member.mPosition = GuildPosition::Junior;
    mMembers.push_back(member);
    DataStructure::GuildEvent join;
    join.mGuild = guildID;
    join.mMember = requester;
    join.mTime = time;
    join.mType = static_cast<int16_t>(::GuildEvent::Join);
    mEvents.push_back(join);
  }
  if (!screens) return;
  // In a batch the single errors are dropped, or ten failing requests would open ten popups.
  if (screens->IsBatchProcessing()) text.clear();
  // Called on every receiving member's screens with or without an error, so that a batch can count
  // its answers. The error text below is for the deciding officer alone.
  screens->OnProcessRequest();
  screens->RefreshHub();
  if (processor == LocalPlayer::guid() && !text.empty()) screens->ShowPopup(text);
}

void LocalGuild::HandleGuildSearch(NetReader& reader) {
  const auto records = WireRecord::ReadI16List<DataStructure::GuildInfo>(reader);
  mSeekList.clear();
  for (const auto& record : records) {
    auto info = std::make_shared<DataStructure::GuildInfo>(record);
    // The cache and the result list are given the same instance; the pointer is moved into the
    // list only after its last use here.
    GuildInfoCache::CacheGuildInfo(info->mID, info);
    mSeekList.push_back(std::move(info));
  }
  if (const auto screens = GetScreens()) screens->OnGetSearchList();
}

void LocalGuild::HandleGuildMemberStatusUpdate(NetReader& reader) {
  const int32_t player = reader.ReadI32();
  const int64_t login = reader.ReadI64();
  const int64_t logout = reader.ReadI64();
  // Login times live in the player's brief, not in the member entry. Without a brief the times are
  // dropped, but the hub still refreshes.
  if (DataStructure::AccountBrief* brief = mBriefSource ? mBriefSource(player) : nullptr) {
    brief->mLastLoginTime = login;
    brief->mLastLogoutTime = logout;
  }
  if (const auto screens = GetScreens()) screens->RefreshHub();
}

void LocalGuild::HandleGuildPublishRecruitInfo(NetReader& reader) {
  const int32_t publisher = reader.ReadI32();
  const int64_t time = reader.ReadI64();
  // The time is stored for every member, while only the publisher gets the popup.
  mGuildInfo->mLastRecruitTime = time;
  if (publisher != LocalPlayer::guid()) return;
  if (const auto screens = GetScreens()) {
    screens->ShowPopup(Localization::Get("guild_publish_recruit_tips"));
    screens->OnPublishRecruitInfo();
  }
}

void LocalGuild::HandleGuildChatHistoryGet(NetReader& reader) {
  const auto messages = WireRecord::ReadI16List<DataStructure::GuildChat>(reader);
  int64_t newest = 0;
  // Takes the maximum over all messages, so nothing depends on their order.
  for (const auto& message : messages) newest = std::max(newest, message.mTime);
  // History is added to what is cached already; earlier messages stay.
  mChatCache.insert(mChatCache.end(), messages.begin(), messages.end());
  for (const auto& message : messages) LocalChatRoom::OnGuildChat(message);
  // Strictly newer, unlike the applicants' test: a message stamped exactly at the last logout is
  // not marked as new.
  if (!messages.empty() && newest > AccountLastLogout())
    if (const auto screens = GetScreens()) screens->MarkNotice(GuildNotice::GuildChat);
}

void LocalGuild::HandleGuildWarParticipantsGet(NetReader& reader) {
  const uint32_t flags = reader.ReadU32();
  const auto entries = WireRecord::ReadI16List<DataStructure::GuildWarParticipant>(reader);
  // Bit 0 starts the list afresh; without it the entries are appended, so a long list can come in
  // parts. A first message with the bit and 50 entries, then one without it and 20, leaves 70.
  if (flags & 1u) ClearGuildWarParticipants();
  mGuildWarParticipants.insert(mGuildWarParticipants.end(), entries.begin(), entries.end());
}

void LocalGuild::HandleGuildWarApply(NetReader& reader) {
  DataStructure::GuildWarParticipant entry;
  entry.Read(reader);
  mGuildWarParticipants.push_back(entry);
  if (const auto screens = GetScreens()) {
    // Passes the stored entry by reference; a later change to the list can invalidate it, so a
    // screen should not hold on to it.
    screens->OnGuildWarApply(mGuildWarParticipants.back());
    screens->MarkNotice(GuildNotice::GuildWarParticipant);
  }
}

void LocalGuild::HandleGuildWarUpdateTeam(NetReader& reader) {
  const int32_t player = reader.ReadI32();
  const int32_t season = reader.ReadI32();
  DataStructure::GuildWarParticipant* entry = FindParticipant(player, season);
  // The team is decoded straight into the stored entry. For an unknown player and season it stays
  // unread and the screen is given null.
  if (entry) entry->ReadTeam(reader);
  if (const auto screens = GetScreens()) screens->OnGuildWarUpdateTeam(entry);
}

// The common head of the participant messages: guild, season, player, in that order, whereas the
// team update sends the player before the season. Null when there is no such entry, which the
// callers pass on to the screens, so those must accept null.
DataStructure::GuildWarParticipant* LocalGuild::ReadFlagChange(NetReader& reader) {
  reader.ReadI32();  // the guild
  const int32_t season = reader.ReadI32();
  const int32_t player = reader.ReadI32();
  return FindParticipant(player, season);
}

void LocalGuild::HandleGuildWarApprove(NetReader& reader) {
  DataStructure::GuildWarParticipant* entry = ReadFlagChange(reader);
  if (entry) {
    entry->mInfo.mApprove = true;
    // Approving also brings a hidden entry back into view; rejecting does the same.
    entry->mInfo.mHidden = false;
  }
  if (const auto screens = GetScreens()) screens->OnGuildWarApprove(entry);
}

void LocalGuild::HandleGuildWarReject(NetReader& reader) {
  DataStructure::GuildWarParticipant* entry = ReadFlagChange(reader);
  if (entry) {
    entry->mInfo.mApprove = false;
    entry->mInfo.mHidden = false;
  }
  if (const auto screens = GetScreens()) screens->OnGuildWarReject(entry);
}

void LocalGuild::HandleGuildWarHide(NetReader& reader) {
  DataStructure::GuildWarParticipant* entry = ReadFlagChange(reader);
  // The approval is left alone, so showing the entry again restores it as it was.
  if (entry) entry->mInfo.mHidden = true;
  if (const auto screens = GetScreens()) screens->OnGuildWarHide(entry);
}

void LocalGuild::HandleGuildWarShow(NetReader& reader) {
  DataStructure::GuildWarParticipant* entry = ReadFlagChange(reader);
  if (entry) entry->mInfo.mHidden = false;
  if (const auto screens = GetScreens()) screens->OnGuildWarShow(entry);
}

void LocalGuild::HandleGuildWarRegister(NetReader& reader) {
  const int32_t registrant = reader.ReadI32();
  const int32_t season = reader.ReadI32();
  // The season is noted on the guild's record for every member; who registered is only passed on
  // to the screen.
  mGuildInfo->mGuildWarSeason = season;
  if (const auto screens = GetScreens()) screens->OnGuildWarRegister(registrant, season);
}

void LocalGuild::HandleGuildWarPointsUpdate(NetReader& reader) {
  reader.ReadI32();  // the guild
  const int32_t points = reader.ReadI32();
  const int64_t time = reader.ReadI64();
  // Stored without telling the screens; they see the points the next time they read the record.
  mGuildInfo->mGuildWarPoints = points;
  mGuildInfo->mGuildWarPointsUpdateTime = time;
}

void LocalGuild::HandleGuildWarContributorPointsUpdate(NetReader& reader) {
  DataStructure::GuildWarParticipant* entry = ReadFlagChange(reader);
  // Read before the entry is tested, so the body is consumed even for an unknown participant.
  const int32_t points = reader.ReadI32();
  if (entry) entry->mInfo.mGainPoints = points;
}

void LocalGuild::HandleGuildWarDefeatedTimesUpdate(NetReader& reader) {
  DataStructure::GuildWarParticipant* entry = ReadFlagChange(reader);
  const int16_t times = reader.ReadI16();
  const int32_t day = reader.ReadI32();
  if (!entry) return;
  // The count and its day are written together, because the count is only meaningful for that day.
  entry->mInfo.mDefeatedTimesToday = times;
  entry->mInfo.mLastDefeatedDay = day;
}

void LocalGuild::HandleGuildDelegationLoad(NetReader& reader) {
  const auto delegations = WireRecord::ReadI16List<DataStructure::GuildDelegationInstance>(reader);
  // Appends without emptying first, so a load in several messages adds up. Clear, run by Awake and
  // on logout, gives it an empty list to start from.
  mDelegations.insert(mDelegations.end(), delegations.begin(), delegations.end());
}

void LocalGuild::HandleGuildDelegationBegin(NetReader& reader) {
  DataStructure::GuildDelegationInstance delegation;
  delegation.Read(reader);
  // From here GetEmptyTeamIndex treats the team as busy, and GetPawnsInUse includes its pawns.
  mDelegations.push_back(delegation);
  if (const auto screens = GetScreens()) {
    screens->RefreshDelegation();
    screens->CloseDelegationTeam();
  }
}

void LocalGuild::HandleGuildDelegationAccelecate(NetReader& reader) {
  const int32_t index = reader.ReadI32();
  for (auto& delegation : mDelegations) {
    if (delegation.mIndex == index) {
      // The start time stays; this mark alone makes HasAccomplishedDelegation count the delegation
      // as done.
      delegation.mAccelerated = 1;
      break;
    }
  }
  if (const auto screens = GetScreens()) screens->RefreshDelegation();
}

void LocalGuild::HandleGuildDelegationTeamUnlock(NetReader& reader) {
  const int32_t slots = reader.ReadI32();
  LocalPlayer::UpdateGuildDelegationTeamUnlockNum(static_cast<int16_t>(slots));
  if (const auto screens = GetScreens()) screens->RefreshDelegation();
}

void LocalGuild::HnadleGuildDelegationComplete(NetReader& reader) {
  const int32_t index = reader.ReadI32();
  const auto acquired = WireRecord::ReadI16List<DataStructure::AcquiredMerchInstance>(reader);
  // The removal frees the team and its pawns, and happens even when no screens are there to show
  // the loot.
  std::erase_if(mDelegations, [index](const auto& delegation) { return delegation.mIndex == index; });
  const auto screens = GetScreens();
  if (!screens) return;
  std::vector<MerchInfo> rewards;
  rewards.reserve(acquired.size());
  for (const auto& record : acquired) rewards.push_back(record.mInfo);
  // The rewards are only shown; nothing is added to the player's holdings here.
  screens->ShowDelegationLoot(Localization::Get("delegation_complete_title"), rewards);
  screens->RefreshDelegation();
}

void LocalGuild::OnLogout() { Clear(); }

void LocalGuild::Awake() {
  // Comes before the subscriptions, so the first message handled finds empty lists and nothing
  // from an earlier scene.
  Clear();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::GuildGet, this, &LocalGuild::HandleGuildGet);
  world.Subscribe(PlayerMessage::GuildCreate, this, &LocalGuild::HandleGuildCreate);
  world.Subscribe(PlayerMessage::GuildGetRecommendList, this, &LocalGuild::HandleGuildGetRecommendList);
  world.Subscribe(PlayerMessage::GuildSubmitApplication, this, &LocalGuild::HandleGuildSubmitApplication);
  world.Subscribe(PlayerMessage::GuildReceiveApplicant, this, &LocalGuild::HandleGuildReceiveApplicant);
  world.Subscribe(PlayerMessage::GuildQuit, this, &LocalGuild::HandleGuildQuit);
  world.Subscribe(PlayerMessage::GuildDisband, this, &LocalGuild::HandleGuildDisband);
  world.Subscribe(PlayerMessage::GuildKick, this, &LocalGuild::HandleGuildKick);
  world.Subscribe(PlayerMessage::GuildChangePosition, this, &LocalGuild::HandleGuildChangePosition);
  world.Subscribe(PlayerMessage::GuildModifyInfo, this, &LocalGuild::HandleGuildModifyInfo);
  world.Subscribe(PlayerMessage::GuildCheckIn, this, &LocalGuild::HandleGuildCheckIn);
  world.Subscribe(PlayerMessage::GuildProcessRequest, this, &LocalGuild::HandleGuildProcessRequest);
  world.Subscribe(PlayerMessage::GuildSearch, this, &LocalGuild::HandleGuildSearch);
  world.Subscribe(PlayerMessage::GuildMemberStatusUpdate, this, &LocalGuild::HandleGuildMemberStatusUpdate);
  world.Subscribe(PlayerMessage::GuildPublishRecruitInfo, this, &LocalGuild::HandleGuildPublishRecruitInfo);
  world.Subscribe(PlayerMessage::GuildChatHistoryGet, this, &LocalGuild::HandleGuildChatHistoryGet);
  world.Subscribe(PlayerMessage::GuildWarParticipantsGet, this, &LocalGuild::HandleGuildWarParticipantsGet);
  world.Subscribe(PlayerMessage::GuildWarApply, this, &LocalGuild::HandleGuildWarApply);
  world.Subscribe(PlayerMessage::GuildWarUpdateTeam, this, &LocalGuild::HandleGuildWarUpdateTeam);
  world.Subscribe(PlayerMessage::GuildWarApprove, this, &LocalGuild::HandleGuildWarApprove);
  world.Subscribe(PlayerMessage::GuildWarReject, this, &LocalGuild::HandleGuildWarReject);
  world.Subscribe(PlayerMessage::GuildWarHide, this, &LocalGuild::HandleGuildWarHide);
  world.Subscribe(PlayerMessage::GuildWarShow, this, &LocalGuild::HandleGuildWarShow);
  world.Subscribe(PlayerMessage::GuildWarRegister, this, &LocalGuild::HandleGuildWarRegister);
  world.Subscribe(PlayerMessage::GuildWarPointsUpdate, this, &LocalGuild::HandleGuildWarPointsUpdate);
  world.Subscribe(PlayerMessage::GuildWarContributorPointsUpdate, this,
                  &LocalGuild::HandleGuildWarContributorPointsUpdate);
  world.Subscribe(PlayerMessage::GuildWarDefeatedTimesUpdate, this, &LocalGuild::HandleGuildWarDefeatedTimesUpdate);
  world.Subscribe(PlayerMessage::GuildDelegationLoad, this, &LocalGuild::HandleGuildDelegationLoad);
  world.Subscribe(PlayerMessage::GuildDelegationBegin, this, &LocalGuild::HandleGuildDelegationBegin);
  world.Subscribe(PlayerMessage::GuildDelegationAccelecate, this, &LocalGuild::HandleGuildDelegationAccelecate);
  world.Subscribe(PlayerMessage::GuildDelegationTeamUnlock, this, &LocalGuild::HandleGuildDelegationTeamUnlock);
  world.Subscribe(PlayerMessage::GuildDelegationComplete, this, &LocalGuild::HnadleGuildDelegationComplete);
  Events::Subscribe(EventEnum::Logout, this, &LocalGuild::OnLogout);
}

void LocalGuild::InstallHooks() {
  // The source is asked at each call and captures nothing, so the leaderboard gets the guild of
  // that moment, or nothing while the player has none.
  LocalLeaderboard::SetGuildSource([]() -> std::optional<int32_t> {
    if (!HasGuild()) return std::nullopt;
    return mGuildInfo->mID;
  });
}

void LocalGuild::Register() { ComponentRegistry::Register<LocalGuild>("LocalGuild"); }

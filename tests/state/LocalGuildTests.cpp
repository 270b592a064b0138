// The own guild cache: a guild's life from its load to its disbanding with the cascade
// of leaving, the member and application messages, the guild-war participant entries,
// the delegations, and messages cut short or overrunning their counts.
#include "state/LocalGuild.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CacheFixture.h"
#include "LocalPlayerTestAccess.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "model/AccountBrief.h"
#include "model/RoleInfo.h"
#include "state/GuildInfoCache.h"
#include "state/LocalChatRoom.h"
#include "state/LocalGuildCampaign.h"
#include "state/LocalGuildWar.h"
#include "state/LocalLeaderboard.h"
#include "state/StateComponents.h"
#include "tables/GuildLevelTable.h"
#include "tables/GuildOfficialTable.h"
#include "tables/GuildPermission.h"
#include "tables/GuildQuestTable.h"
#include "tables/GuildWarTable.h"

namespace {

constexpr int32_t kGuildMe = 1, kGuild = 7;
constexpr uint16_t kGet = 3101, kReceiveApplicant = 3105, kQuit = 3106, kDisband = 3107, kKick = 3108,
                   kChangePosition = 3109, kCheckIn = 3111, kProcess = 3112, kGuildSearch = 3113, kChatHistory = 3118,
                   kGuildGuildChat = 3116;
constexpr uint16_t kSubmitApplication = 3104, kParticipantsGet = 4007, kApply = 4011, kUpdateTeam = 4012,
                   kApprove = 4013, kHide = 4015, kContributorPoints = 2086;
constexpr uint16_t kDelegationLoad = 3150, kAccelerate = 3153, kTeamUnlock = 3154, kDelegationComplete = 3152;
constexpr uint16_t kWarInfo = 4001, kWarFinish = 4003, kCampaignHistory = 2040, kLeaderboardSubmit = 3202;

// Writes exactly the given number of 16-bit units: "Oaks" in 17 units is four letters and thirteen
// zeros, and longer text is cut. Each char is widened as it stands, so this suits plain ASCII.
void FixedText(TestFrame& frame, const std::string& text, std::size_t units) {
  for (std::size_t i = 0; i < units; ++i) frame.U16(i < text.size() ? static_cast<uint16_t>(text[i]) : 0);
}

// The guild record as both the guild load and the search carry it, with me as its master. The text
// widths of 17, 61 and 151 units have to match what the reader takes, or every field after them
// would be read from the wrong place.
void GuildAddGuildInfo(TestFrame& frame, int32_t id, int16_t level, int32_t exp, const std::string& name) {
  frame.I32(id).I16(level).I32(kGuildMe).U16(2).Bool(true).U16(30).I16(1);
  frame.I64(0).I64(100).I64(0).I64(0).I32(exp).I32(0).I32(0).I64(0);
  FixedText(frame, name, 17);
  FixedText(frame, "intro", 61);
  FixedText(frame, "", 151);
}

void AddMember(TestFrame& frame, int32_t id, int16_t position) {
  frame.I32(kGuild).I32(1).I32(id).I16(position).I16(0).I32(0).I64(0).I64(0);
}

void AddEvent(TestFrame& frame, int32_t member, int64_t time, int16_t type, int32_t param0 = 0) {
  frame.I32(kGuild).I32(member).I64(time).I16(type).I32(param0).I64(0).I64(0);
}

void AddChat(TestFrame& frame, int32_t sender, int64_t time) {
  frame.I32(kGuild).I32(sender).I64(time);
  FixedText(frame, "hi", 129);
}

// The team is a block of kTeamWireSize zero bytes. Its size comes from the model, so the entry
// keeps its full length if that constant changes.
void AddParticipant(TestFrame& frame, int32_t player, int32_t season, bool approve) {
  frame.I32(kGuild).I32(player).I32(season).Bool(approve).Bool(false).I32(0).I16(0).I32(0);
  const std::vector<uint8_t> team(DataStructure::GuildWarParticipant::kTeamWireSize, 0);
  frame.Raw(team);
}

// Four pawn places, of which the first and the last are filled: firstPawn 11 gives 11, 0, 0, 12.
void AddDelegation(TestFrame& frame, int32_t index, int32_t team, int64_t start, int32_t firstPawn) {
  frame.I32(index).I32(team).I64(start).I16(0).I32(firstPawn).I32(0).I32(0).I32(firstPawn + 1);
}

// A guild of the given members (me the master, by default) and nothing else.
TestFrame GuildGet(const std::vector<int32_t>& members = {kGuildMe, 2}) {
  TestFrame frame(kGet);
  GuildAddGuildInfo(frame, kGuild, 1, 0, "Oaks");
  frame.I16(static_cast<int16_t>(members.size()));
  for (int32_t id : members) AddMember(frame, id, id == kGuildMe ? 1 : 3);
  // No applicants and one event. Tests that count events therefore start from one, not from zero.
  frame.I16(0).I16(1);
  AddEvent(frame, kGuildMe, 100, 0);
  return frame;
}

// Records every call the cache makes on the screens, in order.
class RecordingScreens : public GuildScreens {
 public:
  void ShowPopup(const std::string& text) override { log.push_back("popup:" + text); }
  void MarkNotice(GuildNotice notice) override { log.push_back("notice:" + std::to_string(static_cast<int>(notice))); }
  void ShowHub() override { log.push_back("hub"); }
  void OnReceiveApplicant(const DataStructure::GuildApplicant& a) override {
    log.push_back("applicant:" + std::to_string(a.mPlayer));
  }
  // A question the cache asks, not something it shows, so it answers from the flag and leaves the
  // log alone.
  bool IsBatchProcessing() override { return batch; }
  void OnProcessRequest() override { log.push_back("processed"); }
  void RefreshChat() override { log.push_back("chat"); }
  void OnLeaveGuild(const std::string& notice) override { log.push_back("leave:" + notice); }
  // The cache passes null when it holds no entry for the team it was told of, and the log keeps
  // the two cases apart.
  void OnGuildWarUpdateTeam(const DataStructure::GuildWarParticipant* entry) override {
    log.push_back(entry ? "team" : "team:none");
  }
  void ShowDelegationLoot(const std::string& title, const std::vector<MerchInfo>& rewards) override {
    log.push_back("loot:" + title + ":" + std::to_string(rewards.size()));
  }
  // Hands over the log and empties it, so each expectation covers the calls made since the
  // previous Take.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
  bool batch = false;
};

struct LeaveListener {
  void OnLeave(GuildLeaveCause cause) { causes.push_back(cause); }
  std::vector<GuildLeaveCause> causes;
};

class LocalGuildTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    Localization::Load(
        "guild_disband_notify=Disbanded\nguild_quit_notify=Quit\nguild_kicked_notify=Kicked\n"
        "guild_checkin_tips=+{0} of {1}\nguild_server_error_4=Full\nguild_server_error_6=Twice\n"
        "guild_application_pass_tips=Welcome\nguild_submit_failed=Failed: {0}\n"
        "guild_evnt_1={0} joined\nguild_evnt_3={0} is now {1}\n31=Vice\ndelegation_complete_title=Done");
    // Level, experience needed to pass it, and member capacity. Level 1 takes 100 experience and
    // holds 3 members; level 3 is the last row, so nothing lies beyond it.
    GuildLevelTable().Load("1 100 3 0\n2 200 4 0\n3 300 5 0\n", false);
    // Position, the text key of its name, then its permissions. Position 2 has key 31, which the
    // texts above turn into "Vice"; position 1 has every permission.
    GuildOfficialTable().Load("1 30 1 1 1 1 1 1 1\n2 31 0 0 0 1 1 1 0\n3 32 0 0 0 0 0 0 0\n", false);
    // The fifth column is the duration in seconds, so quests 5 and 6 last an hour. There is no row
    // for index 7, which the delegation test depends on.
    GuildQuestTable().Load("5 0 0 1 3600 0 0 0\n6 0 0 1 3600 0 0 0\n", false);
    LocalPlayer::Setup(kGuildMe, 1);
    // The line between old and new for the notices: an application at 600 or a chat line at 900
    // came after the logout, a chat line at 400 did not.
    LocalPlayerTestAccess::account().mLastLogoutTime = 500;
    LocalGuild::InstallHooks();
    LocalLeaderboard::Clear();
    LocalGuild::SetScreens(mScreens);
    mCache = Wake<LocalGuild>();
    mInfoCache = Wake<GuildInfoCache>();
    Wake<LocalGuildCampaign>();
  }
  void TearDown() override {
    // The screens go first, so that clearing the caches below has no recorder to call.
    LocalGuild::SetScreens({});
    LocalGuildWar::Clear();
    GuildWarTable::Clear();
    // The query test's source captures a variable of its own by reference, so it must not outlive
    // that test.
    LocalGuild::SetBriefSource(nullptr);
    LocalChatRoom::Clear();
    // Undoes the links between the guild and social caches. They are static, so they would
    // otherwise still be in place for tests that never asked for them.
    LocalChatRoom::ownGuildSource = nullptr;
    LocalChatRoom::guildChatLog = nullptr;
    LocalLeaderboard::SetGuildSource(nullptr);
    LocalGuild::Clear();
    GuildInfoCache::Clear();
    LocalGuildCampaign::Clear();
    LocalLeaderboard::Clear();
    GuildLevelTable::Clear();
    GuildOfficialTable::Clear();
    GuildQuestTable::Clear();
    Localization::Load("");
    LocalPlayer::Clear();
    CacheFixture::TearDown();
  }
  static const DataStructure::AccountInfo& Account() { return *LocalPlayer::accountInfo(); }
  static std::string SubmitHex() { return Hex(TestFrame(kLeaderboardSubmit).I16(7).bytes()); }

  std::shared_ptr<RecordingScreens> mScreens = std::make_shared<RecordingScreens>();
  LocalGuild* mCache = nullptr;
  GuildInfoCache* mInfoCache = nullptr;
};

TEST_F(LocalGuildTest, AGuildLivesFromItsLoadToItsDisbandingAndLeavingClearsEverything) {
  auto listener = std::make_shared<LeaveListener>();
  // The listener is held by the test for as long as it runs, so that the cause of leaving can be
  // read after the disbanding.
  Events::Subscribe(EventEnum::LeaveGuild, listener, &LeaveListener::OnLeave);

  Deliver(GuildGet());
  ASSERT_TRUE(LocalGuild::HasGuild());
  EXPECT_EQ(Account().mGuild, kGuild);
  EXPECT_EQ(LocalGuild::Members().size(), 2u);
  EXPECT_EQ(GuildInfoCache::GetInfo(kGuild), LocalGuild::GuildInfo().get());  // the same instance
  EXPECT_EQ(GuildInfoCache::GetName(kGuild), "Oaks");
  // No applicants: no application notice, though the account logged out before.
  EXPECT_EQ(mScreens->Take(), (std::vector<std::string>{"hub"}));
  // Reads the queue until it is quiet, so the load's submission is out of the way and the empty
  // check at the end covers what the later messages send.
  EXPECT_EQ(SentUntilQuiet(), (std::vector<std::string>{SubmitHex()}));

  // The application at 600 is later than the logout at 500, so it sets the flag as well as calling
  // the screen.
  Deliver(TestFrame(kReceiveApplicant).I32(kGuild).I32(9).I64(600));
  EXPECT_EQ(mScreens->Take(), (std::vector<std::string>{"applicant:9", "notice:1"}));
  EXPECT_TRUE(LocalGuild::HasNewApplicationWhenUserLogout());

  // Another member's acceptance that I processed: one member, one Join event, no popup.
  Deliver(TestFrame(kProcess).I32(kGuild).Bool(true).I32(9).I32(kGuildMe).I64(700).I16(0));
  EXPECT_TRUE(LocalGuild::Applicants().empty());
  ASSERT_EQ(LocalGuild::Members().size(), 3u);
  EXPECT_EQ(LocalGuild::Members().back().mID, 9);
  EXPECT_EQ(LocalGuild::Members().back().mPosition, GuildPosition::Junior);
  // One event came with the load and one is made from the answer, carrying the answer's own time
  // of 700.
  ASSERT_EQ(LocalGuild::GuildEvents().size(), 2u);
  EXPECT_EQ(LocalGuild::GuildEvents().back().mType, static_cast<int16_t>(GuildEvent::Join));
  EXPECT_EQ(LocalGuild::GuildEvents().back().mTime, 700);
  EXPECT_EQ(mScreens->Take(), (std::vector<std::string>{"processed"}));

  // 350 experience at level 1: 100 to level 2, 200 to level 3, 50 left.
  Deliver(TestFrame(kCheckIn).I32(kGuildMe).I32(5).I32(350).I64(800));
  EXPECT_EQ(LocalGuild::GuildInfo()->mLevel, 3);
  EXPECT_EQ(LocalGuild::GuildInfo()->mExp, 50);
  EXPECT_EQ(LocalGuild::GuildInfo()->mLastGetExp, 800);
  EXPECT_EQ(LocalGuild::GetMember(kGuildMe)->mLastCheckinDay, 5);
  EXPECT_EQ(GuildInfoCache::GetInfo(kGuild)->mLevel, 3);
  EXPECT_EQ(mScreens->Take(), (std::vector<std::string>{"popup:+350 of 100"}));
  // At the last level experience only grows.
  Deliver(TestFrame(kCheckIn).I32(2).I32(5).I32(900).I64(810));
  EXPECT_EQ(LocalGuild::GuildInfo()->mLevel, 3);
  EXPECT_EQ(LocalGuild::GuildInfo()->mExp, 950);
  // Experience near the type's end saturates rather than wrapping round.
  Deliver(TestFrame(kCheckIn).I32(2).I32(6).I32(std::numeric_limits<int32_t>::max()).I64(820));
  EXPECT_EQ(LocalGuild::GuildInfo()->mExp, std::numeric_limits<int32_t>::max());
  // Drops the calls of the two check-ins before, so that the chat expectation below starts from an
  // empty log.
  mScreens->Take();

  // The guild's chat reaches the chat cache's guild channel too, and a line the chat
  // cache receives lands in the guild's log.
  LinkGuildAndSocialCaches();
  Wake<LocalChatRoom>();
  TestFrame chat(kChatHistory);
  chat.I16(2);
  AddChat(chat, 2, 400);
  AddChat(chat, 9, 900);  // after the last logout
  Deliver(chat);
  EXPECT_EQ(LocalGuild::ChatCache().size(), 2u);
  // Of the two lines, the one at 400 is older than the logout and the one at 900 newer. The whole
  // history raises one notice.
  EXPECT_EQ(mScreens->Take(), (std::vector<std::string>{"notice:0"}));
  TestFrame line(kGuildGuildChat);
  AddChat(line, 3, 950);
  Deliver(line);
  EXPECT_EQ(LocalGuild::ChatCache().size(), 3u);
  ASSERT_NE(LocalChatRoom::GetChannel(ChatChannel::Guild), nullptr);
  // The two lines of the history and the one received now: both caches end up with the same three,
  // whichever of them a line reached first.
  EXPECT_EQ(LocalChatRoom::GetChannel(ChatChannel::Guild)->messages().size(), 3u);

  // Gives the campaign cache something to lose. Without it, the check for chapter 0 after the
  // disbanding would pass even if nothing were cleared.
  Deliver(TestFrame(kCampaignHistory).I32(kGuild).I32(3).I64(40));
  ASSERT_EQ(LocalGuildCampaign::GetHistory().mLastOpenChapter, 3);

  SetServerTime(5000);
  // Members, events, chat and campaign must all be empty after this one message, while the account
  // keeps the time of leaving.
  Deliver(TestFrame(kDisband).I64(0));  // no leave time: the server time stamps it
  EXPECT_FALSE(LocalGuild::HasGuild());
  EXPECT_TRUE(LocalGuild::Members().empty());
  EXPECT_TRUE(LocalGuild::GuildEvents().empty());
  EXPECT_TRUE(LocalGuild::ChatCache().empty());
  EXPECT_TRUE(LocalChatRoom::GetChannel(ChatChannel::Guild)->messages().empty())
      << "the disbanded guild's chat is purged";
  EXPECT_EQ(Account().mGuild, 0);
  EXPECT_EQ(Account().mLastLeaveGuildTime, 5000);
  EXPECT_EQ(LocalGuildCampaign::GetHistory().mLastOpenChapter, 0);
  // Exactly one entry: leaving is announced once, and with its cause.
  EXPECT_EQ(listener->causes, (std::vector<GuildLeaveCause>{GuildLeaveCause::Disband}));
  EXPECT_EQ(mScreens->Take(), (std::vector<std::string>{"leave:Disbanded", "chat"}));
  // The own record, emptied in place, no longer answers for the guild; without a guild
  // nothing is submitted.
  EXPECT_EQ(GuildInfoCache::GetInfo(kGuild), nullptr);
  EXPECT_TRUE(SentUntilQuiet().empty());
}

TEST_F(LocalGuildTest, MemberMessagesRemoveEveryEntryAndMovePositions) {
  // Member 2 is listed twice on purpose, to show that quitting removes every entry of an id and
  // not just the first.
  Deliver(GuildGet({kGuildMe, 2, 3, 2}));
  TestFrame quit(kQuit);
  quit.I32(2);
  AddEvent(quit, 2, 200, 2);
  Deliver(quit);
  ASSERT_EQ(LocalGuild::Members().size(), 2u);  // both entries of 2
  EXPECT_EQ(LocalGuild::GetMember(2), nullptr);

  TestFrame master(kChangePosition);
  // Position 1 makes member 3 the head of the guild as well. The former master's entry is left as
  // it is, so for a while two members hold the top position.
  master.I32(3).I16(1);
  AddEvent(master, 3, 210, 3, 1);
  Deliver(master);
  EXPECT_EQ(LocalGuild::GuildInfo()->mHeader, 3);
  EXPECT_EQ(LocalGuild::GetMember(3)->mPosition, GuildPosition::GuildMaster);
  EXPECT_EQ(LocalGuild::GetMember(kGuildMe)->mPosition, GuildPosition::GuildMaster);  // until its own change

  TestFrame absent(kChangePosition);
  absent.I32(44).I16(2);
  AddEvent(absent, 44, 220, 3, 2);
  Deliver(absent);
  // One event from the load, then one each from the quit, the change to master and the change of
  // the unknown member 44.
  EXPECT_EQ(LocalGuild::GuildEvents().size(), 4u);  // the event is kept, no member changed
  EXPECT_EQ(LocalGuild::GetViceGuildMasterNum(), 0);

  mScreens->Take();
  // A failed kick carries nothing after its result. Result 4 picks the text guild_server_error_4,
  // "Full".
  Deliver(TestFrame(kKick).I16(4));
  EXPECT_EQ(mScreens->Take(), (std::vector<std::string>{"popup:Full"}));
  TestFrame kick(kKick);
  // The member kicked is me, so this does not just remove an entry but ends the guild for this
  // player. The event's time, 300, becomes the time of leaving.
  kick.I16(0).I32(kGuildMe);
  AddEvent(kick, kGuildMe, 300, 4);
  Deliver(kick);
  EXPECT_FALSE(LocalGuild::HasGuild());
  EXPECT_EQ(Account().mLastLeaveGuildTime, 300);
  EXPECT_EQ(mScreens->Take(), (std::vector<std::string>{"leave:Kicked", "chat"}));
}

TEST_F(LocalGuildTest, ProcessedApplicationsFollowRequesterResultAndBatchState) {
  Deliver(GuildGet());
  const auto applicant = [this](int32_t player) {
    Deliver(TestFrame(kReceiveApplicant).I32(kGuild).I32(player).I64(600));
  };
  // The processor and the result are what the cases below vary. Together they decide whether the
  // applicant goes, whether the screen counts the answer and whether an error is shown.
  const auto process = [this](bool accepted, int32_t requester, int32_t processor, int16_t result) {
    Deliver(TestFrame(kProcess).I32(kGuild).Bool(accepted).I32(requester).I32(processor).I64(700).I16(result));
  };
  applicant(9);
  mScreens->Take();

  // No permission: nothing changes, but the deciding officer's screen counts the answer.
  process(true, 9, kGuildMe, 8);
  EXPECT_EQ(LocalGuild::Applicants().size(), 1u);
  EXPECT_EQ(mScreens->Take(), (std::vector<std::string>{"processed"}));
  // With result 8, an answer given by somebody else is not even counted. The other results used
  // here are counted whoever processed them.
  process(true, 9, 2, 8);
  EXPECT_TRUE(mScreens->Take().empty());

  // Processed by member 2 and still counted. The applicant goes, and the member list stays at two
  // because the answer was no.
  process(false, 9, 2, 0);  // refused: only the applicant goes
  EXPECT_TRUE(LocalGuild::Applicants().empty());
  EXPECT_EQ(LocalGuild::Members().size(), 2u);
  EXPECT_EQ(mScreens->Take(), (std::vector<std::string>{"processed"}));

  applicant(10);
  mScreens->Take();
  process(true, 10, kGuildMe, 4);  // an error, shown to its processor
  EXPECT_EQ(mScreens->Take(), (std::vector<std::string>{"processed", "popup:Full"}));
  // In a batch the answer is still counted but its error is held back, so a run of failures does
  // not bring up a popup for each.
  mScreens->batch = true;
  process(true, 10, kGuildMe, 4);  // not while batch processing
  EXPECT_EQ(mScreens->Take(), (std::vector<std::string>{"processed"}));
  process(true, 10, 2, 4);  // nor to another processor
  mScreens->batch = false;
  EXPECT_EQ(mScreens->Take(), (std::vector<std::string>{"processed"}));

  // My own application answered: it goes from my list; acceptance welcomes me.
  LocalGuild::Clear();
  Deliver(TestFrame(kSubmitApplication).Bool(true).I16(0).I32(kGuild).I64(50));
  Deliver(TestFrame(kSubmitApplication).Bool(true).I16(0).I32(8).I64(51));
  ASSERT_EQ(LocalPlayer::myApplications().size(), 2u);
  mScreens->Take();
  // The requester is me and the guild is 7, so that application goes and the one to guild 8 stays.
  process(true, kGuildMe, 2, 0);
  ASSERT_EQ(LocalPlayer::myApplications().size(), 1u);
  EXPECT_EQ(LocalPlayer::myApplications()[0].mGuildID, 8);
  EXPECT_EQ(mScreens->Take(), (std::vector<std::string>{"hub", "popup:Welcome"}));

  // Two texts are combined: result 6 gives "Twice", which fills the place in guild_submit_failed.
  Deliver(TestFrame(kSubmitApplication).Bool(true).I16(6).I32(kGuild));
  EXPECT_EQ(mScreens->Take(), (std::vector<std::string>{"popup:Failed: Twice"}));
  // With the flag false there is no application to wait for: the account belongs to guild 12
  // straight away. HasGuild goes by the guild's record and not by the account, so it still says
  // no.
  Deliver(TestFrame(kSubmitApplication).Bool(false).I16(0).I32(12));  // admitted at once
  EXPECT_EQ(Account().mGuild, 12);
  EXPECT_FALSE(LocalGuild::HasGuild());  // the record comes with its own load
}

TEST_F(LocalGuildTest, QueriesOfPermissionCapacityCheckInAndEventLines) {
  // Without a guild there is neither a permission nor a check-in to be reminded of, so both
  // questions must answer no.
  EXPECT_FALSE(LocalGuild::LocalPlayerHasPermission(GuildPermission::Kickout));
  EXPECT_FALSE(LocalGuild::NotCheckInToday());
  Deliver(GuildGet({kGuildMe, 2, 3}));
  EXPECT_TRUE(LocalGuild::IsFull());  // 3 of 3 at level 1
  EXPECT_EQ(LocalGuild::GetLeftCapacity(), 0);
  EXPECT_TRUE(LocalGuild::LocalPlayerHasPermission(GuildPermission::Kickout));
  // The guild was loaded with no check-in of mine for day 4, so the reminder is due.
  SetDayOfService(4);
  EXPECT_TRUE(LocalGuild::NotCheckInToday());
  EXPECT_EQ(LocalGuild::GetPositionName(2), "Vice");

  // Event lines name the member by the brief, escaped for rich text; none without it.
  DataStructure::AccountBrief brief;
  brief.mNickname = "<b>Ann";
  // The source knows player 2 alone and gives null for anyone else, which is the case tested last
  // with member 3.
  LocalGuild::SetBriefSource([&brief](int32_t player) { return player == 2 ? &brief : nullptr; });
  DataStructure::GuildEvent event;
  event.mMember = 2;
  event.mType = static_cast<int16_t>(GuildEvent::ChangePosition);
  // For a change of position the first parameter is the new position. 2 leads through the
  // officials table to "Vice" in the second place of the text.
  event.mParam0 = 2;
  // A zero-width space after the "<" keeps a nickname from being read as a rich text tag, while it
  // still looks the same on screen.
  EXPECT_EQ(LocalGuild::GetEventDesc(event), "<\u200Bb>Ann is now Vice");
  event.mType = static_cast<int16_t>(GuildEvent::Join);
  EXPECT_EQ(LocalGuild::GetEventDesc(event), "<\u200Bb>Ann joined");
  event.mMember = 3;
  EXPECT_EQ(LocalGuild::GetEventDesc(event), "");

  // A level without a row: no capacity.
  LocalGuild::Clear();
  TestFrame high(kGet);
  GuildAddGuildInfo(high, kGuild, 9, 0, "Oaks");
  // No members, no applicants and no events. Even this empty guild counts as full, because level 9
  // has no row and its capacity is taken as zero.
  high.I16(0).I16(0).I16(0);
  Deliver(high);
  EXPECT_TRUE(LocalGuild::HasGuild());
  EXPECT_TRUE(LocalGuild::IsFull());
  EXPECT_EQ(LocalGuild::GetLeftCapacity(), 0);
}

TEST_F(LocalGuildTest, MessagesCutShortOrOverrunningTheirCountsStoreNothing) {
  Deliver(GuildGet());
  TestFrame overrun(kGet);
  GuildAddGuildInfo(overrun, 99, 2, 0, "Elms");
  // The guild's own record is complete and well formed, so this shows that guild 99 does not
  // replace guild 7 before the lists after it have been read too.
  overrun.I16(1000);  // members that are not there
  AddMember(overrun, 5, 3);
  EXPECT_TRUE(Rejects(*mCache, &LocalGuild::HandleGuildGet, overrun));
  EXPECT_EQ(LocalGuild::GuildInfo()->mID, kGuild);
  EXPECT_EQ(LocalGuild::Members().size(), 2u);

  TestFrame search(kGuildSearch);
  // Two guilds are announced and one is there. Guild 20 must reach neither the search results nor
  // the shared info cache, although its own bytes are whole.
  search.I16(2);
  GuildAddGuildInfo(search, 20, 1, 0, "Ash");
  EXPECT_TRUE(Rejects(*mCache, &LocalGuild::HandleGuildSearch, search));
  EXPECT_TRUE(LocalGuild::SeekList().empty());
  EXPECT_EQ(GuildInfoCache::GetInfo(20), nullptr);

  TestFrame participants(kParticipantsGet);
  participants.U32(0).I16(3);
  AddParticipant(participants, 2, 1, false);
  EXPECT_TRUE(Rejects(*mCache, &LocalGuild::HandleGuildWarParticipantsGet, participants));
  EXPECT_TRUE(LocalGuild::GuildWarParticipants().empty());

  // The message stops before its last field, the time. The 350 experience read by then must not
  // have been added.
  EXPECT_TRUE(Rejects(*mCache, &LocalGuild::HandleGuildCheckIn, TestFrame(kCheckIn).I32(kGuildMe).I32(5).I32(350)));
  EXPECT_EQ(LocalGuild::GuildInfo()->mExp, 0);
  // One delegation is announced, and the message ends after its index.
  EXPECT_TRUE(Rejects(*mCache, &LocalGuild::HandleGuildDelegationLoad, TestFrame(kDelegationLoad).I16(1).I32(5)));
  EXPECT_TRUE(LocalGuild::Delegations().empty());

  // A negative count reads nothing.
  Deliver(TestFrame(kChatHistory).I16(-3));
  EXPECT_TRUE(LocalGuild::ChatCache().empty());

  // The same guild with the right count is accepted, so it was the count that made the earlier
  // search fail. The list and the info cache then share one instance.
  TestFrame found(kGuildSearch);
  found.I16(1);
  GuildAddGuildInfo(found, 20, 1, 0, "Ash");
  Deliver(found);
  ASSERT_EQ(LocalGuild::SeekList().size(), 1u);
  EXPECT_EQ(GuildInfoCache::GetInfo(20), LocalGuild::SeekList()[0].get());
}

TEST_F(LocalGuildTest, GuildWarEntriesAreFoundByPlayerAndSeasonAndCountedPerSeason) {
  GuildWarTable().Load("5 0 100 200 300\n6 400 500 600 700\n", false);
  Wake<LocalGuildWar>();
  TestFrame load(kParticipantsGet);
  // The first field holds flags. With bit 0 clear the entries are added to those held, so the
  // second message below brings the total for season 4 to three.
  load.U32(0).I16(3);
  AddParticipant(load, 2, 4, true);
  AddParticipant(load, 3, 4, false);
  AddParticipant(load, 2, 5, false);
  Deliver(load);
  TestFrame again(kParticipantsGet);  // flag clear: appended, a duplicate included
  again.U32(0).I16(1);
  AddParticipant(again, 2, 4, false);
  Deliver(again);
  EXPECT_EQ(LocalGuild::GetNumGuildWarParticipantApplies(4), 3);
  // The duplicate of player 2 is not approved and comes later. Lookups return the first entry,
  // which stays approved.
  EXPECT_EQ(LocalGuild::GetNumGuildWarParticipantApproves(4), 1);
  EXPECT_TRUE(LocalGuild::GetGuildWarParticipant(2, 4)->mInfo.mApprove);  // the first

  // No season has been announced yet, so entries for seasons 4 and 5 do not count as taking part.
  EXPECT_FALSE(LocalGuild::IsGuildWarParticipating());
  EXPECT_FALSE(LocalGuild::IsGuildWarParticipating(2));
  // Season 5 begins, and player 2 has an entry for it. That entry is not approved, so having one
  // is enough to take part; player 3 has one for season 4 alone.
  Deliver(TestFrame(kWarInfo).I32(5));
  EXPECT_TRUE(LocalGuild::IsGuildWarParticipating());
  EXPECT_TRUE(LocalGuild::IsGuildWarParticipating(2));
  EXPECT_FALSE(LocalGuild::IsGuildWarParticipating(3));
  Deliver(TestFrame(kWarInfo).I32(6));
  EXPECT_FALSE(LocalGuild::IsGuildWarParticipating());

  // The fields are guild, season, player: this hides player 3 in season 4. The next hide, with 5
  // and 2, is counted under season 5 and not under season 4.
  Deliver(TestFrame(kHide).I32(kGuild).I32(4).I32(3));
  Deliver(TestFrame(kApprove).I32(kGuild).I32(4).I32(3));  // approval shows it again
  EXPECT_TRUE(LocalGuild::GetGuildWarParticipant(3, 4)->mInfo.mApprove);
  EXPECT_FALSE(LocalGuild::GetGuildWarParticipant(3, 4)->mInfo.mHidden);
  Deliver(TestFrame(kHide).I32(kGuild).I32(5).I32(2));
  EXPECT_EQ(LocalGuild::GetNumGuildWarParticipantHidden(5), 1);
  EXPECT_EQ(LocalGuild::GetNumGuildWarParticipantHidden(4), 0);
  // Same order, guild, season and player, with the points last: 77 for player 3 in season 4.
  Deliver(TestFrame(kContributorPoints).I32(kGuild).I32(4).I32(3).I32(77));
  EXPECT_EQ(LocalGuild::GetGuildWarParticipant(3, 4)->mInfo.mGainPoints, 77);

  mScreens->Take();
  TestFrame team(kUpdateTeam);
  // No entry is held for this team, so the screen is still told, but with null.
  team.I32(8).I32(4).Raw(std::vector<uint8_t>(DataStructure::GuildWarParticipant::kTeamWireSize, 0));
  Deliver(team);
  EXPECT_EQ(mScreens->Take(), (std::vector<std::string>{"team:none"}));

  TestFrame apply(kApply);
  AddParticipant(apply, 9, 4, false);
  Deliver(apply);
  // Three entries for season 4 were held, the duplicate among them, and the application of player
  // 9 makes four.
  EXPECT_EQ(LocalGuild::GetNumGuildWarParticipantApplies(4), 4);
  EXPECT_EQ(mScreens->Take(), (std::vector<std::string>{"notice:2"}));

  TestFrame replace(kParticipantsGet);  // flag bit 0: emptied first
  // With bit 0 set, the entries of seasons 4 and 5 go as well, and the single one for season 6 is
  // left.
  replace.U32(1).I16(1);
  AddParticipant(replace, 3, 6, false);
  Deliver(replace);
  EXPECT_EQ(LocalGuild::GuildWarParticipants().size(), 1u);

  // The season's end empties the entries; another season's end changes nothing.
  Deliver(TestFrame(kWarFinish).I32(5));
  EXPECT_EQ(LocalGuild::GuildWarParticipants().size(), 1u);
  Deliver(TestFrame(kWarFinish).I32(6));
  EXPECT_TRUE(LocalGuild::GuildWarParticipants().empty());
  EXPECT_EQ(LocalGuildWar::seasonID(), 0);
}

TEST_F(LocalGuildTest, DelegationsTakeTeamSlotsAndEndWithTheirLoot) {
  Deliver(TestFrame(kTeamUnlock).I32(3));
  EXPECT_EQ(Account().mGuildDelegationTeamUnlockNum, 3);
  TestFrame load(kDelegationLoad);
  load.I16(2);
  AddDelegation(load, 5, 0, 1000, 11);
  AddDelegation(load, 6, 2, 1000, 21);
  Deliver(load);
  // Teams 0 and 2 are out and three are unlocked, which leaves 1 as the first free one.
  EXPECT_EQ(LocalGuild::GetEmptyTeamIndex(), 1);
  // Four places for each delegation in the order loaded, with empty places kept as 0 and not
  // skipped.
  EXPECT_EQ(LocalGuild::GetPawnsInUse(), (std::vector<int32_t>{11, 0, 0, 12, 21, 0, 0, 22}));
  EXPECT_EQ(LocalGuild::GetGuildDelegationByTeam(2)->mIndex, 6);
  TestFrame more(kDelegationLoad);
  // A second load adds to the first. With teams 0, 1 and 2 all out there is no free index, hence
  // -1.
  more.I16(1);
  AddDelegation(more, 7, 1, 1000, 31);
  Deliver(more);
  EXPECT_EQ(LocalGuild::GetEmptyTeamIndex(), -1);

  // Quest rows last an hour; index 7 has no row and never counts.
  SetServerTime(1000 + 3599);
  EXPECT_FALSE(LocalGuild::HasAccomplishedDelegation());
  // Speeding up delegation 6 finishes it at once, although the clock has not moved and 5 is still
  // running.
  Deliver(TestFrame(kAccelerate).I32(6));
  EXPECT_TRUE(LocalGuild::HasAccomplishedDelegation());

  mScreens->Take();
  // The 0 is the number of rewards. The loot is shown even when it is empty, and the delegation is
  // gone afterwards, which frees it from the finished ones too.
  Deliver(TestFrame(kDelegationComplete).I32(6).I16(0));
  EXPECT_EQ(LocalGuild::GetGuildDelegationByIndex(6), nullptr);
  EXPECT_FALSE(LocalGuild::HasAccomplishedDelegation());
  EXPECT_EQ(mScreens->Take(), (std::vector<std::string>{"loot:Done:0"}));
  // One second later, at 4600, the full hour has passed for delegation 5, so there is a finished
  // one again.
  SetServerTime(1000 + 3600);
  EXPECT_TRUE(LocalGuild::HasAccomplishedDelegation());
}

TEST_F(LocalGuildTest, ScreensThatAreGoneAreNotCalledAndLogoutClearsTheCaches) {
  Deliver(GuildGet());
  // The fixture held the screens, so they are destroyed here while the cache still has them set.
  mScreens.reset();
  Deliver(TestFrame(kReceiveApplicant).I32(kGuild).I32(9).I64(600));
  Deliver(TestFrame(kDisband).I64(900));
  // The messages take full effect without a screen: the time of leaving is stored as usual.
  EXPECT_EQ(Account().mLastLeaveGuildTime, 900);

  // The guild is loaded a second time so that the logout has something to clear.
  Deliver(GuildGet());
  Deliver(TestFrame(kTeamUnlock).I32(1));
  Events::Invoke(EventEnum::Logout);
  EXPECT_FALSE(LocalGuild::HasGuild());
  EXPECT_TRUE(LocalGuild::Members().empty());
  EXPECT_EQ(GuildInfoCache::GetInfo(kGuild), nullptr);
}

// The role record the login SDK is told of: the account's name, ids, level and creation
// time as texts, and its guild's name once the guild record is loaded.
TEST_F(LocalGuildTest, TheRoleRecordNamesTheGuildOnlyWhenItsRecordIsHeld) {
  // A reference into the live account, so the changes made through it below are seen by the next
  // GetRoleInfo.
  auto& account = LocalPlayerTestAccess::account();
  account.mNickname = "Ann";
  account.mLevel = 30;
  account.mCreateTime = 1700000000;
  // The account names guild 7 while no guild record is loaded. The id can be told from the account
  // alone, but the name has to wait for the record.
  account.mGuild = kGuild;
  RoleInfo role = LocalPlayer::GetRoleInfo();
  EXPECT_EQ(role.mRoleName, "Ann");
  EXPECT_EQ(role.mRoleID, std::to_string(kGuildMe));
  EXPECT_EQ(role.mRoleLevel, "30");
  EXPECT_EQ(role.mRoleCreateTime, "1700000000");
  EXPECT_EQ(role.mPartyID, std::to_string(kGuild));
  EXPECT_EQ(role.mPartyName, "");  // no guild record yet
  // These fields of the role record have no source in the account and must be handed over as empty
  // texts. Going through pointers avoids copying each string.
  for (const std::string* empty :
       {&role.mServerName, &role.mServerID, &role.mBalance, &role.mVipLevel, &role.mGender, &role.mPower,
        &role.mProfessionID, &role.mProfession, &role.mPartyRoleID, &role.mPartyRoleName, &role.mFriendList})
    EXPECT_EQ(*empty, "");

  Deliver(GuildGet());
  EXPECT_EQ(LocalPlayer::GetRoleInfo().mPartyName, "Oaks");
  // The record of guild 7 is still loaded, so this shows that the name is given only while the
  // account belongs to a guild. The id follows the account and becomes the text "0", not an empty
  // one.
  account.mGuild = 0;  // left: the record still held names no party
  role = LocalPlayer::GetRoleInfo();
  EXPECT_EQ(role.mPartyName, "");
  EXPECT_EQ(role.mPartyID, "0");
}

}  // namespace

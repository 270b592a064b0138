// The guild finder and the guild info editor built from their scenes, over the guild
// caches on a world connection to a loopback server, and the profile rules they share:
// name widths and pattern, text lengths, level-limit steps, recommended paging; the
// creation request's exact bytes; escaped guild names and introductions; a save with
// nothing changed sending nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "guild/GuildComponents.h"
#include "guild/GuildProfile.h"
#include "guild/UISystemGuild.h"
#include "guild/UISystemGuildGuide.h"
#include "guild/UISystemGuildInfo.h"
#include "model/AccountInfo.h"
#include "model/PlayerApplication.h"
#include "net/NetReader.h"
#include "net/ServerConfiguration.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Text.h"
#include "state/GuildInfoCache.h"
#include "state/LocalGuild.h"
#include "state/LocalPlayer.h"
#include "support/ConfigurationBody.h"
#include "support/HexText.h"
#include "support/SampleTables.h"
#include "support/ShownText.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "tables/CensorshipTable.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace guild_profile_tests {

// The same moment seeds both the recorded server time and the fake clock in the fixture, so ages
// such as "left 100 seconds ago" are measured from a fixed point and not from the machine's time.
constexpr int64_t kNow = 1'767'000'000;
constexpr int32_t kMe = 4711;
// Frames carry the message as a 16-bit number, so the enum value is narrowed here once, for
// building frames and for comparing received ids.
constexpr uint16_t Id(PlayerMessage message) { return static_cast<uint16_t>(message); }

// ---- The shared rules ---------------------------------------------------------------------

TEST(GuildProfileRulesTest, NamesAreCheckedByWidthThenByPattern) {
  // CheckName returns the finished text, not a code. Loading short texts with a {0} placeholder
  // lets one comparison prove both the rule that refused and the limit filled in, as in "min 4".
  Localization::Load("guild_min_name=min {0}\nguild_max_name=max {0}\nguild_name_censored=censored\n");
  struct Case {
    const char* name;
    const char* refusal;
  };
  // An ideograph counts as two columns: 公会 has width 4 and just passes, eight ideographs make 16
  // and pass, nine make 18 and are refused. "!!!!" is wide enough, so it gets as far as the
  // pattern, which refuses a name without a letter; "ab!!" and "ab  " pass because they hold some.
  // An empty refusal means the name is accepted.
  for (const Case& c : {Case{"abc", "min 4"}, Case{"公会", ""}, Case{"abcd", ""}, Case{"一二三四五六七八", ""},
                        Case{"一二三四五六七八九", "max 16"}, Case{"ab!!", ""}, Case{"!!!!", "censored"},
                        Case{"  ..", "censored"}, Case{"ab  ", ""}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GuildProfile::CheckName(c.name), c.refusal);
  }
  // The texts are static state shared with the tests that run afterwards, so they are emptied
  // again here.
  Localization::Load("");
}

TEST(GuildProfileRulesTest, TextsAreCheckedAnnouncementFirstInUtf16Units) {
  Localization::Load("guild_announcement_invalid=announcement\nguild_introduction_invalid=introduction\n");
  // Each pair sits on its limit and one past it: 60 units for the introduction, 150 for the
  // announcement.
  const std::string intro60(60, 'a'), intro61(61, 'a'), news150(150, 'b'), news151(151, 'b');
  EXPECT_EQ(GuildProfile::CheckTexts(intro60, news150), "");
  EXPECT_EQ(GuildProfile::CheckTexts(intro61, news150), "introduction");
  // Both texts are too long here, and a single refusal comes back. It is the announcement's,
  // although the introduction is the first argument.
  EXPECT_EQ(GuildProfile::CheckTexts(intro61, news151), "announcement");
  // A character outside the basic plane takes two units.
  std::string emoji;
  // Thirty of these characters are 120 bytes in UTF-8 but 60 units in UTF-16, so they just fit.
  // Counting bytes would refuse them, and counting characters would wrongly let the extra "a"
  // below through as the 31st; in units it is the 61st.
  for (int i = 0; i < 30; ++i) emoji += "\xF0\x9F\x98\x80";
  EXPECT_EQ(GuildProfile::Utf16Length(emoji), 60);
  EXPECT_EQ(GuildProfile::CheckTexts(emoji + "a", ""), "introduction");
  Localization::Load("");
}

TEST(GuildProfileRulesTest, LevelLimitStepsByTenWithinZeroAndHundred) {
  struct Case {
    int16_t from;
    bool up;
    int16_t to;
  };
  // The step is added to the value as it stands, without rounding to a multiple of ten: 35 goes to
  // 45 or 25. The result is then held in range, so 95 + 10 = 105 becomes 100 and 5 - 10 = -5
  // becomes 0.
  for (const Case& c : {Case{95, true, 100}, Case{100, true, 100}, Case{5, false, 0}, Case{35, true, 45},
                        Case{35, false, 25}, Case{0, false, 0}}) {
    SCOPED_TRACE(testing::Message() << c.from << (c.up ? "+" : "-"));
    EXPECT_EQ(GuildProfile::StepLevelLimit(c.from, c.up), c.to);
  }
}

TEST(GuildProfileRulesTest, RecommendedPagesWrapPastRank99AndNeverReachBeyondIt) {
  // The finder asks for four guilds at a time. A page from 97 would cover 97 to 100 and pass rank
  // 99, so starts 97 to 99 are pulled back to 96, whose page is 96 to 99. From 100 on the list
  // starts over at 1.
  for (const auto& [rank, start] :
       std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {5, 5}, {96, 96}, {97, 96}, {99, 96}, {100, 1}, {250, 1}}) {
    SCOPED_TRACE(rank);
    EXPECT_EQ(GuildProfile::RecommendStart(rank), start);
  }
}

// ---- The screens ------------------------------------------------------------------------

void FixedText(TestFrame& frame, std::u16string_view text, std::size_t units) {
  // Writes exactly the given number of UTF-16 units whatever the text's length: a shorter text is
  // padded with zeros and a longer one is cut. The fields after it therefore stay at the same
  // place in the record.
  for (std::size_t i = 0; i < units; ++i) frame.U16(i < text.size() ? text[i] : u'\0');
}

// The tests fill this by position, as in {7, u"Oaks", u"Hi all", true, 30, 2, u"News"}, so
// reordering the fields would silently change their meaning. The defaults let a test stop after
// the last value it cares about.
struct Guild {
  int32_t id;
  std::u16string name;
  std::u16string intro;
  bool needCheck = false;
  // Unsigned, as in the record, so that a test can store a limit such as 40000 that a signed
  // 16-bit field could not hold.
  uint16_t limit = 0;
  int16_t icon = 0;
  std::u16string news;
};

// A GuildInfo record as the server writes it.
void WriteGuild(TestFrame& frame, const Guild& g) {
  // The record has no field names or lengths, so order and width are all the reader has to go by.
  // One value written too wide or too narrow would shift everything behind it, the three texts
  // included.
  frame.I32(g.id).I16(3).I32(kMe).U16(5).Bool(g.needCheck).U16(g.limit).I16(g.icon);
  frame.I64(0).I64(kNow - 86400).I64(0).I64(0).I32(0).I32(0).I32(0).I64(0);
  // The widths are one unit more than the longest texts the rules allow (16, 60 and 150), which
  // leaves a closing zero even after a text of full length.
  FixedText(frame, g.name, 17);
  FixedText(frame, g.intro, 61);
  FixedText(frame, g.news, 151);
}

// Short stand-alone words instead of real sentences, so a popup's text names the rule that raised
// it. The guild_server_error texts end in the result code of a reply: a reply with code 3 is
// expected to show "taken".
constexpr const char* kTexts =
    "guild_min_name=min {0}\nguild_name_censored=censored\nguildguide_join=Join\nguildguide_submited=Applied\n"
    "guildguide_apply=Apply\n"
    "guild_level=Lv.{0}\nguild_info_saved=Saved\nguild_input_count={0}/{1}\nguild_level_limited=level\n"
    "guild_leave_too_short=wait {0}\nguild_application_too_mush=open {0} for {1}\nguild_server_error_6=applied\n"
    "guild_server_error_3=taken\nguild_submit_success=submitted\nguild_application_pass_tips=accepted\n"
    "purchase_not_enough_money=short {0}\nguild_announcement_invalid=announcement\n"
    "guild_introduction_invalid=introduction\nguild_no_permission=no permission\nguildguide_check_join=check\n"
    "guildguide_free_join=free\nspan_day=d\nspan_hour=h\n";

// Clock, texts, player, guild caches, input blocker and world connection are reached through
// static calls and would leak from one test into the next. The constructor therefore puts each
// into a known state and the destructor undoes it. Tests then follow one pattern: push server
// frames, act on the screen, and look at what was sent.
class GuildScreensTest : public ScreenTest {
 protected:
  GuildScreensTest() {
    Clock::Install(mClock);
    ServerReplication::Reset();
    // Recorded after the reset, which would otherwise wipe it. The join interval and the leave
    // times in the tests are counted from this server time.
    ServerReplication::RecordServerTime(kNow);
    RegisterUIWidgetsComponents();
    RegisterGuildComponents();
    LoadSampleTables();
    Localization::Load(kTexts);
    LocalPlayer::Clear();  // a fresh account record
    LocalPlayer::Setup(kMe, 7);
    // The two guild caches are components, so they need an object to live on. They are in place
    // before SetUp connects, and thus before a server frame can arrive for them.
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalGuild>();
    (void)caches->AddComponent<GuildInfoCache>();
    // Requests call an input blocker; this one does nothing, so a request in flight leaves the
    // screen open to the next tap of the test. The destructor removes it again.
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    InstallGuildHooks();
  }
  // mClient is null until this has run, so the helpers that push or read frames can be used from
  // the test bodies but not from the constructor.
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();
  }
  ~GuildScreensTest() override {
    ServerRequest::SetInputBlocker(nullptr);
    // The world proxy belongs to its manager and outlives the fixture, while mServer is destroyed
    // right after this body. The connection is therefore ended and the proxy updated first, before
    // the caches its messages feed are cleared.
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    LocalGuild::Clear();
    GuildInfoCache::Clear();
    LocalPlayer::Clear();
    ServerReplication::Reset();
    Localization::Load("");
    Clock::InstallSystem();
  }

  // The frames go out over the real loopback connection, with the screens stepped while they
  // travel. The three further steps give the screens time to react, so callers can check the
  // result straight away.
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
    Step(3);
  }
  // Reading moves the mark: a frame is returned by one call and is gone for the next. Tests call
  // this and drop the result just before an action, so that requests sent while a screen opened
  // are not counted as the action's.
  std::vector<ReceivedFrame> Sent() { return test_support::SentSinceLastLook(mWorld, *mClient); }
  // The bodies of the requests of one message sent since the last look.
  std::vector<std::vector<uint8_t>> SentBodies(PlayerMessage message) {
    // The look takes in all messages and the others are discarded here. Asking for two different
    // messages one after the other would therefore find nothing for the second, unless something
    // was sent in between.
    std::vector<std::vector<uint8_t>> found;
    for (const ReceivedFrame& frame : Sent())
      if (frame.id == Id(message)) found.emplace_back(frame.body().begin(), frame.body().end());
    return found;
  }
  static TestFrame Recommend(int32_t maxRank, const std::vector<int32_t>& ids) {
    TestFrame frame(Id(PlayerMessage::GuildGetRecommendList));
    // The highest rank of the page comes first and decides where the next refresh starts. The ids
    // follow behind a 32-bit count, unlike the search reply, whose count has 16 bits.
    frame.I32(maxRank).I32(static_cast<int32_t>(ids.size()));
    for (int32_t id : ids) frame.I32(id);
    return frame;
  }
  static TestFrame Search(const std::vector<Guild>& guilds) {
    TestFrame frame(Id(PlayerMessage::GuildSearch));
    frame.I16(static_cast<int16_t>(guilds.size()));
    for (const Guild& g : guilds) WriteGuild(frame, g);
    return frame;
  }
  // The player's own guild, with the player at the position.
  static TestFrame OwnGuild(const Guild& g, int16_t position) {
    TestFrame frame(Id(PlayerMessage::GuildGet));
    WriteGuild(frame, g);
    // Behind the guild record comes a single member entry that ties the player's id to the
    // position. In these tests positions 1 and 2 may edit the guild's info and position 3 may not.
    frame.I16(1).I32(g.id).I32(7).I32(kMe).I16(position).I16(0).I32(0).I64(0).I64(0);
    return frame.I16(0).I16(0);
  }

  // The guild rules of the server configuration (every other value 0).
  static void SetGuildRules(int32_t createCost, int32_t joinInterval, int32_t maxApplications, int32_t expiry) {
    std::vector<uint8_t> body = test_support::EmptyConfiguration();
    // The place of the guild values is searched for, not written down as a number: the predicate
    // recognises the byte at which a 1 turns up as the creation cost. Fields added earlier in the
    // configuration thus do not break the helper.
    const std::size_t at = test_support::ConfigurationOffset(
        body, [](const ServerConfiguration& c) { return c.mGuildModule.mCreateCostGold == 1; });
    // If no place was found, the writes below would run past the end of the body.
    ASSERT_LT(at, body.size());
    std::size_t i = at;
    // Five neighbouring 32-bit values, lowest byte first; 86400, which is 0x15180, becomes 80 51
    // 01 00. The fixed 0 keeps the place of a value between the maximum and the expiry that these
    // tests do not set.
    for (int32_t value : {createCost, joinInterval, maxApplications, 0, expiry})
      for (int b = 0; b < 4; ++b) body[i++] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * b));
    NetReader reader(body);
    ServerReplication replication;
    replication.HandleServerConfigurationLoad(reader);
    // Reading back the third and fifth value proves that the five really lie side by side. A field
    // inserted between them would show up here and not as a puzzling failure in a screen test.
    ASSERT_EQ(ServerReplication::guildModule().mMaxApplication, maxApplications);
    ASSERT_EQ(ServerReplication::guildModule().mApplicationExpireTime, expiry);
  }
  // The account is handed out read-only, but the tests need to set level, gold and leave time
  // without a server message for each. The reference is fetched anew at each use, since clearing
  // the player makes a fresh record.
  static DataStructure::AccountInfo& Account() {
    return const_cast<DataStructure::AccountInfo&>(*LocalPlayer::accountInfo());
  }
  // The player's open applications, to exactly these guilds.
  static void SetApplications(const std::vector<int32_t>& guilds) {
    // Removes the front entry by its guild id until none is left, so earlier applications cannot
    // count towards the maximum in the next case.
    while (!LocalPlayer::myApplications().empty())
      LocalPlayer::RemoveMyApplications(LocalPlayer::myApplications().front().mGuildID);
    for (int32_t guild : guilds) {
      DataStructure::PlayerApplication app;
      app.mGuildID = guild;
      // Stamped with the current time, which keeps the application well inside the expiry of one
      // or two days that the tests set.
      app.mTime = kNow;
      LocalPlayer::AddMyApplication(app);
    }
  }
  // The leading flag separates the two successful replies: true means the application waits for
  // review and carries its time, false means the player is in at once and the reply ends after the
  // guild id.
  static TestFrame SubmitQueued(int32_t guild) {
    TestFrame frame(Id(PlayerMessage::GuildSubmitApplication));
    frame.Bool(true).I16(0).I32(guild).I64(kNow);
    return frame;
  }
  static TestFrame SubmitJoined(int32_t guild) {
    TestFrame frame(Id(PlayerMessage::GuildSubmitApplication));
    frame.Bool(false).I16(0).I32(guild);
    return frame;
  }
  // The guild ids of the application requests sent since the last look.
  std::vector<int32_t> Applied() {
    std::vector<int32_t> guilds;
    for (const auto& body : SentBodies(PlayerMessage::GuildSubmitApplication)) {
      // The guild id is the first field of the request, so the rest of the body need not be read.
      NetReader reader(body);
      guilds.push_back(reader.ReadI32());
    }
    return guilds;
  }
  // Closes the popup on top, if any, and returns its text.
  std::string DismissPopup() {
    // The text has to be read before the tap, because the tap closes the box. Without a popup the
    // result is "<no popup>", which lets a table of cases expect silence like any other text.
    const std::string text = PopupText();
    if (UISystem::Get<UISystemPopupBox>()) TapPopup("ButtonOK");
    return text;
  }
  static bool CancelShown() {
    const UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    // With no box open there is nothing to search and the answer is false. The button is judged
    // within its whole hierarchy, so one that is itself active under a hidden parent does not
    // count as shown.
    const GameObject* cancel = box ? box->gameObject().Find("Window/ButtonLayout/ButtonCancel") : nullptr;
    return cancel && cancel->activeInHierarchy();
  }

  // Returns null if the finder did not open, which is why the tests assert the result before they
  // use it. The steps let it finish opening and send its first request.
  UISystemGuildGuide* OpenGuide() {
    UISystemGuildGuide::Show();
    Step(4);
    return UISystem::Get<UISystemGuildGuide>();
  }
  // The path is relative to the screen. The failed assertion ends this helper alone, so a tap on a
  // missing or unreachable control is reported with its path while the test itself carries on.
  void TapAt(const UISystem& screen, const std::string& path) {
    ASSERT_TRUE(Tap(screen.gameObject().Path() + "/" + path)) << path;
    Step(2);
  }
  static void Type(const UISystem& screen, const std::string& path, const std::string& text) {
    // Replaces the whole text of the field in one go instead of typing keys. The screen still
    // learns of the change: in the search test the clear button appears after this call.
    InputField* input = screen.gameObject().GetComponentAt<InputField>(path);
    ASSERT_NE(input, nullptr) << path;
    input->SetText(text);
  }

  // Members are initialised before the constructor body runs, so the clock already exists when it
  // is installed there. The time is the Unix epoch in ticks plus kNow seconds turned into ticks.
  std::shared_ptr<FakeClock> mClock =
      std::make_shared<FakeClock>(DateTime::kUnixEpochTicks + kNow * DateTime::kTicksPerSecond, 0);
  TcpServerProxy& mWorld = ServerProxyManager::worldServerProxy();
  TestServer mServer;
  TestConnection* mClient = nullptr;
};

TEST_F(GuildScreensTest, TheFinderAsksFromRankOneAndItsRefreshWrapsAt99) {
  UISystemGuildGuide* screen = OpenGuide();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->tab(), UISystemGuildGuide::Tab::Recommend);
  // Turns the requests since the last look into pairs of start rank and count. Comparing the whole
  // list also catches a request sent twice.
  const auto asked = [this] {
    std::vector<std::pair<int32_t, int32_t>> pages;
    for (const auto& body : SentBodies(PlayerMessage::GuildGetRecommendList)) {
      NetReader reader(body);
      const int32_t start = reader.ReadI32();
      pages.emplace_back(start, reader.ReadI32());
    }
    return pages;
  };
  EXPECT_EQ(asked(), (std::vector<std::pair<int32_t, int32_t>>{{1, 4}}));
  struct Case {
    int32_t maxRank;
    int32_t next;
  };
  // The reply's highest rank is where the next page begins: 5 continues at 5, 97 is pulled back to
  // 96, and 100 starts over at 1. One screen is used throughout, so the latest reply has to
  // replace the rank before it.
  for (const Case& c : {Case{5, 5}, Case{97, 96}, Case{100, 1}}) {
    SCOPED_TRACE(c.maxRank);
    Push({Recommend(c.maxRank, {})});
    TapAt(*screen, "Window/RecommendRoot/buttonRefresh");
    EXPECT_EQ(asked(), (std::vector<std::pair<int32_t, int32_t>>{{c.next, 4}}));
  }
  // The rank lives in the screen: opened again, it asks from rank 1.
  Push({Recommend(41, {})});
  // The reply just before this put the screen's rank at 41. Had that outlived the screen, the
  // request after reopening would start at 41 and not at 1.
  screen->Close(0.0f);
  Step(30);
  ASSERT_NE(OpenGuide(), nullptr);
  EXPECT_EQ(asked(), (std::vector<std::pair<int32_t, int32_t>>{{1, 4}}));
}

TEST_F(GuildScreensTest, AnEmptyPageShowsItsMarkerAndARecommendedPageOneRowPerGuild) {
  UISystemGuildGuide* screen = OpenGuide();
  ASSERT_NE(screen, nullptr);
  Push({Recommend(5, {})});
  const GameObject* empty = screen->gameObject().Find("Window/RecommendRoot/Empty");
  ASSERT_NE(empty, nullptr);
  // The marker is checked in both directions: shown for a page without guilds, and hidden again
  // below once a page with two guilds arrives.
  EXPECT_TRUE(empty->activeSelf());
  EXPECT_TRUE(screen->recommendList().empty());
  Push({Recommend(5, {21, 22})});
  EXPECT_FALSE(empty->activeSelf());
  ASSERT_EQ(screen->recommendList().size(), 2u);
  // The rows ask the guild info cache for their guilds.
  int infoAsks = 0;
  for (const ReceivedFrame& frame : Sent()) infoAsks += frame.id == Id(PlayerMessage::GuildGetInfo);
  // How the two rows' questions are grouped into requests is left open, so one request is enough.
  EXPECT_GE(infoAsks, 1);
}

TEST_F(GuildScreensTest, GuildNamesAndIntroductionsFromTheServerAreShownEscapedNotAsMarkupOrPatterns) {
  UISystemGuildGuide* screen = OpenGuide();
  ASSERT_NE(screen, nullptr);
  TapAt(*screen, "Window/TabBar/Seek");
  // The name and the introduction hold both kinds of danger: tags that rich text would swallow,
  // and braces that a text pattern would fill in or trip over, including a lone opening brace.
  Push({Search({{23, u"<b>Bold</b>{0}", u"Markup <i>x</i> {2} {"}})});
  ASSERT_EQ(screen->searchResult().size(), 1u);
  GameObject* row = screen->searchResult()[0]->root();
  ASSERT_NE(row, nullptr);
  const Text* name = row->GetComponentAt<Text>("Info/GuildName");
  const Text* intro = row->GetComponentAt<Text>("Introduction");
  ASSERT_NE(name, nullptr);
  ASSERT_NE(intro, nullptr);
  // Compares what a player would read, not the stored string, since escaping may add characters to
  // that. The stored string is printed if the check fails.
  EXPECT_EQ(ShownText(name), "<b>Bold</b>{0}") << name->text();
  EXPECT_EQ(ShownText(intro), "Markup <i>x</i> {2} {") << intro->text();
}

TEST_F(GuildScreensTest, CreationRefusesAThreeLetterNameAndSendsTwoIdeographsWithTheChosenProfile) {
  UISystemGuildGuide* screen = OpenGuide();
  ASSERT_NE(screen, nullptr);
  (void)Sent();
  TapAt(*screen, "Window/TabBar/Create");
  const std::string top = "Window/CreateRoot/top/";
  // Width 3, one short of the minimum. The refusal must come from the client alone, so the check
  // below also demands that no creation request went out.
  Type(*screen, top + "guildName", "abc");
  TapAt(*screen, "Window/CreateRoot/buttonCreate");
  EXPECT_EQ(PopupText(), "min 4");
  EXPECT_TRUE(SentBodies(PlayerMessage::GuildCreate).empty());
  // The popup lies over the finder and has to go before the finder's controls can be tapped again.
  TapPopup("ButtonOK");

  Type(*screen, top + "guildName", "公会");
  Type(*screen, "Window/CreateRoot/introduction/Input", "Hi");
  TapAt(*screen, top + "JoinPermission/bg/btnOn");
  // Two presses raise the limit from 0 to 10 and then 20, the value expected at the end of the
  // request.
  TapAt(*screen, top + "LevelLimit/bg/btnPlus");
  TapAt(*screen, top + "LevelLimit/bg/btnPlus");
  // A badge chosen in the picker; another tapped and closed keeps it.
  TapAt(*screen, top + "buttonChangeIcon");
  TapAt(*screen, "Window/BadgeSelection/Scrollview/Viewport/Content/Badge3");
  TapAt(*screen, "Window/BadgeSelection/buttonOK");
  TapAt(*screen, top + "buttonChangeIcon");
  TapAt(*screen, "Window/BadgeSelection/Scrollview/Viewport/Content/Badge5");
  TapAt(*screen, "Window/BadgeSelection/buttonClose");
  // The picker's choice takes effect with OK: badge 3 was confirmed, while badge 5 was tapped and
  // then left through the close button.
  EXPECT_EQ(screen->profile().curFlag, 3);
  TapAt(*screen, "Window/CreateRoot/buttonCreate");
  const auto bodies = SentBodies(PlayerMessage::GuildCreate);
  ASSERT_EQ(bodies.size(), 1u);
  TestFrame expected(Id(PlayerMessage::GuildCreate));
  // Name, introduction and an empty announcement, then the permission as a 16-bit 1, the badge and
  // the limit. The editor's request further down differs: it sends the permission as a single flag
  // and puts the limit before the badge.
  expected.Utf16(u"公会").Utf16(u"Hi").Utf16(u"").I16(1).I16(3).I16(20);
  const std::vector<uint8_t> frame = expected.bytes();
  // A built frame starts with four bytes that a received body does not include, so they are
  // skipped before the two are compared.
  const std::vector<uint8_t> want(frame.begin() + 4, frame.end());
  EXPECT_EQ(test_support::Hex(bodies[0]), test_support::Hex(want));
}

TEST_F(GuildScreensTest, TheInfoEditorSendsNothingWhenUnchangedAndTheEditedFlagWithTheStoredTexts) {
  Push({OwnGuild({7, u"Oaks", u"Hi all", true, 30, 2, u"Raid at nine"}, 1)});
  UISystemGuildInfo::Show();
  Step(4);
  UISystemGuildInfo* screen = UISystem::Get<UISystemGuildInfo>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->canModify());
  (void)Sent();
  TapAt(*screen, "Window/Content/buttonSave");
  EXPECT_TRUE(SentBodies(PlayerMessage::GuildModifyInfo).empty());
  // The player gets the same confirmation as after a real save, although nothing was sent.
  EXPECT_EQ(PopupText(), "Saved");
  Step(30);
  EXPECT_EQ(UISystem::Get<UISystemGuildInfo>(), nullptr) << "a save without changes closes the editor";

  UISystemGuildInfo::Show();
  Step(4);
  screen = UISystem::Get<UISystemGuildInfo>();
  ASSERT_NE(screen, nullptr);
  TapAt(*screen, "Window/Content/top/buttonChangeIcon");
  TapAt(*screen, "Window/BadgeSelection/Scrollview/Viewport/Content/Badge4");
  TapAt(*screen, "Window/BadgeSelection/buttonOK");
  TapAt(*screen, "Window/Content/buttonSave");
  const auto bodies = SentBodies(PlayerMessage::GuildModifyInfo);
  ASSERT_EQ(bodies.size(), 1u);
  TestFrame expected(Id(PlayerMessage::GuildModifyInfo));
  // Just the badge was changed, from 2 to 4, yet the request carries the whole profile. The
  // untouched texts, permission and limit have to come from the stored record, or saving a badge
  // would erase them.
  expected.Utf16(u"Hi all").Utf16(u"Raid at nine").Bool(true).I16(30).I16(4);
  const std::vector<uint8_t> frame = expected.bytes();
  EXPECT_EQ(test_support::Hex(bodies[0]), test_support::Hex(std::vector<uint8_t>(frame.begin() + 4, frame.end())));
}

TEST_F(GuildScreensTest, AMemberWithoutModifyInfoSeesNoEditControls) {
  Push({OwnGuild({7, u"Oaks", u"Hi all", false, 0, 1, u""}, 3)});
  UISystemGuildInfo::Show();
  Step(4);
  UISystemGuildInfo* screen = UISystem::Get<UISystemGuildInfo>();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->canModify());
  // The controls still exist in the scene but are switched off. Finding each of them first makes
  // sure that a mistyped path fails instead of passing as hidden.
  for (const char* path :
       {"Window/Content/buttonSave", "Window/Content/top/buttonChangeIcon", "Window/Content/top/LevelLimit/bg/btnPlus",
        "Window/Content/top/JoinPermission/bg/btnOn", "Window/Content/introduction/Input/counter"}) {
    const GameObject* object = screen->gameObject().Find(path);
    ASSERT_NE(object, nullptr) << path;
    EXPECT_FALSE(object->activeSelf()) << path;
  }
  const InputField* intro = screen->gameObject().GetComponentAt<InputField>("Window/Content/introduction/Input");
  ASSERT_NE(intro, nullptr);
  // The introduction stays readable for such a member; the field just takes no input.
  EXPECT_FALSE(intro->interactable());
  EXPECT_EQ(intro->text(), "Hi all");
}

// ---- The finder handing over to the hub -------------------------------------------------

TEST_F(GuildScreensTest, TheFinderGivesWayToTheHubOnlyWhenThePlayerEndsUpInAGuild) {
  TestFrame created(Id(PlayerMessage::GuildCreate));
  created.I16(0).I32(31);
  TestFrame refused(Id(PlayerMessage::GuildCreate));
  refused.I16(3).I32(0);
  // Differs from the frame below it in the player whose application was accepted: this one names
  // the local player, the other a stranger with id 5301. The finder may react to the first alone.
  TestFrame accepted(Id(PlayerMessage::GuildProcessRequest));
  accepted.I32(7).Bool(true).I32(kMe).I32(5300).I64(kNow).I16(0);
  TestFrame otherAccepted(Id(PlayerMessage::GuildProcessRequest));
  otherAccepted.I32(7).Bool(true).I32(5301).I32(5300).I64(kNow).I16(0);
  // Each message alone, to a finder opened afresh: the hub opens in its place or not,
  // and the popup then on top.
  struct Case {
    const char* what;
    TestFrame frame;
    bool hub;
    const char* popup;
  };
  const Case cases[] = {
      {"the own guild record", OwnGuild({7, u"橡樹Oaks", u"Hi", false, 0, 1, u""}, 1), true, "<no popup>"},
      {"a creation that succeeded", {created}, true, "<no popup>"},
      {"the own application accepted", {accepted}, true, "accepted"},
      {"a creation the server refused", {refused}, false, "taken"},
      {"another player's application accepted", {otherAccepted}, false, "<no popup>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before may have put the player into a guild. Both the cached guild and the guild id
    // on the account are reset, so each finder opens for a player without one.
    LocalGuild::Clear();
    LocalPlayer::UpdateGuild(0);
    ASSERT_NE(OpenGuide(), nullptr);
    Push({c.frame});
    Step(30);
    UISystemGuild* hub = UISystem::Get<UISystemGuild>();
    EXPECT_EQ(UISystem::Get<UISystemGuildGuide>() == nullptr, c.hub) << "the finder closes only for the hub";
    ASSERT_EQ(hub != nullptr, c.hub);
    EXPECT_EQ(PopupText(), c.popup);
    // The hub's own preparation holds taps: the boxes are closed directly.
    while (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) {
      box->Close(0.0f);
      Step(3);
    }
    if (hub) {
      // Of these messages, the own guild record is the one that brings a name; after the others
      // the hub opens without it, so there is nothing to compare.
      if (c.frame.id() == Id(PlayerMessage::GuildGet)) {
        const Text* name = hub->gameObject().GetComponentAt<Text>("top/name");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(ShownText(name), "橡樹Oaks") << "the hub is drawn with the new guild";
      }
      hub->Close(0.0f);
    } else if (UISystemGuildGuide* finder = UISystem::Get<UISystemGuildGuide>()) {
      finder->Close(0.0f);
    }
    Step(30);
  }
}

// ---- Joining a guild --------------------------------------------------------------------

TEST_F(GuildScreensTest, JoiningChecksTheLevelTheJoinIntervalAndTheOpenApplicationsInThatOrder) {
  // Interval and expiry differ on purpose: the popups read "1d" and "2d", which shows that each
  // text took its time from the right rule.
  constexpr int32_t kInterval = 86400;
  constexpr int32_t kExpiry = 2 * 86400;
  SetGuildRules(500, kInterval, 3, kExpiry);
  struct Case {
    const char* what;
    int16_t level;
    uint16_t limit;
    int64_t leftAgo;                    // seconds since the player left a guild; -1 never
    std::vector<int32_t> pending;       // applications when the row was drawn
    std::vector<int32_t> pendingSince;  // applications added after it was drawn
    const char* popup;
    bool cancel;  // the box has its default buttons
    bool sent;
  };
  // The boundaries are inclusive for the player: level 40 meets a limit of 40, and a leave exactly
  // 86400 seconds ago no longer blocks. The last two rows break several rules at once, and the
  // popup shows which is checked first: level, then interval, then open applications.
  const Case cases[] = {
      {"level below the limit", 39, 40, -1, {}, {}, "level", false, false},
      {"level at the limit", 40, 40, -1, {}, {}, "<no popup>", false, true},
      {"too soon after leaving", 50, 0, 100, {}, {}, "wait 1d", false, false},
      {"the interval just passed", 50, 0, kInterval, {}, {}, "<no popup>", false, true},
      {"the open applications at the maximum", 50, 0, -1, {31, 32, 33}, {}, "open 3 for 2d", true, false},
      {"one below the maximum", 50, 0, -1, {31, 32}, {}, "<no popup>", false, true},
      {"already applied: the row does nothing", 50, 0, -1, {23}, {}, "<no popup>", false, false},
      {"applied since the row was drawn", 50, 0, -1, {}, {23}, "applied", true, false},
      {"the level checked before the interval", 39, 40, 100, {31, 32, 33}, {}, "level", false, false},
      {"the interval checked before the applications", 50, 0, 100, {31, 32, 33}, {}, "wait 1d", false, false},
  };
  UISystemGuildGuide* screen = OpenGuide();
  ASSERT_NE(screen, nullptr);
  TapAt(*screen, "Window/TabBar/Seek");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Account().mLevel = c.level;
    // A leave time of 0 stands for a player who never left a guild. Otherwise the time is counted
    // back from the server time of this very case.
    Account().mLastLeaveGuildTime = c.leftAgo < 0 ? 0 : ServerReplication::serverTime() - c.leftAgo;
    // Set before the search reply draws the row, so the row already knows about these
    // applications. With guild 23 among them its button is disabled and the tap has no effect.
    SetApplications(c.pending);
    Push({Search({{23, u"Elms", u"", true, c.limit}})});
    ASSERT_EQ(screen->searchResult().size(), 1u);
    // Changed after the row was drawn, so its button is still enabled. The tap gets through, and
    // the check at that moment has to notice the application and refuse without sending.
    for (int32_t guild : c.pendingSince) SetApplications({guild});
    (void)Sent();
    TapAt(*screen, "Window/SeekRoot/Scrollview/Viewport/Content/Guild23/buttonJoin");
    // Looked at before the popup is dismissed, since afterwards there is no box left to inspect.
    EXPECT_EQ(CancelShown(), c.cancel);
    EXPECT_EQ(DismissPopup(), c.popup);
    EXPECT_EQ(Applied(), c.sent ? std::vector<int32_t>{23} : std::vector<int32_t>{});
  }
}

TEST_F(GuildScreensTest, APendingApplicationMarksItsGuildOnBothPagesAndAFreeJoinWaitsForTheGuildRecord) {
  SetGuildRules(500, 86400, 3, 86400);
  Account().mLevel = 50;
  UISystemGuildGuide* screen = OpenGuide();
  ASSERT_NE(screen, nullptr);
  TapAt(*screen, "Window/TabBar/Seek");
  // The search caches its guilds, so the recommended rows of the same guilds fill at once.
  // Elms and Firs review their applications; Pines lets anyone in.
  Push({Search({{23, u"Elms", u"", true}, {24, u"Pines", u""}, {25, u"Firs", u"", true}})});
  // The same three guilds in another order than in the search, so marking a row by its index
  // instead of its guild id would hit the wrong one.
  Push({Recommend(5, {24, 23, 25})});
  ASSERT_EQ(screen->recommendList().size(), 3u);
  (void)Sent();
  TapAt(*screen, "Window/SeekRoot/Scrollview/Viewport/Content/Guild23/buttonJoin");
  EXPECT_EQ(Applied(), std::vector<int32_t>{23});
  EXPECT_EQ(PopupText(), "<no popup>") << "nothing is shown before the reply";
  Push({SubmitQueued(23)});
  EXPECT_EQ(DismissPopup(), "submitted");
  // Both pages must agree although the application was made on the search page alone. Guild 23
  // reads "Applied" and is disabled; 25 reviews applicants and reads "Apply"; 24 is open and reads
  // "Join".
  for (const auto* list : {&screen->recommendList(), &screen->searchResult()})
    for (const auto& entry : *list) {
      SCOPED_TRACE(entry->guildID());
      const bool applied = entry->guildID() == 23;
      EXPECT_EQ(entry->submitted(), applied);
      ASSERT_NE(entry->buttonJoin(), nullptr);
      EXPECT_EQ(entry->buttonJoin()->interactable(), !applied);
      const Text* label = entry->root()->GetComponentAt<Text>("buttonJoin/Label");
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text(), applied ? "Applied" : entry->guildID() == 25 ? "Apply" : "Join");
    }

  TapAt(*screen, "Window/SeekRoot/Scrollview/Viewport/Content/Guild24/buttonJoin");
  EXPECT_EQ(Applied(), std::vector<int32_t>{24});
  Push({SubmitJoined(24)});
  EXPECT_EQ(PopupText(), "<no popup>");
  // The reply puts the guild id on the account at once, but the hub needs the guild's full record
  // to be drawn, so the finder stays open until that arrives.
  EXPECT_EQ(LocalPlayer::accountInfo()->mGuild, 24);
  EXPECT_NE(UISystem::Get<UISystemGuildGuide>(), nullptr) << "the finder waits for the guild record";
}

TEST_F(GuildScreensTest, ComingBackIntoFocusRedrawsTheListPageAndTheCreationPageKeepsItsInputs) {
  UISystemGuildGuide* screen = OpenGuide();
  ASSERT_NE(screen, nullptr);
  // Opens a popup over the finder and closes it again, so that the finder loses the focus and
  // regains it.
  const auto overAndBack = [this] {
    if (UISystemPopupBox* box = UISystemPopupBox::Show("over")) {
      box->SetButtonLayout(1);
      box->nonValueChanging = false;
    }
    Step(4);
    TapPopup("ButtonOK");
  };
  TapAt(*screen, "Window/TabBar/Seek");
  Push({Search({{23, u"Elms", u""}})});
  ASSERT_EQ(screen->searchResult().size(), 1u);
  // The row was drawn while nothing was pending. The application added next reaches it only
  // through the redraw when the focus returns.
  EXPECT_FALSE(screen->searchResult()[0]->submitted());
  SetApplications({23});  // applied to from another screen, over the finder
  overAndBack();
  ASSERT_EQ(screen->searchResult().size(), 1u);
  EXPECT_TRUE(screen->searchResult()[0]->submitted());
  EXPECT_FALSE(screen->searchResult()[0]->buttonJoin()->interactable());

  TapAt(*screen, "Window/TabBar/Create");
  Type(*screen, "Window/CreateRoot/top/guildName", "Oaks");
  TapAt(*screen, "Window/CreateRoot/top/LevelLimit/bg/btnPlus");
  overAndBack();
  const InputField* name = screen->gameObject().GetComponentAt<InputField>("Window/CreateRoot/top/guildName");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), "Oaks");
  // One press, from 0 to 10. A page that was rebuilt on return would show 0 here and an empty name
  // above.
  EXPECT_EQ(screen->profile().curLimitLevel, 10);
}

TEST_F(GuildScreensTest, ARecommendedGuildWhoseInfoHasNotComeLooksDisabledUntilItComes) {
  SetGuildRules(500, 86400, 3, 86400);
  Account().mLevel = 50;
  UISystemGuildGuide* screen = OpenGuide();
  ASSERT_NE(screen, nullptr);
  // Neither guild has its info cached: 41 gets it later in the test, while 0 is an id for which
  // none arrives.
  Push({Recommend(5, {41, 0})});
  ASSERT_EQ(screen->recommendList().size(), 2u);
  (void)Sent();
  const std::string rows = "Window/RecommendRoot/Scrollview/Viewport/Content/";
  for (const auto& entry : screen->recommendList()) {
    SCOPED_TRACE(entry->guildID());
    ASSERT_NE(entry->buttonJoin(), nullptr);
    EXPECT_FALSE(entry->buttonJoin()->interactable());
    // Calls the handler directly, past the disabled button, to show that the handler itself also
    // refuses while the info is missing.
    entry->OnButtonJoin();
    Step(2);
    EXPECT_EQ(PopupText(), "<no popup>");
    EXPECT_TRUE(Applied().empty());
  }
  const auto label = [&](std::size_t row) {
    const Text* text = screen->recommendList()[row]->root()->GetComponentAt<Text>("buttonJoin/Label");
    return text ? text->text() : "<no label>";
  };
  EXPECT_EQ(label(0), "Join") << "nothing is known of the guild's joining yet";
  TestFrame info(Id(PlayerMessage::GuildGetInfo));
  WriteGuild(info, {41, u"Firs", u"", true});
  Push({info});
  // Taken from the list after the info has arrived, so the checks look at the row as it is shown
  // now.
  const UISystemGuildGuide::GuildEntry& firs = *screen->recommendList()[0];
  EXPECT_TRUE(firs.buttonJoin()->interactable()) << "the info has come";
  EXPECT_EQ(label(0), "Apply") << "Firs reviews its applications";
  EXPECT_FALSE(screen->recommendList()[1]->buttonJoin()->interactable()) << "no info ever comes for id 0";
  TapAt(*screen, rows + "Guild41/buttonJoin");
  EXPECT_EQ(Applied(), std::vector<int32_t>{41});
}

// ---- The creation page ------------------------------------------------------------------

TEST_F(GuildScreensTest, CreationChecksNameIntervalGoldAndTextsInThatOrderCensoringOnlyInSimplifiedChinese) {
  SetGuildRules(500, 86400, 3, 86400);
  // One phrase, "grim", is censored. The table is static and the fixture's destructor does not
  // empty it, so the test clears it at its end.
  CensorshipTable().Load("1\tgrim\n", false);
  struct Case {
    const char* what;
    bool simplifiedChinese;
    const char* name;
    const char* introduction;
    const char* announcement;
    int64_t gold;
    int64_t leftAgo;  // -1 never
    std::string popup;
  };
  // The placeholder is filled with the icon of the missing currency, not with an amount.
  const std::string noGold = "short <sprite name=\"money_1\">";
  // Most refusals also break a later rule, which is what proves the order: the name made of
  // punctuation comes with too short an interval and no gold, and the interval case with no gold.
  // With 499 gold the player is refused, with exactly 500 accepted. An empty popup means that the
  // request goes out.
  const Case cases[] = {
      {"a name of punctuation only, too soon too", false, "!!!!", "", "", 0, 100, "censored"},
      {"too soon after leaving, short of gold too", false, "Oaks", "", "", 0, 100, "wait 1d"},
      {"one gold short", false, "Oaks", "", "", 499, -1, noGold},
      {"the announcement before the introduction", true, "Oaks", "grim", "grim", 500, -1, "announcement"},
      {"a censored introduction", true, "Oaks", "grim", "", 500, -1, "introduction"},
      {"a censored name", true, "grimOaks", "", "", 500, -1, "censored"},
      {"the phrase outside Simplified Chinese", false, "grimOaks", "grim", "grim", 500, -1, ""},
      {"exactly the cost", false, "Oaks", "", "", 500, -1, ""},
  };
  UISystemGuildGuide* screen = OpenGuide();
  ASSERT_NE(screen, nullptr);
  TapAt(*screen, "Window/TabBar/Create");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The language decides whether texts are censored at all. The texts are loaded again after
    // each change of language, so the popups can be compared in either one.
    Localization::SetLanguage(c.simplifiedChinese ? SystemLanguage::ChineseSimplified : SystemLanguage::English);
    Localization::Load(kTexts);
    Account().mMoney[1] = c.gold;
    Account().mLastLeaveGuildTime = c.leftAgo < 0 ? 0 : ServerReplication::serverTime() - c.leftAgo;
    // One creation page serves all cases, so the three fields are written each time, empty ones
    // too. Otherwise a text from the previous case would still be there.
    Type(*screen, "Window/CreateRoot/top/guildName", c.name);
    Type(*screen, "Window/CreateRoot/introduction/Input", c.introduction);
    Type(*screen, "Window/CreateRoot/Announcement/Input", c.announcement);
    (void)Sent();
    TapAt(*screen, "Window/CreateRoot/buttonCreate");
    const std::string popup = DismissPopup();
    EXPECT_EQ(popup, c.popup.empty() ? "<no popup>" : c.popup);
    EXPECT_EQ(SentBodies(PlayerMessage::GuildCreate).size(), c.popup.empty() ? 1u : 0u);
  }
  // The fixture resets the texts but not the language, so a later test would otherwise start with
  // censoring switched on.
  Localization::SetLanguage(SystemLanguage::English);
  CensorshipTable::Clear();
}

TEST_F(GuildScreensTest, EachPermissionButtonFlipsThePermissionAndTheLevelLimitStaysWithinItsRange) {
  UISystemGuildGuide* screen = OpenGuide();
  ASSERT_NE(screen, nullptr);
  TapAt(*screen, "Window/TabBar/Create");
  const std::string top = "Window/CreateRoot/top/";
  const Text* permission = screen->gameObject().GetComponentAt<Text>(top + "JoinPermission/bg/Text");
  const Text* level = screen->gameObject().GetComponentAt<Text>(top + "LevelLimit/bg/Text");
  ASSERT_NE(permission, nullptr);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(permission->text(), "free");
  struct Press {
    const char* button;
    bool needCheck;
  };
  // Neither button stands for a fixed value: each press flips the permission, so btnOn pressed
  // twice gives "check" and then "free" again, and btnOff does the same.
  for (const Press& s : {Press{"btnOn", true}, Press{"btnOn", false}, Press{"btnOff", true}, Press{"btnOff", false}}) {
    TapAt(*screen, top + "JoinPermission/bg/" + s.button);
    EXPECT_EQ(screen->profile().needCheck, s.needCheck) << s.button;
    EXPECT_EQ(permission->text(), s.needCheck ? "check" : "free");
  }
  TapAt(*screen, top + "LevelLimit/bg/btnMinus");
  EXPECT_EQ(level->text(), "0");
  // Ten presses reach 100 and the eleventh must leave it there. The press on minus before this
  // tested the lower end in the same way.
  for (int i = 0; i < 11; ++i) TapAt(*screen, top + "LevelLimit/bg/btnPlus");
  EXPECT_EQ(level->text(), "100");
  EXPECT_EQ(screen->profile().curLimitLevel, 100);
}

// ---- The search page --------------------------------------------------------------------

TEST_F(GuildScreensTest, SearchSendsTheTextAsTypedOnlyWhenThereIsOneAndClearEmptiesIt) {
  UISystemGuildGuide* screen = OpenGuide();
  ASSERT_NE(screen, nullptr);
  TapAt(*screen, "Window/TabBar/Seek");
  const GameObject* clear = screen->gameObject().Find("Window/SeekRoot/clearInput");
  ASSERT_NE(clear, nullptr);
  EXPECT_FALSE(clear->activeSelf());
  (void)Sent();
  TapAt(*screen, "Window/SeekRoot/buttonSearch");
  EXPECT_TRUE(SentBodies(PlayerMessage::GuildSearch).empty()) << "an empty text sends nothing";

  // The blanks at both ends are part of the test: the request has to carry them, so the text is
  // neither trimmed nor changed on its way out.
  Type(*screen, "Window/SeekRoot/searchName", " Oak ");
  EXPECT_TRUE(clear->activeSelf());
  TapAt(*screen, "Window/SeekRoot/buttonSearch");
  const auto bodies = SentBodies(PlayerMessage::GuildSearch);
  ASSERT_EQ(bodies.size(), 1u);
  TestFrame expected(Id(PlayerMessage::GuildSearch));
  expected.Utf16(u" Oak ");
  const std::vector<uint8_t> frame = expected.bytes();
  EXPECT_EQ(test_support::Hex(bodies[0]), test_support::Hex(std::vector<uint8_t>(frame.begin() + 4, frame.end())));

  // Clearing has to empty the field and hide its own button, and the search afterwards must again
  // send nothing.
  TapAt(*screen, "Window/SeekRoot/clearInput");
  const InputField* input = screen->gameObject().GetComponentAt<InputField>("Window/SeekRoot/searchName");
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->text(), "");
  EXPECT_FALSE(clear->activeSelf());
  TapAt(*screen, "Window/SeekRoot/buttonSearch");
  EXPECT_TRUE(SentBodies(PlayerMessage::GuildSearch).empty());
}

// ---- The info editor -------------------------------------------------------------------

class GuildInfoEditorTest : public GuildScreensTest {
 protected:
  UISystemGuildInfo* OpenEditor(const Guild& guild, int16_t position) {
    // The guild record has to be stored before the editor is shown, because the editor fills its
    // fields from it.
    Push({OwnGuild(guild, position)});
    UISystemGuildInfo::Show();
    Step(4);
    return UISystem::Get<UISystemGuildInfo>();
  }
  // The one GuildModifyInfo request sent since the last look, as its fields.
  struct Modify {
    std::u16string intro, news;
    bool needCheck = false;
    int16_t limit = 0, flag = 0;
  };
  // A text as requests write it: its byte count, then UTF-16LE.
  static std::u16string ReadText(NetReader& reader) {
    // The prefix counts bytes, not characters: "Hi all" is announced as 12.
    const std::span<const uint8_t> bytes = reader.ReadBytes(reader.ReadU16());
    std::u16string text;
    // Joins two bytes into one unit, low byte first. The bound stops before a last single byte, so
    // the read never leaves the span.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
      text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return text;
  }
  std::vector<Modify> Modified() {
    std::vector<Modify> found;
    for (const auto& body : SentBodies(PlayerMessage::GuildModifyInfo)) {
      NetReader reader(body);
      Modify m;
      // The fields are read in the order of the request: both texts, the permission, the limit,
      // then the badge. Swapping the last two would go unnoticed by the reader, since both are
      // 16-bit values.
      m.intro = ReadText(reader);
      m.news = ReadText(reader);
      m.needCheck = reader.ReadBool();
      m.limit = reader.ReadI16();
      m.flag = reader.ReadI16();
      found.push_back(m);
    }
    return found;
  }
  const Text* At(const UISystem& screen, const std::string& path) {
    return screen.gameObject().GetComponentAt<Text>(path);
  }
  const std::string kTop = "Window/Content/top/";
};

TEST_F(GuildInfoEditorTest, TheStoredLimitStepsByTenAndAStoredBadgeOutsideThePickerSurvivesItsOK) {
  // Limit 35 is no multiple of ten and badge 15 is not in the picker, so both are values the
  // editor could not have produced from its defaults.
  UISystemGuildInfo* screen = OpenEditor({7, u"Oaks", u"Hi all", false, 35, 15, u"News"}, 1);
  ASSERT_NE(screen, nullptr);
  const Text* level = At(*screen, kTop + "LevelLimit/bg/Text");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->text(), "35");
  TapAt(*screen, kTop + "LevelLimit/bg/btnPlus");
  EXPECT_EQ(level->text(), "45");
  TapAt(*screen, kTop + "LevelLimit/bg/btnMinus");
  TapAt(*screen, kTop + "LevelLimit/bg/btnMinus");
  // One press up and two down: 35, 45, 35, 25. The odd 5 survives because the steps build on the
  // stored value.
  EXPECT_EQ(level->text(), "25");
  // No badge of the picker is the stored one: OK keeps it.
  TapAt(*screen, kTop + "buttonChangeIcon");
  // With no badge selected, OK has nothing to apply. It must leave 15 in place and not store -1 as
  // the badge.
  EXPECT_EQ(screen->profile().selectedBadge(), -1);
  TapAt(*screen, "Window/BadgeSelection/buttonOK");
  EXPECT_EQ(screen->profile().curFlag, 15);
  (void)Sent();
  TapAt(*screen, "Window/Content/buttonSave");
  const auto sent = Modified();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].intro, u"Hi all");
  EXPECT_EQ(sent[0].news, u"News");
  EXPECT_EQ(sent[0].limit, 25);
  EXPECT_EQ(sent[0].flag, 15);
  EXPECT_NE(UISystem::Get<UISystemGuildInfo>(), nullptr) << "the editor waits for the reply";
}

TEST_F(GuildInfoEditorTest, AStoredLimitPastTheControlsRangeIsHeldAtTheirTop) {
  UISystemGuildInfo* screen = OpenEditor({7, u"Oaks", u"", false, 40000, 1, u""}, 1);
  ASSERT_NE(screen, nullptr);
  // 40000 read as a signed 16-bit number would be -25536 and end up at 0. The expected 100 shows
  // that the value is held in range before it is narrowed.
  EXPECT_EQ(screen->profile().curLimitLevel, 100);
  TapAt(*screen, kTop + "LevelLimit/bg/btnMinus");
  const Text* level = At(*screen, kTop + "LevelLimit/bg/Text");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->text(), "90");
}

TEST_F(GuildInfoEditorTest, TheStoredNameAndTextsReadAsTypedNeverAsMarkup) {
  UISystemGuildInfo* screen = OpenEditor({7, u"<b>Oaks</b>{0}", u"<i>Hi</i> {1}", false, 0, 1, u"<color=red>x {"}, 1);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(ShownText(At(*screen, kTop + "GuildName")), "<b>Oaks</b>{0}");
  for (const auto& [path, typed] :
       {std::pair{"introduction", "<i>Hi</i> {1}"}, std::pair{"Announcement", "<color=red>x {"}}) {
    const InputField* input =
        screen->gameObject().GetComponentAt<InputField>(std::string("Window/Content/") + path + "/Input");
    ASSERT_NE(input, nullptr) << path;
    EXPECT_EQ(input->text(), typed);
    // The field's value and its drawn text are checked separately: the value must stay free of
    // escapes, or saving would send them, while the drawn text must show the tags as plain
    // characters.
    EXPECT_EQ(ShownText(input->textComponent()), typed) << path;
  }
}

TEST_F(GuildInfoEditorTest, InSimplifiedChineseAStoredCensoredTextIsShownStarredAndSavedAsShown) {
  CensorshipTable().Load("1\tgrim\n", false);
  Localization::SetLanguage(SystemLanguage::ChineseSimplified);
  Localization::Load(kTexts);
  UISystemGuildInfo* screen = OpenEditor({7, u"Oaks", u"a grim day", false, 0, 1, u"News"}, 1);
  ASSERT_NE(screen, nullptr);
  // Each letter of the phrase becomes one star, so the four of "grim" give four.
  EXPECT_EQ(screen->profile().introduction(), "a **** day");
  (void)Sent();
  TapAt(*screen, "Window/Content/buttonSave");
  const auto sent = Modified();
  // Nothing was typed, yet saving is not a save without changes: the editor compares what it shows
  // with what is stored, and the stars make the two differ.
  ASSERT_EQ(sent.size(), 1u) << "the starred text differs from the stored one";
  EXPECT_EQ(sent[0].intro, u"a **** day");
  EXPECT_EQ(sent[0].news, u"News");
  Localization::SetLanguage(SystemLanguage::English);
  CensorshipTable::Clear();
}

TEST_F(GuildInfoEditorTest, ComingBackIntoFocusRestoresTheStoredTextsAndFlagButKeepsTheEditedState) {
  UISystemGuildInfo* screen = OpenEditor({7, u"Oaks", u"Hi all", false, 30, 2, u"News"}, 1);
  ASSERT_NE(screen, nullptr);
  Type(*screen, "Window/Content/introduction/Input", "Edited");
  TapAt(*screen, kTop + "JoinPermission/bg/btnOn");
  TapAt(*screen, kTop + "LevelLimit/bg/btnPlus");
  TapAt(*screen, kTop + "buttonChangeIcon");
  TapAt(*screen, "Window/BadgeSelection/Scrollview/Viewport/Content/Badge6");
  TapAt(*screen, "Window/BadgeSelection/buttonOK");
  // A screen over the editor, closed again.
  if (UISystemPopupBox* box = UISystemPopupBox::Show("over")) {
    box->SetButtonLayout(1);
    box->nonValueChanging = false;
  }
  Step(4);
  TapPopup("ButtonOK");
  // The typed "Edited" is gone, while permission, limit (30 raised to 40) and chosen badge keep
  // their edited values, as the next checks show.
  EXPECT_EQ(screen->profile().introduction(), "Hi all");
  EXPECT_TRUE(screen->profile().needCheck);
  EXPECT_EQ(screen->profile().curLimitLevel, 40);
  EXPECT_EQ(screen->profile().curFlag, 6);
  const Text* permission = At(*screen, kTop + "JoinPermission/bg/Text");
  ASSERT_NE(permission, nullptr);
  EXPECT_EQ(permission->text(), "check");
  const Image* icon = screen->gameObject().GetComponentAt<Image>(kTop + "Icon");
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(screen->runtimeSprites.Get(), nullptr);
  // The picture and the chosen value differ here: the icon goes back to stored badge 2 although
  // curFlag still holds 6.
  EXPECT_EQ(icon->sprite(), screen->runtimeSprites->GetGuildFlag(2).value_or("")) << "the stored badge is shown";
}

TEST_F(GuildInfoEditorTest, AMemberDemotedWhileTheEditorIsOpenIsRefusedAndTheRefusalClosesTheEditor) {
  UISystemGuildInfo* screen = OpenEditor({7, u"Oaks", u"Hi all", false, 0, 1, u"News"}, 2);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->canModify());
  TestFrame demoted(Id(PlayerMessage::GuildChangePosition));
  // The message moves the player from position 2, which may edit, to position 3, which may not.
  demoted.I32(kMe).I16(3).I32(7).I32(kMe).I64(kNow).I16(0).I32(0).I64(0).I64(0);
  Push({demoted});
  // An edit is needed: an unchanged text would not show that a real change is held back when the
  // right to make it is gone.
  Type(*screen, "Window/Content/introduction/Input", "Edited");
  (void)Sent();
  TapAt(*screen, "Window/Content/buttonSave");
  EXPECT_EQ(PopupText(), "no permission");
  EXPECT_TRUE(Modified().empty());
  TapPopup("ButtonOK");
  // The editor closes after the refusal has been confirmed, and the steps leave it time to
  // disappear.
  Step(30);
  EXPECT_EQ(UISystem::Get<UISystemGuildInfo>(), nullptr);
}

TEST_F(GuildInfoEditorTest, TheModifyReplyClosesTheEditorOnAnErrorOrOnTheOwnChangeOnly) {
  const Guild guild{7, u"Oaks", u"New intro", true, 20, 3, u"News"};
  struct Case {
    const char* what;
    int16_t result;
    int32_t editor;
    bool closes;
    const char* popup;
  };
  for (const Case& c :
       {Case{"the own change", 0, kMe, true, "Saved"}, Case{"another officer's change", 0, 5300, false, "<no popup>"},
        Case{"a refusal", 3, kMe, true, "taken"}}) {
    SCOPED_TRACE(c.what);
    // Each case stores the old record again, with limit 0, so the 20 checked below can only come
    // from this case's reply.
    UISystemGuildInfo* screen = OpenEditor({7, u"Oaks", u"Hi all", false, 0, 1, u"News"}, 1);
    ASSERT_NE(screen, nullptr);
    TestFrame reply(Id(PlayerMessage::GuildModifyInfo));
    reply.I16(c.result);
    // A refusal ends after its result code. A success also carries who made the change, which
    // decides whether this editor closes, and the complete new record.
    if (c.result == 0) {
      reply.I32(c.editor);
      WriteGuild(reply, guild);
    }
    Push({reply});
    Step(30);
    EXPECT_EQ(UISystem::Get<UISystemGuildInfo>() == nullptr, c.closes);
    EXPECT_EQ(DismissPopup(), c.popup);
    if (c.result == 0) {
      // Checked for another officer's change too: that editor stays open and no popup appears, but
      // the stored guild is brought up to date.
      EXPECT_EQ(LocalGuild::GuildInfo()->mLimit, 20) << "the record is stored";
    }
    // Open at this point only after the other officer's change; it is closed so that the next case
    // starts with a new editor.
    if (UISystemGuildInfo* open = UISystem::Get<UISystemGuildInfo>()) open->OnButtonClose();
    Step(30);
  }
}

}  // namespace guild_profile_tests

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
#include "guild/UISystemGuildGuide.h"
#include "guild/UISystemGuildInfo.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Text.h"
#include "state/GuildInfoCache.h"
#include "state/LocalGuild.h"
#include "state/LocalPlayer.h"
#include "support/HexText.h"
#include "support/SampleTables.h"
#include "support/ShownText.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace guild_profile_tests {

constexpr int64_t kNow = 1'767'000'000;
constexpr int32_t kMe = 4711;
constexpr uint16_t Id(PlayerMessage message) { return static_cast<uint16_t>(message); }

// ---- The shared rules ---------------------------------------------------------------------

TEST(GuildProfileRulesTest, NamesAreCheckedByWidthThenByPattern) {
  Localization::Load("guild_min_name=min {0}\nguild_max_name=max {0}\nguild_name_censored=censored\n");
  struct Case {
    const char* name;
    const char* refusal;
  };
  for (const Case& c : {Case{"abc", "min 4"}, Case{"公会", ""}, Case{"abcd", ""}, Case{"一二三四五六七八", ""},
                        Case{"一二三四五六七八九", "max 16"}, Case{"ab!!", ""}, Case{"!!!!", "censored"},
                        Case{"  ..", "censored"}, Case{"ab  ", ""}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GuildProfile::CheckName(c.name), c.refusal);
  }
  Localization::Load("");
}

TEST(GuildProfileRulesTest, TextsAreCheckedAnnouncementFirstInUtf16Units) {
  Localization::Load("guild_announcement_invalid=announcement\nguild_introduction_invalid=introduction\n");
  const std::string intro60(60, 'a'), intro61(61, 'a'), news150(150, 'b'), news151(151, 'b');
  EXPECT_EQ(GuildProfile::CheckTexts(intro60, news150), "");
  EXPECT_EQ(GuildProfile::CheckTexts(intro61, news150), "introduction");
  EXPECT_EQ(GuildProfile::CheckTexts(intro61, news151), "announcement");
  // A character outside the basic plane takes two units.
  std::string emoji;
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
  for (const Case& c : {Case{95, true, 100}, Case{100, true, 100}, Case{5, false, 0}, Case{35, true, 45},
                        Case{35, false, 25}, Case{0, false, 0}}) {
    SCOPED_TRACE(testing::Message() << c.from << (c.up ? "+" : "-"));
    EXPECT_EQ(GuildProfile::StepLevelLimit(c.from, c.up), c.to);
  }
}

TEST(GuildProfileRulesTest, RecommendedPagesWrapPastRank99AndNeverReachBeyondIt) {
  for (const auto& [rank, start] :
       std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {5, 5}, {96, 96}, {97, 96}, {99, 96}, {100, 1}, {250, 1}}) {
    SCOPED_TRACE(rank);
    EXPECT_EQ(GuildProfile::RecommendStart(rank), start);
  }
}

// ---- The screens ------------------------------------------------------------------------

void FixedText(TestFrame& frame, std::u16string_view text, std::size_t units) {
  for (std::size_t i = 0; i < units; ++i) frame.U16(i < text.size() ? text[i] : u'\0');
}

struct Guild {
  int32_t id;
  std::u16string name;
  std::u16string intro;
  bool needCheck = false;
  uint16_t limit = 0;
  int16_t icon = 0;
  std::u16string news;
};

// A GuildInfo record as the server writes it.
void WriteGuild(TestFrame& frame, const Guild& g) {
  frame.I32(g.id).I16(3).I32(kMe).U16(5).Bool(g.needCheck).U16(g.limit).I16(g.icon);
  frame.I64(0).I64(kNow - 86400).I64(0).I64(0).I32(0).I32(0).I32(0).I64(0);
  FixedText(frame, g.name, 17);
  FixedText(frame, g.intro, 61);
  FixedText(frame, g.news, 151);
}

class GuildScreensTest : public ScreenTest {
 protected:
  GuildScreensTest() {
    Clock::Install(mClock);
    ServerReplication::Reset();
    ServerReplication::RecordServerTime(kNow);
    RegisterUIWidgetsComponents();
    RegisterGuildComponents();
    LoadSampleTables();
    Localization::Load(
        "guild_min_name=min {0}\nguildguide_join=Join\nguildguide_submited=Applied\nguild_level=Lv.{0}\n"
        "guild_info_saved=Saved\nguild_input_count={0}/{1}\n");
    LocalPlayer::Clear();  // a fresh account record
    LocalPlayer::Setup(kMe, 7);
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalGuild>();
    (void)caches->AddComponent<GuildInfoCache>();
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    InstallGuildHooks();
  }
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();
  }
  ~GuildScreensTest() override {
    ServerRequest::SetInputBlocker(nullptr);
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

  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
    Step(3);
  }
  std::vector<ReceivedFrame> Sent() { return test_support::SentSinceLastLook(mWorld, *mClient); }
  // The bodies of the requests of one message sent since the last look.
  std::vector<std::vector<uint8_t>> SentBodies(PlayerMessage message) {
    std::vector<std::vector<uint8_t>> found;
    for (const ReceivedFrame& frame : Sent())
      if (frame.id == Id(message)) found.emplace_back(frame.body().begin(), frame.body().end());
    return found;
  }
  static TestFrame Recommend(int32_t maxRank, const std::vector<int32_t>& ids) {
    TestFrame frame(Id(PlayerMessage::GuildGetRecommendList));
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
    frame.I16(1).I32(g.id).I32(7).I32(kMe).I16(position).I16(0).I32(0).I64(0).I64(0);
    return frame.I16(0).I16(0);
  }

  UISystemGuildGuide* OpenGuide() {
    UISystemGuildGuide::Show();
    Step(4);
    return UISystem::Get<UISystemGuildGuide>();
  }
  void TapAt(const UISystem& screen, const std::string& path) {
    ASSERT_TRUE(Tap(screen.gameObject().Path() + "/" + path)) << path;
    Step(2);
  }
  static void Type(const UISystem& screen, const std::string& path, const std::string& text) {
    InputField* input = screen.gameObject().GetComponentAt<InputField>(path);
    ASSERT_NE(input, nullptr) << path;
    input->SetText(text);
  }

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
  for (const Case& c : {Case{5, 5}, Case{97, 96}, Case{100, 1}}) {
    SCOPED_TRACE(c.maxRank);
    Push({Recommend(c.maxRank, {})});
    TapAt(*screen, "Window/RecommendRoot/buttonRefresh");
    EXPECT_EQ(asked(), (std::vector<std::pair<int32_t, int32_t>>{{c.next, 4}}));
  }
}

TEST_F(GuildScreensTest, AnEmptyPageShowsItsMarkerAndARecommendedPageOneRowPerGuild) {
  UISystemGuildGuide* screen = OpenGuide();
  ASSERT_NE(screen, nullptr);
  Push({Recommend(5, {})});
  const GameObject* empty = screen->gameObject().Find("Window/RecommendRoot/Empty");
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->activeSelf());
  EXPECT_TRUE(screen->recommendList().empty());
  Push({Recommend(5, {21, 22})});
  EXPECT_FALSE(empty->activeSelf());
  ASSERT_EQ(screen->recommendList().size(), 2u);
  // The rows ask the guild info cache for their guilds.
  int infoAsks = 0;
  for (const ReceivedFrame& frame : Sent()) infoAsks += frame.id == Id(PlayerMessage::GuildGetInfo);
  EXPECT_GE(infoAsks, 1);
}

TEST_F(GuildScreensTest, GuildNamesAndIntroductionsFromTheServerAreShownEscapedNotAsMarkupOrPatterns) {
  UISystemGuildGuide* screen = OpenGuide();
  ASSERT_NE(screen, nullptr);
  TapAt(*screen, "Window/TabBar/Seek");
  Push({Search({{23, u"<b>Bold</b>{0}", u"Markup <i>x</i> {2} {"}})});
  ASSERT_EQ(screen->searchResult().size(), 1u);
  GameObject* row = screen->searchResult()[0]->root();
  ASSERT_NE(row, nullptr);
  const Text* name = row->GetComponentAt<Text>("Info/GuildName");
  const Text* intro = row->GetComponentAt<Text>("Introduction");
  ASSERT_NE(name, nullptr);
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(ShownText(name), "<b>Bold</b>{0}") << name->text();
  EXPECT_EQ(ShownText(intro), "Markup <i>x</i> {2} {") << intro->text();
}

TEST_F(GuildScreensTest, CreationRefusesAThreeLetterNameAndSendsTwoIdeographsWithTheChosenProfile) {
  UISystemGuildGuide* screen = OpenGuide();
  ASSERT_NE(screen, nullptr);
  (void)Sent();
  TapAt(*screen, "Window/TabBar/Create");
  const std::string top = "Window/CreateRoot/top/";
  Type(*screen, top + "guildName", "abc");
  TapAt(*screen, "Window/CreateRoot/buttonCreate");
  EXPECT_EQ(PopupText(), "min 4");
  EXPECT_TRUE(SentBodies(PlayerMessage::GuildCreate).empty());
  TapPopup("ButtonOK");

  Type(*screen, top + "guildName", "公会");
  Type(*screen, "Window/CreateRoot/introduction/Input", "Hi");
  TapAt(*screen, top + "JoinPermission/bg/btnOn");
  TapAt(*screen, top + "LevelLimit/bg/btnPlus");
  TapAt(*screen, top + "LevelLimit/bg/btnPlus");
  // A badge chosen in the picker; another tapped and closed keeps it.
  TapAt(*screen, top + "buttonChangeIcon");
  TapAt(*screen, "Window/BadgeSelection/Scrollview/Viewport/Content/Badge3");
  TapAt(*screen, "Window/BadgeSelection/buttonOK");
  TapAt(*screen, top + "buttonChangeIcon");
  TapAt(*screen, "Window/BadgeSelection/Scrollview/Viewport/Content/Badge5");
  TapAt(*screen, "Window/BadgeSelection/buttonClose");
  EXPECT_EQ(screen->profile().curFlag, 3);
  TapAt(*screen, "Window/CreateRoot/buttonCreate");
  const auto bodies = SentBodies(PlayerMessage::GuildCreate);
  ASSERT_EQ(bodies.size(), 1u);
  TestFrame expected(Id(PlayerMessage::GuildCreate));
  expected.Utf16(u"公会").Utf16(u"Hi").Utf16(u"").I16(1).I16(3).I16(20);
  const std::vector<uint8_t> frame = expected.bytes();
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
  for (const char* path :
       {"Window/Content/buttonSave", "Window/Content/top/buttonChangeIcon", "Window/Content/top/LevelLimit/bg/btnPlus",
        "Window/Content/top/JoinPermission/bg/btnOn", "Window/Content/introduction/Input/counter"}) {
    const GameObject* object = screen->gameObject().Find(path);
    ASSERT_NE(object, nullptr) << path;
    EXPECT_FALSE(object->activeSelf()) << path;
  }
  const InputField* intro = screen->gameObject().GetComponentAt<InputField>("Window/Content/introduction/Input");
  ASSERT_NE(intro, nullptr);
  EXPECT_FALSE(intro->interactable());
  EXPECT_EQ(intro->text(), "Hi all");
}

}  // namespace guild_profile_tests

namespace guild_profile_tests {

TEST_F(GuildScreensTest, TheOwnGuildRecordClosesTheFinder) {
  ASSERT_NE(OpenGuide(), nullptr);
  Push({OwnGuild({7, u"Oaks", u"Hi", false, 0, 1, u""}, 1)});
  Step(30);
  EXPECT_EQ(UISystem::Get<UISystemGuildGuide>(), nullptr) << "the finder closes";
}

}  // namespace guild_profile_tests

// The chat's shared team and shared hero lines: they wait hidden and outside the list for
// their heroes' briefs (asking only for the heroes not held), then join the list as its
// last entry; the team's power comes from the briefs, not from the line; counts no team
// can have are refused; a hero whose brief never comes is never shown.
#include "guild/MessageWidgetShare.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../state/LocalPlayerTestWire.h"
#include "guild/GuildComponents.h"
#include "heroes/HeroesComponents.h"
#include "heroes/PawnPreviewCard.h"
#include "model/ChatMessage.h"
#include "model/ChatMessageExtraData.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/TcpServerProxy.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/AccountBriefCache.h"
#include "state/LocalPlayer.h"
#include "state/PawnBriefCache.h"
#include "support/HexText.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/widgets/TeamPowerText.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UIWidgetsComponents.h"

using namespace DataStructure;

namespace chat_share_tests {

// Follows a shared team or hero line from being bound to being shown. Make builds the widget and
// binds a line, which either finds its heroes at once, in the roster or the brief cache, or sends
// a request that the tests read with NextFrameHex. Deliver hands the reply to the world proxy, and
// the widget goes from hidden and parentless to the end of mList. The caches must exist before a
// reply is delivered, and they outlive the widgets, so a reply can come for a line that is already
// gone.
constexpr uint16_t kBriefsLoad = 5002;
constexpr int32_t kSelf = 4711;

// A brief of another player's hero: kind, level, worn skin and ultra.
struct BriefOf {
  int32_t id = 0;
  int32_t kind = 0;
  int16_t level = 1;
  int32_t skin = 0;
  int32_t ultra = 0;
};

// The reply has the same message id as the request. Skin and ultra follow each hero's common
// fields, and an ultra of 0 is read as none.
TestFrame Briefs(int32_t player, const std::vector<BriefOf>& heroes) {
  TestFrame f(kBriefsLoad);
  f.I32(player).I16(static_cast<int16_t>(heroes.size()));
  for (const BriefOf& h : heroes)
    wire::Add(f, wire::Hero{.id = h.id, .kind = h.kind, .rarity = 3, .level = h.level}).I32(h.skin).I32(h.ultra);
  return f;
}

// Builds the whole frame the client should send, so that comparing the hex checks the id, the
// player, the count and the order of the heroes in one go.
std::string RequestHex(int32_t player, const std::vector<int32_t>& ids) {
  TestFrame f(kBriefsLoad);
  f.I32(player).I16(static_cast<int16_t>(ids.size()));
  for (int32_t id : ids) f.I32(id);
  return test_support::Hex(f.bytes());
}

// A world line of the sender's with the extra data.
ChatMessage Line(int32_t sender, std::unique_ptr<ChatMessageExtraData> extra) {
  ChatMessage line;
  line.mChannel = ChatChannel::World;
  line.mServerID = 7;
  line.mSender = sender;
  line.mSendTime = 1'766'990'000;
  // The type is read before the extra data is moved into the line, since the pointer is empty
  // after the move.
  line.mExtraType = extra->type();
  line.mExtraData = std::move(extra);
  return line;
}

// The count is given apart from the ids so that a test can claim a number that does not fit them.
// The claimed power is far from what the sample heroes add up to, so a label that showed it would
// be noticed.
ChatMessage TeamLine(int32_t sender, int16_t count, std::array<int32_t, 4> ids, float claimedPower = 987654.0f) {
  auto team = std::make_unique<ChatMessageExtraData_ShareTeam>();
  team->mTeamId = 1;
  team->mTeamPower = claimedPower;
  team->mPawnCnt = count;
  team->mPawnIds = ids;
  return Line(sender, std::move(team));
}

ChatMessage PawnLine(int32_t sender, int32_t hero) {
  auto shared = std::make_unique<ChatMessageExtraData_SharePawn>();
  shared->mPawnId = hero;
  return Line(sender, std::move(shared));
}

// Gives -1 when the object or its rectangle is not found. If that happened both before and after
// binding, the case that grows by 40 would still fail, because -1 is not -1 + 40.
float HeightOf(const GameObject* go) {
  const RectTransform* rect = go ? go->GetComponent<RectTransform>() : nullptr;
  return rect ? rect->rect().height : -1.0f;
}

// Holds a real connection for what the client sends, while replies skip the socket and go straight
// into the proxy. The list is a bare object under the canvas, so its children are just the lines a
// test put there.
class ChatShareWidgetTest : public ScreenTest {
 protected:
  ChatShareWidgetTest() {
    Clock::Install(mClock);
    ServerReplication::Reset();
    RegisterUIWidgetsComponents();
    RegisterHeroesComponents();
    RegisterGuildComponents();
    LoadSampleTables();
    // The sample English texts: hero names, traits and their descriptions.
    std::ifstream english(GAME_SOURCE_DIR "/data/Bundles/localization/English.txt");
    std::stringstream texts;
    texts << english.rdbuf();
    // Real texts are needed because the tests read the team's title and measure a trait's
    // description, which depends on its length.
    Localization::Load(texts.str());
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalPlayer>();
    (void)caches->AddComponent<AccountBriefCache>();
    (void)caches->AddComponent<PawnBriefCache>();
    LocalPlayer::Clear();
    PawnBriefCache::Clear();
    mList = GameObject::Create("Layout", canvas);
    (void)mList->AddComponent<RectTransform>();
    mSprites =
        Instantiate(Resources::Load("Prefabs/Widgets/RuntimeSprites"), canvas)->GetComponent<UIRuntimeSpriteHolder>();
  }
  void SetUp() override {
    ASSERT_TRUE(ServerProxyManager::ConnectToWorldServer(mServer.address(), mServer.port()));
    mClient = &mServer.Accept();
    ASSERT_TRUE(PumpUntil([this] { return mWorld.connected(); }, [this] { mWorld.Update(0.0f); }));
    // Pings and requests for the sender's card are dropped on the server's side, so the next frame
    // received is the one the test is about.
    mClient->Ignore(static_cast<uint16_t>(PlayerMessage::Ping));
    mClient->Ignore(static_cast<uint16_t>(PlayerMessage::AccountBriefLoad));  // the sender's card
    LocalPlayer::Setup(kSelf, 7);
  }
  ~ChatShareWidgetTest() override {
    ServerProxyManager::DisconnectWithWorldServer();
    // The world proxy is shared by all tests, so it is updated after the disconnect to finish with
    // this connection before the next test connects.
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    PawnBriefCache::Clear();
    LocalPlayer::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // A line's object as the viewer makes it: from its template, without a parent, active.
  static GameObject* FromTemplate(const char* name) {
    GameObject* go = Instantiate(Resources::Load(std::string("Prefabs/Social/") + name));
    go->SetActive(true);
    return go;
  }
  template <class Widget>
  std::unique_ptr<Widget> Make(const char* templateName, const ChatMessage& line, GameObject* go = nullptr) {
    // A test that needs a changed template passes its own object. The sprites are set before Bind
    // because Bind shows the line at once when the heroes are already held.
    auto widget = std::make_unique<Widget>(go ? go : FromTemplate(templateName), mList);
    widget->SetRuntimeSprites(mSprites);
    widget->Bind(line);
    return widget;
  }
  // A line already in the list, as a plain line would be.
  GameObject* PlainLine(const char* name) {
    GameObject* go = GameObject::Create(name, mList);
    (void)go->AddComponent<RectTransform>();
    return go;
  }

  // Handled within the call, so a test can check the widgets on the next line. The frame goes in
  // with its header, as the proxy would receive it.
  void Deliver(const TestFrame& frame) { mWorld.OnReceive(frame.bytes()); }
  std::string NextFrameHex() { return test_support::Hex(mClient->Receive().bytes); }
  bool NothingSent() {
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    EXPECT_TRUE(mWorld.Send(kMarker));
    // The marker travels the same connection, which keeps order, so anything the client sent
    // before it would be received first and have another id. No waiting time is needed to prove
    // that nothing was sent. When this gives false, the marker is still unread.
    return mClient->Receive().id == 0xFFFF;
  }
  // Shown, in the list, and its last entry.
  bool InListLast(const MessageWidget& widget) const {
    GameObject* go = widget.gameObject();
    return go && go->activeSelf() && go->parent() == mList && mList->GetChild(mList->childCount() - 1) == go;
  }
  // Inactive alone is not enough: a hidden line with a parent would still count among the list's
  // children. A widget without an object is neither hidden nor in the list.
  static bool Hidden(const MessageWidget& widget) {
    GameObject* go = widget.gameObject();
    return go && !go->activeSelf() && go->parent() == nullptr;
  }
  static std::string TextAt(const MessageWidget& widget, const char* path) {
    const Text* text = widget.gameObject()->GetComponentAt<Text>(path);
    // Keeps a wrong path apart from a label that is there but empty.
    return text ? text->text() : "<missing>";
  }
  static GameObject* UltraFrameOf(const MessageWidget_ShareTeam& widget, int place) {
    auto* listing = widget.gameObject()->GetComponentAt<UIModulePawnListing>("TeamBoard/Team");
    UIModulePawnListing::PawnEntry* entry = listing ? listing->GetEntry(place) : nullptr;
    // Null if the listing, the place or the frame is not found, so the caller asserts before
    // reading its state.
    return entry && entry->object() ? entry->object()->FindDeep("Ultra") : nullptr;
  }

  std::shared_ptr<FakeClock> mClock = std::make_shared<FakeClock>();
  TcpServerProxy& mWorld = ServerProxyManager::worldServerProxy();
  TestServer mServer;
  TestConnection* mClient = nullptr;
  GameObject* mList = nullptr;
  UIRuntimeSpriteHolder* mSprites = nullptr;
};

TEST_F(ChatShareWidgetTest, ASharedTeamWaitsForTheBriefsItLacksAndJoinsTheListLast) {
  // Hero 61 of 5504 is held already: the request names the three others only.
  Deliver(Briefs(5504, {{.id = 61, .kind = 101, .level = 20, .ultra = 21011}}));
  ASSERT_TRUE(NothingSent());
  auto team = Make<MessageWidget_ShareTeam>("ChatShareTeam", TeamLine(5504, 4, {61, 62, 63, 64}));
  // The count stays 4, the size of the team. The three heroes not held come first and the place
  // left over is sent as 0.
  EXPECT_EQ(NextFrameHex(), RequestHex(5504, {62, 63, 64, 0}));
  EXPECT_TRUE(Hidden(*team)) << "nothing shows before the briefs";
  EXPECT_FALSE(team->shown());

  // Lines that came while it waited stay ahead of it.
  PlainLine("Later1");
  PlainLine("Later2");
  // 62 wears its own skin; 63 another hero's skin; 64 never comes.
  Deliver(Briefs(5504, {{.id = 62, .kind = 102, .level = 18, .skin = 101021, .ultra = 21021},
                        {.id = 63, .kind = 103, .level = 15, .skin = 101011}}));
  // One reply ends the wait even though 64 is not in it. The team joins the list at that moment,
  // behind the two plain lines.
  ASSERT_TRUE(InListLast(*team));
  EXPECT_TRUE(team->shown());

  const auto& heroes = team->heroes();
  ASSERT_NE(heroes[0], nullptr);
  ASSERT_NE(heroes[1], nullptr);
  ASSERT_NE(heroes[2], nullptr);
  EXPECT_EQ(heroes[3], nullptr) << "a place whose brief did not come stays empty";
  EXPECT_EQ(heroes[0]->kind(), 101);
  EXPECT_EQ(heroes[1]->GetDisplaySkinKind(), 101021);
  EXPECT_NE(heroes[2]->GetDisplaySkinKind(), 101011) << "another hero's skin is not put on";

  // The first ultra comes from the brief held before the line was made and the second from the
  // reply, so both sources end up in the same array.
  EXPECT_EQ(team->ultraKinds()[0], 21011);
  EXPECT_EQ(team->ultraKinds()[1], 21021);
  EXPECT_EQ(team->ultraKinds()[2], std::nullopt);
  EXPECT_EQ(team->ultraKinds()[3], std::nullopt);
  for (int place = 0; place < 4; ++place) {
    GameObject* frame = UltraFrameOf(*team, place);
    ASSERT_NE(frame, nullptr) << place;
    // The frame object exists at all four places, the empty one too, and only its active state
    // tells whether the hero has an ultra.
    EXPECT_EQ(frame->activeSelf(), place < 2) << place;
  }

  // The power is the sum of the heroes' cards, not what the line claims.
  float sum = 0.0f;
  // Places without a brief add nothing to the sum.
  for (const auto& hero : heroes)
    if (hero) sum += PowerRatingHelper::GetShownPowerRatingOf(*hero);
  EXPECT_GT(sum, 0.0f);
  EXPECT_EQ(TextAt(*team, "TeamBoard/RatingBg/Rating"), TeamPowerText::Short(sum));
  EXPECT_NE(TextAt(*team, "TeamBoard/RatingBg/Rating"), TeamPowerText::Short(987654.0));
  EXPECT_EQ(TextAt(*team, "TeamBoard/Title"), "Shared a team");
}

TEST_F(ChatShareWidgetTest, AHeroCountNoTeamCanHaveIsRefused) {
  // A team has four places: 5 is too many, and -1 and 0 name no hero. The ids are good in each
  // case, so only the count can be the reason for refusing.
  for (const int16_t count : {int16_t{5}, int16_t{-1}, int16_t{0}}) {
    SCOPED_TRACE(count);
    auto team = Make<MessageWidget_ShareTeam>("ChatShareTeam", TeamLine(5501, count, {51, 52, 53, 54}));
    EXPECT_TRUE(NothingSent()) << "no brief is asked for";
    // The briefs come anyway, to show that the line is refused for good and is not just waiting
    // for its heroes.
    Deliver(Briefs(5501, {{.id = 51, .kind = 101}, {.id = 52, .kind = 102}}));
    EXPECT_TRUE(Hidden(*team)) << "no team is shown";
    // Otherwise the next count would find 51 and 52 already held, and nothing being sent would no
    // longer prove that the count was refused.
    PawnBriefCache::Clear();
  }
}

TEST_F(ChatShareWidgetTest, ASharedHeroWithoutABriefNeverShowsAndTheOthersAreUnaffected) {
  PlainLine("Before");
  auto lost = Make<MessageWidget_SharePawn>("ChatSharePawn", PawnLine(5503, 71));
  EXPECT_EQ(NextFrameHex(), RequestHex(5503, {71}));
  auto kept = Make<MessageWidget_SharePawn>("ChatSharePawn", PawnLine(5503, 72));
  EXPECT_EQ(NextFrameHex(), RequestHex(5503, {72}));
  auto team = Make<MessageWidget_ShareTeam>("ChatShareTeam", TeamLine(5501, 2, {51, 52, 0, 0}));
  // Only the two places the count covers are asked for. The zeros behind them are not sent.
  EXPECT_EQ(NextFrameHex(), RequestHex(5501, {51, 52}));

  // The server knows 72 only: 71's line is told and stays hidden for good.
  Deliver(Briefs(5503, {{.id = 72, .kind = 105, .level = 22, .ultra = 21051}}));
  EXPECT_TRUE(Hidden(*lost));
  // The reply for 5503 settles both of that player's lines. The team waits for 5501 and is not
  // moved by it, so the hero is last for now.
  ASSERT_TRUE(InListLast(*kept));
  ASSERT_NE(kept->hero(), nullptr);
  EXPECT_EQ(kept->hero()->kind(), 105);
  EXPECT_FALSE(TextAt(*kept, "PawnPreview/Window/Title").empty());
  EXPECT_FALSE(TextAt(*kept, "PawnPreview/Window/Trait/Desc").empty());

  Deliver(Briefs(5501, {{.id = 51, .kind = 106}, {.id = 52, .kind = 107}}));
  EXPECT_TRUE(InListLast(*team));
  EXPECT_TRUE(Hidden(*lost));
  ASSERT_EQ(mList->childCount(), 3) << "Before, the hero, the team";
  EXPECT_EQ(mList->GetChild(0)->name(), "Before");

  // The hidden line's object goes with its widget; a late reply finds nobody.
  Ref<GameObject> lostObject(lost->gameObject());
  lost.reset();
  // The hidden object has no parent that would destroy it, so it has to go together with its
  // widget.
  EXPECT_FALSE(lostObject);
  Deliver(Briefs(5503, {{.id = 71, .kind = 104}}));
  EXPECT_EQ(mList->childCount(), 3);
}

TEST_F(ChatShareWidgetTest, AWidgetGoneBeforeItsBriefsIsSkippedWhenTheyCome) {
  auto team = Make<MessageWidget_ShareTeam>("ChatShareTeam", TeamLine(5504, 1, {61, 0, 0, 0}));
  auto hero = Make<MessageWidget_SharePawn>("ChatSharePawn", PawnLine(5504, 61));
  // Two ways of going are covered: the team is told to go before it is released, the hero's widget
  // is simply released. Neither may be reached by the reply that follows.
  team->Destory();
  team.reset();
  hero.reset();
  Deliver(Briefs(5504, {{.id = 61, .kind = 101}}));
  // An empty list shows that the late reply put no line there for either widget.
  EXPECT_EQ(mList->childCount(), 0);
}

TEST_F(ChatShareWidgetTest, ThePlayersOwnSharesComeFromHisRosterWithoutARequest) {
  TestFrame heroes(48);
  // The roster's heroes have no skin and ultra behind them, unlike the briefs. It must be
  // delivered before the widgets are made, since they look up the player's own heroes when bound.
  heroes.I16(2);
  wire::Add(heroes, wire::Hero{.id = 11, .kind = 101, .rarity = 3, .level = 20});
  wire::Add(heroes, wire::Hero{.id = 12, .kind = 104, .rarity = 2, .level = 12});
  Deliver(heroes);

  auto hero = Make<MessageWidget_SharePawn>("ChatSharePawnSelf", PawnLine(kSelf, 11));
  auto team = Make<MessageWidget_ShareTeam>("ChatShareTeamSelf", TeamLine(kSelf, 3, {11, 12, 19, 0}));
  EXPECT_TRUE(NothingSent());
  ASSERT_NE(hero->hero(), nullptr);
  EXPECT_EQ(hero->hero()->level(), 20);
  EXPECT_EQ(TextAt(*hero, "PawnPreview/Window/Title"), LocalPlayer::GetPawn(11)->name());
  ASSERT_TRUE(InListLast(*team)) << "shown at once";
  // The team is shown with a gap at 19, while the line that shares only 19, further down, has
  // nothing to show and stays hidden.
  EXPECT_EQ(team->heroes()[2], nullptr) << "a hero no longer in the roster leaves its place empty";
  // Each hero's rating is turned into its shown points before adding, so the total fits the
  // numbers the player sees on the cards.
  const float own = PowerRatingHelper::ShownPoints(PowerRatingHelper::GetPowerRatingOf(*LocalPlayer::GetPawn(11))) +
                    PowerRatingHelper::ShownPoints(PowerRatingHelper::GetPowerRatingOf(*LocalPlayer::GetPawn(12)));
  EXPECT_EQ(TextAt(*team, "TeamBoard/RatingBg/Rating"), TeamPowerText::Short(own)) << "rated as the roster has them";

  // A hero the roster does not hold never shows.
  auto missing = Make<MessageWidget_SharePawn>("ChatSharePawnSelf", PawnLine(kSelf, 19));
  EXPECT_TRUE(NothingSent());
  EXPECT_TRUE(Hidden(*missing));
}

// The card's background, and the line with it, grow by as much as the trait text is
// taller than the card was built for; a shorter text leaves both as built.
TEST_F(ChatShareWidgetTest, ATallerTraitTextGrowsTheBackgroundAndTheLineByTheDifference) {
  // Held before any widget is made, so each line below is shown within Make and can be measured
  // right away.
  Deliver(Briefs(5503, {{.id = 72, .kind = 105}}));
  // A narrow description wraps the trait text onto several lines.
  const auto narrowed = [](GameObject* go, float height) {
    auto* desc = go->GetComponentAt<RectTransform>("PawnPreview/Window/Trait/Desc");
    // The width sets how often the text wraps and so how tall it wants to be. The height stands
    // for what the template was built with.
    desc->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 120.0f);
    desc->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
    return go;
  };
  GameObject* probe = narrowed(FromTemplate("ChatSharePawn"), 10.0f);
  // A separate object is used to measure, because binding fills in the text and may grow the card.
  // The cases below then start from fresh templates.
  auto measured = Make<MessageWidget_SharePawn>("ChatSharePawn", PawnLine(5503, 72), probe);
  ASSERT_TRUE(measured->shown());
  const Text* desc = probe->GetComponentAt<Text>("PawnPreview/Window/Trait/Desc");
  ASSERT_NE(desc, nullptr);
  const float textHeight = desc->preferredHeight();
  // The first case is built 40 lower than the text, so the text must be taller than 40 for that
  // height to stay above zero.
  ASSERT_GT(textHeight, 40.0f);

  struct Case {
    float built;    // the description's height in the template
    float grownBy;  // how much the background and the line grow
  };
  // For a text 100 high, the first card is built for 60 and grows by 40. The second is built for
  // 130, and the 30 to spare must not shrink it.
  for (const Case& c : {Case{textHeight - 40.0f, 40.0f}, Case{textHeight + 30.0f, 0.0f}}) {
    SCOPED_TRACE(c.built);
    GameObject* go = narrowed(FromTemplate("ChatSharePawn"), c.built);
    // Both heights are read before Make, since binding is what grows them.
    const float background = HeightOf(go->Find("PawnPreview/Window/BG"));
    const float line = HeightOf(go);
    auto widget = Make<MessageWidget_SharePawn>("ChatSharePawn", PawnLine(5503, 72), go);
    ASSERT_TRUE(widget->shown());
    // The card has to remember the height it was built with, as the growth is counted from there.
    EXPECT_FLOAT_EQ(widget->card()->fitterBaseHeight(), c.built);
    EXPECT_FLOAT_EQ(HeightOf(go->Find("PawnPreview/Window/BG")), background + c.grownBy);
    EXPECT_FLOAT_EQ(HeightOf(go), line + c.grownBy);
  }
}

}  // namespace chat_share_tests

// The barracks after a login against the scripted servers, reached from the tray: its
// sorted and filtered roster, capacity and power labels, active-team marks, the loadout
// lock message, the follow-up actions; the full popup's expansion purchase with its
// outgoing frame and reply; the faction and class popups, the faction badge and the
// attribute chart.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/HeroesComponents.h"
#include "heroes/UIModulePawnAttrPannel.h"
#include "heroes/UISystemBarracks.h"
#include "heroes/UISystemBarracksFullPopup.h"
#include "heroes/UISystemFaction.h"
#include "heroes/UISystemPawn.h"
#include "hub/UISystemCastle.h"
#include "login/CastleRoadFixture.h"
#include "model/AccountInfo.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "model/TeamInstance.h"
#include "net/NetReader.h"
#include "net/ServerConfiguration.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/FakeClock.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/SampleTables.h"
#include "tables/FactionTable.h"
#include "tables/MerchType.h"
#include "tables/PawnTable.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/UIAttributePolygon.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UnlockableFeatureManager.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModulePawnFaction.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemPawnClassDescribe.h"

namespace barracks_tests {

// Has two jobs here: EnterHub consumes the one that follows the hub load, and NextSentAfterStep
// sends one as a marker behind whatever the step sent.
constexpr uint16_t kAlertNotify = 1165;
constexpr uint16_t kBarrackExpand = 3026;
constexpr uint16_t kTeamLockLoadout = 89;
constexpr uint16_t kServerConfigurationLoad = 167;
// The second amount, at mMoney[1], is the one expansions are paid with. The popup tests overwrite
// it after login, so the 120 does not decide their outcome.
constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, 120] mGuideStep=5}";
// Short made-up texts, one key per line, whose {0} and {1} show which value landed where. The
// expectations below spell these strings out, so a changed text needs its tests changed too.
constexpr const char* kTexts =
    "barracks_capacity=Heroes {0}/{1}\nbarracks_filter_all=All\nbarrack_expand_confirm=Add {0}\n"
    "barrack_expand_progress={0} of {1}\nbarrack_expand_too_much=Too many\nbarrack_expand_success=Expanded\n"
    "barrack_expand_purchase_confirm=Pay {0} for {1}?\npurchase_not_enough_money=Short of {0}\nmoney_1=Gems\n"
    "faction_title=Wheel\nfaction_advantage_desc=Beats {0} by {1}\nfaction_underdog_desc={0} beats it by {1}\n"
    "faction_name_1=Ember\nfaction_name_2=Grove\nfaction_name_3=Tide\n"
    "pawnclass_title_2=Archer\npawnclass_describe_2=Shoots\n";

using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

// Set-up shared by the barracks tests. The constructor prepares clock, tables, texts and rules
// before any login. A test then calls EnterHub, delivers rules or heroes over the returned
// connection, and only then opens a screen, so the screen finds the data in place.
class BarracksTest : public CastleRoadFixture {
 protected:
  // The clock member has its initializer, so it already exists when this body runs and can be
  // installed here.
  BarracksTest() {
    clock->SetFixedOffset(0);
    Clock::Install(clock);
    LoadSampleTables();
    Localization::Parse(kTexts);
    // Whatever reads the guide step through this hook gets 0, not the mGuideStep=5 of the account
    // text.
    CastlePopupChain::currentGuideStep = [] { return 0; };
    RegisterHeroesComponents();
    // The account rules arrive through the replication the client's entrance creates.
    GameObject* replication = GameObject::Create("Replication");
    // The login moves on to the castle, and the replication has to outlive that change to receive
    // the rules delivered afterwards.
    SceneManager::KeepAcrossScenes(replication);
    (void)replication->AddComponent<ServerReplication>();
  }
  // The replicated rules and the installed clock are global state. Without this reset they would
  // carry over into the next test in the process.
  ~BarracksTest() override {
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // On return the hub has loaded and its alert request has been taken off the connection, so the
  // next frame received is one the test itself caused.
  TestConnection& EnterHub() {
    TestConnection& world = LogIn(kAccount);
    StepUntil([&] {
      UISystemCastle* hub = UISystem::Get<UISystemCastle>();
      // The hub pointer is null until the castle screen exists, hence the check before
      // loadFinish().
      return hub && hub->loadFinish();
    });
    (void)world.Expect(kAlertNotify);
    return world;
  }
  // The account rules: the most expansions an account may buy and heroes per expansion.
  void DeliverExpansionRules(TestConnection& world, int16_t maxTimes, int16_t addNum) {
    // Finds the record's exact length by parsing a zeroed buffer that is larger than needed. If
    // the record took 600 bytes, 3496 would remain and the body would shrink to 600.
    std::vector<uint8_t> body(4096, 0);
    NetReader probe(body);
    ServerConfiguration record;
    record.Read(probe);
    body.resize(body.size() - probe.Remaining());
    // Both rules are 16-bit values stored low byte first, at offsets 6 and 8. With 10 purchases of
    // 5 heroes, bytes 6 to 9 become 10, 0, 5, 0.
    body[6] = static_cast<uint8_t>(maxTimes);
    body[7] = static_cast<uint8_t>(maxTimes >> 8);
    body[8] = static_cast<uint8_t>(addNum);
    body[9] = static_cast<uint8_t>(addNum >> 8);
    Deliver(world, worldProxy, TestFrame(kServerConfigurationLoad).Raw(body));
    // Reads one rule back through the replication, so a shifted offset stops here and does not
    // surface later as a wrong price or label. Being in a helper, the assertion leaves only the
    // helper, not the test.
    ASSERT_EQ(ServerReplication::playerModule().mBarrackExpandAddNum, addNum);
  }
  // Both arguments are comma-separated records without the surrounding brackets. Heroes go first,
  // so the ids the team names as members already exist when the team arrives.
  void DeliverHeroes(TestConnection& world, const std::string& records, const std::string& team) {
    Deliver(world, worldProxy, FindServerMessage("PawnLoad")->encode(ParseWireValue("{records=[" + records + "]}")));
    Deliver(world, worldProxy, FindServerMessage("TeamLoad")->encode(ParseWireValue("{teams=[" + team + "]}")));
  }
  // Opens the barracks from the tray and waits for its list.
  UISystemBarracks* OpenFromTray() {
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns a pointer. Callers check the result for null themselves.
    EXPECT_TRUE(UITestDriver::TapPath("Canvas/SystemTray/ButtonLayout/ButtonBarracks"));
    StepUntil([] { return UISystem::Get<UISystemBarracks>() != nullptr; });
    UISystemBarracks* barracks = UISystem::Get<UISystemBarracks>();
    Step(30);  // past the delayed first refresh
    return barracks;
  }
  // Keeps the list's own order, so tests can compare sorting. A null entry becomes id 0 and shows
  // up in the comparison instead of crashing it.
  static std::vector<int32_t> ListedIds(const UISystemBarracks& barracks) {
    std::vector<int32_t> ids;
    for (const PawnPtr& pawn : barracks.MainPawnList()->filteredList()) ids.push_back(pawn ? pawn->id() : 0);
    return ids;
  }
  // A missing label yields a text naming its path, so a failed comparison tells a wrong path from
  // a wrong text.
  static std::string TextAt(const UISystem& screen, const std::string& path) {
    Text* text = screen.gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : "<no text at " + path + ">";
  }
  // False both for a hidden object and for a path that does not exist. A hidden parent hides the
  // object as well.
  static bool Shown(const UISystem& screen, const std::string& path) {
    GameObject* object = screen.gameObject().Find(path);
    return object && object->activeInHierarchy();
  }
  // A tap at the path under the screen, routed at the next step.
  bool Tap(const UISystem& screen, const std::string& path) {
    // The result says only whether the path could be tapped. What the tap did must be checked on
    // the screen afterwards.
    const bool found = UITestDriver::TapPath(screen.gameObject().Path() + "/" + path);
    Step();
    return found;
  }
  // The next frame the client sends, an alert request marking the end of a step's frames.
  uint16_t NextSentAfterStep(TestConnection& world, ReceivedFrame* sent = nullptr) {
    // The marker goes out last, so receiving it first proves the client sent nothing before it.
    // This lets a test check for silence without waiting on a timeout.
    ServerRequest::AlertNotifyRequest();
    Step();
    ReceivedFrame frame = world.Receive();
    // When a real frame came first, the marker behind it is still queued. Taking it off here keeps
    // the next call from mistaking it for its own.
    if (frame.id != kAlertNotify) (void)world.Expect(kAlertNotify);
    // Filled in the silent case too, and then holds the marker frame.
    if (sent) *sent = frame;
    return frame.id;
  }
  int LogCount(std::string_view text) const { return static_cast<int>(LogLinesHolding(text).size()); }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime::kUnixEpochTicks);
};

// Heroes of the sample game: kinds and their rows.
std::shared_ptr<PawnTable::Data> Row(int32_t kind) { return PawnTable::Get(kind); }

// Four heroes: level decides first, then rarity; 11 and 13 are in the active team.
constexpr const char* kRoster =
    "{mID=11 mKind=101 mRarity=3 mLevel=20}, {mID=12 mKind=104 mRarity=2 mLevel=12}, "
    "{mID=13 mKind=107 mRarity=4 mLevel=25}, {mID=14 mKind=101 mRarity=5 mLevel=20}";
// Four member slots with 0 for an empty one, and one loadout per slot. Its mID of 0 is what the
// lock test addresses as the active team.
constexpr const char* kTeam = "{mID=0 mName=\"Main\" mMembers=[11, 13, 0, 0] mLoadouts=[0, 0, 0, 0]}";

// Follows one roster through the whole screen: sorting, labels, both filters and the step to the
// detail screen. The later parts rely on the filter state the earlier ones leave behind.
TEST_F(BarracksTest, TheTrayOpensTheSortedRosterWithItsCapacityPowerAndTeamMarks) {
  TestConnection& world = EnterHub();
  DeliverHeroes(world, kRoster, kTeam);
  UISystemBarracks* barracks = OpenFromTray();
  ASSERT_NE(barracks, nullptr);
  // Levels are 25 for 13, 20 for 14 and 11, and 12 for 12. The tie at 20 goes to 14, whose rarity
  // is 5 against 3.
  EXPECT_EQ(ListedIds(*barracks), (std::vector<int32_t>{13, 14, 11, 12})) << "level, then rarity";
  EXPECT_EQ(barracks->dispatchMarkCount(), 2u) << "one mark per active-team hero";
  EXPECT_EQ(TextAt(*barracks, "Content/Capacity/Label"), "Heroes 4/" + std::to_string(LocalPlayer::barrackCapacity()));
  // The whole points each hero's card shows, added up.
  float sum = 0.0f;
  // Each rating is cut to whole points before adding, as the cards show them. Ratings of 10.7 and
  // 20.6 count as 30, whereas cutting the sum would give 31.
  for (const PawnPtr& pawn : LocalPlayer::pawns())
    sum += std::trunc(PowerRatingHelper::GetPowerRatingOf(*pawn, pawn->activeTeamLoadout().get()));
  const std::string power = TextFormat::Format("{0:N0}", sum);
  EXPECT_EQ(TextAt(*barracks, "TeamSection/RatingBg/Rating"), power);

  // Filters by tab: the list narrows, the power still counts every hero.
  const int32_t classOf13 = Row(107)->mLockWeaponType;
  // Tabs are named by number, so the class and faction are read from the table rows of heroes 13
  // and 12 rather than written out here.
  const int32_t factionOf12 = static_cast<int32_t>(Row(104)->mFaction);
  ASSERT_TRUE(Tap(*barracks, "Content/ClassFilter/Tab" + std::to_string(classOf13)));
  Step();
  for (const PawnPtr& pawn : barracks->MainPawnList()->filteredList())
    EXPECT_EQ(pawn->data()->mLockWeaponType, classOf13);
  const std::vector<int32_t> narrowed = ListedIds(*barracks);
  // The loop above would also pass on an empty list. Finding hero 13 proves that the filter kept
  // the hero it should.
  EXPECT_NE(std::ranges::find(narrowed, 13), narrowed.end());
  EXPECT_EQ(barracks->GetFilterPawn().size(), barracks->MainPawnList()->filteredList().size());
  // Tab0 lifts the class filter, so the faction filter that follows is tested alone.
  ASSERT_TRUE(Tap(*barracks, "Content/ClassFilter/Tab0"));
  ASSERT_TRUE(Tap(*barracks, "Content/FactionFilter/Tab" + std::to_string(factionOf12)));
  Step();
  for (const PawnPtr& pawn : barracks->MainPawnList()->filteredList())
    EXPECT_EQ(static_cast<int32_t>(pawn->data()->mFaction), factionOf12);
  EXPECT_EQ(TextAt(*barracks, "TeamSection/RatingBg/Rating"), power);

  // A tap on a hero goes on to the hero detail screen on that hero.
  const int32_t first = barracks->MainPawnList()->filteredList().front()->id();
  // The first entry object is taken to belong to the first hero of the filtered list, whose id was
  // read before the tap. The two checks below depend on that pairing.
  ASSERT_TRUE(UITestDriver::TapPath(barracks->MainPawnList()->Entries().front()->object()->Path()));
  Step();
  ASSERT_NE(UISystem::Get<UISystemPawn>(), nullptr);
  EXPECT_EQ(UISystemPawn::displayPawn()->id(), first);
  EXPECT_EQ(barracks->MainPawnList()->selectedEntry()->mPawn->id(), first);
}

TEST_F(BarracksTest, CapacityCountTurnsOrangeOnlyAboveCapacity) {
  TestConnection& world = EnterHub();
  // One hero per expansion makes each purchase move the capacity by exactly one, which the
  // arithmetic below needs.
  DeliverExpansionRules(world, 10, 1);
  DeliverHeroes(world, kRoster, kTeam);
  UISystemBarracks* barracks = OpenFromTray();
  ASSERT_NE(barracks, nullptr);
  // One expansion is one place: the purchases put the capacity at, then below, the roster.
  const int32_t base = LocalPlayer::barrackCapacity() - LocalPlayerTestAccess::account().mBarrackSlotPurchaseTimes;
  struct Case {
    int32_t capacity;
    std::string label;
  };
  // Four heroes in four places is full but not above capacity, so the count stays plain. Only at
  // three places does it get the colour tag.
  for (const Case& c : {Case{4, "Heroes 4/4"}, Case{3, "Heroes <color=#FF9060>4</color>/3"}}) {
    // The count may go negative: from a base of 50, a capacity of 4 would need -46 purchases. The
    // assertion below confirms that the capacity follows.
    LocalPlayerTestAccess::account().mBarrackSlotPurchaseTimes = static_cast<int16_t>(c.capacity - base);
    ASSERT_EQ(LocalPlayer::barrackCapacity(), c.capacity);
    Step(70);  // the screen's 1 s tick
    EXPECT_EQ(TextAt(*barracks, "Content/Capacity/Label"), c.label);
  }
}

TEST_F(BarracksTest, ALoadoutLockOfTheActiveTeamIsCopiedAndOneOfAnotherTeamIgnored) {
  TestConnection& world = EnterHub();
  DeliverHeroes(world, kRoster, kTeam);
  ASSERT_NE(OpenFromTray(), nullptr);
  // Writes the fields in wire order: 2 bytes of team, 34 of name, 16 of members, 16 of loadouts
  // and 8 more, 76 in all. Loadouts count up from the argument, so 40 gives 40 to 43 and a swapped
  // slot would show.
  auto lock = [&](int16_t team, int32_t loadout) {
    TestFrame frame(kTeamLockLoadout);
    frame.I16(team);
    for (int i = 0; i < 17; ++i) frame.U16(0);  // the 34-byte name
    for (int32_t member : {11, 13, 0, 0}) frame.I32(member);
    for (int i = 0; i < 4; ++i) frame.I32(loadout + i);
    for (int i = 0; i < 4; ++i) frame.I16(0);
    Deliver(world, worldProxy, frame);
  };
  // The active team has id 0, so nothing of 70 to 73 may appear in it.
  lock(3, 70);
  EXPECT_EQ(LocalPlayer::activeTeam().mLoadouts, (std::array<int32_t, 4>{0, 0, 0, 0}));

  lock(0, 40);
  EXPECT_EQ(LocalPlayer::activeTeam().mLoadouts, (std::array<int32_t, 4>{40, 41, 42, 43}));
  EXPECT_EQ(LocalPlayer::activeTeam().mMembers, (std::array<int32_t, 4>{11, 13, 0, 0}));
  // A record cut short is refused whole (the connection drops the faulty frame's link):
  // nothing of it reaches the team and the screen stays.
  Deliver(world, worldProxy, TestFrame(kTeamLockLoadout).I16(0).I32(99));
  Step();
  EXPECT_EQ(LocalPlayer::activeTeam().mLoadouts, (std::array<int32_t, 4>{40, 41, 42, 43}));
  EXPECT_NE(UISystem::Get<UISystemBarracks>(), nullptr);
}

// Runs the same opening twice, first with an empty roster and then with four heroes, because the
// follow-up must cope with having no hero to show.
TEST_F(BarracksTest, TheHeroFollowUpOpensTheFirstHeroOnlyWhenThereIsOne) {
  TestConnection& world = EnterHub();
  UISystemBarracks::Show(29, 0);
  StepUntil([] { return UISystem::Get<UISystemBarracks>() != nullptr; });
  Step(30);
  UISystemBarracks* barracks = UISystem::Get<UISystemBarracks>();
  EXPECT_TRUE(barracks->MainPawnList()->filteredList().empty());
  EXPECT_EQ(UISystem::Get<UISystemPawn>(), nullptr) << "no hero, no detail screen";
  EXPECT_EQ(TextAt(*barracks, "TeamSection/RatingBg/Rating"), "0");
  // The first barracks has to be gone before the second opening. Otherwise the wait below would
  // find the old screen and return at once.
  barracks->Close(0.0f);
  Step(5);

  DeliverHeroes(world, kRoster, kTeam);
  UISystemBarracks::Show(29, 0);
  StepUntil([] { return UISystem::Get<UISystemBarracks>() != nullptr; });
  Step();
  ASSERT_NE(UISystem::Get<UISystemPawn>(), nullptr);
  // Compared with the front of the filtered list, so the follow-up must respect the screen's
  // sorting and not the order in which heroes arrived.
  EXPECT_EQ(UISystemPawn::displayPawn()->id(), UISystem::Get<UISystemBarracks>()->GetFilterPawn().front()->id());
  EXPECT_FALSE(UISystem::Get<UISystemBarracks>()->closing()) << "the barracks stays under the hero screen";
  EXPECT_EQ(UISystemBarracks::showType(), 0) << "a follow-up runs once";
}

TEST_F(BarracksTest, LockedFeaturesHideOnlyTheirOwnButtons) {
  // The fixture creates no feature manager, so this test adds one. It does so before the login and
  // keeps it across scenes, so that it is there when the barracks opens.
  GameObject* managers = GameObject::Create("Managers");
  SceneManager::KeepAcrossScenes(managers);
  managers->AddComponent<UnlockableFeatureManager>()->SetLockTemplate("Prefabs/Common/LockIcon");
  (void)EnterHub();
  const bool mergeOpen = UnlockableFeatureManager::DoFeatureCheck(nullptr, UnlockableFeature::PawnMerge, 0);
  const bool crystalOpen = UnlockableFeatureManager::DoFeatureCheck(nullptr, UnlockableFeature::Crystal, 0);
  // These two assertions guard the test's premise. If the sample data changed which features are
  // open, the test would stop here and not blame the buttons.
  ASSERT_FALSE(mergeOpen) << "the sample account has not reached the merge";
  ASSERT_TRUE(crystalOpen);
  UISystemBarracks* barracks = OpenFromTray();
  ASSERT_NE(barracks, nullptr);
  EXPECT_FALSE(Shown(*barracks, "TeamSection/ButtonLayout/ButtonBatchMerge"));
  EXPECT_TRUE(Shown(*barracks, "TeamSection/ButtonLayout/ButtonResonate"));
  EXPECT_TRUE(Shown(*barracks, "TeamSection/ButtonLayout/ButtonWorkshop"));
}

// ---- The full popup ---------------------------------------------------------------------

class BarracksFullPopupTest : public BarracksTest {
 protected:
  // The popup opened from the barracks' expand button, with 10 expansions of 5 heroes
  // allowed and `used` bought.
  UISystemBarracksFullPopup* OpenExpansion(TestConnection& world, int16_t used) {
    // Rules and purchase count are both set before the popup opens, since its slider range comes
    // from them: 10 allowed less 2 used gives 8.
    DeliverExpansionRules(world, 10, 5);
    LocalPlayerTestAccess::account().mBarrackSlotPurchaseTimes = used;
    UISystemBarracks* barracks = OpenFromTray();
    EXPECT_TRUE(Tap(*barracks, "Content/Capacity/ButtonExpand"));
    StepUntil([] { return UISystem::Get<UISystemBarracksFullPopup>() != nullptr; });
    Step(2);
    return UISystem::Get<UISystemBarracksFullPopup>();
  }
  static Slider* Progress(const UISystemBarracksFullPopup& popup) {
    return popup.gameObject().GetComponentAt<Slider>("Window/ExpandRoot/Content/Progress");
  }
  static constexpr const char* kOK = "Window/ExpandRoot/ButtonLayout/ButtonOK";
};

TEST_F(BarracksFullPopupTest, TheSliderPricesExpansionsAndOKSendsThePurchaseWhenExactlyAffordable) {
  TestConnection& world = EnterHub();
  UISystemBarracksFullPopup* popup = OpenExpansion(world, 2);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(Shown(*popup, "Window/BranchRoot"));
  EXPECT_FALSE(Shown(*popup, "Window/ExpandRoot/LimitInfo"));
  // Ten expansions allowed less two bought.
  EXPECT_EQ(Progress(*popup)->maxValue(), 8.0f);
  EXPECT_EQ(TextAt(*popup, "Window/ExpandRoot/Content/ConfirmInfo"), "Add 5");
  // The slider starts at one expansion, worth 5 heroes. The whole range is 8 expansions of 5,
  // hence 40.
  EXPECT_EQ(TextAt(*popup, "Window/ExpandRoot/Content/ExpandTimes/Value"), "5 of 40");
  ASSERT_TRUE(Tap(*popup, "Window/ExpandRoot/Content/ButtonPlus"));
  ASSERT_TRUE(Tap(*popup, "Window/ExpandRoot/Content/ButtonPlus"));
  // Two taps on plus take the slider from 1 to 3, which costs 75.
  EXPECT_EQ(popup->lastProgress(), 3);
  EXPECT_EQ(TextAt(*popup, "Window/ExpandRoot/Content/Cost"),
            UIHelper::GetResourceTagRichText(MerchType::Money1, 0, 75));

  // 75 short by one: refused on the client; exactly 75: confirmed, then sent.
  LocalPlayerTestAccess::account().mMoney[1] = 74;
  ASSERT_TRUE(Tap(*popup, kOK));
  Step();
  EXPECT_EQ(TopPopupText(), "Short of Gems");
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  // The marker being the first frame shows that the refusal happened on the client.
  EXPECT_EQ(NextSentAfterStep(world), kAlertNotify) << "nothing sent";
  LocalPlayerTestAccess::account().mMoney[1] = 75;
  ASSERT_TRUE(Tap(*popup, kOK));
  Step();
  // The confirmation counts heroes, 3 expansions of 5 each, while the frame checked below counts
  // expansions.
  EXPECT_EQ(TopPopupText(), "Pay " + UIHelper::MoneyTagString(1, 75, false, false) + " for 15?");
  TapPopupOK();
  ReceivedFrame sent;
  ASSERT_EQ(NextSentAfterStep(world, &sent), kBarrackExpand);
  // The body is the 16-bit count 3, low byte first.
  EXPECT_EQ(std::vector<uint8_t>(sent.body().begin(), sent.body().end()), (std::vector<uint8_t>{3, 0}));

  // The reply adds the granted count; the range shrinks; money is the server's to change.
  Deliver(world, worldProxy, TestFrame(kBarrackExpand).I16(3));
  // The 2 already bought plus the 3 granted. The slider range then becomes 10 - 5 = 5.
  EXPECT_EQ(LocalPlayerTestAccess::account().mBarrackSlotPurchaseTimes, 5);
  EXPECT_EQ(Progress(*popup)->maxValue(), 5.0f);
  EXPECT_EQ(TopPopupText(), "Expanded");
  EXPECT_EQ(LocalPlayerTestAccess::account().mMoney[1], 75);
  // A reply without its count is refused at the connection and changes nothing.
  Deliver(world, worldProxy, TestFrame(kBarrackExpand));
  Step();
  EXPECT_EQ(LocalPlayerTestAccess::account().mBarrackSlotPurchaseTimes, 5);
}

TEST_F(BarracksFullPopupTest, RefusalsDecidedBeforeSending) {
  TestConnection& world = EnterHub();
  UISystemBarracksFullPopup* popup = OpenExpansion(world, 2);
  ASSERT_NE(popup, nullptr);
  // Far more than any price here, so that none of the refusals below can be about money.
  LocalPlayerTestAccess::account().mMoney[1] = 100000;
  // The slider at 0: OK does nothing.
  ASSERT_TRUE(Tap(*popup, "Window/ExpandRoot/Content/ButtonMinus"));
  // One tap on minus is enough, because the slider opens at 1.
  EXPECT_EQ(popup->lastProgress(), 0);
  ASSERT_TRUE(Tap(*popup, kOK));
  Step();
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  // More than the rules allow (the purchases grew since the slider was set).
  Progress(*popup)->SetValue(8.0f);
  // The slider's 8 fitted when 2 were bought. With 3 bought the total would be 11, one over the 10
  // allowed.
  LocalPlayerTestAccess::account().mBarrackSlotPurchaseTimes = 3;
  ASSERT_TRUE(Tap(*popup, kOK));
  Step();
  EXPECT_EQ(TopPopupText(), "Too many");
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  EXPECT_EQ(NextSentAfterStep(world), kAlertNotify);
  // Every expansion bought: only the limit shows and OK closes.
  Deliver(world, worldProxy, TestFrame(kBarrackExpand).I16(7));
  Step(3);
  // Closes the box the reply brought up, so that it does not lie over the popup's own OK button.
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  EXPECT_TRUE(Shown(*popup, "Window/ExpandRoot/LimitInfo"));
  EXPECT_FALSE(Shown(*popup, "Window/ExpandRoot/Content"));
  ASSERT_TRUE(Tap(*popup, kOK));
  EXPECT_TRUE(popup->closing());
}

TEST_F(BarracksFullPopupTest, CancelReturnsToTheBranchViewOnlyInTheBranchOpening) {
  TestConnection& world = EnterHub();
  DeliverExpansionRules(world, 10, 5);
  struct Case {
    bool branch;
    bool closesOnCancel;
  };
  // The same cancel button is tried in both openings: with the branch view first it goes back a
  // level, and opened directly on the expansion it closes the popup.
  for (const Case& c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.branch);
    UISystemBarracksFullPopup::Show(c.branch);
    StepUntil([] { return UISystem::Get<UISystemBarracksFullPopup>() != nullptr; });
    Step(2);
    UISystemBarracksFullPopup* popup = UISystem::Get<UISystemBarracksFullPopup>();
    EXPECT_EQ(Shown(*popup, "Window/BranchRoot"), c.branch);
    EXPECT_EQ(Shown(*popup, "Window/ExpandRoot"), !c.branch);
    if (c.branch) {
      ASSERT_TRUE(Tap(*popup, "Window/BranchRoot/ButtonLayout/ButtonExpand"));
    }
    EXPECT_TRUE(Shown(*popup, "Window/ExpandRoot"));
    ASSERT_TRUE(Tap(*popup, "Window/ExpandRoot/ButtonLayout/ButtonCancel"));
    EXPECT_EQ(popup->closing(), c.closesOnCancel);
    EXPECT_EQ(Shown(*popup, "Window/BranchRoot"), !c.closesOnCancel);
    // The branch case leaves the popup open. It is closed here so the next round's wait finds a
    // new popup and not this one.
    if (!popup->closing()) popup->Close(0.0f);
    Step(5);
  }
}

// ---- Faction and class popups, the badge and the chart ----------------------------------

TEST_F(BarracksTest, TheFactionPopupShowsTheWheelAroundOneFactionOrTheGeneralView) {
  (void)EnterHub();
  UISystemFaction::Show(0);
  StepUntil([] { return UISystem::Get<UISystemFaction>() != nullptr; });
  Step(2);
  UISystemFaction* popup = UISystem::Get<UISystemFaction>();
  EXPECT_TRUE(Shown(*popup, "Window/Detail/Empty"));
  for (const char* group : {"CurFaction", "Advantage", "Underdog"})
    EXPECT_FALSE(Shown(*popup, std::string("Window/Detail/") + group));
  EXPECT_EQ(TextAt(*popup, "Window/Header/Title"), "Wheel");
  popup->Close(0.0f);
  Step(5);

  // Faction 1 beats 2; 3 beats 1 (the sample wheel, every rate 0.25).
  ASSERT_EQ(FactionTable::GetUnderdog(1)->mID, 2);
  ASSERT_EQ(FactionTable::GetAdvantage(1)->mID, 3);
  UISystemFaction::Show(1);
  StepUntil([] { return UISystem::Get<UISystemFaction>() != nullptr; });
  StepUntil([] { return UISystem::Get<UISystemFaction>()->postInitFinish(); });
  popup = UISystem::Get<UISystemFaction>();
  EXPECT_FALSE(Shown(*popup, "Window/Detail/Empty"));
  EXPECT_EQ(TextAt(*popup, "Window/Header/Title"), "Ember");
  EXPECT_EQ(TextAt(*popup, "Window/Detail/CurFaction/Name"), "<color=#F2492EFF>Ember</color>");
  EXPECT_EQ(TextAt(*popup, "Window/Detail/Advantage/Desc"),
            "Beats <color=#2B740FFF>Grove</color> by 25<size=85%>%</size>");
  EXPECT_EQ(TextAt(*popup, "Window/Detail/Underdog/Desc"),
            "<color=#0D54BDFF>Tide</color> beats it by 25<size=85%>%</size>");
  auto sprite = [&](const char* path) { return popup->gameObject().GetComponentAt<Image>(path)->sprite(); };
  const std::vector<std::string>& icons = popup->runtimeSprites->factions;
  // Icons are indexed by faction id less one, so factions 1, 2 and 3 are at 0, 1 and 2. In each
  // group the main image is the side that wins and Target the side that loses.
  EXPECT_EQ(sprite("Window/Detail/Advantage"), icons[0]);
  EXPECT_EQ(sprite("Window/Detail/Advantage/Target"), icons[1]);
  EXPECT_EQ(sprite("Window/Detail/Underdog"), icons[2]) << "the faction that beats 1";
  EXPECT_EQ(sprite("Window/Detail/Underdog/Target"), icons[0]) << "pointing at 1";
  ASSERT_TRUE(Tap(*popup, "Window/ButtonClose"));
  EXPECT_TRUE(popup->closing());
}

TEST_F(BarracksTest, TheClassPopupShowsTheIconAndTextsOfItsClass) {
  (void)EnterHub();
  UISystemPawnClassDescribe::Show(2);
  StepUntil([] { return UISystem::Get<UISystemPawnClassDescribe>() != nullptr; });
  StepUntil([] { return UISystem::Get<UISystemPawnClassDescribe>()->postInitFinish(); });
  UISystemPawnClassDescribe* popup = UISystem::Get<UISystemPawnClassDescribe>();
  EXPECT_EQ(TextAt(*popup, "Window/Header/Title"), "Archer");
  EXPECT_EQ(TextAt(*popup, "Window/Detail/ClassDesc"), "Shoots");
  // Class 2 takes the icon at index 1, as class ids start at 1.
  EXPECT_EQ(popup->gameObject().GetComponentAt<Image>("Window/Detail/ClassIcon")->sprite(),
            popup->runtimeSprites->classIcons[1]);
  ASSERT_TRUE(Tap(*popup, "Window/ButtonClose"));
  EXPECT_TRUE(popup->closing());
}

TEST_F(BarracksTest, TheFactionBadgeShowsItsIconOnlyInRangeAndOpensTheWheel) {
  (void)EnterHub();
  // The wheel is opened only as a host: it gives the badge a live parent and its loaded sprites.
  // Opening it at 0 also keeps it apart from the faction expected after the tap.
  UISystemFaction::Show(0);
  StepUntil([] { return UISystem::Get<UISystemFaction>() != nullptr; });
  StepUntil([] { return UISystem::Get<UISystemFaction>()->postInitFinish(); });
  UISystemFaction* popup = UISystem::Get<UISystemFaction>();
  GameObject* badgeObject = GameObject::Create("Badge", popup->gameObject().Find("Window"));
  badgeObject->AddComponent<RectTransform>()->SetSizeDelta({120.0f, 120.0f});
  (void)badgeObject->AddComponent<Button>();
  GameObject* iconObject = GameObject::Create("FactionIcon", badgeObject);
  iconObject->AddComponent<RectTransform>()->SetSizeDelta({100.0f, 100.0f});
  Image* icon = iconObject->AddComponent<Image>();
  // Added after its button and icon child. The badge is never handed the icon, so it has to find
  // it in the hierarchy.
  UIModulePawnFaction* badge = badgeObject->AddComponent<UIModulePawnFaction>();
  badge->runtimeSprites = popup->runtimeSprites;
  struct Case {
    int32_t faction;
    bool shown;
  };
  // Values 0 and 6 lie just outside the range and 5 is its last member. The 5 must stay last in
  // the list, because the tap below expects the faction the loop leaves set.
  for (const Case& c : {Case{2, true}, Case{0, false}, Case{6, false}, Case{5, true}}) {
    badge->SetFaction(c.faction);
    EXPECT_EQ(icon->enabled(), c.shown) << c.faction;
    if (c.shown) {
      EXPECT_EQ(icon->sprite(), popup->runtimeSprites->factions[static_cast<std::size_t>(c.faction - 1)]);
    }
  }
  // A tap on the badge opens the wheel at its faction.
  ASSERT_TRUE(UITestDriver::TapPath(badgeObject->Path()));
  Step();
  EXPECT_EQ(UISystemFaction::curFaction(), 5);
}

TEST_F(BarracksTest, TheAttributeChartTakesTheRowsBaseValuesAboveAFloorOnAFixedScale) {
  // Four axis values followed by the scale. A base of 0 still draws at 0.3, so the chart never
  // shrinks to a point.
  EXPECT_EQ(UIModulePawnAttrPannel::ChartValues(0, 0, 0, 0), (std::vector<float>{0.3f, 0.3f, 0.3f, 0.3f, 1.8f}))
      << "an even square at 0.3 of 1.8";
  GameObject* panelObject = GameObject::Create("AttrPannel");
  (void)panelObject->AddComponent<RectTransform>();
  GameObject* chartObject = GameObject::Create("Polygon", panelObject);
  (void)chartObject->AddComponent<RectTransform>();
  UIAttributePolygon* chart = chartObject->AddComponent<UIAttributePolygon>();
  UIModulePawnAttrPannel* panel = panelObject->AddComponent<UIModulePawnAttrPannel>();
  const auto row = Row(101);
  ASSERT_NE(row, nullptr);
  panel->SetPawn(std::make_shared<Wrapper::Pawn>(101, 1, int16_t{3}, int16_t{10}));
  // The 0.3 is added to each base value, not used as a minimum: a base of 0.5 gives 0.8. The hero
  // is level 10, yet the plain row values are expected, so level has no part in the chart.
  EXPECT_EQ(chart->values(), (std::vector<float>{row->mHPBase + 0.3f, row->mMaxAttackBase + 0.3f,
                                                 row->mDefenseBase + 0.3f, row->mResistanceBase + 0.3f}));
  EXPECT_EQ(chart->referenceValue, 1.8f);
}

// The layout's axis captions name the chart's axes in its order: hit points, attack,
// defence, resistance; a layout without captions still draws the chart.
TEST_F(BarracksTest, TheAttributeChartCaptionsItsAxesInItsOrder) {
  // The texts have to be in place before SetPawn, after which the captions are read.
  Localization::Parse(
      "pawn_attribute_4_abbrev=HP\npawn_attribute_5_abbrev=ATK\npawn_attribute_6_abbrev=DEF\npawn_attribute_7_abbrev="
      "RES\n");
  GameObject* panelObject = GameObject::Create("AttrPannel");
  (void)panelObject->AddComponent<RectTransform>();
  // No Polygon child is created here, so the captions must be filled in without a chart as well.
  GameObject* axes = GameObject::Create("Axes", panelObject);
  (void)axes->AddComponent<RectTransform>();
  std::vector<Text*> captions;
  for (int i = 0; i < 4; ++i) {
    // Names run from Label0 to Label3, and the number is the axis the label belongs to.
    GameObject* label = GameObject::Create(TextFormat::Format("Label{0}", i), axes);
    (void)label->AddComponent<RectTransform>();
    captions.push_back(label->AddComponent<Text>());
  }
  panelObject->AddComponent<UIModulePawnAttrPannel>()->SetPawn(
      std::make_shared<Wrapper::Pawn>(101, 1, int16_t{3}, int16_t{10}));
  std::vector<std::string> shown;
  for (const Text* caption : captions) shown.push_back(caption->text());
  EXPECT_EQ(shown, (std::vector<std::string>{"HP", "ATK", "DEF", "RES"}));
}

}  // namespace barracks_tests

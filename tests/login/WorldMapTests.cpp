// The campaign's world map opened from the hub and with its unlock effect, the
// clear-times purchase popup against the scripted world server, and the chapter intro
// title card of a battle.

#include <memory>
#include <string>
#include <vector>

#include "battle/BattlePersistentInfo.h"
#include "battle/BattleState.h"
#include "battle/presentation/BattleStartBanner.h"
#include "hub/CampaignChapterIntroTitle.h"
#include "hub/UIModuleChapterIntro.h"
#include "hub/UISystemCastle.h"
#include "hub/UISystemCatalogRewardPopup.h"
#include "hub/UISystemChapterCompleteResult.h"
#include "hub/UISystemPurchaseClearTimesPopup.h"
#include "hub/UISystemWorldMap.h"
#include "hub/WorldMapLayout.h"
#include "login/CastleRoadFixture.h"
#include "net/ServerRequest.h"
#include "platform/Canvas.h"
#include "platform/FakeClock.h"
#include "platform/GraphicRaycaster.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalVip.h"
#include "support/SampleTables.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

namespace {

// Besides being the hub's own message after loading, this id serves as the marker frame in
// NextSentAfterStep.
constexpr uint16_t kAlertNotify = 1165;
// The request and its reply share this id: the request carries the chapter as an i32, the reply an
// i16 result, where 1 ends in "Bought" and 0 in "Refused".
constexpr uint16_t kClearTimesPurchase = 2250;
// Frames of an eighth of a second add up to whole seconds exactly.
constexpr float kEighth = 0.125f;

// The second money slot is the one the clear-times popup charges. Its default of 120 lies below
// the 150 that the purchase test asks, so the first attempt there falls short.
std::string Account(int chapter, int money1 = 120) {
  return "{mCreateDay=-10 mCurrentChapter=" + std::to_string(chapter) + " mLevel=30 mMoney=[5000, " +
         std::to_string(money1) + "] mGuideStep=5}";
}

// Fixture for the tests that go through the real login and hub. It replaces process-wide state
// (clock, unlock flag, price source), so what the constructor and the tests set is taken back in
// the destructor.
class WorldMapTest : public CastleRoadFixture {
 protected:
  WorldMapTest() {
    clock->SetFixedOffset(0);
    Clock::Install(clock);
    LoadSampleTables();
    // Catalog 3 is left without a name so that one region must fall back to the unknown text.
    // "Spend{0}to buy" has no spaces around its slot, so the inserted price has to bring its own.
    // The clear-times text puts {1} before {0} to catch arguments filled in by order of
    // appearance.
    Localization::Parse(
        "hub_map=World map\ncampaign_catalog_name_1=Ember Vale\ncampaign_catalog_name_2=Tidewater Coast\n"
        "unknown_region_name=Uncharted Lands\ncampaign_catalog_num=Region {0} is open!\n"
        "all_campaign_chapters_cleared=All cleared\npurchase_not_enough_money=Short of {0}\n"
        "purchase_confirm=Spend{0}to buy {1}?\ncampaign_clear_times_desc={1} more clears of {0}\n"
        "purchase_confirm_free=Free: {0}?\n"
        "purchase_stamina_limit_desc=Left today: {0}\npurchase_succeeded=Bought\npurchase_failed=Refused\n");
    // The VIP object has to outlive the scene changes between login and hub, hence
    // KeepAcrossScenes before the component goes on.
    GameObject* vip = GameObject::Create("Vip");
    SceneManager::KeepAcrossScenes(vip);
    (void)vip->AddComponent<LocalVip>();
    CastlePopupChain::currentGuideStep = [] { return 0; };
    // The unlock flag is static and would carry over from an earlier test, so it is cleared on the
    // way in as well as on the way out.
    UISystemWorldMap::ResetUnlockEffect();
  }
  // The body runs before the members are destroyed, so the system clock is back in place before
  // this fixture lets go of its fake one.
  ~WorldMapTest() override {
    UISystemWorldMap::ResetUnlockEffect();
    UISystemPurchaseClearTimesPopup::SetPriceSource(nullptr);
    Clock::InstallSystem();
  }

  // Logs in, steps until the hub reports its loading finished, then takes the hub's alert request
  // off the connection. Without that last step the first Receive of a test would return the alert
  // instead of the frame the test caused.
  TestConnection& EnterHub(const std::string& accountFields) {
    TestConnection& world = LogIn(accountFields);
    // The hub does not exist during the first frames, so the pointer is tested before loadFinish
    // is asked.
    StepUntil([&] {
      UISystemCastle* hub = UISystem::Get<UISystemCastle>();
      return hub && hub->loadFinish();
    });
    (void)world.Expect(kAlertNotify);
    return world;
  }
  // The wait ends on presence alone and does not look at closing(). A test that opens a second map
  // through here must first step long enough for the closed one to go, as the 30 frames in the
  // no-next-chapter test do.
  UISystemWorldMap* OpenedMap() {
    StepUntil([] { return UISystem::Get<UISystemWorldMap>() != nullptr; });
    return UISystem::Get<UISystemWorldMap>();
  }
  // One frame of an eighth of a second, exact in binary, so the effect's times add up.
  void StepEighth() { engine.Step(kEighth); }
  // A path that does not exist reads as hidden, just like an inactive object. A false result
  // therefore proves little alone; the unlock test also sees the same banner and challenge-next
  // paths as shown.
  static bool Shown(UISystemWorldMap* map, const std::string& path) {
    GameObject* object = map->gameObject().Find(path);
    return object && object->activeInHierarchy();
  }
  // The placeholder text lets a comparison fail with a readable message when no popup is open,
  // rather than dereferencing null.
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }
  // The next frame the client sends after a step, or the alert marker when it sent none.
  uint16_t NextSentAfterStep(TestConnection& world) {
    ServerRequest::AlertNotifyRequest();
    Step();
    const uint16_t id = world.Receive().id;
    // When another frame came first, the marker is still queued behind it and must be taken off,
    // or the next Receive would return it.
    if (id != kAlertNotify) (void)world.Expect(kAlertNotify);
    return id;
  }

  // The member initializer runs before the constructor body, which sets the offset on this clock
  // and installs it.
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime::kUnixEpochTicks);
};

// Account chapter 1002 is the last one cleared, so 1003 is the one to play and the map focuses on
// catalog 1. No unlock effect was requested, so the stage reads Done from the start.
TEST_F(WorldMapTest, TheHubsMapButtonOpensTheMapOnThePlayersRegion) {
  (void)EnterHub(Account(1002));
  ASSERT_TRUE(UITestDriver::TapPath("Canvas/Castle/MinorSystems/LowerCanvas/ButtonMap"));
  UISystemWorldMap* map = OpenedMap();
  Step(3);
  ASSERT_EQ(map->chapters().size(), 3u);
  std::vector<std::string> labels;
  for (const auto& region : map->chapters()) labels.push_back(region.mLabel->text());
  EXPECT_EQ(labels, (std::vector<std::string>{"Ember Vale", "Tidewater Coast", "Uncharted Lands"}))
      << "a catalog without a row reads the unknown region";

  // Chapter 1003 is next: the map is centred on catalog 1 and the marker stands there.
  const RectTransform* region = map->chapters()[0].mRoot.Get();
  // Centring moves the map root by the negated region position: a region at (300, -50) would put
  // the root at (-300, 50).
  EXPECT_EQ(map->mapRoot()->anchoredPosition(), -region->anchoredPosition());
  EXPECT_TRUE(map->battleMarker()->gameObject().activeInHierarchy());
  EXPECT_EQ(map->battleMarker()->gameObject().parent(), map->chapters()[0].mEffectRoot.Get());
  EXPECT_EQ(map->effectStage(), UISystemWorldMap::EffectStage::Done);
  EXPECT_FALSE(Shown(map, "Window/ButtonChallengeNext")) << "only the unlock effect ends with it";

  UISystemCastle* hub = UISystem::Get<UISystemCastle>();
  EXPECT_TRUE(hub->outOfView()) << "the map covers the hub";
  // The tap path is built from the map's own object path, so it does not depend on where the map
  // was parented.
  ASSERT_TRUE(UITestDriver::TapPath(map->gameObject().Path() + "/Window/Close"));
  Step();
  EXPECT_TRUE(map->closing());
  EXPECT_FALSE(hub->outOfView()) << "closing the map brings the hub back";

  // Opened again while the closed one lingers: the new map outlives the old one.
  ASSERT_TRUE(UITestDriver::TapPath("Canvas/Castle/MinorSystems/LowerCanvas/ButtonMap"));
  Step(30);
  // The old pointer is compared as an address and not dereferenced, since its object may be gone
  // after 30 frames. The new map was created while the old one still existed, so the two addresses
  // must differ.
  UISystemWorldMap* again = UISystem::Get<UISystemWorldMap>();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, map);
  EXPECT_FALSE(again->closing());
}

// The chapter complete result opens the map after chapter 1010, the last of catalog 1:
// boot, move-on, banner, challenge-next, at their times.
TEST_F(WorldMapTest, TheUnlockEffectRunsBootMoveOnBannerThenChallengeNextAtItsTimes) {
  (void)EnterHub(Account(1010));
  // The request raises the static flag at once, before a map object exists. The flag stays up
  // until the banner begins.
  UISystemWorldMap::ShowWithUnlockEffect();
  EXPECT_TRUE(UISystemWorldMap::isNeedEffectUnlock());
  UISystemWorldMap* map = OpenedMap();
  StepUntil([&] { return map->effectStage() == UISystemWorldMap::EffectStage::Boot; });
  // The start is read on the frame that first shows the stage, and the end on the first frame past
  // it, so the measured length may be off by one frame. The tolerance is that frame plus a little
  // float rounding.
  const float bootStart = Time::time();
  const std::string path = map->gameObject().Path();

  // Closing is refused until the banner shows.
  ASSERT_TRUE(UITestDriver::TapPath(path + "/Window/Close"));
  StepEighth();
  while (map->effectStage() == UISystemWorldMap::EffectStage::Boot) StepEighth();
  EXPECT_NEAR(Time::time() - bootStart, 0.5f, kEighth + 1e-4f);
  EXPECT_FALSE(map->closing());

  // The move-on: the finished catalog's six dots, one second per segment.
  WorldMapLayout* layout = map->worldMapLayout();
  ASSERT_NE(layout, nullptr);
  // Six dots make five segments. The move takes 5 s, which gives one second for a segment.
  const std::vector<glm::vec2> dots = layout->nodePositions();
  ASSERT_EQ(dots.size(), 6u);
  ASSERT_EQ(layout->nodeList().size(), 6u);
  StepEighth();
  EXPECT_EQ(map->battleMarker()->gameObject().parent(), &layout->nodesRoot()->gameObject())
      << "the marker sets out from the finished catalog's path";
  GameObject* arrival = map->battleMarker()->gameObject().Find("WorldMapAvatarMoveOnEffect");
  ASSERT_NE(arrival, nullptr);
  // These flags gather what happens across the whole move and are asserted after the loop, so a
  // breach on one frame is not lost.
  bool arrivalSeenEarly = false;
  bool closedDuringMove = false;
  bool sawHalfWay = false;
  while (map->effectStage() == UISystemWorldMap::EffectStage::Moving) {
    const float elapsed = map->moveOnElapsedTime();
    // Comparing floats with == works because the frame length is an exact binary fraction: 20
    // frames of 0.125 give exactly 2.5. sawHalfWay proves afterwards that this branch was reached.
    if (elapsed == 2.5f) {
      sawHalfWay = true;
      // Half way along segment 2.
      EXPECT_EQ(map->battleMarker()->anchoredPosition(), (dots[2] + dots[3]) * 0.5f);
      // Dots vanish as the marker passes them: at 2.5 s dots 0, 1 and 2 are hidden while 3, 4 and
      // 5 still show.
      for (int i = 0; i < 6; ++i) EXPECT_EQ(layout->nodeList()[i]->activeSelf(), i > 2) << "dot " << i;
      ASSERT_TRUE(UITestDriver::TapPath(path + "/Window/Close"));
    }
    // The arrival effect starts at five sixths of the move, 5 * 5 / 6 = 4.167 s. In eighths, 4.125
    // is the last frame before it and 4.25 the first after, which is why the next check starts at
    // 4.25.
    if (elapsed < 5.0f * 5.0f / 6.0f && arrival->activeSelf()) arrivalSeenEarly = true;
    if (elapsed >= 4.25f && elapsed <= 5.0f) {
      EXPECT_TRUE(arrival->activeSelf()) << "from 4.17 s on, at " << elapsed;
    }
    // The tap at half way may act a frame later, so closing() is sampled on each frame of the
    // move.
    closedDuringMove = closedDuringMove || map->closing();
    StepEighth();
  }
  EXPECT_TRUE(sawHalfWay);
  EXPECT_FALSE(arrivalSeenEarly);
  EXPECT_FALSE(closedDuringMove);
  EXPECT_EQ(map->battleMarker()->anchoredPosition(), dots[5]) << "the marker stays on the last dot";
  EXPECT_FALSE(layout->nodeList()[5]->activeSelf()) << "after 5 s the last dot is hidden";

  // The banner names the new catalog for 2 s; closing works again from its first frame.
  EXPECT_EQ(map->effectStage(), UISystemWorldMap::EffectStage::Banner);
  // The flag drops as the banner starts, not when it ends, so a map closed during the banner does
  // not leave the effect pending.
  EXPECT_FALSE(UISystemWorldMap::isNeedEffectUnlock());
  EXPECT_TRUE(Shown(map, "Window/Effect"));
  EXPECT_EQ(map->gameObject().GetComponentAt<Text>("Window/Effect/Root/NumCatalog/Words")->text(), "Region 2 is open!");
  const float bannerStart = Time::time();
  while (map->effectStage() == UISystemWorldMap::EffectStage::Banner) StepEighth();
  EXPECT_NEAR(Time::time() - bannerStart, 2.0f, kEighth + 1e-4f);
  EXPECT_FALSE(Shown(map, "Window/Effect"));
  EXPECT_TRUE(Shown(map, "Window/ButtonChallengeNext"));

  // Chapter 2001 follows: challenge-next closes the map back to the hub.
  ASSERT_TRUE(UITestDriver::TapPath(path + "/Window/ButtonChallengeNext"));
  Step();
  EXPECT_TRUE(map->closing());
  EXPECT_FALSE(UISystem::Get<UISystemCastle>()->outOfView()) << "back on the hub, whose battle button goes on";
}

// Two ways past the move-on in one login: first no next chapter, so the flag never rises, then a
// finished catalog whose path object is missing.
TEST_F(WorldMapTest, WithoutANextChapterNoEffectPlaysAndAPathlessCatalogGoesStraightToTheBanner) {
  // Chapter 2005 is the last of all: no effect, the map unfocused, closing at once.
  (void)EnterHub(Account(2005));
  UISystemWorldMap::ShowWithUnlockEffect();
  EXPECT_FALSE(UISystemWorldMap::isNeedEffectUnlock());
  UISystemWorldMap* map = OpenedMap();
  Step(3);
  EXPECT_EQ(map->effectStage(), UISystemWorldMap::EffectStage::Done);
  EXPECT_FALSE(map->battleMarker()->gameObject().activeInHierarchy()) << "no region for catalog 3";
  // The handler is called directly, because its button stays hidden on a map that played no unlock
  // effect.
  map->OnButtonChallengeNext();
  Step(2);
  EXPECT_EQ(PopupText(), "All cleared");
  EXPECT_FALSE(map->closing());
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  Step(2);
  ASSERT_TRUE(UITestDriver::TapPath(map->gameObject().Path() + "/Window/Close"));
  Step();
  EXPECT_TRUE(map->closing());
  // Lets the closed map disappear, so that OpenedMap below waits for the new one.
  Step(30);

  // After chapter 1010 with the first catalog's path gone: the banner follows the boot.
  LocalPlayerTestAccess::account().mCurrentChapter = 1010;
  UISystemWorldMap::ShowWithUnlockEffect();
  map = OpenedMap();
  GameObject* root = map->gameObject().Find("Window/Viewport/Map/NodeRoot/Root1");
  ASSERT_NE(root, nullptr);
  // Root1 holds the path of the finished catalog. It must go before the effect looks for it, hence
  // the removal ahead of the wait for the boot stage.
  Object::DestroyImmediate(root);
  StepUntil([&] { return map->effectStage() == UISystemWorldMap::EffectStage::Boot; });
  // Five eighths of a second cover the 0.5 s boot but not a 5 s move-on, so reaching the banner
  // inside this bound shows the move was skipped.
  for (int i = 0; i < 5 && map->effectStage() != UISystemWorldMap::EffectStage::Banner; ++i) StepEighth();
  EXPECT_EQ(map->effectStage(), UISystemWorldMap::EffectStage::Banner);
  EXPECT_FALSE(UISystemWorldMap::isNeedEffectUnlock());
}

// Time is shared equally between segments whatever their length. At 3.75 s of 5 the marker is
// three quarters along segment 3, from (20, 10) to (20, 30), so y = 10 + 0.75 * 20 = 25. A whole
// second belongs to the start of the next segment, and times past the end stay on the last dot in
// segment 4.
TEST(WorldMapPathTest, TheMarkerTravelsSegmentsOfEqualTimeAndStopsOnTheLastDot) {
  const std::vector<glm::vec2> dots = {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 30}, {40, 30}};
  struct Case {
    float elapsed;
    int segment;
    glm::vec2 position;
  };
  for (const Case& c : {Case{0.0f, 0, {0, 0}}, Case{0.5f, 0, {5, 0}}, Case{1.0f, 1, {10, 0}}, Case{3.75f, 3, {20, 25}},
                        Case{4.5f, 4, {30, 30}}, Case{5.0f, 4, {40, 30}}, Case{7.0f, 4, {40, 30}}}) {
    SCOPED_TRACE(c.elapsed);
    // Starting from -1 shows that the function really writes the segment, since -1 is no valid
    // result.
    int segment = -1;
    EXPECT_EQ(UISystemWorldMap::MarkerPositionOnPath(dots, c.elapsed, 5.0f, segment), c.position);
    EXPECT_EQ(segment, c.segment);
  }
  int segment = -1;
  EXPECT_EQ(UISystemWorldMap::MarkerPositionOnPath({{7, 8}}, 3.0f, 5.0f, segment), glm::vec2(7, 8))
      << "a single dot holds the marker";
  // An empty path gives the origin and segment 0 instead of reading a dot that is not there.
  EXPECT_EQ(UISystemWorldMap::MarkerPositionOnPath({}, 3.0f, 5.0f, segment), glm::vec2(0, 0));
  EXPECT_EQ(segment, 0);
}

// ---- Clear-times purchase ------------------------------------------------------------

class SpecialChapterProbe : public Component {
 public:
  // Counts how often the purchase event is raised. The subscription is made in Awake, so the probe
  // listens from the moment it is added.
  void Awake() override { Events::Subscribe(EventEnum::SpecialChapterPurchased, this, &SpecialChapterProbe::On); }
  void On() { ++raised; }
  int raised = 0;
};

// One popup goes through shortage and success, a second one through a free offer that the server
// refuses. The server's replies are scripted with Deliver, so the result texts appear only after
// those calls.
TEST_F(WorldMapTest, ClearTimesPurchaseIsRefusedWithoutMoneyAndSentWithIt) {
  TestConnection& world = EnterHub(Account(1002, 120));
  GameObject* probeObject = GameObject::Create("PurchaseProbe");
  // The probe must survive scene changes, or its count would be lost with it.
  SceneManager::KeepAcrossScenes(probeObject);
  SpecialChapterProbe* purchased = probeObject->AddComponent<SpecialChapterProbe>();
  // The price depends on the purchases already made: 150 after one, 0 after two.
  UISystemPurchaseClearTimesPopup::SetPriceSource([](int32_t made) { return made == 1 ? 150 : 0; });
  // Opens the popup and waits for it to exist, then steps once more so its texts are filled in. An
  // earlier popup must be gone by then, since the wait accepts whichever one it finds.
  auto open = [&](int32_t made) {
    UISystemPurchaseClearTimesPopup::Show(1003, made, "Ember <b>Gate</b>");
    StepUntil([] { return UISystem::Get<UISystemPurchaseClearTimesPopup>() != nullptr; });
    Step();
    return UISystem::Get<UISystemPurchaseClearTimesPopup>();
  };

  UISystemPurchaseClearTimesPopup* popup = open(1);
  const std::string name = popup->gameObject().GetComponentAt<Text>("Window/Name")->text();
  // The trailing space belongs to the inserted price, because the sentence template has none
  // around its slot.
  EXPECT_NE(name.find("<sprite name=\"money_1\"> 150 "), std::string::npos) << name;
  EXPECT_NE(name.find("3 more clears of Ember"), std::string::npos) << name;
  EXPECT_EQ(name.find("<b>"), std::string::npos) << "the chapter name shows as text: " << name;
  EXPECT_EQ(popup->gameObject().GetComponentAt<Text>("Window/Limits")->text(), "Left today: 1");

  // 120 of 150: a notice naming the currency, nothing sent, the popup stays.
  ASSERT_TRUE(UITestDriver::TapPath(popup->gameObject().Path() + "/Window/ButtonLayout/ButtonOK"));
  EXPECT_EQ(NextSentAfterStep(world), kAlertNotify);
  Step();
  // The notice shows the currency's sprite alone, without the missing amount.
  EXPECT_EQ(PopupText(), "Short of <sprite name=\"money_1\">");
  EXPECT_FALSE(popup->closing());
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  Step(2);

  // With 150 the request goes out: the chapter as an i32.
  LocalPlayerTestAccess::account().mMoney[1] = 150;
  ASSERT_TRUE(UITestDriver::TapPath(popup->gameObject().Path() + "/Window/ButtonLayout/ButtonOK"));
  Step();
  // The whole frame is compared, so an extra or wrongly sized field would fail as well.
  EXPECT_EQ(world.Receive().bytes, TestFrame(kClearTimesPurchase).I32(1003).bytes());
  Deliver(world, worldProxy, TestFrame(kClearTimesPurchase).I16(1));
  Step();
  EXPECT_EQ(PopupText(), "Bought");
  EXPECT_EQ(purchased->raised, 1);
  EXPECT_TRUE(popup->closing());
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  Step(30);

  // A refusal says so and raises nothing; a price of 0 goes out whatever the balance.
  LocalPlayerTestAccess::account().mMoney[1] = 0;
  popup = open(2);
  const std::string free = popup->gameObject().GetComponentAt<Text>("Window/Name")->text();
  // rfind with start position 0 can match only at the beginning, so this checks that the text
  // starts with the free wording.
  EXPECT_EQ(free.rfind("Free: 3 more clears of Ember", 0), 0u) << "a price of 0 is offered as free: " << free;
  EXPECT_EQ(free.find("money_1"), std::string::npos) << free;
  EXPECT_EQ(popup->gameObject().GetComponentAt<Text>("Window/Limits")->text(), "Left today: 0");
  ASSERT_TRUE(UITestDriver::TapPath(popup->gameObject().Path() + "/Window/ButtonLayout/ButtonOK"));
  Step();
  EXPECT_EQ(world.Receive().bytes, TestFrame(kClearTimesPurchase).I32(1003).bytes());
  Deliver(world, worldProxy, TestFrame(kClearTimesPurchase).I16(0));
  Step();
  EXPECT_EQ(PopupText(), "Refused");
  // The count still stands at 1 from the first purchase, so the refusal did not raise the event.
  // The popup closes on a refusal too, unlike on a shortage of money.
  EXPECT_EQ(purchased->raised, 1);
  EXPECT_TRUE(popup->closing());
}

// ---- Catalog rewards and the chapter complete result ---------------------------------

TEST_F(WorldMapTest, CatalogRewardPopupListsExplainsAndAcceptsByStatus) {
  using Type = UISystemCatalogRewardPopup::RewardType;
  TestConnection& world = EnterHub(Account(1010));
  // The template has no space before its slot, so the space before the star sprite in the expected
  // texts comes from the inserted value.
  Localization::Parse("campaign_catalog_reward_desc=Needs{0}\n");
  struct Case {
    Type type;
    int32_t index;
    CatalogRewardStatus status;
    std::size_t items;
    const char* explain;
    bool ok, accept;
  };
  // Xeno 1, catalog 1, difficulty 1: reward 2 holds three items and three empty ones.
  // The campaign row of catalog 1 holds one reward only: a later index lists nothing.
  for (const Case& c :
       {Case{Type::Xeno, 2, CatalogRewardStatus::Acquired, 3, "Needs <sprite name=\"star\">18 ", true, false},
        Case{Type::Xeno, 1, CatalogRewardStatus::Locked, 2, "Needs <sprite name=\"star\">12 ", true, false},
        Case{Type::Campaign, 1, CatalogRewardStatus::Locked, 0, "Needs <sprite name=\"star\">8 ", true, false},
        Case{Type::Campaign, 0, CatalogRewardStatus::Acquireable, 6, "Needs <sprite name=\"star\">4 ", false, true}}) {
    SCOPED_TRACE(c.explain);
    UISystemCatalogRewardPopup* popup = UISystemCatalogRewardPopup::Show(c.index, 1, 1, c.status, c.type, 1);
    ASSERT_NE(popup, nullptr);
    Step(2);
    GameObject& root = popup->gameObject();
    UIModuleMerchandiseListing* listing = popup->merchListing();
    ASSERT_EQ(static_cast<std::size_t>(listing->entryCount()), c.items);
    EXPECT_EQ(root.GetComponentAt<Text>("Window/Requirement/Label")->text(), c.explain);
    EXPECT_EQ(root.Find("Window/ButtonLayout/ButtonOK")->activeSelf(), c.ok);
    EXPECT_EQ(root.Find("Window/ButtonLayout/ButtonAccept")->activeSelf(), c.accept);
    int tagged = 0;
    // Counts active children whose name begins with AcquiredTag over the listed cells. An acquired
    // reward must tag its three items; other statuses must show no tag.
    listing->Foreach([&](const MerchInfo&, RectTransform* cell) {
      for (int i = 0; i < cell->gameObject().childCount(); ++i)
        tagged += cell->gameObject().GetChild(i)->name().starts_with("AcquiredTag") &&
                  cell->gameObject().GetChild(i)->activeSelf();
    });
    EXPECT_EQ(tagged, c.status == CatalogRewardStatus::Acquired ? static_cast<int>(c.items) : 0);
    if (c.accept) {
      ASSERT_TRUE(UITestDriver::TapPath(root.Path() + "/Window/ButtonLayout/ButtonAccept"));
      Step();
      // No reply is delivered here, yet the popup is expected to be closing below: accepting
      // closes it without waiting for the server.
      EXPECT_EQ(world.Receive().bytes, TestFrame(102).I32(1).I16(1).I16(0).bytes());
    } else {
      ASSERT_TRUE(UITestDriver::TapPath(root.Path() + "/Window/ButtonLayout/ButtonOK"));
      Step();
      EXPECT_EQ(NextSentAfterStep(world), kAlertNotify) << "closing sends nothing";
    }
    EXPECT_TRUE(popup->closing());
    // Gives the closed popup time to go before the next case opens its own.
    Step(30);
  }
}

// After the last chapter of catalog 1 the result names it; with no battle running it
// lists nothing; its button returns to the castle, where the map plays its unlock effect.
TEST_F(WorldMapTest, ChapterCompleteResultReturnsToTheCastleAndTheMapsUnlockEffect) {
  (void)EnterHub(Account(1010));
  Localization::Parse("campaign_catalog_1=Ember Vale\n");
  UISystemChapterCompleteResult::Show();
  StepUntil([] { return UISystem::Get<UISystemChapterCompleteResult>() != nullptr; });
  Step(2);
  UISystemChapterCompleteResult* result = UISystem::Get<UISystemChapterCompleteResult>();
  EXPECT_EQ(result->gameObject().GetComponentAt<Text>("Window/TitleCatalog/Words")->text(), "Ember Vale");
  EXPECT_EQ(result->dropList()->entryCount(), 0);
  // The login already recorded session starts, so the test waits for the list to grow instead of
  // for a fixed count.
  const std::size_t starts = probe->starts.size();
  ASSERT_TRUE(UITestDriver::TapPath(result->gameObject().Path() + "/Window/NextCatalogButton"));
  StepUntil([&] { return probe->starts.size() > starts; });
  EXPECT_EQ(probe->starts.back(), SessionStartProbe::Start(CastleSession::FromSessionType::Battle,
                                                           CastleSession::ToDestinationType::Nothing));
  UISystemWorldMap* map = OpenedMap();
  // Waiting for any stage but Done allows for frames in which the new map has not begun its effect
  // yet.
  StepUntil([&] { return map->effectStage() != UISystemWorldMap::EffectStage::Done; });
  EXPECT_TRUE(UISystemWorldMap::isNeedEffectUnlock());
  EXPECT_EQ(UISystem::Get<UISystemChapterCompleteResult>(), nullptr) << "the castle load took the result";
}

// A developer screen opens the result with no battle running and has it list the finished
// catalog's rewards, the ones the battle that cleared it would show.
TEST_F(WorldMapTest, ChapterCompleteResultShownForADeveloperListsTheCatalogsRewards) {
  (void)EnterHub(Account(1010));
  UISystemChapterCompleteResult::ShowWithCatalogRewards();
  StepUntil([] { return UISystem::Get<UISystemChapterCompleteResult>() != nullptr; });
  Step(2);
  // The expected list is asked from the same reward lookup, so the test follows the sample tables
  // instead of repeating a count.
  const std::vector<MerchInfo> rewards =
      UISystemCatalogRewardPopup::RewardItems(UISystemCatalogRewardPopup::RewardType::Campaign, 0, 1, 1, 0);
  // Two empty lists would compare as equal, so the lookup must yield something first.
  ASSERT_FALSE(rewards.empty()) << "the sample tables give catalog 1 no reward";
  EXPECT_EQ(UISystem::Get<UISystemChapterCompleteResult>()->dropList()->entryCount(), static_cast<int>(rewards.size()));
}

// The result opens over the battle's result screen, where no main canvas takes it in: it
// brings its own canvas, drawn above the battle result's (sorting order 10), so a player
// sees it and its button takes the tap.
class ChapterCompleteOverBattleTest : public ScreenTest {
 protected:
  // No login or castle runs in this fixture, so the widget and hub components are registered by
  // hand before a prefab can use them.
  ChapterCompleteOverBattleTest() {
    RegisterUIWidgetsComponents();
    RegisterHubComponents();
    LoadSampleTables();
  }
};

TEST_F(ChapterCompleteOverBattleTest, TheResultIsDrawnAndTappableWithoutAMainCanvas) {
  // The fixture's canvas is destroyed, its pointer cleared and the cached main canvas dropped, in
  // that order. The null check below confirms that the result cannot attach to a main canvas.
  Object::DestroyImmediate(canvas);
  canvas = nullptr;
  UIStatics::ResetCanvas();
  ASSERT_EQ(UIStatics::mainCanvas(), nullptr);
  UISystemChapterCompleteResult::Show();
  Step(3);
  UISystemChapterCompleteResult* result = UISystem::Get<UISystemChapterCompleteResult>();
  ASSERT_NE(result, nullptr);
  // The search includes the result's own object as well as its ancestors, so a canvas at either
  // place counts.
  const Canvas* own = result->gameObject().GetComponentInParent<Canvas>();
  ASSERT_NE(own, nullptr) << "no canvas draws the result";
  EXPECT_GT(own->sortingOrder(), 10);
  GameObject* button = result->gameObject().Find("Window/NextCatalogButton");
  ASSERT_NE(button, nullptr);
  glm::vec2 point;
  EXPECT_TRUE(UITestDriver::ScreenCenter(*button, point));
  EXPECT_NE(button->GetComponentInParent<GraphicRaycaster>(), nullptr) << "no raycaster routes its taps";
}

// ---- Chapter intro -------------------------------------------------------------------

class ChapterIntroTest : public ScreenTest {
 protected:
  // The doubled backslash puts a literal \n into the table value, which the card must turn into a
  // space: "Hollow\nof Ash" becomes "Hollow of Ash".
  ChapterIntroTest() {
    UIModuleChapterIntro::Register();
    CampaignChapterIntroTitle::Register();
    BattleStartBanner::Register();
    LoadSampleTables();
    Localization::Parse(
        "campaign_catalog_name_1=Ember Vale\nxeno_chapter_order_7001101=<b>Xeno</b> 1-1\n"
        "xeno_chapter_name_7001101=Hollow\\nof Ash\n");
  }
  ~ChapterIntroTest() override { BattlePersistentInfo::Clear(); }

  // The battle info is set before the card is instantiated, so it is in place whenever the card
  // reads it. Null comes back when the prefab cannot be instantiated, so callers should assert on
  // the result.
  UIModuleChapterIntro* Place(BattleMode mode, int32_t chapter) {
    BattlePersistentInfo::Clear();
    BattlePersistentInfo::SetBattleInfo(mode, chapter);
    GameObject* card = Instantiate(Resources::Load("Prefabs/Battle/ChapterIntro"), canvas);
    return card ? card->GetComponent<UIModuleChapterIntro>() : nullptr;
  }
  // Raises the state change directly, so the card can be tested without a running battle.
  static void Countdown() { Events::Invoke(EventEnum::BattleStateChange, BattleState::Countdown); }
};

TEST_F(ChapterIntroTest, TheCardShowsOnceAtTheCountdownWithTheChaptersTexts) {
  UIModuleChapterIntro* intro = Place(BattleMode::Xeno, 7001101);
  ASSERT_NE(intro, nullptr);
  // The Ref reads as null once the object is destroyed, which a raw pointer would not. The last
  // check of this test relies on that.
  Ref<GameObject> card(&intro->gameObject());
  Step();
  EXPECT_FALSE(card->activeSelf()) << "hidden until the countdown";
  intro->ReplaceChapterTitle("Trial");  // before the card fills itself
  Countdown();
  Step();
  EXPECT_TRUE(card->activeSelf());
  EXPECT_EQ(intro->title()->text(), "Trial") << "a replacement wins over the table's text";
  EXPECT_EQ(intro->chapterName()->text(), "Hollow of Ash") << "a two-line name on one line";
  intro->ReplaceChapterName("Renamed");
  EXPECT_EQ(intro->chapterName()->text(), "Renamed") << "a later replacement shows at once";

  // A second countdown (the next round) plays nothing; the card goes after 3 s.
  Countdown();
  // The two waits add up to 3.5 s around the card's 3 s life: still there after 2.5 s, gone after
  // one more. Unscaled time is used, so a changed time scale would not shift them.
  StepUntil(Time::unscaledTime() + 2.5f);
  EXPECT_TRUE(card.Get() && card->activeSelf());
  StepUntil(Time::unscaledTime() + 1.0f);
  EXPECT_EQ(card.Get(), nullptr);
}

TEST_F(ChapterIntroTest, ACampaignChapterWithoutKeysShowsItsPlaceAndRegion) {
  UIModuleChapterIntro* intro = Place(BattleMode::Campaign, 1003);
  ASSERT_NE(intro, nullptr);
  Countdown();
  Step();
  // With no text keys for the chapter, the title is built from its id: 1003 is place 3 of catalog
  // 1, hence "1-3". The name falls back to the catalog's region.
  EXPECT_EQ(intro->title()->text(), "1-3");
  EXPECT_EQ(intro->chapterName()->text(), "Ember Vale");

  // Place swaps the battle info and makes a second card. The first has already played, and from
  // here on intro points to the new one.
  intro = Place(BattleMode::Xeno, 7001101);
  Countdown();
  Step();
  // Markup from the table is kept in the title, whereas the purchase popup strips it of effect in
  // a chapter name passed to it.
  EXPECT_EQ(intro->title()->text(), "<b>Xeno</b> 1-1") << "keys set: the table's texts";
}

}  // namespace

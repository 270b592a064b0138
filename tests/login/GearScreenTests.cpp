// The gear screens after a login against the scripted servers: change gear's weapon-type
// tabs and the drop of pieces a new weapon type does not suit, an exchange between two
// heroes sent by the hero detail's close, gear reinforce's material choice, autofill, its
// refusals and the feed reply on the shared 3050, gear refine's proposal, keep and revert,
// gear upgrade's costs per rarity, and the two tab hosts (the refine screen and the
// upgrade screen the gear viewer's refine button opens): their refine tab at opening,
// the upgrade tab's discard confirmation, the upgrade request and reply, the close
// confirmation.

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "gear/GearComponents.h"
#include "gear/UIModuleGearRefine.h"
#include "gear/UIModuleGearUpgrade.h"
#include "gear/UISystemChangeGear.h"
#include "gear/UISystemGearDetails.h"
#include "gear/UISystemGearRefine.h"
#include "gear/UISystemGearReinforce.h"
#include "gear/UISystemGearUpgrade.h"
#include "gear/UISystemGearViewer.h"
#include "heroes/UISystemPawn.h"
#include "login/AdvancementFixture.h"
#include "model/AccountInfo.h"
#include "model/GearHelper.h"
#include "model/GearView.h"
#include "model/ItemData.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "state/LocalPlayer.h"
#include "tables/Table.h"
#include "tables/TableRegistry.h"
#include "ui/framework/ButtonPresentation.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIModuleItemListing.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace gear_screen_tests {

// The refine, decision, upgrade and feed ids below serve in both directions: the tests expect them
// on frames the client sends and build the server's replies under the same number. This one is
// checked on sent frames.
constexpr uint16_t kLoadoutUpdateGear = 94;
constexpr uint16_t kGearUpgrade = 64;
constexpr uint16_t kGearRefine = 65;
constexpr uint16_t kGearRefineDecision = 66;
// The id has two readings. While a feed is in progress its frame is the feed reply; otherwise it
// carries one I32 that becomes mGuildPoint. The feed test delivers both forms, in that order.
constexpr uint16_t kGearFeed = 3050;

// One key=value pair to a line. The expectations quote these values literally ("None to fill",
// "Lock", "Held", the two titles), so a changed text here needs the same change in the tests.
// "Refine" is the value of both the screen title and the quality caption.
constexpr const char* kTexts =
    "purchase_not_enough_money=Not enough {0}\nsalvaging_valuable_confirm=Valuable\n"
    "gear_refine_discard_confirm=Discard?\ngear_refine_title=Refine\ngear_upgrade_title=Gear "
    "upgrade\nempty_gear_refine_attr=Empty\nweapon_type_all=All\n"
    "weapon_type_0=One hand\nweapon_type_1=Two hands\nability_desc_40501=Attack {0}\nability_desc_10001=Strikes\n"
    "gear_refine_quality_caption=Refine\ngear_refine_preserve_caption=Lock\ngear_upgrade_held=Held\n"
    "gear_reinforce_autofill_none=None to fill\n";

// A helm only a two-handed weapon suits (required weapon bit 1 << (1 + 1)).
constexpr const char* kTwoHandHelm =
    "51119 1 8 1 1 1 4 0.0 0.0 0.0 0 0 0 0 0 0 0 0 0 51111 0 0 0 0 2 0 100 0  0  0  gear_name_51111 gear_desc_51111 "
    "icon/gear gear_51111 null null";

// Amounts held by grade: 100 of grade 0 and 3 of grade 1. Autofill's 30 units of grade 0 and the
// feed of three grade 1 units both depend on them, and the grades at 0 give no list entry.
constexpr const char* kOils = "[100, 3, 0, 0, 0]";

// The silver is the first entry of mMoney. The second, fixed at 500, is the gold that the refine
// price row shows as "500 / 100".
std::string Account(int64_t silver, int32_t points, const char* oils = kOils) {
  return "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[" + std::to_string(silver) +
         ", 500] mReinforceOils=" + oils + " mOres=[50] mHalidomReinforcePoint=" + std::to_string(points) +
         " mGuideStep=5}";
}

// Base of the gear screen fixtures. A test first calls Enter, directly or through a derived Open,
// which logs in and delivers the account's heroes, gear and loadouts; then it opens a screen and
// waits for it with Opened.
class GearScreenTest : public AdvancementFixture {
 protected:
  GearScreenTest() : AdvancementFixture(kTexts) {
    // The helm row goes in with the fixture's construction, so kind 51119 is in GearData before a
    // test logs in and delivers a piece of that kind.
    for (const auto& table : TableRegistry::CreateAll())
      if (table->assetname() == "GearData") table->Hotfix(kTwoHandHelm, false);
    RegisterGearComponents();
  }

  // Heroes 11 and 14 are of kind 101 (class 1: one- and two-handed weapons).
  TestConnection& Enter(const std::string& gear, const std::string& loadouts, int64_t silver = 5000,
                        int32_t points = 50, const char* oils = kOils) {
    // The lists follow the login in the order heroes, gear, loadouts. A loadout refers to its hero
    // by mPawnID and to its pieces by the ids in mGears, so what it names has been delivered
    // before it.
    TestConnection& w = LogInToHub(Account(silver, points, oils));
    DeliverList(w, "PawnLoad", "{mID=11 mKind=101 mRarity=3 mLevel=20}, {mID=14 mKind=101 mRarity=3 mLevel=10}");
    DeliverList(w, "GearLoad", gear);
    DeliverList(w, "LoadoutLoad", loadouts);
    // Kept for the tests that enter through an Open helper: those return the screen, so the
    // connection is reached through this pointer.
    world = &w;
    return w;
  }
  // Steps once so that a screen just asked for can appear, then waits until its initialisation has
  // finished. If there is no screen of that type after the one step, it returns null without
  // waiting, which is why callers assert on the result before using it.
  template <class S>
  S* Opened() {
    Step();
    S* screen = UISystem::Get<S>();
    if (screen) StepUntil([screen] { return screen->postInitFinish(); });
    return screen;
  }
  // A path that leads to no Button counts as not interactable, the same answer as for a disabled
  // one.
  static bool Interactable(const UISystem& screen, const std::string& path) {
    const Button* b = screen.gameObject().GetComponentAt<Button>(path);
    return b && b->interactable();
  }
  // Searches the filtered data, not the visible widgets, and returns null for an id that is not
  // listed. Tests use that null to show that a consumed or unheld material has left the list.
  static std::shared_ptr<ItemData> Entry(UIModuleItemListing& list, const std::string& id) {
    for (const auto& item : list.filteredList())
      if (item->mID == id) return item;
    return nullptr;
  }
  // Calls the widget's handler directly instead of going through a screen position. One tap on an
  // oil adds one unit; a second tap on a piece of gear takes it out of the choice again. An id
  // without a widget is passed over, and the frame is stepped all the same.
  void TapEntry(UIModuleItemListing& list, const std::string& id) {
    for (const auto& entry : list.entries())
      if (entry->mItemData && entry->mItemData->mID == id) entry->OnTapped();
    Step();
  }

  // Set by Enter and null until then. The fixture does not own the connection through this
  // pointer.
  TestConnection* world = nullptr;
};

// ---- Change gear -------------------------------------------------------------------------

TEST_F(GearScreenTest, AWeaponOfAnotherTypeDropsThePiecesItDoesNotSuit) {
  // Hero 11 wears the one-handed weapon 30 with the two-handed helm 31, so the helm is already
  // unsuited before the exchange; it is the change of weapon that drops it. Weapon 34 is worn by
  // hero 14, 32 and 33 by nobody.
  Enter("{mID=30 mKind=41101}, {mID=31 mKind=51119}, {mID=32 mKind=40101}, {mID=33 mKind=42101}, {mID=34 mKind=40201}",
        "{mID=1 mPawnID=11 mGears=[30, 31]}, {mID=4 mPawnID=14 mGears=[34]}");
  ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemChangeGear", "ChangeGear", {1, 1, 1}));
  UISystemChangeGear* screen = Opened<UISystemChangeGear>();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->currentGear(), nullptr);
  EXPECT_EQ(screen->currentGear()->id(), 30);
  // Kind 101 is locked to one-handed weapons: one tab, not interactable.
  EXPECT_EQ(screen->subTypeFilters(), (std::vector<int32_t>{1}));
  EXPECT_EQ(screen->currentSubTypeFilter(), 1);
  // The slot's own piece and the bow (another class) are not listed; a piece another hero wears is.
  std::vector<int32_t> listed;
  for (const auto& gear : screen->gearList()->GetGearsInPage()) listed.push_back(gear->id());
  // Sorted because the test is about which pieces are listed, not about their order on the page.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<int32_t>{32, 34}));

  screen->OnSelectPreviewGear(LocalPlayer::GetGear(32));
  // The comparison lines exist while a piece is being previewed. After the equip there is no
  // preview left, so the same count is expected to be 0.
  EXPECT_GT(screen->compareLineCount(), 0u);
  EXPECT_TRUE(Shown(*screen, "Window/New/ButtonLayout/ButtonEquip"));
  // This key is not among kTexts, so the expected label is looked up the same way instead of being
  // written out.
  EXPECT_EQ(TextAt(*screen, "Window/New/ButtonLayout/ButtonEquip/Label"), Localization::Get("pawn_gear_exchange"));
  ASSERT_TRUE(Tap(*screen, "Window/New/ButtonLayout/ButtonEquip"));
  const auto loadout = LocalPlayer::GetLoadout(1);
  EXPECT_TRUE(loadout->ContainsGear(32));
  EXPECT_FALSE(loadout->ContainsGear(30));
  EXPECT_FALSE(loadout->ContainsGear(31)) << "the helm needs a two-handed weapon";
  // Equipping changes the local loadout and marks it as unsent. The frames go out later, as the
  // next test shows with the close of the hero screen.
  EXPECT_TRUE(loadout->syncDirty());
  EXPECT_EQ(screen->currentGear()->id(), 32);
  EXPECT_EQ(screen->compareLineCount(), 0u);

  // Take off empties the slot; nothing is sent until the loadouts are synchronised.
  ASSERT_TRUE(Tap(*screen, "Window/Current/ButtonLayout/ButtonRemove"));
  EXPECT_EQ(screen->currentGear(), nullptr);
  EXPECT_FALSE(loadout->ContainsGear(32));
  // Neither the equip nor the removal has produced a frame, although the loadout was changed
  // twice.
  EXPECT_TRUE(SentAfterStep(*world).empty());
}

TEST_F(GearScreenTest, AnExchangeBetweenTwoHeroesIsSentOncePerLoadoutWhenTheHeroScreenCloses) {
  TestConnection& w = Enter("{mID=22 mKind=50111}, {mID=24 mKind=50121}",
                            "{mID=1 mPawnID=11 mGears=[22]}, {mID=4 mPawnID=14 mGears=[24]}");
  // The hero screen has to be open underneath, because it is its close, not that of the change
  // gear screen, that sends the changed loadouts.
  UISystemPawn* hero = UISystemPawn::Show(LocalPlayer::GetPawn(11), nullptr);
  ASSERT_NE(hero, nullptr);
  StepUntil([hero] { return hero->postInitFinish(); });
  (void)SentAfterStep(w);
  ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemChangeGear", "ChangeGear", {1, 8, 0}));
  UISystemChangeGear* screen = Opened<UISystemChangeGear>();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(Shown(*screen, "Window/GearListing/SubTypeFilter")) << "armour has no tabs";
  screen->OnSelectPreviewGear(LocalPlayer::GetGear(24));
  screen->OnButtonEquipSelectGear();
  // Piece 24 was worn by hero 14, so equipping it on hero 11 is a swap: loadout 1 gets 24, loadout
  // 4 gets 22 in return, and both are now changed.
  EXPECT_TRUE(LocalPlayer::GetLoadout(1)->ContainsGear(24));
  EXPECT_TRUE(LocalPlayer::GetLoadout(4)->ContainsGear(22));
  ASSERT_TRUE(Tap(*screen, "Window/ButtonClose"));
  // Closing the change gear screen leaves the changes waiting.
  EXPECT_TRUE(SentAfterStep(w).empty());
  ASSERT_TRUE(Tap(*hero, "Content/ButtonClose"));
  const std::vector<ReceivedFrame> sent = SentAfterStep(w);
  // Two frames for one exchange: each loadout lost one piece and gained another, yet is sent once.
  ASSERT_EQ(Ids(sent), (std::vector<uint16_t>{kLoadoutUpdateGear, kLoadoutUpdateGear}));
  std::vector<int32_t> ids;
  // The body of this message starts with the loadout id. The ids are sorted before the comparison,
  // so the order of the two frames does not matter.
  for (const ReceivedFrame& f : sent) ids.push_back(NetReader(f.body()).ReadI32());
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 4}));
}

TEST_F(GearScreenTest, GearDetailsListsTheAbilityLinesAndOnlyTheHeaderCloses) {
  Enter("{mID=30 mKind=40501}", "{mID=1 mPawnID=11}");
  UISystemGearDetails::Show(LocalPlayer::GetGear(30));
  UISystemGearDetails* screen = Opened<UISystemGearDetails>();
  ASSERT_NE(screen, nullptr);
  // The expected line count comes from the ability slots themselves: a slot with no description,
  // or an empty one, gives no line.
  std::size_t abilities = 0;
  for (int32_t i = 0; i < Wrapper::Gear::kAbilitySlots; ++i)
    if (GearHelper::GetAbilityDescString(*LocalPlayer::GetGear(30), i, false).value_or("") != "") ++abilities;
  // Guards the comparison below, which would also hold with 0 lines on both sides.
  EXPECT_GT(abilities, 0u);
  EXPECT_EQ(screen->lines().size(), abilities);
  // The tap reaches the background but must not close this screen, unlike the two tab hosts, where
  // a tap on the background asks to close.
  ASSERT_TRUE(Tap(*screen, "Background"));
  EXPECT_FALSE(screen->closing());
  ASSERT_TRUE(Tap(*screen, "Window/Header/ButtonClose"));
  EXPECT_TRUE(screen->closing());
}

// ---- Gear reinforce ------------------------------------------------------------------------

class GearReinforceTest : public GearScreenTest {
 protected:
  // Weapon 40 (rarity 3, quality 0) is fed; 41 and 42 are unworn material of rarities 1
  // and 3 (42 reinforced once: valuable); 43 is worn and 44 of rarity 4, neither listed.
  UISystemGearReinforce* Open(int64_t silver = 5000, int32_t points = 50, const char* fed = "{mID=40 mKind=40301}") {
    // The fed piece is a parameter so that a test can open on another state, such as quality 15
    // for the cap. Its id has to stay 40, because the screen is opened by that id.
    Enter(std::string(fed) +
              ", {mID=41 mKind=40101}, {mID=42 mKind=40301 mQuality=1}, {mID=43 mKind=50111}, "
              "{mID=44 mKind=40401}",
          "{mID=1 mPawnID=11 mGears=[43]}", silver, points);
    UISystemGearReinforce::Show(40);
    return Opened<UISystemGearReinforce>();
  }
};

TEST_F(GearReinforceTest, ListsOilsThenLowerGearAndAddsTheirExperience) {
  UISystemGearReinforce* screen = Open();
  ASSERT_NE(screen, nullptr);
  UIModuleItemListing& list = *screen->itemList();
  std::vector<std::string> ids;
  for (const auto& item : list.filteredList()) ids.push_back(item->mID);
  // Five candidates are absent for different reasons: the oil grades held at 0, piece 40 as the
  // one being fed, 43 because it is worn and 44 because its rarity is above that of the fed piece.
  EXPECT_EQ(ids, (std::vector<std::string>{"Res_ReinforceOil0", "Res_ReinforceOil1", "Gear_41", "Gear_42"}));
  // Nothing has been chosen yet, so there is nothing to feed.
  EXPECT_FALSE(Interactable(*screen, "Window/ButtonLayout/ButtonReinforce"));

  // 2 units of grade 0 (5 each) and one of grade 1 (50); gear 41 gives its feed row's 20.
  TapEntry(list, "Res_ReinforceOil0");
  TapEntry(list, "Res_ReinforceOil0");
  TapEntry(list, "Res_ReinforceOil1");
  // 2 x 5 + 1 x 50 = 60, one unit per tap.
  EXPECT_EQ(screen->addedExp(), 60);
  TapEntry(list, "Gear_41");
  EXPECT_EQ(screen->addedExp(), 80);
  EXPECT_EQ(screen->reachedQuality(), 0) << "quality 1 needs 150";
  // 80 points x 3 silver = 240. The total of 80 is short of the 150 for quality 1, but a feed does
  // not have to reach the next quality, so the button is enabled.
  EXPECT_EQ(screen->silverCost(), 240) << "three silver per point at the first step of rarity 3";
  EXPECT_TRUE(Interactable(*screen, "Window/ButtonLayout/ButtonReinforce"));
  EXPECT_EQ(TextAt(*screen, "Window/Progress/Experience"), "80 / 150");

  // Autofill aims one quality above: grade 0 first, ceil(150 / 5) units of it.
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonAutofill"));
  // Autofill works out its choice from zero: 30 units x 5 = 150 reaches quality 1 exactly. Had the
  // two units tapped before been kept on top, this would read 32.
  EXPECT_EQ(Entry(list, "Res_ReinforceOil0")->mSeletedAmount, 30);
  EXPECT_EQ(screen->reachedQuality(), 1);
  EXPECT_EQ(Entry(list, "Gear_42")->mSeletedAmount, 0) << "autofill never takes gear of the fed rarity";
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonClear"));
  EXPECT_EQ(screen->addedExp(), 0);
}

// Autofill takes oil first, else gear of a lower rarity, and says why when it has nothing
// to take (a piece of the fed rarity is never taken).
struct AutofillCase {
  // Text for mReinforceOils, one amount per grade.
  const char* oils;
  // Further gear records, joined directly to the record of the fed piece, so the text has to begin
  // with a comma.
  const char* material;
  // Expected chosen units of grade 0 after autofill; 0 also covers a grade that is not listed.
  int32_t oil0;
  int32_t gear41;
  // True when the notice must be the top popup; false means that no popup text is expected.
  bool told;
};

class GearAutofillTest : public GearReinforceTest, public ::testing::WithParamInterface<AutofillCase> {};

TEST_P(GearAutofillTest, AutofillTakesWhatIsHeldOrSaysWhyItTookNothing) {
  const AutofillCase& c = GetParam();
  // Enters directly instead of through Open, because both the oils and the material differ from
  // case to case.
  Enter(std::string("{mID=40 mKind=40301}") + c.material, "{mID=1 mPawnID=11}", 5000, 50, c.oils);
  UISystemGearReinforce::Show(40);
  UISystemGearReinforce* screen = Opened<UISystemGearReinforce>();
  ASSERT_NE(screen, nullptr);
  UIModuleItemListing& list = *screen->itemList();
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonAutofill"));
  // Null in the cases without oil, where the list has no entry for it; that counts as 0 units.
  const auto oil = Entry(list, "Res_ReinforceOil0");
  EXPECT_EQ(oil ? oil->mSeletedAmount : 0, c.oil0);
  const auto gear = Entry(list, "Gear_41");
  EXPECT_EQ(gear ? gear->mSeletedAmount : 0, c.gear41);
  // Used without a null check because each case includes piece 42. A new case without it would
  // need one. The piece has the rarity of the fed one, so autofill leaves it alone.
  EXPECT_EQ(Entry(list, "Gear_42")->mSeletedAmount, 0);
  EXPECT_EQ(TopPopupText(), c.told ? "None to fill" : "");
}

// With oil held, 30 units cover the 150 and gear 41 stays unused. Without oil, gear 41 is taken
// although its 20 points fall short of 150, and no notice appears. With only a piece of the fed
// rarity left, nothing is taken and the notice says so.
INSTANTIATE_TEST_SUITE_P(
    Materials, GearAutofillTest,
    ::testing::Values(AutofillCase{kOils, ", {mID=41 mKind=40101}, {mID=42 mKind=40301 mQuality=1}", 30, 0, false},
                      AutofillCase{"[0, 0, 0, 0, 0]", ", {mID=41 mKind=40101}, {mID=42 mKind=40301 mQuality=1}", 0, 1,
                                   false},
                      AutofillCase{"[0, 0, 0, 0, 0]", ", {mID=42 mKind=40301 mQuality=1}", 0, 0, true}));

TEST_F(GearReinforceTest, TheFeedSendsItsChoiceAndTheReplyOn3050RefreshesFromTheGearUpdates) {
  UISystemGearReinforce* screen = Open();
  ASSERT_NE(screen, nullptr);
  UIModuleItemListing& list = *screen->itemList();
  TapEntry(list, "Res_ReinforceOil1");
  TapEntry(list, "Res_ReinforceOil1");
  TapEntry(list, "Res_ReinforceOil1");
  TapEntry(list, "Gear_41");
  // 3 x 50 + 20 = 170 points: 150 bring quality 1 and 20 remain, which are the quality and
  // experience in the scripted GearUpdate further down.
  EXPECT_EQ(screen->reachedQuality(), 1);
  (void)SentAfterStep(*world);
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonReinforce"));
  const std::vector<ReceivedFrame> sent = SentAfterStep(*world);
  ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kGearFeed});
  // Request layout: the fed piece's id, five I32 oil amounts by grade, an I32 count of consumed
  // pieces, then their ids.
  NetReader body(sent[0].body());
  EXPECT_EQ(body.ReadI32(), 40);
  std::vector<int32_t> oils;
  for (int i = 0; i < 5; ++i) oils.push_back(body.ReadI32());
  EXPECT_EQ(oils, (std::vector<int32_t>{0, 3, 0, 0, 0}));
  EXPECT_EQ(body.ReadI32(), 1);
  EXPECT_EQ(body.ReadI32(), 41);
  EXPECT_TRUE(screen->reinforcementInProgress());
  // The handler is called directly, so it is the feed in progress, not the look of the button,
  // that has to hold back a second request.
  screen->OnButtonFeed();
  EXPECT_TRUE(SentAfterStep(*world).empty()) << "one feed at a time";

  // The server's updates come first, then the reply; the screen reads the piece again.
  Deliver(*world, worldProxy,
          FindServerMessage("GearUpdate")->encode(ParseWireValue("{mID=40 mKind=40301 mQuality=1 mExperience=20}")));
  Deliver(*world, worldProxy, FindServerMessage("GearRemove")->encode(ParseWireValue("{id=41}")));
  // The reply repeats the id, the five oil amounts and the consumed pieces, but its piece count is
  // an I16 where the request has an I32. The two updates before it have already changed the live
  // data the screen reads again.
  Deliver(*world, worldProxy, TestFrame(kGearFeed).I32(40).I32(0).I32(3).I32(0).I32(0).I32(0).I16(1).I32(41));
  EXPECT_FALSE(screen->reinforcementInProgress());
  // The progress flag has dropped with the reply itself; the refreshed piece, list and level text
  // are checked after thirty more frames.
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(screen->gear()->quality(), 1);
  EXPECT_EQ(Entry(list, "Gear_41"), nullptr);
  EXPECT_EQ(screen->addedExp(), 0);
  EXPECT_EQ(TextAt(*screen, "Window/UpgradeInfo/LevelContainer/CurrentLevel"), "1");

  // 3050 outside a feed is the guild point update again.
  Deliver(*world, worldProxy, TestFrame(kGearFeed).I32(77));
  // The same id, now with a single I32 and no feed in progress, lands in the account.
  EXPECT_EQ(LocalPlayer::accountInfo()->mGuildPoint, 77);
}

TEST_F(GearReinforceTest, ValuableMaterialAsksFirstAndShortSilverOrPointsSendNothing) {
  // 10 silver is less than any cost in this test, so both hurdles are in play: the question about
  // valuable material and the shortage of silver.
  UISystemGearReinforce* screen = Open(10, 50);
  ASSERT_NE(screen, nullptr);
  TapEntry(*screen->itemList(), "Gear_42");
  (void)SentAfterStep(*world);
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonReinforce"));
  // The question comes before the cost is judged: with the silver short as well, it is still the
  // popup that opens, and nothing is sent while it waits.
  ASSERT_NE(UISystem::Get<UISystemPopupBox>(), nullptr);
  EXPECT_TRUE(SentAfterStep(*world).empty());
  // Cancel sends nothing, even with the silver short.
  ASSERT_TRUE(UITestDriver::TapPath("PopupBox(Clone)/Window/ButtonLayout/ButtonCancel"));
  EXPECT_TRUE(SentAfterStep(*world).empty());
  // Without the valuable piece the short silver is refused with the one-button notice.
  TapEntry(*screen->itemList(), "Gear_42");
  // One unit of grade 1 gives 50 points, at 3 silver each 150: the cost the silver row shows
  // against the 10 held.
  TapEntry(*screen->itemList(), "Res_ReinforceOil1");
  // Held before cost on both rows, the held silver red while short.
  EXPECT_EQ(TextAt(*screen, "Window/UpgradeInfo/SilverContainer/Value"), "<color=#F03020>10</color> / 150");
  // The 50 held are the reinforce points given to the account; this feed costs one of them.
  EXPECT_EQ(TextAt(*screen, "Window/UpgradeInfo/MaterialContainer/Value"), "50 / 1");
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonReinforce"));
  EXPECT_TRUE(SentAfterStep(*world).empty());
  EXPECT_FALSE(screen->reinforcementInProgress());
}

TEST_F(GearReinforceTest, APieceAtTheCapOpensIntoTheHitCapView) {
  UISystemGearReinforce* screen = Open(5000, 50, "{mID=40 mKind=40301 mQuality=15}");
  ASSERT_NE(screen, nullptr);
  // The cap is recognised at opening, from the quality of 15, without a feed. The view for it
  // replaces both the material list and the reinforce button.
  EXPECT_TRUE(screen->hitCap());
  EXPECT_TRUE(Shown(*screen, "Window/HitCap"));
  EXPECT_FALSE(Shown(*screen, "Window/ItemList"));
  EXPECT_FALSE(Shown(*screen, "Window/ButtonLayout/ButtonReinforce"));
  EXPECT_EQ(TextAt(*screen, "Window/UpgradeInfo/LevelContainer/CurrentLevel"), "14") << "clamped below the cap";
}

// ---- Gear refine and upgrade ---------------------------------------------------------------

std::vector<uint8_t> Bytes(const ReceivedFrame& frame) {
  // Copied into a vector so that a whole body can be compared with a byte list. Integers appear
  // low byte first: gear 50 as an I32 is 50, 0, 0, 0.
  const auto body = frame.body();
  return {body.begin(), body.end()};
}

// One GearInstance record as a refine reply: the piece 50 (kind 40501, level 3) with the
// proposed first rolled ability.
TestFrame Proposal(int32_t rolled) {
  // The fields are written by position, so order and widths have to match the record: id, kind, an
  // I32, two I16 of which the second is the level, another I32, the three rolled abilities and
  // nine floats.
  TestFrame proposal(kGearRefine);
  proposal.I32(50).I32(40501).I32(0).I16(0).I16(3).I32(0).I32(rolled).I32(0).I32(0);
  for (int i = 0; i < 9; ++i) proposal.F32(0.0f);
  return proposal;
}

class GearRefineTest : public GearScreenTest {
 protected:
  // The gear text has to contain a piece with id 50, the one the screen opens on. The default
  // silver is enough to refine it.
  UISystemGearRefine* Open(const char* gear, int64_t silver = 50000) {
    Enter(gear, "{mID=1 mPawnID=11}", silver);
    UISystemGearRefine::Show(50);
    return Opened<UISystemGearRefine>();
  }
};

TEST_F(GearRefineTest, AProposalIsShownOnACopyUntilTheKeepDecision) {
  UISystemGearRefine* screen = Open("{mID=50 mKind=40501 mLevel=3}");
  ASSERT_NE(screen, nullptr);
  UIModuleGearRefine* panel = screen->refinePanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Shown(*screen, "Window/Refine/Refinable"));
  ASSERT_FALSE(panel->entries().empty());
  (void)SentAfterStep(*world);
  ASSERT_TRUE(Tap(*screen, "Window/Refine/Refinable/ButtonRefine"));
  std::vector<ReceivedFrame> sent = SentAfterStep(*world);
  ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kGearRefine});
  NetReader request(sent[0].body());
  EXPECT_EQ(request.ReadI32(), 50);

  // The proposal: one GearInstance record, applied to the copy only.
  Deliver(*world, worldProxy, FindServerMessage("GearUpdate")->encode(ParseWireValue("{mID=50 mKind=40501 mLevel=3}")));
  // Kept in a variable because the same proposal is delivered twice: once to be discarded and once
  // to be kept.
  const TestFrame proposal = Proposal(10001);
  Deliver(*world, worldProxy, proposal);
  EXPECT_TRUE(panel->hasUnfinishedRefine());
  EXPECT_TRUE(Shown(*screen, "Window/Refine/Refinable/PostRefineButtons"));
  EXPECT_FALSE(Shown(*screen, "Window/Refine/Refinable/ButtonRefine"));
  // The panel holds its own copy of the piece. The proposed roll shows there, while the player's
  // piece keeps 0 until the server's update changes it.
  EXPECT_EQ(panel->storedGear()->Instance().mRolledAbilities[0], 10001);
  EXPECT_EQ(LocalPlayer::GetGear(50)->Instance().mRolledAbilities[0], 0) << "the live piece is unchanged";
  // A reply for another piece is ignored.
  Deliver(*world, worldProxy, TestFrame(kGearRefineDecision).I32(99));
  EXPECT_TRUE(panel->hasUnfinishedRefine());

  // Revert asks; its OK discards.
  ASSERT_TRUE(Tap(*screen, "Window/Refine/Refinable/PostRefineButtons/ButtonRevert"));
  ASSERT_NE(UISystem::Get<UISystemPopupBox>(), nullptr);
  ASSERT_TRUE(UITestDriver::TapPath("PopupBox(Clone)/Window/ButtonLayout/ButtonOK"));
  // Waits for the popup to be gone, so that the later taps on the screen meet no dialog and a
  // second popup could not be mistaken for this one.
  StepUntil([] { return UISystem::Get<UISystemPopupBox>() == nullptr; });
  sent = SentAfterStep(*world);
  ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kGearRefineDecision});
  NetReader discard(sent[0].body());
  // Decision layout: the piece's id as I32, then an I16 that is 0 to discard and 1 to keep.
  EXPECT_EQ(discard.ReadI32(), 50);
  EXPECT_EQ(discard.ReadI16(), 0);

  // The reply carries just the id. Its arrival for this piece is what ends the pending state and
  // brings the refine button back, whichever way the decision went.
  Deliver(*world, worldProxy, TestFrame(kGearRefineDecision).I32(50));
  EXPECT_FALSE(panel->hasUnfinishedRefine());
  EXPECT_TRUE(Shown(*screen, "Window/Refine/Refinable/ButtonRefine"));

  // Keep: a new proposal, then the decision with keep 1; the reply shows the live piece.
  ASSERT_TRUE(Tap(*screen, "Window/Refine/Refinable/ButtonRefine"));
  Deliver(*world, worldProxy, proposal);
  ASSERT_TRUE(panel->hasUnfinishedRefine());
  (void)SentAfterStep(*world);
  ASSERT_TRUE(Tap(*screen, "Window/Refine/Refinable/PostRefineButtons/ButtonConfirm"));
  sent = SentAfterStep(*world);
  ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kGearRefineDecision});
  NetReader keep(sent[0].body());
  EXPECT_EQ(keep.ReadI32(), 50);
  EXPECT_EQ(keep.ReadI16(), 1);
  Deliver(*world, worldProxy,
          FindServerMessage("GearUpdate")
              ->encode(ParseWireValue("{mID=50 mKind=40501 mLevel=3 mRolledAbilities=[10001, 0, 0]}")));
  Deliver(*world, worldProxy, TestFrame(kGearRefineDecision).I32(50));
  EXPECT_FALSE(panel->hasUnfinishedRefine());
  // The roll comes from the GearUpdate delivered just before the reply. With that order the live
  // piece already has 10001 when the panel takes its new copy.
  EXPECT_EQ(panel->storedGear()->Instance().mRolledAbilities[0], 10001) << "the kept roll, from the live piece";
}

TEST_F(GearRefineTest, PreservingEverySlotOrShortMoneyDisablesRefine) {
  UISystemGearRefine* screen = Open("{mID=50 mKind=40501}", 100);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(Interactable(*screen, "Window/Refine/Refinable/ButtonRefine")) << "100 silver is short";
  // The button's look is a component of its own beside Button, so its state is checked separately.
  const auto* look = screen->gameObject().GetComponentAt<ButtonPresentation>("Window/Refine/Refinable/ButtonRefine");
  ASSERT_NE(look, nullptr);
  EXPECT_FALSE(look->interactable()) << "the refine button shows its disabled look";
  (void)SentAfterStep(*world);
  // The tap finds the button, but a disabled one must not start a request.
  ASSERT_TRUE(Tap(*screen, "Window/Refine/Refinable/ButtonRefine"));
  EXPECT_TRUE(SentAfterStep(*world).empty());
}

// The sample refine of rarity 5 costs no gold with nothing preserved: its gold row is
// hidden until a preserved slot prices gold. The card's refine quality, the preserve
// toggles and (on the upgrade tab) the silver held carry captions.
TEST_F(GearRefineTest, APriceRowOfNothingIsHiddenAndTheValuesCarryCaptions) {
  // The first rolled ability gives the panel an entry that can be preserved, which is what makes
  // gold part of the price further down.
  UISystemGearRefine* screen = Open("{mID=50 mKind=40501 mQuality=2 mLevel=3 mRolledAbilities=[10001, 0, 0]}");
  ASSERT_NE(screen, nullptr);
  UIModuleGearRefine* panel = screen->refinePanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->entries().empty());
  const std::string prices = "Window/Refine/Refinable/InStock/";
  EXPECT_TRUE(Shown(*screen, prices + "Money0"));
  EXPECT_FALSE(Shown(*screen, prices + "Money1")) << TextAt(*screen, prices + "Money1");
  EXPECT_TRUE(Shown(*screen, prices + "Ore0"));
  EXPECT_TRUE(Interactable(*screen, "Window/Refine/Refinable/ButtonRefine")) << "a hidden row is no price";

  // Preserving one slot adds a gold price of 100, so the row appears with the 500 held; switching
  // it off removes the price and the row with it.
  panel->entries()[0]->toggle()->SetIsOn(true);
  Step();
  EXPECT_TRUE(Shown(*screen, prices + "Money1"));
  EXPECT_EQ(TextAt(*screen, prices + "Money1"), "<sprite name=\"money_1\"> 500 / 100") << "held / cost";
  panel->entries()[0]->toggle()->SetIsOn(false);
  Step();
  EXPECT_FALSE(Shown(*screen, prices + "Money1"));

  EXPECT_EQ(TextAt(*screen, "Window/Refine/Refinable/PreserveCaption"), "Lock");
  EXPECT_EQ(TextAt(*screen, "Window/Refine/Current/LevelCaption"), "Refine");
  // Read while the refine tab is still the open one: the caption on the upgrade panel is in place
  // without a change of tab.
  EXPECT_EQ(TextAt(*screen, "Window/Upgrade/InStock/Caption"), "Held");
}

TEST_F(GearRefineTest, UpgradeCostsFollowTheRarityMultiplierAndExpressStopsTenLevelsUp) {
  Enter("{mID=50 mKind=40101 mLevel=1}, {mID=51 mKind=40501 mLevel=1}, {mID=52 mKind=40301 mLevel=45}",
        "{mID=1 mPawnID=11}", 5000000);
  struct Case {
    // Id of one of the three pieces, of rarity 1, 5 and 3 in the order of the cases.
    int32_t gear;
    // A value of -1 leaves the cost unchecked for that case.
    int64_t next;     // shown cost of one level: the table's times the rarity's multiplier
    int16_t express;  // at most ten levels up, never past 50
  };
  // The table's first step costs 100.
  const Case cases[] = {{50, 60, 11}, {51, 4600, 11}, {52, -1, 50}};
  // Traced: 100 x 0.6 = 60 and 100 x 46 = 4,600 for one level. Express goes from 1 to 1 + 10 = 11,
  // but from 45 to 50 instead of 55. The 5,000,000 silver covers these steps, so the level limits
  // decide, not the money.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gear);
    UISystemGearRefine::Show(c.gear);
    UISystemGearRefine* screen = Opened<UISystemGearRefine>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->tab(), UISystemGearRefine::Tab::Refine);
    // Goes to the upgrade tab through the popup's confirm handler, with no popup involved; no
    // proposal is pending here.
    screen->OnConfirmDiscardRefineAndChangeTabToUpgrade();
    UIModuleGearUpgrade* panel = screen->upgradePanel();
    ASSERT_NE(panel, nullptr);
    if (c.next >= 0) {
      EXPECT_EQ(panel->nextCost(), c.next);
    }
    EXPECT_EQ(panel->expressGear()->level(), c.express);
    EXPECT_TRUE(Interactable(*screen, "Window/Upgrade/Upgradable/Express/ButtonExpress"));
    (void)SentAfterStep(*world);
    ASSERT_TRUE(Tap(*screen, "Window/Upgrade/Upgradable/Express/ButtonExpress"));
    const std::vector<ReceivedFrame> sent = SentAfterStep(*world);
    ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kGearUpgrade});
    NetReader body(sent[0].body());
    EXPECT_EQ(body.ReadI32(), c.gear);
    // The request names the level to reach, not the number of levels to add.
    EXPECT_EQ(body.ReadI16(), c.express);
    Deliver(*world, worldProxy, TestFrame(kGearUpgrade).I32(c.gear));
    screen->OnButtonClose();
    // The screen is fetched by type, so the old one has to be gone before the next case opens its
    // own.
    StepUntil([] { return UISystem::Get<UISystemGearRefine>() == nullptr; });
  }
}

// The express level is the last whose shown cost the silver covers: at rarity 5 (x46) the
// table's own costs would offer ten levels for 997,740, at rarity 1 (x0.6) one level.
TEST_F(GearRefineTest, ExpressStopsAtTheLastLevelWhoseShownCostTheSilverCovers) {
  // Rarity 5 at level 3 and rarity 1 at level 1: both start far enough below the limits that the
  // silver decides where express stops.
  Enter("{mID=50 mKind=40501 mLevel=3}, {mID=51 mKind=40101 mLevel=1}", "{mID=1 mPawnID=11}");
  struct Case {
    int32_t gear;
    int64_t silver;
    // Expected target level, followed by the summed shown cost of the steps up to it.
    int16_t express;
    int64_t cost;
  };
  // Rarity 5: level 3 to 4 costs 520 x 46 = 23,920 and 4 to 5 costs 800 x 46 = 36,800, together
  // 60,720. So 50,000 pays for one step and exactly 60,720 for two. Rarity 1: 60 + 168 = 228 pays
  // for two steps, while 227 is one short and stops after the first.
  const Case cases[] = {{50, 50000, 4, 23920}, {50, 60720, 5, 60720}, {51, 228, 3, 228}, {51, 227, 2, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.silver);
    Deliver(
        *world, worldProxy,
        FindServerMessage("MoneyUpdate")->encode(ParseWireValue("{index=0 amount=" + std::to_string(c.silver) + "}")));
    // Opened after the MoneyUpdate, so the panel works out its express level from the silver of
    // this case.
    UISystemGearRefine::Show(c.gear);
    UISystemGearRefine* screen = Opened<UISystemGearRefine>();
    ASSERT_NE(screen, nullptr);
    screen->OnConfirmDiscardRefineAndChangeTabToUpgrade();
    EXPECT_EQ(screen->upgradePanel()->expressGear()->level(), c.express);
    EXPECT_EQ(screen->upgradePanel()->expressCost(), c.cost);
    EXPECT_TRUE(Interactable(*screen, "Window/Upgrade/Upgradable/Express/ButtonExpress"));
    screen->OnButtonClose();
    StepUntil([] { return UISystem::Get<UISystemGearRefine>() == nullptr; });
  }
}

TEST_F(GearRefineTest, WithSilverForNoLevelExpressShowsOneLevelAndIsRefused) {
  UISystemGearRefine* screen = Open("{mID=50 mKind=40301 mLevel=1}", 50);
  ASSERT_NE(screen, nullptr);
  screen->OnConfirmDiscardRefineAndChangeTabToUpgrade();
  UIModuleGearUpgrade* panel = screen->upgradePanel();
  ASSERT_NE(panel, nullptr);
  // With no affordable level, express still previews the next one and its price instead of staying
  // at level 1; the refusal shows in the two disabled buttons and the red cost.
  EXPECT_EQ(panel->expressGear()->level(), 2);
  EXPECT_EQ(panel->expressCost(), 110) << "100 x 1.1";
  EXPECT_FALSE(Interactable(*screen, "Window/Upgrade/Upgradable/Express/ButtonExpress"));
  EXPECT_FALSE(Interactable(*screen, "Window/Upgrade/Upgradable/ButtonUpgrade"));
  EXPECT_NE(TextAt(*screen, "Window/Upgrade/Upgradable/Cost/Money").find("F03020"), std::string::npos);
}

// ---- The two tab hosts ---------------------------------------------------------------------

template <class Host>
class GearTabHostTest : public GearScreenTest {
 protected:
  Host* Open(int64_t silver = 50000) {
    this->Enter("{mID=50 mKind=40501 mLevel=3}", "{mID=1 mPawnID=11}", silver);
    Host::Show(50);
    return this->template Opened<Host>();
  }
  // Taps the tab at its place on the screen (the two tabs are copies of one template).
  bool TapTab(GearTabHost& host, int index) {
    // Index 0 is the upgrade tab and 1 the refine tab. The result is false when the bar, the
    // button, its object or a screen position is missing, so callers assert on it. The tap is
    // followed by one step for the screen to react.
    UIModuleTabBar* bar = host.tabBar();
    TabBarButton* tab = bar ? bar->GetTabButton(index) : nullptr;
    glm::vec2 at{};
    if (!tab || !tab->mGO.Get() || !UITestDriver::ScreenCenter(*tab->mGO.Get(), at)) return false;
    UITestDriver::TapPoint(at);
    this->Step();
    return true;
  }
  // Opens a refine proposal on the screen's refine panel.
  void Propose(Host& screen) {
    // Returns void because the ASSERT macros need it. A failure here leaves this helper but not
    // the calling test. The refine request is drained at the end, so a later check for sent frames
    // starts from none.
    ASSERT_TRUE(this->Tap(screen, "Window/Refine/Refinable/ButtonRefine"));
    this->Deliver(*this->world, this->worldProxy, Proposal(10001));
    ASSERT_TRUE(screen.refinePanel()->hasUnfinishedRefine());
    (void)this->SentAfterStep(*this->world);
  }
  // The two hosts share their panels and differ in the header title, whose texts come from kTexts.
  static const char* Title() { return std::is_same_v<Host, UISystemGearUpgrade> ? "Gear upgrade" : "Refine"; }
};
using GearTabHosts = ::testing::Types<UISystemGearRefine, UISystemGearUpgrade>;
// Each TYPED_TEST below runs once per host, so both screens have to show the same behaviour.
TYPED_TEST_SUITE(GearTabHostTest, GearTabHosts);

TYPED_TEST(GearTabHostTest, TheUpgradeTabAsksBeforeDiscardingAProposalAndThenUpgradesThePiece) {
  // The test body belongs to a class template whose base depends on the type parameter. Inherited
  // fixture members are therefore not found by their plain names and need this-> in front.
  TypeParam* screen = this->Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(this->TextAt(*screen, "Window/Header/Title"), this->Title());
  EXPECT_EQ(screen->tab(), GearTabHost::Tab::Refine);
  EXPECT_TRUE(this->Shown(*screen, "Window/Refine"));
  EXPECT_FALSE(this->Shown(*screen, "Window/Upgrade"));
  this->Propose(*screen);

  // The upgrade tab asks first; Cancel keeps the refine tab and the proposal.
  ASSERT_TRUE(this->TapTab(*screen, 0));
  ASSERT_NE(UISystem::Get<UISystemPopupBox>(), nullptr);
  // The tap has not changed the tab yet: both the host and the bar's marked index stay on refine
  // until the question is answered.
  EXPECT_EQ(screen->tab(), GearTabHost::Tab::Refine);
  EXPECT_EQ(screen->tabBar()->currentIndex(), 1);
  ASSERT_TRUE(UITestDriver::TapPath("PopupBox(Clone)/Window/ButtonLayout/ButtonCancel"));
  this->StepUntil([] { return UISystem::Get<UISystemPopupBox>() == nullptr; });
  EXPECT_TRUE(this->SentAfterStep(*this->world).empty());
  EXPECT_TRUE(screen->refinePanel()->hasUnfinishedRefine());
  EXPECT_EQ(screen->tab(), GearTabHost::Tab::Refine);

  // Its OK discards the proposal (keep 0) and brings the upgrade panel in.
  ASSERT_TRUE(this->TapTab(*screen, 0));
  ASSERT_TRUE(UITestDriver::TapPath("PopupBox(Clone)/Window/ButtonLayout/ButtonOK"));
  this->StepUntil([] { return UISystem::Get<UISystemPopupBox>() == nullptr; });
  std::vector<ReceivedFrame> sent = this->SentAfterStep(*this->world);
  ASSERT_EQ(this->Ids(sent), std::vector<uint16_t>{kGearRefineDecision});
  // Four bytes for gear 50 and two for keep 0.
  EXPECT_EQ(Bytes(sent[0]), (std::vector<uint8_t>{50, 0, 0, 0, 0, 0}));
  this->Deliver(*this->world, this->worldProxy, TestFrame(kGearRefineDecision).I32(50));
  EXPECT_FALSE(screen->refinePanel()->hasUnfinishedRefine());
  EXPECT_EQ(screen->tab(), GearTabHost::Tab::Upgrade);
  EXPECT_EQ(screen->tabBar()->currentIndex(), 0);
  // The refine panel stays active for a while as the upgrade panel comes in, so the test waits
  // until it is switched off.
  this->StepUntil([screen] { return !screen->refinePanel()->gameObject().activeSelf(); });
  EXPECT_TRUE(this->Shown(*screen, "Window/Upgrade/Upgradable"));
  // Level 3 to 4 costs 520 in the table, times 46 at rarity 5.
  EXPECT_EQ(this->TextAt(*screen, "Window/Upgrade/Upgradable/Cost/Money"), "<sprite name=\"money_0\"> 23,920");
  EXPECT_EQ(this->TextAt(*screen, "Window/Upgrade/InStock/Money"), "<sprite name=\"money_0\"> 50,000");

  // The menu sounds play on the main canvas's audio source.
  ASSERT_NE(UIStatics::mainCanvas(), nullptr);
  (void)UIStatics::mainCanvas()->gameObject().GetOrAddComponent<AudioSource>();
  UIStatics::ResetCanvas();
  // Drops the calls recorded so far, so that the search below covers what follows the tap on the
  // upgrade button.
  Audio::ClearCalls();
  ASSERT_TRUE(this->Tap(*screen, "Window/Upgrade/Upgradable/ButtonUpgrade"));
  const auto calls = Audio::Calls();
  // Searches the recorded calls instead of expecting exactly one, as the tap may set off other
  // sounds too. The volume is compared with the panel's own constant.
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const AudioCall& c) {
    return c.call == "PlayOneShot" && c.value == UIModuleGearUpgrade::kUpgradeSfxVolume;
  })) << "the upgrade sound at 0.7";
  sent = this->SentAfterStep(*this->world);
  ASSERT_EQ(this->Ids(sent), std::vector<uint16_t>{kGearUpgrade});
  EXPECT_EQ(Bytes(sent[0]), (std::vector<uint8_t>{50, 0, 0, 0, 4, 0})) << "gear 50 to level 4";

  // The server's updates, then the reply: the panel reads the live piece and silver again.
  this->Deliver(*this->world, this->worldProxy,
                FindServerMessage("GearUpdate")->encode(ParseWireValue("{mID=50 mKind=40501 mLevel=4}")));
  // 50,000 - 23,920 = 26,080, the silver left after the step to level 4.
  this->Deliver(*this->world, this->worldProxy,
                FindServerMessage("MoneyUpdate")->encode(ParseWireValue("{index=0 amount=26080}")));
  this->Deliver(*this->world, this->worldProxy, TestFrame(kGearUpgrade).I32(51));
  // The live piece is already at level 4, so a panel that had read it again would show 5 as the
  // next level. Staying at 4 shows that the reply was matched by id.
  EXPECT_EQ(screen->upgradePanel()->nextGear()->level(), 4) << "a reply for another piece changes nothing";
  this->Deliver(*this->world, this->worldProxy, TestFrame(kGearUpgrade).I32(50));
  EXPECT_EQ(screen->upgradePanel()->nextGear()->level(), 5);
  EXPECT_TRUE(this->Shown(*screen, "Window/Upgrade/Current/Thumbnail/Effect(Clone)")) << "the effect plays";
  EXPECT_EQ(this->TextAt(*screen, "Window/Upgrade/InStock/Money"), "<sprite name=\"money_0\"> 26,080");
  EXPECT_EQ(this->TextAt(*screen, "Window/Upgrade/Upgradable/Cost/Money"),
            "<color=#F03020><sprite name=\"money_0\"> 36,800</color>")
      << "800 x 46, more than the silver left";
  // 26,080 silver is less than the 36,800 for level 4 to 5.
  EXPECT_FALSE(this->Interactable(*screen, "Window/Upgrade/Upgradable/ButtonUpgrade"));

  // Back on the refine tab, with no proposal the close needs no answer.
  ASSERT_TRUE(this->TapTab(*screen, 1));
  EXPECT_EQ(screen->tab(), GearTabHost::Tab::Refine);
  EXPECT_TRUE(this->Shown(*screen, "Window/Refine/Refinable/ButtonRefine"));
  ASSERT_TRUE(this->Tap(*screen, "Window/ButtonClose"));
  // The proposal was settled earlier, so the close goes through at once and no popup opens.
  EXPECT_TRUE(screen->closing());
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
}

TYPED_TEST(GearTabHostTest, ClosingWithAProposalPendingAsksAndLeavesItUndecided) {
  TypeParam* screen = this->Open();
  ASSERT_NE(screen, nullptr);
  this->Propose(*screen);
  // A tap on the background counts as a close here and meets the same question as the close button
  // further down.
  ASSERT_TRUE(this->Tap(*screen, "Background"));
  ASSERT_NE(UISystem::Get<UISystemPopupBox>(), nullptr);
  EXPECT_FALSE(screen->closing());
  ASSERT_TRUE(UITestDriver::TapPath("PopupBox(Clone)/Window/ButtonLayout/ButtonCancel"));
  this->StepUntil([] { return UISystem::Get<UISystemPopupBox>() == nullptr; });
  // Cancel keeps the screen open, and the next attempt to close asks again.
  EXPECT_FALSE(screen->closing());
  ASSERT_TRUE(this->Tap(*screen, "Window/ButtonClose"));
  ASSERT_TRUE(UITestDriver::TapPath("PopupBox(Clone)/Window/ButtonLayout/ButtonOK"));
  this->StepUntil([] { return UISystem::Get<UISystemPopupBox>() == nullptr; });
  EXPECT_TRUE(screen->closing());
  // Covers both answers: neither Cancel nor OK sends a keep or a discard.
  EXPECT_TRUE(this->SentAfterStep(*this->world).empty()) << "no decision is sent";
}

// The gear viewer's refine button, shown for the highest rarity only, opens the upgrade
// screen on the viewer's piece.
TEST_F(GearScreenTest, TheGearViewersRefineButtonOpensTheUpgradeScreenOnItsPiece) {
  // Loadout 1 carries the weapon of rarity 5, loadout 4 one of rarity 4, so the viewer is tried on
  // both sides of the limit.
  Enter("{mID=50 mKind=40501 mLevel=3}, {mID=51 mKind=40401}",
        "{mID=1 mPawnID=11 mGears=[50]}, {mID=4 mPawnID=14 mGears=[51]}");
  const struct {
    int32_t loadout;
    bool shown;
  } cases[] = {{4, false}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loadout);
    UISystemGearViewer::Show(LocalPlayer::GetLoadout(c.loadout), GearType::Weapon, 0);
    UISystemGearViewer* viewer = Opened<UISystemGearViewer>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(Shown(*viewer, "Window/ButtonLayout/ButtonRefine"), c.shown);
    if (!c.shown) {
      viewer->Close(0.0f);
      // The viewer is looked up by type, so the first one must be gone before the next pass opens
      // another.
      StepUntil([] { return UISystem::Get<UISystemGearViewer>() == nullptr; });
      continue;
    }
    ASSERT_TRUE(Tap(*viewer, "Window/ButtonLayout/ButtonRefine"));
    UISystemGearUpgrade* screen = Opened<UISystemGearUpgrade>();
    ASSERT_NE(screen, nullptr);
    // The button leads to the upgrade host, not the refine host. That screen nevertheless starts
    // on its refine tab, and its panel holds the viewer's piece 50.
    EXPECT_EQ(UISystem::Get<UISystemGearRefine>(), nullptr);
    EXPECT_EQ(screen->tab(), GearTabHost::Tab::Refine);
    ASSERT_NE(screen->refinePanel()->storedGear(), nullptr);
    EXPECT_EQ(screen->refinePanel()->storedGear()->id(), 50);
  }
}

// Checks the rounding without a login or a screen, as the cost is a static function of table cost
// and rarity. The factors seen here are 0.6 for rarity 1, 1.5 for 4 and 46 for 5; rarity 0 gives
// 0. The case of 4.5 tells this rule from rounding halves up, which would give 5, and 7.5 tells it
// from cutting off, which would give 7.
TEST(GearUpgradeCost, RoundsToTheNearestHalvesToEven) {
  EXPECT_EQ(UIModuleGearUpgrade::ShownCost(100, 1), 60);
  EXPECT_EQ(UIModuleGearUpgrade::ShownCost(3, 4), 4) << "4.5 rounds to 4";
  EXPECT_EQ(UIModuleGearUpgrade::ShownCost(5, 4), 8) << "7.5 rounds to 8";
  EXPECT_EQ(UIModuleGearUpgrade::ShownCost(100, 5), 4600);
  EXPECT_EQ(UIModuleGearUpgrade::ShownCost(100, 0), 0);
}

}  // namespace gear_screen_tests

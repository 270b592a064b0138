// The summon reveal screens after a login against the scripted servers: the single-hero
// showcase (its attributes, its taps before and after the reveal's voice cue, the
// salvage of a low hero and its loot popup, the forced close), the pull's result list
// and the rate popup.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/DialoguePortrait.h"
#include "hub/UISystemCastle.h"
#include "login/CastleRoadFixture.h"
#include "login/SummonScreensFixture.h"
#include "model/BattleAttributes.h"
#include "model/PawnAttributeAggregator.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "summon/SummonComponents.h"
#include "summon/UISystemSummonPopup.h"
#include "summon/UISystemSummonResult.h"
#include "summon/UISystemSummonShowcase.h"
#include "support/SampleTables.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace summon_reveal_screens_tests {

// This id also marks the end of a look at the traffic: Sent() issues an alert request of its own
// and reads until a frame with this id arrives. Frames with this id are therefore never part of
// what Sent() returns.
constexpr uint16_t kAlertNotify = 1165;
// Used in both directions: it picks the salvage requests out of the sent frames, and the salvage
// test delivers its reply under the same id.
constexpr uint16_t kPawnSalvage = 55;
// One key=value pair per line. The tests compare "HP", "ATK", "DEF", "RES", "Salvaged" and
// "Results" literally, so changing a value here means changing those expectations too.
constexpr const char* kTexts =
    "pawn_attribute_4_abbrev=HP\npawn_attribute_5_abbrev=ATK\npawn_attribute_6_abbrev=DEF\n"
    "pawn_attribute_7_abbrev=RES\nlootcrate_loot_title=Salvaged\nsummon_showcase_tap=Tap\n"
    "summon_result_title=Results\nsummon_rate_title=Rates\n";
constexpr const char* kAccount =
    "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, 500] mSummon=[9, 0] mGuideStep=5}";

class SummonRevealScreensTest : public SummonScreensFixture {
 protected:
  SummonRevealScreensTest() : SummonScreensFixture(kTexts) {
    // Attributes grow with the hero: a primary-attribute scale of 1 at every rarity.
    ServerReplication::PawnModule pawnModule;
    pawnModule.mAttributeScalePerRarity.fill(1.0f);
    // The combat module is handed back as it stands, so only the pawn module differs from the
    // current setup.
    ServerReplication::SetOfflineModules(pawnModule, ServerReplication::combatModule());
  }
  // Registrations, the showcase's and result's static heroes, the offline modules and the clock
  // are global and would otherwise carry over into the next test. This body runs before the base
  // fixture's destructor. The heroes held by the screens' static members are let go before
  // ServerReplication is reset.
  ~SummonRevealScreensTest() override {
    RegisteredScreen::RegisterShow("UISystemSummon", nullptr);
    RegisteredScreen::RegisterShow("UISystemSummonShowcase", nullptr);
    UISystemSummonShowcase::mPawn.reset();
    UISystemSummonResult::mPawns.clear();
    ServerReplication::SetOfflineModules(ServerReplication::PawnModule(), ServerReplication::combatModule());
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // Logged in, on the hub, with heroes 61 (rarity 2), 62 (rarity 3), 63 (rarity 5).
  TestConnection& EnterWithHeroes() {
    // Order matters here: log in, wait for the hub to finish loading, take its alert request off
    // the connection, and only then deliver the heroes that the tests fetch with
    // LocalPlayer::GetPawn.
    TestConnection& world = LogIn(kAccount);
    StepUntil([] {
      UISystemCastle* hub = UISystem::Get<UISystemCastle>();
      return hub && hub->loadFinish();
    });
    (void)world.Expect(kAlertNotify);  // the hub's own
    Deliver(world, worldProxy,
            FindServerMessage("PawnLoad")
                ->encode(ParseWireValue(
                    "{records=[{mID=61 mKind=101 mRarity=2 mLevel=1}, {mID=62 mKind=104 mRarity=3 mLevel=5}, "
                    "{mID=63 mKind=102 mRarity=5 mLevel=9}]}")));
    return world;
  }
  // Every frame sent since the last look, marked off by an alert request of ours.
  std::vector<ReceivedFrame> Sent(TestConnection& world) {
    // The request goes out after everything the screens have already sent, so it closes the list.
    // With one salvage pending, the connection yields 55 and then 1165, and the result holds just
    // the 55 frame.
    ServerRequest::AlertNotifyRequest();
    Step();
    std::vector<ReceivedFrame> frames;
    // The marker is the loop's only exit. It is read and dropped, so the next look starts behind
    // it.
    for (ReceivedFrame frame = world.Receive(); frame.id != kAlertNotify; frame = world.Receive())
      frames.push_back(std::move(frame));
    return frames;
  }
  // The hero lists of the salvage requests sent since the last look.
  std::vector<std::vector<int32_t>> SentSalvages(TestConnection& world) {
    // Looking consumes the frames, including those of other ids that are skipped here. A second
    // call reports only requests sent after the first, so a test should keep the result if it
    // needs it twice.
    std::vector<std::vector<int32_t>> salvages;
    for (const ReceivedFrame& frame : Sent(world)) {
      if (frame.id != kPawnSalvage) continue;
      const std::vector<uint8_t> body(frame.body().begin(), frame.body().end());
      NetReader reader(body);
      // The body is a 16-bit count followed by that many 32-bit hero ids. A request for hero 61
      // alone reads as count 1, then 61, with nothing left over.
      std::vector<int32_t> ids(static_cast<size_t>(reader.ReadI16()));
      for (int32_t& id : ids) id = reader.ReadI32();
      // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does not
      // compile in a function that returns one.
      EXPECT_EQ(reader.Remaining(), 0u);
      salvages.push_back(ids);
    }
    return salvages;
  }
  UISystemSummonShowcase* OpenShowcase(int32_t heroId, bool autoSalvage) {
    UISystemSummonShowcase::Show(LocalPlayer::GetPawn(heroId), false, false, autoSalvage);
    StepUntil([] { return UISystem::Get<UISystemSummonShowcase>() != nullptr; });
    // May be null if the screen did not come up, so callers assert on the pointer before using it.
    return UISystem::Get<UISystemSummonShowcase>();
  }
  static bool TapShade(const UISystemSummonShowcase& showcase) {
    return UITestDriver::TapPath(showcase.gameObject().Path() + "/Shade");
  }
  // A missing text yields a string naming the path instead of a null access, so a wrong path shows
  // up readably in the failed comparison.
  static std::string TextAt(const UISystem& screen, const std::string& path) {
    Text* text = screen.gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : "<no text at " + path + ">";
  }
};

TEST(SummonShowcaseAttributeTest, ValuesAreCutTowardsZero) {
  // Cutting differs from flooring below zero: -3.7 gives "-3", not "-4", and -0.5 gives "0"
  // without a sign. Not-a-number shows as "0", and values beyond the 32-bit range stop at its
  // ends, as 1e12 does at 2147483647.
  const std::pair<float, const char*> cases[] = {
      {1234.9f, "1234"}, {-0.5f, "0"},         {-3.7f, "-3"},         {0.0f, "0"},
      {7.0f, "7"},       {std::nanf(""), "0"}, {1e12f, "2147483647"}, {-1e12f, "-2147483648"},
  };
  for (const auto& [value, shown] : cases) EXPECT_EQ(UISystemSummonShowcase::AttributeText(value), shown) << value;
}

// Opened by name as the hero screen does: the shown hero, the full reveal, no salvage.
TEST_F(SummonRevealScreensTest, TheShowcaseShowsTheHeroAndTakesTapsOnlyAfterItsVoiceCue) {
  (void)EnterWithHeroes();
  // The first argument is the hero id; with zeros for the other two, the static settings checked
  // below must come out as the full version with the model and without auto-salvage.
  ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemSummonShowcase", "SummonShowcase", {63, 0, 0}));
  StepUntil([] { return UISystem::Get<UISystemSummonShowcase>() != nullptr; });
  UISystemSummonShowcase* showcase = UISystem::Get<UISystemSummonShowcase>();
  ASSERT_NE(showcase, nullptr);
  EXPECT_EQ(UISystemSummonShowcase::mPawn->id(), 63);
  EXPECT_FALSE(UISystemSummonShowcase::mBriefVersion);
  EXPECT_TRUE(UISystemSummonShowcase::mShowModel);
  EXPECT_FALSE(UISystemSummonShowcase::mAutoSalvage);
  Step(2);

  // The figures of the hero's own pages, from the same computation (talents, synergies and
  // worn gear counted), not its bare base attributes.
  PawnAttributeAggregator pages(nullptr, nullptr);
  pages.ResetToMainLoadout(LocalPlayer::GetPawn(63));
  const DataStructure::BattleAttributes& expected = pages.attributes();
  const std::pair<const char*, float> rows[] = {{"HP", expected.mMaxHitpoints},
                                                {"ATK", expected.mMaxAttack},
                                                {"DEF", expected.mDefense},
                                                {"RES", expected.mResistance}};
  for (int i = 0; i < 4; ++i) {
    const std::string row = "FrontCanvas/Info/Attributes/Row" + std::to_string(i);
    EXPECT_EQ(TextAt(*showcase, row + "/Left"), rows[i].first);
    // The same cut towards zero as in the attribute text, so a computed 1234.9 is expected as
    // "1234".
    EXPECT_EQ(TextAt(*showcase, row + "/Right"), std::to_string(static_cast<int64_t>(std::trunc(rows[i].second))));
  }
  // Guards the row checks above: with all attributes at zero they could match without proving
  // anything.
  EXPECT_GT(expected.mMaxHitpoints, 1.0f) << "a hero with attributes to show";
  EXPECT_EQ(TextAt(*showcase, "FrontCanvas/Info/Name"), LocalPlayer::GetPawn(63)->name());
  // The model wanted: the hero's kind stands on the portrait rig.
  GameObject* rig = showcase->gameObject().Find("PortraitRig");
  DialoguePortrait* model = rig ? rig->GetComponent<DialoguePortrait>() : nullptr;
  ASSERT_NE(model, nullptr) << "the model is asked for";
  EXPECT_EQ(model->pawnKind(), LocalPlayer::GetPawn(63)->kind());

  // A tap during the reveal is ignored; once the voice cue came, a tap closes.
  ASSERT_TRUE(TapShade(*showcase));
  Step();
  EXPECT_FALSE(showcase->closing());
  StepUntil([&] { return showcase->animationEnded(); });
  GameObject* stars = showcase->gameObject().Find("FrontCanvas/StarGrid");
  // Only active children whose names start with "Template_0" count as lit; hidden ones and other
  // children of the grid are passed over.
  int lit = 0;
  for (int i = 0; i < stars->childCount(); ++i)
    if (stars->GetChild(i)->activeSelf() && stars->GetChild(i)->name().starts_with("Template_0")) ++lit;
  EXPECT_EQ(lit, 5) << "five stars for rarity 5";
  ASSERT_TRUE(TapShade(*showcase));
  Step();
  EXPECT_TRUE(showcase->closing());
}

// The closing tap salvages a hero of rarity 2 when auto-salvage is on; otherwise it
// only closes.
TEST_F(SummonRevealScreensTest, TheClosingTapSalvagesOnlyALowHeroWithAutoSalvageOn) {
  TestConnection& world = EnterWithHeroes();
  struct Case {
    int32_t hero;
    bool autoSalvage;
    bool salvaged;
  };
  // Against the first case, the second changes only the hero, to rarity 3, and the third only the
  // switch, so each condition is shown to be needed. Hero 61 is fetched from the roster again
  // after its salvage request went out.
  for (const Case& c : {Case{61, true, true}, Case{62, true, false}, Case{61, false, false}}) {
    SCOPED_TRACE(std::to_string(c.hero) + (c.autoSalvage ? " with auto-salvage" : " without"));
    UISystemSummonShowcase* showcase = OpenShowcase(c.hero, c.autoSalvage);
    ASSERT_NE(showcase, nullptr);
    StepUntil([&] { return showcase->animationEnded(); });
    ASSERT_TRUE(TapShade(*showcase));
    // Both taps land before the next step. The single {61} list expected below shows that the
    // second one sends no further request.
    ASSERT_TRUE(TapShade(*showcase)) << "a second tap adds nothing";
    Step(3);  // a request bound to the input blocker goes out once the blocker shows
    if (!c.salvaged) {
      EXPECT_TRUE(showcase->closing());
      EXPECT_TRUE(SentSalvages(world).empty());
      EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
    } else {
      EXPECT_EQ(SentSalvages(world), (std::vector<std::vector<int32_t>>{{61}}));
      UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
      ASSERT_NE(loot, nullptr);
      EXPECT_EQ(loot->title(), "Salvaged");
      EXPECT_FALSE(loot->shown().empty()) << "what the salvage brings";
      // Runs a long stretch of frames, 2.0 divided by kFrame, so that a showcase closing by itself
      // after a short delay would be caught.
      Step(static_cast<int>(2.0f / kFrame));
      EXPECT_FALSE(showcase->closing()) << "open while the loot popup is";
      loot->Close(2.0f);
      Step(2);
      EXPECT_TRUE(showcase->closing()) << "closes after the popup";
      Deliver(world, worldProxy, TestFrame(kPawnSalvage));  // the reply lifts the input block
    }
    // The reference turns false once the screen is destroyed, which the raw pointer could not
    // tell. Without this wait, the next OpenShowcase could find the old screen still there and
    // return it.
    const Ref<UISystem> gone(showcase);
    StepUntil([&] { return !gone; });
  }
}

TEST_F(SummonRevealScreensTest, CloseForcefullyClosesOnceAndAlsoBeforeTheVoiceCue) {
  (void)EnterWithHeroes();
  UISystemSummonShowcase* showcase = OpenShowcase(62, false);
  ASSERT_NE(showcase, nullptr);
  int closes = 0;
  showcase->OnClose.AddListener([&closes] { ++closes; });
  EXPECT_FALSE(showcase->animationEnded());
  // Both calls come before any step and before the voice cue; the listener must still have run
  // exactly once.
  showcase->CloseForcefully();
  showcase->CloseForcefully();
  Step();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(showcase->closedForcefully());
}

TEST_F(SummonRevealScreensTest, TheResultListsExactlyThePulledHeroesAndATapOpensThePreview) {
  (void)EnterWithHeroes();
  // Hero 63 is in the roster but left out here, so a listing that showed the whole roster would
  // fail.
  const std::vector<UISystemSummonResult::PawnPtr> pulled{LocalPlayer::GetPawn(62), LocalPlayer::GetPawn(61)};
  UISystemSummonResult::Show(pulled);
  StepUntil([] {
    UISystemSummonResult* result = UISystem::Get<UISystemSummonResult>();
    return result && result->postInitFinish();
  });
  UISystemSummonResult* result = UISystem::Get<UISystemSummonResult>();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(TextAt(*result, "Window/Title"), "Results");
  std::vector<int32_t> listed;
  result->pawnListing()->Foreach([&](const UISystemSummonResult::PawnPtr& pawn, RectTransform*) {
    // Entries without a hero are skipped, and the ids are sorted afterwards, so the check does not
    // depend on the order of the listing.
    if (pawn) listed.push_back(pawn->id());
  });
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<int32_t>{61, 62})) << "the given heroes, no other of the roster";

  // The preview is another screen's: opened by name.
  GameObject* layout = result->gameObject().Find("Window/Result/Layout");
  ASSERT_NE(layout, nullptr);
  GameObject* entry = nullptr;
  // Takes the first visible child that is not a placeholder and stops there; hidden children
  // cannot stand for a listed hero.
  for (int i = 0; i < layout->childCount() && !entry; ++i)
    if (layout->GetChild(i)->activeSelf() && layout->GetChild(i)->name() != "Placeholder") entry = layout->GetChild(i);
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(UITestDriver::TapPath(entry->Path() + "/Collider"));
  Step();
  // Exactly one line: the tap asked for the preview, and asked only once.
  EXPECT_EQ(LogLinesHolding("UISystemPawnPreview is not in this build").size(), 1u);

  ASSERT_TRUE(UITestDriver::TapPath(result->gameObject().Path() + "/Window/CloseButton"));
  Step();
  EXPECT_TRUE(result->closing());
  EXPECT_FALSE(result->gameObject().GetComponentAt<RawImage>("Background")->enabled());
}

TEST_F(SummonRevealScreensTest, TheRatePopupMakesTenRowsInOrderAndOnlyItsCloseButtonActs) {
  (void)EnterWithHeroes();
  UISystemSummonPopup::Show();
  StepUntil([] { return UISystem::Get<UISystemSummonPopup>() != nullptr; });
  UISystemSummonPopup* popup = UISystem::Get<UISystemSummonPopup>();
  ASSERT_NE(popup, nullptr);
  GameObject* layout = popup->gameObject().Find("Window/Layout");
  // One hidden template plus the rows. Being fatal, this check also keeps the GetChild(i + 1)
  // calls below within the children.
  ASSERT_EQ(layout->childCount(), 1 + UISystemSummonPopup::kRateRows);
  EXPECT_FALSE(layout->GetChild(0)->activeSelf()) << "the row template stays hidden";
  for (int i = 0; i < UISystemSummonPopup::kRateRows; ++i) {
    Text* label = popup->rateEntries()[static_cast<size_t>(i)].Get();
    ASSERT_NE(label, nullptr);
    // The template takes child 0, so row 0 sits at child 1 and the last row at child kRateRows.
    EXPECT_EQ(label->gameObject().parent(), layout->GetChild(i + 1)) << "row " << i << " in order";
  }
  Step(5);
  // The confirm button is tapped first, while the popup is still open; after the close button, its
  // having no effect could no longer be seen.
  ASSERT_TRUE(UITestDriver::TapPath(popup->gameObject().Path() + "/Window/ButtonConfirm"));
  Step();
  EXPECT_FALSE(popup->closing());
  ASSERT_TRUE(UITestDriver::TapPath(popup->gameObject().Path() + "/Window/ButtonClose"));
  Step();
  EXPECT_TRUE(popup->closing());
}

}  // namespace summon_reveal_screens_tests

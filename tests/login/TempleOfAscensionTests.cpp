// The temple of ascension after a login against the scripted servers, reached from the
// barracks' batch-merge button: choosing a primary hero and its fodder by tap, the grid
// states and the gated buttons, the confirm panel and the bytes of its request, the
// server's updates and reply, the result panel's reveal stepped on the frame clock with
// its stars and rolling attributes, and the returned items shown on dismissal; the same
// road for an over-limit step.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/TextFormat.h"
#include "heroes/HeroesComponents.h"
#include "heroes/UISystemBarracks.h"
#include "heroes/advancement/HeroesAdvancementComponents.h"
#include "heroes/advancement/UIModuleMergeConfirm.h"
#include "heroes/advancement/UIModuleMergeResult.h"
#include "heroes/advancement/UISystemPawnBatchMergeConfirm.h"
#include "heroes/advancement/UISystemTempleOfAscension.h"
#include "hub/UISystemCastle.h"
#include "login/AdvancementFixture.h"
#include "login/CastleRoadFixture.h"
#include "model/AccountInfo.h"
#include "model/PawnView.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/FakeClock.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/SampleTables.h"
#include "tables/MerchInfo.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace temple_tests {

constexpr uint16_t kPawnMerge = 54;
constexpr uint16_t kPawnOverLimit = 3042;
constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[900000, 120] mGuideStep=5}";
constexpr const char* kTeam = "{mID=0 mName=\"Main\" mMembers=[21, 0, 0, 0] mLoadouts=[0, 0, 0, 0]}";
constexpr const char* kTexts =
    "temple_ascension_reach_max=No further\ntemple_ascension_merge=Merge\ntemple_ascenesion_overlimit=Over\n"
    "temple_ascenesion_add_level_cap=Cap +{0}\ntemple_ascension_level_cap=Cap {0}\ntitle_get_merchs=Returned\n"
    "temple_ascension_merge_success=Merged\ntemple_ascension_overlimit_success=Overcome\n";

using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
using State = UISystemTempleOfAscension::PawnState;

class TempleTest : public AdvancementFixture {
 protected:
  TempleTest() : AdvancementFixture(kTexts) {}

  TestConnection& EnterHub(const std::string& roster) {
    TestConnection& world = LogInToHub(kAccount);
    Deliver(world, worldProxy, FindServerMessage("PawnLoad")->encode(ParseWireValue("{records=[" + roster + "]}")));
    Deliver(world, worldProxy,
            FindServerMessage("TeamLoad")->encode(ParseWireValue(std::string("{teams=[") + kTeam + "]}")));
    return world;
  }
  // The barracks from the tray, then its batch-merge button.
  UISystemTempleOfAscension* OpenFromBarracks() {
    EXPECT_TRUE(UITestDriver::TapPath("Canvas/SystemTray/ButtonLayout/ButtonBarracks"));
    StepUntil([] { return UISystem::Get<UISystemBarracks>() != nullptr; });
    Step(30);
    UISystemBarracks* barracks = UISystem::Get<UISystemBarracks>();
    EXPECT_TRUE(UITestDriver::TapPath(barracks->gameObject().Path() + "/TeamSection/ButtonLayout/ButtonBatchMerge"));
    StepUntil([] { return UISystem::Get<UISystemTempleOfAscension>() != nullptr; });
    Step(3);
    return UISystem::Get<UISystemTempleOfAscension>();
  }
  static UISystemTempleOfAscension::PawnEntry* EntryOf(const UISystemTempleOfAscension& temple, int32_t id) {
    for (const auto& entry : temple.pawnEntrys())
      if (entry->pawn() && entry->pawn()->id() == id) return entry.get();
    return nullptr;
  }
  bool TapHero(const UISystemTempleOfAscension& temple, int32_t id) {
    UISystemTempleOfAscension::PawnEntry* entry = EntryOf(temple, id);
    const bool found = entry && UITestDriver::TapPath(entry->object()->Path());
    Step();
    return found;
  }
  static bool Interactable(const UISystem& screen, const std::string& path) {
    Button* button = screen.gameObject().GetComponentAt<Button>(path);
    return button && button->interactable();
  }
  // The frames the client sent up to an alert request sent as a marker.
  std::vector<ReceivedFrame> SentAfterStep(TestConnection& world) {
    ServerRequest::AlertNotifyRequest();
    Step();
    std::vector<ReceivedFrame> frames;
    for (ReceivedFrame frame = world.Receive(); frame.id != kAlertNotify; frame = world.Receive())
      frames.push_back(frame);
    return frames;
  }
  // Scaled time in frames of 0.05 s.
  void Advance(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) engine.Step(0.05f);
  }
  void DeliverPawnUpdate(TestConnection& world, int32_t id, int16_t rarity, int16_t level, int16_t limitBreak) {
    Deliver(world, worldProxy,
            FindServerMessage("PawnUpdate")
                ->encode(ParseWireValue("{id=" + std::to_string(id) + " rarity=" + std::to_string(rarity) +
                                        " level=" + std::to_string(level) +
                                        " experience=0 limitBreakCount=" + std::to_string(limitBreak) +
                                        " limitBreakPoints=[0, 0, 0, 0] awakeningTier=0}")));
  }
  void DeliverRemove(TestConnection& world, int32_t id) {
    Deliver(world, worldProxy,
            FindServerMessage("PawnRemove")->encode(ParseWireValue("{id=" + std::to_string(id) + "}")));
  }
  // The returned items by type and kind, amounts summed.
  static std::map<std::pair<int32_t, int32_t>, int64_t> Totals(const std::vector<MerchInfo>& list) {
    std::map<std::pair<int32_t, int32_t>, int64_t> totals;
    for (const MerchInfo& m : list) totals[{static_cast<int32_t>(m.mType), m.mData0}] += m.mData1;
    return totals;
  }
  // The sprite names the result panel's star display shows, or the over-limit star.
  static std::string RarityShown(const UIModuleMergeResult& panel) {
    Image* stars = panel.gameObject().GetComponentAt<Image>("Window/Before/Rarity");
    Image* over = panel.gameObject().GetComponentAt<Image>("Window/Before/StarOverLimit");
    if (over && over->gameObject().activeSelf()) return "over:" + over->sprite();
    return stars && stars->gameObject().activeSelf() ? stars->sprite() : "<none>";
  }
  static std::string StarSpriteFor(const UISystemTempleOfAscension& temple, int rarity) {
    const auto pair = temple.sprites()->GetStarLevelSprites(rarity);
    return pair ? pair->second : "<no sprite>";
  }
};

// 21 is a rarity-9 hero of kind 101; 22 (kind 101) and 23 fit its two fodder filters
// (same kind, rarity 9; any rarity-9 hero of faction 1); 24 fits neither; 25 has reached
// the last over-limit step.
constexpr const char* kRoster =
    "{mID=21 mKind=101 mRarity=9 mLevel=60}, {mID=22 mKind=101 mRarity=9 mLevel=30}, "
    "{mID=23 mKind=101 mRarity=9 mLevel=20}, {mID=24 mKind=104 mRarity=2 mLevel=12}, "
    "{mID=25 mKind=101 mRarity=10 mLevel=10 mLimitBreakCount=5}";

TEST_F(TempleTest, ARarityNineHeroMergesWithItsFodderAndTheResultRevealsAndReturnsTheFodder) {
  TestConnection& world = EnterHub(kRoster);
  UISystemTempleOfAscension* temple = OpenFromBarracks();
  ASSERT_NE(temple, nullptr);
  ASSERT_EQ(temple->pawnEntrys().size(), 5u);
  // Without a primary hero: readiness. 21, 22 and 23 each have two same-kind copies.
  EXPECT_EQ(EntryOf(*temple, 24)->State, State::InvalideFodder);
  EXPECT_EQ(EntryOf(*temple, 25)->State, State::CantMergeAnyMore);
  EXPECT_FALSE(Shown(*temple, "Combine"));
  EXPECT_FALSE(Shown(*temple, "Cost"));

  // The hero at its last step cannot be chosen; its tap explains why.
  ASSERT_TRUE(TapHero(*temple, 25));
  EXPECT_EQ(TopPopupText(), "No further");
  EXPECT_EQ(temple->primaryPawn(), nullptr);
  TapPopupOK();

  ASSERT_TRUE(TapHero(*temple, 21));
  ASSERT_NE(temple->primaryPawn(), nullptr);
  EXPECT_FALSE(temple->isOverLimit());
  EXPECT_EQ(temple->fodderNumber(), 2);
  EXPECT_TRUE(Shown(*temple, "Combine"));
  EXPECT_TRUE(Shown(*temple, "PrimaryFillable"));
  EXPECT_TRUE(Shown(*temple, "ButtonPawnMergePreview"));
  EXPECT_EQ(TextAt(*temple, "Cost/Value"), "<sprite name=\"money_0\"> 900<size=75%>K</size>/45,000");
  EXPECT_EQ(EntryOf(*temple, 21)->State, State::InvalideFodder);
  EXPECT_EQ(EntryOf(*temple, 22)->State, State::Valide);
  EXPECT_EQ(EntryOf(*temple, 24)->State, State::InvalideFodder);
  EXPECT_TRUE(Shown(*temple, "ButtonMerge"));
  EXPECT_FALSE(Shown(*temple, "ButtonOverLimit"));
  EXPECT_FALSE(Interactable(*temple, "ButtonMerge"));
  ASSERT_TRUE(TapHero(*temple, 24));  // no slot takes it
  EXPECT_EQ(temple->fodders()[0], nullptr);

  ASSERT_TRUE(TapHero(*temple, 22));
  ASSERT_TRUE(TapHero(*temple, 23));
  EXPECT_EQ(EntryOf(*temple, 22)->State, State::Selected);
  ASSERT_NE(temple->fodders()[1], nullptr);
  EXPECT_TRUE(temple->mergeable());
  EXPECT_TRUE(Interactable(*temple, "ButtonMerge"));
  // A selected hero's second tap takes it out again; a third puts it back.
  ASSERT_TRUE(TapHero(*temple, 22));
  EXPECT_EQ(temple->fodders()[0], nullptr);
  EXPECT_FALSE(Interactable(*temple, "ButtonMerge"));
  ASSERT_TRUE(TapHero(*temple, 22));
  ASSERT_NE(temple->fodders()[0], nullptr);
  EXPECT_EQ(temple->fodders()[0]->id(), 22);

  EXPECT_TRUE(Interactable(*temple, "ButtonMerge"));
  ASSERT_TRUE(Tap(*temple, "ButtonMerge"));
  UIModuleMergeConfirm* confirm = temple->mergeConfirm();
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(confirm->gameObject().activeInHierarchy());
  EXPECT_EQ(TextAt(*temple, "MergeConfirm/Window/Header/Title"), "Merge");
  EXPECT_EQ(TextAt(*temple, "MergeConfirm/Window/AddLevelCap"), "") << "a merge adds no level cap line";
  EXPECT_EQ(TextAt(*temple, "MergeConfirm/Window/Cost"), TextAt(*temple, "Cost/Value")) << "the panel states the price";
  EXPECT_TRUE(Shown(*temple, "MergeConfirm/Window/Cost"));
  EXPECT_EQ(confirm->fodderCardCount(), 2u);
  ASSERT_NE(confirm->after(), nullptr);
  EXPECT_EQ(confirm->after()->rarity(), 10);
  EXPECT_EQ(LocalPlayer::GetPawn(21)->rarity(), 9) << "the roster hero is left as it is";

  // What the fodder will return, from the views the temple keeps.
  const std::vector<PawnPtr> fodder{LocalPlayer::GetPawn(22), LocalPlayer::GetPawn(23)};
  const auto expected = Totals(Wrapper::Pawn::GetReturnMerchList(fodder, true, true));
  ASSERT_FALSE(expected.empty());

  ASSERT_TRUE(Tap(*temple, "MergeConfirm/Window/ButtonLayout/ButtonOK"));
  const std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, kPawnMerge);
  const std::vector<uint8_t> body(sent[0].body().begin(), sent[0].body().end());
  EXPECT_EQ(body, (std::vector<uint8_t>{21, 0, 0, 0, 2, 0, 0, 0, 22, 0, 0, 0, 23, 0, 0, 0}));

  // The server removes the fodder, raises the hero, takes the silver, then replies.
  DeliverRemove(world, 22);
  DeliverRemove(world, 23);
  DeliverPawnUpdate(world, 21, 10, 60, 0);
  Deliver(world, worldProxy,
          FindServerMessage("MoneyUpdate")->encode(ParseWireValue("{index=0 amount=855000 purchaseTotal=0}")));
  Deliver(world, worldProxy, TestFrame(kPawnMerge).I32(21).I16(10));
  EXPECT_EQ(LogLinesHolding("HandlePawnMerge pawn 21, rarity 10").size(), 1u);
  UIModuleMergeResult* result = temple->mergeResult();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->gameObject().activeInHierarchy());
  EXPECT_FALSE(result->overLimit());
  EXPECT_EQ(TextAt(*temple, "MergeSuccess/Window/Title/Result"), "Merged");
  EXPECT_EQ(RarityShown(*result), StarSpriteFor(*temple, 9)) << "the reveal starts from the old stars";
  EXPECT_NE(temple->primaryPawn(), nullptr) << "the screen keeps its state until the panel goes";

  // A tap before the reveal has ended does nothing.
  Advance(1.0f);
  ASSERT_TRUE(UITestDriver::TapPath(result->gameObject().Path() + "/Background"));
  Step();
  EXPECT_TRUE(result->gameObject().activeInHierarchy());
  EXPECT_FALSE(confirm->gameObject().activeInHierarchy()) << "the reply closed the confirm panel";
  EXPECT_EQ(RarityShown(*result), StarSpriteFor(*temple, 9));
  Advance(1.3f);  // past 0.1 + 0.7 + 0.3 s: the new stars
  EXPECT_EQ(RarityShown(*result), StarSpriteFor(*temple, 10));
  EXPECT_FALSE(result->allowSkip());
  EXPECT_FALSE(Shown(*temple, "MergeSuccess/Window/After"));
  Advance(1.6f);  // past the 1.5 s wait: the cards come, the attributes a moment later
  EXPECT_TRUE(Shown(*temple, "MergeSuccess/Window/After"));
  Advance(0.6f);
  EXPECT_TRUE(result->allowSkip());
  EXPECT_TRUE(Shown(*temple, "MergeSuccess/Window/After/Detail/Attribute"));
  Advance(1.2f);  // the roll's second
  const std::string rolled = TextAt(*temple, "MergeSuccess/Window/After/Detail/Attribute/Ability1/Value");
  EXPECT_NE(rolled.find("<color=#51C541FF>(+"), std::string::npos) << rolled;
  EXPECT_EQ(TextAt(*temple, "MergeSuccess/Window/After/Detail/MaxLevel"),
            TextFormat::Format("Cap {0}", LocalPlayer::GetPawn(21)->hardLevelCap()));

  // Dismissal: the returned items, then the grid without the fodder and no primary hero.
  ASSERT_TRUE(UITestDriver::TapPath(result->gameObject().Path() + "/Background"));
  Step(2);
  UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->title(), "Returned");
  EXPECT_EQ(Totals(loot->shown()), expected);
  EXPECT_EQ(temple->primaryPawn(), nullptr);
  EXPECT_EQ(temple->pawnEntrys().size(), 3u);
  EXPECT_EQ(EntryOf(*temple, 22), nullptr);
  EXPECT_FALSE(Shown(*temple, "Combine"));
  Advance(0.6f);
  EXPECT_FALSE(result->gameObject().activeSelf());
}

// 31 is a rarity-10 hero at limit break 0 of kind 101; 32 is its one fodder (kind 101,
// rarity 10). The step costs 200,000 silver and 50 badges of grade 2.
constexpr const char* kOverLimitRoster =
    "{mID=31 mKind=101 mRarity=10 mLevel=60}, {mID=32 mKind=101 mRarity=10 mLevel=40}, "
    "{mID=33 mKind=104 mRarity=3 mLevel=10}";

TEST_F(TempleTest, AnOverLimitStepIsGatedByItsFundsAndRevealsTheFirstOverLimitStar) {
  TestConnection& world = EnterHub(kOverLimitRoster);
  UISystemTempleOfAscension* temple = OpenFromBarracks();
  ASSERT_NE(temple, nullptr);
  ASSERT_TRUE(TapHero(*temple, 31));
  EXPECT_TRUE(temple->isOverLimit());
  EXPECT_EQ(temple->fodderNumber(), 1);
  EXPECT_TRUE(Shown(*temple, "ButtonOverLimit"));
  EXPECT_FALSE(Shown(*temple, "ButtonMerge"));
  EXPECT_FALSE(Shown(*temple, "ButtonPawnMergePreview"));
  // Only the silver is in the label; the badges are neither shown nor gate the button.
  EXPECT_EQ(TextAt(*temple, "Cost/Value"), "<sprite name=\"money_0\"> 900<size=75%>K</size>/200<size=75%>K</size>");
  EXPECT_EQ(EntryOf(*temple, 33)->State, State::InvalideFodder);
  ASSERT_TRUE(TapHero(*temple, 32));
  EXPECT_TRUE(Interactable(*temple, "ButtonOverLimit"));

  // Without the badges the tap refuses, silently.
  ASSERT_TRUE(Tap(*temple, "ButtonOverLimit"));
  EXPECT_FALSE(temple->mergeConfirm()->gameObject().activeInHierarchy());
  LocalPlayerTestAccess::account().mBadges[2] = 50;
  ASSERT_TRUE(Tap(*temple, "ButtonOverLimit"));
  ASSERT_TRUE(temple->mergeConfirm()->gameObject().activeInHierarchy());
  EXPECT_EQ(TextAt(*temple, "MergeConfirm/Window/Header/Title"), "Over");
  EXPECT_EQ(TextAt(*temple, "MergeConfirm/Window/AddLevelCap"), "Cap +10");
  EXPECT_EQ(TextAt(*temple, "MergeConfirm/Window/Cost"),
            "<sprite name=\"money_0\"> 900<size=75%>K</size>/200<size=75%>K</size>");
  EXPECT_EQ(temple->mergeConfirm()->after()->limitBreakLevel(), 1);
  const int32_t capNow = LocalPlayer::GetPawn(31)->hardLevelCap();
  EXPECT_EQ(TextAt(*temple, "MergeConfirm/Window/After/MaxLevel"), TextFormat::Format("Cap {0}", capNow + 10));
  EXPECT_EQ(TextAt(*temple, "MergeConfirm/Window/Before/MaxLevel"), TextFormat::Format("Cap {0}", capNow));

  const std::vector<PawnPtr> fodder{LocalPlayer::GetPawn(32)};
  const auto expected = Totals(Wrapper::Pawn::GetReturnMerchList(fodder, true, true));
  ASSERT_TRUE(Tap(*temple, "MergeConfirm/Window/ButtonLayout/ButtonOK"));
  const std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, kPawnOverLimit);
  const std::vector<uint8_t> body(sent[0].body().begin(), sent[0].body().end());
  EXPECT_EQ(body, (std::vector<uint8_t>{31, 0, 0, 0, 1, 0, 0, 0, 32, 0, 0, 0}));

  DeliverRemove(world, 32);
  DeliverPawnUpdate(world, 31, 10, 60, 1);
  Deliver(world, worldProxy, TestFrame(kPawnOverLimit).I32(31).I16(1));
  EXPECT_EQ(LogLinesHolding("HandlePawnOverLimit pawn 31, overlimit 1").size(), 1u);
  UIModuleMergeResult* result = temple->mergeResult();
  ASSERT_TRUE(result->gameObject().activeInHierarchy());
  EXPECT_TRUE(result->overLimit());
  EXPECT_EQ(TextAt(*temple, "MergeSuccess/Window/Title/Result"), "Overcome");
  EXPECT_EQ(RarityShown(*result), StarSpriteFor(*temple, 10)) << "count 0 before: the rarity-10 stars";
  Advance(2.3f);
  EXPECT_EQ(RarityShown(*result), "over:" + temple->sprites()->GetStarOverLimit(1).value_or("?"));
  Advance(1.0f);
  ASSERT_TRUE(result->allowSkip());
  ASSERT_TRUE(UITestDriver::TapPath(result->gameObject().Path() + "/Background"));
  Step(2);
  UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(Totals(loot->shown()), expected);
  EXPECT_EQ(temple->pawnEntrys().size(), 2u);
}

// A reply naming a hero the roster does not hold opens no result panel, and the confirm
// panel closes all the same.
TEST_F(TempleTest, AReplyForAnUnknownHeroOnlyClosesTheConfirmPanel) {
  TestConnection& world = EnterHub(kRoster);
  UISystemTempleOfAscension* temple = OpenFromBarracks();
  ASSERT_NE(temple, nullptr);
  ASSERT_TRUE(TapHero(*temple, 21));
  ASSERT_TRUE(TapHero(*temple, 22));
  ASSERT_TRUE(TapHero(*temple, 23));
  ASSERT_TRUE(Tap(*temple, "ButtonMerge"));
  ASSERT_TRUE(temple->mergeConfirm()->gameObject().activeInHierarchy());
  Deliver(world, worldProxy, TestFrame(kPawnMerge).I32(999).I16(10));
  Advance(0.6f);
  EXPECT_FALSE(temple->mergeConfirm()->gameObject().activeInHierarchy());
  EXPECT_FALSE(temple->mergeResult()->gameObject().activeInHierarchy());
  EXPECT_NE(temple->primaryPawn(), nullptr);
}

// A filter tab hides entries and leaves the slots alone: fodder hidden by the filter
// still goes into the request.
TEST_F(TempleTest, AFilterTabHidesEntriesButItsHiddenFodderStillGoesIntoTheRequest) {
  TestConnection& world = EnterHub(kRoster);
  UISystemTempleOfAscension* temple = OpenFromBarracks();
  ASSERT_NE(temple, nullptr);
  ASSERT_TRUE(TapHero(*temple, 21));
  ASSERT_TRUE(TapHero(*temple, 22));
  ASSERT_TRUE(TapHero(*temple, 23));
  const int32_t otherFaction = static_cast<int32_t>(LocalPlayer::GetPawn(24)->data()->mFaction);
  ASSERT_NE(otherFaction, static_cast<int32_t>(LocalPlayer::GetPawn(22)->data()->mFaction));
  ASSERT_TRUE(Tap(*temple, "Content/FactionFilter/Tab" + std::to_string(otherFaction)));
  EXPECT_FALSE(EntryOf(*temple, 22)->object()->activeSelf());
  EXPECT_TRUE(EntryOf(*temple, 24)->object()->activeSelf());
  EXPECT_EQ(EntryOf(*temple, 22)->State, State::Selected) << "a hidden entry keeps its state";
  ASSERT_TRUE(temple->mergeable());
  // Cancelled and opened again at once, the panel stays up past its closing delay.
  ASSERT_TRUE(Tap(*temple, "ButtonMerge"));
  ASSERT_TRUE(Tap(*temple, "MergeConfirm/Window/ButtonLayout/ButtonCancel"));
  ASSERT_TRUE(Tap(*temple, "ButtonMerge"));
  Advance(0.6f);
  ASSERT_TRUE(temple->mergeConfirm()->gameObject().activeInHierarchy());
  ASSERT_TRUE(Tap(*temple, "MergeConfirm/Window/ButtonLayout/ButtonOK"));
  const std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(sent.size(), 1u);
  const std::vector<uint8_t> body(sent[0].body().begin(), sent[0].body().end());
  EXPECT_EQ(body, (std::vector<uint8_t>{21, 0, 0, 0, 2, 0, 0, 0, 22, 0, 0, 0, 23, 0, 0, 0}));
}

// The batch merge's reply rebuilds the grid from the roster and clears the primary hero;
// the batch-merge button is interactable only while some same-hero group can merge.
TEST_F(TempleTest, ABatchMergeReplyRebuildsTheGridAndTheBatchButtonFollowsTheMergeList) {
  TestConnection& world = EnterHub(kRoster);
  UISystemTempleOfAscension* temple = OpenFromBarracks();
  ASSERT_NE(temple, nullptr);
  EXPECT_FALSE(temple->combines().empty()) << "21, 22 and 23 make a group";
  EXPECT_TRUE(Interactable(*temple, "ButtonBatchMerge"));
  ASSERT_TRUE(TapHero(*temple, 21));
  ASSERT_TRUE(TapHero(*temple, 22));

  // The batch consumed 22 and 23: one rarity-9 hero of the kind is left.
  DeliverRemove(world, 22);
  DeliverRemove(world, 23);
  temple->OnPawnMerge();
  Step();
  EXPECT_EQ(temple->primaryPawn(), nullptr);
  EXPECT_EQ(temple->fodders()[0], nullptr);
  EXPECT_FALSE(Shown(*temple, "Combine"));
  EXPECT_EQ(temple->pawnEntrys().size(), 3u);
  EXPECT_EQ(EntryOf(*temple, 22), nullptr);
  EXPECT_EQ(EntryOf(*temple, 21)->State, State::InvalideFodder) << "a next step, but no fodder for it";
  EXPECT_TRUE(temple->combines().empty());
  EXPECT_FALSE(Interactable(*temple, "ButtonBatchMerge"));
}

// The batch-merge button opens the batch merge with the temple's merge list; its reply
// rebuilds the temple under it.
TEST_F(TempleTest, TheBatchMergeOpensWithTheTemplesListAndItsReplyRebuildsTheTemple) {
  TestConnection& world = EnterHub(kRoster);
  UISystemTempleOfAscension* temple = OpenFromBarracks();
  ASSERT_NE(temple, nullptr);
  ASSERT_TRUE(TapHero(*temple, 21));
  ASSERT_NE(temple->primaryPawn(), nullptr);
  const auto combines = temple->combines();
  ASSERT_EQ(combines.size(), 1u);
  ASSERT_TRUE(Tap(*temple, "ButtonBatchMerge"));
  StepUntil([] { return UISystem::Get<UISystemPawnBatchMergeConfirm>() != nullptr; });
  Step(3);
  UISystemPawnBatchMergeConfirm* batch = UISystem::Get<UISystemPawnBatchMergeConfirm>();
  ASSERT_NE(batch, nullptr);
  ASSERT_EQ(batch->section().size(), 1u);
  EXPECT_EQ(batch->section().begin()->second.mPrimary, combines[0].mPrimary);

  ASSERT_TRUE(UITestDriver::TapPath(batch->gameObject().Path() + "/Window/ButtonProceed"));
  Step();
  const std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 3033);
  for (int32_t fodder : combines[0].mFodders) DeliverRemove(world, fodder);
  Deliver(world, worldProxy, TestFrame(3033).I32(1).I32(combines[0].mPrimary));
  EXPECT_EQ(temple->primaryPawn(), nullptr);
  EXPECT_EQ(temple->pawnEntrys().size(), 3u);
  EXPECT_TRUE(temple->combines().empty());
}

}  // namespace temple_tests

// The workshop after a login against the scripted servers: the salvage yields of every
// tab (refund multipliers, per-piece rounding, skill experience rounded up), the requests
// and their bodies, the second question for valuable items, select-all on a page, the
// drop-down filter, the result popup, and the roads in (a gem's detail, a tab by name).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "gear/GearComponents.h"
#include "gear/UISystemItemDetailGem.h"
#include "gear/UISystemWorkshop.h"
#include "login/AdvancementFixture.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "platform/GameObject.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "tables/MerchType.h"
#include "tables/PawnTable.h"
#include "ui/framework/DropDownMultiSelect.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace workshop_tests {

using Tab = UISystemWorkshop::Tab;

// These ids serve both directions. The tests compare the id of a frame the client sent with them,
// and an empty frame of the same id plays the server's reply. Gear and jewellery share 68.
constexpr uint16_t kPawnSalvage = 55;
constexpr uint16_t kGearSalvage = 68;
constexpr uint16_t kGemSalvage = 72;
constexpr uint16_t kSkillScrollSalvage = 73;
constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, 500] mGuideStep=5}";
// The confirm keys have scrolls at 3 and jewels at 4, whereas index 3 of the tab bar is jewellery.
// The {0} in a text takes the count, so two selected pieces read "Salvaging 2 pieces".
constexpr const char* kTexts =
    "salvage_prompt_0=Pick heroes\nsalvage_prompt_1=Pick gear\nsalvage_prompt_2=Pick gems\n"
    "salvage_explain_1=Salvaging {0} pieces\nsalvage_explain_2=Salvaging {0} gems\n"
    "salvage_confirm_0=Salvage {0} heroes?\nsalvage_confirm_1=Salvage {0} pieces?\nsalvage_confirm_2=Salvage {0} "
    "gems?\n"
    "salvage_confirm_3=Salvage {0} scrolls?\nsalvage_confirm_4=Salvage {0} jewels?\n"
    "salvaging_valuable_confirm=Valuable pieces\nsalvaging_valuable_confirm_pawn=Valuable heroes\n"
    "title_get_merchs=Returned\nbarracks_capacity=Heroes {0}/{1}\ninventory_capacity=Held {0}/{1}\n";
// 40: a worn rarity-1 weapon; 41 a rarity-5 weapon at level 2; 42, 43 rarity-3 weapons
// at level 3; 44 a rarity-1 weapon; 45 jewellery; 46 an attack gem at level 3; 47 a core
// gem; 48 a scroll at level 2; 49 a scroll; 50 a rarity-2 weapon.
constexpr const char* kGear =
    "{mID=40 mKind=40101}, {mID=41 mKind=40501 mLevel=2}, {mID=42 mKind=40301 mLevel=3}, "
    "{mID=43 mKind=40301 mLevel=3}, {mID=44 mKind=40101 mLevel=1}, {mID=45 mKind=60011 mLevel=1}, "
    "{mID=46 mKind=70101 mLevel=3}, {mID=47 mKind=70100 mLevel=1}, {mID=48 mKind=30012 mLevel=2}, "
    "{mID=49 mKind=30011 mLevel=1}, {mID=50 mKind=40201}";
// The popup is a screen of its own, so its two paths go straight to UITestDriver::TapPath.
// kConfirm is relative to the workshop and is used together with that screen.
constexpr const char* kPopupOK = "PopupBox(Clone)/Window/ButtonLayout/ButtonOK";
constexpr const char* kPopupCancel = "PopupBox(Clone)/Window/ButtonLayout/ButtonCancel";
constexpr const char* kConfirm = "Operation/ButtonLayout/ButtonConfirm";

// Returns the amount of the first entry that matches both values, and 0 when there is none, so a 0
// does not tell a missing entry from an empty one. data0 separates kinds of one type, such as
// badges 0, 1 and 2.
int32_t Amount(const std::vector<MerchInfo>& gain, MerchType type, int32_t data0 = 0) {
  for (const MerchInfo& merch : gain)
    if (merch.mType == type && merch.mData0 == data0) return merch.mData1;
  return 0;
}

// A test calls Enter() first, opens a tab, selects, taps confirm and answers the popups. Where it
// goes on to another tab after a request, it calls Reply() and CloseScreen() before the next
// Open().
class WorkshopTest : public AdvancementFixture {
 protected:
  WorkshopTest() : AdvancementFixture(kTexts) { RegisterGearComponents(); }

  // Heroes: 11 wears gear 40; then the given list.
  TestConnection& Enter(const std::string& heroes = "{mID=11 mKind=101 mRarity=3 mLevel=20}") {
    // The loadout names hero 11 and gear 40 by id, so it follows the two lists that bring them. A
    // test that passes its own heroes therefore keeps a hero 11 among them, or gear 40 would have
    // no wearer.
    TestConnection& w = LogInToHub(kAccount);
    DeliverList(w, "PawnLoad", heroes);
    DeliverList(w, "GearLoad", kGear);
    DeliverList(w, "LoadoutLoad", "{mID=1 mPawnID=11 mGears=[40]}");
    world = &w;
    return w;
  }
  // Waits for a workshop that something else has already asked for, be it Show(), a button or
  // OpenScene(). It returns null if none came up after one frame, so callers assert on the result
  // before using it.
  UISystemWorkshop* Opened() {
    Step();
    UISystemWorkshop* screen = UISystem::Get<UISystemWorkshop>();
    if (screen) StepUntil([screen] { return screen->postInitFinish(); });
    Step(30);  // the transition in settles
    return screen;
  }
  // Waiting until the screen is gone matters when a test opens the workshop again: Opened() takes
  // whatever instance is registered and would otherwise pick up the old one.
  void CloseScreen(UISystemWorkshop& screen) {
    screen.Close(0.0f);
    StepUntil([] { return UISystem::Get<UISystemWorkshop>() == nullptr; });
  }
  UISystemWorkshop* Open(Tab tab) {
    UISystemWorkshop::Show(static_cast<int32_t>(tab));
    return Opened();
  }
  // Sorted by id, so a comparison pins which pieces pass the filter and says nothing of their
  // order on the screen.
  static std::vector<int32_t> ListedIds(const UIModuleGearListing& list) {
    std::vector<int32_t> ids;
    for (const auto& gear : list.filteredList()) ids.push_back(gear->id());
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // Taps the centre of the object (the cards and items share one name).
  bool TapAt(const GameObject* object) {
    // Gives false without tapping when the object is null or has no screen centre. After a tap it
    // runs one frame, so the caller can look at the effect at once.
    glm::vec2 at(0.0f);
    if (!object || !UITestDriver::ScreenCenter(*object, at)) return false;
    UITestDriver::TapPoint(at);
    Step();
    return true;
  }
  // Taps the card of the piece on the shown page of the list.
  bool TapCard(const UIModuleGearListing& list, int32_t id) {
    // An entry may hold no piece, hence the null check before its id is read. A piece that is not
    // among the current entries gives false.
    for (const auto& entry : list.entries())
      if (entry->mGear && entry->mGear->id() == id) return TapAt(entry->root());
    return false;
  }
  // The index is the item's position, not its filter value. On the hero tab, which has no item for
  // rarity 2, index 1 is rarity 3.
  bool TapFilterItem(DropDownMultiSelect& filter, std::size_t index) {
    return index < filter.items().size() && TapAt(filter.items()[index].mRoot.Get()->Find("CheckMarkBG"));
  }
  // Scrolls are worth 0.3 of their salvage experience.
  void DeliverSalvageRatio() { DeliverSkillSalvageRatio(*world, 0.3f); }
  // Confirms through the first popup (and the second when asked); frames sent after.
  void AnswerPopup(bool ok) {
    // The popup may still be there on return. Callers therefore wait for it to go, or for the text
    // of the second question, before they go on.
    StepUntil([] { return UISystem::Get<UISystemPopupBox>() != nullptr; });
    // A failed ASSERT in a helper leaves just the helper, and the test body carries on after the
    // call.
    ASSERT_TRUE(UITestDriver::TapPath(ok ? kPopupOK : kPopupCancel));
    Step();
  }
  // The reply lifts the input blocker the request raised; its result popup is closed.
  void Reply(uint16_t request) {
    // The frame carries an id and no body; the amounts in the result popup come from the screen's
    // own preview.
    Deliver(*world, worldProxy, TestFrame(request));
    Step();
    if (UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>()) loot->Close(0.0f);
    StepUntil([] { return UISystem::Get<UISystemExpeditionLootCollector>() == nullptr; });
  }
  void WaitForNoPopup() {
    StepUntil([] { return UISystem::Get<UISystemPopupBox>() == nullptr; });
  }

  // Null until Enter() has run. Reply() and DeliverSalvageRatio() dereference it without a check.
  TestConnection* world = nullptr;
};

// The ties go both ways: 0.5 and 2.5 drop to 0 and 2, while 1.5 and 3.5 rise to 2 and 4.
// std::round would turn 0.5 into 1 and 2.5 into 3, so it cannot stand in here.
TEST(WorkshopRounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int64_t rounded;
  };
  for (const Case& c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{3.5, 4}, Case{2.4, 2}, Case{2.6, 3},
                        Case{334.4, 334}, Case{0.0, 0}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(UISystemWorkshop::RoundHalfEven(c.value), c.rounded);
  }
}

// The yield functions are static and take the pieces themselves, so no workshop is opened; the
// login is needed for the gear list and the salvage ratio.
TEST_F(WorkshopTest, YieldsAddTheRefundPerPieceAndTheSkillExperienceRoundedUp) {
  (void)Enter();
  // Has to arrive before SkillGain() is called below, as the scroll yield is multiplied by this
  // ratio.
  DeliverSalvageRatio();
  const auto gear = [](int32_t id) { return LocalPlayer::GetGear(id); };
  // Rarity 5 at level 2: 10000 + 100 x 0.8 x 46 (not 4.6) = 13680 silver; ore 50.
  auto gain = UISystemWorkshop::GearGain(std::vector{gear(41)});
  // The refund is 80 x 46 = 3680 on top of the 10000. A multiplier of 4.6 would give 368 and a
  // total of 10368.
  EXPECT_EQ(Amount(gain, MerchType::Money0), 13680);
  EXPECT_EQ(Amount(gain, MerchType::Ore), 50);
  // Rarity 3 at level 3: 380 x 0.8 x 1.1 = 334.4 rounds to 334 per piece: 2 x 1834, not 3669.
  gain = UISystemWorkshop::GearGain(std::vector{gear(42), gear(43)});
  // One piece gives 1500 + 334 = 1834. Rounding after adding the two refunds would turn 668.8 into
  // 669 and end at 3669.
  EXPECT_EQ(Amount(gain, MerchType::Money0), 3668);
  EXPECT_EQ(Amount(gain, MerchType::Ore), 16);
  // At level 1 nothing is refunded; silver comes first, then ore.
  gain = UISystemWorkshop::GearGain(std::vector{gear(44)});
  // An assertion that stops the test, because the next lines index both entries.
  ASSERT_EQ(gain.size(), 2u);
  EXPECT_EQ(gain[0].mType, MerchType::Money0);
  EXPECT_EQ(gain[0].mData1, 200);
  EXPECT_EQ(gain[1].mType, MerchType::Ore);

  // An attack gem (type value 2) at level 3: 800 + 1500 x 0.8; dust 20.
  gain = UISystemWorkshop::GemGain(std::vector{gear(46)});
  EXPECT_EQ(Amount(gain, MerchType::Money0), 2000);
  EXPECT_EQ(Amount(gain, MerchType::Dust), 20);

  // Scrolls: the summed salvage values times 0.3, rounded up once.
  const int32_t sum = PawnHelper::GetSkillSalvageExp(gear(48).get()) + PawnHelper::GetSkillSalvageExp(gear(49).get());
  // Where the rounding happens shows in the result. Salvage values of 11 and 12, say, would give
  // 23 x 0.3 = 6.9 and so 7, whereas rounding each up first would give 4 + 4 = 8.
  gain = UISystemWorkshop::SkillGain(std::vector{gear(48), gear(49)});
  ASSERT_EQ(gain.size(), 1u);
  EXPECT_EQ(gain[0].mType, MerchType::SkillExp);
  EXPECT_EQ(gain[0].mData1, static_cast<int32_t>(std::ceil(static_cast<float>(sum) * 0.3f)));
  // No scrolls means no entry at all, not an entry with an amount of 0.
  EXPECT_TRUE(UISystemWorkshop::SkillGain({}).empty());
}

TEST_F(WorkshopTest, HeroYieldsSumTheirRaritiesRowsThenTheirReturns) {
  (void)Enter("{mID=11 mKind=101 mRarity=3 mLevel=20}, {mID=12 mKind=102 mRarity=4 mLevel=1}");
  const std::vector<UISystemWorkshop::PawnPtr> pawns{LocalPlayer::GetPawn(11), LocalPlayer::GetPawn(12)};
  ASSERT_TRUE(pawns[0] && pawns[1]);
  const auto gain = UISystemWorkshop::PawnGain(pawns);
  // The levels' returns: their silver and badges join the rows' sums, the rest follows.
  const auto returned = Wrapper::Pawn::GetReturnMerchList(pawns, true, true);
  // Adds up all matching entries, unlike Amount(), which stops at the first, so the expected sums
  // hold even if the returns name one currency several times.
  const auto returnedOf = [&returned](MerchType type, int32_t kind) {
    int64_t sum = 0;
    for (const MerchInfo& m : returned)
      if (m.mType == type && m.mData0 == kind) sum += m.mData1;
    return sum;
  };
  // Guards the silver check below: with no returned silver, a yield that dropped the returns would
  // still match 4500 + 8000.
  ASSERT_GT(returnedOf(MerchType::Money0, 0), 0) << "the level-20 hero returns silver of its levels";
  // Silver, the summon byproduct and badges 0 and 1 make four entries, so a fifth has to come from
  // the levels' returns.
  ASSERT_GE(gain.size(), 5u);
  EXPECT_EQ(gain[0].mType, MerchType::Money0);
  EXPECT_EQ(gain[0].mData1, 4500 + 8000 + returnedOf(MerchType::Money0, 0));
  EXPECT_EQ(gain[1].mType, MerchType::SummonByproduct);
  EXPECT_EQ(gain[1].mData1, 35 + returnedOf(MerchType::SummonByproduct, 0));
  EXPECT_EQ(Amount(gain, MerchType::Badge, 0), 70 + returnedOf(MerchType::Badge, 0));
  EXPECT_EQ(Amount(gain, MerchType::Badge, 1), 20 + returnedOf(MerchType::Badge, 1));
  // The two rarity rows bring no badge of kind 2, so the total is that of the returns alone.
  // Amount() reads 0 when the entry is absent.
  EXPECT_EQ(Amount(gain, MerchType::Badge, 2), returnedOf(MerchType::Badge, 2)) << "a zero sum is left out";
  // Each currency and resource shows once (heroes and gear stay one entry each).
  for (std::size_t i = 0; i < gain.size(); ++i)
    for (std::size_t j = i + 1; j < gain.size(); ++j) {
      // Two entries clash when both type and mData0 agree, so badge 0 and badge 1 may stand side
      // by side.
      if (gain[i].mType == MerchType::Pawn || gain[i].mType == MerchType::Gear) continue;
      EXPECT_FALSE(gain[i].mType == gain[j].mType && gain[i].mData0 == gain[j].mData0)
          << static_cast<int>(gain[i].mType) << " listed twice";
    }
}

TEST_F(WorkshopTest, EachTabSendsItsRequestWithACountAndTheIds) {
  TestConnection& w = Enter("{mID=11 mKind=101 mRarity=3 mLevel=20}, {mID=12 mKind=101 mRarity=1 mLevel=1}");
  DeliverSalvageRatio();
  struct Case {
    Tab tab;
    std::vector<int32_t> ids;
    uint16_t request;
  };
  // The ids are pieces and a hero that raise no second question, so a single OK sends the request.
  // Each round uses its own ids, and the replies take nothing out of the player's lists.
  for (const Case& c : {Case{Tab::Gear, {44, 50}, kGearSalvage}, Case{Tab::Gem, {47}, kGemSalvage},
                        Case{Tab::Jewellery, {45}, kGearSalvage}, Case{Tab::SkillScroll, {49}, kSkillScrollSalvage},
                        Case{Tab::Pawn, {12}, kPawnSalvage}}) {
    SCOPED_TRACE(static_cast<int>(c.tab));
    UISystemWorkshop* screen = Open(c.tab);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(UISystemWorkshop::tab(), c.tab);
    EXPECT_FALSE(Shown(*screen, kConfirm)) << "nothing selected yet";
    for (const int32_t id : c.ids) {
      if (c.tab == Tab::Pawn) {
        // Heroes go through the tap handler, since TapCard() works on a gear listing.
        screen->OnTapPawnEntry(LocalPlayer::GetPawn(id));
      } else {
        // Scrolls have a listing of their own, while gear, gems and jewellery share the other one
        // and differ by the current tab.
        UIModuleGearListing* list = c.tab == Tab::SkillScroll ? screen->skillListing() : screen->gearListing();
        ASSERT_TRUE(TapCard(*list, id)) << id;
      }
    }
    EXPECT_EQ(screen->highlightCount(), c.ids.size());
    ASSERT_TRUE(Tap(*screen, kConfirm));
    // Cancel sends nothing.
    AnswerPopup(false);
    WaitForNoPopup();
    EXPECT_TRUE(SentAfterStep(w).empty());

    // Nothing is selected again here: cancelling keeps the selection, so the confirm button is
    // still there to tap.
    ASSERT_TRUE(Tap(*screen, kConfirm));
    AnswerPopup(true);
    WaitForNoPopup();
    const std::vector<ReceivedFrame> sent = SentAfterStep(w);
    ASSERT_EQ(Ids(sent), (std::vector<uint16_t>{c.request}));
    // The expected body is a 16-bit count followed by 32-bit ids, low byte first. For ids 44 and
    // 50 that is 2 0, 44 0 0 0, 50 0 0 0. The fixed 0 as the count's high byte holds for up to 255
    // ids.
    std::vector<uint8_t> body{static_cast<uint8_t>(c.ids.size()), 0};
    for (const int32_t id : c.ids)
      for (int shift = 0; shift < 32; shift += 8) body.push_back(static_cast<uint8_t>(id >> shift));
    EXPECT_EQ(std::vector<uint8_t>(sent[0].body().begin(), sent[0].body().end()), body);
    // Comes before the next round because the request blocks input until its reply, and that round
    // taps again.
    Reply(c.request);
    CloseScreen(*screen);
  }
}

TEST_F(WorkshopTest, ValuableItemsAskTwiceButScrollsNever) {
  TestConnection& w = Enter();
  // The hero's kind is looked up by tier, so the test does not depend on a particular row of the
  // sample table. Null rows are skipped.
  const auto elite = std::find_if(PawnTable::GetAll().begin(), PawnTable::GetAll().end(),
                                  [](const auto& entry) { return entry.second && entry.second->mTier == 3; });
  ASSERT_NE(elite, PawnTable::GetAll().end()) << "a sample hero of tier 3";
  DeliverList(w, "PawnLoad",
              "{mID=11 mKind=101 mRarity=3 mLevel=20}, {mID=13 mKind=" + std::to_string(elite->second->mKind) +
                  " mRarity=3 mLevel=1}");
  struct Case {
    Tab tab;
    int32_t id;
    const char* second;  // null: no second question
  };
  // Scroll 48 is at level 2 and still gets one question, whereas gem 46 at level 3 gets two. Gear
  // 44, a rarity-1 weapon at level 1, is the counterpart to gear 41.
  for (const Case& c :
       {Case{Tab::Gear, 41, "Valuable pieces"}, Case{Tab::Gear, 44, nullptr}, Case{Tab::Gem, 46, "Valuable pieces"},
        Case{Tab::SkillScroll, 48, nullptr}, Case{Tab::Pawn, 13, "Valuable heroes"}}) {
    SCOPED_TRACE(c.id);
    UISystemWorkshop* screen = Open(c.tab);
    ASSERT_NE(screen, nullptr);
    if (c.tab == Tab::Pawn) screen->OnTapPawnEntry(LocalPlayer::GetPawn(c.id));
    else if (c.tab == Tab::SkillScroll) screen->OnTapSkillEntry(LocalPlayer::GetGear(c.id));
    else screen->OnTapGearEntry(LocalPlayer::GetGear(c.id));
    ASSERT_TRUE(Tap(*screen, kConfirm));
    AnswerPopup(true);
    if (c.second) {
      // Waits for the text and not just for a popup, since the first question may still be the one
      // on show for a few frames.
      StepUntil([&c] { return TopPopupText() == c.second; });
      EXPECT_TRUE(SentAfterStep(w).empty()) << "nothing before the second answer";
      AnswerPopup(false);
      WaitForNoPopup();
      EXPECT_TRUE(SentAfterStep(w).empty()) << "cancelled at the second question";
      // Cancelling the second question also keeps the selection, but the questions start over from
      // the first.
      ASSERT_TRUE(Tap(*screen, kConfirm));
      AnswerPopup(true);
      StepUntil([&c] { return TopPopupText() == c.second; });
      AnswerPopup(true);
    }
    WaitForNoPopup();
    const std::vector<ReceivedFrame> sent = SentAfterStep(w);
    // The count matters here, and the id serves to address the reply; ids and bodies are checked
    // in the test for the tabs' requests.
    ASSERT_EQ(sent.size(), 1u);
    Reply(sent[0].id);
    CloseScreen(*screen);
  }
}

TEST_F(WorkshopTest, TheReplyShowsThePreviewMadeBeforeSendingAndRebuildsTheList) {
  TestConnection& w = Enter();
  UISystemWorkshop* screen = Open(Tab::Gear);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(ListedIds(*screen->gearListing()), (std::vector<int32_t>{41, 42, 43, 44, 50})) << "40 is worn";
  // The 5 counts the unworn weapons listed above; worn weapon 40, the gems, the scrolls and the
  // jewellery are not in it.
  EXPECT_EQ(TextAt(*screen, "Capacity"), "Held 5/" + std::to_string(LocalPlayer::levelData()->mGearCapacity));
  screen->OnTapGearEntry(LocalPlayer::GetGear(42));
  screen->OnTapGearEntry(LocalPlayer::GetGear(44));
  EXPECT_EQ(TextAt(*screen, "Operation/WithSelection/Caption"), "Salvaging 2 pieces");
  // A copy, not a reference, because the reply empties the selection this preview was made from,
  // and the popup is compared with it afterwards.
  const std::vector<MerchInfo> preview = screen->gainItems();
  // Piece 42 gives 1500 plus its refund of 334, and piece 44 gives 200 with no refund: 2034 in
  // all.
  ASSERT_EQ(Amount(preview, MerchType::Money0), 1500 + 334 + 200);
  ASSERT_TRUE(Tap(*screen, kConfirm));
  EXPECT_EQ(TopPopupText(), "Salvage 2 pieces?");
  AnswerPopup(true);
  StepUntil([] { return TopPopupText() == "Valuable pieces"; });  // 42 is at level 3
  AnswerPopup(true);
  WaitForNoPopup();
  (void)SentAfterStep(w);

  // The reply says nothing of what came back: the popup shows the preview.
  Deliver(w, worldProxy, TestFrame(kGearSalvage));
  // The reply is delivered by hand in this test, as Reply() would close the result popup before it
  // could be read.
  Step();
  UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->title(), "Returned");
  // Equal sizes have to be certain before the loop indexes both lists; it then compares them entry
  // by entry, so the order counts too.
  ASSERT_EQ(loot->shown().size(), preview.size());
  for (std::size_t i = 0; i < preview.size(); ++i) {
    EXPECT_EQ(loot->shown()[i].mType, preview[i].mType);
    EXPECT_EQ(loot->shown()[i].mData1, preview[i].mData1);
  }
  EXPECT_TRUE(screen->gearSelection().empty());
  EXPECT_TRUE(Shown(*screen, "Operation/WithoutSelection"));
  EXPECT_EQ(TextAt(*screen, "Operation/WithoutSelection/Prompt"), "Pick gear");
}

TEST_F(WorkshopTest, SelectAllAddsTheRestOfThePageThenClearsIt) {
  std::string heroes = "{mID=11 mKind=101 mRarity=3 mLevel=20}";
  // Ids 12 to 19 add eight heroes to hero 11, which makes the nine that the page check below
  // expects.
  for (int id = 12; id < 20; ++id) heroes += ", {mID=" + std::to_string(id) + " mKind=101 mRarity=3 mLevel=1}";
  (void)Enter(heroes);
  UISystemWorkshop* screen = Open(Tab::Pawn);
  ASSERT_NE(screen, nullptr);
  const auto page = screen->pawnListing()->GetPawnsInPage();
  ASSERT_EQ(page.size(), 9u);
  // Taps 0, 1 and 2 and then 1 again leave heroes 0 and 2 selected.
  for (int i = 0; i < 3; ++i) screen->OnTapPawnEntry(page[static_cast<std::size_t>(i)]);
  screen->OnTapPawnEntry(page[1]);  // a second tap takes it out
  EXPECT_EQ(screen->pawnSelection().size(), 2u);
  ASSERT_TRUE(Tap(*screen, "Filters/SkillFilter/ButtonAll"));
  // The button adds the seven heroes still missing and does not take the two selected ones twice.
  EXPECT_EQ(screen->pawnSelection().size(), 9u);
  EXPECT_EQ(screen->highlightCount(), 9u);
  // The rows' silver and, in the same entry, the silver the levels return.
  EXPECT_EQ(
      Amount(screen->gainItems(), MerchType::Money0),
      9 * 4500 + Amount(Wrapper::Pawn::GetReturnMerchList(screen->pawnSelection(), true, true), MerchType::Money0));
  // With the whole page selected, the same button works the other way and clears it.
  ASSERT_TRUE(Tap(*screen, "Filters/SkillFilter/ButtonAll"));
  EXPECT_TRUE(screen->pawnSelection().empty());
  EXPECT_EQ(screen->highlightCount(), 0u);
  EXPECT_TRUE(Shown(*screen, "Operation/WithoutSelection"));
  EXPECT_FALSE(Shown(*screen, kConfirm));
}

TEST_F(WorkshopTest, FilterTicksNarrowTheListAndATabChangeResetsThem) {
  (void)Enter(
      "{mID=11 mKind=101 mRarity=3 mLevel=20}, {mID=12 mKind=101 mRarity=2 mLevel=1}, "
      "{mID=14 mKind=101 mRarity=1 mLevel=1}");
  UISystemWorkshop* screen = Open(Tab::Pawn);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->skillFilters(), (std::vector<int32_t>{1, 3, 4, 5, 6, 7, 8, 9, 10})) << "no item for rarity 2";
  EXPECT_EQ(screen->pawnListing()->filteredList().size(), 2u) << "the rarity-2 hero is never listed";
  // The capacity counts all three heroes, including the rarity-2 one that the list leaves out.
  EXPECT_EQ(TextAt(*screen, "Capacity"), "Heroes 3/" + std::to_string(LocalPlayer::barrackCapacity()));

  screen->OnTapPawnEntry(LocalPlayer::GetPawn(11));
  ASSERT_TRUE(Shown(*screen, "Operation/WithSelection"));
  // The filter button with heroes selected: every value stays active, the ticks clear.
  ASSERT_TRUE(Tap(*screen, "Filters/SkillFilter/ButtonFilter/Button"));
  // Fetched once and used to the end of the test: the same drop-down serves the other tabs, with
  // its items exchanged.
  DropDownMultiSelect* filter = screen->filter();
  ASSERT_NE(filter, nullptr);
  // Ticking rarity 3 (the second item) lists only it and empties the selection.
  ASSERT_TRUE(TapFilterItem(*filter, 1));
  // Since the ticks were cleared beforehand, the first tick narrows the nine active values to the
  // ticked one instead of removing it from them.
  EXPECT_EQ(screen->skillFilters(), (std::vector<int32_t>{3}));
  ASSERT_EQ(screen->pawnListing()->filteredList().size(), 1u);
  EXPECT_EQ(screen->pawnListing()->filteredList()[0]->id(), 11);
  // Hero 11 has rarity 3 and passes the new filter, yet it is dropped: a filter change empties the
  // selection whatever remains listed.
  EXPECT_TRUE(screen->pawnSelection().empty());
  EXPECT_EQ(TextAt(*screen, "Operation/WithoutSelection/Prompt"), "Pick heroes");
  // Unticking it too lets nothing through.
  ASSERT_TRUE(TapFilterItem(*filter, 1));
  // On this tab an empty set of values lets no hero through; it does not mean "no filter".
  EXPECT_TRUE(screen->skillFilters().empty());
  EXPECT_TRUE(screen->pawnListing()->filteredList().empty());

  // Gem tab: two type values; the tab change brings every value back.
  screen->OnTabChange(2);
  EXPECT_EQ(UISystemWorkshop::tab(), Tab::Gem);
  EXPECT_EQ(screen->skillFilters(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(ListedIds(*screen->gearListing()), (std::vector<int32_t>{46, 47}));
  // Back on heroes: everything listed again.
  screen->OnTabChange(0);
  EXPECT_EQ(screen->pawnListing()->filteredList().size(), 2u);
  // The tab bar's fourth button is jewellery: no filter items, every unworn piece.
  screen->OnTabChange(3);
  EXPECT_EQ(UISystemWorkshop::tab(), Tab::Jewellery);
  // Without filter items the jewellery tab still lists its piece, unlike the hero tab with all its
  // ticks gone.
  EXPECT_TRUE(filter->items().empty());
  EXPECT_EQ(ListedIds(*screen->gearListing()), (std::vector<int32_t>{45}));
}

TEST_F(WorkshopTest, AGemsDetailOpensTheGemTabWithItSelectedAndANamedTabOpensThere) {
  (void)Enter();
  UISystemItemDetailGem::Show(LocalPlayer::GetGear(46), false);
  Step();
  UISystemItemDetailGem* detail = UISystem::Get<UISystemItemDetailGem>();
  ASSERT_NE(detail, nullptr);
  StepUntil([detail] { return detail->postInitFinish(); });
  ASSERT_TRUE(Tap(*detail, "Window/ButtonLayout/ButtonSalvage"));
  // Opened() and not Open(), because the detail's salvage button has to bring up the workshop and
  // choose the tab itself.
  UISystemWorkshop* screen = Opened();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(UISystemWorkshop::tab(), Tab::Gem);
  ASSERT_EQ(screen->gearSelection().size(), 1u);
  EXPECT_EQ(screen->gearSelection()[0]->id(), 46);
  EXPECT_EQ(screen->highlightCount(), 1u);
  EXPECT_TRUE(Shown(*screen, "Operation/WithSelection/Preview"));
  // The text has one form for all counts, hence "1 gems".
  EXPECT_EQ(TextAt(*screen, "Operation/WithSelection/Caption"), "Salvaging 1 gems");
  EXPECT_EQ(Amount(screen->gainItems(), MerchType::Dust), 20);
  // Closed before the second road is tried, so that Opened() cannot return this instance with gem
  // 46 still selected.
  CloseScreen(*screen);

  // Opened by name with a tab (the barracks and the misc-options menu): that tab, nothing selected.
  ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemWorkshop", "Workshop", {3, 0, 0}));
  // The 3 passed by name is a Tab value and leads to the scrolls; as a tab bar index, 3 would be
  // jewellery.
  screen = Opened();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(UISystemWorkshop::tab(), Tab::SkillScroll);
  EXPECT_TRUE(screen->skillSelection().empty());
  EXPECT_EQ(ListedIds(*screen->skillListing()), (std::vector<int32_t>{48, 49}));
}

}  // namespace workshop_tests

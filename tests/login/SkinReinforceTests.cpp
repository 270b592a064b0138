// Skin reinforcement after a login against the scripted servers: what the screen shows
// for a reinforceable, a certain and a capped skin; the autofill and the shard selector's
// choice going out in the request body without zero amounts; the refusals for want of
// shards or silver; the reply for the shown skin playing its result and one for another
// skin changing nothing; and the shard selector's own picking rules.

#include <memory>
#include <string>
#include <vector>

#include "heroes/UIModuleSkinViewer.h"
#include "heroes/UISystemPawn.h"
#include "heroes/advancement/ShardSlider.h"
#include "heroes/advancement/UISystemShardSelector.h"
#include "heroes/advancement/UISystemSkinReinforce.h"
#include "login/AdvancementFixture.h"
#include "model/GearView.h"
#include "model/PawnView.h"
#include "model/ShardInstance.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/Golden.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleGearListing.h"

namespace skin_reinforce_tests {

// Runs the skin reinforcement screen and its shard selector on a login that holds three skins and
// five shard stacks. Enter loads them and ShowFor opens the screen for one gear id. A test then
// picks shards by autofill or in the selector, whose OK button passes the choice back, and
// compares the sent body byte for byte with one built by Body. The selector tests share the login
// but open the selector alone and record what its callback receives. Two tests write the player's
// silver directly, which is state the screen reads.
constexpr uint16_t kSkinReinforce = 2030;
// The first amount is the silver. 50000 covers the 40000 step of skin 61, so the default account
// is never refused for money there.
constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[50000, 120] mGuideStep=5}";
// The ids tie these lists together: loadout 1 belongs to hero 11 and the team names both. The skin
// viewer test fetches the hero by id 11.
constexpr const char* kRoster = "{mID=11 mKind=101 mRarity=3 mLevel=10}";
constexpr const char* kLoadouts = "{mID=1 mPawnID=11}";
constexpr const char* kTeam = "{mID=0 mName=\"Main\" mMembers=[11, 0, 0, 0] mLoadouts=[1, 0, 0, 0]}";
// Skin 101012 at grade 2 (step 2: two shards, 40000 silver, 80 %) and capped at grade 5;
// skin 101011 at grade 1 (step 1: one shard, 20000 silver, certain).
constexpr int32_t kWinterGrade2 = 61, kWinterCapped = 62, kSummerGrade1 = 63;
// mQuality counts from 0 while the screen shows grades from 1: mQuality 1 reads as Grade 2 and 4
// as Grade 5.
constexpr const char* kGear =
    "{mID=61 mKind=101012 mQuality=1}, {mID=62 mKind=101012 mQuality=4}, {mID=63 mKind=101011 mQuality=0}";
// Winter shards in two stacks and an empty one, summer shards, and hero shards.
constexpr const char* kShards =
    "{mID=71 mType=1003 mKind=101012 mAmount=1}, {mID=72 mType=1003 mKind=101012 mAmount=5}, "
    "{mID=74 mType=1003 mKind=101012 mAmount=0}, {mID=73 mType=1003 mKind=101011 mAmount=9}, "
    "{mID=75 mType=1001 mKind=101 mAmount=30}";

using ShardPtr = std::shared_ptr<DataStructure::ShardInstance>;
// Frames for a popup's transition to end, so that taps land where the cards rest.
constexpr int kSettle = 40;

// Holds the login, the opening of both screens and the conversions that let choices and requests
// be compared as plain values.
class SkinReinforceTest : public AdvancementFixture {
 protected:
  // The real English table is loaded because the checks expect its wording for grades and
  // refusals.
  SkinReinforceTest()
      : AdvancementFixture(golden::ReadFile(GAME_SOURCE_DIR "/data/Bundles/localization/English.txt").c_str()) {}

  // Sends each list the screen draws on, then drops the frames of the login so that SentReinforces
  // starts from nothing. It sets world, which the other helpers need.
  void Enter() {
    world = &LogInToHub(kAccount);
    DeliverList(*world, "GearLoad", kGear);
    DeliverList(*world, "PawnLoad", kRoster);
    DeliverList(*world, "LoadoutLoad", kLoadouts);
    DeliverList(*world, "TeamLoad", kTeam, "teams");
    DeliverList(*world, "ShardLoad", kShards);
    (void)SentAfterStep(*world);
  }
  // For tests that need nothing between login and screen. One that changes the account first calls
  // Enter and ShowFor itself.
  UISystemSkinReinforce* Open(int32_t gear) {
    Enter();
    return ShowFor(gear);
  }
  // The screen for the gear, once in the hub.
  UISystemSkinReinforce* ShowFor(int32_t gear) {
    // Needs Enter to have run, as the gear id is looked up among the delivered skins.
    UISystemSkinReinforce::Show(gear);
    StepUntil([] { return UISystem::Get<UISystemSkinReinforce>() != nullptr; });
    Step(kSettle);
    return UISystem::Get<UISystemSkinReinforce>();
  }
  // False for a missing button as well as for a disabled one, so a wrong path would go unnoticed
  // where false is expected.
  static bool Interactable(const UISystem& screen, const std::string& path) {
    const Button* button = screen.gameObject().GetComponentAt<Button>(path);
    return button && button->interactable();
  }
  // The bodies of the reinforce requests sent since the last look.
  std::vector<std::vector<uint8_t>> SentReinforces() {
    // Every call steps a frame and uses up what was sent, other frames included. Look once per
    // expected request and keep the result.
    std::vector<std::vector<uint8_t>> bodies;
    for (const ReceivedFrame& f : SentAfterStep(*world))
      if (f.id == kSkinReinforce) bodies.emplace_back(f.body().begin(), f.body().end());
    return bodies;
  }
  // Builds the expected request: gear id, number of stacks, then id and amount of each stack, all
  // int32. Two stacks make 4 + 4 + 2 * 8 = 24 bytes. The order of the stacks counts.
  static std::vector<uint8_t> Body(int32_t gear, std::vector<std::pair<int32_t, int32_t>> stacks) {
    TestFrame frame(0);
    frame.I32(gear).I32(static_cast<int32_t>(stacks.size()));
    for (const auto& [id, amount] : stacks) frame.I32(id).I32(amount);
    const std::vector<uint8_t>& bytes = frame.bytes();
    // The first four bytes are the frame's header, which a received body does not contain. The
    // frame id 0 above is cut off with it and never compared.
    return std::vector<uint8_t>(bytes.begin() + 4, bytes.end());
  }
  // A tap on the material list's first card: the shard selector opens over the screen.
  UISystemShardSelector* OpenSelector(UISystemSkinReinforce& screen) {
    // A missing list is recorded as a failure and returns null, so the caller's ASSERT_NE ends the
    // test.
    UIModuleGearListing* list = screen.gameObject().GetComponentAt<UIModuleGearListing>("Window/Materials");
    EXPECT_NE(list, nullptr);
    if (!list || list->GetEntries().empty()) return nullptr;
    // With nothing chosen the first card is the placeholder, and it opens the selector just as a
    // chosen stack does.
    list->SelectEntry(list->entries().front().get());
    Step(kSettle);
    return UISystem::Get<UISystemShardSelector>();
  }
  // Copies ids and amounts out, so a recorded choice does not change when a shard is altered
  // later. A null placeholder becomes -1, -1 and cannot pass for a stack.
  static std::vector<std::pair<int32_t, int32_t>> Chosen(const std::vector<ShardPtr>& entries) {
    std::vector<std::pair<int32_t, int32_t>> chosen;
    for (const ShardPtr& s : entries) chosen.emplace_back(s ? s->mID : -1, s ? s->mAmount : -1);
    return chosen;
  }
  // Finds the card by stack id, so the tests do not depend on the listing's order. False means
  // that no card shows this stack; cards without a shard are skipped.
  bool TapStack(UISystemShardSelector& selector, int32_t stackID) {
    for (const auto& entry : selector.listing()->entries())
      if (entry->mShard && entry->mShard->mID == stackID) {
        selector.listing()->SelectEntry(entry.get());
        Step();
        return true;
      }
    return false;
  }

  TestConnection* world = nullptr;
};

// Three skins cover the three looks of the screen: an uncertain step, a certain one and the cap.
TEST_F(SkinReinforceTest, TheScreenShowsTheNextStepItsPriceAndRateOrTheCap) {
  // A null rate means that no rate text is checked, as with the certain step, where the rate is
  // hidden.
  struct Case {
    int32_t gear;
    const char *current, *next, *cost, *rate;
    bool surely, capped;
  };
  // The capped skin repeats its grade as the next one, costs 0 and still shows a rate, so only the
  // cap sign and the disabled buttons set it apart.
  for (const Case& c : {Case{kWinterGrade2, "Grade 2", "Grade 3", "40,000", "80<size=85%>%</size>", false, false},
                        Case{kSummerGrade1, "Grade 1", "Grade 2", "20,000", nullptr, true, false},
                        Case{kWinterCapped, "Grade 5", "Grade 5", "0", "40<size=85%>%</size>", false, true}}) {
    SCOPED_TRACE(c.gear);
    // One login serves all three cases; world is null only on the first pass.
    if (!world) Enter();
    UISystemSkinReinforce::Show(c.gear);
    StepUntil([] { return UISystem::Get<UISystemSkinReinforce>() != nullptr; });
    Step(3);
    UISystemSkinReinforce* screen = UISystem::Get<UISystemSkinReinforce>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextAt(*screen, "Window/Current/QualityTitle"), c.current);
    EXPECT_EQ(TextAt(*screen, "Window/Next/QualityTitle"), c.next);
    EXPECT_EQ(TextAt(*screen, "Window/Money/Stock/Stock"), "50,000");
    EXPECT_EQ(TextAt(*screen, "Window/Money/Consume/Cost"), c.cost);
    EXPECT_EQ(Shown(*screen, "Window/SuccessRateSurely"), c.surely);
    EXPECT_EQ(Shown(*screen, "Window/SuccessRate"), !c.surely);
    // The guard is needed because comparing a string with a null pointer is undefined.
    if (c.rate) {
      EXPECT_EQ(TextAt(*screen, "Window/SuccessRate/Rates/Rates"), c.rate);
    }
    EXPECT_EQ(Shown(*screen, "Window/HitCap"), c.capped);
    EXPECT_EQ(Interactable(*screen, "Window/ButtonLayout/ButtonAutofill"), !c.capped);
    EXPECT_EQ(Interactable(*screen, "Window/ButtonLayout/ButtonReinforce"), !c.capped);
    // A short choice shows the placeholder card and the short counter.
    EXPECT_EQ(screen->materials().size(), 1u);
    // The placeholder is a null entry in the list, so a size of 1 does not mean that one stack was
    // chosen.
    EXPECT_EQ(screen->materials().front(), nullptr);
    screen->Close(0.0f);
    // Lets the closed screen go before the next pass looks for a new one.
    Step(3);
  }
}

// The next grade's card colours a line only where it reads higher than the current
// card's: a line both grades show alike stays plain.
TEST_F(SkinReinforceTest, TheNextGradeColoursOnlyTheLinesThatRise) {
  UISystemSkinReinforce* screen = Open(kWinterGrade2);
  ASSERT_NE(screen, nullptr);
  // Collects the texts of the objects named Label below a card's grid. A card without a grid gives
  // an empty list, which the assertion on next catches.
  const auto lines = [&](const char* card) {
    std::vector<std::string> texts;
    if (const GameObject* grid = screen->gameObject().Find(std::string("Window/") + card + "/AttributeGrid"))
      for (const Text* t : grid->GetComponentsInChildren<Text>())
        if (t->gameObject().name() == "Label") texts.push_back(t->text());
    return texts;
  };
  const std::vector<std::string> current = lines("Current"), next = lines("Next");
  // The lines are paired by index, so both cards must have equally many.
  ASSERT_EQ(current.size(), next.size());
  ASSERT_FALSE(next.empty());
  int same = 0, risen = 0;
  for (size_t i = 0; i < next.size(); ++i) {
    const bool coloured = next[i].find("<color=#B6C72F>") != std::string::npos;
    std::string plain = next[i];
    // Takes the colour tags out, leaving text that can be compared with the current card's line.
    for (const std::string tag : {"<color=#B6C72F>", "</color>"})
      if (const size_t at = plain.find(tag); at != std::string::npos) plain.erase(at, tag.size());
    SCOPED_TRACE(next[i]);
    // Checked in both directions: a changed line must be coloured and an unchanged one must not.
    EXPECT_EQ(coloured, plain != current[i]);
    ++(coloured ? risen : same);
  }
  // Without these counts the loop would also pass if every line were the same, or every one
  // different.
  EXPECT_GT(same, 0) << "the sample skin keeps one line alike";
  EXPECT_GT(risen, 0) << "and raises another";
}

// The step needs two shards. The test first confirms an emptied choice, then a choice of one that
// autofill completes.
TEST_F(SkinReinforceTest, AutofillTopsUpAHandChoiceAndTheRequestCarriesNoZeroAmount) {
  UISystemSkinReinforce* screen = Open(kWinterGrade2);
  ASSERT_NE(screen, nullptr);
  // The selector offers only this skin's stacks that hold shards.
  UISystemShardSelector* selector = OpenSelector(*screen);
  ASSERT_NE(selector, nullptr);
  std::vector<int32_t> offered;
  for (const ShardPtr& s : selector->listing()->filteredListShard()) offered.push_back(s->mID);
  // 74 is empty, 73 belongs to another skin and 75 holds hero shards, which leaves 71 and 72.
  EXPECT_EQ(offered, (std::vector<int32_t>{71, 72}));
  // Stack 72 chosen by hand, then slid down to nothing: confirm hands it over at 0.
  ASSERT_TRUE(TapStack(*selector, 72));
  // Stack 72 holds 5, but a tap takes only the 2 that the step needs. Two steps down then bring it
  // to 0.
  EXPECT_EQ(Chosen(selector->selection()), (std::vector<std::pair<int32_t, int32_t>>{{72, 2}}));
  selector->shardSlider()->Step(-1.0f);
  selector->shardSlider()->Step(-1.0f);
  ASSERT_TRUE(Tap(*selector, "Window/ButtonLayout/ButtonOK"));
  Step(kSettle);
  // Nothing of worth was chosen: the screen lists only the placeholder.
  EXPECT_EQ(screen->materials().size(), 1u);
  EXPECT_EQ(TextAt(*screen, "Window/Materials/Counter/Label"), "<color=#F03020>0</color>/2");
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonReinforce"));
  EXPECT_EQ(TopPopupText(), "Not enough skin shards for this step.");
  // The refusal popup must go before the selector is opened again.
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  Step(3);

  // One shard of 72 by hand, then autofill: 71 fills the rest, 72 is not taken twice.
  selector = OpenSelector(*screen);
  ASSERT_NE(selector, nullptr);
  ASSERT_TRUE(TapStack(*selector, 72));
  // Lowers the choice from 2 to 1, so that one shard is left for autofill to find.
  selector->shardSlider()->Step(-1.0f);
  ASSERT_TRUE(Tap(*selector, "Window/ButtonLayout/ButtonOK"));
  Step(kSettle);
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonAutofill"));
  // The hand choice stays first with its 1, and 2 - 1 = 1 comes from stack 71. The request below
  // must keep this order.
  EXPECT_EQ(Chosen(screen->materials()), (std::vector<std::pair<int32_t, int32_t>>{{72, 1}, {71, 1}}));
  EXPECT_EQ(TextAt(*screen, "Window/Materials/Counter/Label"), "2/2");
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonReinforce"));
  EXPECT_EQ(SentReinforces(), std::vector<std::vector<uint8_t>>{Body(kWinterGrade2, {{72, 1}, {71, 1}})});
}

// 39999 is one silver short of the 40000 price.
TEST_F(SkinReinforceTest, TooLittleSilverIsRefusedAndNothingIsSent) {
  Enter();
  // Set between login and opening so that the first drawing of the price already sees the lower
  // amount.
  LocalPlayerTestAccess::account().mMoney[0] = 39999;
  UISystemSkinReinforce* screen = ShowFor(kWinterGrade2);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Window/Money/Consume/Cost"), "<color=#ff0000ff>40,000</color>") << "red: 39,999 held";
  // With the shards complete, only the silver can be the reason for the refusal.
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonAutofill"));
  ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonReinforce"));
  EXPECT_EQ(TopPopupText(), "Not enough <sprite name=\"money_0\"> for this purchase.");
  EXPECT_TRUE(SentReinforces().empty());
}

// Runs a success and then a failure on the same open screen, each time preceded by a reply for
// skin 62 that must leave effect and choice alone.
TEST_F(SkinReinforceTest, TheReplyForTheShownSkinPlaysItsResultAndAnotherSkinsReplyNothing) {
  UISystemSkinReinforce* screen = Open(kWinterGrade2);
  ASSERT_NE(screen, nullptr);
  // Plenty of silver, so that neither round is stopped by the price.
  LocalPlayerTestAccess::account().mMoney[0] = 200000;
  // Success has to come first: it raises the skin to Grade 3, and the failure then leaves it
  // there, so one grade check fits both rounds.
  for (const bool success : {true, false}) {
    SCOPED_TRACE(success);
    ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonAutofill"));
    ASSERT_TRUE(Tap(*screen, "Window/ButtonLayout/ButtonReinforce"));
    ASSERT_EQ(SentReinforces().size(), 1u);
    // The body is the gear id and an int16 that is 1 for success and 0 for failure.
    Deliver(*world, worldProxy, TestFrame(kSkinReinforce).I32(kWinterCapped).I16(1));
    Step(3);
    EXPECT_FALSE(screen->effectRunning()) << "another skin's reply";
    EXPECT_EQ(screen->materials().size(), 2u);

    // The server raised the grade before its reply (on success).
    if (success)
      Deliver(*world, worldProxy,
              FindServerMessage("GearUpdate")->encode(ParseWireValue("{mID=61 mKind=101012 mQuality=2}")));
    // The reply carries no grade. The new one comes from the GearUpdate sent before it, where
    // mQuality 2 reads as Grade 3.
    Deliver(*world, worldProxy, TestFrame(kSkinReinforce).I32(kWinterGrade2).I16(success ? 1 : 0));
    Step();
    EXPECT_TRUE(screen->effectRunning());
    // The effect object appears some frames after effectRunning turns true, so its showing is
    // awaited before its end.
    StepUntil([&] { return Shown(*screen, "Effect"); }, 60);
    StepUntil([&] { return !screen->effectRunning(); }, 300);
    EXPECT_FALSE(Shown(*screen, "Effect"));
    EXPECT_EQ(TextAt(*screen, "Window/Current/QualityTitle"), "Grade 3");
    EXPECT_EQ(screen->materials().size(), 1u) << "the choice is cleared either way";
  }
}

// Goes the player's way: hero screen, skin button, then the viewer's reinforce button.
TEST_F(SkinReinforceTest, TheSkinViewersButtonOpensTheScreenForTheShownSkin) {
  Enter();
  UISystemPawn* hero = UISystemPawn::Show(LocalPlayer::GetPawn(11), nullptr);
  ASSERT_NE(hero, nullptr);
  Step(3);
  ASSERT_TRUE(UITestDriver::TapPath(hero->gameObject().Path() + "/Content/LeftButtonLayout/ButtonSkin"));
  Step();
  UIModuleSkinViewer* viewer = hero->gameObject().GetComponentAt<UIModuleSkinViewer>("SkinViewer");
  ASSERT_NE(viewer, nullptr);
  viewer->DisplaySkin(101012);
  Step();
  ASSERT_TRUE(UITestDriver::TapPath(viewer->gameObject().Path() + "/Window/ButtonLayout/ButtonReinforce"));
  StepUntil([] { return UISystem::Get<UISystemSkinReinforce>() != nullptr; });
  Step(3);
  const UISystemSkinReinforce* screen = UISystem::Get<UISystemSkinReinforce>();
  ASSERT_NE(screen->skin(), nullptr);
  // Two held skins, 61 and 62, are of this kind, so the check is on the kind and not on one id.
  EXPECT_EQ(screen->skin()->kind(), 101012);
}

// ---- The shard selector -----------------------------------------------------------------

class ShardSelectorTest : public SkinReinforceTest {
 protected:
  // The filter lets in the shards of every skin as long as the stack is not empty, so 73 is
  // offered here although the reinforcement screen would leave it out.
  UISystemShardSelector* OpenWith(int32_t max, std::vector<ShardPtr> preselected = {}) {
    Enter();
    // The callback stores a copy of each choice handed over, so a test can still compare it after
    // the selector has closed.
    UISystemShardSelector* selector = UISystemShardSelector::Show(
        [this](const std::vector<ShardPtr>& s) { handed.push_back(Chosen(s)); },
        [](const ShardPtr& s) { return s->mType == MerchType::SkinShard && s->mAmount > 0; }, max, preselected);
    Step(3);
    return selector;
  }
  // One element per handover; it stays empty as long as nothing was confirmed.
  std::vector<std::vector<std::pair<int32_t, int32_t>>> handed;
};

// Follows one choice of at most 3: filled from stack 72, lowered, emptied, then filled again from
// stack 73.
TEST_F(ShardSelectorTest, AFullChoiceLocksOtherStacksUntilLoweredAndAZeroEntryDropsOnTheNextTap) {
  UISystemShardSelector* selector = OpenWith(3);
  ASSERT_NE(selector, nullptr);
  // Stacks of a skin the player owns go first, then by subtype and id.
  std::vector<int32_t> order;
  for (const ShardPtr& s : selector->listing()->filteredListShard()) order.push_back(s->mID);
  EXPECT_EQ(order, (std::vector<int32_t>{71, 72, 73}));
  EXPECT_EQ(TextAt(*selector, "Window/Content/Counter/Label"), "<color=#F03020>0</color>/3");

  ASSERT_TRUE(TapStack(*selector, 72));
  // The stack holds 5 and the limit is 3, so the tap takes 3 and the choice is full at once.
  EXPECT_EQ(Chosen(selector->selection()), (std::vector<std::pair<int32_t, int32_t>>{{72, 3}}));
  EXPECT_TRUE(selector->InEdit(72));
  EXPECT_FALSE(selector->interactable());
  EXPECT_EQ(TextAt(*selector, "Window/ShardSlider/Value/Number"), "3");
  ASSERT_TRUE(TapStack(*selector, 73));
  EXPECT_EQ(selector->selection().size(), 1u) << "a full choice takes no other stack";

  // From 3 to 2 leaves room for one shard, which unlocks the other stacks.
  selector->shardSlider()->Step(-1.0f);
  EXPECT_TRUE(selector->interactable());
  for (const auto& entry : selector->listing()->entries())
    if (entry->mShard && entry->mShard->mID == 72) {
      // The card shows the chosen amount over the amount held, 2 of 5.
      EXPECT_EQ(entry->root()->GetComponentAt<Text>("NumberTag/Number")->text(), "<color=#d6cc27ff>2</color>/5");
    }
  // Two more steps bring 72 to 0. It is dropped only when 73 is tapped, and 73 then gets the whole
  // limit of 3 from its 9.
  selector->shardSlider()->Step(-1.0f);
  selector->shardSlider()->Step(-1.0f);
  ASSERT_TRUE(TapStack(*selector, 73));
  EXPECT_EQ(Chosen(selector->selection()), (std::vector<std::pair<int32_t, int32_t>>{{73, 3}}));
  EXPECT_EQ(TextAt(*selector, "Window/Content/Counter/Label"), "3/3");

  // Confirm hands over an entry slid to 0 as it stands.
  selector->shardSlider()->Step(-3.0f);
  ASSERT_TRUE(Tap(*selector, "Window/ButtonLayout/ButtonOK"));
  // Exactly one handover, with the zero kept. Whoever receives the choice has to drop such entries
  // before sending them.
  EXPECT_EQ(handed, (std::vector<std::vector<std::pair<int32_t, int32_t>>>{{{73, 0}}}));
}

// Starts with 2 shards already chosen and a limit of 20, more than the stacks can give.
TEST_F(ShardSelectorTest, AutofillFillsOnlyTheRemainderAndStopsShortWhenTheStacksRunOut) {
  // A separate object with amount 2, while the player's stack 72 holds 5: a preselected amount is
  // what was chosen, not what is held.
  auto pre = std::make_shared<DataStructure::ShardInstance>();
  pre->mID = 72;
  pre->mType = MerchType::SkinShard;
  pre->mKind = 101012;
  pre->mAmount = 2;
  // The null plays the placeholder that a materials list can contain; it must not turn up in the
  // selection.
  UISystemShardSelector* selector = OpenWith(20, {pre, nullptr});
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(pre->mAmount, 2);
  // 20 - 2 = 18 are wanted; 71 gives 1 and 73 gives 9, so the choice ends at 12 and the counter
  // stays red.
  ASSERT_TRUE(Tap(*selector, "Window/ButtonLayout/ButtonAutofill"));
  // 72 stays at its 2; 71 and 73 give all they hold; 20 is out of reach.
  EXPECT_EQ(Chosen(selector->selection()), (std::vector<std::pair<int32_t, int32_t>>{{72, 2}, {71, 1}, {73, 9}}));
  EXPECT_EQ(TextAt(*selector, "Window/Content/Counter/Label"), "<color=#F03020>12</color>/20");
  // Closing hands nothing over.
  ASSERT_TRUE(Tap(*selector, "Window/ButtonClose"));
  EXPECT_TRUE(handed.empty());
}

}  // namespace skin_reinforce_tests

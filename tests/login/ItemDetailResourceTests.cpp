// The resource detail after a login against the scripted servers: loot crates opened in
// batches of at most 99 and refilled from the crate stack after each reply, the keys a
// crate kind takes, the one-per-press VIP ticket, the go-to button or locked reason of
// the kinds that cannot be used, and the loot popup that follows a use.

#include <string>
#include <vector>

#include "gear/GearComponents.h"
#include "gear/UISystemItemDetailResource.h"
#include "login/AdvancementFixture.h"
#include "net/NetReader.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/MerchType.h"
#include "ui/framework/ButtonPresentation.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace item_detail_resource_tests {

// The tests open the resource detail for a type and kind, press its buttons, compare the request
// that reaches the scripted server with the expected numbers, then play the reply and read the
// screen again. PressOpen covers the way out and CrateReply the way back for loot crates. What the
// screen shows is held in static accessors such as info and keyInfo, so a test closes one detail
// before it opens another.
constexpr uint16_t kLootcrateOpen = 83;
// As with the other two ids, the request and its reply share this number.
constexpr uint16_t kVipTicketUse = 3305;
constexpr uint16_t kUseAccelerationTicket = 5009;

// The last key is made of a merchandise type and kind: 2001 and 9 are the pair that the batch test
// opens to read this tip.
constexpr const char* kTexts =
    "itemdetail_need_keycount=Keys {0}/{1}\nlootcrate_loot_title=Loot\n52105=Board locked\n"
    "inventory_tips_merch_2001_9=Plain chest\n";

// The first VIP ticket number is the stack of kind 0, the 2 that the ticket test finds in info.
constexpr const char* kAccount =
    "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, 500] mVipTicket=[2, 1, 0, 0] mGuideStep=5}";

using Screen = UISystemItemDetailResource;

class ItemDetailResourceTest : public AdvancementFixture {
 protected:
  ItemDetailResourceTest() : AdvancementFixture(kTexts) {
    RegisterGearComponents();
    world = &LogInToHub(kAccount);
  }

  // The three numbers are the scene's arguments. With the amount left at 0 the tests still find
  // the held stack in info, for example 7 for type 61 and kind 5. A failed opening is recorded
  // here, but the caller still has to check for null.
  Screen* Open(int32_t type, int32_t kind, int32_t amount = 0) {
    EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemItemDetailResource", "ItemDetailResource", {type, kind, amount}));
    Step();
    Screen* screen = UISystem::Get<Screen>();
    EXPECT_NE(screen, nullptr);
    return screen;
  }
  // Pressable, and drawn so: the button's look follows its state.
  static bool Pressable(const Screen& s, const char* path) {
    // The path is relative to the button row. A missing button counts as not pressable and also
    // fails the test, as does a look that disagrees with the button's state.
    const Button* b = s.gameObject().GetComponentAt<Button>(std::string("Window/ButtonLayout/") + path);
    const auto* look = b ? b->gameObject().GetComponent<ButtonPresentation>() : nullptr;
    EXPECT_NE(look, nullptr) << path;
    if (look) {
      EXPECT_EQ(look->interactable(), b->interactable()) << path;
    }
    return b && b->interactable() && b->gameObject().activeInHierarchy();
  }
  // The request sent by one press of Open: its id and its i32 values.
  std::pair<uint16_t, std::vector<int32_t>> PressOpen(Screen& s) {
    (void)Tap(s, "Window/ButtonLayout/ButtonOpen");
    // The result of the tap is ignored: a press that did nothing shows up as no frame. Anything
    // but exactly one frame gives id 0 with no values, which matches none of the expected
    // requests.
    const std::vector<ReceivedFrame> sent = SentAfterStep(*world);
    if (sent.size() != 1) return {0, {}};
    NetReader body(sent[0].body());
    // Reads whole 32-bit values until fewer than four bytes are left, so an eight-byte body gives
    // two numbers such as {9, 99}.
    std::vector<int32_t> values;
    while (body.Remaining() >= 4) values.push_back(body.ReadI32());
    return {sent[0].id, values};
  }
  // The new stack goes out before the reply to the opening. The screen refills from the stack when
  // the reply arrives, so in the other order it would still see the old amount.
  void CrateReply(int32_t kind, int32_t left) {
    Deliver(*world, worldProxy,
            FindServerMessage("LootcrateUpdate")
                ->encode(ParseWireValue("{mKind=" + std::to_string(kind) + " mAmount=" + std::to_string(left) + "}")));
    // The 16-bit 2 is the number of loot entries, and two groups of three 32-bit values follow it.
    // The popup must therefore show two items.
    Deliver(*world, worldProxy, TestFrame(kLootcrateOpen).I32(0).I16(2).I32(1).I32(0).I32(300).I32(2002).I32(1).I32(1));
    Step();
  }

  TestConnection* world = nullptr;
};

TEST_F(ItemDetailResourceTest, BatchOpensAtMost99CratesThenRefillsFromTheStackAndClosesOnTheLast) {
  DeliverList(*world, "LootcrateLoad", "{mKind=9 mAmount=150}");
  Screen* s = Open(2001, 9);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(TextAt(*s, "Window/Tips"), "Plain chest");
  EXPECT_FALSE(Shown(*s, "Window/SubContent"));
  EXPECT_FALSE(Shown(*s, "Window/Key"));
  EXPECT_EQ(s->lastProgress(), 1);

  // Batch goes straight to the largest amount allowed, the smaller of the 150 held and the limit
  // of 99.
  ASSERT_TRUE(Tap(*s, "Window/ButtonLayout/ButtonBatch"));
  EXPECT_TRUE(Shown(*s, "Window/SubContent"));
  EXPECT_FALSE(Shown(*s, "Window/ButtonLayout/ButtonBatch"));
  EXPECT_EQ(TextAt(*s, "Window/SubContent/ExpandTimes/Value"), "99 / 99");
  // Plus at the maximum must leave the amount at 99.
  ASSERT_TRUE(Tap(*s, "Window/SubContent/AmountScroll/ButtonPlus"));
  EXPECT_EQ(s->lastProgress(), 99);
  EXPECT_EQ(PressOpen(*s), (std::pair<uint16_t, std::vector<int32_t>>{kLootcrateOpen, {9, 99}}));

  // 150 less the 99 opened leaves 51, now below the limit, so the slider's maximum becomes 51 and
  // the amount returns to 1.
  CrateReply(9, 51);
  const auto* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->title(), "Loot");
  ASSERT_EQ(loot->shown().size(), 2u);
  EXPECT_EQ(s->progressMax(), 51);
  EXPECT_EQ(s->lastProgress(), 1);
  EXPECT_EQ(Screen::info().mData1, 51);
  EXPECT_EQ(TextAt(*s, "Window/SubContent/ExpandTimes/Value"), "1 / 51");
  // Minus at the lowest amount must not reach 0.
  ASSERT_TRUE(Tap(*s, "Window/SubContent/AmountScroll/ButtonMinus"));
  EXPECT_EQ(s->lastProgress(), 1);
  EXPECT_FALSE(s->closing());

  UISystem::Get<UISystemExpeditionLootCollector>()->Close(0);
  Step(3);
  s->OnProgressValueChanged(51.0f);
  EXPECT_EQ(PressOpen(*s), (std::pair<uint16_t, std::vector<int32_t>>{kLootcrateOpen, {9, 51}}));
  // With an empty stack there is nothing to refill from, so the same reply now closes the screen.
  CrateReply(9, 0);
  EXPECT_TRUE(s->closing());
}

TEST_F(ItemDetailResourceTest, KeysHeldChooseTheFirstAmountAndAShortageBlocksTheUse) {
  // Crate kind 1 takes one key of kind 1 per crate; kind 3 takes one of kind 2.
  DeliverList(*world, "LootcrateLoad", "{mKind=1 mAmount=10}, {mKind=3 mAmount=4}");
  DeliverList(*world, "LootcrateKeyLoad", "{mKind=1 mAmount=3}");
  Screen* s = Open(2001, 1);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(Screen::keyInfo().has_value());
  EXPECT_EQ(Screen::keyInfo()->mData0, 1);
  EXPECT_TRUE(Shown(*s, "Window/Key"));
  // Three keys against ten crates make 3 the first amount, where a crate without a key starts at
  // 1.
  EXPECT_EQ(s->lastProgress(), 3);
  EXPECT_EQ(TextAt(*s, "Window/Key/KeyCount"), "Keys 3/3");
  ASSERT_TRUE(Tap(*s, "Window/ButtonLayout/ButtonBatch"));
  EXPECT_EQ(s->lastProgress(), 3);
  // The slider runs only as far as the keys open crates: plus and the slider stop at 3.
  EXPECT_EQ(s->progressMax(), 3);
  EXPECT_EQ(TextAt(*s, "Window/SubContent/ExpandTimes/Value"), "3 / 3");
  ASSERT_TRUE(Tap(*s, "Window/SubContent/AmountScroll/ButtonPlus"));
  EXPECT_EQ(s->lastProgress(), 3);
  // Ten would fit the crate stack but not the keys, so the slider's value is cut to 3 as well.
  s->OnProgressValueChanged(10.0f);
  EXPECT_EQ(s->lastProgress(), 3);
  const Text* label = s->gameObject().GetComponentAt<Text>("Window/Key/KeyCount");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Keys 3/3");
  // Three keys for three crates is no shortage, so the label must not be red.
  EXPECT_NE(label->color(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  ASSERT_TRUE(Tap(*s, "Window/SubContent/AmountScroll/ButtonMinus"));
  EXPECT_TRUE(Pressable(*s, "ButtonOpen"));
  EXPECT_EQ(s->lastProgress(), 2);
  ASSERT_TRUE(Tap(*s, "Window/SubContent/AmountScroll/ButtonPlus"));
  EXPECT_EQ(PressOpen(*s), (std::pair<uint16_t, std::vector<int32_t>>{kLootcrateOpen, {1, 3}}));
  s->Close(0);
  Step(3);

  Screen* other = Open(2001, 3);
  ASSERT_NE(other, nullptr);
  // Four crates are held but none of their keys, so the label asks for one and both buttons are
  // blocked.
  EXPECT_EQ(TextAt(*other, "Window/Key/KeyCount"), "Keys 0/1");
  EXPECT_FALSE(Pressable(*other, "ButtonOpen"));
  EXPECT_FALSE(Pressable(*other, "ButtonBatch"));
}

TEST_F(ItemDetailResourceTest, VipTicketIsUsedOneAtATimeInTheTallWindow) {
  Screen* s = Open(44, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Screen::info().mData1, 2);
  EXPECT_TRUE(Pressable(*s, "ButtonOpen"));
  EXPECT_FALSE(Shown(*s, "Window/ButtonLayout/ButtonBatch"));
  EXPECT_FLOAT_EQ(s->windowHeight(), Screen::windowHeightLootcrate);
  // The request carries only the ticket's kind, without an amount.
  EXPECT_EQ(PressOpen(*s), (std::pair<uint16_t, std::vector<int32_t>>{kVipTicketUse, {0}}));
  Deliver(*world, worldProxy, TestFrame(kVipTicketUse));
  Step();
  // The reply has no body, and using one ticket leaves the screen open, unlike the last loot
  // crate.
  EXPECT_FALSE(s->closing());
  s->Close(0);
  Step(3);

  // Kind 1 shares its number with a crate kind that takes keys: the key area shows too.
  Screen* keyed = Open(44, 1);
  ASSERT_NE(keyed, nullptr);
  EXPECT_TRUE(Shown(*keyed, "Window/Key"));
  // The crate row is found by the number 1 alone, and the account holds none of that crate's keys.
  EXPECT_EQ(TextAt(*keyed, "Window/Key/KeyCount"), "Keys 0/1");
}

TEST_F(ItemDetailResourceTest, KindsThatCannotBeUsedLeadElsewhereOrSayWhyNot) {
  // An empty locked text means that the reason line must be hidden. The window is 420 high when
  // the kind has a go-to row, open or locked, and 296 when it has none.
  struct Case {
    int32_t type;
    bool gotoShown;
    const char* lockedText;
    float height;
  };
  // Money 0 has an open go-to row; type 21 has a row behind an unmet condition; 22 none.
  for (const Case& c :
       {Case{1, true, "", 420.0f}, Case{21, false, "Board locked", 420.0f}, Case{22, false, "", 296.0f}}) {
    SCOPED_TRACE(c.type);
    Screen* s = Open(c.type, 0, 5);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(Shown(*s, "Window/ButtonLayout/ButtonOpen"));
    EXPECT_FALSE(Shown(*s, "Window/ButtonLayout/ButtonBatch"));
    EXPECT_EQ(Shown(*s, "Window/ButtonLayout/ButtonGoto"), c.gotoShown);
    EXPECT_EQ(Shown(*s, "Window/TipsObsolete"), *c.lockedText != 0);
    if (*c.lockedText) {
      EXPECT_EQ(TextAt(*s, "Window/TipsObsolete"), c.lockedText);
    }
    EXPECT_FLOAT_EQ(s->windowHeight(), c.height);
    EXPECT_FALSE(Shown(*s, "Window/Key"));
    s->Close(0);
    Step(3);
  }
}

TEST_F(ItemDetailResourceTest, AccelerationTicketReplyShowsTheLootAndClosesAndABadReplyStillCloses) {
  // Puts seven tickets straight into the player's state. The replies below do not lower the stack,
  // so both rounds start from 7.
  LocalPlayer::UpdateItemList(MerchInfo::Of(MerchType::AccelerationTicketSilver, 5, 7));
  for (const bool bad : {false, true}) {
    SCOPED_TRACE(bad);
    Screen* s = Open(61, 5);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(Screen::info().mData1, 7);
    ASSERT_TRUE(Tap(*s, "Window/ButtonLayout/ButtonBatch"));
    EXPECT_EQ(PressOpen(*s), (std::pair<uint16_t, std::vector<int32_t>>{kUseAccelerationTicket, {61, 5, 7}}));
    // The bad reply announces 500 entries but carries a single value, so it runs out while being
    // read. The good one announces one entry and carries its three values.
    if (bad) Deliver(*world, worldProxy, TestFrame(kUseAccelerationTicket).I16(500).I32(1));
    else Deliver(*world, worldProxy, TestFrame(kUseAccelerationTicket).I16(1).I32(1).I32(0).I32(70));
    Step();
    EXPECT_TRUE(s->closing());
    const auto* loot = UISystem::Get<UISystemExpeditionLootCollector>();
    // A popup that is already closing counts as gone, so one left from the good round does not
    // spoil the bad one.
    EXPECT_EQ(loot != nullptr && !loot->closing(), !bad);
    if (loot) UISystem::Get<UISystemExpeditionLootCollector>()->Close(0);
    const Ref<GameObject> gone(&s->gameObject());
    // The reference turns false once the screen's object is destroyed. Waiting for that keeps the
    // next round from finding the old screen.
    StepUntil([&] { return !gone; });
  }
}

}  // namespace item_detail_resource_tests

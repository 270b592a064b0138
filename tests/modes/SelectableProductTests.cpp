// The selectable product chooser built from its template over the sample products, with
// the shop cache on a world connection to a loopback server: the server's products
// arrive as 5020, the stored choices leave as 5021. Product 3 of the sample is weekly
// and free, with three slots: hero shards 201-203, weapons 101-106, gold 301 or
// summons 302.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "LoopbackWorld.h"
#include "ModeScreenStart.h"
#include "ShopPaymentStandIns.h"
#include "model/SelectableProductData.h"
#include "model/ShopItemInfo.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/NativeBridge.h"
#include "platform/NativePayment.h"
#include "platform/NativeStandIns.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "shop/ShopComponents.h"
#include "shop/UIModuleSelectableProducts.h"
#include "shop/UISystemSelectableProduct.h"
#include "state/LocalPlayer.h"
#include "state/LocalShop.h"
#include "state/OfferLinks.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "tables/SelectableProductsListTable.h"
#include "tables/UnlockableFeatureTable.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/widgets/UIModuleMerchandiseSelector.h"
#include "ui/widgets/UIStateBubble.h"

namespace selectable_product_tests {

// The tests' fixed present. Product times are offsets from it, so expected countdown texts follow
// by arithmetic: kNow + 3600 reads "1h".
constexpr int64_t kNow = 1'802'000'000;
// 5020 travels from server to client, the other two from client to server; SentFrames collects
// just those two.
constexpr uint16_t kLoad = 5020, kItemSet = 5021, kClaim = 5023;
using Items = std::array<int32_t, 5>;

// One outgoing frame in decoded form. The defaulted equality lets a test compare a whole vector,
// so the number, order and contents of the frames are checked together.
struct Sent {
  uint16_t id;
  int32_t kind;
  Items items;  // 5021 only
  bool operator==(const Sent&) const = default;
};

// Shared fixture: the constructor prepares texts, clock and the shop cache, SetUp joins the world
// connection, and the destructor resets the process-wide state so that no test sees what another
// left. Tests feed the cache with Load, act through Open and the Tap helpers, then read the result
// from the chooser, from LocalShop and from SentFrames.
class SelectableProductTest : public ScreenTest, protected LoopbackWorld {
 protected:
  SelectableProductTest() : LoopbackWorld(kNow) {
    // The key=value lines are the texts the expectations are built on; {0} is filled in at run
    // time, so "Limit {0}" with a limit of 1 must read "Limit 1". Changing a text here means
    // changing the tests that compare it.
    StartModeScreens(
        mClock, kNow, &RegisterShopComponents,
        "ok=OK\ncancel=Cancel\nselectable_product_button_next_item=Next\nselectable_product_no_choice_tip=Pick one\n"
        "selectable_product_choose_title=Choose\nmoney_1=Gold\nselectable_product_purchase_button=Choose "
        "items\nbundle_free=Free\ndisparity_purchase_limit=Limit {0}\n"
        "selectable_products_title_weekly=Weekly\nselectable_products_title_monthly=Monthly\n"
        "selectable_products_next_refresh_time=Refresh {0}\nselectable_product_name_3=Hero Chest\n"
        "selectable_product_name_2=Arsenal\nselectable_product_name_1=Gift\n"
        "span_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\nmerchant_sold_out=Sold out\n"
        "purchase_gold_price=CNY {0} / USD {1}\npurchase_payment_unavailable=No payment\n");
    // The cache is a component, so it needs an object to live on and a Step before it is awake;
    // SetUp takes that Step once the connection stands.
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalShop>();
    LocalPlayer::Clear();
    // A blocker that does nothing takes the place of the real input block while requests are sent;
    // the destructor removes it again.
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
  }
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();  // the cache wakes and subscribes
  }
  // The static hooks go first, because tests store lambdas in them that refer to their own locals,
  // which are already gone here. Then the connection is closed and the world updated twice before
  // the caches and tables are emptied. The body runs before the base classes are destroyed, so the
  // system clock is back while the inherited mClock still exists.
  ~SelectableProductTest() override {
    OfferLinks::newEventsRecharge = {};
    LocalShop::selectableProductsListener = nullptr;
    ServerRequest::SetInputBlocker(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    LocalShop::Clear();
    LocalPlayer::Clear();
    SelectableProductsListTable::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // By default the product was refreshed an hour ago, is due again in an hour and has not been
  // taken. Passing 0 for next stands for a product without a refresh time. Zeros in items are
  // empty slots.
  static DataStructure::SelectableProductData Product(int16_t type, int32_t kind, Items items, int16_t consumed = 0,
                                                      int64_t next = kNow + 3600) {
    DataStructure::SelectableProductData product;
    product.mType = type;
    product.mKind = kind;
    product.mConsumedTimes = consumed;
    product.mLastRefreshTime = kNow - 3600;
    product.mNextRefreshTime = next;
    product.mItems = items;
    return product;
  }
  // Writes the 5020 body: a 16-bit count, then for each product type, kind, consumed times, last
  // and next refresh time, the chosen items and the cached items. The fields carry no names, so
  // order and widths must match what the client reads.
  static TestFrame Loaded(const std::vector<DataStructure::SelectableProductData>& products) {
    TestFrame frame(kLoad);
    frame.I16(static_cast<int16_t>(products.size()));
    for (const auto& p : products) {
      frame.I16(p.mType).I32(p.mKind).I16(p.mConsumedTimes).I64(p.mLastRefreshTime).I64(p.mNextRefreshTime);
      for (int32_t item : p.mItems) frame.I32(item);
      for (int32_t item : p.mItemsCached) frame.I32(item);
    }
    return frame;
  }
  // Delivers one 5020 through the connection, stepping the screens as it goes. A load updates the
  // products it names and leaves the others cached: the monthly tab test loads product 3 alone and
  // still finds product 1.
  void Load(const std::vector<DataStructure::SelectableProductData>& products) {
    test_support::PushFrames(mWorld, *mClient, {Loaded(products)}, [this] { Step(); });
  }
  // Each call reports what was sent since the previous look, so tests call it once and drop the
  // result to start from a clean slate before the action they measure.
  std::vector<Sent> SentFrames() {
    std::vector<Sent> found;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      // Frames with other ids are ignored, so an empty result means that neither a choice nor a
      // claim was sent, not that the connection was silent.
      if (frame.id != kItemSet && frame.id != kClaim) continue;
      NetReader reader(frame.body());
      Sent sent{frame.id, reader.ReadI32(), {}};
      // The item count is read for 5021 alone, thanks to the short circuit. With any count other
      // than 5 the items stay zero, and a comparison with a real choice fails.
      if (frame.id == kItemSet && reader.ReadI32() == 5)
        for (int32_t& item : sent.items) item = reader.ReadI32();
      found.push_back(sent);
    }
    return found;
  }

  // Shows the chooser and steps ten times before looking it up. The result is null if no chooser
  // is open, which is why tests assert on it before use.
  UISystemSelectableProduct* Open(const DataStructure::SelectableProductData& product, int32_t slot) {
    UISystemSelectableProduct::Show(product, slot);
    Step(10);
    return UISystem::Get<UISystemSelectableProduct>();
  }
  static GameObject* At(const UISystemSelectableProduct& chooser, const std::string& path) {
    return chooser.gameObject().Find(path);
  }
  // False covers both a hidden object and a path that does not exist. An object that is active
  // itself but sits under an inactive parent also counts as not shown.
  static bool Shown(const UISystemSelectableProduct& chooser, const std::string& path) {
    const GameObject* object = At(chooser, path);
    return object && object->activeInHierarchy();
  }
  // A missing text yields a marker naming the path, so a failed comparison tells which part was
  // absent instead of dereferencing null.
  static std::string TextAt(const UISystemSelectableProduct& chooser, const std::string& path) {
    const Text* text = chooser.gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : "<no text at " + path + ">";
  }
  static std::string OKLabel(const UISystemSelectableProduct& chooser) {
    return TextAt(chooser, "Window/Buttons/ButtonOK/Label");
  }
  // A failed ASSERT leaves this helper alone; the calling test carries on and is marked as failed.
  // The same holds for the other tapping helpers.
  void TapSlot(const UISystemSelectableProduct& chooser, int32_t slot) {
    GameObject* object = At(chooser, "Window/Slots/Item-" + std::to_string(slot));
    ASSERT_NE(object, nullptr) << slot;
    TapOn(*object);
  }
  // Taps the grid cell made from the choice kind.
  void TapChoice(const UISystemSelectableProduct& chooser, int32_t kind) {
    // Relies on the grid having its cells in the order of choiceKinds: with {301, 302} listed,
    // kind 302 is cell 1.
    const auto& kinds = chooser.choiceKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i)
      if (kinds[i] == kind) {
        const UIModuleMerchandiseSelector::Entry* entry = chooser.selector()->GetEntry(static_cast<int>(i));
        ASSERT_NE(entry, nullptr);
        TapOn(entry->root()->gameObject());
        return;
      }
    FAIL() << "no cell of kind " << kind;
  }
  // Gathers every selected cell in grid order, so comparing with a single kind also proves that no
  // second cell is marked.
  static std::vector<int32_t> Marked(const UISystemSelectableProduct& chooser) {
    std::vector<int32_t> kinds;
    for (std::size_t i = 0; i < chooser.choiceKinds().size(); ++i)
      if (const auto* entry = chooser.selector()->GetEntry(static_cast<int>(i)); entry && entry->isSelected())
        kinds.push_back(chooser.choiceKinds()[i]);
    return kinds;
  }
  // The steps let the closing run its course, so that the next Open does not meet the previous
  // chooser.
  void CloseAll() {
    UISystem::CloseAll();
    Step(40);
  }
};

TEST_F(SelectableProductTest, TheChooserOpensOnTheFirstEmptySlotKeptInsideTheProduct) {
  struct Case {
    const char* what;
    Items items;
    int32_t slot;
    int32_t expected;
  };
  // Product 3 has three slots, so a requested slot is first brought into 0 to 2, then left alone
  // if empty. If it is taken, the first empty slot wins: {201, 0, 301} with slot 2 gives 1. Slot
  // 40 becomes 2, which is empty and stays. The first case asks for slot 1 while slot 0 is empty
  // too, showing that an empty slot is not moved.
  const Case cases[] = {
      {"an empty slot stays", {0, 0, 0, 0, 0}, 1, 1},
      {"a chosen slot moves to the first empty one", {201, 0, 301, 0, 0}, 2, 1},
      {"every slot chosen: it stays", {201, 101, 301, 0, 0}, 2, 2},
      {"beyond the last slot: the last slot", {0, 0, 0, 0, 0}, 7, 2},
      {"beyond the five items: the last slot, then the first empty one", {201, 101, 0, 0, 0}, 40, 2},
      {"below the first: the first", {0, 0, 0, 0, 0}, -3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UISystemSelectableProduct* chooser = Open(Product(1, 3, c.items), c.slot);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->gameObject().name(), "SelectableProduct");
    EXPECT_EQ(chooser->itemIndex(), c.expected);
    // One slot per used slot; only the current one is highlighted.
    for (int32_t i = 0; i < 3; ++i) {
      // A slot has two alternative looks, each with its own highlight frame, so the highlight has
      // to be looked for under the look that is showing.
      const std::string look = c.items[static_cast<std::size_t>(i)] ? "/Item" : "/Empty";
      EXPECT_TRUE(Shown(*chooser, "Window/Slots/Item-" + std::to_string(i) + look)) << i;
      EXPECT_EQ(Shown(*chooser, "Window/Slots/Item-" + std::to_string(i) + look + "/HighlightFrame"), i == c.expected)
          << i;
    }
    // The product carries five items but uses three, and the unused ones get no slot object.
    EXPECT_EQ(At(*chooser, "Window/Slots/Item-3"), nullptr);
    CloseAll();
  }
}

TEST_F(SelectableProductTest, TheGridListsTheSlotsChoicesUpToTheFirstZeroAndOnlyKindsWithARow) {
  // The last three fields are the choice lists of slots 0, 1 and 2, with kinds parted by
  // semicolons. In slot 0 the unknown 999 is skipped and 302 after it still counts; in slot 1 the
  // 0 stops the list, so 202 is left out although the sample knows that kind.
  SelectableProductsListTable().Load("9 1 0 0 1 0 0 n d 1 1 3 301;999;302 201;0;202 101\n", false);
  UISystemSelectableProduct* chooser = Open(Product(1, 9, {}), 0);
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->choiceKinds(), (std::vector<int32_t>{301, 302})) << "999 has no choices row";
  EXPECT_EQ(chooser->selector()->entryCount(), 2);
  TapSlot(*chooser, 1);
  EXPECT_EQ(chooser->itemIndex(), 1);
  EXPECT_EQ(chooser->choiceKinds(), (std::vector<int32_t>{201})) << "the 0 ends the slot's list";
  CloseAll();
}

TEST_F(SelectableProductTest, ATapChoosesAndATapOnTheChosenCellClearsTheSlot) {
  // Slots 0 and 2 are filled, so slot 1 alone decides whether the button says "Next" (a gap
  // remains) or "OK" (complete).
  UISystemSelectableProduct* chooser = Open(Product(1, 3, {201, 0, 301, 0, 0}), 1);
  ASSERT_NE(chooser, nullptr);
  EXPECT_TRUE(Shown(*chooser, "Window/Info/Tip"));
  EXPECT_FALSE(Shown(*chooser, "Window/Info/TitleBlock"));
  EXPECT_EQ(OKLabel(*chooser), "Next");

  TapChoice(*chooser, 104);
  EXPECT_EQ(chooser->product().mItems, (Items{201, 104, 301, 0, 0}));
  EXPECT_EQ(Marked(*chooser), (std::vector<int32_t>{104}));
  EXPECT_TRUE(Shown(*chooser, "Window/Slots/Item-1/Item"));
  EXPECT_FALSE(Shown(*chooser, "Window/Info/Tip"));
  EXPECT_TRUE(Shown(*chooser, "Window/Info/TitleBlock"));
  EXPECT_EQ(OKLabel(*chooser), "OK");
  EXPECT_EQ(chooser->itemIndex(), 1) << "the slot does not move on by itself";

  // A slot holds one choice: tapping another cell replaces 104 by 106 and moves the mark.
  TapChoice(*chooser, 106);
  EXPECT_EQ(chooser->product().mItems[1], 106);
  EXPECT_EQ(Marked(*chooser), (std::vector<int32_t>{106}));

  // The same cell again writes 0 back, which reopens the gap, so the tip and the "Next" label
  // return.
  TapChoice(*chooser, 106);
  EXPECT_EQ(chooser->product().mItems[1], 0);
  EXPECT_TRUE(Marked(*chooser).empty());
  EXPECT_TRUE(Shown(*chooser, "Window/Slots/Item-1/Empty"));
  EXPECT_TRUE(Shown(*chooser, "Window/Info/Tip"));
  EXPECT_EQ(OKLabel(*chooser), "Next");

  // Another slot shows its own choices with its choice marked.
  TapSlot(*chooser, 2);
  EXPECT_EQ(chooser->choiceKinds(), (std::vector<int32_t>{301, 302}));
  EXPECT_EQ(Marked(*chooser), (std::vector<int32_t>{301}));
  // The title is checked for containing the money name from the fixture's texts, not for its full
  // wording.
  EXPECT_NE(TextAt(*chooser, "Window/Info/TitleBlock/Title").find("Gold"), std::string::npos);
  EXPECT_TRUE(Shown(*chooser, "Window/Slots/Item-2/Item/HighlightFrame"));
  EXPECT_FALSE(Shown(*chooser, "Window/Slots/Item-1/Empty/HighlightFrame"));
  CloseAll();
}

TEST_F(SelectableProductTest, OKStoresOnlyACompleteChangedChoiceAndTellsTheOpenHub) {
  Load({Product(1, 3, {201, 0, 301, 0, 0})});
  int hubTold = 0;
  // Counts the calls the chooser makes to the hub's redraw slot. The lambda refers to a local; the
  // fixture's destructor empties the slot.
  OfferLinks::newEventsRecharge.RefreshSelectableProducts = [&hubTold] { ++hubTold; };
  (void)SentFrames();

  // A gap: OK moves to it and stores nothing.
  UISystemSelectableProduct* chooser = Open(LocalShop::GetSelectableProducts().at(3), 2);
  ASSERT_NE(chooser, nullptr);
  // Open was asked for slot 2, but that one is filled and the chooser went to the empty slot 1.
  // Tapping slot 2 brings it back, so that OK is pressed away from the gap and has somewhere to
  // move.
  TapSlot(*chooser, 2);
  ASSERT_EQ(chooser->itemIndex(), 2);
  ASSERT_TRUE(Tap("Canvas/SelectableProduct/Window/Buttons/ButtonOK"));
  EXPECT_EQ(UISystem::Get<UISystemSelectableProduct>(), chooser);
  EXPECT_EQ(chooser->itemIndex(), 1);
  EXPECT_EQ(chooser->choiceKinds().front(), 101);
  Step(5);
  EXPECT_TRUE(SentFrames().empty());
  EXPECT_EQ(hubTold, 0);

  // Complete and identical to the cache: closes, sends nothing.
  CloseAll();
  // Fills the gap in the cache from the server's side, so the next chooser opens on a complete
  // choice that equals the stored one.
  Load({Product(1, 3, {201, 102, 301, 0, 0})});
  (void)SentFrames();
  chooser = Open(LocalShop::GetSelectableProducts().at(3), 0);
  ASSERT_NE(chooser, nullptr);
  ASSERT_TRUE(Tap("Canvas/SelectableProduct/Window/Buttons/ButtonOK"));
  Step(30);
  EXPECT_EQ(UISystem::Get<UISystemSelectableProduct>(), nullptr);
  EXPECT_TRUE(SentFrames().empty());
  // The hub is told on a completed OK even when nothing had to be sent.
  EXPECT_EQ(hubTold, 1);

  // Changed: one 5021 with the kind and the five items, the cache takes them.
  chooser = Open(LocalShop::GetSelectableProducts().at(3), 1);
  ASSERT_NE(chooser, nullptr);
  // All three slots are filled, so the chooser stays on slot 1 as asked, and the tap turns 102
  // into 105.
  TapChoice(*chooser, 105);
  ASSERT_TRUE(Tap("Canvas/SelectableProduct/Window/Buttons/ButtonOK"));
  Step(30);
  EXPECT_EQ(SentFrames(), (std::vector<Sent>{{kItemSet, 3, {201, 105, 301, 0, 0}}}));
  // The server has sent no answer here: the chooser's OK itself updates the cache.
  EXPECT_EQ(LocalShop::GetSelectableProducts().at(3).mItems, (Items{201, 105, 301, 0, 0}));
  EXPECT_EQ(hubTold, 2);
  EXPECT_EQ(UISystem::Get<UISystemSelectableProduct>(), nullptr);
}

// Each way out starts from a complete, changed choice, one that OK would have stored, so an
// unchanged cache and an empty send list show that the edits were dropped.
TEST_F(SelectableProductTest, CancelTheCloseButtonAndTheBackgroundDiscardTheEdits) {
  Load({Product(1, 3, {201, 101, 0, 0, 0})});
  int hubTold = 0;
  OfferLinks::newEventsRecharge.RefreshSelectableProducts = [&hubTold] { ++hubTold; };
  (void)SentFrames();
  for (const char* button : {"Window/Buttons/ButtonCancel", "Window/ButtonClose", "Background"}) {
    SCOPED_TRACE(button);
    // Every round reads the product from the cache again. Had an earlier round kept its edit, slot
    // 2 would already hold 302, the tap would clear it, and the label check below would fail with
    // "Next".
    UISystemSelectableProduct* chooser = Open(LocalShop::GetSelectableProducts().at(3), 2);
    ASSERT_NE(chooser, nullptr);
    TapChoice(*chooser, 302);
    ASSERT_EQ(OKLabel(*chooser), "OK");
    if (std::string(button) == "Background") {
      // The backdrop shows around the window: a tap near the screen's corner.
      UITestDriver::TapPoint({8.0f, 8.0f});
      Step();
    } else {
      ASSERT_TRUE(Tap(std::string("Canvas/SelectableProduct/") + button));
    }
    Step(30);
    EXPECT_EQ(UISystem::Get<UISystemSelectableProduct>(), nullptr);
  }
  EXPECT_EQ(LocalShop::GetSelectableProducts().at(3).mItems, (Items{201, 101, 0, 0, 0}));
  EXPECT_TRUE(SentFrames().empty());
  EXPECT_EQ(hubTold, 0);
}

// ---- The panel, as the recharge hub holds it: in a content area of 1500 x 800 right of
// the hub's tab column, redrawn through the hub's slot.

class SelectableProductsPanelTest : public SelectableProductTest {
 protected:
  void SetUp() override {
    SelectableProductTest::SetUp();
    InstallShopHooks();
  }
  // Empties the table that the locked-feature test fills, so the lock does not carry over; the
  // base destructor then resets the rest.
  ~SelectableProductsPanelTest() override { UnlockableFeatureTable::Clear(); }

  // Builds the content area, puts the panel prefab in it and connects the hub's redraw slot, the
  // work the recharge hub would do. Products are loaded beforehand in these tests, so the panel
  // lists them when it opens.
  UIModuleSelectableProducts* OpenPanel() {
    GameObject* area = GameObject::Create("Content");
    area->SetParent(canvas);
    auto* rect = area->AddComponent<RectTransform>();
    // Both anchors sit at the parent's centre, so the size delta is the full size and the position
    // is an offset from that centre.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetAnchoredPosition({180.0f, -60.0f});
    rect->SetSizeDelta({1500.0f, 800.0f});
    const auto source = Resources::Load("Prefabs/Recharge/SelectableProductsPanel");
    // ASSERT_NE cannot be used in a function that returns a value, hence the EXPECT and the
    // separate null return.
    EXPECT_NE(source, nullptr);
    if (!source) return nullptr;
    GameObject* object = Instantiate(source, area);
    object->SetName("SelectableProducts");
    auto* panel = object->GetComponent<UIModuleSelectableProducts>();
    // The slot stays set until the fixture is destroyed, so the lambda holds a Ref rather than a
    // plain pointer, asks it for the panel on each call and does nothing when it gets null.
    const Ref<UIModuleSelectableProducts> held(panel);
    OfferLinks::newEventsRecharge.RefreshSelectableProducts = [held] {
      if (UIModuleSelectableProducts* shown = held.Get()) shown->Refresh();
    };
    Step(5);
    return panel;
  }
  static std::vector<std::string> Rows(const UIModuleSelectableProducts& panel) {
    std::vector<std::string> names;
    for (const auto& entry : panel.entries()) names.push_back(entry->root()->name());
    return names;
  }
  // Rows are found by their name, which carries the kind. The result is null when the current tab
  // does not list the product.
  static GameObject* Row(const UIModuleSelectableProducts& panel, int32_t kind) {
    return panel.gameObject().Find("Products/Viewport/Layout/Product-" + std::to_string(kind));
  }
  static std::string RowText(const UIModuleSelectableProducts& panel, int32_t kind, const std::string& path) {
    GameObject* row = Row(panel, kind);
    const Text* text = row ? row->GetComponentAt<Text>(path) : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  static bool RowShows(const UIModuleSelectableProducts& panel, int32_t kind, const std::string& path) {
    GameObject* row = Row(panel, kind);
    const GameObject* part = row ? row->Find(path) : nullptr;
    return part && part->activeInHierarchy();
  }
  // A missing anchor, a missing bubble and a bubble that is not popped out all read as no dot.
  // Tests take a few steps before they look at dots.
  static bool Dot(const GameObject* anchor) {
    const UIStateBubble* bubble = anchor ? anchor->GetComponent<UIStateBubble>() : nullptr;
    return bubble && bubble->popOut();
  }
  static bool RowDot(const UIModuleSelectableProducts& panel, int32_t kind) {
    GameObject* row = Row(panel, kind);
    return Dot(row ? row->Find("ButtonAction/BubbleRoot") : nullptr);
  }
  static bool TabDot(const UIModuleSelectableProducts& panel, const char* tab) {
    return Dot(panel.gameObject().Find(std::string("TabBar/") + tab + "/BubbleRoot"));
  }
  static std::string Countdown(const UIModuleSelectableProducts& panel) {
    const Text* text = panel.gameObject().GetComponentAt<Text>("Header/RefreshTime");
    return text ? text->text() : "<none>";
  }
  void TapAction(const UIModuleSelectableProducts& panel, int32_t kind) {
    GameObject* row = Row(panel, kind);
    ASSERT_NE(row, nullptr) << kind;
    TapOn(*row->Find("ButtonAction"));
  }
};

TEST_F(SelectableProductsPanelTest, WhileTheFeatureIsLockedNoRowIsListedAndTheCountdownShowsADash) {
  UnlockableFeatureTable().Load("115 0 1 999\n", false);  // locked until level 999
  // Both products are weekly and one is partly chosen, so without the lock the opening tab would
  // have rows and a refresh time to show.
  Load({Product(1, 3, {201, 0, 0, 0, 0}), Product(1, 1, {})});
  UIModuleSelectableProducts* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->entries().empty());
  EXPECT_EQ(Countdown(*panel), "Refresh -");
  Step(5);
  EXPECT_FALSE(TabDot(*panel, "TabWeekly"));
}

TEST_F(SelectableProductsPanelTest, AWeeklyFreeProductIsChosenThroughTheChooserThenClaimedAndSoldOut) {
  // Two of the three slots are filled: the row has to ask for the missing item first, yet its dot
  // and the weekly tab's dot already show.
  Load({Product(1, 3, {201, 101, 0, 0, 0})});
  UIModuleSelectableProducts* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(Rows(*panel), (std::vector<std::string>{"Product-3"}));
  EXPECT_EQ(RowText(*panel, 3, "Title"), "Hero Chest");
  EXPECT_EQ(RowText(*panel, 3, "Limit/Text"), "Limit 1");
  EXPECT_EQ(RowText(*panel, 3, "ButtonAction/Label"), "Choose items");
  EXPECT_TRUE(RowShows(*panel, 3, "Items/Item-0/Item"));
  EXPECT_TRUE(RowShows(*panel, 3, "Items/Item-2/Empty"));
  EXPECT_FALSE(RowShows(*panel, 3, "SoldMask"));
  Step(5);
  EXPECT_TRUE(RowDot(*panel, 3));
  EXPECT_TRUE(TabDot(*panel, "TabWeekly"));
  EXPECT_FALSE(TabDot(*panel, "TabMonthly"));
  (void)SentFrames();

  // The action opens the chooser on the empty slot; a complete OK stores the choice
  // and the hub redraws the row.
  TapAction(*panel, 3);
  Step(10);
  UISystemSelectableProduct* chooser = UISystem::Get<UISystemSelectableProduct>();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->itemIndex(), 2);
  TapChoice(*chooser, 302);
  ASSERT_TRUE(Tap("Canvas/SelectableProduct/Window/Buttons/ButtonOK"));
  Step(30);
  EXPECT_EQ(SentFrames(), (std::vector<Sent>{{kItemSet, 3, {201, 101, 302, 0, 0}}}));
  // With the third slot filled the same button changes its meaning, from opening the chooser to
  // claiming, and its label follows.
  EXPECT_EQ(RowText(*panel, 3, "ButtonAction/Label"), "Free");
  EXPECT_TRUE(RowShows(*panel, 3, "Items/Item-2/Item"));

  // The claim: one 5023; nothing changes until the server's update.
  TapAction(*panel, 3);
  Step(5);
  EXPECT_EQ(SentFrames(), (std::vector<Sent>{{kClaim, 3, {}}}));
  EXPECT_FALSE(RowShows(*panel, 3, "SoldMask"));

  // The server's update raises the consumed times to 1, which reaches the limit of 1 shown in the
  // row.
  Load({Product(1, 3, {201, 101, 302, 0, 0}, 1)});
  EXPECT_TRUE(RowShows(*panel, 3, "SoldMask"));
  EXPECT_EQ(RowText(*panel, 3, "ButtonAction/Label"), "Sold out") << "a claimed free row no longer says free";
  EXPECT_FALSE(RowShows(*panel, 3, "ButtonAction")) << "its stamp says it alone: the button goes";
  // The button object is still there when hidden, so its state can be read; it must also refuse
  // input, as the tap further down confirms by sending nothing.
  const Button* action = Row(*panel, 3)->GetComponentAt<Button>("ButtonAction");
  ASSERT_NE(action, nullptr);
  EXPECT_FALSE(action->interactable());
  Step(5);
  EXPECT_FALSE(RowDot(*panel, 3));
  EXPECT_FALSE(TabDot(*panel, "TabWeekly"));
  TapAction(*panel, 3);
  Step(5);
  EXPECT_TRUE(SentFrames().empty());
}

TEST_F(SelectableProductsPanelTest, EachLoadRedrawsTheRowsOfTheTabAndTheMonthlyTabShowsItsOwn) {
  // Loaded in mixed order to show the filter: the weekly tab keeps products 1 and 3, while 2 is
  // monthly and has no refresh time.
  Load({Product(1, 1, {}), Product(2, 2, {}, 0, 0), Product(1, 3, {})});
  UIModuleSelectableProducts* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Rows(*panel), (std::vector<std::string>{"Product-1", "Product-3"}));
  EXPECT_TRUE(panel->gameObject().Find("WeeklyArt")->activeSelf());
  EXPECT_FALSE(panel->gameObject().Find("MonthlyArt")->activeSelf());
  EXPECT_EQ(Countdown(*panel), "Refresh 1h");

  // A load that moves product 3 to the monthly offers leaves one weekly row.
  Load({Product(2, 3, {}, 0, kNow + 2 * 86'400)});
  EXPECT_EQ(Rows(*panel), (std::vector<std::string>{"Product-1"}));
  EXPECT_EQ(panel->gameObject().Find("Products/Viewport/Layout/Product-3"), nullptr);

  // The monthly tab: its art and title, its products, and the countdown of the first
  // monthly product that has a refresh time (2, first in the cache's order, has none).
  TapOn(*panel->gameObject().Find("TabBar/TabMonthly"));
  EXPECT_EQ(panel->catagory(), UIModuleSelectableProducts::Catagory::Monthly);
  EXPECT_EQ(Rows(*panel), (std::vector<std::string>{"Product-2", "Product-3"}));
  EXPECT_TRUE(panel->gameObject().Find("MonthlyArt")->activeSelf());
  EXPECT_FALSE(panel->gameObject().Find("WeeklyArt")->activeSelf());
  const Text* title = panel->gameObject().GetComponentAt<Text>("Header/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Monthly");
  EXPECT_EQ(Countdown(*panel), "Refresh 2d");
}

TEST_F(SelectableProductsPanelTest, AProductWithoutTakesIsSoldOutFromTheStartAndTheCountdownTicks) {
  // This row allows no takes, so the product is sold out with nothing consumed, and the limit line
  // is hidden.
  SelectableProductsListTable().Load("7 1 0 50 0 0 0 selectable_product_name_1 d 1 1 1 301\n", false);
  // 90 seconds remain at first. Moving the server time on by 30 leaves 60, so the text has to
  // change; the test compares for a difference, not for exact wording.
  Load({Product(1, 7, {}, 0, kNow + 90)});
  UIModuleSelectableProducts* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(RowShows(*panel, 7, "Limit"));
  EXPECT_TRUE(RowShows(*panel, 7, "SoldMask"));
  Step(5);
  EXPECT_FALSE(RowDot(*panel, 7));
  const std::string before = Countdown(*panel);
  ServerReplication::RecordServerTime(kNow + 30);
  Step(12);
  EXPECT_NE(Countdown(*panel), before);
}

// A paid product (sample 2, monthly, sold through "sample.selectable.2") asks for its
// slots first, then names its catalogue price ("-" while the catalogue lacks it); a tap
// starts its payment and sends no claim; taken up to its limit it is sold out.
TEST_F(SelectableProductsPanelTest, APaidProductShowsItsPriceAndATapStartsItsPayment) {
  const auto row = SelectableProductsListTable::getData(2);
  ASSERT_NE(row, nullptr);
  // The limit is read from the table, so the sold-out step below follows the sample data. It has
  // to be above 0, or the row would be sold out from the start and show no price.
  const int16_t limit = row->mPurchaseLimit;
  ASSERT_GT(limit, 0);
  auto standIns = shop_payment_stand_ins::InstallPayment();
  // Lists the product ids of the purchase calls made so far, in order; other native calls are
  // skipped. Since the list grows over the test, the last check expects one entry still, not none.
  const auto purchases = [&] {
    std::vector<std::string> products;
    for (const auto& call : standIns->calls())
      if (call.method == NativePayment::kPurchaseMethod && !call.args.empty())
        products.push_back(call.args[0].AsText());
    return products;
  };

  Load({Product(2, 2, {101, 0, 0, 0, 0})});
  UIModuleSelectableProducts* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  TapOn(*panel->gameObject().Find("TabBar/TabMonthly"));
  EXPECT_EQ(RowText(*panel, 2, "ButtonAction/Label"), "Choose items");
  // The second item fills the last of this product's slots, so the label moves on from asking for
  // items to the price.
  Load({Product(2, 2, {101, 201, 0, 0, 0})});
  EXPECT_EQ(RowText(*panel, 2, "ButtonAction/Label"), "-") << "no catalogue item";

  shop_payment_stand_ins::AddCatalogueItem("sample.selectable.2", 68, 9.99);
  // The same data again: the load redraws the row, which now finds the catalogue item and fills
  // "CNY {0} / USD {1}" with 68 and 9.99.
  Load({Product(2, 2, {101, 201, 0, 0, 0})});
  EXPECT_EQ(RowText(*panel, 2, "ButtonAction/Label"), "CNY 68 / USD 9.99");
  (void)SentFrames();
  TapAction(*panel, 2);
  Step(3);
  EXPECT_EQ(purchases(), std::vector<std::string>{"sample.selectable.2"});
  EXPECT_TRUE(SentFrames().empty()) << "a paid product is not claimed";

  // Consumed times equal to the limit mark the row as sold out, and the tap that follows must
  // start no second payment.
  Load({Product(2, 2, {101, 201, 0, 0, 0}, limit)});
  EXPECT_EQ(RowText(*panel, 2, "ButtonAction/Label"), "Sold out");
  TapAction(*panel, 2);
  Step(3);
  EXPECT_EQ(purchases().size(), 1u);
  NativeBridge::SetRuntime(nullptr);
}

}  // namespace selectable_product_tests

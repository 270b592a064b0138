// The timed selectable products carousel built from its template, with the shop cache on
// a world connection to a loopback server: the server's products arrive as 5020 (which
// rebuilds the open carousel through the shop's hooks), a free take leaves as 5023.
// The test's own products sell from an hour before the test's second: 21 (free, two
// slots, ends in a day and an hour), 22 (free, one slot, style 0, ends in two days), 23
// (paid, one slot, style 5, ends in three days), 24 (limit 0), 25 (starts now) and 26
// (ends now).

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LoopbackWorld.h"
#include "ModeScreenStart.h"
#include "ShopPaymentStandIns.h"
#include "hub/UISystemCastle.h"
#include "model/SelectableProductData.h"
#include "model/ShopItemInfo.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/NativeBridge.h"
#include "platform/NativePayment.h"
#include "platform/NativeStandIns.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "shop/ShopComponents.h"
#include "shop/UISystemSelectableProduct.h"
#include "shop/UISystemSelectableProductsTiming.h"
#include "state/LocalPlayer.h"
#include "state/LocalShop.h"
#include "state/OfferLinks.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "tables/SelectableProductsListTable.h"
#include "ui/framework/MissionShopBadge.h"
#include "ui/framework/ScreenFixture.h"

namespace timing_selectable_products_tests {

// Drives the timed products carousel from server frame to pixels-level state: a typical test sends
// products in with Load, opens the screen with Open, acts on it by taps or direct calls, and reads
// the outcome from the object tree by path. Products travel as encoded frames, so the decoding,
// the shop cache and the hooks all take part. Claims reads the other direction, the free takes
// that left for the server. Hooks, tables and caches are static state shared with other tests,
// which is why the fixture's destructor undoes them. Slides and closings need frames, so results
// that depend on them are read after stepping.
constexpr int64_t kNow = 1'802'000'000;
// Load builds its frames with the first id; Claims filters the sent frames by the second.
constexpr uint16_t kLoad = 5020, kClaim = 5023;
// Shown and TextAt put this in front of the path they get, while Tap, Resolve and the like need
// the full path, so callers add it there themselves.
constexpr const char* kRoot = "Canvas/TimingSelectableProducts/";
using Items = std::array<int32_t, 5>;
using Carousel = UISystemSelectableProductsTiming;

// kind type product-id gold limit start end name desc value style slots choices...
constexpr const char* kRows =
    "21 0 0 200 1 1801996400 1802090000 timed_21 d 2400 1 2 201;202 301;302\n"
    "22 0 0 100 2 1801996400 1802172800 timed_22 d 900 0 1 301;302\n"
    "23 0 store.23 500 3 1801996400 1802259200 timed_23 d 3600 5 1 101;102\n"
    "24 0 0 100 0 1801996400 1802172800 timed_24 d 100 1 1 301\n"
    "25 0 0 100 1 1802000000 1802172800 timed_25 d 100 1 1 301\n"
    "26 0 0 100 1 1801996400 1802000000 timed_26 d 100 1 1 301\n";

// The fixture order matters: the constructor fills the tables and installs the hooks, SetUp
// connects and lets the cache wake, and only then can a test call Load, which dereferences
// mClient.
class TimingSelectableProductsTest : public ScreenTest, protected LoopbackWorld {
 protected:
  TimingSelectableProductsTest() : LoopbackWorld(kNow) {
    StartModeScreens(
        mClock, kNow, &RegisterShopComponents,
        "ok=OK\ncancel=Cancel\nselectable_product_button_next_item=Next\nselectable_product_purchase_button="
        "Choose items\nbundle_free=Free\ndisparity_purchase_limit=Limit {0}\nselectable_product_value_text="
        "Worth {0}\npopup_bundle_end_tip=Ends in {0}\ntimed_21=Crate\ntimed_22=Hourglass\ntimed_23=Chest\n"
        "timing_products_title=Limited\nmoney_1=Gold\ntiming_product_price=Price {0}\npurchase_gold_price=US${1}\n"
        "purchase_payment_failed=Payment failed\nspan_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\n");
    SelectableProductsListTable().Load(kRows, false);
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalShop>();
    LocalPlayer::Clear();
    // A blocker that does nothing, so a request sent during a test changes no input state through
    // it and later taps still count. The destructor takes it out again.
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    // Read before InstallShopHooks runs, so that the destructor puts back the function that was
    // there before this fixture and not one the installation left.
    mMissionBadge = MissionShopBadge::canAcceptReward.function();
    InstallShopHooks();
  }
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();  // the cache wakes and subscribes
  }
  // Undoes the static state. The shop's listener is dropped before the world is pumped, so nothing
  // handled during the disconnect calls into it, and the caches and tables are cleared only after
  // those updates.
  ~TimingSelectableProductsTest() override {
    NativeBridge::SetRuntime(nullptr);
    LocalShop::selectableProductsListener = nullptr;
    UISystemCastle::timingProducts = nullptr;
    UISystemCastle::showTimingProducts = nullptr;
    MissionShopBadge::canAcceptReward = mMissionBadge;
    OfferLinks::newEventsRecharge = {};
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

  // A server record whose refresh window reaches an hour to either side of kNow. With the defaults
  // nothing is chosen and nothing taken; a 0 in items is an empty slot, and consumed counts
  // against the row's limit. The last argument exists to build a product of a type the carousel
  // must leave out.
  static DataStructure::SelectableProductData Product(int32_t kind, Items items = {}, int16_t consumed = 0,
                                                      int16_t type = Carousel::kTimedType) {
    DataStructure::SelectableProductData product;
    product.mType = type;
    product.mKind = kind;
    product.mConsumedTimes = consumed;
    product.mLastRefreshTime = kNow - 3600;
    product.mNextRefreshTime = kNow + 3600;
    product.mItems = items;
    return product;
  }
  // Sends one 5020 frame holding the whole list and steps until it is handled. An open carousel
  // has therefore been through the load by the time this returns.
  void Load(const std::vector<DataStructure::SelectableProductData>& products) {
    TestFrame frame(kLoad);
    frame.I16(static_cast<int16_t>(products.size()));
    for (const auto& p : products) {
      // The order and widths here are the wire format: type, kind, times taken, last and next
      // refresh, then the items and the cached items. A field moved or resized shifts everything
      // read after it.
      frame.I16(p.mType).I32(p.mKind).I16(p.mConsumedTimes).I64(p.mLastRefreshTime).I64(p.mNextRefreshTime);
      for (int32_t item : p.mItems) frame.I32(item);
      for (int32_t item : p.mItemsCached) frame.I32(item);
    }
    test_support::PushFrames(mWorld, *mClient, {frame}, [this] { Step(); });
  }
  // Returns the product kinds of the 5023 frames sent since the previous call. Each call uses up
  // what it reads, so tests call it once and discard the result to start from an empty record.
  std::vector<int32_t> Claims() {
    std::vector<int32_t> kinds;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient))
      if (frame.id == kClaim) {
        NetReader reader(frame.body());
        kinds.push_back(reader.ReadI32());
      }
    return kinds;
  }
  // Keeps the list's order, so a comparison checks the sequence of the pages as well as which
  // products are in them.
  static std::vector<int32_t> Listed() {
    std::vector<int32_t> kinds;
    for (const auto& product : Carousel::productsList()) kinds.push_back(product.mKind);
    return kinds;
  }
  // Returns null when no carousel is open after the ten frames, so callers assert the pointer
  // before using it.
  Carousel* Open() {
    Carousel::Show();
    Step(10);
    return UISystem::Get<Carousel>();
  }
  // Lets a slide run to its end.
  void Settle() { Step(60); }
  // False both for an object that does not exist and for one that is hidden, itself or through a
  // parent. A negative check therefore cannot tell a missing object from an inactive one.
  static bool Shown(const std::string& path) {
    const GameObject* object = UITestDriver::Resolve(std::string(kRoot) + path);
    return object && object->activeInHierarchy();
  }
  // A missing object or text comes back as a message naming the path, so a mistyped path fails the
  // comparison with a readable reason.
  static std::string TextAt(const std::string& path) {
    const GameObject* object = UITestDriver::Resolve(std::string(kRoot) + path);
    const Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  // The dots shown, "o" for the inactive look alone, "*" where the active one shows too.
  static std::string Dots(const Carousel& carousel) {
    std::string dots;
    for (std::size_t i = 0; i < carousel.entries().size(); ++i) {
      const std::string dot = "Window/Dots/Dot-" + std::to_string(i);
      if (!Shown(dot + "/InActive")) dots += "?";
      else dots += Shown(dot + "/Active") ? "*" : "o";
    }
    if (Shown("Window/Dots/Dot-" + std::to_string(carousel.entries().size()))) dots += "+";
    return dots;
  }
  // The frames let the closing finish before the fixture is torn down.
  void CloseAll() {
    UISystem::CloseAll();
    Step(40);
  }

  decltype(MissionShopBadge::canAcceptReward)::Function mMissionBadge;
};

// Each case is checked twice, through the carousel's static functions and through the castle's
// slot. For the consumed case, 21 has a limit of 1 and is taken once, so it drops out, while 22
// has a limit of 2 and stays, which moves the earliest end to 1802172800. With nothing listed, the
// earliest end is 8,640,000 seconds (100 days) after now.
TEST_F(TimingSelectableProductsTest, OnlyTimedProductsOnSaleBelowTheirLimitAreListedWithTheEarliestEnd) {
  struct Case {
    const char* what;
    std::vector<DataStructure::SelectableProductData> products;
    std::vector<int32_t> listed;
    int64_t minEndTime;
  };
  const Case cases[] = {
      {"the cache's order; the earliest end of those listed",
       {Product(23), Product(21), Product(22)},
       {23, 21, 22},
       1802090000},
      {"a limit of 0, a start or an end right now: none",
       {Product(24), Product(25), Product(26)},
       {},
       kNow + 8'640'000},
      {"taken up to the limit, taken below it", {Product(21, {}, 1), Product(22, {}, 1)}, {22}, 1802172800},
      {"another type, a kind without a row", {Product(21, {}, 0, 1), Product(99), Product(23)}, {23}, 1802259200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the cache so that no product of the previous case can stand in for one this case
    // lacks.
    LocalShop::Clear();
    Load(c.products);
    EXPECT_EQ(Carousel::GetTimingProducts(), static_cast<int32_t>(c.listed.size()));
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_EQ(Carousel::MinEndTime(), c.minEndTime);
    // The castle's button asks through its slot and reads the same.
    int64_t minEndTime = 0;
    ASSERT_TRUE(UISystemCastle::timingProducts);
    // The slot returns the count and writes the end time through its argument. The variable starts
    // at 0, which no case expects, so the check below proves that it was written.
    EXPECT_EQ(UISystemCastle::timingProducts(minEndTime), static_cast<int32_t>(c.listed.size()));
    EXPECT_EQ(minEndTime, c.minEndTime);
  }
}

TEST_F(TimingSelectableProductsTest, APageShowsItsProductAndTheButtonFollowsTheSlotsChosen) {
  // Only 21 is incomplete: one of its two slots is filled. 22 and 23 have a single slot each, and
  // it is filled.
  Load({Product(21, {201, 0, 0, 0, 0}), Product(22, {301, 0, 0, 0, 0}), Product(23, {101, 0, 0, 0, 0})});
  Carousel* carousel = Open();
  ASSERT_NE(carousel, nullptr);
  EXPECT_EQ(carousel->gameObject().name(), "TimingSelectableProducts");
  EXPECT_EQ(TextAt("Window/Header/Title"), "Limited");
  const std::string page = "Window/Viewport/Strip/Product-21/";
  EXPECT_TRUE(Shown("Window/Viewport/Strip/Product-21"));
  EXPECT_EQ(TextAt(page + "Content/Title"), "Crate");
  EXPECT_EQ(TextAt(page + "Content/Value"), "Worth 2400");
  // The row ends at 1802090000, which is 90,000 seconds after kNow: one day of 86,400 and one hour
  // of 3,600.
  EXPECT_EQ(TextAt(page + "Content/TimeLeft"), "Ends in 1d1h");
  EXPECT_EQ(TextAt(page + "Content/Limit/Label"), "Limit 1");
  EXPECT_TRUE(Shown(page + "Content/Slots/Item-0/Item"));
  EXPECT_TRUE(Shown(page + "Content/Slots/Item-1/Empty"));
  // The row gives 21 two slots, so the third slot object must not show.
  EXPECT_FALSE(Shown(page + "Content/Slots/Item-2"));
  EXPECT_EQ(TextAt(page + "Content/ButtonPurchase/Label"), "Choose items");
  // Every slot chosen: free takes, a paid product without a listed price shows none.
  EXPECT_EQ(TextAt("Window/Viewport/Strip/Product-22/Content/ButtonPurchase/Label"), "Free");
  EXPECT_EQ(TextAt("Window/Viewport/Strip/Product-23/Content/ButtonPurchase/Label"), "-");
  // Style 0 shows style 1, 5 shows style 2.
  EXPECT_TRUE(Shown("Window/Viewport/Strip/Product-22/Style1"));
  EXPECT_FALSE(Shown("Window/Viewport/Strip/Product-22/Style2"));
  EXPECT_TRUE(Shown("Window/Viewport/Strip/Product-23/Style2"));
  EXPECT_FALSE(Shown("Window/Viewport/Strip/Product-23/Style1"));
  EXPECT_EQ(Dots(*carousel), "*oo");
  EXPECT_TRUE(Shown("Window/ButtonNext"));
  EXPECT_TRUE(Shown("Window/ButtonPrev"));
  CloseAll();
}

TEST_F(TimingSelectableProductsTest, AStyleThatIsNoIntegerIsStyleOne) {
  struct Case {
    const char* style;
    int32_t expected;
  };
  // Integers are held to the range 1 to 2, so "-3" gives 1 and "5" gives 2. Spaces around the
  // number are accepted, but the whole text must be a number: "2x" gives 1, not 2. A number too
  // large for the type also counts as no integer and gives 1, where clamping would give 2.
  for (const Case& c : {Case{"0", 1}, Case{"1", 1}, Case{"2", 2}, Case{"5", 2}, Case{"-3", 1}, Case{" 2 ", 2},
                        Case{"", 1}, Case{"two", 1}, Case{"2x", 1}, Case{"99999999999999999999", 1}}) {
    SelectableProductsListTable::Data row;
    row.mStyle = c.style;
    EXPECT_EQ(Carousel::ProductEntry::StyleOf(row), c.expected) << '"' << c.style << '"';
  }
}

TEST_F(TimingSelectableProductsTest, ThreePagesWrapBothWaysAndASlideBlocksTheNextTurn) {
  Load({Product(21), Product(22), Product(23)});
  Carousel* carousel = Open();
  ASSERT_NE(carousel, nullptr);
  // With a width of 0 every strip position below would be 0 and the position checks would pass
  // without any movement.
  ASSERT_GT(carousel->pageWidth(), 0.0f);
  const float width = carousel->pageWidth();

  ASSERT_TRUE(Tap(std::string(kRoot) + "Window/ButtonNext"));
  EXPECT_EQ(carousel->index(), 1);
  EXPECT_TRUE(carousel->moving());
  // Calls the handler directly and without a frame in between, so the first slide is certainly
  // still running. Had it counted, the index would be 2.
  carousel->OnButtonNext();  // ignored while sliding
  EXPECT_EQ(carousel->index(), 1);
  Settle();
  EXPECT_FALSE(carousel->moving());
  // The strip rests at minus the index times the page width: -width for page 1, 0 for page 0 and
  // -2 * width for page 2.
  EXPECT_FLOAT_EQ(carousel->stripX(), -width);
  EXPECT_EQ(Dots(*carousel), "o*o");

  carousel->OnButtonNext();
  Settle();
  EXPECT_EQ(carousel->index(), 2);
  carousel->OnButtonNext();
  Settle();
  EXPECT_EQ(carousel->index(), 0) << "past the last page: the first";
  EXPECT_FLOAT_EQ(carousel->stripX(), 0.0f);
  ASSERT_TRUE(Tap(std::string(kRoot) + "Window/ButtonPrev"));
  Settle();
  EXPECT_EQ(carousel->index(), 2) << "before the first page: the last";
  EXPECT_FLOAT_EQ(carousel->stripX(), -2.0f * width);
  EXPECT_EQ(Dots(*carousel), "oo*");
  CloseAll();
}

TEST_F(TimingSelectableProductsTest, ASwipeTurnsByItsDistanceOrItsSpeed) {
  struct Case {
    float dx, elapsed;
    int32_t offset;
  };
  // The cases bracket both thresholds. By distance, 200 is too short and 260 is enough; by speed,
  // 200 a second is too slow and 2000 is enough. Without a positive elapsed time only the distance
  // can decide. A positive dx gives -1, because dragging to the right brings in the page on the
  // left.
  const Case cases[] = {
      {200.0f, 0.1f, -1},  // 2000 a second to the right: the previous page
      {200.0f, 1.0f, 0},   // 200 a second: nothing
      {-200.0f, 0.1f, 1},  // to the left: the next page
      {260.0f, 5.0f, -1},  // far enough, however slow
      {-260.0f, 5.0f, 1},  //
      {200.0f, 0.0f, 0},   // no time elapsed: the distance alone
      {400.0f, 0.0f, -1},  //
      {200.0f, -1.0f, 0},  // time gone backwards: no speed
  };
  for (const Case& c : cases)
    EXPECT_EQ(Carousel::SwipeOffset(c.dx, c.elapsed), c.offset) << c.dx << " in " << c.elapsed;

  Load({Product(21), Product(22), Product(23)});
  Carousel* carousel = Open();
  ASSERT_NE(carousel, nullptr);
  // The arguments are a position and a time in seconds: 200 units in a tenth of a second is 2000 a
  // second, enough by speed although not by distance. From page 0 the offset of -1 wraps to page
  // 2.
  carousel->BeginSwipe(100.0f, 4.0f);
  carousel->EndSwipe(300.0f, 4.1f);
  EXPECT_EQ(carousel->index(), 2) << "a swipe to the right on the first page: the last";
  // Ends the slide first; a turn is ignored while one runs, so the slow swipe below would
  // otherwise leave the index alone for the wrong reason.
  Settle();
  carousel->BeginSwipe(100.0f, 8.0f);
  carousel->EndSwipe(300.0f, 9.0f);
  EXPECT_EQ(carousel->index(), 2);

  // A drag across the page, through the event system, goes to the previous page.
  const Canvas* canvas = carousel->gameObject().GetComponentInParent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  glm::vec2 centre{};
  ASSERT_TRUE(UITestDriver::ScreenCenter(*UITestDriver::Resolve(std::string(kRoot) + "Window/Viewport"), centre));
  glm::vec2 right = centre;
  while (canvas->ScreenToCanvas(right).x - canvas->ScreenToCanvas(centre).x < 400.0f) right.x += 10.0f;
  // The end point was moved right until it lay at least 400 canvas units away, because the screen
  // and the canvas may differ in scale. At that distance the swipe turns the page however long the
  // drag takes.
  UITestDriver::Drag(centre, right);
  Step();
  EXPECT_EQ(carousel->index(), 1);
  Settle();
  UITestDriver::Drag(right, centre);
  Step();
  EXPECT_EQ(carousel->index(), 2) << "a drag to the left: the next page";
  CloseAll();
}

TEST_F(TimingSelectableProductsTest, WithOneProductThePageStaysPut) {
  // 24 has a limit of 0 and is never listed, so two products in the cache make one page.
  Load({Product(22), Product(24)});
  Carousel* carousel = Open();
  ASSERT_NE(carousel, nullptr);
  EXPECT_FALSE(Shown("Window/ButtonNext"));
  EXPECT_FALSE(Shown("Window/ButtonPrev"));
  EXPECT_EQ(Dots(*carousel), "*");
  carousel->BeginSwipe(0.0f, 1.0f);
  // 600 units in a tenth of a second would turn the page by distance and by speed alike. Wrapping
  // over a single page also ends at index 0, so the check that nothing is moving is what shows
  // that no slide began.
  carousel->EndSwipe(600.0f, 1.1f);
  carousel->OnButtonNext();
  EXPECT_EQ(carousel->index(), 0);
  EXPECT_FALSE(carousel->moving());
  EXPECT_FLOAT_EQ(carousel->stripX(), 0.0f);
  CloseAll();
}

TEST_F(TimingSelectableProductsTest, ALoadRebuildsThePagesKeepingThePageInsideAndClosesWhenNoneIsLeft) {
  Load({Product(21), Product(22), Product(23)});
  Carousel* carousel = Open();
  ASSERT_NE(carousel, nullptr);
  carousel->OnButtonPrev();
  Settle();
  ASSERT_EQ(carousel->index(), 2);

  // Two sold out: one page left, shown.
  Load({Product(21), Product(22, {}, 2), Product(23, {}, 3)});
  // The same object as before the load: the pages were rebuilt inside the open screen, which was
  // neither closed nor opened again.
  EXPECT_EQ(UISystem::Get<Carousel>(), carousel);
  EXPECT_EQ(carousel->entries().size(), 1U);
  EXPECT_EQ(carousel->index(), 0);
  EXPECT_FLOAT_EQ(carousel->stripX(), 0.0f);
  EXPECT_EQ(Dots(*carousel), "*");
  EXPECT_TRUE(Shown("Window/Viewport/Strip/Product-21"));
  EXPECT_FALSE(Shown("Window/Viewport/Strip/Product-22"));
  EXPECT_FALSE(Shown("Window/ButtonNext"));
  Step(3);  // the time left of the page shown runs on
  EXPECT_EQ(TextAt("Window/Viewport/Strip/Product-21/Content/TimeLeft"), "Ends in 1d1h");

  // A shrinking load during a slide lands on the last page at once.
  Load({Product(21), Product(22), Product(23)});
  // Goes from page 0 to 1 to 2, each slide finished, then back towards 1 without settling, so that
  // the next load arrives in the middle of a slide to a page that will no longer exist.
  carousel->OnButtonNext();
  Settle();
  carousel->OnButtonNext();
  Settle();
  carousel->OnButtonPrev();
  ASSERT_EQ(carousel->index(), 1);
  ASSERT_TRUE(carousel->moving());
  Load({Product(21), Product(22, {}, 2), Product(23, {}, 3)});
  EXPECT_EQ(carousel->index(), 0);
  // Checked before any settling: the load itself must end the slide. The strip position after
  // Settle then shows that the old slide does not go on moving it.
  EXPECT_FALSE(carousel->moving());
  Settle();
  EXPECT_FLOAT_EQ(carousel->stripX(), 0.0f);

  // None left: the carousel closes itself; a later load reaches nothing.
  Load({Product(21, {}, 1)});
  // 21 has a limit of 1 and is taken once, so the list is empty and the closing needs these frames
  // to finish.
  Step(5);
  EXPECT_EQ(UISystem::Get<Carousel>(), nullptr);
  Load({Product(21, {}, 1)});
  Step(5);
  EXPECT_EQ(UISystem::Get<Carousel>(), nullptr);
  EXPECT_TRUE(Carousel::productsList().empty());
}

TEST_F(TimingSelectableProductsTest, SlotsAndThePurchaseButtonOpenTheChooserAndAFreeCompleteProductIsTaken) {
  Load({Product(21, {201, 0, 0, 0, 0}), Product(22, {301, 0, 0, 0, 0})});
  Carousel* carousel = Open();
  ASSERT_NE(carousel, nullptr);
  (void)Claims();

  // A slot opens the chooser there.
  ASSERT_TRUE(Tap(std::string(kRoot) + "Window/Viewport/Strip/Product-21/Content/Slots/Item-0"));
  Step(10);
  UISystemSelectableProduct* chooser = UISystem::Get<UISystemSelectableProduct>();
  ASSERT_NE(chooser, nullptr);
  // The chooser gets the product of the page that was tapped, and the index is that of a slot,
  // counted from 0.
  EXPECT_EQ(chooser->product().mKind, 21);
  EXPECT_EQ(chooser->itemIndex(), 1) << "slot 0 is chosen: the chooser moves to the empty one";
  // Closes everything except the carousel, so the next tap reaches its page and not the chooser.
  UISystem::CloseAll(carousel);
  Step(40);

  // Incomplete: the purchase button opens the chooser and takes nothing.
  ASSERT_TRUE(Tap(std::string(kRoot) + "Window/Viewport/Strip/Product-21/Content/ButtonPurchase"));
  Step(10);
  chooser = UISystem::Get<UISystemSelectableProduct>();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->itemIndex(), 1);
  EXPECT_TRUE(Claims().empty());

  // A complete choice in the chooser rebuilds the page: the button offers the take.
  ASSERT_NE(chooser->selector(), nullptr);
  const auto& kinds = chooser->choiceKinds();
  // The choices are those of slot 1, "301;302" in the row, since slot 0 is filled already. This
  // makes entry 0, tapped next, the item 301.
  ASSERT_EQ(kinds.front(), 301);
  TapOn(chooser->selector()->GetEntry(0)->root()->gameObject());
  ASSERT_TRUE(Tap("Canvas/SelectableProduct/Window/Buttons/ButtonOK"));
  Step(40);
  EXPECT_EQ(UISystem::Get<UISystemSelectableProduct>(), nullptr);
  // No 5020 is sent between the OK and these checks, so the page shows the choice without a new
  // load from the server.
  EXPECT_TRUE(Shown("Window/Viewport/Strip/Product-21/Content/Slots/Item-1/Item"));
  EXPECT_EQ(TextAt("Window/Viewport/Strip/Product-21/Content/ButtonPurchase/Label"), "Free");

  ASSERT_TRUE(Tap(std::string(kRoot) + "Window/Viewport/Strip/Product-21/Content/ButtonPurchase"));
  Step(5);
  // Compares the whole list, so a second take of 21 or a take of another product would fail here
  // too.
  EXPECT_EQ(Claims(), (std::vector<int32_t>{21}));
  EXPECT_EQ(UISystem::Get<UISystemSelectableProduct>(), nullptr);
  CloseAll();
}

// A paid product shows its catalogue price from the start; once every slot is chosen its
// button starts the payment at that price (once while it runs) and takes nothing for
// free. A failed payment is told and the button starts it again.
TEST_F(TimingSelectableProductsTest, APaidProductShowsItsPriceAndStartsThePaymentOnceComplete) {
  // Entered before the carousel opens, since the price is shown from the first page on. Without a
  // catalogue entry the same product's button reads "-", as in the page test above.
  shop_payment_stand_ins::AddCatalogueItem("store.23", 30, 4.99);
  auto standIns = shop_payment_stand_ins::InstallPayment();
  // 23 comes without a chosen item, so its button still asks for the choice while the separate
  // price text is already visible.
  Load({Product(23), Product(22, {301, 0, 0, 0, 0})});
  Carousel* carousel = Open();
  ASSERT_NE(carousel, nullptr);
  const std::string paid = "Window/Viewport/Strip/Product-23/Content/";
  EXPECT_EQ(TextAt(paid + "ButtonPurchase/Label"), "Choose items");
  EXPECT_TRUE(Shown(paid + "Price"));
  EXPECT_EQ(TextAt(paid + "Price"), "Price US$4.99");
  EXPECT_FALSE(Shown("Window/Viewport/Strip/Product-22/Content/Price")) << "a free product has no price";

  Load({Product(23, {101, 0, 0, 0, 0}), Product(22, {301, 0, 0, 0, 0})});
  EXPECT_EQ(TextAt(paid + "ButtonPurchase/Label"), "US$4.99");
  (void)Claims();
  ASSERT_TRUE(Tap(std::string(kRoot) + paid + "ButtonPurchase"));
  // The second tap comes while the first payment has no result yet, and must not add a call.
  ASSERT_TRUE(Tap(std::string(kRoot) + paid + "ButtonPurchase"));
  Step(3);
  ASSERT_EQ(standIns->calls().size(), 1u) << "one payment at a time";
  // Guards the indexing below, which would read past the end of a shorter argument list.
  ASSERT_EQ(standIns->calls().back().args.size(), 3u);
  EXPECT_EQ(standIns->calls().back().args[0].AsText(), "store.23");
  EXPECT_FLOAT_EQ(standIns->calls().back().args[1].AsFloat(), 30.0f);
  // The name of the object that is to receive the result; the deliveries below address the same
  // name.
  EXPECT_EQ(standIns->calls().back().args[2].AsText(), "TimingSelectableProducts");
  EXPECT_TRUE(Claims().empty());
  EXPECT_EQ(UISystem::Get<UISystemSelectableProduct>(), nullptr);

  (void)NativeBridge::Deliver("TimingSelectableProducts", NativePayment::kResultMessage, "failed other.product");
  // A result that names another product leaves the waiting state alone. Clearing it here would let
  // the button start a second payment while the first is still open.
  EXPECT_EQ(carousel->pendingProduct(), "store.23") << "not the product waited for";
  (void)NativeBridge::Deliver("TimingSelectableProducts", NativePayment::kResultMessage, "failed store.23");
  Step(5);
  // The matching failure ends the wait, which is what allows the tap below to start another
  // payment.
  EXPECT_EQ(carousel->pendingProduct(), "");
  EXPECT_EQ(PopupText(), "Payment failed");
  TapPopup("ButtonOK");
  ASSERT_TRUE(Tap(std::string(kRoot) + paid + "ButtonPurchase"));
  // The count runs over the whole test: the first payment and this new one.
  EXPECT_EQ(standIns->calls().size(), 2u);
  CloseAll();
}

TEST_F(TimingSelectableProductsTest, TheCloseButtonHidesItselfAndCloses) {
  Load({Product(21)});
  Carousel* carousel = Open();
  ASSERT_NE(carousel, nullptr);
  ASSERT_TRUE(Tap(std::string(kRoot) + "Window/ButtonClose"));
  // Checked without a frame after the tap: the button is gone at once, while the screen is still
  // closing, so it cannot be tapped twice.
  EXPECT_FALSE(Shown("Window/ButtonClose"));
  Step(60);
  EXPECT_EQ(UISystem::Get<Carousel>(), nullptr);
  // Would list two products if a carousel were open. The load must neither reach the closed screen
  // nor open a new one.
  Load({Product(21), Product(22)});  // reaches no dead screen
  Step(5);
  EXPECT_EQ(UISystem::Get<Carousel>(), nullptr);
}

}  // namespace timing_selectable_products_tests

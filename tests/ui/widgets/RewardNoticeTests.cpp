// The reward notices on their shipped templates, and the merchandise grid and names
// they show: the received-items popup (lights, countdown, one close), the floating
// notice (filtering, one reward after another, game-time fade), the tier preview panel
// (buttons by state, one set of subscriptions), taps routed as a player's.

#include <span>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "ui/framework/UIDynamicAlpha.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIModuleRewardPopup.h"
#include "ui/widgets/UISystemReceiveItems.h"
#include "ui/widgets/UISystemRewardReceive.h"

namespace {

// The second number picks the kind within a type, such as 3 for the Golden Chest, and the third is
// the amount. A Pawn is the exception: its third number is the hero's rarity, which the frame
// cases below rely on.
MerchInfo Merch(MerchType type, int32_t data0, int32_t data1) { return MerchInfo::Of(type, data0, data1); }

// Shared ground for the notice tests: known texts, a main canvas and taps sent through the UI
// driver. One step is 0.1 s of game time at time scale 1, so the counts given to Step are tied to
// the countdown and fade lengths and must change with them.
class RewardNoticeTest : public WidgetTest {
 protected:
  RewardNoticeTest() {
    // The names expected below are built from these lines, so changing a text here changes the
    // expectations too. The {0} in pawn_shard takes the hero's name: 101 gives "Aldric", then
    // "Aldric Shard".
    Localization::Load(
        "money_0=Silver\nmoney_1=Gold\nexp_scroll_1=Exp Scroll\naccount_exp=Account Exp\nlootcrate_3=Golden Chest\n"
        "lootcrate_key_3=Golden Key\npawn_shard={0} Shard\nsummon_resource_0=Summon Scroll\nresult_rewards=Rewards\n"
        "pawn_name_101=Aldric\nok=OK\ncancel=Cancel\nreward_popup_accept=Claim\nreward_popup_acquired=Claimed\n");
    canvas = BuildMainCanvas();
  }
  ~RewardNoticeTest() override {
    // The time scale is global and the countdown test ends with it at 0. Without this reset, later
    // tests would start with game time standing still.
    Time::SetTimeScale(1.0f);
    UIStatics::Clear();
  }

  // Taps the object at a path from the canvas down and tells whether the driver found it. The
  // frame run afterwards also counts 0.1 s towards any countdown, which the timed tests have to
  // include.
  bool Tap(std::string_view path) {
    const bool found = UITestDriver::TapPath(path);
    Step();
    return found;
  }

  static std::vector<UISystem*> Open() { return UISystem::OpenScreens(); }

  GameObject* canvas = nullptr;
};

// ---- names and the grid

TEST_F(RewardNoticeTest, MerchandiseNamesCarryTheAmountInTheirTypesForm) {
  // The form differs by type: silver is written out in full with separators, account experience is
  // shortened (250000 becomes 250 and a small K), and chests and shards put the x directly after
  // the name. A hero's 5 is left out, being no amount. Realm credit, Nothing and a value outside
  // the enum give an empty name.
  struct Case {
    MerchInfo merch;
    std::string name;
  } cases[] = {
      {Merch(MerchType::Money0, 0, 1234567), "Silver x 1,234,567"},
      {Merch(MerchType::ExpScroll, 1, 5), "Exp Scroll x 5"},
      {Merch(MerchType::AccountExp, 0, 250000), "Account Exp x 250<size=75%>K</size>"},
      {Merch(MerchType::Lootcrate, 3, 2), "Golden Chestx2"},
      {Merch(MerchType::LootcrateKey, 3, 2), "Golden Key x 2"},
      {Merch(MerchType::Pawn, 101, 5), "Aldric"},
      {Merch(MerchType::PawnShard, 101, 20), "Aldric Shardx20"},
      {Merch(MerchType::Gear, 999999, 1), "G999999"},
      {Merch(MerchType::RealmCredit, 0, 40), ""},
      {Merch(MerchType::Nothing, 0, 40), ""},
      {Merch(static_cast<MerchType>(77777), 0, 40), ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UIHelper::GetMerchandiseName(c.merch), c.name) << static_cast<int>(c.merch.mType);
}

// A grid whose cell has the optional hero button and highlight frame.
UIModuleMerchandiseListing* BuildGrid(GameObject* parent, const UIRuntimeSpriteHolder& sprites) {
  GameObject* panel = GameObject::Create("Grid", parent);
  (void)panel->AddComponent<RectTransform>();
  // The tests reach the cell parts by these object names, so a renamed child must be renamed in
  // the lookups as well.
  GameObject* layout = GameObject::Create("Layout", panel);
  (void)layout->AddComponent<RectTransform>();
  GameObject* cell = GameObject::Create("Template", layout);
  (void)cell->AddComponent<RectTransform>();
  for (const char* name : {"Icon", "IconPawn", "HighlightFrame"}) {
    GameObject* child = GameObject::Create(name, cell);
    (void)child->AddComponent<RawImage>();
  }
  (void)cell->Find("HighlightFrame")->AddComponent<UIDynamicAlpha>();
  GameObject* button = GameObject::Create("ButtonPawn", cell);
  (void)button->AddComponent<Button>();
  GameObject* number = GameObject::Create("Number", cell);
  (void)number->AddComponent<Text>();
  auto* listing = panel->AddComponent<UIModuleMerchandiseListing>();
  // The field takes a non-const pointer, hence the cast. The grid refers to the caller's holder
  // and makes no copy here, so the holder has to stay alive as long as the grid uses it.
  listing->runtimeSprites = const_cast<UIRuntimeSpriteHolder*>(&sprites);
  return listing;
}

TEST_F(RewardNoticeTest, GridShowsOneCellPerMerchandiseWithHeroButtonsAndRarityFrames) {
  GameObject* holder = Build("Prefabs/Widgets/RuntimeSprites");
  UIModuleMerchandiseListing* grid = BuildGrid(canvas, *holder->GetComponent<UIRuntimeSpriteHolder>());
  // Nothing gets no cell, and entries are numbered by the cells made, not by list position: the
  // hero is third in the list but entry 1, and entry 2 is null.
  const std::vector<MerchInfo> rewards = {Merch(MerchType::Money0, 0, 150000), Merch(MerchType::Nothing, 0, 0),
                                          Merch(MerchType::Pawn, 101, 9)};
  grid->Setup(std::span<const MerchInfo>(rewards), true);
  ASSERT_EQ(grid->entryCount(), 2);
  GameObject& silver = grid->GetEntry(0)->root()->gameObject();
  GameObject& hero = grid->GetEntry(1)->root()->gameObject();
  EXPECT_EQ(grid->GetEntry(2), nullptr);
  EXPECT_EQ(silver.GetComponentAt<Text>("Number")->text(), "150<size=75%>K</size>");
  EXPECT_EQ(silver.GetComponentAt<RawImage>("Icon")->texture(), "icon/res/Money_0");
  EXPECT_FALSE(silver.Find("ButtonPawn")->activeSelf());
  EXPECT_TRUE(grid->GetEntry(0)->filler().tooltips());
  EXPECT_TRUE(hero.Find("ButtonPawn")->activeSelf());
  EXPECT_FALSE(grid->GetEntry(1)->filler().tooltips()) << "the hero button takes the tap instead";
  // A hero is drawn by IconPawn, so the ordinary icon is switched off. The 9 given with this hero
  // is its rarity, and showing it as a number would read like nine heroes.
  EXPECT_FALSE(hero.GetComponentAt<RawImage>("Icon")->enabled());
  EXPECT_EQ(hero.GetComponentAt<RawImage>("IconPawn")->texture().empty(), false);
  EXPECT_FALSE(hero.GetComponentAt<Text>("Number")->enabled()) << "a hero shows no amount";

  // Rarity bands of the highlight frame: 3-4 blue ... 9-10 red, none outside 3 to 10.
  struct Frame {
    int rarity;
    int color;  // index into FrameColors, -1 for none
    float alpha;
  } frames[] = {{2, -1, 0}, {3, 0, 0.145f}, {6, 1, 0.145f}, {8, 2, 0.145f}, {9, 3, 0.29f}, {10, 3, 0.29f}, {11, -1, 0}};
  // The cases sit on the band edges: 2 and 11 lie just outside, 3 is the first with a frame, and 9
  // and 10 share the last colour at twice the alpha of the lower bands.
  for (const Frame& f : frames) {
    const std::vector<MerchInfo> one = {Merch(MerchType::Pawn, 101, f.rarity)};
    grid->Setup(&one, true);
    auto* frame = grid->GetEntry(0)->root()->gameObject().GetComponentAt<RawImage>("HighlightFrame");
    EXPECT_EQ(frame->enabled(), f.color >= 0) << f.rarity;
    // With the frame off, its colour and alpha mean nothing, so the 0 in those rows is never
    // compared.
    if (f.color < 0) continue;
    // FrameColors holds components from 0 to 255 while the image takes 0 to 1, so a component of
    // 255 is expected as 1.0.
    EXPECT_EQ(frame->color(), UIModuleMerchandiseListing::FrameColors[f.color] / 255.0f) << f.rarity;
    EXPECT_EQ(frame->gameObject().GetComponent<UIDynamicAlpha>()->baseAlpha, f.alpha) << f.rarity;
  }

  // A second list replaces the cells; a null list leaves them.
  const std::vector<MerchInfo> two = {Merch(MerchType::Money1, 0, 1), Merch(MerchType::Money1, 0, 2)};
  grid->Setup(&two, true);
  // The cast picks the overload that takes a pointer to a vector, the one for which null is a
  // possible argument.
  grid->Setup(static_cast<const std::vector<MerchInfo>*>(nullptr), true);
  // The children are counted only after a frame has run. By then the nine cells of the eight
  // earlier lists must be gone, leaving the template and the two new cells.
  Step();
  std::vector<int> amounts;
  grid->Foreach([&](const MerchInfo& m, RectTransform* cell) {
    amounts.push_back(m.mData1);
    EXPECT_TRUE(cell->gameObject().activeSelf());
  });
  EXPECT_EQ(amounts, (std::vector<int>{1, 2}));
  EXPECT_EQ(grid->layout()->childCount(), 3) << "the template and two cells";
}

// ---- the received-items popup

TEST_F(RewardNoticeTest, ReceivedItemsLightValuableRewardsAndFitTheWindowToTheList) {
  // The amounts sit on both sides of the limits for the light: gold is lit at 1000 but not at 999,
  // Summon at 55 but not at 54, and 90000 silver stays dark. Nothing gets no cell, so six rewards
  // give five flags.
  UISystemReceiveItems* popup = UISystemReceiveItems::Show(
      {Merch(MerchType::Money1, 0, 999), Merch(MerchType::Money1, 0, 1000), Merch(MerchType::Nothing, 0, 5),
       Merch(MerchType::Summon, 0, 54), Merch(MerchType::Summon, 0, 55), Merch(MerchType::Money0, 0, 90000)},
      UISystemReceiveItems::kAutoCloseInterval);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->gameObject().name(), "ReceiveItems");
  EXPECT_EQ(popup->gameObject().parent(), canvas);
  Step();
  auto* listing = popup->gameObject().GetComponentAt<UIModuleMerchandiseListing>("Window/Rewards");
  std::vector<bool> lit;
  listing->Foreach([&](const MerchInfo&, RectTransform* cell) {
    lit.push_back(cell->gameObject().Find("CircleLightEffect")->activeSelf());
  });
  EXPECT_EQ(lit, (std::vector<bool>{false, true, false, true, false}));
  const float list = listing->gameObject().GetComponent<RectTransform>()->rect().height;
  const float window = popup->gameObject().GetComponentAt<RectTransform>("Window")->rect().height;
  // Guards the next check: a list that had not been laid out could have a height near zero, and
  // the window would then match it without proving that it follows the content.
  EXPECT_GT(list, 100.0f);
  EXPECT_EQ(window, list + UISystemReceiveItems::kWindowMargin);
  EXPECT_EQ(popup->gameObject().GetComponentAt<Text>("Window/Header")->text(), "Rewards");
}

// The countdown (game time) and a tap close the popup once; a trigger while closing is
// ignored. Popups opened one after the other are listed in that order, newest on top,
// and each keeps its own countdown.
TEST_F(RewardNoticeTest, ReceivedItemsCloseOnceByTapOrCountdown) {
  // The first popup has used 0.5 s when the second opens. Nine more frames bring it to 1.4 s and
  // the tenth to 1.5 s, when the second stands at only 1.0 s and must still be open.
  UISystemReceiveItems* first = UISystemReceiveItems::Show({Merch(MerchType::Money0, 0, 1)}, 1.5f);
  Step(5);
  UISystemReceiveItems* second = UISystemReceiveItems::Show({Merch(MerchType::Money1, 0, 2)}, 1.5f);
  int firstCloses = 0, secondCloses = 0;
  first->OnClose.AddListener([&] { ++firstCloses; });
  second->OnClose.AddListener([&] { ++secondCloses; });
  EXPECT_EQ(Open(), (std::vector<UISystem*>{first, second}));

  Step(9);  // 1.4 s of the first's countdown
  EXPECT_FALSE(first->closing());
  Step();
  EXPECT_TRUE(first->closing());
  // A popup leaves the list of open screens as soon as it starts closing, before its object need
  // be gone.
  EXPECT_EQ(Open(), (std::vector<UISystem*>{second}));

  // A tap on the newest closes it before its countdown; the countdown then does nothing.
  ASSERT_TRUE(Tap("Canvas/ReceiveItems"));
  EXPECT_TRUE(second->closing());
  EXPECT_EQ(second->gameObject().GetComponentAt<Image>("Background")->color().w, 0.0f);
  // The second popup was tapped at about 1.1 s, so these ten frames carry it well past its 1.5 s.
  // A countdown that still fired would raise its close count to 2.
  Step(10);
  EXPECT_EQ(firstCloses, 1);
  EXPECT_EQ(secondCloses, 1);
  EXPECT_TRUE(Open().empty());

  // At time scale 0 the countdown holds.
  Time::SetTimeScale(0.0f);
  UISystemReceiveItems* paused = UISystemReceiveItems::Show({Merch(MerchType::Money0, 0, 1)}, 1.5f);
  // At scale 1 these frames would make 3 s, twice the countdown.
  Step(30);
  EXPECT_FALSE(paused->closing());
}

// ---- the floating notice

TEST_F(RewardNoticeTest, RewardNoticeShowsEachRealRewardInTurnThenCloses) {
  // Two entries are dropped, Nothing whatever its amount and gold with an amount of 0. The gold
  // and the scrolls remain and are shown in list order.
  const std::vector<MerchInfo> rewards = {Merch(MerchType::Nothing, 0, 5), Merch(MerchType::Money1, 0, 0),
                                          Merch(MerchType::Money1, 0, 1500), Merch(MerchType::ExpScroll, 1, 5)};
  UISystemRewardReceive* notice = UISystemRewardReceive::Show(std::span<const MerchInfo>(rewards));
  ASSERT_NE(notice, nullptr);
  ASSERT_EQ(notice->merchInfos().size(), 2u);
  const auto desc = [&] { return notice->gameObject().GetComponentAt<Text>("Bg/Scroll/Viewport/Layout/Desc"); };
  auto* bg = notice->gameObject().GetComponentAt<CanvasGroup>("Bg");
  auto* rect = notice->gameObject().GetComponentAt<RectTransform>("Bg");
  // Read before the first frame, since the notice moves as it fades and the midpoint check needs
  // the position it started from.
  const float startY = rect->anchoredPosition().y;
  Step();
  EXPECT_EQ(desc()->text(), "Gold x 1,500");
  EXPECT_TRUE(desc()->gameObject().activeSelf());
  EXPECT_TRUE(notice->gameObject().Find("Bg/Scroll/Viewport/Layout/Template")->activeSelf());
  Step(4);  // half way through the first fade
  EXPECT_NEAR(bg->alpha(), 0.5f, 0.051f);
  // The expected height is the mean of the start and mYMoveDist, so mYMoveDist is the position the
  // notice ends at, not a distance added to the start. The tolerance allows for the frame on which
  // the fade began.
  EXPECT_NEAR(rect->anchoredPosition().y, (startY + notice->mYMoveDist) / 2, 5.1f);
  // Eleven frames have now run, just past the first reward's fade of about 1 s, so the second is
  // at its beginning. Another eleven finish it and close the notice.
  Step(6);
  EXPECT_EQ(desc()->text(), "Exp Scroll x 5");
  EXPECT_LT(rect->anchoredPosition().y, notice->mYMoveDist) << "each reward starts from the initial position";
  EXPECT_FALSE(notice->closing());
  Step(11);
  EXPECT_TRUE(notice->closing());
}

TEST_F(RewardNoticeTest, NoticeWithNothingToShowClosesAtOnce) {
  const std::vector<MerchInfo> none = {Merch(MerchType::Nothing, 0, 3), Merch(MerchType::Money0, 0, 0)};
  UISystemRewardReceive* empty = UISystemRewardReceive::Show(std::span<const MerchInfo>(none));
  UISystemRewardReceive* blank = UISystemRewardReceive::Show(std::string());
  EXPECT_TRUE(empty->merchInfos().empty());
  // Closing is looked at after one frame, far less than a fade takes, so a notice that faded with
  // no content would fail here.
  Step();
  EXPECT_TRUE(empty->closing());
  EXPECT_TRUE(blank->closing());
}

TEST_F(RewardNoticeTest, TextNoticeFadesOnGameTimeAndHoldsAtTimeScaleZero) {
  // Set before the notice is shown, so that no part of the fade runs first and the alpha can be
  // compared with exactly 1. The 50 frames would otherwise last 5 s, several fades long.
  Time::SetTimeScale(0.0f);
  UISystemRewardReceive* notice = UISystemRewardReceive::Show(std::string("No rewards yet"));
  auto* bg = notice->gameObject().GetComponentAt<CanvasGroup>("Bg");
  Step(50);
  EXPECT_FALSE(notice->closing());
  EXPECT_EQ(bg->alpha(), 1.0f);
  EXPECT_EQ(notice->gameObject().GetComponentAt<Text>("Bg/Scroll/Viewport/Layout/Desc")->text(), "No rewards yet");
  // The reward cell is hidden for a plain text, whereas the notice with rewards keeps it active.
  EXPECT_FALSE(notice->gameObject().Find("Bg/Scroll/Viewport/Layout/Template")->activeSelf());
  Time::SetTimeScale(1.0f);
  Step(11);
  EXPECT_TRUE(notice->closing());
}

// ---- the tier preview panel

class RewardPopupTest : public RewardNoticeTest {
 protected:
  RewardPopupTest() {
    popup = Build("Prefabs/Common/RewardPopup", canvas)->GetComponent<UIModuleRewardPopup>();
    // The panel starts hidden, so finding it active later proves that Show itself brings it up.
    popup->gameObject().SetActive(false);
  }
  // Reads the button's own active flag, which does not depend on whether the panel around it is
  // shown. The name must be that of a child of ButtonLayout.
  bool Shown(const char* button) const {
    return popup->gameObject().Find(std::string("Window/ButtonLayout/") + button)->activeSelf();
  }
  UIModuleRewardPopup* popup = nullptr;
  const std::vector<MerchInfo> rewards = {Merch(MerchType::Money1, 0, 100), Merch(MerchType::Summon, 0, 2)};
};

TEST_F(RewardPopupTest, ButtonsFollowTheTiersStateAndClaimedRewardsAreTagged) {
  using S = UIModuleRewardPopup::RewardStatus;
  struct Case {
    S status;
    bool ok, cancel, accept;
    int tags;  // acquired tags per reward
  } cases[] = {
      {S::Acceptable, false, true, true, 0}, {S::Accepted, true, false, false, 1}, {S::Locked, true, false, false, 0}};
  // One panel goes through all the states, and the order matters: Locked comes after Accepted, so
  // its count of 0 also shows that tags from the claimed state are not carried over.
  for (const Case& c : cases) {
    popup->Show(rewards, c.status, nullptr);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(Shown("ButtonOK"), c.ok);
    EXPECT_EQ(Shown("ButtonCancel"), c.cancel);
    EXPECT_EQ(Shown("ButtonAccept"), c.accept);
    auto* listing = popup->gameObject().GetComponentAt<UIModuleMerchandiseListing>("Window/Layout");
    ASSERT_EQ(listing->entryCount(), 2);
    listing->Foreach([&](const MerchInfo&, RectTransform* cell) {
      // Tags are found by the start of their name, so a copy whose name has a suffix is counted
      // too.
      std::vector<GameObject*> tags;
      for (int i = 0; i < cell->gameObject().childCount(); ++i)
        if (cell->gameObject().GetChild(i)->name().starts_with("AcquiredTag"))
          tags.push_back(cell->gameObject().GetChild(i));
      EXPECT_EQ(static_cast<int>(tags.size()), c.tags) << static_cast<int>(c.status);
      for (GameObject* tag : tags) {
        EXPECT_TRUE(tag->activeSelf());
        EXPECT_EQ(tag->GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(0.0f));
      }
    });
    Step();
  }
  // The tag under the window is only the pattern for those in the cells and stays hidden even
  // after a claimed tier was shown.
  EXPECT_FALSE(popup->gameObject().Find("Window/AcquiredTag")->activeSelf());
  // The last state hides this button, but its label must hold the localized text all the same.
  EXPECT_EQ(popup->gameObject().GetComponentAt<Text>("Window/ButtonLayout/ButtonAccept/Label")->text(), "Claim");
}

// Shown for two tiers, the panel keeps one subscription per button: Accept closes it
// and calls the newest callback once. A tier shown again before the last dismissal's
// hide has run stays shown.
TEST_F(RewardPopupTest, ShownTwiceKeepsOneSetOfSubscriptionsAndTheNewestCallback) {
  int first = 0, second = 0;
  // Two showings without a dismissal between them: if each added its own listener, a single tap
  // would run a callback twice or reach the first one as well.
  popup->Show(rewards, UIModuleRewardPopup::RewardStatus::Acceptable, [&] { ++first; });
  popup->Show(rewards, UIModuleRewardPopup::RewardStatus::Acceptable, [&] { ++second; });
  Step();
  ASSERT_TRUE(Tap("Canvas/RewardPopup(Clone)/Window/ButtonLayout/ButtonAccept"));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // The panel stops taking taps as soon as it is dismissed, while still active, so a second tap
  // during the transition cannot claim again.
  EXPECT_FALSE(popup->gameObject().GetComponent<CanvasGroup>()->blocksRaycasts());
  Step(5);
  EXPECT_FALSE(popup->gameObject().activeSelf()) << "hidden 0.5 s after its transition out";

  popup->Show(rewards, UIModuleRewardPopup::RewardStatus::Acceptable, nullptr);
  Step();
  ASSERT_TRUE(Tap("Canvas/RewardPopup(Clone)/Window/ButtonLayout/ButtonCancel"));
  // Only the tap's one frame has passed, so the hide due 0.5 s after Cancel is still pending. The
  // ten frames that follow outlast it, and the panel stays up only if showing it again called that
  // hide off.
  popup->Show(rewards, UIModuleRewardPopup::RewardStatus::Locked, nullptr);
  Step(10);
  EXPECT_TRUE(popup->gameObject().activeSelf());
  UITestDriver::TapPoint({10, 10});  // the dimmed background, beside the window
  // TapPoint runs no frame of its own, unlike Tap, so six are stepped here where five were enough
  // after Accept.
  Step(6);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(second, 1) << "dismissing calls nothing";
}

}  // namespace

// The multi-hero picker popup on its template, driven through the event system: a
// timestamped pointer script over a 100-hero roster (taps, a refused same-kind hero, a
// page swipe, the limit, a class tab, a confirm), the class tabs and their placeholder,
// same-kind heroes allowed or not, the count with and without a limit, the total power
// cut to whole numbers, the sort order, and the cancel button clearing while only OK
// calls back.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "model/PowerRatingHelper.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UISystemMultiPawnSelector.h"

namespace {

using PawnPtr = UISystemMultiPawnSelector::PawnPtr;
constexpr const char* kRoot = "Canvas/MultiPawnSelector/";

class MultiPawnSelectorTest : public WidgetTest {
 protected:
  MultiPawnSelectorTest() {
    UseEnglishTexts();
    canvas = BuildMainCanvas();
  }
  ~MultiPawnSelectorTest() override { UIStatics::Clear(); }

  UISystemMultiPawnSelector* Open(const std::vector<PawnPtr>& offered, int32_t limit,
                                  const std::vector<PawnPtr>& preselected = {}) {
    auto* picker = UISystemMultiPawnSelector::Show(
        [this](const std::vector<PawnPtr>& s) {
          calls.push_back("picked");
          answers.push_back(Ids(s));
        },
        offered, limit, std::span<const PawnPtr>(preselected));
    EXPECT_NE(picker, nullptr);
    if (picker) picker->OnClose.AddListener([this] { calls.push_back("closed"); });
    return picker;
  }

  // One frame of dt seconds with the pointer events queued so far.
  void Frame(float dt) { engine.Step(dt); }
  void Press(glm::vec2 at, float dt) {
    UITestDriver::PointerDown(at);
    Frame(dt);
  }
  void Move(glm::vec2 at, float dt) {
    UITestDriver::PointerMove(at);
    Frame(dt);
  }
  void Release(glm::vec2 at, float dt) {
    UITestDriver::PointerMove(at);
    UITestDriver::PointerUp(at);
    Frame(dt);
  }
  static const UIModulePawnListing::PawnEntry* EntryOf(const UISystemMultiPawnSelector& picker, const PawnPtr& p) {
    for (const auto& e : picker.listing()->Entries())
      if (e->mPawn == p) return e.get();
    return nullptr;
  }
  static glm::vec2 Center(const UISystemMultiPawnSelector& picker, const PawnPtr& p) {
    glm::vec2 at{0.0f};
    const auto* entry = EntryOf(picker, p);
    EXPECT_TRUE(entry && UITestDriver::ScreenCenter(*entry->eventTarget(), at));
    return at;
  }
  // A player's tap on the hero's entry: pressed, held 0.1 s, released 2 units away.
  void TapHero(const UISystemMultiPawnSelector& picker, const PawnPtr& p) {
    const glm::vec2 at = Center(picker, p);
    Press(at, 0.1f);
    Release(at + glm::vec2(2.0f, 0.0f), 0.02f);
  }
  // A tap on the class tab of that index.
  void TapTab(UISystemMultiPawnSelector& picker, int index) {
    RectTransform* tab = picker.classFilter()->GetTab(index);
    ASSERT_NE(tab, nullptr) << index;
    glm::vec2 at{0.0f};
    ASSERT_TRUE(UITestDriver::ScreenCenter(tab->gameObject(), at));
    UITestDriver::TapPoint(at);
    Frame(0.05f);
  }
  void Tap(const std::string& path) {
    ASSERT_TRUE(UITestDriver::TapPath(kRoot + path)) << path;
    Frame(0.05f);
  }
  static bool Interactable(const UISystemMultiPawnSelector& picker, const PawnPtr& p) {
    const auto* entry = EntryOf(picker, p);
    return entry && entry->object()->GetComponent<Button>()->interactable();
  }
  static std::vector<int32_t> HighlightedIds(const UISystemMultiPawnSelector& picker) {
    std::vector<int32_t> ids;
    for (const auto& e : picker.listing()->Entries())
      if (e->object()->Find("HighlightTemplate(Clone)")) ids.push_back(e->mPawn->id());
    return ids;
  }
  static std::vector<int32_t> Ids(const std::vector<PawnPtr>& pawns) {
    std::vector<int32_t> ids;
    for (const auto& p : pawns) ids.push_back(p ? p->id() : 0);
    return ids;
  }
  static std::string TextAt(const UISystemMultiPawnSelector& picker, const char* path) {
    const Text* text = picker.gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : "<none>";
  }

  GameObject* canvas = nullptr;
  std::vector<std::string> calls;
  std::vector<std::vector<int32_t>> answers;
};

TEST_F(MultiPawnSelectorTest, PointerScriptOverAHundredHeroesThenConfirm) {
  // Kinds 101..112 over and over: heroes i and i + 12 are of one kind.
  std::vector<PawnPtr> roster;
  for (int i = 0; i < 100; ++i)
    roster.push_back(AddPawn(101 + i % 12, static_cast<int16_t>(1 + i % 10), static_cast<int16_t>(1 + i)));
  auto* picker = Open(roster, 4, {nullptr, roster[7], roster[7]});
  picker->SetCountCaption("Team");
  Frame(0.05f);

  EXPECT_EQ(TextAt(*picker, "Window/Header/Title"), "Choose your team");
  EXPECT_EQ(TextAt(*picker, "Window/SelectedCount/Caption"), "Team");
  EXPECT_EQ(TextAt(*picker, "Window/SelectedCount/Count"), "<color=#78ff00>1</color>/4");
  EXPECT_EQ(Ids(picker->selection()), Ids({roster[7]}));  // the empty place and the repeat are nobody
  UIModulePawnListing& listing = *picker->listing();
  ASSERT_EQ(listing.Entries().size(), 20u);
  EXPECT_EQ(listing.pageTurner()->totalPage(), 5);
  EXPECT_EQ(picker->classFilter()->GetButtonsCount(), 4);  // all and the three sample classes

  // On the first page: a, a hero of a kind not yet picked with a second hero of that
  // kind on the page, and b, of a third kind.
  const std::vector<PawnPtr> page0 = listing.GetPawnsInPage();
  PawnPtr a, sameKindAsA, b;
  for (const PawnPtr& p : page0)
    for (const PawnPtr& q : page0)
      if (!a && p != q && p->kind() == q->kind() && p->kind() != roster[7]->kind()) {
        a = p;
        sameKindAsA = q;
      }
  ASSERT_NE(a, nullptr) << "two heroes of one kind on the first page";
  for (const PawnPtr& p : page0)
    if (!b && p->kind() != a->kind() && p->kind() != roster[7]->kind()) b = p;
  ASSERT_NE(b, nullptr);

  TapHero(*picker, a);
  EXPECT_EQ(Ids(picker->selection()), Ids({roster[7], a}));
  EXPECT_FALSE(Interactable(*picker, sameKindAsA));
  TapHero(*picker, sameKindAsA);  // a non-interactable entry takes no tap
  EXPECT_EQ(Ids(picker->selection()), Ids({roster[7], a}));
  TapHero(*picker, b);
  EXPECT_EQ(Ids(picker->selection()), Ids({roster[7], a, b}));

  // A slow swipe to the left turns the page; the picks stay, marked where they are shown.
  glm::vec2 at = Center(*picker, page0[6]);
  Press(at, 0.02f);
  Move(at - glm::vec2(10, 0), 0.1f);
  for (int x = 40; x <= 300; x += 30) Move(at - glm::vec2(static_cast<float>(x), 0), 0.1f);
  Release(at - glm::vec2(300, 0), 0.1f);
  for (int i = 0; i < 40 && listing.layoutMoving(); ++i) Frame(0.05f);
  ASSERT_EQ(listing.pageTurner()->currentPage(), 1);
  const std::vector<PawnPtr> page1 = listing.GetPawnsInPage();
  EXPECT_EQ(HighlightedIds(*picker),
            std::vector<int32_t>(std::find(page1.begin(), page1.end(), roster[7]) != page1.end()
                                     ? std::vector<int32_t>{roster[7]->id()}
                                     : std::vector<int32_t>{}));
  PawnPtr fourth;  // a hero of a kind nobody picked
  for (const PawnPtr& p : page1)
    if (p != roster[7] && p->kind() != a->kind() && p->kind() != b->kind() && p->kind() != roster[7]->kind())
      fourth = p;
  ASSERT_NE(fourth, nullptr);
  TapHero(*picker, fourth);
  EXPECT_TRUE(picker->full());
  EXPECT_EQ(TextAt(*picker, "Window/SelectedCount/Count"), "<color=#78ff00>4</color>/4");
  for (const PawnPtr& p : page1)
    if (p != fourth && p != roster[7]) {
      EXPECT_FALSE(Interactable(*picker, p)) << p->id();
    }
  EXPECT_TRUE(Interactable(*picker, fourth));

  // The class tab of the first hero's class lists that class only; the picks stay.
  const int32_t cls = a->data()->mBaseClass;
  TapTab(*picker, cls);
  EXPECT_EQ(picker->filteredClass(), cls);
  for (const PawnPtr& p : listing.filteredList()) EXPECT_EQ(p->data()->mBaseClass, cls);
  EXPECT_EQ(listing.filteredList().size(), picker->PawnsOfClass(cls).size());
  EXPECT_EQ(picker->selection().size(), 4u);

  // Total power: every pick's rating cut to a whole number, then added.
  int64_t power = 0;
  for (const PawnPtr& p : picker->selection()) power += static_cast<int64_t>(PowerRatingHelper::GetPowerRatingOf(*p));
  EXPECT_EQ(TextAt(*picker, "Window/PowerRating/Power"), std::to_string(power));

  Tap("Window/ButtonLayout/ButtonOK");
  Tap("Window/ButtonLayout/ButtonOK");  // closing: no second answer
  Tap("Background");
  EXPECT_EQ(calls, (std::vector<std::string>{"picked", "closed"}));
  EXPECT_EQ(answers, (std::vector<std::vector<int32_t>>{Ids({roster[7], a, b, fourth})}));
}

TEST_F(MultiPawnSelectorTest, SameKindRuleClassTabsCountAndClear) {
  // Classes 1 and 2 only: kinds 101 and 104 are class 1, 102 class 2.
  const PawnPtr k101a = AddPawn(101, 5, 10), k101b = AddPawn(101, 3, 10), k104 = AddPawn(104, 4, 10),
                k102 = AddPawn(102, 2, 10);
  const std::vector<PawnPtr> offered = {k101a, k101b, k104, k102};
  for (const bool allowSameKind : {false, true}) {
    SCOPED_TRACE(allowSameKind);
    calls.clear();
    auto* picker = Open(offered, UISystemMultiPawnSelector::kNoLimit);
    if (allowSameKind) picker->AllowSameKindPawn();
    Frame(0.05f);
    EXPECT_EQ(TextAt(*picker, "Window/SelectedCount/Count"), "0");
    TapHero(*picker, k101a);
    EXPECT_EQ(Interactable(*picker, k101b), allowSameKind);
    // A tap that reaches the list anyway (the entry's own call) is refused just the same.
    picker->listing()->OnTapEntry(const_cast<UIModulePawnListing::PawnEntry*>(EntryOf(*picker, k101b)));
    TapHero(*picker, k104);
    EXPECT_EQ(Ids(picker->selection()), allowSameKind ? Ids({k101a, k101b, k104}) : Ids({k101a, k104}));
    EXPECT_EQ(TextAt(*picker, "Window/SelectedCount/Count"), allowSameKind ? "3" : "2");

    // Class 3 has nobody: the placeholder; class 2 lists its one hero.
    TapTab(*picker, 3);
    EXPECT_TRUE(picker->listing()->placeholder()->activeSelf());
    EXPECT_TRUE(picker->listing()->Entries().empty());
    TapTab(*picker, 2);
    EXPECT_FALSE(picker->listing()->placeholder()->activeSelf());
    EXPECT_EQ(Ids(picker->listing()->GetPawnsInPage()), Ids({k102}));

    // The cancel button empties the selection and keeps the popup; close calls nothing.
    Tap("Window/ButtonLayout/ButtonCancel");
    EXPECT_TRUE(picker->selection().empty());
    EXPECT_FALSE(picker->closing());
    EXPECT_EQ(TextAt(*picker, "Window/SelectedCount/Count"), "0");
    EXPECT_EQ(TextAt(*picker, "Window/PowerRating/Power"), "0");
    Tap("Window/ButtonClose");
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
    Frame(2.5f);  // the linger ends; the next round opens a fresh popup
    Frame(0.05f);
  }
  EXPECT_TRUE(answers.empty());
}

TEST_F(MultiPawnSelectorTest, SortOrderLimitAndPowerOfAPreselection) {
  // Limit break first, then rarity, then within a class the kind, else the class.
  const PawnPtr c1k104 = AddPawn(104, 5, 10), c1k101 = AddPawn(101, 5, 10), c2k102 = AddPawn(102, 5, 10),
                broken = AddPawn(103, 3, 10, 1), rare = AddPawn(105, 7, 10), c3k106 = AddPawn(106, 5, 10);
  const std::vector<PawnPtr> offered = {c1k104, c2k102, c3k106, c1k101, broken, rare};
  auto* picker = Open(offered, 5, {c2k102, rare, c1k101});
  Frame(0.05f);
  EXPECT_EQ(Ids(picker->listing()->filteredList()), Ids({broken, rare, c1k101, c1k104, c2k102, c3k106}));
  EXPECT_EQ(HighlightedIds(*picker), Ids({rare, c1k101, c2k102}));
  EXPECT_EQ(TextAt(*picker, "Window/SelectedCount/Count"), "<color=#78ff00>3</color>/5");
  int64_t power = 0;
  bool fractional = false;
  for (const PawnPtr& p : picker->selection()) {
    const float rating = PowerRatingHelper::GetPowerRatingOf(*p);
    power += static_cast<int64_t>(rating);
    fractional = fractional || rating != std::floor(rating);
  }
  EXPECT_TRUE(fractional) << "the sample ratings have fractions to cut";
  EXPECT_EQ(TextAt(*picker, "Window/PowerRating/Power"), std::to_string(power));
}

}  // namespace

// The hero picker popup on its template, tapped through routing as a player would: the
// limit and the entries' interactability, the validation rule with its markers and
// reason, preselected heroes (nulls skipped, heroes off the list kept), the power and
// class requirement panel, and OK calling back once while closing calls nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UISystemPawnSelector.h"

namespace {

using PawnPtr = UISystemPawnSelector::PawnPtr;

class PawnSelectorTest : public WidgetTest {
 protected:
  PawnSelectorTest() {
    UseEnglishTexts();
    canvas = BuildMainCanvas();
    for (int i = 0; i < 6; ++i) roster.push_back(AddPawn(101 + i, 3, static_cast<int16_t>(1 + i)));
  }
  ~PawnSelectorTest() override { UIStatics::Clear(); }

  // Taps the entry showing the hero, through the event system.
  void TapHero(UISystemPawnSelector& picker, const PawnPtr& pawn) {
    RectTransform* rect = picker.listing()->GetTransformOfPawn(pawn);
    ASSERT_NE(rect, nullptr);
    glm::vec2 at{0.0f};
    ASSERT_TRUE(UITestDriver::ScreenCenter(rect->gameObject(), at));
    UITestDriver::TapPoint(at);
    Step();
  }
  void Tap(const char* path) {
    ASSERT_TRUE(UITestDriver::TapPath(path));
    Step();
  }
  static std::vector<int32_t> Ids(const std::vector<PawnPtr>& pawns) {
    std::vector<int32_t> ids;
    for (const auto& p : pawns) ids.push_back(p ? p->id() : 0);
    return ids;
  }
  static int Markers(const UISystemPawnSelector& picker, const char* name) {
    int n = 0;
    for (const auto& e : picker.listing()->Entries()) n += e->object()->Find(std::string(name) + "(Clone)") != nullptr;
    return n;
  }
  static bool EntryInteractable(const UISystemPawnSelector& picker, const PawnPtr& pawn) {
    for (const auto& e : picker.listing()->Entries())
      if (e->mPawn == pawn) return e->object()->GetComponent<Button>()->interactable();
    return false;
  }

  GameObject* canvas = nullptr;
  std::vector<PawnPtr> roster;
  std::vector<std::vector<int32_t>> answers;
};

TEST_F(PawnSelectorTest, LimitInteractabilityAndConfirm) {
  const std::vector<PawnPtr> preselected = {nullptr, roster[4]};
  auto* picker = UISystemPawnSelector::Show(
      PawnSelectMode::LocalPawn, [this](const std::vector<PawnPtr>& s) { answers.push_back(Ids(s)); },
      [](const PawnPtr& p) { return p->kind() != 106; }, 2, preselected);
  ASSERT_NE(picker, nullptr);
  Step();
  EXPECT_EQ(picker->gameObject().name(), "PawnSelector");
  EXPECT_EQ(picker->gameObject().GetComponentAt<Text>("Window/Header/Title")->text(), "Choose heroes");
  // Selected first, then by id; the null is skipped.
  EXPECT_EQ(Ids(picker->listing()->filteredList()), Ids({roster[4], roster[0], roster[1], roster[2], roster[3]}));
  EXPECT_EQ(Ids(picker->selection()), Ids({roster[4]}));
  EXPECT_EQ(Markers(*picker, "HighlightTemplate"), 1);

  TapHero(*picker, roster[1]);  // the limit is reached: the others cannot be tapped
  EXPECT_EQ(Ids(picker->selection()), Ids({roster[4], roster[1]}));
  EXPECT_EQ(Markers(*picker, "HighlightTemplate"), 2);
  EXPECT_FALSE(EntryInteractable(*picker, roster[2]));
  EXPECT_TRUE(EntryInteractable(*picker, roster[1]));
  TapHero(*picker, roster[2]);
  EXPECT_EQ(Ids(picker->selection()), Ids({roster[4], roster[1]}));
  TapHero(*picker, roster[4]);  // deselecting opens the others again
  EXPECT_EQ(Ids(picker->selection()), Ids({roster[1]}));
  EXPECT_TRUE(EntryInteractable(*picker, roster[2]));
  TapHero(*picker, roster[2]);

  Tap("Canvas/PawnSelector/Window/ButtonLayout/ButtonOK");
  Tap("Canvas/PawnSelector/Window/ButtonLayout/ButtonOK");  // closing: no second answer
  EXPECT_EQ(answers, (std::vector<std::vector<int32_t>>{Ids({roster[1], roster[2]})}));
}

TEST_F(PawnSelectorTest, ValidationRuleAndRequirementsAndCancel) {
  // A hero off the filtered list stays selected and is returned.
  const std::vector<PawnPtr> preselected = {roster[5], roster[0]};
  auto* picker = UISystemPawnSelector::Show(
      PawnSelectMode::LocalPawn, [this](const std::vector<PawnPtr>& s) { answers.push_back(Ids(s)); },
      [](const PawnPtr& p) { return p->kind() != 106; }, 4, preselected, {1, 2}, 999999);
  bool refuseFirst = false;
  picker->SetValidationFunction([&](const std::vector<PawnPtr>&, const PawnPtr& p, std::string& reason) {
    if (p->kind() == 103 || (refuseFirst && p == roster[0])) {
      reason = "Not this one";
      return false;
    }
    return true;
  });
  Step();
  EXPECT_EQ(Ids(picker->invalidEntries()), Ids({roster[2]}));
  EXPECT_EQ(Markers(*picker, "InvalidTemplate"), 1);
  EXPECT_EQ(Ids(picker->listing()->filteredList()).back(), roster[2]->id());  // refused heroes last
  TapHero(*picker, roster[2]);
  EXPECT_EQ(Ids(picker->selection()), Ids({roster[5], roster[0]}));

  // Refused while selected: it stays and cannot be tapped off.
  refuseFirst = true;
  TapHero(*picker, roster[1]);
  EXPECT_EQ(Ids(picker->invalidEntries()), Ids({roster[0], roster[2]}));
  TapHero(*picker, roster[0]);
  EXPECT_EQ(Ids(picker->selection()), Ids({roster[5], roster[0], roster[1]}));

  // The requirement panel: the power sum against the requirement, unmet in red.
  GameObject& requirement = *picker->gameObject().Find("Window/Content/Requirement");
  EXPECT_TRUE(requirement.activeSelf());
  const Text& power = *requirement.GetComponentAt<Text>("PowerRoot/Power");
  EXPECT_NE(power.text().find(" / 999,999"), std::string::npos) << power.text();
  EXPECT_EQ(power.color(), UISystemPawnSelector::mColorUnmet);
  EXPECT_TRUE(requirement.Find("Classes/Class0")->activeSelf());
  EXPECT_TRUE(requirement.Find("Classes/Class1")->activeSelf());
  EXPECT_FALSE(requirement.Find("Classes/Class2")->activeSelf());

  Tap("Canvas/PawnSelector/Window/ButtonClose");
  Tap("Canvas/PawnSelector/Background");
  EXPECT_TRUE(answers.empty());
}

// With no hero to offer, the list's placeholder says so in the current language.
TEST_F(PawnSelectorTest, AnEmptyListShowsTheLocalisedPlaceholder) {
  Localization::Reset();
  Localization::Load(BundleText("localization/ChineseT.txt"));
  auto* picker = UISystemPawnSelector::Show(
      PawnSelectMode::LocalPawn, [](const std::vector<PawnPtr>&) {}, [](const PawnPtr&) { return false; }, 1, {});
  ASSERT_NE(picker, nullptr);
  Step();
  ASSERT_TRUE(picker->listing()->placeholder()->activeSelf());
  EXPECT_EQ(picker->listing()->placeholder()->GetComponent<Text>()->text(), "暫無英雄");
}

}  // namespace

// The help manual and the instruction popup over the sample guide rows: the manual's
// catalog tabs, its entries and their taps, Return; the popup's sections cut from every
// page of a guide row, its cells' growth and close buttons, and a type without a row.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TutorialCastleFixture.h"
#include "core/Localization.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "tables/GuideTable.h"
#include "tutorial/TutorialScreens.h"
#include "tutorial/UISystemHelpManual.h"
#include "tutorial/UISystemInstruction.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace tutorial_help_screens_tests {

// Runs the two guide screens as a player would use them. The fixture registers the screens and
// loads these texts, a test opens a screen by its button, its Show or its scene name, and Opened
// steps frames until the screen exists; labels are then read by object path and buttons pressed
// through onClick. Registered shows, localized texts and the manual's openGuide hook are shared
// beyond one test, so the fixture puts the shows and the hook back. The text cutting is tested
// apart, without a scene. A real line break ends an entry here, while the escaped one stays in the
// value and becomes a line break by the time it is displayed. The page entries must stay last,
// because the window height test cuts the string from the first of them to its end.
constexpr const char* kTexts =
    "guide_catalog_0=Battle\nguide_catalog_1=Team\nguide_catalog_2=Gear\nguide_catalog_3=Misc\n"
    "guide_title_1001=Battle Basics\nguide_title_1002=Building a Team\nguide_title_1101=Gear\n"
    "guide_title_1201=Expeditions\nguide_title_1066=Temple\nguide_title_1003=Ultras\nguide_title_1004=Classes\n"
    "guide_title_1102=Gems\nguide_title_1202=Quests\n"
    "guide_1066_page_1=#title#First\\nbody one#title#Second\\nline a\\nline b\\nline c\\nline d\n"
    "guide_1066_page_2=#title#Third\\nbody three#title#no line break\n";

class HelpScreensTest : public TutorialCastleTest {
 protected:
  // The shows are saved in the initializer list, which runs before the body; saved after
  // RegisterTutorialScreens, the snapshot would contain the tutorial's own registrations and
  // restoring it would undo nothing.
  HelpScreensTest() : mShows(RegisteredScreen::SaveShows()) {
    RegisterTutorialScreens();
    Localization::Load(kTexts);
    UISystemHelpManual::openGuide = nullptr;
  }
  ~HelpScreensTest() override {
    // A test may leave a hook that captures its local vector by reference, and that vector is gone
    // once the test body returns.
    UISystemHelpManual::openGuide = nullptr;
    RegisteredScreen::RestoreShows(mShows);
  }

  // Returns null if the screen has not appeared within the wait, so callers assert on the result.
  // The screen is looked up again after the three extra steps, not kept from the wait, so one that
  // vanished meanwhile is not returned.
  template <class S>
  S* Opened() {
    StepUntil([] { return UISystem::Get<S>() != nullptr; }, 20);
    Step(3);
    return UISystem::Get<S>();
  }

  // An entry without a root or label still adds a placeholder, so the list keeps one item per
  // entry and a comparison shows which entry is wrong.
  static std::vector<std::string> Labels(const UISystemHelpManual& manual) {
    std::vector<std::string> labels;
    for (const auto& entry : manual.entries()) {
      const Text* label = entry.root() ? entry.root()->GetComponentAt<Text>("Label") : nullptr;
      labels.push_back(label ? label->text() : "<no label>");
    }
    return labels;
  }

  static std::string TextAt(const GameObject* root, const char* path) {
    const Text* text = root ? root->GetComponentAt<Text>(path) : nullptr;
    return text ? text->text() : "<none>";
  }

 private:
  RegisteredScreen::SavedShows mShows;
};

// A plain TEST, since both cutting functions are static and take nothing but a string.
TEST(InstructionTextTest, CutsSectionsAtTheMarkAndTitlesAtTheFirstLineBreak) {
  using Sections = std::vector<std::string>;
  // Text before the first mark is a section of its own, and empty pieces are dropped:
  // "lead#title#A\nx#title#" falls into "lead", "A\nx" and an empty tail, and two sections remain.
  // Two marks in a row leave no section at all.
  const std::vector<std::pair<std::string, Sections>> cuts = {
      {"#title#Rules\nOne line", {"Rules\nOne line"}},
      {"lead#title#A\nx#title#", {"lead", "A\nx"}},
      {"#title##title#", {}},
      {"", {}},
      {"no mark at all", {"no mark at all"}},
      {"#title#A\na#title#B\nb1\nb2", {"A\na", "B\nb1\nb2"}},
  };
  for (const auto& [text, expected] : cuts) EXPECT_EQ(UISystemInstruction::SplitSections(text), expected) << text;

  using Parts = std::optional<std::pair<std::string, std::string>>;
  // The first line break alone divides title from body, so "T\nb1\nb2" keeps the second break in
  // its body, and a carriage return before the break does not stay in the title. "T\n" has a title
  // and an empty body, which differs from having no break, where there is no result.
  const std::vector<std::pair<std::string, Parts>> titles = {
      {"Rules\nOne line", Parts{{"Rules", "One line"}}},
      {"T\nb1\nb2", Parts{{"T", "b1\nb2"}}},
      {"T\r\nbody", Parts{{"T", "body"}}},
      {"T\n", Parts{{"T", ""}}},
      {"only a title", std::nullopt},
  };
  for (const auto& [section, expected] : titles)
    EXPECT_EQ(UISystemInstruction::SplitTitle(section), expected) << section;
}

TEST_F(HelpScreensTest, TheCastleButtonOpensTheManualOnItsBattleTabAndEachTabListsItsCatalog) {
  UISystemCastle* castle = EnterCastle();
  ASSERT_NE(castle, nullptr);
  castle->OnButtonHelpManual();
  UISystemHelpManual* manual = Opened<UISystemHelpManual>();
  ASSERT_NE(manual, nullptr);
  GameObject* tabBar = manual->gameObject().Find("TabBar");
  ASSERT_NE(tabBar, nullptr);
  EXPECT_EQ(TextAt(tabBar, "Tab0/Label"), "Battle");
  EXPECT_EQ(TextAt(tabBar, "Tab3/Label"), "Misc");

  EXPECT_EQ(manual->catalog(), GuideTable::GuideCatalog::Battle);
  EXPECT_EQ(Labels(*manual), (std::vector<std::string>{"Battle Basics", "Ultras"}));
  // Held as a Ref so that it can be asked, after the tab changes, whether the object still exists;
  // a raw pointer could not tell.
  const Ref<GameObject> firstEntry = manual->entries().at(0).mGo;

  // Tab i lists catalog i + 1; the instruction rows (no catalog) appear on none of them.
  const std::vector<std::vector<std::string>> byTab = {
      {"Battle Basics", "Ultras"}, {"Building a Team", "Classes"}, {"Gear", "Gems"}, {"Expeditions", "Quests"}};
  auto* tabs = tabBar->GetComponent<UIModuleTabBar>();
  ASSERT_NE(tabs, nullptr);
  // Battle comes last because it is already showing: the round starts with a real change, rebuilds
  // the first list too, and ends on a tab whose number of entries is known for the child count
  // below.
  for (int tab : {1, 2, 3, 0}) {
    tabs->SetTab(tab);
    Step();
    EXPECT_EQ(manual->catalog(), UISystemHelpManual::Catalogs[static_cast<size_t>(tab)]);
    EXPECT_EQ(Labels(*manual), byTab[static_cast<size_t>(tab)]) << "tab " << tab;
    // Integer division drops the last digit: 1066 / 10 is 106, so types 1060 to 1069 are refused
    // here, among them the instruction row 1066.
    for (const auto& entry : manual->entries()) EXPECT_NE(static_cast<int32_t>(entry.mType) / 10, 106);
  }
  // Earlier entries are destroyed, not hidden; the template stays hidden.
  EXPECT_EQ(firstEntry.Get(), nullptr);
  const GameObject* layout = manual->gameObject().Find("Scroll/Viewport/Layout");
  ASSERT_NE(layout, nullptr);
  // The template plus the two Battle entries; entries left over from the other tabs would raise
  // the count.
  EXPECT_EQ(layout->childCount(), 3);
  EXPECT_FALSE(layout->Find("Template")->activeSelf());
}

TEST_F(HelpScreensTest, ACatalogWithoutRowsShowsAnEmptyList) {
  // One row in catalog 1 and one in catalog 0 take the place of the sample rows, so Battle lists a
  // single entry and Misc none. They are loaded through a temporary, yet the manual sees them: the
  // rows do not live in the table object. This must happen before Show, as the manual builds its
  // first list on opening.
  GuideTable().Load(
      "1001 1 guide_title_1001 null l r pawn_101 pawn_106 1 guide_1001_page_1 null\n"
      "1066 0 guide_title_1066 null l r pawn_101 pawn_106 1 guide_1066_page_1 null\n",
      false);
  UISystemHelpManual::Show();
  UISystemHelpManual* manual = Opened<UISystemHelpManual>();
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(manual->entries().size(), 1u);
  manual->OnTabChanged(3);
  EXPECT_TRUE(manual->entries().empty());
  manual->OnTabChanged(7);  // no such tab: the list stays
  // Tab 3 was the last valid choice, so an index out of range must leave the catalog as well as
  // the list alone.
  EXPECT_EQ(manual->catalog(), GuideTable::GuideCatalog::Misc);
}

TEST_F(HelpScreensTest, AnEntryTapOpensItsGuideAndReturnClosesTheManual) {
  UISystemHelpManual::Show();
  UISystemHelpManual* manual = Opened<UISystemHelpManual>();
  ASSERT_NE(manual, nullptr);
  // Moves to Team, whose first row is 1002, so the type reported below cannot come from the tab
  // shown at the start.
  manual->OnTabChanged(1);
  ASSERT_EQ(manual->entries().size(), 2u);
  Button* entry = manual->entries()[0].root()->GetComponent<Button>();
  ASSERT_NE(entry, nullptr);
  entry->onClick().Invoke();  // no hook: nothing happens

  std::vector<int32_t> opened;
  // Set after the entries were built, and the same button is pressed again: the hook has to be
  // read at the tap, not stored in the entry when it is made.
  UISystemHelpManual::openGuide = [&opened](GuideType type) { opened.push_back(static_cast<int32_t>(type)); };
  entry->onClick().Invoke();
  // Exactly one type, so the earlier tap without a hook was dropped and not kept for later.
  EXPECT_EQ(opened, std::vector<int32_t>{1002});

  Button* back = manual->gameObject().GetComponentAt<Button>("ButtonReturn");
  ASSERT_NE(back, nullptr);
  back->onClick().Invoke();
  // Checked without a step in between, so Return has to start the closing within the click itself.
  EXPECT_TRUE(manual->closing());
}

TEST_F(HelpScreensTest, AScreenCoveringTheManualClosesIt) {
  UISystemHelpManual::Show();
  UISystemHelpManual* manual = Opened<UISystemHelpManual>();
  ASSERT_NE(manual, nullptr);
  ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemSkillCatalog", "SkillCatalog"));
  // Nothing here tells the manual to close; it has to notice the other screen by itself, which may
  // take some frames.
  StepUntil([manual] { return manual->closing(); }, 20);
  EXPECT_TRUE(manual->closing());
}

TEST_F(HelpScreensTest, TheInstructionPopupBuildsOneColumnOfSectionsFromEveryPage) {
  // Opened by scene name with bare numbers, the other way in besides Show; the first number is the
  // guide type, as the next check on guideType confirms.
  ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemInstruction", "Instruction", {1066, 0, 0}));
  UISystemInstruction* popup = Opened<UISystemInstruction>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(UISystemInstruction::guideType(), GuideType{1066});
  EXPECT_EQ(TextAt(&popup->gameObject(), "Window/Header/Title"), "Temple");

  const auto& cells = popup->explains();
  ASSERT_EQ(cells.size(), 4u);
  // Two sections from each page, in one run. The last, "no line break", cannot be divided into
  // title and body, so its cell keeps the texts it was cloned with.
  const std::vector<std::pair<std::string, std::string>> expected = {{"First", "body one"},
                                                                     {"Second", "line a\nline b\nline c\nline d"},
                                                                     {"Third", "body three"},
                                                                     {"Title", "Explain"}};  // the template's texts
  const GameObject* layout = popup->gameObject().Find("Window/Content/Scroll/Viewport/Layout");
  ASSERT_NE(layout, nullptr);
  for (size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE("cell " + std::to_string(i));
    EXPECT_EQ(TextAt(cells[i].root(), "TitleBG/Title"), expected[i].first);
    EXPECT_EQ(TextAt(cells[i].root(), "Explain"), expected[i].second);
    EXPECT_EQ(layout->GetChild(static_cast<int>(i) + 1), cells[i].root());  // after the template, in page order
  }
  // A cell grows with its body: four lines stand taller than one, which keeps the template's height.
  const auto height = [](const GameObject* root) { return root->GetComponent<RectTransform>()->rect().height; };
  // The second body has three lines more than the first; the margin of 40 keeps a rounding
  // difference from passing as growth.
  EXPECT_GT(height(cells[1].root()), height(cells[0].root()) + 40.0f);
  EXPECT_FLOAT_EQ(height(cells[3].root()), height(layout->Find("Template")));

  // The background closes it as the close button does.
  for (const char* path : {"Background", "Window/ButtonClose"}) {
    SCOPED_TRACE(path);
    // The popup is opened afresh for each path, because the click before has closed it.
    UISystemInstruction::Show(GuideType{1066});
    UISystemInstruction* again = Opened<UISystemInstruction>();
    ASSERT_NE(again, nullptr);
    ASSERT_FALSE(again->closing());
    again->gameObject().GetComponentAt<Button>(path)->onClick().Invoke();
    EXPECT_TRUE(again->closing());
    // Lets the closing popup go before the next Show, or Opened could find the old one and the
    // check that it is not closing would fail.
    Step(30);
  }
}

TEST_F(HelpScreensTest, TheInstructionWindowShrinksToFewSectionsAndKeepsItsHeightForMany) {
  const auto heightOf = [](const GameObject* object) {
    return object ? object->GetComponent<RectTransform>()->rect().height : -1.0f;
  };
  // Builds one page of eight sections under a single key; the line break that ends the entry is
  // added where the case is made.
  std::string many = "guide_1066_page_1=";
  for (int i = 0; i < 8; ++i) many += "#title#Section\\nbody";
  struct Case {
    std::string texts;
    bool shrinks;
  };
  for (const Case& c : {Case{"guide_1066_page_1=#title#Only\\nshort\nguide_1066_page_2=#title#Two\\nshort\n", true},
                        Case{many + "\n", false}}) {
    SCOPED_TRACE(c.texts);
    // The fixture's texts with the guide's pages replaced.
    std::string texts = kTexts;
    // Erases from the first page entry to the end of the string, which removes both pages and is
    // right only while nothing else follows them in kTexts.
    texts.erase(texts.find("guide_1066_page_1="));
    Localization::Load(texts + c.texts);
    UISystemInstruction::Show(GuideType{1066});
    UISystemInstruction* popup = Opened<UISystemInstruction>();
    ASSERT_NE(popup, nullptr);
    const GameObject* window = popup->gameObject().Find("Window");
    const GameObject* layout = popup->gameObject().Find("Window/Content/Scroll/Viewport/Layout");
    ASSERT_NE(layout, nullptr);
    if (c.shrinks) {
      EXPECT_LT(heightOf(window), 800.0f);
      EXPECT_GE(heightOf(window), UISystemInstruction::kMinWindowHeight);
      // No empty band: the viewport ends where the sections end, unless the window stands
      // at its least height.
      if (heightOf(window) > UISystemInstruction::kMinWindowHeight) {
        // The layout's parent is the viewport. This holds only above the least height, where the
        // window may be taller than its sections need.
        EXPECT_NEAR(heightOf(layout->parent()), heightOf(layout), 1.0f);
      }
    } else {
      EXPECT_FLOAT_EQ(heightOf(window), 860.0f);
      // The sections are taller than the viewport, so this case really overflows and the full
      // window height is not just a loose fit.
      EXPECT_GT(heightOf(layout), heightOf(layout->parent()));
    }
    // Closed without a delay and given some steps, so that the next case builds a new popup from
    // its own texts.
    popup->Close(0.0f);
    Step(5);
  }
}

TEST_F(HelpScreensTest, ATypeWithoutAGuideRowOpensNothingAndLogsOnce) {
  std::vector<std::string> lines;
  // The filter keeps unrelated log lines out of the count. The sink writes to a local vector by
  // reference, so it must be removed before the test returns.
  const int sink = Log::AddSink([&lines](LogLevel, const std::string& line) {
    if (line.find("UISystemInstruction") != std::string::npos) lines.push_back(line);
  });
  UISystemInstruction::Show(GuideType{1099});
  UISystemInstruction::Show(GuideType{1099});
  // The steps give a popup that opens late the time to appear, without which the null check would
  // prove little.
  Step(10);
  Log::RemoveSink(sink);
  EXPECT_EQ(UISystem::Get<UISystemInstruction>(), nullptr);
  // Two calls, one line: the second request for the same type adds nothing to the log.
  EXPECT_EQ(lines.size(), 1u);
}

}  // namespace tutorial_help_screens_tests

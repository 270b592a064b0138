// The guide pages popup over a main canvas: its two layouts, typing on unscaled time,
// turning pages with the two next buttons and back, closing after the last page or at
// once without a row, and which picture each page loads from which language's bundle.

#include <gtest/gtest.h>

#include <string>

#include "core/Localization.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "tables/GuideTable.h"
#include "tables/Table.h"
#include "tutorial/UISystemGuide.h"
#include "ui/framework/ScreenFixture.h"

namespace guide_pages_popup_tests {

// 7001: two pictured pages, 7002: text-only, one page, 7003: pages 1 and 2 share a
// picture, page 3 has none.
constexpr const char* kRows =
    "7001 1 t_a ui/guide l r p1 p2 2 a_1 pic_a a_2 pic_b\n"
    "7002 2 t_b null l r p1 p2 1 b_1 null\n"
    "7003 3 t_c ui/guide l r p1 p2 3 c_1 same c_2 same c_3 null\n";

// Fixture with one guide row of each kind and English texts. The rows and the language sit in
// static state, so the constructor sets both again for each test and the destructor empties the
// tables.
class GuidePagesPopupTest : public ScreenTest {
 protected:
  GuidePagesPopupTest() {
    UISystemGuide::Register();
    GuideTable().Load(kRows, false);
    Localization::SetLanguage(SystemLanguage::English);
    // A real newline ends an entry here, so the line break inside a_1 is written as a backslash
    // and an n. It becomes a break later, on the way to the page text.
    Localization::Load(
        "ok=OK\nt_a=Basics\nt_b=Text only\nt_c=Shared\na_1=0123456789\\nABCDEFGHIJ\na_2=Second page\nb_1=Only page\n"
        "c_1=One\nc_2=Two\nc_3=Three\nguide_next_page=Next\nguide_prev_page=Back\n");
  }
  ~GuidePagesPopupTest() override { Table::ClearAll(); }

  static std::string TextAt(const UISystemGuide& guide, const char* path) {
    const Text* text = guide.gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : "<none>";
  }
  // Tap takes a path from the scene's root, so the popup's own path goes in front of the given
  // one.
  bool TapIn(const UISystemGuide& guide, const char* path) { return Tap(guide.gameObject().Path() + "/" + path); }
  // Gives inactive objects too, which the checks for hidden parts rely on. Callers dereference the
  // result unchecked, so the path has to exist in the scene.
  static GameObject* At(const UISystemGuide& guide, const char* path) { return guide.gameObject().Find(path); }
};

TEST_F(GuidePagesPopupTest, LayoutFollowsThePictureBundle) {
  struct Case {
    int type;
    const char* shown;
    const char* hidden;
    float height;
  };
  for (const Case& c : {Case{7001, "Window/TextWithImage", "Window/TextOnly", 830.0f},
                        Case{7002, "Window/TextOnly", "Window/TextWithImage", 486.0f}}) {
    SCOPED_TRACE(c.type);
    UISystemGuide* guide = UISystemGuide::Begin(static_cast<GuideType>(c.type));
    ASSERT_NE(guide, nullptr);
    Step();
    EXPECT_TRUE(At(*guide, c.shown)->activeSelf());
    EXPECT_FALSE(At(*guide, c.hidden)->activeSelf());
    EXPECT_FLOAT_EQ(guide->gameObject().GetComponentAt<RectTransform>("Window")->sizeDelta().y, c.height);
    // Close this case's popup and give it a frame before the loop begins the next guide.
    guide->Close(0.0f);
    Step();
  }
}

TEST_F(GuidePagesPopupTest, TypesThePageThenTheWholeWindowTurnsIt) {
  UISystemGuide* guide = UISystemGuide::Begin(static_cast<GuideType>(7001));
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(TextAt(*guide, "Window/Header/Title"), "Basics");
  EXPECT_EQ(TextAt(*guide, "Window/PageLabel"), "1/2");
  EXPECT_TRUE(At(*guide, "Window/PageLabel")->activeSelf());
  EXPECT_EQ(TextAt(*guide, "Window/ButtonLayout/ButtonNext/Label"), "Next");
  // The backslash-n of the text is a line break: 21 characters in all.
  EXPECT_EQ(guide->curPageText(), "0123456789\nABCDEFGHIJ");
  // Back has nowhere to go from page 1. It becomes interactable once page 2 is reached.
  EXPECT_FALSE(guide->gameObject().GetComponentAt<Button>("Window/ButtonLayout/ButtonPrev")->interactable());

  // English types at 40 x 3 characters a second: 0.1 s shows 12 of them.
  Step(1, 0.1f);
  // The line break counts as one of the 12 characters: ten digits, the break, then the A.
  EXPECT_EQ(TextAt(*guide, "Window/TextWithImage/TextField"), "0123456789\nA");
  EXPECT_TRUE(guide->typing());
  EXPECT_FALSE(At(*guide, "Window/TextWithImage/TapNotifier")->activeSelf());

  // The first tap of the whole window completes the text, the second turns the page.
  ASSERT_TRUE(TapIn(*guide, "Window/NextPage"));
  EXPECT_FALSE(guide->typing());
  EXPECT_EQ(TextAt(*guide, "Window/TextWithImage/TextField"), "0123456789\nABCDEFGHIJ");
  EXPECT_TRUE(At(*guide, "Window/TextWithImage/TapNotifier")->activeSelf());
  // The tap that completed the text was used up by that, so the guide is still on page 1.
  EXPECT_EQ(guide->pageIndex(), 1);
  ASSERT_TRUE(TapIn(*guide, "Window/NextPage"));
  EXPECT_EQ(guide->pageIndex(), 2);
  EXPECT_EQ(TextAt(*guide, "Window/PageLabel"), "2/2");
  // On the last page the same button reads OK instead of Next, because pressing it there closes
  // the guide.
  EXPECT_EQ(TextAt(*guide, "Window/ButtonLayout/ButtonNext/Label"), "OK");
  EXPECT_TRUE(guide->gameObject().GetComponentAt<Button>("Window/ButtonLayout/ButtonPrev")->interactable());

  // Back types page 1 again.
  ASSERT_TRUE(TapIn(*guide, "Window/ButtonLayout/ButtonPrev"));
  EXPECT_EQ(guide->pageIndex(), 1);
  EXPECT_EQ(TextAt(*guide, "Window/PageLabel"), "1/2");
  EXPECT_TRUE(guide->typing());
}

TEST_F(GuidePagesPopupTest, ChineseTypesAtTheBaseSpeed) {
  Localization::SetLanguage(SystemLanguage::ChineseSimplified);
  Localization::Load("t_a=基础\na_1=一二三四五六七八九十\n");
  UISystemGuide* guide = UISystemGuide::Begin(static_cast<GuideType>(7001));
  ASSERT_NE(guide, nullptr);
  Step(1, 0.1f);  // 4 characters, whole ones of three bytes each
  // The four characters take 12 bytes in UTF-8. Counting 4 bytes instead would show one whole
  // character and a broken piece of the next.
  EXPECT_EQ(TextAt(*guide, "Window/TextWithImage/TextField"), "一二三四");
  // The language is static and would outlast this test, so English is put back.
  Localization::SetLanguage(SystemLanguage::English);
}

// Unlike a tap on the whole window, ButtonNext does not stop to complete the text: on this
// one-page guide a single press during typing closes it.
TEST_F(GuidePagesPopupTest, NextButtonTurnsWhileTypingAndClosesAfterTheLastPage) {
  UISystemGuide* guide = UISystemGuide::Begin(static_cast<GuideType>(7002));
  ASSERT_NE(guide, nullptr);
  int closes = 0;
  guide->OnClose.AddListener([&closes] { ++closes; });
  EXPECT_FALSE(At(*guide, "Window/PageLabel")->activeSelf()) << "a one-page guide shows no page count";
  EXPECT_EQ(TextAt(*guide, "Window/ButtonLayout/ButtonNext/Label"), "OK");
  ASSERT_TRUE(guide->typing());
  ASSERT_TRUE(TapIn(*guide, "Window/ButtonLayout/ButtonNext"));
  EXPECT_TRUE(guide->closing());
  EXPECT_EQ(closes, 1);
  // A closing popup ignores further taps.
  guide->OnButtonNextPage(true);
  EXPECT_EQ(closes, 1);
}

TEST_F(GuidePagesPopupTest, GuideWithoutARowClosesInsideBegin) {
  UISystemGuide* guide = UISystemGuide::Begin(static_cast<GuideType>(7999));
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->closing());
  int closes = 0;
  // The listener is added when closing has already begun inside Begin, so a count of 0 means that
  // neither the extra press nor the following frames raise OnClose again.
  guide->OnClose.AddListener([&closes] { ++closes; });
  guide->OnButtonNextPage(true);
  // These frames may destroy the popup, so only the local count is read after them.
  Step(30);
  EXPECT_EQ(closes, 0);
}

TEST_F(GuidePagesPopupTest, PicturesReloadOnlyWhenTheNameChanges) {
  UISystemGuide* guide = UISystemGuide::Begin(static_cast<GuideType>(7003));
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->loadedPicture(), "same");
  EXPECT_EQ(guide->pictureLoads(), 1);
  // The argument true turns the page although no frame has passed and page 1 is still typing.
  guide->OnButtonNextPage(true);  // page 2: the same picture stays
  EXPECT_EQ(guide->pictureLoads(), 1);
  guide->OnButtonNextPage(true);  // page 3: no picture, the area is emptied
  EXPECT_EQ(guide->loadedPicture(), "");
  // Emptying the area counts as a load as well. The count therefore runs 1, 1, 2, 3, 3 over pages
  // 1, 2, 3, 2, 1.
  EXPECT_EQ(guide->pictureLoads(), 2);
  guide->OnButtonPrevPage();  // back to page 2 brings its picture back
  EXPECT_EQ(guide->loadedPicture(), "same");
  EXPECT_EQ(guide->pictureLoads(), 3);
  guide->OnButtonPrevPage();  // page 1 shares it
  EXPECT_EQ(guide->pictureLoads(), 3);
}

TEST_F(GuidePagesPopupTest, PictureBundleFollowsTheLanguage) {
  UISystemGuide* guide = UISystemGuide::Begin(static_cast<GuideType>(7001));
  ASSERT_NE(guide, nullptr);
  // One open guide is asked again after each switch, so the path has to be worked out from the
  // current language at every call. The row's ui/guide gets a language folder: lang40 for Chinese
  // and Simplified Chinese, lang41 for Traditional, lang10 for French and English.
  for (const auto& [language, path] :
       {std::pair{SystemLanguage::ChineseSimplified, "ui/guide/lang40"},
        std::pair{SystemLanguage::Chinese, "ui/guide/lang40"},
        std::pair{SystemLanguage::ChineseTraditional, "ui/guide/lang41"},
        std::pair{SystemLanguage::French, "ui/guide/lang10"}, std::pair{SystemLanguage::English, "ui/guide/lang10"}}) {
    Localization::SetLanguage(language);
    EXPECT_EQ(guide->pictureBundle(), path) << static_cast<int>(language);
  }
  Localization::SetLanguage(SystemLanguage::English);
}

TEST_F(GuidePagesPopupTest, TheCloseButtonClosesOnAnyPageAndTheLastPageHasNoTapNotifier) {
  UISystemGuide* guide = UISystemGuide::Begin(static_cast<GuideType>(7001));
  ASSERT_NE(guide, nullptr);
  EXPECT_FALSE(At(*guide, "Window/ButtonLayout/ButtonPrev")->activeSelf()) << "no page before the first";
  // Page 1 is still typing here, and this button turns the page regardless, so page 2 starts
  // typing next.
  ASSERT_TRUE(TapIn(*guide, "Window/ButtonLayout/ButtonNext"));
  EXPECT_TRUE(At(*guide, "Window/ButtonLayout/ButtonPrev")->activeSelf());
  ASSERT_TRUE(TapIn(*guide, "Window/NextPage"));  // completes page 2's typing
  EXPECT_FALSE(guide->typing());
  EXPECT_FALSE(At(*guide, "Window/TextWithImage/TapNotifier")->activeSelf()) << "a tap here closes the popup";
  guide->Close(0.0f);
  Step(3);

  UISystemGuide* single = UISystemGuide::Begin(static_cast<GuideType>(7002));
  ASSERT_NE(single, nullptr);
  EXPECT_FALSE(At(*single, "Window/ButtonLayout/ButtonPrev")->activeSelf()) << "a one-page guide has no way back";
  // The Ref gives null once the popup is destroyed, where the raw pointer would dangle.
  const Ref<UISystemGuide> held(single);
  int closes = 0;
  single->OnClose.AddListener([&closes] { ++closes; });
  ASSERT_TRUE(TapIn(*single, "Window/ButtonClose"));
  EXPECT_EQ(closes, 1);
  // Read through the Ref: the tap's frame may already have destroyed the popup.
  if (UISystemGuide* still = held.Get()) {
    EXPECT_TRUE(still->closing());
    // Closing by this button leaves the page where it was.
    EXPECT_EQ(still->pageIndex(), 1);
  }
  Step(3);
  EXPECT_EQ(held.Get(), nullptr) << "closed at once, without the 2 s linger";
}

}  // namespace guide_pages_popup_tests

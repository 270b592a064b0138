// The text input and the option picker on their shipped templates, driven by routed
// taps and typing: submit, cancel and refusal; the name filter; the picker's sizes,
// picks, closing without a pick, and a screen opened from a pick landing above it.

#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "platform/GridLayoutGroup.h"
#include "platform/InputField.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "ui/framework/PlayerText.h"
#include "ui/framework/UISystemOptionPicker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UISystemTextInput.h"

namespace {

constexpr const char* kField = "TextInput(Clone)/Window/InputField";
constexpr const char* kInputOK = "TextInput(Clone)/Window/ButtonLayout/ButtonOK";
constexpr const char* kInputCancel = "TextInput(Clone)/Window/ButtonLayout/ButtonCancel";

class TextInputTest : public ScreenTest {
 protected:
  // Opens a nickname input whose listener and filter record what they were given.
  UISystemTextInput* OpenInput(UISystemTextInput::ResultFilterFunction filter = {}) {
    UISystemTextInput* input = UISystemTextInput::Show("Nickname", 16, "Up to 16 characters");
    input->listener([this](const std::string& text) { results.push_back(text); });
    if (filter) input->filter(std::move(filter));
    Step();
    return input;
  }
  static std::string TextAt(const UISystem& screen, const char* path) {
    return screen.gameObject().GetComponentAt<Text>(path)->text();
  }

  std::vector<std::string> results;
};

TEST_F(TextInputTest, ShowSetsTitleLimitAndPlaceholder) {
  UISystemTextInput* input = OpenInput();
  EXPECT_EQ(TextAt(*input, "Window/Header/Title"), "Nickname");
  EXPECT_EQ(TextAt(*input, "Window/InputField/Placeholder"), "Up to 16 characters");
  EXPECT_TRUE(input->gameObject().Find("Window/InputField/Placeholder")->activeInHierarchy());
  EXPECT_EQ(TextAt(*input, "Window/ButtonLayout/ButtonOK/Label"), "OK");
  UITestDriver::TypePath(kField, "A name far longer than sixteen");
  Step();
  EXPECT_EQ(input->gameObject().GetComponentAt<InputField>("Window/InputField")->text(), "A name far longe");
  EXPECT_EQ(UISystem::Get<UISystemTextInput>(), input);
}

// OK with nothing typed does nothing; a typed text closes the dialog, then reaches the
// listener once, even when OK is tapped twice in one frame.
TEST_F(TextInputTest, SubmitReportsTheTextOnceAndClosesEmptyTextIsIgnored) {
  UISystemTextInput* input = OpenInput();
  Tap(kInputOK);
  EXPECT_FALSE(input->closing());
  EXPECT_TRUE(results.empty());

  UITestDriver::TypePath(kField, "Ann");
  Step();
  bool closedFirst = false;
  input->OnClose.AddListener([&] { closedFirst = results.empty(); });
  UITestDriver::TapPath(kInputOK);
  UITestDriver::TapPath(kInputOK);
  Step();
  EXPECT_TRUE(input->closing());
  EXPECT_TRUE(closedFirst) << "closed before the listener ran";
  EXPECT_EQ(results, std::vector<std::string>{"Ann"});
  Ref<GameObject> object(&input->gameObject());
  StepUntil(Time::unscaledTime() + 2.1f);
  EXPECT_FALSE(object) << "destroyed 2 s later";
}

TEST_F(TextInputTest, CancelClosesWithoutReporting) {
  UISystemTextInput* input = OpenInput();
  UITestDriver::TypePath(kField, "Ann");
  Step();
  Tap(kInputCancel);
  EXPECT_TRUE(input->closing());
  EXPECT_TRUE(results.empty());
}

// A refusing filter keeps the dialog open with its text; the same filter accepting a
// corrected text lets it close and report.
TEST_F(TextInputTest, RefusedTextKeepsTheDialogOpen) {
  std::vector<std::string> sent;
  UISystemTextInput* input = OpenInput(PlayerText::NameFilter([&sent](const std::string& name) {
    sent.push_back(name);
    return name != "Taken";
  }));
  for (const char* refused : {"<b>Ann</b>", "Taken"}) {
    UITestDriver::TypePath(kField, refused);
    Step();
    Tap(kInputOK);
    EXPECT_FALSE(input->closing()) << refused;
    EXPECT_EQ(input->gameObject().GetComponentAt<InputField>("Window/InputField")->text(), refused);
  }
  EXPECT_EQ(sent, std::vector<std::string>{"Taken"}) << "markup is refused before sending";
  UITestDriver::TypePath(kField, "Ann");
  Step();
  Tap(kInputOK);
  EXPECT_TRUE(input->closing());
  EXPECT_EQ(results, std::vector<std::string>{"Ann"});
}

TEST(PlayerTextTest, NameFilterRefusesControlsMarkupAndBadBytes) {
  struct Case {
    std::string name;
    bool accepted;
  };
  const Case cases[] = {
      {"Ann", true},
      {"安娜 the 2nd", true},
      {"", true},
      {"A<b>", false},
      {"x>y", false},
      {"Tab\there", false},
      {"new\nline", false},
      {"del\x7F", false},
      {"c1\xC2\x85", false},
      {"rtl\u202Eevil", false},
      {"iso\u2066x", false},
      {"bad\xFF", false},
      {"cut\xE5\xAE", false},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerText::IsAcceptableName(c.name), c.accepted) << c.name;
  int sent = 0;
  const auto filter = PlayerText::NameFilter([&sent](const std::string&) { return ++sent, false; });
  EXPECT_FALSE(filter("a\nb"));
  EXPECT_EQ(sent, 0);
  EXPECT_FALSE(filter("ab")) << "the sender's answer";
  EXPECT_EQ(sent, 1);
  EXPECT_TRUE(PlayerText::NameFilter({})("ab"));
}

TEST(PlayerTextTest, ForRichTextCutsByCharactersAndEscapes) {
  EXPECT_EQ(PlayerText::ForRichText("安娜安娜", 3), "安娜安");
  EXPECT_EQ(PlayerText::ForRichText("a\nb\x01<c", 10), "ab<\u200Bc");
  EXPECT_EQ(PlayerText::ForRichText("x\xFFy", 10), "x\uFFFDy");
  EXPECT_EQ(PlayerText::ForRichText("\xE5\xAE", 10), "\uFFFD\uFFFD") << "a cut character";
}

// ---- The option picker

class OptionPickerTest : public ScreenTest {
 protected:
  static std::vector<std::string> Options(int n) {
    std::vector<std::string> options;
    for (int i = 0; i < n; ++i) options.push_back("Option " + std::to_string(i + 1));
    return options;
  }
  static glm::vec2 WindowSize(const UISystemOptionPicker& picker) {
    return picker.gameObject().GetComponentAt<RectTransform>("Window")->rect().size();
  }
  // The distinct x positions and y positions of the laid-out cells.
  static glm::ivec2 ColumnsAndRows(const UISystemOptionPicker& picker) {
    std::vector<float> xs, ys;
    for (const Ref<GameObject>& cell : picker.options()) {
      const glm::vec2 at = cell->GetComponent<RectTransform>()->anchoredPosition();
      if (std::find(xs.begin(), xs.end(), at.x) == xs.end()) xs.push_back(at.x);
      if (std::find(ys.begin(), ys.end(), at.y) == ys.end()) ys.push_back(at.y);
    }
    return {static_cast<int>(xs.size()), static_cast<int>(ys.size())};
  }
};

// Slim pickers take one, two or three columns as the options grow; the window holds
// exactly its rows (78 high, the template's vertical spacing 10) plus 200.
TEST_F(OptionPickerTest, GridWindowsAreSizedToTheirRows) {
  struct Case {
    int options;
    bool slim;
    float width;
    int columns, rows;
  };
  for (const Case c : {Case{9, true, 640, 1, 9}, Case{10, true, 800, 2, 5}, Case{18, true, 800, 2, 9},
                       Case{19, true, 820, 3, 7}, Case{3, false, 836, 1, 3}}) {
    UISystemOptionPicker* picker = UISystemOptionPicker::Show("Pick", Options(c.options), c.slim, false);
    Step();
    const float rows = static_cast<float>(c.rows);
    EXPECT_EQ(WindowSize(*picker), glm::vec2(c.width, rows * 78 + 10 * (rows - 1) + 200)) << c.options;
    EXPECT_EQ(ColumnsAndRows(*picker), glm::ivec2(c.columns, c.rows)) << c.options;
    EXPECT_TRUE(picker->gameObject().Find("Window/Layout")->activeInHierarchy());
    EXPECT_FALSE(picker->gameObject().Find("Window/Scroll")->activeInHierarchy());
    EXPECT_FALSE(picker->gameObject().Find("Window/Layout/Template")->activeSelf());
    picker->Close(0.0f);
    Step();
  }
  UISystemOptionPicker* three = UISystemOptionPicker::Show("Pick", Options(3), false, false);
  EXPECT_EQ(WindowSize(*three), glm::vec2(836, 454));
}

TEST_F(OptionPickerTest, ScrollListHoldsEveryOptionInAWindow900High) {
  UISystemOptionPicker* picker = UISystemOptionPicker::Show("Language", Options(25), true, true);
  Step();
  EXPECT_EQ(WindowSize(*picker), glm::vec2(820, 900));
  EXPECT_FALSE(picker->gameObject().Find("Window/Layout")->activeInHierarchy());
  EXPECT_EQ(ColumnsAndRows(*picker), glm::ivec2(3, 9));
  EXPECT_EQ(picker->gameObject().GetComponentAt<RectTransform>("Window/Scroll/Viewport/Layout")->rect().height,
            9 * 78 + 8 * 10);
  EXPECT_EQ(picker->options().back()->GetComponentAt<Text>("Label")->text(), "Option 25");
  EXPECT_EQ(picker->title()->text(), "Language");
}

// A pick closes the picker and then reports the index; the close button and the
// background report nothing.
TEST_F(OptionPickerTest, PickReportsItsIndexCloseAndBackgroundReportNothing) {
  struct Case {
    const char* tap;
    std::vector<int> picks;
  };
  for (const Case& c :
       {Case{"OptionPicker(Clone)/Window/Layout/Template(Clone)", {0}},
        Case{"OptionPicker(Clone)/Window/ButtonClose", {}}, Case{"", {}}}) {  // the background, beside the window
    std::vector<int> picks;
    UISystemOptionPicker* picker =
        UISystemOptionPicker::Show("Pick", Options(4), true, false)->listener([&](int i) { picks.push_back(i); });
    Step();
    if (*c.tap) {
      ASSERT_TRUE(Tap(c.tap)) << c.tap;
    } else {
      UITestDriver::TapPoint({20.0f, 20.0f});
      Step();
    }
    EXPECT_TRUE(picker->closing()) << c.tap;
    EXPECT_EQ(picks, c.picks) << c.tap;
    Step(25);
  }
  // The third option, by its place on screen; a picker kept open takes a second pick.
  std::vector<int> picks;
  UISystemOptionPicker* picker = UISystemOptionPicker::Show("Pick", Options(4), true, false)
                                     ->listener([&](int i) { picks.push_back(i); })
                                     ->closeWhenPicked(false);
  Step(2);
  TapOn(*picker->options()[2]);
  TapOn(*picker->options()[3]);
  EXPECT_EQ(picks, (std::vector<int>{2, 3}));
  EXPECT_FALSE(picker->closing());
}

// The listener runs after the picker has begun closing: a screen it opens registers
// after the picker left the open list and is drawn above it.
TEST_F(OptionPickerTest, ScreenOpenedByTheListenerRegistersAboveTheClosingPicker) {
  struct Order {
    std::vector<std::string> events;
    void Start(UISystem* s) { events.push_back("start " + s->gameObject().name()); }
    void End(UISystem* s) { events.push_back("end " + s->gameObject().name()); }
  };
  auto order = std::make_shared<Order>();
  Events::Subscribe(EventEnum::UISystemStart, order, &Order::Start);
  Events::Subscribe(EventEnum::UISystemEnd, order, &Order::End);
  UISystemPopupBox* box = nullptr;
  UISystemOptionPicker* picker = UISystemOptionPicker::Show("Pick", Options(2), true, false)->listener([&](int) {
    box = UISystemPopupBox::Show("Next");
  });
  Step();
  TapOn(*picker->options()[1]);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(order->events, (std::vector<std::string>{"start OptionPicker(Clone)", "end OptionPicker(Clone)",
                                                     "start PopupBox(Clone)"}));
  EXPECT_EQ(UISystem::OpenScreens(), std::vector<UISystem*>{box});
  EXPECT_GT(box->gameObject().GetSiblingIndex(), picker->gameObject().GetSiblingIndex());
  Events::Clear();
}

}  // namespace

// The dropdown: its value and caption, and its list opened, chosen from and closed by
// taps routed as a player's, built from a JSON template.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Log.h"
#include "platform/PlatformComponents.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "platform/UITestDriver.h"

#include "CanvasTestKit.h"

namespace {

using CanvasTestKit::MakeImage;

// The engine is never stepped in this test, so the value, caption and listeners must be up to date
// as soon as a call returns.
TEST(DropdownValue, ClampsShowsTheCaptionAndNotifiesOnlyOnChange) {
  Engine engine;
  GameObject* root = GameObject::Create("Root");
  auto* dropdown = root->AddComponent<Dropdown>();
  auto* caption = GameObject::Create("Label", root)->AddComponent<Text>();
  dropdown->SetCaptionText(Ref<Text>(caption));
  std::vector<int> heard;
  dropdown->onValueChanged().AddListener([&](int v) { heard.push_back(v); });

  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(caption->text(), "") << "no option, nothing shown";
  dropdown->SetOptions({"a", "b", "c"});
  EXPECT_EQ(caption->text(), "a");
  struct Case {
    int set;
    bool notify;
    int value;
    std::vector<int> heard;
  };
  // The rows run in order and start from the value the previous one left. The first goes from 0 to
  // 5, which clamps to 2, so the second finds 2 already set and stays silent.
  const Case cases[] = {
      {5, true, 2, {2}},   // clamped to the last option
      {2, true, 2, {}},    // unchanged: not heard
      {-3, true, 0, {0}},  // clamped to the first
      {1, false, 1, {}},   // without notice
      {1, true, 1, {}},    // already there
  };
  for (const Case& c : cases) {
    // Cleared for every row, so heard holds just the notices of this one call.
    heard.clear();
    if (c.notify) dropdown->SetValue(c.set);
    else dropdown->SetValueWithoutNotify(c.set);
    EXPECT_EQ(dropdown->value(), c.value) << "set " << c.set;
    EXPECT_EQ(caption->text(), dropdown->options()[c.value]);
    EXPECT_EQ(heard, c.heard) << "set " << c.set;
  }
  heard.clear();
  // The value was 1 and a single option remains, so it drops to 0. The listener is not told, as
  // the check on heard further down confirms.
  dropdown->SetOptions({"only"});
  EXPECT_EQ(dropdown->value(), 0) << "fewer options clamp the value";
  EXPECT_EQ(caption->text(), "only");
  dropdown->AddOptions({"more", "most"});
  dropdown->SetValueWithoutNotify(2);
  EXPECT_EQ(caption->text(), "most");
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(caption->text(), "");
  EXPECT_TRUE(heard.empty()) << "option changes never notify";
  dropdown->Show();
  EXPECT_FALSE(dropdown->isExpanded()) << "no template: nothing opens";
}

// The fixture's dropdown on a 1920 x 1080 overlay canvas, above a button that a tap on
// the blocker must not reach.
class DropdownTest : public ::testing::Test {
 protected:
  DropdownTest() {
    // The component types are registered and the resource root is set before the template is
    // loaded, since building it depends on both.
    RegisterPlatformComponents();
    Resources::SetRoot(GAME_SOURCE_DIR "/tests/platform/data/Resources");
    canvas = GameObject::Create("Canvas");
    (void)canvas->AddComponent<RectTransform>();
    (void)canvas->AddComponent<Canvas>();
    (void)canvas->AddComponent<GraphicRaycaster>();
    MakeImage("Behind", canvas, {600, 0}, {200, 200})->AddComponent<Button>()->onClick().AddListener([this] {
      ++behindClicks;
    });
    GameObject* o = Instantiate(Resources::Load("Prefabs/Dropdown"), canvas);
    // The taps and lookups in these tests go by name, so the copy gets a known one.
    o->SetName("Dropdown");
    o->GetComponent<RectTransform>()->SetAnchoredPosition({0, 300});
    dropdown = o->GetComponent<Dropdown>();
    dropdown->onValueChanged().AddListener([this](int v) { heard.push_back(v); });
  }
  ~DropdownTest() override { Resources::Clear(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
  }
  bool Tap(std::string_view path) {
    // The result says whether the path was found, not whether the object took the tap: tapping
    // Behind returns true even when the blocker catches it. The frame afterwards lets objects
    // closed by the tap disappear.
    bool found = UITestDriver::TapPath(path);
    Step();
    return found;
  }
  // Null while the list is closed, because the list is made on opening and removed on closing.
  GameObject* List() const { return dropdown->gameObject().Find("Dropdown List"); }
  GameObject* Item(int i) const {
    GameObject* list = List();
    return list ? list->Find("Viewport/Content/Item " + std::to_string(i)) : nullptr;
  }
  // The item must exist: there is no null check, so the list has to be open and i within its
  // options.
  std::string Label(int i) const { return Item(i)->GetComponentAt<Text>("Item Label")->text(); }
  // Whether the item's centre lies within the list's viewport (canvas space).
  bool InView(int i) const {
    // Judged by the centre, so a row cut by the viewport's edge still counts as long as its middle
    // shows.
    UIRect view = List()->Find("Viewport")->GetComponent<RectTransform>()->CanvasRect();
    return view.Contains(Item(i)->GetComponent<RectTransform>()->CanvasRect().center());
  }

  // Declared first and so destroyed last: it outlives the vector and counter that the listeners
  // write to, and is still alive when the destructor clears the resources.
  Engine engine;
  GameObject* canvas = nullptr;
  Dropdown* dropdown = nullptr;
  std::vector<int> heard;
  int behindClicks = 0;
};

TEST_F(DropdownTest, ATemplateGivesOptionsValueAndCaptionLeavingOutOptionsThatAreNotText) {
  EXPECT_EQ(dropdown->options(), (std::vector<std::string>{"Fire", "Frost", "Storm", "Stone"}));
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(dropdown->captionText()->text(), "Storm");
  ASSERT_NE(dropdown->listTemplate().Get(), nullptr);
  EXPECT_FALSE(dropdown->listTemplate()->activeSelf());
  EXPECT_EQ(dropdown->itemText()->gameObject().name(), "Item Label");
  EXPECT_FALSE(dropdown->isExpanded());
}

TEST_F(DropdownTest, ATapOpensTheListAboveItsCanvasAndATappedItemIsChosen) {
  ASSERT_TRUE(Tap("Dropdown"));
  ASSERT_TRUE(dropdown->isExpanded());
  GameObject* list = List();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->activeInHierarchy());
  auto* listCanvas = list->GetComponent<Canvas>();
  ASSERT_NE(listCanvas, nullptr);
  EXPECT_TRUE(listCanvas->overrideSorting());
  // The order from back to front is main canvas, blocker, list. If the blocker were not below the
  // list, it would catch the taps meant for the items.
  EXPECT_GT(listCanvas->sortingOrder(), canvas->GetComponent<Canvas>()->sortingOrder());
  EXPECT_NE(list->GetComponent<GraphicRaycaster>(), nullptr);
  GameObject* blocker = canvas->Find("Blocker");
  ASSERT_NE(blocker, nullptr);
  EXPECT_LT(blocker->GetComponent<Canvas>()->sortingOrder(), listCanvas->sortingOrder());
  EXPECT_EQ(list->Find("Viewport/Content/Item"), nullptr) << "the hidden item is not copied into the list";
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(Item(i), nullptr) << i;
    EXPECT_EQ(Label(i), dropdown->options()[i]);
    // The template sets the value to 2, so the third toggle is on and the others are off.
    EXPECT_EQ(Item(i)->GetComponent<Toggle>()->isOn(), i == 2) << "the chosen item is checked";
  }
  EXPECT_EQ(Item(4), nullptr);
  EXPECT_TRUE(heard.empty());

  ASSERT_TRUE(Tap("Item 1"));
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(dropdown->captionText()->text(), "Frost");
  EXPECT_EQ(heard, std::vector<int>{1});
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(List(), nullptr) << "the list is gone at the end of the frame";
  EXPECT_EQ(canvas->Find("Blocker"), nullptr);

  // Choosing the chosen item again closes the list and notifies nothing.
  ASSERT_TRUE(Tap("Dropdown"));
  ASSERT_TRUE(Tap("Item 1"));
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(heard, std::vector<int>{1});
}

TEST_F(DropdownTest, TheBlockerClosesTheListAndKeepsTheTapFromWhatIsBehind) {
  ASSERT_TRUE(Tap("Dropdown"));
  ASSERT_TRUE(dropdown->isExpanded());
  // This tap is spent on closing the list. Reaching the button takes a second one, made below.
  ASSERT_TRUE(Tap("Behind"));
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(behindClicks, 0) << "the blocker took the tap";
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_TRUE(heard.empty());
  ASSERT_TRUE(Tap("Behind"));
  EXPECT_EQ(behindClicks, 1) << "with the list closed the button is reachable again";

  // A second tap on the dropdown closes its list too; hiding the dropdown closes it.
  ASSERT_TRUE(Tap("Dropdown"));
  ASSERT_TRUE(Tap("Dropdown"));
  EXPECT_FALSE(dropdown->isExpanded());
  dropdown->Show();
  ASSERT_TRUE(dropdown->isExpanded());
  dropdown->gameObject().SetActive(false);
  // Checked before any frame has run: hiding the dropdown closes the list at once. The blocker is
  // looked for after a step, when removed objects are gone.
  EXPECT_FALSE(dropdown->isExpanded());
  Step();
  EXPECT_EQ(canvas->Find("Blocker"), nullptr);

  // A dropdown that is not interactable does not open.
  dropdown->gameObject().SetActive(true);
  dropdown->SetInteractable(false);
  ASSERT_TRUE(Tap("Dropdown"));
  EXPECT_FALSE(dropdown->isExpanded());
}

TEST_F(DropdownTest, ALongListScrollsTheChosenItemIntoViewAndAShortOneShrinks) {
  std::vector<std::string> many;
  for (int i = 0; i < 240; ++i) many.push_back("Ability " + std::to_string(i));
  dropdown->SetOptions(many);
  // The first, a middle and the last item, so both ends of the scroll range are covered.
  for (int chosen : {0, 120, 239}) {
    dropdown->SetValueWithoutNotify(chosen);
    ASSERT_TRUE(Tap("Dropdown"));
    ASSERT_TRUE(dropdown->isExpanded());
    EXPECT_TRUE(InView(chosen)) << chosen;
    // Looks five rows towards the inside of the list, at items 5, 115 and 234, so the index is
    // valid in every case. Five rows is twice the height of the viewport, so such an item must be
    // out of view.
    EXPECT_FALSE(InView(chosen < 120 ? chosen + 5 : chosen - 5)) << "the list of 2.5 rows scrolls";
    heard.clear();
    // Picks a neighbour (1, 121 or 238), because tapping the chosen item would notify nothing and
    // the count of one would fail.
    ASSERT_TRUE(Tap("Item " + std::to_string(chosen == 239 ? 238 : chosen + 1)));
    EXPECT_EQ(heard.size(), 1u) << "an item in view takes the tap";
    EXPECT_FALSE(dropdown->isExpanded());
  }

  dropdown->SetOptions({"One", "Two"});
  ASSERT_TRUE(Tap("Dropdown"));
  // The full list shows 2.5 rows of 40, which is 100. Two rows need 80, so the list shrinks to fit
  // and both items show without scrolling.
  EXPECT_FLOAT_EQ(List()->GetComponent<RectTransform>()->rect().height, 80.0f) << "two rows of 40";
  EXPECT_TRUE(InView(0));
  EXPECT_TRUE(InView(1));
}

}  // namespace

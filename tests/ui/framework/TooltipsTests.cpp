// The tooltips screen on its scene "Tooltips": registration through ExtensionFunctions,
// taps routed to widgets that carry a trigger, each kind's panel, closing on input and
// on auto-hide, placement beside the widget, and triggers that die on the way.

#include "ui/framework/UISystemTooltips.h"

#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "core/ExtensionFunctions.h"
#include "model/GearInstance.h"
#include "model/LoadoutView.h"
#include "model/PawnInstance.h"
#include "model/PawnLoadoutInstance.h"
#include "model/PawnView.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "support/SampleTables.h"
#include "tables/Table.h"
#include "ui/framework/TooltipsInstance.h"
#include "ui/framework/TooltipsInstanceMenu.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace {

// Swallows drags, as a scroll view does, so that a drag can begin over its children.
class DragCatcher : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // The bodies stay empty because the test needs no reaction to the drag. It is enough that an
  // ancestor of the dragged widget implements the three interfaces, which makes it the drag's
  // receiver.
  void OnBeginDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData&) override {}
  void OnEndDrag(PointerEventData&) override {}
};

// The constructor does not open the tooltips screen. A test calls OpenTooltips itself, which lets
// one of them check what registration does before the screen exists. The usual order is
// OpenTooltips, Widget, Tip, TapOn, and then reading the panel through Shown, Hidden and
// PanelText.
class TooltipsTest : public ScreenTest {
 protected:
  // The component registration comes before any test loads the scene. LocalPlayer is static state,
  // so it is cleared here as well as in the destructor, and a test starts without loadouts from an
  // earlier one.
  TooltipsTest() {
    RegisterUIWidgetsComponents();
    Localization::Load(
        "gear_change=Change\nskill_empty_slot=Empty skill slot\npawn_gear_equip=Equip\n"
        "loadout_locked=This loadout cannot be changed.\n");
    LocalPlayer::Clear();
  }
  ~TooltipsTest() override { LocalPlayer::Clear(); }

  // Loads the scene and lets it start.
  UISystemTooltips* OpenTooltips() {
    (void)SceneManager::LoadScene(UISystemTooltips::kSceneName, LoadSceneMode::Additive);
    Step();
    // The scene's screen is read after the step that starts it. The tests assert that the result
    // is not null before they use screen(), which dereferences it unchecked.
    return UISystemTooltips::Get();
  }

  // A tappable widget on the main canvas, centred at pos (canvas units).
  Image* Widget(const std::string& name, glm::vec2 pos, glm::vec2 size = {120, 60}, GameObject* parent = nullptr) {
    // Without a parent the widget goes straight under the canvas, so a path such as "Canvas/Other"
    // reaches it.
    GameObject* o = GameObject::Create(name, parent ? parent : canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    auto* image = o->AddComponent<Image>();
    image->SetRaycastTarget(true);
    return image;
  }
  // Registers the widget and then writes both texts. Registration returns the existing trigger
  // when the widget already has one, so calling this twice on a widget overwrites the earlier
  // texts, with empty strings if none are given. The tooltips screen must be open, otherwise
  // registration yields null.
  TooltipsTrigger* Tip(Image* widget, TooltipsType type, const std::string& content = "",
                       const std::string& caption = "") {
    TooltipsTrigger* trigger = ExtensionFunctions::RegisterTooltips(widget, type);
    EXPECT_NE(trigger, nullptr);
    // EXPECT_NE records a failure but lets the test run on, so the null has to be caught before
    // the trigger is used.
    if (!trigger) return nullptr;
    trigger->SetContent(content);
    trigger->SetCaption(caption);
    return trigger;
  }
  // Taps a point near the corner of the screen, away from the widgets of the tests that use it.
  // The press closes an open tip and no release lands on a trigger that would open another.
  void TapNothing() {
    UITestDriver::TapPoint({2.0f, 2.0f});
    Step();
  }

  UISystemTooltips& screen() { return *UISystemTooltips::Get(); }
  TooltipsInstance* Panel(TooltipsType type) { return screen().instance(type); }
  // A panel counts as shown while its root is active and no hide is scheduled, which a negative
  // hidePending stands for. A panel that is fading out, for example with 0.5 s left, is still
  // active and therefore neither Shown nor Hidden.
  bool Shown(TooltipsType type) {
    TooltipsInstance* i = Panel(type);
    return i && i->root()->gameObject().activeSelf() && i->hidePending() < 0.0f;
  }
  // A kind without a panel gives false here too, so a missing instance fails the test instead of
  // passing as hidden.
  bool Hidden(TooltipsType type) {
    TooltipsInstance* i = Panel(type);
    return i && !i->root()->gameObject().activeSelf();
  }
  std::string PanelText(TooltipsType type, const char* label) {
    Text* t = ExtensionFunctions::FindInHierarchy<Text>(&Panel(type)->root()->gameObject(), label);
    return t ? t->text() : "<none>";
  }
};

// Follows one widget through its registrations: refused while the screen is closed, accepted once
// it is open, repeated with another kind, and finally removed. The second half does the same
// through a button's interactable state.
TEST_F(TooltipsTest, RegisteringNeedsAnOpenScreenAndUnregisteringRemovesTheTrigger) {
  Image* widget = Widget("Icon", {0, 0});
  EXPECT_EQ(ExtensionFunctions::RegisterTooltips(widget, TooltipsType::OneLiner), nullptr);
  // A refused registration must not leave a component behind on the widget.
  EXPECT_EQ(widget->gameObject().GetComponent<TooltipsTrigger>(), nullptr);

  ASSERT_NE(OpenTooltips(), nullptr);
  EXPECT_EQ(UISystem::tooltips(), &screen());
  EXPECT_EQ(UISystem::count(), 0) << "the tooltips screen sits in its slot, not in the open list";
  widget->SetRaycastTarget(false);  // a frame drawn as decoration
  TooltipsTrigger* trigger = Tip(widget, TooltipsType::OneLiner, "Power");
  ASSERT_NE(trigger, nullptr);
  TapOn(widget->gameObject());
  EXPECT_TRUE(Shown(TooltipsType::OneLiner)) << "a registered graphic takes taps";
  // Closes the tip before the trigger is registered again under another kind.
  TapNothing();
  trigger->SetParam1(7);
  // Registering again keeps the trigger with its texts and parameters, and sets the kind.
  EXPECT_EQ(ExtensionFunctions::RegisterTooltips(widget, TooltipsType::ContentOnly), trigger);
  EXPECT_EQ(trigger->type(), TooltipsType::ContentOnly);
  EXPECT_EQ(trigger->content(), "Power");
  EXPECT_EQ(trigger->param1(), 7);
  EXPECT_EQ(ExtensionFunctions::RegisterTooltips(nullptr, TooltipsType::OneLiner), nullptr);

  // The trigger is of kind ContentOnly by now, yet asking for OneLiner removes it: the kind passed
  // here does not have to match. The component is gone at once, without a step in between.
  ExtensionFunctions::UnRegisterTooltips(widget, TooltipsType::OneLiner);
  EXPECT_EQ(widget->gameObject().GetComponent<TooltipsTrigger>(), nullptr);

  // A disabled button explains itself; enabling it again takes the explanation away.
  Image* image = Widget("Buy", {300, 0});
  Button* button = image->gameObject().AddComponent<Button>();
  // Passing false disables the button and returns the trigger that explains it. Passing true
  // enables it, removes that trigger and returns null, so callers may set texts only on the result
  // of a disabling call.
  TooltipsTrigger* why = ExtensionFunctions::SetInteractableWithTooltips(button, false, TooltipsType::OneLiner);
  ASSERT_NE(why, nullptr);
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(why->type(), TooltipsType::OneLiner);
  EXPECT_EQ(ExtensionFunctions::SetInteractableWithTooltips(button, true, TooltipsType::OneLiner), nullptr);
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(image->gameObject().GetComponent<TooltipsTrigger>(), nullptr);
}

// Takes the three text kinds through a whole life: tap, fill, size, tap elsewhere, fade, hidden.
// The step counts of the fade matter. One step leaves at least 0.3 s of the 0.5 s, three steps
// leave less than 0.3 s, and six use it up.
TEST_F(TooltipsTest, EachTextKindOpensOnATapFillsItsPanelAndClosesOnATapElsewhere) {
  ASSERT_NE(OpenTooltips(), nullptr);
  struct Case {
    TooltipsType type;
    const char* caption;  // null: the kind shows no caption
    const char* content;
  };
  for (const Case c : {Case{TooltipsType::ContentWithCaption, "Stamina", "Refills by one every six minutes."},
                       Case{TooltipsType::ContentOnly, nullptr, "Refills by one every six minutes."},
                       Case{TooltipsType::OneLiner, nullptr, "Power rating"}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Image* widget = Widget("Widget", {0, 100});
    // The null caption is turned into an empty string because Tip takes std::string, which must
    // not be built from a null pointer.
    Tip(widget, c.type, c.content, c.caption ? c.caption : "");
    TapOn(widget->gameObject());
    ASSERT_TRUE(Shown(c.type));
    EXPECT_EQ(screen().activeInstance(), Panel(c.type));
    EXPECT_EQ(PanelText(c.type, "Content"), c.content);
    if (c.caption) {
      EXPECT_EQ(PanelText(c.type, "Caption"), c.caption);
    }
    Step();
    // The group is fetched once and read again during the fade, where blocksRaycasts decides
    // whether the fading panel still stops touches.
    CanvasGroup* group = Panel(c.type)->root()->gameObject().GetComponent<CanvasGroup>();
    EXPECT_TRUE(group->blocksRaycasts());
    // The panel grows with its text: one line is 52 wider than the text, wrapped text
    // makes the panel taller than its frame.
    Text* content = ExtensionFunctions::FindInHierarchy<Text>(&Panel(c.type)->root()->gameObject(), "Content");
    const glm::vec2 size = Panel(c.type)->root()->rect().size();
    if (c.type == TooltipsType::OneLiner) {
      // The 52 is the fixed width around the text, so a text 100 wide needs a panel 152 wide.
      EXPECT_FLOAT_EQ(size.x, 52.0f + content->rectTransform()->rect().width);
    } else {
      EXPECT_GT(size.y, c.caption ? 100.0f : 42.0f);
    }

    TapNothing();
    // The screen gives up its active panel at the press already, while the panel itself stays
    // visible until its hide has run out.
    EXPECT_EQ(screen().activeInstance(), nullptr);
    EXPECT_FLOAT_EQ(Panel(c.type)->hidePending(), 0.5f) << "the hide counts from the next tick";
    Step();
    EXPECT_TRUE(group->blocksRaycasts());
    Step(2);
    EXPECT_FALSE(group->blocksRaycasts()) << "less than 0.3 s left: touches pass through";
    EXPECT_FALSE(Hidden(c.type));
    Step(3);
    EXPECT_TRUE(Hidden(c.type));
    // Once hidden, the panel no longer refers to its trigger, which is destroyed with the widget
    // on the next line.
    EXPECT_EQ(Panel(c.type)->trigger(), nullptr);
    // The rounds place their widgets at the same position. The old one has to go immediately, or
    // it would lie in the same spot as the next round's widget.
    Object::DestroyImmediate(&widget->gameObject());
  }
}

// A tap is a press followed by a release, and the two do different work here. First and second use
// different kinds and so two panels, which lets one fade while the other opens. Second and third
// share a kind and so one panel, which has to change its trigger and place.
TEST_F(TooltipsTest, ATapOnAnotherWidgetClosesTheShownTipWithItsPressAndOpensTheNewWithItsRelease) {
  ASSERT_NE(OpenTooltips(), nullptr);
  Image* first = Widget("First", {-300, 100});
  Image* second = Widget("Second", {300, 100});
  Image* third = Widget("Third", {0, 300});
  TooltipsTrigger* a = Tip(first, TooltipsType::OneLiner, "first");
  TooltipsTrigger* b = Tip(second, TooltipsType::ContentOnly, "second");
  TooltipsTrigger* c = Tip(third, TooltipsType::ContentOnly, "third");
  TapOn(first->gameObject());
  ASSERT_TRUE(Shown(TooltipsType::OneLiner));

  TapOn(second->gameObject());
  EXPECT_GT(Panel(TooltipsType::OneLiner)->hidePending(), 0.0f) << "the press hid the first";
  EXPECT_TRUE(Panel(TooltipsType::ContentOnly)->showPending()) << "the release queued the second";
  EXPECT_EQ(Panel(TooltipsType::ContentOnly)->trigger(), b);
  EXPECT_EQ(screen().activeInstance(), Panel(TooltipsType::ContentOnly));
  // The show queued by the release is carried out in the next frame, after which it is no longer
  // pending.
  Step();
  EXPECT_FALSE(Panel(TooltipsType::ContentOnly)->showPending());

  // The same kind for another widget: shown again from the new widget.
  const glm::vec3 fromSecond = Panel(TooltipsType::ContentOnly)->vanishPos();
  TapOn(third->gameObject());
  EXPECT_EQ(Panel(TooltipsType::ContentOnly)->trigger(), c);
  EXPECT_EQ(PanelText(TooltipsType::ContentOnly, "Content"), "third");
  Step();
  EXPECT_NE(Panel(TooltipsType::ContentOnly)->vanishPos(), fromSecond);
  // The press on the third widget closed this same panel, so a hide was due. Showing it again must
  // cancel that hide, or the panel would vanish under its new text.
  EXPECT_LT(Panel(TooltipsType::ContentOnly)->hidePending(), 0.0f);
  (void)a;

  // A key going down closes it as well.
  UITestDriver::Key(KeyCode::Escape);
  Step();
  EXPECT_EQ(screen().activeInstance(), nullptr);
}

TEST_F(TooltipsTest, AutoHideCountsGameTimeStrictlyBeyondThreeSecondsAndStopsWithIt) {
  ASSERT_NE(OpenTooltips(), nullptr);
  constexpr float kQuarter = 0.25f;  // exact in binary: the 3 s boundary falls on a frame
  Image* lasting = Widget("Lasting", {-300, 100});
  Image* fading = Widget("Fading", {300, 100});
  Tip(lasting, TooltipsType::OneLiner, "stays");
  Tip(fading, TooltipsType::OneLiner, "goes")->SetAutoHide(true);

  TapOn(lasting->gameObject());
  // Twenty frames of 0.25 s make 5 s, well past the 3 s limit that applies to triggers with
  // auto-hide.
  Step(20, kQuarter);
  EXPECT_NE(screen().activeInstance(), nullptr) << "no auto-hide: it waits for input";

  TapOn(fading->gameObject());
  // The count starts from this time, so it is read right after the tap and before any of the long
  // frames.
  const float shownAt = screen().activationTime();
  // 12 x 0.25 s = 3.0 s, which must still show the tip. The thirteenth frame makes it 3.25 s and
  // closes it, so the comparison has to be "greater than" and not "at least".
  Step(12, kQuarter);  // exactly 3.0 s of game time
  ASSERT_FLOAT_EQ(Time::time() - shownAt, 3.0f);
  EXPECT_NE(screen().activeInstance(), nullptr) << "3.0 s is not more than 3.0 s";
  Step(1, kQuarter);
  EXPECT_EQ(screen().activeInstance(), nullptr);

  // With the game time stopped the count stands still.
  TapOn(fading->gameObject());
  // The 40 frames that follow would be 10 s at normal speed but add nothing to the game time.
  Time::SetTimeScale(0.0f);
  Step(40, kQuarter);
  EXPECT_NE(screen().activeInstance(), nullptr);
  Time::SetTimeScale(1.0f);
  // The full 13 frames are needed again, 3.25 s, since nothing was counted while the time stood
  // still.
  Step(13, kQuarter);
  EXPECT_EQ(screen().activeInstance(), nullptr);
}

// Separates a drag from a tap, and then a tap from a call by code. The widget is a child of a list
// that takes drags, so a drag begun on the entry goes to the list.
TEST_F(TooltipsTest, ADragAcrossAWidgetOpensNothingAndExternalControlIgnoresTaps) {
  ASSERT_NE(OpenTooltips(), nullptr);
  GameObject* list = GameObject::Create("List", canvas);
  list->AddComponent<RectTransform>()->SetSizeDelta({800, 400});
  (void)list->AddComponent<DragCatcher>();
  Image* widget = Widget("Entry", {0, 0}, {300, 120}, list);
  TooltipsTrigger* trigger = Tip(widget, TooltipsType::OneLiner, "entry");
  ASSERT_TRUE(UITestDriver::DragPath("Canvas/List/Entry", {40.0f, 0.0f}));
  Step();
  EXPECT_TRUE(Hidden(TooltipsType::OneLiner));
  // Besides the hidden panel, the screen must hold no trigger waiting to be shown, or the tip
  // would appear a frame later.
  EXPECT_EQ(screen().waitingTrigger(), nullptr);

  trigger->SetExternalControl(true);
  TapOn(widget->gameObject());
  EXPECT_TRUE(Hidden(TooltipsType::OneLiner));
  // With external control on, the tap above was ignored and this call is what asks for the tip.
  // The step after it lets the screen act on the request.
  trigger->TriggerExternally();
  Step();
  EXPECT_TRUE(Shown(TooltipsType::OneLiner));
}

// Checks the placement as plain arithmetic on a static function, without opening the screen.
// Positions are centres with y pointing up, and the last argument is the gap of 3 between widget
// and panel.
TEST_F(TooltipsTest, APanelHangsBelowItsWidgetFlipsAboveNearTheBottomAndStaysInsideTheSides) {
  // Canvas 1920 x 1080: x from -960 to 960, y from -540 to 540.
  const glm::vec2 canvasSize{1920.0f, 1080.0f};
  struct Case {
    const char* what;
    // The extents are half the widget's size, while size is the panel's full size. For the first
    // case this gives 100 - 30 - 100 - 3 = -33: widget centre, its half height, half the panel's
    // height, and the gap.
    glm::vec2 centre, extents, size;
    float horizontalOffset;
    glm::vec2 expected;
  };
  // The flip lies between the second and third case. With the widget at -187 the panel's bottom
  // edge is at -420, 120 above the canvas bottom of -540, and it stays. At -188 the edge would be
  // at -421, 119 above, and the panel goes to -55 instead. At the sides the centre is held at 960
  // - 200 = 760 from the middle. A panel 2000 wide cannot fit, so its right edge is aligned and
  // its left edge reaches -1040.
  for (const Case c : {
           Case{"below", {0, 100}, {60, 30}, {400, 200}, 0, {0, 100 - 30 - 100 - 3}},
           Case{"bottom edge 120 above the canvas bottom: stays below",
                {0, -187},
                {60, 30},
                {400, 200},
                0,
                {0, -187 - 30 - 100 - 3}},
           Case{"bottom edge 121 above: flips above", {0, -188}, {60, 30}, {400, 200}, 0, {0, -188 + 30 + 100 + 3}},
           Case{"pushed right at the left edge", {-900, 0}, {40, 30}, {400, 200}, 0, {-760, -133}},
           Case{"pushed left at the right edge", {900, 0}, {40, 30}, {400, 200}, 0, {760, -133}},
           Case{"the horizontal offset counts", {0, 0}, {40, 30}, {400, 200}, 50, {50, -133}},
           Case{"wider than the canvas: its right edge on the canvas's",
                {0, 0},
                {40, 30},
                {2000, 200},
                0,
                {960 - 1000, -133}},
       }) {
    // Exact comparison works because the values are whole numbers that a float holds without
    // rounding.
    EXPECT_EQ(TooltipsInstance::PlaceBeside(c.centre, c.extents, c.size, canvasSize, c.horizontalOffset, 3.0f),
              c.expected)
        << c.what;
  }
}

// Checks the same placement rules on real panels, whose size comes from their text and whose
// position is moved by springs.
TEST_F(TooltipsTest, ATappedWidgetNearTheBottomGetsItsTipAboveAndOneAtTheSideStaysOnTheCanvas) {
  ASSERT_NE(OpenTooltips(), nullptr);
  Image* low = Widget("Low", {0, -500});
  Tip(low, TooltipsType::OneLiner, "low");
  TapOn(low->gameObject());
  Step(30);  // the springs settle
  RectTransform* panel = Panel(TooltipsType::OneLiner)->root();
  const UIRect placed = panel->CanvasRect();
  // The widget is 60 high, so its top edge is at -470 and the panel's bottom edge belongs at -467.
  // The y of CanvasRect is the lower edge.
  EXPECT_FLOAT_EQ(placed.y, -500 + 30 + 3) << "above the widget, the gap between";

  Image* left = Widget("Left", {-950, 0}, {20, 20});
  Tip(left, TooltipsType::ContentOnly, "a text at the very left of the screen");
  TapOn(left->gameObject());
  Step(30);
  const UIRect side = Panel(TooltipsType::ContentOnly)->root()->CanvasRect();
  // The widget reaches from -960 to -940. A panel centred on it would stick out to the left, so it
  // is pushed until its left edge meets the canvas edge.
  EXPECT_FLOAT_EQ(side.x, -960.0f);
  EXPECT_LT(side.y + side.height, 0.0f) << "below the widget";
}

// Destroys the trigger at two different moments: after the screen has queued the show on the
// panel, and earlier, when the tap has been delivered but the screen has not ticked yet. Neither
// may leave a tip open for a dead widget.
TEST_F(TooltipsTest, ATriggerDestroyedWhileItsShowIsPendingTurnsTheShowIntoAHide) {
  ASSERT_NE(OpenTooltips(), nullptr);
  Image* widget = Widget("Short-lived", {0, 0});
  Tip(widget, TooltipsType::ContentOnly, "gone soon");
  TapOn(widget->gameObject());
  ASSERT_TRUE(Panel(TooltipsType::ContentOnly)->showPending());
  // Destroyed immediately, so that the trigger is already gone when the next frame comes to carry
  // out the pending show.
  Object::DestroyImmediate(&widget->gameObject());
  Step();
  TooltipsInstance* panel = Panel(TooltipsType::ContentOnly);
  EXPECT_FALSE(panel->showPending());
  EXPECT_GT(panel->hidePending(), 0.0f);
  Step(5);
  EXPECT_TRUE(Hidden(TooltipsType::ContentOnly));

  // Destroyed before the screen's tick: the tap is dropped.
  Image* other = Widget("Other", {0, 0});
  Tip(other, TooltipsType::ContentOnly, "never");
  UITestDriver::TapPath("Canvas/Other");
  // Processes the tap's events without running a whole frame. Step would also tick the screen,
  // which would take up the trigger before it is destroyed.
  EventSystem::Process();
  Object::DestroyImmediate(&other->gameObject());
  Step();
  EXPECT_EQ(screen().waitingTrigger(), nullptr);
  EXPECT_TRUE(Hidden(TooltipsType::ContentOnly));
}

// The provider counts its own calls, so the test can tell a refresh in each frame from a text that
// was fetched once.
TEST_F(TooltipsTest, ADynamicTriggerRefreshesItsTextEveryFrameWhileItLives) {
  ASSERT_NE(OpenTooltips(), nullptr);
  Image* widget = Widget("Clock", {0, 0});
  // The counter is shared between the test and the provider stored in the trigger, so it lives as
  // long as either of them needs it.
  auto ticks = std::make_shared<int>(0);
  TooltipsTrigger* trigger = Tip(widget, TooltipsType::OneLiner);
  trigger->SetContentProvider([ticks] { return "tick " + std::to_string(++*ticks); });
  EXPECT_TRUE(trigger->isDynamic());
  TapOn(widget->gameObject());
  // Showing the tip may call the provider as well, so the count is taken after the tap and just
  // the three frames that follow are measured.
  const int afterShow = *ticks;
  Step(3);
  EXPECT_EQ(*ticks, afterShow + 3);
  EXPECT_EQ(PanelText(TooltipsType::OneLiner, "Content"), "tick " + std::to_string(*ticks));
}

TEST_F(TooltipsTest, AMenuMakesOneButtonPerOptionAndReportsTheTappedIndex) {
  ASSERT_NE(OpenTooltips(), nullptr);
  Image* widget = Widget("More", {0, 200});
  TooltipsTrigger* trigger = Tip(widget, TooltipsType::Menu);
  // The provider replaces the whole list instead of appending, so repeated calls leave three
  // options.
  trigger->SetOptionProvider([](std::vector<std::string>& options) { options = {"Profile", "Chat", "Block"}; });
  std::vector<int> tapped;
  trigger->SetMenuCallback([&tapped](int index) { tapped.push_back(index); });
  TapOn(widget->gameObject());
  Step(10);
  // The cast is unchecked and relies on the Menu kind being served by a TooltipsInstanceMenu.
  auto* menu = static_cast<TooltipsInstanceMenu*>(Panel(TooltipsType::Menu));
  ASSERT_EQ(menu->buttons().size(), 3u) << "rebuilt every frame, never piled up";
  // Fetched after the ten steps and right before the tap. The buttons are rebuilt every frame, so
  // a pointer kept from an earlier frame could refer to a destroyed one.
  GameObject* chat = menu->buttons()[1].Get();
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(ExtensionFunctions::FindInChildren<Text>(chat, "Label")->text(), "Chat");
  TapOn(*chat);
  // Indices count from zero, so "Chat", the second option, reports 1. The report arrives although
  // the press of the same tap has already closed the menu.
  EXPECT_EQ(tapped, std::vector<int>{1});
  EXPECT_EQ(screen().activeInstance(), nullptr) << "the tap's press closed the menu";
}

// Uses two loadouts with an empty slot, one of type 10 that is locked and one of type 0 that may
// change, and taps the change button on both.
TEST_F(TooltipsTest, ASkillSlotShowsItsSkillOrTheEmptySlotAndAChangeOnALockedLoadoutSaysSo) {
  ASSERT_NE(OpenTooltips(), nullptr);
  DataStructure::PawnLoadoutInstance record;
  record.mType = 10;  // a saved template: not to be changed here
  const int32_t locked = LocalPlayer::AddLoadout(record)->id();
  Image* widget = Widget("Slot", {0, 200});
  TooltipsTrigger* trigger = Tip(widget, TooltipsType::Skill);
  // The first parameter carries the id of the loadout, and replacing it later points the same
  // trigger at the second one.
  trigger->SetParam1(locked);
  trigger->SetParam2(1);
  trigger->SetParam3(0);
  TapOn(widget->gameObject());
  Step();
  EXPECT_EQ(PanelText(TooltipsType::Skill, "Caption"), "Empty skill slot");
  EXPECT_EQ(PanelText(TooltipsType::Skill, "Content"), "");
  // For an empty slot the button reads "Equip" and not "Change".
  EXPECT_EQ(PanelText(TooltipsType::Skill, "Label"), "Equip");

  ASSERT_TRUE(Tap("Tooltips/Skill/ButtonChange"));
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->gameObject().Find("Window/TextField")->GetComponent<Text>()->text(),
            "This loadout cannot be changed.");

  // A loadout that may change would open the skill change screen, which this build
  // lacks: logged once, nothing opened.
  box->Close(0.0f);
  // The record is reused with another type. The popup had to be closed before, since the end of
  // the test expects none to be open.
  record.mType = 0;
  trigger->SetParam1(LocalPlayer::AddLoadout(record)->id());
  TapOn(widget->gameObject());
  Step();
  LogCapture log;
  ASSERT_TRUE(Tap("Tooltips/Skill/ButtonChange"));
  TapOn(widget->gameObject());
  Step();
  ASSERT_TRUE(Tap("Tooltips/Skill/ButtonChange"));
  int reports = 0;
  // The comparison yields 0 or 1, so the sum counts the entries that mention the screen.
  for (const auto& entry : log.Entries()) reports += entry.message.find("UISystemChangeSkill") != std::string::npos;
  // The change button is tapped twice under this capture, so a report per tap would make 2 and
  // fail.
  EXPECT_LE(reports, 1);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
}

// ---- Gem sockets --------------------------------------------------------------------

class GemTooltipsTest : public TooltipsTest {
 protected:
  static constexpr int32_t kCoreStone = 70100;  // a core star stone of the sample tables
  static constexpr int32_t kStone = 70101;      // a socket stone
  GemTooltipsTest() {
    Localization::Load(
        "gem_socket=Star stone socket\ngem_unlock_explain=Opens at hero level {0}.\n"
        "gem_upgrade=Upgrade\ngem_reinforce=Refine\nlevel_expression_common=Level {0}\n"
        "gear_name_70101=Ember Shard\n");
    // The sample tables hold the heroes and stones that the tests refer to by number, so they are
    // loaded before any record is created.
    LoadSampleTables();
    // The player cache: the loadouts find their heroes and gear through it.
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
  }
  // Runs before the base destructor, so the tables are emptied first and LocalPlayer is cleared
  // after them.
  ~GemTooltipsTest() override { Table::ClearAll(); }

  // A level-50 hero (two sockets open beside the core) with a stone in socket 1.
  int32_t LoadoutWithStone(int16_t type = 0) {
    // Hero and stone are added first because the loadout refers to both by id. Fresh ids are drawn
    // on each call, so a test may build several loadouts side by side.
    DataStructure::PawnInstance pi;
    pi.mID = LocalPlayer::NextPawnID();
    pi.mKind = 101;
    pi.mRarity = 3;
    pi.mLevel = 50;
    LocalPlayer::AddPawn(pi);
    DataStructure::GearInstance gi;
    gi.mID = LocalPlayer::NextGearID();
    gi.mKind = kStone;
    gi.mLevel = 1;
    LocalPlayer::AddGear(gi);
    DataStructure::PawnLoadoutInstance record;
    record.mPawnID = pi.mID;
    record.mType = type;
    record.mGears[0] = gi.mID;
    // The index into mGears is not the socket number. Entry 0 holds the stone, and the place
    // stored beside it puts the stone into socket 1.
    record.mGearPlaces[0] = 1;
    return LocalPlayer::AddLoadout(record)->id();
  }
  // The second parameter is the loadout's id and the third the socket. Called again for the same
  // widget, it reuses the trigger and points it at the new loadout.
  TooltipsTrigger* Socket(Image* widget, int32_t loadout, int32_t socket) {
    TooltipsTrigger* trigger = Tip(widget, TooltipsType::Gem);
    trigger->SetParam1(0);
    trigger->SetParam2(loadout);
    trigger->SetParam3(socket);
    return trigger;
  }
  bool ButtonShown(const char* name) {
    // Reads the button's own active flag, whether or not the panel is visible. The button must
    // exist in the Gem panel, since the result is dereferenced.
    return ExtensionFunctions::FindInHierarchy(&Panel(TooltipsType::Gem)->root()->gameObject(), name)->activeSelf();
  }
  float Height(TooltipsType type) { return Panel(type)->root()->rect().height; }
};

// The panel's height follows from what it contains: 254 with a stone, 158 for an empty socket, 128
// for a locked one. An unknown loadout is treated like an empty open socket and not as an error.
TEST_F(GemTooltipsTest, ASocketShowsItsStoneItsEmptyStateOrItsUnlockLevel) {
  ASSERT_NE(OpenTooltips(), nullptr);
  const int32_t loadout = LoadoutWithStone();
  struct Case {
    const char* what;
    int32_t loadout, socket;
    const char* caption;
    const char* content;
    float height;
    bool change, upgrade;
  };
  for (const Case c : {
           Case{"a stone", loadout, 1, "Ember Shard", "", 254, true, true},
           Case{"an empty open socket", loadout, 2, "Star stone socket", "", 158, true, false},
           Case{"a locked socket: past the hero's two open ones", loadout, 3, "Star stone socket",
                "Opens at hero level 60.", 128, false, false},
           Case{"no such loadout: the empty socket", 999, 1, "Star stone socket", "", 158, true, false},
       }) {
    SCOPED_TRACE(c.what);
    Image* widget = Widget("Socket", {0, 200});
    Socket(widget, c.loadout, c.socket);
    TapOn(widget->gameObject());
    ASSERT_TRUE(Shown(TooltipsType::Gem));
    EXPECT_EQ(PanelText(TooltipsType::Gem, "Caption"), c.caption);
    EXPECT_EQ(PanelText(TooltipsType::Gem, "Content"), c.content);
    EXPECT_FLOAT_EQ(Height(TooltipsType::Gem), c.height);
    EXPECT_EQ(ButtonShown("ButtonChange"), c.change);
    EXPECT_EQ(ButtonShown("ButtonUpgrade"), c.upgrade);
    EXPECT_EQ(ButtonShown("ButtonReinforce"), c.upgrade);
    // The gear card: the stone's lines and level, or an empty card.
    GameObject& panel = Panel(TooltipsType::Gem)->root()->gameObject();
    // Just the first case has this height, so it doubles as the mark for a socket with a stone.
    const bool stone = c.height == 254;
    EXPECT_EQ(ExtensionFunctions::FindInHierarchy<RawImage>(&panel, "Icon")->enabled(), stone);
    Text* level = ExtensionFunctions::FindInHierarchy<Text>(&panel, "Level");
    EXPECT_EQ(level->enabled(), stone);
    if (stone) {
      // The stone was stored with mLevel 1 and is displayed as level 0.
      EXPECT_EQ(level->text(), "Level 0");
    }
    TapNothing();
    // Six steps use up the 0.5 s of the hide, so the next round starts from a hidden panel.
    Step(6);
    Object::DestroyImmediate(&widget->gameObject());
  }
}

TEST_F(GemTooltipsTest, ChangeOnALockedLoadoutSaysSoAndTheGemButtonsOpenTheirScreensByName) {
  ASSERT_NE(OpenTooltips(), nullptr);
  Image* widget = Widget("Socket", {0, 200});
  Socket(widget, LoadoutWithStone(10), 1);
  TapOn(widget->gameObject());
  ASSERT_TRUE(Tap("Tooltips/Gem/ButtonChange"));
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  box->Close(0.0f);

  // The same widget now gets an unlocked loadout with its own hero and stone, so the change button
  // no longer leads to the popup.
  Socket(widget, LoadoutWithStone(0), 1);
  LogCapture log;
  for (int round = 0; round < 2; ++round) {
    for (const char* button : {"ButtonChange", "ButtonUpgrade", "ButtonReinforce"}) {
      // The press on a button closes the panel, so the widget has to be tapped again before the
      // next button can be reached.
      TapOn(widget->gameObject());
      ASSERT_TRUE(Tap(std::string("Tooltips/Gem/") + button)) << button;
    }
  }
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  // The gem screens are not registered in this binary: each tap asks for its screen by
  // name and the registration point reports it absent.
  for (const char* screen : {"UISystemChangeGem", "UISystemGemUpgrade", "UISystemGemReinforce"}) {
    int reports = 0;
    for (const auto& entry : log.Entries()) reports += entry.message.find(screen) != std::string::npos;
    // Two rounds make two reports for each screen. Unlike the skill change screen above, these
    // requests are reported every time and not once.
    EXPECT_EQ(reports, 2) << screen;
  }
}

// The legion kind has a panel of its own. Its hero is looked up by a number that was never set up
// here, and the panel must still open in a usable state.
TEST_F(GemTooltipsTest, ALegionSocketWithoutItsHeroShowsTheEmptySocketWithoutButtons) {
  ASSERT_NE(OpenTooltips(), nullptr);
  Image* widget = Widget("Socket", {0, 200});
  TooltipsTrigger* trigger = Tip(widget, TooltipsType::LegionGem);
  trigger->SetParam2(4242);
  trigger->SetParam3(1);
  TapOn(widget->gameObject());
  ASSERT_TRUE(Shown(TooltipsType::LegionGem));
  EXPECT_EQ(PanelText(TooltipsType::LegionGem, "Caption"), "Star stone socket");
  EXPECT_FLOAT_EQ(Height(TooltipsType::LegionGem), 158.0f);
  // The button is absent from this panel and not just inactive, so the test looks for null.
  // ButtonShown would not do, as it reads the Gem panel.
  EXPECT_EQ(ExtensionFunctions::FindInHierarchy(&Panel(TooltipsType::LegionGem)->root()->gameObject(), "ButtonChange"),
            nullptr);
}

}  // namespace

// The popup box on its shipped template: button layouts, the protection countdown on
// unscaled time, stacking, labels, the end-of-day countdown line and the answers.

#include "ui/framework/UISystemPopupBox.h"

#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "model/MerchHelperAccount.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "platform/Transform.h"
#include "support/TempFolder.h"
#include "ui/framework/ScreenDump.h"

namespace {

const char* const kOK = "Window/ButtonLayout/ButtonOK";
const char* const kCancel = "Window/ButtonLayout/ButtonCancel";

class PopupBoxTest : public ScreenTest {
 protected:
  static std::string Label(const UISystemPopupBox& box, const std::string& button) {
    return box.gameObject().Find(button + "/Label")->GetComponent<Text>()->text();
  }
  static bool Shown(const UISystemPopupBox& box, const char* path) {
    return box.gameObject().Find(path)->activeInHierarchy();
  }
  static Button& ButtonAt(const UISystemPopupBox& box, const char* path) {
    return *box.gameObject().Find(path)->GetComponent<Button>();
  }
  static std::string TextAt(const UISystemPopupBox& box, const char* path) {
    return box.gameObject().Find(path)->GetComponent<Text>()->text();
  }

  // Counts of each answer of one box.
  struct Answers {
    int ok = 0, cancel = 0;
    std::vector<bool> decisions;
  };
  static std::shared_ptr<Answers> Listen(UISystemPopupBox& box) {
    auto answers = std::make_shared<Answers>();
    box.OnOK.AddListener([answers] { ++answers->ok; });
    box.OnCancel.AddListener([answers] { ++answers->cancel; });
    box.OnDecision.AddListener([answers](bool yes) { answers->decisions.push_back(yes); });
    return answers;
  }
};

TEST_F(PopupBoxTest, ButtonLayoutsShowTheirButtonsAndLabels) {
  struct Case {
    int layout;  // 0: no SetButtonLayout at all
    bool cancelShown;
    const char* okLabel;
  };
  for (const Case c :
       {Case{0, true, "OK"}, Case{1, false, "OK"}, Case{2, true, "OK"}, Case{3, true, "Go"}, Case{7, true, "OK"}}) {
    UISystemPopupBox* box = UISystemPopupBox::Show("Question?");
    ASSERT_NE(box, nullptr);
    if (c.layout) box->SetButtonLayout(c.layout);
    Step();
    EXPECT_TRUE(Shown(*box, kOK)) << c.layout;
    EXPECT_EQ(Shown(*box, kCancel), c.cancelShown) << c.layout;
    EXPECT_EQ(Label(*box, kOK), c.okLabel) << c.layout;
    EXPECT_EQ(Label(*box, kCancel), "Cancel") << c.layout;
    box->Close(0.0f);
    Step();
  }
}

// The labels read in the current language from the frame the box opens, set-up chained
// after Show included, not only once the start sequence has run.
TEST_F(PopupBoxTest, LabelsAreInTheCurrentLanguageFromTheFrameTheBoxOpens) {
  Localization::Load("ok=确定\ncancel=取消\naction_goto=前往");
  UISystemPopupBox* plain = UISystemPopupBox::Show("?");
  UISystemPopupBox* goTo = UISystemPopupBox::Show("?")->SetButtonLayout(3);
  UISystemPopupBox* guarded = UISystemPopupBox::Show("?")->SetProtectAgainstMistake();
  for (int frame = 0; frame < 2; ++frame) {
    EXPECT_EQ(Label(*plain, kOK), "确定") << frame;
    EXPECT_EQ(Label(*plain, kCancel), "取消") << frame;
    EXPECT_EQ(Label(*goTo, kOK), "前往") << frame;
    EXPECT_EQ(Label(*guarded, kOK), "4") << frame;
    Step(1, 0.0f);
  }
}

TEST_F(PopupBoxTest, TextGoesToTheRichOrThePlainLabel) {
  UISystemPopupBox* rich = UISystemPopupBox::Show("<b>Rich</b>", true);
  EXPECT_EQ(TextAt(*rich, "Window/TextField"), "<b>Rich</b>");
  EXPECT_EQ(TextAt(*rich, "Window/Text"), "");
  UISystemPopupBox* plain = UISystemPopupBox::Show("Plain", false);
  EXPECT_EQ(TextAt(*plain, "Window/TextField"), "");
  EXPECT_EQ(TextAt(*plain, "Window/Text"), "Plain");
}

// The box sits under the main canvas and is a listed screen; the template sets
// nonValueChanging, so closing it leaves the screen below unbothered.
TEST_F(PopupBoxTest, ShowBuildsAListedScreenUnderTheMainCanvas) {
  UISystemPopupBox* box = UISystemPopupBox::Show("Hello");
  EXPECT_EQ(box->gameObject().parent(), canvas);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), box);
  EXPECT_TRUE(box->nonValueChanging);
  EXPECT_EQ(box->usage, UISystem::Usage::AsPrefab);
}

// Without a main canvas (a battle's scenes) the box is a root with a canvas of its own,
// drawn over the rest, and its OK answers a tap.
TEST_F(PopupBoxTest, WithoutAMainCanvasTheBoxHasItsOwnAndTakesTaps) {
  Object::DestroyImmediate(canvas);
  canvas = nullptr;
  UIStatics::ResetCanvas();
  UISystemPopupBox* box = UISystemPopupBox::Show("The replay has ended.");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->gameObject().parent(), nullptr);
  const Canvas* own = box->gameObject().GetComponent<Canvas>();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->sortingOrder(), UISystemPopupBox::kOwnCanvasSortingOrder);
  const auto answers = Listen(*box);
  Step(12);
  ASSERT_TRUE(Tap(box->gameObject().Path() + "/" + kOK));
  EXPECT_EQ(answers->ok, 1);
}

// A price the account cannot pay opens the shortage box the framework installs: one
// button, the money's name in the text, and the screen beneath refreshes on its close.
TEST_F(PopupBoxTest, AnUnaffordablePriceOpensTheOneButtonShortageBox) {
  Localization::Parse("purchase_not_enough_money=Not enough {0}\nmoney_1=gold\n");
  EXPECT_FALSE(MerchHelper::Affordable(int16_t{1}, 100, false));
  Step();
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr) << "no box unless asked for";

  EXPECT_FALSE(MerchHelper::Affordable(int16_t{1}, 100, true));
  Step();
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(TextAt(*box, "Window/TextField"), "Not enough gold");
  EXPECT_TRUE(Shown(*box, kOK));
  EXPECT_FALSE(Shown(*box, kCancel));
  EXPECT_FALSE(box->nonValueChanging);
}

// The countdown runs on unscaled time: a paused game (time scale 0) does not hold it
// back. OK takes no tap while protected; it is interactive again, and shows its text,
// in the very tick in which the countdown runs out.
TEST_F(PopupBoxTest, ProtectionCountsDownOnUnscaledTimeAndFreesOKInTheSameTick) {
  Time::SetTimeScale(0.0f);
  UISystemPopupBox* box = UISystemPopupBox::Show("Sure?")->SetProtectAgainstMistake();
  auto answers = Listen(*box);
  std::vector<std::string> labels;
  for (int frame = 0; frame < 20 && box->protectedAgainstMistake(); ++frame) {
    Step(1, 0.3f);
    const std::string label = Label(*box, kOK);
    if (labels.empty() || labels.back() != label) labels.push_back(label);
    EXPECT_EQ(ButtonAt(*box, kOK).interactable(), label == "OK") << label;
    if (label == "1") {
      Tap(std::string("PopupBox(Clone)/") + kOK);
      EXPECT_EQ(answers->ok, 0);
    }
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"4", "3", "2", "1", "OK"}));
  EXPECT_FALSE(box->protectedAgainstMistake());
  Tap(std::string("PopupBox(Clone)/") + kOK);
  EXPECT_EQ(answers->ok, 1);
}

// A second box opens above the first; a tap lands on the top one, and answering it
// leaves the first open and unanswered.
TEST_F(PopupBoxTest, SecondBoxIsOnTopAndAnsweringItLeavesTheFirstOpen) {
  UISystemPopupBox* first = UISystemPopupBox::Show("First");
  UISystemPopupBox* second = UISystemPopupBox::Show("Second");
  auto firstAnswers = Listen(*first);
  auto secondAnswers = Listen(*second);
  Step();
  EXPECT_EQ(UISystem::count(), 2);
  EXPECT_EQ(UISystem::GetTopAny(), second);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), second);

  TapOn(*second->gameObject().Find(kOK));  // both OK buttons lie on the same spot
  EXPECT_EQ(secondAnswers->ok, 1);
  EXPECT_EQ(firstAnswers->ok, 0);
  EXPECT_TRUE(second->closing());
  EXPECT_FALSE(first->closing());
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), first);

  TapOn(*first->gameObject().Find(kOK));
  EXPECT_EQ(firstAnswers->ok, 1);
  EXPECT_EQ(UISystem::count(), 0);
}

TEST_F(PopupBoxTest, LaterOKLabelWinsOverLayoutThree) {
  UISystemPopupBox* box = UISystemPopupBox::Show("Go there?")->SetButtonLayout(3);
  box->SetButtonOKLable("Buy");
  Step();
  EXPECT_EQ(Label(*box, kOK), "Buy");
  box->SetButtonCancelLabel("Later");
  EXPECT_EQ(Label(*box, kCancel), "Later");
}

// OK and Cancel each answer once, in the order OnOK or OnCancel, then OnDecision; the
// box closes, and a second tap in the same frame (a double tap) answers nothing more.
TEST_F(PopupBoxTest, EachButtonAnswersOnceAndClosesTheBox) {
  struct Case {
    const char* button;
    int ok, cancel;
    bool decision;
  };
  for (const Case c : {Case{kOK, 1, 0, true}, Case{kCancel, 0, 1, false}}) {
    UISystemPopupBox* box = UISystemPopupBox::Show("Answer")->SetButtonLayout(2);
    std::vector<std::string> order;
    box->OnOK.AddListener([&order] { order.push_back("ok"); });
    box->OnCancel.AddListener([&order] { order.push_back("cancel"); });
    box->OnDecision.AddListener([&order](bool) { order.push_back("decision"); });
    auto answers = Listen(*box);
    Step();
    const std::string path = std::string("PopupBox(Clone)/") + c.button;
    UITestDriver::TapPath(path);
    UITestDriver::TapPath(path);
    Step();
    EXPECT_EQ(answers->ok, c.ok) << c.button;
    EXPECT_EQ(answers->cancel, c.cancel) << c.button;
    EXPECT_EQ(answers->decisions, std::vector<bool>{c.decision}) << c.button;
    EXPECT_EQ(order, (std::vector<std::string>{c.ok ? "ok" : "cancel", "decision"})) << c.button;
    EXPECT_TRUE(box->closing());
    EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
    // A click raised from code after the close answers nothing either.
    ButtonAt(*box, c.button).onClick().Invoke();
    EXPECT_EQ(answers->decisions.size(), 1u) << c.button;
    Ref<GameObject> object(&box->gameObject());
    StepUntil(Time::unscaledTime() + 2.1f);
    EXPECT_FALSE(object) << "destroyed 2 s after the answer";
  }
}

TEST_F(PopupBoxTest, ToggleReportsItsStateAndLeavesTheBoxOpen) {
  UISystemPopupBox* box = UISystemPopupBox::Show("Again?");
  EXPECT_FALSE(Shown(*box, "Window/ToggleButton"));
  box->SetToggleActive("Do not ask again");
  std::vector<bool> states;
  box->OnTapToggle.AddListener([&states](bool on) { states.push_back(on); });
  Step();
  EXPECT_TRUE(Shown(*box, "Window/ToggleButton"));
  EXPECT_EQ(TextAt(*box, "Window/ToggleButton/Label"), "Do not ask again");
  Tap("PopupBox(Clone)/Window/ToggleButton");
  Tap("PopupBox(Clone)/Window/ToggleButton");
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
  EXPECT_FALSE(box->closing());
}

// The line under the message counts down to the end of the server day on the server
// clock, and reads "-" once the end has passed. Boxes with the plain label never show it.
TEST_F(PopupBoxTest, CountdownLineRunsToTheEndOfTheServerDay) {
  auto clock = std::make_shared<FakeClock>();
  Clock::Install(clock);
  ServerReplication::Reset();
  ServerReplication::RecordServerTime(1'000'000);
  {
    // The calendar push carries the day's end: 1 h 1 min 1 s from now.
    std::vector<uint8_t> body = {1, 0, 0, 0};
    const int64_t end = 1'000'000 + 3661;
    for (int i = 0; i < 8; ++i) body.push_back(static_cast<uint8_t>(end >> (8 * i)));
    for (int i = 0; i < 12; ++i) body.push_back(0);
    NetReader reader(body);
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }
  UISystemPopupBox* rich = UISystemPopupBox::Show("Offer", true, true);
  UISystemPopupBox* plain = UISystemPopupBox::Show("Offer", false, true);
  Step();
  EXPECT_EQ(TextAt(*rich, "Window/TextField"), "Offer\n\nEnds in:01:01:01");
  clock->Advance(3661 - 9);
  Step();
  EXPECT_EQ(TextAt(*rich, "Window/TextField"), "Offer\n\nEnds in:00:00:09");
  clock->Advance(10);
  Step();
  EXPECT_EQ(TextAt(*rich, "Window/TextField"), "Offer\n\nEnds in:-");
  EXPECT_EQ(TextAt(*plain, "Window/Text"), "Offer");
  EXPECT_EQ(plain->remainingTimeLabel(), "");
  ServerReplication::Reset();
  Clock::InstallSystem();
}

TEST_F(PopupBoxTest, DumpListsTheScreensAndTheTopBoxsTextsAndButtons) {
  UISystemPopupBox::Show("Below");
  UISystemPopupBox::Show("Line one\nline <b>two</b>")->SetButtonLayout(1)->SetProtectAgainstMistake();
  Step();
  EXPECT_EQ(ScreenDump::Render(),
            "open 0: PopupBox(Clone) (UISystemPopupBox)\n"
            "open 1: PopupBox(Clone) (UISystemPopupBox)\n"
            "top PopupBox(Clone) (UISystemPopupBox)\n"
            "  text Window/TextField \"Line one\\nline two\"\n"
            "  button Window/ButtonLayout/ButtonOK \"4\" not interactable\n");
  UISystem::CloseAll();
  EXPECT_EQ(ScreenDump::Render(), "no screens\n");
}

// A missing template opens nothing and says so; callers get null, not a crash.
TEST_F(PopupBoxTest, MissingTemplateOpensNothing) {
  TempFolder empty("popup");
  Resources::SetRoot(empty.path());
  LogCapture log;
  EXPECT_EQ(UISystemPopupBox::Show("Lost"), nullptr);
  EXPECT_TRUE(log.Contains("\"Lost\" not shown"));
  EXPECT_EQ(UISystem::count(), 0);
}

}  // namespace

namespace {

// Init makes the backdrop and the window transparent; the template's transition brings
// them in to the backdrop's dim black (its "#000000B0") and takes them out on close, on
// unscaled time.
TEST_F(PopupBoxTest, TransitionBringsTheWindowAndTheBackdropInAndTakesThemOut) {
  Time::SetTimeScale(0.0f);
  UISystemPopupBox* box = UISystemPopupBox::Show("Hello");
  const GameObject& root = box->gameObject();
  const CanvasGroup& window = *root.GetComponentAt<CanvasGroup>("Window");
  const Image& backdrop = *root.GetComponentAt<Image>("Background");
  const float dim = 176.0f / 255.0f;
  EXPECT_EQ(window.alpha(), 0.0f);
  EXPECT_EQ(backdrop.color().w, 0.0f);
  Step(2, 1.0f / 60.0f);  // the start sequence sets the trigger, the next advance enters the transition
  EXPECT_GT(window.alpha(), 0.0f);
  EXPECT_LT(window.alpha(), 0.5f);
  EXPECT_LT(backdrop.color().w, dim * 0.5f);
  Step(30, 1.0f / 60.0f);
  EXPECT_EQ(window.alpha(), 1.0f);
  EXPECT_EQ(backdrop.color(), glm::vec4(0.0f, 0.0f, 0.0f, dim));
  EXPECT_EQ(root.Find("Window")->transform().localScale(), glm::vec3(1.0f));

  box->Close(2.0f);
  Step(30, 1.0f / 60.0f);
  EXPECT_EQ(window.alpha(), 0.0f);
  EXPECT_EQ(backdrop.color().w, 0.0f);
  Time::SetTimeScale(1.0f);
}

}  // namespace

// The story dialogue over a main canvas: how a line is taken apart (portrait description,
// annotations, inserted keys and their caps, characters not bytes), typing per frame with
// pauses, speed changes and the language's scale, taps and the skip, the box animator's
// triggers in order, the portraits a conversation brings on and sends off (over the
// sample heroes' real models), malformed lines, and the prologue that plays five lines
// without a skip and then asks for exactly one battle.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/BattlePresentationComponents.h"
#include "battle/presentation/DialoguePortrait.h"
#include "core/ABM.h"
#include "core/Localization.h"
#include "platform/Animator.h"
#include "platform/AppFolders.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "support/SampleTables.h"
#include "support/TempFolder.h"
#include "tables/Table.h"
#include "tutorial/Prologue.h"
#include "tutorial/UISystemDialogueSequence.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/ScreenFixture.h"

namespace dialogue_sequence_tests {

using Sequence = UISystemDialogueSequence;
using Anim = Sequence::DialogueAnimation;

// Chinese types at the plain rate: 14 characters a second, 3.5 in a quarter second.
constexpr float kQuarter = 0.25f;

// Drives a real dialogue sequence through its public calls and compares the shown text, box
// triggers, portraits and log with exact values. Each test begins a conversation through Begin,
// then moves it in one of two ways: Tick feeds a single sequence a chosen time, while Step runs
// the whole scene, which timers and delayed removal depend on. OnTap first completes a line still
// being typed, and only the next tap moves on, which is why the tests tap in pairs. Tables, texts,
// bundles and animator records are global, so the constructor fills or empties them and the
// destructor clears the tables, folders and bundles.
class DialogueSequenceTest : public ScreenTest {
 protected:
  // Animator records are cleared last, so nothing recorded during the setup can show up in a
  // test's first BoxTriggers call.
  DialogueSequenceTest() {
    RegisterBattlePresentationComponents();
    Sequence::Register();
    Prologue::Register();
    LoadSampleTables();
    UseLanguage(SystemLanguage::ChineseSimplified);
    Animator::ClearRecords();
  }
  // Choosing a language loads its texts: the test's own are loaded again over them.
  static void UseLanguage(SystemLanguage language) {
    Localization::SetLanguage(language);
    // The k and 390 entries hold whole lines with their slot prefix, to be looked up by key; hero,
    // loop, pair and ping are texts inserted by name from inside a line.
    Localization::Load(
        "dialogue_skip=Skip\npawn_name_101=Aldric\npawn_name_102=Brenna\nhero=[slow]Aldric\nloop=x[loop]\n"
        "pair=[ping]\nping=a[pair]\nk1=-:One\nk2=0[pawn=101]:Two\n39001=-:a\n39002=-:b\n39003=-:c\n39004=-:d\n"
        "39005=-:e\n");
  }
  // The body runs before mFolder is destroyed, so the bundles and the folder paths are let go
  // while the temporary folder still exists.
  ~DialogueSequenceTest() override {
    ABM::Clear();
    AppFolders::Reset();
    Table::ClearAll();
  }

  // The sample data's own bundles, so the portraits build the sample heroes' models.
  void StartSampleBundles() {
    // Both paths must be set before ABM::StartUp, which works from the folders in force at that
    // moment.
    AppFolders::SetStreamingAssetsPath(GAME_SOURCE_DIR "/data/StreamingAssets");
    AppFolders::SetPersistentDataPath(mFolder.path());
    (void)GameObject::Create("ABM")->AddComponent<ABM>();
    ABM::StartUp();
  }

  // With keys set, each entry is a localization key whose text is the line; otherwise the entry is
  // the line itself.
  static Sequence* Begin(std::vector<std::string> lines, bool keys = false) {
    return Sequence::Begin(lines, keys, true);
  }
  // The marker for a missing text component keeps it apart from a line that has shown no character
  // yet, which reads as an empty string.
  static std::string Shown(const Sequence& s) {
    const Text* text = s.gameObject().GetComponentAt<Text>("Box/Content");
    return text ? text->text() : "<none>";
  }
  // Looks at the object's own flag, not at its parents, and a path that finds nothing also reads
  // as inactive.
  static bool Active(const Sequence& s, const char* path) {
    const GameObject* object = s.gameObject().Find(path);
    return object && object->activeSelf();
  }
  // The text box animator's triggers since the last call, in order.
  static std::vector<std::string> BoxTriggers() {
    std::vector<std::string> triggers;
    for (const AnimatorRecord& r : Animator::Records())
      if (r.call == "SetTrigger" && r.target.ends_with("/Box")) triggers.push_back(r.detail);
    // Emptying the records makes each call report only what came after the previous one; it drops
    // the records of other animators too.
    Animator::ClearRecords();
    return triggers;
  }
  static void Ticks(Sequence& s, int n, float dt = kQuarter) {
    for (int i = 0; i < n; ++i) s.Tick(dt);
  }

  TempFolder mFolder{"dialogue"};
};

TEST_F(DialogueSequenceTest, ALineIsTakenApart) {
  struct Case {
    const char* line;
    int slot;  // -2: rejected
    // Null means the line has no description, which is also the result for empty brackets.
    const char* description;
    const char* text;
    // Characters of final text standing before each annotation, in line order: in
    // a[p1.5]b[slow]c[shake]d they are 1, 2 and 3.
    std::vector<int> positions;
  };
  // The insertion cap shows in the numbers: [loop] is replaced four times, each adding one x,
  // while [ping] and [pair] take turns, so four replacements add only two a's. The bracket left at
  // the cap disappears from the text. In the hero case "Aldric is " is 10 characters long, hence
  // position 10 for fast.
  const Case cases[] = {
      {"0[pawn=101,clip=Wave]:Hello", 0, "pawn=101,clip=Wave", "Hello", {}},
      {"1:No description", 1, nullptr, "No description", {}},
      {"-Narration without a colon", -1, nullptr, "-Narration without a colon", {}},
      {"-:a[p1.5]b[slow]c[shake]d", -1, nullptr, "abcd", {1, 2, 3}},
      // Positions count characters, not bytes.
      {"-:你好[p1]世界", -1, nullptr, "你好世界", {2}},
      {"-:one\\ntwo", -1, nullptr, "one\ntwo", {}},
      // An inserted key's own annotations land in its place, before the later ones.
      {"-:[hero] is [fast]here", -1, nullptr, "Aldric is here", {0, 10}},
      // Tolerated: a "]" before any "[", an unclosed "[", empty brackets.
      {"-:a]b[c", -1, nullptr, "a]b[c", {}},
      {"0[]:x[]y", 0, nullptr, "xy", {}},
      // A self-inserting key and two keys naming each other stop at the insertion cap.
      {"-:[loop]", -1, nullptr, "xxxx", {}},
      {"-:[ping]", -1, nullptr, "aa", {}},
      {"7[pawn=101]:bad slot", -2, nullptr, "bad slot", {}},
      {"", -2, nullptr, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Sequence::ParsedLine parsed = Sequence::ParseLine(c.line);
    // A rejected line has no slot and no description, but its text is still filled in and is
    // compared below.
    if (c.slot == -2) {
      EXPECT_FALSE(parsed.slot.has_value());
    } else {
      ASSERT_TRUE(parsed.slot.has_value());
      EXPECT_EQ(*parsed.slot, c.slot);
    }
    EXPECT_EQ(parsed.description.has_value(), c.description != nullptr);
    if (c.description) {
      EXPECT_EQ(*parsed.description, c.description);
    }
    EXPECT_EQ(parsed.text, c.text);
    std::vector<int> positions;
    for (const auto& a : parsed.annotations) positions.push_back(a.mPosition);
    EXPECT_EQ(positions, c.positions);
  }
  const auto parsed = Sequence::ParseLine("-:a[p1.5]b[veryslow]c[sway]");
  // Asserted, not just expected, because the checks below index the first three entries.
  ASSERT_EQ(parsed.annotations.size(), 3u);
  EXPECT_TRUE(parsed.annotations[0].mPause);
  EXPECT_FLOAT_EQ(parsed.annotations[0].mPauseDuration, 1.5f);
  EXPECT_TRUE(parsed.annotations[1].mSpeedChange);
  EXPECT_FLOAT_EQ(parsed.annotations[1].mSpeed, 3.0f);
  EXPECT_EQ(parsed.annotations[2].mAnim, Anim::Sway);
}

TEST_F(DialogueSequenceTest, AnInsertedTextIsCappedInLength) {
  std::string big(3000, 'z');
  // The text names itself, so four insertions could give 12000 characters; the length limit has to
  // cut it. Plain z keeps bytes and characters equal, so size() can be compared directly.
  Localization::Load("big=" + big + "[big]\n");
  const auto parsed = Sequence::ParseLine("-:[big]");
  EXPECT_EQ(parsed.text.size(), Sequence::kMaxTextLength);
}

TEST_F(DialogueSequenceTest, TypesAPrefixEachFramePausingAndChangingSpeedAtItsAnnotations) {
  Sequence* s = Begin({"-:Hello[p1]World", "-:A[slow]BCDEFG"});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Shown(*s), "");
  // A quarter second owes 3.5 characters, so the first frame shows 3. The second reaches the pause
  // after Hello and the rest of that frame is not used. The one-second pause then takes frames 3
  // to 6 whole. Frame 7 types 3 and keeps the half, which makes 4 in frame 8, enough for the last
  // two.
  const std::vector<std::string> frames = {"Hel",   "Hello", "Hello",    "Hello",
                                           "Hello", "Hello", "HelloWor", "HelloWorld"};
  for (size_t i = 0; i < frames.size(); ++i) {
    s->Tick(kQuarter);
    EXPECT_EQ(Shown(*s), frames[i]) << "frame " << i + 1;
  }
  EXPECT_FALSE(s->typing());
  EXPECT_TRUE(Active(*s, "Box/TapNotifier"));

  // 3.5 characters owed, one before "slow": what is left of the frame types at 8 a second.
  s->OnTap();
  EXPECT_FALSE(Active(*s, "Box/TapNotifier"));
  s->Tick(kQuarter);
  EXPECT_EQ(Shown(*s), "A");
  // At 8 characters a second this frame adds 0.25 * 8 = 2, so B and C follow the A at which the
  // speed changed.
  s->Tick(kQuarter);
  EXPECT_EQ(Shown(*s), "ABC");
}

TEST_F(DialogueSequenceTest, OtherLanguagesTypeThreeTimesAsFast) {
  struct Case {
    SystemLanguage language;
    const char* shown;
  };
  // Chinese gives 14 * 0.25 = 3.5, shown as 3 characters; the others give 42 * 0.25 = 10.5, shown
  // as 10. The alphabet is longer than either, so the end of the line cannot hide a wrong rate.
  for (const Case& c : {Case{SystemLanguage::ChineseSimplified, "ABC"}, Case{SystemLanguage::ChineseTraditional, "ABC"},
                        Case{SystemLanguage::English, "ABCDEFGHIJ"}}) {
    SCOPED_TRACE(static_cast<int>(c.language));
    UseLanguage(c.language);
    Sequence* s = Begin({"-:ABCDEFGHIJKLMNOPQRSTUVWXYZ"});
    ASSERT_NE(s, nullptr);
    s->Tick(kQuarter);
    EXPECT_EQ(Shown(*s), c.shown);
    // Removed at once, so the next language starts without the previous sequence in the scene.
    Object::DestroyImmediate(&s->gameObject());
  }
}

TEST_F(DialogueSequenceTest, ATapWhileTypingFiresTheTriggersInOrderAndLeavesTheLastPausePending) {
  Sequence* s = Begin({"-:a[shake]bc[p2]d[rest]e", "-:Next"});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(BoxTriggers(), (std::vector<std::string>{"Rest"})) << "each line starts at rest";
  // The tap shows the whole text, yet the triggers it jumps over still fire in line order, so the
  // box ends in the state the last one sets.
  s->OnTap();
  EXPECT_EQ(Shown(*s), "abcde");
  EXPECT_EQ(BoxTriggers(), (std::vector<std::string>{"Shake", "Rest"}));
  EXPECT_FALSE(s->typing());

  // The next line waits out the two seconds before its first character.
  s->OnTap();
  // Eight quarter seconds use up exactly the two seconds of the pause; the ninth tick owes 3.5
  // characters and shows 3.
  Ticks(*s, 8);
  EXPECT_EQ(Shown(*s), "");
  s->Tick(kQuarter);
  EXPECT_EQ(Shown(*s), "Nex");
}

TEST_F(DialogueSequenceTest, APauseAtTheVeryEndDelaysOnlyTheNextLine) {
  Sequence* s = Begin({"-:ab[p2]", "-:cd"});
  ASSERT_NE(s, nullptr);
  s->Tick(kQuarter);
  EXPECT_EQ(Shown(*s), "ab");
  EXPECT_FALSE(s->typing()) << "the line ends at once";
  s->OnTap();
  // Seven ticks make 1.75 s, still inside the pause. The eighth ends it and the ninth types both
  // characters.
  Ticks(*s, 7);
  EXPECT_EQ(Shown(*s), "");
  Ticks(*s, 2);
  EXPECT_EQ(Shown(*s), "cd");
}

TEST_F(DialogueSequenceTest, RoutedTapsAdvanceAndTheSkipFinishesHalfASecondLater) {
  UseLanguage(SystemLanguage::English);
  // The entries are keys here, so the first sentence shown is "One" and the second "Two".
  Sequence* s = Begin({"k1", "k2", "k1"}, true);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(RegisteredScreen::FindOpen("UISystemDialogueSequence"), s) << "listed under its name";
  EXPECT_EQ(s->gameObject().name(), "DialogueSequence");
  EXPECT_EQ(s->gameObject().GetComponentAt<Text>("ButtonSkip/Label")->text(), "Skip");
  Step(3);
  ASSERT_TRUE(Tap("DialogueSequence/TapArea"));
  // The index counts lines already taken, so it is 2 while the second line shows.
  EXPECT_EQ(s->sentenceIndex(), 2) << "the first line had been typed: the tap showed the second";

  ASSERT_TRUE(Tap("DialogueSequence/ButtonSkip"));
  // Finishing and finished are separate states: the skip sets the first at once, and the second
  // replaces it when the delay has run out.
  EXPECT_TRUE(s->finishing());
  EXPECT_FALSE(s->finished());
  ASSERT_TRUE(Tap("DialogueSequence/TapArea"));
  EXPECT_EQ(s->sentenceIndex(), 2) << "taps are ignored while finishing";
  Step(2);
  EXPECT_FALSE(s->finished());
  Step(4);
  EXPECT_TRUE(s->finished());
  EXPECT_FALSE(s->finishing());
  Step(5);
  EXPECT_TRUE(s->finished()) << "it stays finished until its owner destroys it";
}

TEST_F(DialogueSequenceTest, TheLastLinePassedFinishesAndNoLineBeginsNothing) {
  EXPECT_EQ(Begin({}), nullptr);
  EXPECT_EQ(RegisteredScreen::FindOpen("UISystemDialogueSequence"), nullptr);

  Sequence* s = Begin({"-:x"});
  ASSERT_NE(s, nullptr);
  // The first tap only completes the single character; the second finds no further line and starts
  // the ending.
  s->OnTap();
  EXPECT_FALSE(s->finishing());
  s->OnTap();
  EXPECT_TRUE(s->finishing());
}

TEST_F(DialogueSequenceTest, ALineWithAnotherSlotDigitIsPassedOverWithOneWarning) {
  // Capturing has to start before Begin, since Begin itself passes over the first bad line and
  // warns about it.
  LogCapture log;
  Sequence* s = Begin({"7[pawn=101]:bad", "-:good", "7[pawn=101]:bad"});
  ASSERT_NE(s, nullptr);
  s->OnTap();
  EXPECT_EQ(s->curSentence(), "good");
  s->OnTap();
  EXPECT_TRUE(s->finishing()) << "the second bad line is passed over too, ending the conversation";
  int warnings = 0;
  for (const auto& entry : log.Entries())
    if (entry.message.find("7[pawn=101]:bad") != std::string::npos) ++warnings;
  // The same bad line occurs twice in the conversation but is reported once.
  EXPECT_EQ(warnings, 1);

  Sequence* rejected = Begin({"9:a", "x:b"});
  ASSERT_NE(rejected, nullptr);
  // Begin still returns a sequence here, unlike for an empty list, and it is already finishing
  // before any tap.
  EXPECT_TRUE(rejected->finishing()) << "a conversation of rejected lines only ends";
}

TEST_F(DialogueSequenceTest, PortraitsComeOnStayForTheSameHeroAndLeaveForNarration) {
  StartSampleBundles();
  Sequence* s = Begin({"0[pawn=101]:Hi", "0[pawn=101]:Again", "1[pawn=102]:Me", "-:Quiet", "0[pawn=102]:Back"});
  ASSERT_NE(s, nullptr);
  DialoguePortrait* left = s->portrait(0);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(left->model(), nullptr);
  // A Ref reads as null once its object is destroyed, so the comparison below cannot be met by a
  // new model at the same address.
  Ref<GameObject> firstModel(left->model());
  EXPECT_TRUE(Active(*s, "Box/NameFrameL"));
  EXPECT_EQ(s->gameObject().GetComponentAt<Text>("Box/NameFrameL/Name")->text(), "Aldric");
  EXPECT_TRUE(Active(*s, "PortraitL"));
  EXPECT_EQ(s->portrait(1), nullptr);

  s->OnTap();
  s->OnTap();
  EXPECT_EQ(s->portrait(0), left);
  EXPECT_EQ(left->model(), firstModel.Get()) << "the same hero keeps the model";

  s->OnTap();
  s->OnTap();
  ASSERT_NE(s->portrait(1), nullptr);
  // The speaker is in slot 1, yet the name goes to the same frame that slot 0 uses.
  EXPECT_EQ(s->gameObject().GetComponentAt<Text>("Box/NameFrameL/Name")->text(), "Brenna");

  s->OnTap();
  s->OnTap();
  EXPECT_FALSE(Active(*s, "Box/NameFrameL")) << "narration has no name";
  EXPECT_EQ(left->model(), nullptr) << "both portraits leave";
  EXPECT_EQ(s->portrait(1)->model(), nullptr);

  s->OnTap();
  s->OnTap();
  // Slot 0 keeps its portrait object after narration emptied it, and the object now builds a model
  // for another hero, 102 instead of 101.
  EXPECT_EQ(s->portrait(0), left) << "the same slot object";
  ASSERT_NE(left->model(), nullptr);
  EXPECT_EQ(left->pawnKind(), 102);

  // A speaker line for a slot that never had a portrait: shown without a name.
  Object::DestroyImmediate(&s->gameObject());
  Sequence* lone = Begin({"1:Nobody described yet"});
  ASSERT_NE(lone, nullptr);
  EXPECT_EQ(lone->portrait(1), nullptr);
  EXPECT_FALSE(Active(*lone, "Box/NameFrameL"));
  EXPECT_EQ(lone->curSentence(), "Nobody described yet");
}

TEST_F(DialogueSequenceTest, TalkingStopsAFewMomentsAfterALineEnds) {
  StartSampleBundles();
  Sequence* s = Begin({"0[pawn=101]:Hi"});
  ASSERT_NE(s, nullptr);
  Ref<DialoguePortrait> left(s->portrait(0));
  ASSERT_TRUE(left.Get());
  EXPECT_TRUE(left->talking());
  s->OnTap();
  EXPECT_TRUE(left->talking()) << "still talking as the line ends";
  // The timer runs on game time: 0.8 s after the line ended.
  Step(7);
  EXPECT_TRUE(left->talking());
  Step(3);
  EXPECT_FALSE(left->talking());
}

TEST_F(DialogueSequenceTest, TheEndSendsThePortraitsOffAndRemovesTheirRigs) {
  StartSampleBundles();
  Sequence* s = Begin({"0[pawn=101]:Hi", "1[pawn=102]:There"});
  ASSERT_NE(s, nullptr);
  s->OnTap();
  s->OnTap();
  // Taken before the skip, because the sequence gives up its portraits at once while their rigs
  // live on in the scene for a while.
  Ref<GameObject> leftRig(&s->portrait(0)->gameObject());
  Ref<GameObject> rightRig(&s->portrait(1)->gameObject());
  s->OnButtonSkip();
  EXPECT_EQ(s->portrait(0), nullptr);
  EXPECT_EQ(s->portrait(1), nullptr);
  Step(5);
  EXPECT_TRUE(leftRig.Get()) << "removed a second later";
  Step(7);
  EXPECT_FALSE(leftRig.Get());
  EXPECT_FALSE(rightRig.Get());
}

TEST_F(DialogueSequenceTest, ThePrologueCannotBeSkippedAndAsksForOneBattle) {
  GameObject* object = GameObject::Create("Prologue");
  Prologue* prologue = object->AddComponent<Prologue>();
  ASSERT_NE(prologue, nullptr);
  // The dialogue is there only after the prologue has run a frame.
  Step();
  Sequence* s = prologue->dialogues();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(Active(*s, "ButtonSkip"));
  EXPECT_EQ(s->curSentence(), "a");

  LogCapture log;
  // Two taps for each of the five lines: one completes it, one passes it. The tenth tap passes the
  // last line and starts the ending.
  for (int line = 0; line < 5; ++line) {
    s->OnTap();
    s->OnTap();
  }
  EXPECT_TRUE(s->finishing());
  EXPECT_FALSE(prologue->battleRequested());
  // Held as a Ref because s must not be used once the prologue has destroyed the sequence.
  Ref<GameObject> sequenceObject(&s->gameObject());
  // Long enough for the finishing delay to run out and for the prologue to notice it; the battle
  // is requested only then, not on the last tap.
  Step(8);
  EXPECT_TRUE(prologue->battleRequested());
  EXPECT_EQ(prologue->dialogues(), nullptr);
  Step(3);
  EXPECT_FALSE(sequenceObject.Get()) << "the sequence is destroyed";
  int requests = 0;
  for (const auto& entry : log.Entries())
    if (entry.message.find("BattleStart") != std::string::npos) ++requests;
  EXPECT_EQ(requests, 1) << "exactly one battle request (none reaches a server here)";
}

}  // namespace dialogue_sequence_tests

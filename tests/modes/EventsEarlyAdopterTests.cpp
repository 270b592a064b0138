// The early-adopter event's screen (from its scene) and panel (from its template, in a
// host the test builds: an area holding the panel beside the host's reward preview),
// over the sample first set of the early-adopter table: three stages of quests 1G0n
// (1101 to 1104, 1201 to 1203, 1301 to 1303) and chests at 30, 80 and 140 points. Quest
// records and the event state reach the caches from a loopback world connection; the
// claims go out to it and its replies (146, 147) come back.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "EarlyStageQuestFixture.h"
#include "events/EarlyAdopterQuestsView.h"
#include "events/UIModuleEventEarlyAdopterQuests.h"
#include "events/UISystemEventEarlyAdopter.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "tables/EventEarlyAdopterTable.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace events_early_adopter_tests {

using early_stage_fixture::kQuestClaim;
using early_stage_fixture::kTierClaim;
// Paths are joined to this by plain concatenation, so the trailing slash has to stay. Entries
// below it are named by kind, as in Quest_1102.
constexpr const char* kQuestRows = "Quests/Scroll/Viewport/Content/";

using View = EarlyAdopterQuestsView;
using TierStatus = View::RewardTierEntry::Status;

// What a player sees of one quest entry.
struct QuestView {
  int32_t kind = 0;
  std::string status;  // the status label
  std::string look;    // "glow", "mask" or "" (the screen); the panel: ""
  // Copies the button's interactable flag and stays false when the entry has no button. On the
  // panel an entry in progress is usable too, so this flag alone does not mean claimable.
  bool usable = false;
  bool operator==(const QuestView&) const = default;
};

// GoogleTest finds this through argument-dependent lookup when a comparison fails, so it has to
// stay in the namespace of QuestView.
void PrintTo(const QuestView& view, std::ostream* out) {
  *out << "{" << view.kind << " '" << view.status << "' " << view.look << (view.usable ? " usable" : "") << "}";
}

// Each test first puts its records and state into the caches, then calls Screen() or Panel().
// Those two set mRoot, which TapRow and TextAtRow dereference, so neither helper may be used
// before one of them has succeeded.
class EarlyAdopterTest : public early_stage_fixture::EarlyStageWorldTest {
 protected:
  // The base class receives these texts as key=value lines, and the tests compare labels and
  // popups with them word for word. Group keys count from 0 while the captions count from 1:
  // event_early_adopter_group_1 reads "Stage 2".
  EarlyAdopterTest()
      : EarlyStageWorldTest(
            "event_early_adopter_group_0=Stage 1\nevent_early_adopter_group_1=Stage 2\nevent_early_adopter_group_2="
            "Stage 3\nevent_early_adopter_group_title_0=First Steps\nevent_early_adopter_group_title_1=Finding "
            "Allies\nevent_early_adopter_tier_reward_desc=Needs {0} points\nquest_accepted=Claimed\n"
            "quest_acceptable=Claim\nreward_accept_complete=Reward claimed\ndaily_quest_outdated=Outdated\n"
            "span_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\n") {}
  // The base set-up runs first. The bubble manager must exist before a view registers its stage
  // bubbles, and StageBubbles reads them back through BubbleManager::Instance().
  void SetUp() override {
    EarlyStageWorldTest::SetUp();
    GameObject* managers = GameObject::Create("Managers");
    // The screen comes from a scene of its own, so the manager has to outlive a scene change.
    SceneManager::KeepAcrossScenes(managers);
    managers->AddComponent<BubbleManager>()->SetBubbleTemplate("Prefabs/Common/Bubble");
    Step();
  }

  UISystemEventEarlyAdopter* Screen() {
    auto* screen = OpenScreen<UISystemEventEarlyAdopter>();
    // Paths in the tests are relative to the screen's Window object. Each successful call points
    // mRoot at the new screen; a failed one leaves it as it was, which is why callers assert on
    // the result first.
    if (screen) mRoot = screen->gameObject().Find("Window");
    return screen;
  }
  // The panel's host: an area holding the panel (inactive until entered) beside the
  // host's reward preview.
  UIModuleEventEarlyAdopterQuests* Panel() {
    GameObject* host = GameObject::Create("Host", canvas);
    (void)host->AddComponent<RectTransform>()->SetSizeDelta({1302, 844});
    GameObject* area = GameObject::Create("Content", host);
    (void)area->AddComponent<RectTransform>()->SetSizeDelta({1302, 844});
    GameObject* popup = Instantiate(Resources::Load("Prefabs/Common/RewardPopup"), host);
    EXPECT_NE(popup, nullptr);
    if (popup) {
      // The tests look the preview up by this name, under mHost for the panel.
      popup->SetName("RewardPopup");
      popup->SetActive(false);  // until a chest opens it
    }
    GameObject* root = Instantiate(Resources::Load("Prefabs/Events/EarlyAdopterQuestsPanel"), area);
    EXPECT_NE(root, nullptr);
    if (!root) return nullptr;
    root->SetActive(false);
    mRoot = root;
    mHost = host;
    Step();
    // Null when the template's root lacks the component, so callers assert on it before use.
    return root->GetComponent<UIModuleEventEarlyAdopterQuests>();
  }

  bool TapRow(const std::string& path) { return Tap(mRoot->Path() + "/" + path); }
  // A path without a label yields a text naming that path, so a failed comparison shows which
  // label was absent instead of crashing.
  std::string TextAtRow(const std::string& path) const {
    const Text* text = mRoot->GetComponentAt<Text>(path);
    return text ? text->text() : "<no text at " + path + ">";
  }
  // Looks at the whole parent chain: an object that is active itself but sits under a hidden
  // parent counts as not shown, and so does an empty reference.
  static bool ShownObject(const Ref<GameObject>& object) { return object && object.Get()->activeInHierarchy(); }

  // Keeps the order of the view's entries, so comparing the result checks the sorting as well as
  // each entry's look.
  static std::vector<QuestView> Quests(const View& view) {
    std::vector<QuestView> views;
    for (const auto& entry : view.questEntries()) {
      QuestView out;
      out.kind = entry->mData->mKind;
      out.status = entry->mStatus ? entry->mStatus.Get()->text() : "<none>";
      // Both looks are appended, so an entry showing glow and mask together gives "glowmask",
      // which matches no expected value.
      if (ShownObject(entry->mGlow)) out.look += "glow";
      if (ShownObject(entry->mMask)) out.look += "mask";
      out.usable = entry->mButton && entry->mButton.Get()->interactable();
      views.push_back(out);
    }
    return views;
  }
  // Reads the view's quest data, not its widgets; Quests() covers what is drawn.
  static std::vector<int32_t> Kinds(const View& view) {
    std::vector<int32_t> kinds;
    for (const auto& quest : view.quests()) kinds.push_back(quest->mKind);
    return kinds;
  }
  // The stage numbers of the catalog bubbles registered, and those lit.
  static std::vector<int32_t> StageBubbles(bool litOnly) {
    std::vector<int32_t> stages;
    // Vacant slots are skipped because the manager's list can still hold them after their bubble
    // has gone. A lit bubble also needs a root object that carries a badge.
    for (const BubbleManager::Bubble& bubble : BubbleManager::Instance()->bubbles())
      if (!bubble.mVacant && bubble.mCondition == BubbleCondition::EventEarlyAdopterAnyInCatalog &&
          (!litOnly || (bubble.mRoot && BubbleManager::BadgeOf(bubble.mRoot.Get()))))
        stages.push_back(bubble.mConditionData);
    return stages;
  }
  // Does nothing when no popup is open, so a test may call it without checking first.
  void ClosePopup() {
    if (UISystem::Get<UISystemPopupBox>()) TapPopup("ButtonOK");
  }

  GameObject* mRoot = nullptr;
  // Set by Panel() alone. The reward preview hangs under this object beside the panel, so it
  // cannot be reached through mRoot.
  GameObject* mHost = nullptr;
};

// 1101 claimed, 1102 claimable, 1103 in progress, 1104 without a record; in stage 2
// 1201 claimable.
constexpr const char* kMixedRecords =
    "{mKind=1101 mProgression=30 mStatus=1}, {mKind=1102 mProgression=3}, {mKind=1103 mProgression=2}, "
    "{mKind=1201 mProgression=30}";

TEST_F(EarlyAdopterTest, TheScreenListsEveryQuestOfAStageInClaimOrderWithNoLocks) {
  Records(kMixedRecords);
  auto* screen = Screen();
  ASSERT_NE(screen, nullptr);
  const View& view = screen->view();
  // Every stage is usable on the creation day; the stage buttons carry their captions.
  ASSERT_EQ(view.groupEntries().size(), 3u);
  EXPECT_EQ(TextAtRow("Groups/Group_2/Button/Label"), "Stage 2");
  EXPECT_EQ(TextAtRow("GroupTitle"), "First Steps");
  // The unit letters come from the span_day and span_hour texts given to the fixture.
  EXPECT_EQ(TextAtRow("Countdown"), "6d23h");
  EXPECT_TRUE(ShownObject(view.groupEntries()[0]->mHighlight));
  // Claimable comes first, then the unfinished ones by kind, then the claimed. 1104 has no record
  // and counts as zero progress, hence "0/3".
  EXPECT_EQ(Quests(view), (std::vector<QuestView>{{1102, "Claim", "glow", true},
                                                  {1103, "2/5", "", false},
                                                  {1104, "0/3", "", false},
                                                  {1101, "Claimed", "mask", false}}));
  TapRow("Groups/Group_3/Button");
  // Object names count from 1 and the selected index from 0, so Group_3 is index 2.
  EXPECT_EQ(view.selectedGroup(), 2);
  EXPECT_EQ(Kinds(view), (std::vector<int32_t>{1301, 1302, 1303}));
  EXPECT_FALSE(ShownObject(view.groupEntries()[0]->mHighlight));
  TapRow("Groups/Group_2/Button");
  EXPECT_EQ(TextAtRow("GroupTitle"), "Finding Allies");
  EXPECT_EQ(Kinds(view), (std::vector<int32_t>{1201, 1202, 1203}));
  // A bubble per stage by its number, lit where a quest waits.
  Step(5);
  EXPECT_EQ(StageBubbles(false), (std::vector<int32_t>{1, 2, 3}));
  // 1102 lights stage 1 and 1201 lights stage 2; stage 3 has no records, so its bubble is
  // registered but unlit.
  EXPECT_EQ(StageBubbles(true), (std::vector<int32_t>{1, 2}));
}

TEST_F(EarlyAdopterTest, AClaimedQuestKeepsItsPlaceUntilAStageIsTappedAgain) {
  Records(kMixedRecords);
  // 40 points with the first chest, at 30, already claimed.
  EventState(40, 1, 0, 0);
  auto* screen = Screen();
  ASSERT_NE(screen, nullptr);
  const View& view = screen->view();
  (void)SentIds();
  // In progress and claimed entries: nothing is sent.
  TapRow(std::string(kQuestRows) + "Quest_1103");
  TapRow(std::string(kQuestRows) + "Quest_1101");
  // SentIds() returns what went out since the last look, so the discarded call before the taps
  // keeps earlier traffic out of this check.
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{});
  EXPECT_EQ(PopupText(), "<no popup>");
  TapRow(std::string(kQuestRows) + "Quest_1102");
  EXPECT_EQ(SentFirstValues(kQuestClaim), std::vector<int32_t>{1102});

  // The order matters: the quest record and the points arrive before the reply, so the redraw that
  // follows the reply finds 1102 claimed and 50 points.
  Push({Message("QuestUpdate", "mKind=1102 mProgression=3 mStatus=1"), AdopterFrame(50, 1),
        TestFrame(kQuestClaim).I32(1102)});
  EXPECT_EQ(PopupText(), "Reward claimed");
  EXPECT_EQ(Quests(view), (std::vector<QuestView>{{1102, "Claimed", "mask", false},
                                                  {1103, "2/5", "", false},
                                                  {1104, "0/3", "", false},
                                                  {1101, "Claimed", "mask", false}}));
  EXPECT_EQ(TextAtRow("Tiers/Current/Label"), "x50");
  ClosePopup();
  TapRow("Groups/Group_1/Button");
  // Tapping the stage sorts again: 1102 leaves the first place and joins 1101 among the claimed,
  // ordered by kind.
  EXPECT_EQ(Kinds(view), (std::vector<int32_t>{1103, 1104, 1101, 1102}));

  // The tier reply: its popup and the chests redrawn.
  Push({AdopterFrame(50, 1, 0, 0), TestFrame(kTierClaim).I16(1)});
  // The state still has chest 1 unclaimed, with 50 points against its 80, so the popup answers the
  // reply alone. Tier replies carry a 16-bit index, quest replies a 32-bit kind.
  EXPECT_EQ(PopupText(), "Reward claimed");
  ClosePopup();

  // Once the screen has closed, a reply reaches nothing.
  TapRow("ButtonClose");
  Step(40);
  // Without this check the next expectation could pass or fail for a screen that is still closing.
  ASSERT_EQ(UISystem::Get<UISystemEventEarlyAdopter>(), nullptr);
  Push({TestFrame(kQuestClaim).I32(1201)});
  EXPECT_EQ(PopupText(), "<no popup>");
}

TEST_F(EarlyAdopterTest, TheScreenRefusesClaimsOnceTheWindowHasClosed) {
  Records(kMixedRecords);
  // 90 points reach the chest at 80, and 1102 is claimable, so the closed window is the one reason
  // left for a refusal.
  EventState(90, 1, 0, 0);
  auto* screen = Screen();
  ASSERT_NE(screen, nullptr);
  (void)SentIds();
  Configuration(3000);
  Step(5);
  EXPECT_EQ(TextAtRow("Countdown"), "-");
  TapRow(std::string(kQuestRows) + "Quest_1102");
  EXPECT_EQ(PopupText(), "Outdated");
  ClosePopup();
  TapRow("Tiers/Chests/Tier_1/Button");
  EXPECT_EQ(TextAtRow("RewardPopup/Requirement"), "Needs 80 points");
  // The preview still opens and offers its claim after the window has closed; the refusal comes on
  // accepting.
  TapRow("RewardPopup/Window/ButtonLayout/ButtonAccept");
  EXPECT_EQ(PopupText(), "Outdated");
  ClosePopup();
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{});
}

TEST_F(EarlyAdopterTest, TheScreensChestsShowOneImageOfTheirStateAlongTheSlider) {
  struct Case {
    const char* what;
    int32_t points;
    // Any non-zero value means claimed: the last case uses 1 and 2 and expects Accepted for both.
    std::vector<int16_t> status;
    std::vector<TierStatus> states;
    // Points over the highest requirement, before clamping: 300 of 600 gives 0.5, and 700 of 600
    // gives about 1.17, which the check below cuts to the slider's maximum.
    float slider;
  };
  using S = TierStatus;
  const std::vector<Case> cases = {
      {"none reached", 0, {0, 0, 0}, {S::Locked, S::Locked, S::Locked}, 0.0f},
      {"half way", 300, {0, 0, 0}, {S::Accpetable, S::Locked, S::Locked}, 0.5f},
      {"claimed above its points now", 100, {1, 0, 0}, {S::Accepted, S::Locked, S::Locked}, 100.0f / 600.0f},
      {"all reached, two claimed", 700, {1, 2, 0}, {S::Accepted, S::Accepted, S::Accpetable}, 700.0f / 600.0f},
  };
  // A first set whose highest requirement is 600.
  EventEarlyAdopterTable::Clear();
  // Quest rows end at the line with 0; chest rows follow, each starting with its number and
  // requirement. Loading through a temporary works because the rows are shared, which is also why
  // the table is cleared first.
  EventEarlyAdopterTable().Load(
      "1101 1 10\n0\n1 200 2 0 100 0 0 0 0 0 0 0 0 0\n2 400 2 0 200 0 0 0 0 0 0 0 0 0\n"
      "3 600 2 0 300 0 0 0 0 0 0 0 0 0\n",
      false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The state goes in before the screen opens, so the first drawing already shows this case.
    EventState(c.points, c.status[0], c.status[1], c.status[2]);
    auto* screen = Screen();
    ASSERT_NE(screen, nullptr);
    const View& view = screen->view();
    ASSERT_EQ(view.tierEntries().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      const View::RewardTierEntry& tier = *view.tierEntries()[i];
      EXPECT_EQ(tier.mStatus, c.states[i]) << "tier " << i;
      // mClosedChest stands for reached but unclaimed; a chest out of reach shows mLockedChest
      // instead.
      EXPECT_EQ(ShownObject(tier.mClosedChest), c.states[i] == S::Accpetable) << "tier " << i;
      EXPECT_EQ(ShownObject(tier.mLockedChest), c.states[i] == S::Locked) << "tier " << i;
      EXPECT_EQ(ShownObject(tier.mOpenChest), c.states[i] == S::Accepted) << "tier " << i;
      EXPECT_EQ(tier.mAnimator.Get()->GetBool("IsAcquireable"), c.states[i] == S::Accpetable) << "tier " << i;
    }
    EXPECT_EQ(TextAtRow("Tiers/Chests/Tier_2/Requirement"), "x600");
    const Slider* slider = mRoot->GetComponentAt<Slider>("Tiers/Points");
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), std::min(c.slider, slider->maxValue()));
    EXPECT_EQ(TextAtRow("Tiers/Current/Label"), "x" + std::to_string(c.points));
    // The preview offers its claim only for a reached chest not yet claimed.
    (void)SentIds();
    TapRow("Tiers/Chests/Tier_0/Button");
    TapRow("RewardPopup/Window/ButtonLayout/ButtonAccept");
    // Chest 0 is claimable in the "half way" case alone, where one claim goes out. In the others
    // the accept tap must send nothing.
    EXPECT_EQ(SentIds(), c.states[0] == S::Accpetable ? std::vector<uint16_t>{kTierClaim} : std::vector<uint16_t>{});
    // Each case needs a newly opened screen, so this one is closed and given time to go.
    screen->OnButtonClose();
    Step(40);
  }
}

TEST_F(EarlyAdopterTest, ShortStageAndChestRootsBindWhatTheyHoldAndSayWhatIsMissing) {
  // Five stages for the scene's three stage entries.
  EventEarlyAdopterTable::Clear();
  // The second column is the stage, so these five rows make five stages of one quest each.
  EventEarlyAdopterTable().Load(
      "1101 1 10\n1201 2 10\n1301 3 10\n1102 4 10\n1103 5 10\n0\n"
      "1 30 2 0 100 0 0 0 0 0 0 0 0 0\n2 80 2 0 100 0 0 0 0 0 0 0 0 0\n"
      "3 140 2 0 100 0 0 0 0 0 0 0 0 0\n",
      false);
  {
    // The enclosing block ends this capture before the second one starts, keeping the two sets of
    // messages apart.
    LogCapture log;
    auto* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->view().groupEntries().size(), 3u);
    EXPECT_TRUE(log.Contains("5 groups, 3 group entries")) << "the missing stages are told";
    screen->OnButtonClose();
    Step(40);
  }
  // A chest root of two: two chests bound, the third told missing.
  GameObject* root = GameObject::Create("Short", canvas);
  (void)root->AddComponent<RectTransform>();
  GameObject* chests = GameObject::Create("Chests", GameObject::Create("Tiers", root));
  // These chests are bare objects without labels, images or buttons, and binding must still count
  // both.
  for (const char* name : {"Tier_0", "Tier_1"}) (void)GameObject::Create(name, chests);
  LogCapture log;
  View view(*root->GetComponent<RectTransform>(), View::Options{"ShortHost"});
  view.Bind(*root, nullptr, nullptr, nullptr);
  // The root has no Groups object, so this logs "no group root", and the calls after it must cope
  // with having no stage entries.
  view.BindGroups();
  view.RefreshTier();
  view.SelectGroup(0);
  EXPECT_EQ(view.tierEntries().size(), 2u);
  EXPECT_TRUE(log.Contains("2 tier entries of 3"));
  EXPECT_TRUE(log.Contains("no group root"));
}

TEST_F(EarlyAdopterTest, ThePanelIsMadeFromItsTemplatesAtEachEntranceAndClaimsWithoutTheWindowCheck) {
  Records(kMixedRecords);
  // At 90 points the three chests cover all three states: 30 claimed, 80 reached, 140 locked.
  EventState(90, 1, 0, 0);
  UIModuleEventEarlyAdopterQuests* panel = Panel();
  ASSERT_NE(panel, nullptr);
  // The second entrance follows without a TransitionOut, which shows whether stages pile up.
  for (int entrance = 0; entrance < 2; ++entrance) {
    panel->TransitionIn();
    Step();
  }
  ASSERT_TRUE(panel->initialized());
  ASSERT_TRUE(mRoot->activeInHierarchy());
  const View& view = *panel->view();
  // One stage per group, remade at each entrance; the chests made once.
  ASSERT_EQ(view.groupEntries().size(), 3u);
  EXPECT_EQ(TextAtRow("Groups/Group_3/Button/Label"), "Stage 3");
  // Stages left over from the first entrance would make this seven.
  EXPECT_EQ(mRoot->Find("Groups")->childCount(), 4);  // the template and three stages
  Step(5);
  EXPECT_EQ(StageBubbles(false), (std::vector<int32_t>{1, 2, 3})) << "the earlier stages' bubbles went with them";
  ASSERT_EQ(view.tierEntries().size(), 3u);
  EXPECT_EQ(mRoot->Find("Tiers/Chests")->childCount(), 4);
  EXPECT_EQ(TextAtRow("GroupTitle"), "First Steps");
  // Plain numbers; one chest sprite per state.
  EXPECT_EQ(TextAtRow("Tiers/Current/Label"), "90");
  EXPECT_EQ(TextAtRow("Tiers/Chests/Tier_1/Requirement"), "80");
  const UIRuntimeSpriteHolder& sprites = *panel->runtimeSprites.Get();
  const std::vector<std::string> chests = {sprites.chapterChestOpened, sprites.chapterChestAcceptable,
                                           sprites.chapterChestLocked};
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_FALSE(chests[i].empty());
    EXPECT_EQ(view.tierEntries()[i]->mChest.Get()->sprite(), chests[i]) << "tier " << i;
  }
  // Entries usable unless claimed, no mask or glow.
  EXPECT_EQ(
      Quests(view),
      (std::vector<QuestView>{
          {1102, "Claim", "", true}, {1103, "2/5", "", true}, {1104, "0/3", "", true}, {1101, "Claimed", "", false}}));

  // The window closes: the panel still sends, the server decides.
  Configuration(3000);
  Step();
  (void)SentIds();
  // 1103 has a usable button on the panel, yet tapping it sends nothing because the quest is
  // unfinished.
  TapRow(std::string(kQuestRows) + "Quest_1103");
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{});
  EXPECT_TRUE(TapRow(std::string(kQuestRows) + "Quest_1102"));
  EXPECT_TRUE(TapRow("Tiers/Chests/Tier_1/Button"));
  ASSERT_TRUE(Tap(mHost->Path() + "/RewardPopup/Window/ButtonLayout/ButtonAccept"));
  // Both claims go out in the order of the taps although the window has closed.
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{kQuestClaim, kTierClaim}));
  EXPECT_EQ(PopupText(), "<no popup>");
  Push({Message("QuestUpdate", "mKind=1102 mProgression=3 mStatus=1"), TestFrame(kQuestClaim).I32(1102)});
  EXPECT_EQ(PopupText(), "Reward claimed");
  // As on the screen, the claimed quest keeps its place after the reply.
  EXPECT_EQ(Kinds(view), (std::vector<int32_t>{1102, 1103, 1104, 1101}));
  ClosePopup();

  panel->TransitionOut();
  Step();
  // Checks the panel's own flag, so a hidden parent could not make this pass.
  EXPECT_FALSE(mRoot->activeSelf());
}

}  // namespace events_early_adopter_tests

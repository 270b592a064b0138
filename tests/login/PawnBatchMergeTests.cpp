// The batch merge after a login against the scripted servers, opened by name over the
// roster's merges: the rows (primary, one or two fodder heroes, the raised target), the
// ticks and the cost line, the silver refusal, the one PawnBatchMerge request with the
// ticked merges, the reply's result grid and the returned items shown when it is tapped.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "heroes/HeroesComponents.h"
#include "heroes/advancement/HeroesAdvancementComponents.h"
#include "heroes/advancement/UISystemPawnBatchMergeConfirm.h"
#include "hub/UISystemCastle.h"
#include "login/AdvancementFixture.h"
#include "login/CastleRoadFixture.h"
#include "model/AccountInfo.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/StackedItem.h"
#include "model/StackedItemHelper.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/FakeClock.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/SampleTables.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace batch_merge_tests {

// The request and the server's reply share this id.
constexpr uint16_t kPawnBatchMerge = 3033;
// The first amount of mMoney is the silver, the 50,000 on the cost line; no test here looks at the
// second.
constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[50000, 120] mGuideStep=5}";
constexpr const char* kTexts =
    "pawn_batch_no_enough_money=Short of silver\ntitle_get_merchs=Returned\npawn_batch_title=Batch\n";

// Four copies of hero 101 at rarity 1 (one fodder each: 34 <- 31, 33 <- 32) and three of
// hero 105 at rarity 5 (two fodder: 43 <- 41, 42); hero 104 has no copy.
constexpr const char* kRoster =
    "{mID=31 mKind=101 mRarity=1 mLevel=1}, {mID=32 mKind=101 mRarity=1 mLevel=12}, "
    "{mID=33 mKind=101 mRarity=1 mLevel=13}, {mID=34 mKind=101 mRarity=1 mLevel=14}, "
    "{mID=41 mKind=105 mRarity=5 mLevel=10}, {mID=42 mKind=105 mRarity=5 mLevel=20}, "
    "{mID=43 mKind=105 mRarity=5 mLevel=30}, {mID=12 mKind=104 mRarity=2 mLevel=12}";
// Hero 43 is a team member and is still offered as the primary of a merge.
constexpr const char* kTeam = "{mID=0 mName=\"Main\" mMembers=[43, 0, 0, 0] mLoadouts=[0, 0, 0, 0]}";

using Screen = UISystemPawnBatchMergeConfirm;

// Type, kind and amount of each entry, for comparing lists.
std::vector<std::string> Describe(const std::vector<MerchInfo>& merchs) {
  std::vector<std::string> lines;
  for (const MerchInfo& m : merchs)
    lines.push_back(std::to_string(static_cast<int>(m.mType)) + ":" + std::to_string(m.mData0) + "x" +
                    std::to_string(m.mData1));
  return lines;
}

// Open must run first in each test: it sets the connection that NextSent and Reply use, and gives
// the screen that the other helpers search.
class PawnBatchMergeTest : public AdvancementFixture {
 protected:
  PawnBatchMergeTest() : AdvancementFixture(kTexts) {}

  // Logs in, delivers the roster and opens the screen by name.
  Screen* Open() {
    world = &LogInToHub(kAccount);
    // The roster has to arrive before the screen opens, since the rows are built from the heroes
    // the player holds.
    Deliver(*world, worldProxy,
            FindServerMessage("PawnLoad")->encode(ParseWireValue(std::string("{records=[") + kRoster + "]}")));
    Deliver(*world, worldProxy,
            FindServerMessage("TeamLoad")->encode(ParseWireValue(std::string("{teams=[") + kTeam + "]}")));
    EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemPawnBatchMergeConfirm", Screen::kSceneName));
    // The scene does not open at once, so the frames run until the screen exists, and five more
    // let it settle. The result can still be null, which is why each test asserts on it.
    StepUntil([] { return UISystem::Get<Screen>() != nullptr; });
    Step(5);
    return UISystem::Get<Screen>();
  }
  // The next frame the client sends, an alert request marking the end of a step's frames.
  uint16_t NextSent(ReceivedFrame* sent = nullptr) {
    // The alert request is a marker: if the step sent nothing, the marker itself is the first
    // frame to arrive, so a test can prove silence without waiting for a timeout.
    ServerRequest::AlertNotifyRequest();
    Step();
    ReceivedFrame frame = world->Receive();
    // When another frame came first, the marker is still queued behind it. It is taken here, or
    // the next call would read it and report that nothing was sent.
    if (frame.id != kAlertNotify) (void)world->Expect(kAlertNotify);
    if (sent) *sent = frame;
    return frame.id;
  }
  static std::vector<int32_t> Fields(const ReceivedFrame& frame) {
    const std::vector<uint8_t> body(frame.body().begin(), frame.body().end());
    NetReader reader(body);
    std::vector<int32_t> fields;
    while (reader.Remaining() >= 4) fields.push_back(reader.ReadI32());
    // The request is made of 32-bit numbers alone, so one to three bytes left over mean that its
    // layout has changed.
    EXPECT_EQ(reader.Remaining(), 0u);
    return fields;
  }
  bool Tap(const Screen& screen, const std::string& path) {
    const bool found = UITestDriver::TapPath(screen.gameObject().Path() + "/" + path);
    Step();
    return found;
  }
  // Taps the row's tick at its place on the screen.
  void TapTick(const Screen& screen, size_t row) {
    // The rows share the same inner path, so the tick is looked up from the row's own object and
    // tapped by its point on the screen.
    GameObject* tick = screen.entrys()[row]->object()->Find("Combine/CheckMark");
    ASSERT_NE(tick, nullptr);
    glm::vec2 point{};
    ASSERT_TRUE(UITestDriver::ScreenCenter(*tick, point));
    UITestDriver::TapPoint(point);
    Step();
  }
  static bool Shown(const GameObject* object, const std::string& path) {
    const GameObject* found = object ? object->Find(path) : nullptr;
    // An object under a hidden parent counts as not shown, and so does a missing one.
    return found && found->activeInHierarchy();
  }
  static std::string CostText(const Screen& screen) {
    Text* text = screen.gameObject().GetComponentAt<Text>("Window/Cost");
    // A missing label gives a text that no cost line can equal, so the comparison fails with a
    // readable message instead of a null access.
    return text ? text->text() : "<no cost label>";
  }
  static bool ProceedInteractable(const Screen& screen) {
    Button* button = screen.gameObject().GetComponentAt<Button>("Window/ButtonProceed");
    return button && button->IsInteractable();
  }
  // The count is written apart from the ids, so that a test can send one that does not match them.
  void Reply(const std::vector<int32_t>& ids, int32_t count) {
    TestFrame frame(kPawnBatchMerge);
    frame.I32(count);
    for (int32_t id : ids) frame.I32(id);
    Deliver(*world, worldProxy, frame);
    Step();
  }

  // Null until Open has logged in.
  TestConnection* world = nullptr;
};

TEST_F(PawnBatchMergeTest, RowsShowEachMergeTickedWithItsFoddersAndTheRaisedTarget) {
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->entrys().size(), 3u);
  struct Expected {
    int32_t primary;
    std::vector<int32_t> fodders;
  };
  // In each group the copies of the highest level are raised and the lowest are used up: 31, at
  // level 1, feeds 34, at level 14, and 32 feeds 33.
  const Expected rows[] = {{34, {31}}, {33, {32}}, {43, {41, 42}}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Screen::CombineEntry& entry = *screen->entrys()[i];
    EXPECT_EQ(entry.combine().mPrimary, rows[i].primary);
    EXPECT_EQ(entry.combine().mFodders, rows[i].fodders);
    GameObject* row = entry.object();
    EXPECT_TRUE(Shown(row, "Combine/Fodders/Fodder1"));
    // A merge of one fodder hero hides the second card.
    EXPECT_EQ(Shown(row, "Combine/Fodders/Fodder2"), rows[i].fodders.size() == 2);
    Toggle* tick = row->GetComponentAt<Toggle>("Combine/CheckMark");
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->isOn());
    // The target is a copy of the primary hero one star higher; the roster hero is untouched.
    const auto primary = LocalPlayer::GetPawn(rows[i].primary);
    ASSERT_NE(entry.target(), nullptr);
    EXPECT_EQ(entry.target()->rarity(), primary->rarity() + 1);
    EXPECT_EQ(entry.target()->kind(), primary->kind());
    EXPECT_EQ(entry.target()->level(), primary->level());
    // The target must be an object of its own: raising the rarity on the shared roster hero would
    // change it everywhere else before the server has agreed.
    EXPECT_NE(entry.target().get(), primary.get());
  }
  EXPECT_EQ(screen->section().size(), 3u);
  // 5,000 for each of the two rarity 1 merges and 25,000 for the rarity 5 one.
  EXPECT_EQ(screen->totalMoney(), 35000);
  // The silver held comes first, then the price. There is no colour tag, since 50,000 covers
  // 35,000.
  EXPECT_EQ(CostText(*screen), "<sprite name=\"money_0\">50,000/35,000");
  EXPECT_TRUE(ProceedInteractable(*screen));
}

TEST_F(PawnBatchMergeTest, UntickingEveryMergeHidesTheCostAndDisablesProceedUntilOneIsTickedAgain) {
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->entrys().size(), 3u);
  TapTick(*screen, 0);
  // Without the 5,000 of row 0, 35,000 falls to 30,000.
  EXPECT_EQ(screen->totalMoney(), 30000);
  EXPECT_FALSE(screen->entrys()[0]->object()->Find("Combine/CheckMark/Mark")->activeSelf());
  TapTick(*screen, 1);
  TapTick(*screen, 2);
  EXPECT_TRUE(screen->section().empty());
  EXPECT_EQ(screen->totalMoney(), 0);
  EXPECT_FALSE(Shown(&screen->gameObject(), "Window/Cost"));
  EXPECT_FALSE(ProceedInteractable(*screen));
  // A press with nothing ticked sends nothing.
  screen->OnButtonProceed();
  EXPECT_EQ(NextSent(), kAlertNotify);

  TapTick(*screen, 2);
  // Row 2 alone is ticked, so the total is the price of the rarity 5 merge.
  EXPECT_EQ(screen->totalMoney(), 25000);
  EXPECT_TRUE(Shown(&screen->gameObject(), "Window/Cost"));
  EXPECT_TRUE(ProceedInteractable(*screen));
}

TEST_F(PawnBatchMergeTest, ProceedSendsTheTickedMergesWithoutPricesInPrimaryOrder) {
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  TapTick(*screen, 0);  // 34 <- 31 left out
  ASSERT_TRUE(Tap(*screen, "Window/ButtonProceed"));
  ReceivedFrame sent;
  ASSERT_EQ(NextSent(&sent), kPawnBatchMerge);
  // The number of merges, then for each its primary, its number of fodder heroes and their ids: 33
  // takes one, 32, and 43 takes two, 41 and 42.
  EXPECT_EQ(Fields(sent), (std::vector<int32_t>{2, 33, 1, 32, 43, 2, 41, 42}));
  // What the sent fodder heroes return, taken while they are still in the roster.
  const std::vector<std::shared_ptr<Wrapper::Pawn>> fodders = {LocalPlayer::GetPawn(32), LocalPlayer::GetPawn(41),
                                                               LocalPlayer::GetPawn(42)};
  const std::vector<MerchInfo> expected = Wrapper::Pawn::GetReturnMerchList(fodders, true, true);
  EXPECT_FALSE(expected.empty());
  // The screen works out the returned items when it sends the request, so they are there before
  // any reply.
  EXPECT_EQ(Describe(screen->merchList()), Describe(expected));
}

TEST_F(PawnBatchMergeTest, AFodderHeroGoneFromTheRosterIsStillSentButReturnsNothing) {
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  // Message 50 takes a hero out of the roster. The open screen keeps the rows it built before.
  Deliver(*world, worldProxy, TestFrame(50).I32(41));
  ASSERT_EQ(LocalPlayer::GetPawn(41), nullptr);
  ASSERT_TRUE(Tap(*screen, "Window/ButtonProceed"));
  ReceivedFrame sent;
  ASSERT_EQ(NextSent(&sent), kPawnBatchMerge);
  // All three merges go out, by rising primary id and not in row order, where 34 stands before 33.
  // Hero 41 is still named under 43.
  EXPECT_EQ(Fields(sent), (std::vector<int32_t>{3, 33, 1, 32, 34, 1, 31, 43, 2, 41, 42}));
  // These follow the order of the request, 32 before 31, because the lists are compared entry by
  // entry. Hero 41 is left out, as there is no hero left to work out a return from.
  const std::vector<std::shared_ptr<Wrapper::Pawn>> present = {LocalPlayer::GetPawn(32), LocalPlayer::GetPawn(31),
                                                               LocalPlayer::GetPawn(42)};
  EXPECT_EQ(Describe(screen->merchList()), Describe(Wrapper::Pawn::GetReturnMerchList(present, true, true)));
}

TEST_F(PawnBatchMergeTest, SilverShortOfTheTotalIsRefusedWithAPopupAndNothingSent) {
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  // One short of the 35,000 total. The amount is changed in place, with no server message, so the
  // cost line still shows the old silver.
  LocalPlayerTestAccess::account().mMoney[0] = 34999;
  // Two taps leave row 0 ticked as before, so the total stays at 35,000 while the line is written
  // again.
  TapTick(*screen, 0);
  TapTick(*screen, 0);  // the cost line rewritten with the new silver
  EXPECT_EQ(CostText(*screen), "<color=#ff0000><sprite name=\"money_0\">34,999/35,000</color>");
  ASSERT_TRUE(Tap(*screen, "Window/ButtonProceed"));
  Step();
  EXPECT_EQ(TopPopupText(), "Short of silver");
  EXPECT_EQ(NextSent(), kAlertNotify) << "nothing sent";
  // The refusal comes before the returned items are gathered, and the screen stays open so that
  // the player can untick a merge.
  EXPECT_TRUE(screen->merchList().empty());
  EXPECT_FALSE(screen->closing());
}

TEST_F(PawnBatchMergeTest, TheReplyShowsTheRaisedHeroesInAGridOfThreeToTenRows) {
  struct Case {
    int32_t count;
    float height;
  };
  // 7 / 6 = 1 row, raised to 3; 61 / 6 = 10 rows; 70 stays at the 10 rows shown.
  for (const Case c : {Case{7, 524.0f}, Case{61, 1364.0f}, Case{70, 1364.0f}}) {
    // Both heights fit 120 for each row plus a fixed 164: 3 rows give 524 and 10 rows give 1364.
    EXPECT_EQ(Screen::ResultHeight(c.count), c.height) << c.count;
  }
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap(*screen, "Window/ButtonProceed"));
  ASSERT_EQ(NextSent(), kPawnBatchMerge);
  // Hero 12 was in no merge and comes four times: the grid shows the ids as the server sends them,
  // repeats included.
  std::vector<int32_t> ids = {34, 33, 43, 12, 12, 12, 12};
  Reply(ids, 7);
  EXPECT_FALSE(Shown(&screen->gameObject(), "Window"));
  EXPECT_TRUE(Shown(&screen->gameObject(), "Result"));
  RectTransform* root = screen->gameObject().GetComponentAt<RectTransform>("Result/Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->sizeDelta().y, 524.0f);
  ASSERT_EQ(screen->results().size(), 7u);
  // The entries keep the order of the reply, so the third id, 43, is the third hero.
  EXPECT_EQ(screen->results()[2]->pawn(), LocalPlayer::GetPawn(43));
  EXPECT_TRUE(screen->results()[6]->object()->activeSelf());

  // A second reply replaces the grid; a count beyond the ids sent is cut to them.
  ids.assign(61, 33);
  Reply(ids, 61);
  // The root stops growing at ten rows, yet all 61 entries are made.
  EXPECT_EQ(root->sizeDelta().y, 1364.0f);
  EXPECT_EQ(screen->results().size(), 61u);
  Reply({34, 33}, 1000);
  EXPECT_EQ(screen->results().size(), 2u);
  // The height follows the two entries really made and not the 1000 announced, so it drops back to
  // the three-row minimum.
  EXPECT_EQ(root->sizeDelta().y, 524.0f);
  // A negative count with no ids must give an empty grid, not a huge size from a signed number
  // read as unsigned.
  Reply({}, -5);
  EXPECT_TRUE(screen->results().empty());
}

TEST_F(PawnBatchMergeTest, TappingTheResultsShowsTheReturnedItemsAndCloses) {
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap(*screen, "Window/ButtonProceed"));
  ASSERT_EQ(NextSent(), kPawnBatchMerge);
  // A copy taken before the reply, to compare with what the collector shows once the screen is
  // closing.
  const std::vector<MerchInfo> returned = screen->merchList();
  ASSERT_FALSE(returned.empty());
  // The server removes the fodder heroes before its reply.
  for (int32_t id : {31, 32, 41, 42}) Deliver(*world, worldProxy, TestFrame(50).I32(id));
  // With the fodder heroes gone, their return can no longer be worked out from the roster, so the
  // items shown below must come from the list kept since the request.
  EXPECT_EQ(LocalPlayer::GetPawn(31), nullptr);
  Reply({34, 33, 43}, 3);
  ASSERT_TRUE(Tap(*screen, "Result"));
  Step(3);
  UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->title(), "Returned");
  std::vector<MerchInfo> stacked;
  // The collector shows equal items stacked, so the kept list is stacked the same way before
  // comparing.
  for (const auto& stack : StackedItemHelper::GetStockedMerchs(returned)) stacked.push_back(stack->GetMerchInfo());
  EXPECT_EQ(Describe(loot->shown()), Describe(stacked));
  EXPECT_TRUE(screen->closing());
  EXPECT_FALSE(Shown(&screen->gameObject(), "Result"));
}

TEST_F(PawnBatchMergeTest, ClosingFromTheListSendsNothing) {
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap(*screen, "Window/ButtonClose"));
  EXPECT_TRUE(screen->closing());
  // The merges were all still ticked when the screen closed, so ticks alone never send a request.
  EXPECT_EQ(NextSent(), kAlertNotify);
}

}  // namespace batch_merge_tests

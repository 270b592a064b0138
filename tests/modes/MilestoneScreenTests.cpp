// The account milestone screen built from its scene over the sample milestones (0 to 4,
// 4 the last; milestone 1 asks for quests 2002 and 2003 and the optional 2102, milestone 3
// for 2006 and the chapter clear 2007, a condition without a count), with the account
// record and the quest cache set directly: the main page's rows and bar, the proceed
// rules with the popup for a reward not taken, the capped layout at the last milestone,
// the preview's two lists, and the three claims over a loopback world connection, whose
// replies reach nothing once the screen is gone.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "events/EventsComponents.h"
#include "events/UISystemMilestone.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalQuests.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UISystemReceiveItems.h"

namespace milestone_screen_tests {

constexpr int64_t kNow = 1'767'000'000;
constexpr int32_t kToday = 20450;
constexpr uint16_t kProceedReply = static_cast<uint16_t>(PlayerMessage::MilestoneProceed);
constexpr uint16_t kDailyReply = static_cast<uint16_t>(PlayerMessage::MilestoneDailyRewardRedeem);
constexpr uint16_t kQuestReply = static_cast<uint16_t>(PlayerMessage::MilestoneQuestRewardRedeem);
const std::string kMain = "Main/Window/";

using Quest = std::tuple<int32_t, int32_t, int16_t>;  // kind, progression, status

class MilestoneScreenTest : public WorldScreenTest {
 protected:
  MilestoneScreenTest() : WorldScreenTest(kNow) {
    RegisterEventsComponents();
    Localization::Load(
        "milestone_name_1=Adventurer\nmilestone_name_2=Veteran\nmilestone_name_4=Legend\n"
        "title_current_milestone=Current\ntitle_milestone_hit_cap=Capped\nidle_buff_account_exp=Account {0}\n"
        "idle_buff_pawn_exp=Hero {0}\nidle_buff_silver=Silver {0}\nidle_buff_item=Items {0}\n"
        "milestone_quest_reward_not_accept=Claim first\nmilestone_goto=Go\nmilestone_accept_reward=Claim\n"
        "milestone_quest_desc_3=Summon\nmilestone_quest_desc_4=Raise\nmilestone_quest_desc_9=Level\n"
        "milestone_quest_desc_10=Chapter\n");
    LocalPlayer::Clear();
    LocalQuests::Register();
    LocalQuests::Clear();
  }
  void SetUp() override {
    WorldScreenTest::SetUp();
    mQuests = GameObject::Create("Quests")->AddComponent<LocalQuests>();
    WireBlob calendar;
    calendar.I32(kToday).I64(kNow + 3600).I32(2922).I32(672).I16(1).I16(29);
    NetReader reader(calendar.bytes());
    ServerReplication().HandleServiceEssentialReplicate(reader);
    Account(1, 30);
    Step();
  }
  ~MilestoneScreenTest() override {
    LocalQuests::Clear();
    LocalPlayer::Clear();
  }
  static void Account(int16_t milestone, int16_t level) {
    DataStructure::AccountInfo& account = LocalPlayerTestAccess::account();
    account.mMilestone = milestone;
    account.mLevel = level;
    account.mLastDailyMilestoneRewardDay = kToday - 1;
  }
  void Quests(const std::vector<Quest>& quests) {
    for (const auto& [kind, progression, status] : quests) {
      WireBlob body;
      body.I32(kind).I32(progression).I16(status);
      NetReader reader(body.bytes());
      mQuests->HandleQuestUpdate(reader);
    }
  }
  // Milestone 1 with both mandatory quests rewarded and the optional one in the state given.
  void MandatoryDone(int32_t optionalProgression, int16_t optionalStatus) {
    Quests({{2002, 10, 1}, {2003, 20, 1}, {2102, optionalProgression, optionalStatus}});
  }
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  static std::vector<int32_t> Kinds(const UISystemMilestone& screen) {
    std::vector<int32_t> kinds;
    for (const auto& entry : screen.questEntries()) kinds.push_back(entry->questKind());
    return kinds;
  }
  static float Height(const UISystemMilestone& screen, const std::string& path) {
    const auto* rect = screen.gameObject().GetComponentAt<RectTransform>(path);
    return rect ? rect->sizeDelta().y : -1.0f;
  }
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }
  size_t Sent(uint16_t id) {
    size_t count = 0;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) count += frame.id == id;
    return count;
  }

  LocalQuests* mQuests = nullptr;
};

// Milestone 1 with 2002 rewarded and 2003 finished: the header, the bonuses in their
// colour, the mandatory quests only (the finished one first, the rewarded one last), the
// bar over all three quests, and the quest rows' buttons.
TEST_F(MilestoneScreenTest, TheMainPageListsTheMandatoryQuestsInQuestOrderAndCountsEveryQuest) {
  Quests({{2002, 10, 1}, {2003, 25, 0}});
  auto* screen = OpenScreen<UISystemMilestone>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Shown(*screen, "Main"));
  EXPECT_FALSE(Shown(*screen, "Preview"));
  EXPECT_FALSE(Shown(*screen, "Proceed"));
  EXPECT_EQ(TextAt(*screen, kMain + "Title"), "Current");
  EXPECT_EQ(TextAt(*screen, kMain + "Current/Name"), "Adventurer");
  EXPECT_EQ(TextAt(*screen, kMain + "Current/Buffs/Buff_0/Label"),
            "Account <color=#F2EB70FF>5<size=85%>%</size></color>");
  EXPECT_EQ(TextAt(*screen, kMain + "Current/Buffs/Buff_2/Label"),
            "Silver <color=#F2EB70FF>5<size=85%>%</size></color>");
  EXPECT_EQ(TextAt(*screen, kMain + "Current/Buffs/Buff_3/Label"), "Items <color=#F2EB70FF>2<size=85%>%</size></color>")
      << "2.5% rounds half to even";
  EXPECT_EQ(Kinds(*screen), (std::vector<int32_t>{2003, 2002})) << "the optional 2102 is not listed";
  EXPECT_EQ(screen->totalQuests(), 3);
  EXPECT_EQ(screen->completedQuests(), 1);
  EXPECT_EQ(TextAt(*screen, kMain + "Progress/Value"), "1/3");
  EXPECT_TRUE(Shown(*screen, kMain + "ProceedInfo"));
  const std::string finished = kMain + "Quests/Viewport/Layout/Quest_2003/";
  EXPECT_EQ(TextAt(*screen, finished + "Caption/Desc"), "Raise");
  EXPECT_EQ(TextAt(*screen, finished + "Progress/Value"), "(20/20)") << "progress is capped";
  EXPECT_EQ(TextAt(*screen, finished + "ButtonOperate/Label"), "Claim");
  EXPECT_TRUE(Usable(*screen, finished + "ButtonOperate"));
  const std::string rewarded = kMain + "Quests/Viewport/Layout/Quest_2002/";
  EXPECT_FALSE(Usable(*screen, rewarded + "ButtonOperate"));
  EXPECT_TRUE(Shown(*screen, rewarded + "Mask"));
  EXPECT_FALSE(Shown(*screen, kMain + "Quests/Viewport/Layout/Template"));
  EXPECT_TRUE(Shown(*screen, kMain + "Daily/ButtonClaim"));
  EXPECT_FALSE(Shown(*screen, kMain + "Daily/Claimed"));
  EXPECT_TRUE(Shown(*screen, kMain + "ButtonProceed"));
  EXPECT_FALSE(Usable(*screen, kMain + "ButtonProceed"));
}

// The proceed button: below the level it is disabled and a press sends nothing; an
// optional quest finished but not rewarded refuses with the popup; unfinished, nothing
// is said; everything rewarded sends 153, whose reply shows the proceed page over the
// new milestone.
TEST_F(MilestoneScreenTest, ProceedingNeedsTheLevelAndEveryQuestRewardedAndSaysWhenARewardWaits) {
  struct Case {
    const char* what;
    int16_t level;
    int32_t optionalProgression;
    int16_t optionalStatus;
    bool usable;
    const char* popup;
  };
  const Case cases[] = {
      {"below the level", 9, 30, 1, false, "<no popup>"},
      {"the optional quest unfinished", 30, 12, 0, false, "<no popup>"},
      {"the optional quest's reward not taken", 30, 30, 0, false, "Claim first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Account(1, c.level);
    MandatoryDone(c.optionalProgression, c.optionalStatus);
    auto* screen = OpenScreen<UISystemMilestone>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Usable(*screen, kMain + "ButtonProceed"), c.usable);
    (void)Sent(kProceedReply);
    screen->OnButtonProceed();
    Step(2);
    EXPECT_EQ(PopupText(), c.popup);
    EXPECT_EQ(Sent(kProceedReply), 0u);
    UISystem::CloseAll(nullptr);
    Seconds(3.0f);
  }

  Account(1, 30);
  MandatoryDone(30, 1);
  auto* screen = OpenScreen<UISystemMilestone>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Usable(*screen, kMain + "ButtonProceed"));
  EXPECT_EQ(screen->completedQuests(), 3);
  (void)Sent(kProceedReply);
  screen->OnButtonProceed();
  Step(2);
  EXPECT_EQ(Sent(kProceedReply), 1u);
  // The server's milestone update comes before the reply.
  LocalPlayerTestAccess::account().mMilestone = 2;
  Push({TestFrame(kProceedReply)});
  Step(3);
  ASSERT_TRUE(Shown(*screen, "Proceed"));
  EXPECT_EQ(TextAt(*screen, "Proceed/Window/Name"), "Veteran");
  EXPECT_EQ(TextAt(*screen, kMain + "Current/Name"), "Veteran");
  EXPECT_EQ(Kinds(*screen), (std::vector<int32_t>{2004, 2005}));
  TapAt(*screen, "Proceed/Window/ButtonOK");
  Step(2);
  EXPECT_FALSE(Shown(*screen, "Proceed"));
  EXPECT_TRUE(Shown(*screen, "Main"));
}

// At the last milestone: the capped title and heights, no proceed rewards, bar or button,
// and the quests of the milestone before, the chapter clear among them without figures
// or bar.
TEST_F(MilestoneScreenTest, TheLastMilestoneShowsTheCappedLayoutWithTheQuestsOfTheMilestoneBefore) {
  Account(4, 60);
  Quests({{2006, 60, 1}, {2007, 0, 0}});
  auto* screen = OpenScreen<UISystemMilestone>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->hitCap());
  EXPECT_EQ(TextAt(*screen, kMain + "Title"), "Capped");
  EXPECT_EQ(TextAt(*screen, kMain + "Current/Name"), "Legend");
  EXPECT_FALSE(Shown(*screen, kMain + "ButtonProceed"));
  EXPECT_FALSE(Shown(*screen, kMain + "Progress"));
  EXPECT_FALSE(Shown(*screen, kMain + "ProceedInfo"));
  EXPECT_FALSE(Shown(*screen, kMain + "Current/Border"));
  EXPECT_FLOAT_EQ(Height(*screen, kMain + "Current"), 400.0f);
  EXPECT_FLOAT_EQ(Height(*screen, kMain + "Quests"), 935.0f);
  EXPECT_EQ(Kinds(*screen), (std::vector<int32_t>{2007, 2006}));
  const std::string chapter = kMain + "Quests/Viewport/Layout/Quest_2007/";
  EXPECT_EQ(TextAt(*screen, chapter + "Caption/Desc"), "Chapter");
  EXPECT_EQ(TextAt(*screen, chapter + "Progress/Value"), "");
  EXPECT_FALSE(Shown(*screen, chapter + "Progress"));
  EXPECT_TRUE(Shown(*screen, kMain + "Quests/Viewport/Layout/Quest_2006/Progress"));
}

// The preview: every milestone's daily bonus, highest first, and one proceed entry fewer
// (milestone 0 is never reached), each proceed entry with the rewards of the milestone
// below it and a frame by index band; the tabs swap the lists and close returns.
TEST_F(MilestoneScreenTest, ThePreviewListsOneProceedEntryFewerThanDailyEntries) {
  auto* screen = OpenScreen<UISystemMilestone>();
  ASSERT_NE(screen, nullptr);
  screen->OnBtnPreviewClick();
  Step(2);
  EXPECT_FALSE(Shown(*screen, "Main"));
  EXPECT_TRUE(Shown(*screen, "Preview"));
  EXPECT_EQ(screen->tab(), UISystemMilestone::Tab::ProceedReward);
  ASSERT_EQ(screen->dailyPreview().size(), 5u);
  ASSERT_EQ(screen->proceedPreview().size(), 4u);
  EXPECT_EQ(screen->dailyPreview().front().index, 4);
  EXPECT_EQ(screen->dailyPreview().back().index, 0);
  EXPECT_EQ(screen->proceedPreview().back().index, 1);
  EXPECT_TRUE(Shown(*screen, "Preview/Window/ProceedList"));
  EXPECT_FALSE(Shown(*screen, "Preview/Window/DailyList"));
  const GameObject& root = screen->gameObject();
  const auto* frame0 = root.GetComponentAt<Image>("Preview/Window/ProceedList/Viewport/Layout/Milestone_1/Frame");
  const auto* frame1 = root.GetComponentAt<Image>("Preview/Window/ProceedList/Viewport/Layout/Milestone_3/Frame");
  ASSERT_TRUE(frame0 && frame1);
  EXPECT_EQ(frame0->sprite(), "UI/Milestone/Frame_0");
  EXPECT_EQ(frame1->sprite(), "UI/Milestone/Frame_1");
  screen->OnPreviewTabChange(1);
  EXPECT_EQ(screen->tab(), UISystemMilestone::Tab::DailyReward);
  EXPECT_FALSE(Shown(*screen, "Preview/Window/ProceedList"));
  EXPECT_TRUE(Shown(*screen, "Preview/Window/DailyList"));
  screen->OnPreviewTabChange(7);
  EXPECT_EQ(screen->tab(), UISystemMilestone::Tab::DailyReward) << "another tab changes nothing";
  TapAt(*screen, "Preview/Window/ButtonClose");
  Step(2);
  EXPECT_FALSE(Shown(*screen, "Preview"));
  EXPECT_TRUE(Shown(*screen, "Main"));
}

// The daily claim sends 3030; its reply writes the day into the account record, shows the
// rewards and hides the button, so a second press sends nothing. A quest claim sends 3031
// with the kind and its reply shows the quest's rewards.
TEST_F(MilestoneScreenTest, ClaimsSendTheirRequestsAndTheDailyClaimHidesItsButton) {
  Quests({{2002, 10, 1}, {2003, 25, 0}});
  auto* screen = OpenScreen<UISystemMilestone>();
  ASSERT_NE(screen, nullptr);
  (void)Sent(kDailyReply);
  TapAt(*screen, kMain + "Daily/ButtonClaim");
  Step(2);
  EXPECT_EQ(Sent(kDailyReply), 1u);
  Push({TestFrame(kDailyReply).I32(kToday).I32(2).I32(1).I32(0).I32(1000).I32(2).I32(0).I32(10)});
  Step(3);
  EXPECT_EQ(LocalPlayer::accountInfo()->mLastDailyMilestoneRewardDay, kToday);
  const auto* received = UISystem::Get<UISystemReceiveItems>();
  ASSERT_NE(received, nullptr);
  EXPECT_FALSE(Shown(*screen, kMain + "Daily/ButtonClaim"));
  EXPECT_TRUE(Shown(*screen, kMain + "Daily/Claimed"));
  screen->OnBtnAcceptDailyBonus();
  Step(2);
  EXPECT_EQ(Sent(kDailyReply), 0u) << "claimed today";
  Seconds(2.0f);

  (void)SentFirstValues(kQuestReply);
  TapAt(*screen, kMain + "Quests/Viewport/Layout/Quest_2003/ButtonOperate");
  Step(2);
  EXPECT_EQ(SentFirstValues(kQuestReply), (std::vector<int32_t>{2003}));
  Push({TestFrame(kQuestReply).I32(2003)});
  Step(3);
  EXPECT_NE(UISystem::Get<UISystemReceiveItems>(), nullptr);
}

// Once the screen has closed, its replies reach nothing: the day of a late daily reply
// is not written and nothing is shown.
TEST_F(MilestoneScreenTest, RepliesAfterClosingReachNoScreen) {
  auto* screen = OpenScreen<UISystemMilestone>();
  ASSERT_NE(screen, nullptr);
  screen->OnButtonClose();
  Seconds(3.0f);
  ASSERT_EQ(UISystem::Get<UISystemMilestone>(), nullptr);
  Push({TestFrame(kDailyReply).I32(kToday).I32(1).I32(1).I32(0).I32(1000), TestFrame(kQuestReply).I32(2003),
        TestFrame(kProceedReply)});
  Step(3);
  EXPECT_EQ(LocalPlayer::accountInfo()->mLastDailyMilestoneRewardDay, kToday - 1);
  EXPECT_EQ(UISystem::Get<UISystemReceiveItems>(), nullptr);
}

}  // namespace milestone_screen_tests

// The daily quests screen built from its scene over the sample daily quests (1001 campaign
// 0/3, 1002 summon, 1003 forging and 1004 duel of 1 each, the chest 1010 counting 4), whose
// records reach the quest cache from a loopback world connection: the rows in the quest
// order with their buttons, bars and labels, the chest band, the countdown, the claims of a
// row and of the chest with their replies, the claims refused after a day change until the
// cache's daily refresh has ended, and the claim reply after the screen has gone.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "events/EventsComponents.h"
#include "events/UISystemDailyQuests.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerReplication.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SceneManager.h"
#include "state/LocalEvents.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalQuests.h"
#include "tables/QuestTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UISystemTooltips.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"
#include "ui/widgets/UISystemRewardReceive.h"

namespace daily_quests_tests {

constexpr int64_t kNow = 1'767'000'000;
constexpr int32_t kToday = 20450;
constexpr uint16_t kAccept = static_cast<uint16_t>(PlayerMessage::EventDailyQuestAccept);
constexpr uint16_t kRefresh = static_cast<uint16_t>(PlayerMessage::EventDailyQuestRefresh);
constexpr const char* kChest = "Window/Chest/";

// What a player sees of one row.
struct Row {
  std::string name;
  std::string button;  // "accept", "goto", "done" or "" (none shown)
  std::string progress;
  bool takenBar = false;  // the inactive bar shows in place of the active one
  bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << "{" << row.name << " " << row.button << " " << row.progress << (row.takenBar ? " taken-bar" : "") << "}";
}

class DailyQuestsTest : public WorldScreenTest {
 protected:
  DailyQuestsTest() : WorldScreenTest(kNow) {
    RegisterEventsComponents();
    LocalQuests::Register();  // the quest order reads the quest cache
    Localization::Load(
        "dailyquest_refresh_timer=Renews in\ndaily_quest_refresh_expla=Renewed "
        "daily\ndaily_quest_outdated=Outdated\ndailyquest_reward_title=Chest\n"
        "quest_name_1001=Campaign\nquest_name_1002=Summon\nquest_name_1003=Forging\nquest_name_1004=Duel\n"
        "quest_desc_1010=Quests done\nmilestone_name_4=Legend\nspan_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\n");
    LocalPlayer::Clear();
    LocalQuests::Clear();
    LocalPlayerTestAccess::account().mMilestone = 4;
    LocalPlayerTestAccess::account().mDailyQuestLastParticipateDay = kToday;
    LocalPlayer::SetLoaded();
  }
  void SetUp() override {
    WorldScreenTest::SetUp();
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalQuests>();
    (void)caches->AddComponent<LocalEvents>();
    Calendar(kToday, kNow + 3 * 3600 + 120);
    Step();
  }
  ~DailyQuestsTest() override {
    LocalPlayer::Clear();
    LocalQuests::Clear();
    LocalEvents::Clear();
    QuestTable::SetQuestLookup(nullptr);
  }
  static void Calendar(int32_t day, int64_t dayEnd) {
    WireBlob body;
    body.I32(day).I64(dayEnd).I32(2922).I32(672).I16(1).I16(29);
    NetReader reader(body.bytes());
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  static TestFrame Quest(int32_t kind, int32_t progression, int32_t status) {
    return Message("QuestUpdate", "mKind=" + std::to_string(kind) + " mProgression=" + std::to_string(progression) +
                                      " mStatus=" + std::to_string(status));
  }
  static TestFrame Reply(int32_t kind) { return TestFrame(kAccept).I32(kind); }
  // The day's records as the login brings them (the cache is loaded), then the daily
  // refresh the cache asks for at once answered.
  void Records(const std::string& records) {
    Push({Message("QuestLoad", "records=[" + records + "]")});
    Step();
    Push({TestFrame(kRefresh)});
    ASSERT_FALSE(LocalEvents::dailyQuestRefreshing());
    (void)SentFirstValues(kRefresh);
  }
  static const std::string kDay;

  static std::vector<Row> Rows(const UISystemDailyQuests& screen) {
    std::vector<Row> rows;
    for (const UISystemDailyQuests::QuestEntry& entry : screen.entries()) {
      const GameObject* root = entry.root.Get();
      if (!root) continue;
      Row row;
      row.name = entry.name ? entry.name.Get()->text() : "<no name>";
      auto shown = [root](const char* path) {
        const GameObject* go = root->Find(path);
        return go && go->activeInHierarchy();
      };
      const int buttons = shown("ButtonAccept") + shown("ButtonGoto") + shown("Done");
      row.button = buttons > 1             ? "<several>"
                   : shown("ButtonAccept") ? "accept"
                   : shown("ButtonGoto")   ? "goto"
                   : shown("Done")         ? "done"
                                           : "";
      row.progress = entry.progress ? entry.progress.Get()->text() : "<no label>";
      row.takenBar = shown("Progress/FillTaken") && !shown("Progress/Fill");
      if (shown("Progress/FillTaken") == shown("Progress/Fill")) row.progress += " <both bars or none>";
      rows.push_back(row);
    }
    return rows;
  }
  static std::vector<std::string> Names(const UISystemDailyQuests& screen) {
    std::vector<std::string> names;
    for (const Row& row : Rows(screen)) names.push_back(row.name);
    return names;
  }
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }
  void DismissPopups() {
    while (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) {
      if (box->closing()) break;
      box->Close(0.0f);
      Seconds(1.0f);
    }
    Seconds(1.0f);
  }
  static float Fill(const UISystemDailyQuests::QuestEntry& entry) {
    const Image* bar = entry.activeBar.Get();
    return bar ? bar->fillAmount() : -1.0f;
  }
};

const std::string DailyQuestsTest::kDay =
    "{mKind=1001 mProgression=3}, {mKind=1002 mProgression=0}, {mKind=1003 mProgression=1 mStatus=1}, "
    "{mKind=1004 mProgression=5}, {mKind=1010 mProgression=1}";

// Finished before unfinished, taken last, by kind within each; the chest fills the band.
// Progress past the requirement shows the requirement, with the bar full.
TEST_F(DailyQuestsTest, RowsFollowTheQuestOrderAndTheChestFillsTheBand) {
  Records(kDay);
  (void)SceneManager::LoadScene(UISystemTooltips::kSceneName, LoadSceneMode::Additive);
  Step();
  auto* screen = OpenScreen<UISystemDailyQuests>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Rows(*screen), (std::vector<Row>{{"Campaign", "accept", "3/3", false},
                                             {"Duel", "accept", "1/1", false},
                                             {"Summon", "goto", "0/1", false},
                                             {"Forging", "done", "1/1", true}}));
  EXPECT_FLOAT_EQ(Fill(screen->entries()[1]), 1.0f);
  EXPECT_FLOAT_EQ(Fill(screen->entries()[2]), 0.0f);
  ASSERT_NE(screen->rewardData(), nullptr);
  EXPECT_EQ(screen->rewardData()->mKind, 1010);
  EXPECT_EQ(TextAt(*screen, std::string(kChest) + "Description"), "Quests done(1 / 4)");
  EXPECT_TRUE(Shown(*screen, std::string(kChest) + "ButtonChest/Closed"));
  EXPECT_FALSE(Shown(*screen, std::string(kChest) + "ButtonChest/Open"));
  const Image* chestBar = screen->gameObject().GetComponentAt<Image>(std::string(kChest) + "Progress/Fill");
  ASSERT_NE(chestBar, nullptr);
  EXPECT_FLOAT_EQ(chestBar->fillAmount(), 0.25f);
  // Milestone 4 is in the second band (3 to 5).
  EXPECT_EQ(TextAt(*screen, std::string(kChest) + "Milestone/Name"), "Legend");
  const Image* band = screen->gameObject().GetComponentAt<Image>("Window/Chest");
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->sprite(), "UI/DailyQuests/Band_1");
  // The milestone graphic explains the daily renewal.
  const auto* tip = screen->gameObject().GetComponentAt<TooltipsTrigger>(std::string(kChest) + "Milestone/Icon");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->content(), "Renewed daily");
  EXPECT_EQ(screen->participateDay(), kToday);
}

// The countdown reaches the day's end every second and reads "-" once it has passed,
// before the new day arrives.
TEST_F(DailyQuestsTest, TheCountdownRunsToTheDayEndThenShowsADash) {
  Records(kDay);
  auto* screen = OpenScreen<UISystemDailyQuests>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Window/Timer/Label"), "Renews in : 3h02m");
  mClock->Advance(3 * 3600 + 60);
  Seconds(1.5f);
  EXPECT_EQ(TextAt(*screen, "Window/Timer/Label"), "Renews in : 1m00s");
  mClock->Advance(120);
  Seconds(1.5f);
  EXPECT_EQ(TextAt(*screen, "Window/Timer/Label"), "Renews in : -");
}

// A row's claim keeps the order (the claimed row stays where it was); the chest's claim,
// from the collected-loot popup, re-sorts.
TEST_F(DailyQuestsTest, ARowClaimKeepsTheOrderAndTheChestClaimReSorts) {
  Records(kDay);
  auto* screen = OpenScreen<UISystemDailyQuests>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(TapAt(*screen, "Window/Quests/Scroll/Viewport/Content/Quest_1001/ButtonAccept"));
  Step();
  EXPECT_EQ(SentFirstValues(kAccept), (std::vector<int32_t>{1001}));
  Push({Quest(1001, 3, 1), Quest(1010, 2, 0), Reply(1001)});
  EXPECT_NE(UISystem::Get<UISystemRewardReceive>(), nullptr) << "the row's rewards are shown";
  EXPECT_EQ(Rows(*screen), (std::vector<Row>{{"Campaign", "done", "3/3", true},
                                             {"Duel", "accept", "1/1", false},
                                             {"Summon", "goto", "0/1", false},
                                             {"Forging", "done", "1/1", true}}));
  EXPECT_EQ(TextAt(*screen, std::string(kChest) + "Description"), "Quests done(2 / 4)");

  // The chest not yet full: its rewards show without a claim.
  ASSERT_TRUE(TapAt(*screen, std::string(kChest) + "ButtonChest"));
  Seconds(1.0f);
  auto* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->title(), "Chest");
  EXPECT_EQ(loot->shown().size(), 3u);
  ASSERT_TRUE(TapAt(*loot, "Window/ButtonLayout/ButtonOK"));
  Seconds(3.0f);
  EXPECT_TRUE(SentFirstValues(kAccept).empty());

  Push({Quest(1002, 1, 1), Quest(1004, 5, 1), Quest(1010, 4, 0)});
  ASSERT_TRUE(TapAt(*screen, std::string(kChest) + "ButtonChest"));
  Seconds(1.0f);
  loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  ASSERT_TRUE(TapAt(*loot, "Window/ButtonLayout/ButtonOK"));
  Step();
  EXPECT_EQ(SentFirstValues(kAccept), (std::vector<int32_t>{1010}));
  Push({Quest(1010, 4, 1), Reply(1010)});
  EXPECT_EQ(Names(*screen), (std::vector<std::string>{"Campaign", "Summon", "Forging", "Duel"}))
      << "all taken: by kind";
  EXPECT_FALSE(Shown(*screen, std::string(kChest) + "ButtonChest/Closed"));
  EXPECT_TRUE(Shown(*screen, std::string(kChest) + "ButtonChest/Open"));
}

// After a day change no claim is sent: the screen says the quests are outdated and rebuilds
// once the cache's daily refresh has been answered; the server's own refusal (kind 0) says
// the same and re-sorts.
TEST_F(DailyQuestsTest, ClaimsAfterADayChangeAreRefusedUntilTheDailyRefreshHasEnded) {
  Records(kDay);
  auto* screen = OpenScreen<UISystemDailyQuests>();
  ASSERT_NE(screen, nullptr);
  Calendar(kToday + 1, kNow + 27 * 3600);
  Step();
  EXPECT_TRUE(LocalEvents::dailyQuestRefreshing());
  EXPECT_EQ(SentFirstValues(kRefresh).size(), 1u);
  // The new day's records arrive while the refresh runs: the rows still show the old ones.
  Push({Quest(1001, 0, 0), Quest(1002, 1, 0)});
  struct Claim {
    const char* what;
    std::string path;
  };
  for (const Claim& claim :
       {Claim{"a row", "Window/Quests/Scroll/Viewport/Content/Quest_1001/ButtonAccept"}, Claim{"the chest", ""}}) {
    SCOPED_TRACE(claim.what);
    if (claim.path.empty()) {
      Push({Quest(1010, 4, 0)});
      ASSERT_TRUE(TapAt(*screen, std::string(kChest) + "ButtonChest"));
      Seconds(1.0f);
      auto* loot = UISystem::Get<UISystemExpeditionLootCollector>();
      ASSERT_NE(loot, nullptr);
      ASSERT_TRUE(TapAt(*loot, "Window/ButtonLayout/ButtonOK"));
    } else {
      ASSERT_TRUE(TapAt(*screen, claim.path));
    }
    Seconds(1.0f);
    EXPECT_EQ(PopupText(), "Outdated");
    EXPECT_TRUE(SentFirstValues(kAccept).empty());
    DismissPopups();
    EXPECT_EQ(Names(*screen), (std::vector<std::string>{"Campaign", "Duel", "Summon", "Forging"}));
  }
  Push({TestFrame(kRefresh)});
  Step();
  EXPECT_EQ(Rows(*screen), (std::vector<Row>{{"Summon", "accept", "1/1", false},
                                             {"Duel", "accept", "1/1", false},
                                             {"Campaign", "goto", "0/3", false},
                                             {"Forging", "done", "1/1", true}}));

  // The server refuses a claim it finds outdated.
  LocalPlayerTestAccess::account().mDailyQuestLastParticipateDay = kToday + 1;
  // A rebuilt list is tapped where it is drawn: the rows it replaced have left the layout.
  screen->Refresh(false);
  Step();
  ASSERT_TRUE(TapAt(*screen, "Window/Quests/Scroll/Viewport/Content/Quest_1002/ButtonAccept"));
  Step();
  EXPECT_EQ(SentFirstValues(kAccept), (std::vector<int32_t>{1002}));
  Push({Quest(1004, 0, 0), Reply(0)});
  Seconds(1.0f);
  EXPECT_EQ(PopupText(), "Outdated");
  EXPECT_EQ(UISystem::Get<UISystemRewardReceive>(), nullptr);
  EXPECT_EQ(Names(*screen), (std::vector<std::string>{"Summon", "Campaign", "Duel", "Forging"}));
}

// Without a chest record the band stays empty, its tap opens nothing and a reply never
// re-sorts.
TEST_F(DailyQuestsTest, WithoutAChestTheBandStaysEmptyAndRepliesNeverReSort) {
  Records("{mKind=1001 mProgression=3}, {mKind=1002 mProgression=0}");
  auto* screen = OpenScreen<UISystemDailyQuests>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->rewardData(), nullptr);
  EXPECT_FALSE(Shown(*screen, std::string(kChest) + "ButtonChest/Closed"));
  EXPECT_FALSE(Shown(*screen, std::string(kChest) + "ButtonChest/Open"));
  EXPECT_EQ(TextAt(*screen, std::string(kChest) + "Description"), "");
  ASSERT_TRUE(TapAt(*screen, std::string(kChest) + "ButtonChest"));
  Seconds(1.0f);
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
  Push({Quest(1001, 3, 1), Quest(1002, 1, 0), Reply(1001)});
  EXPECT_EQ(Rows(*screen), (std::vector<Row>{{"Campaign", "done", "3/3", true}, {"Summon", "accept", "1/1", false}}));
}

// A go-to leads to where its quest is done and the list closes; a locked destination shows
// its own lock message and the list stays.
TEST_F(DailyQuestsTest, AGoToLeadsToItsQuestsPlaceUnlessThatIsLocked) {
  const RegisteredScreen::SavedShows shows = RegisteredScreen::SaveShows();
  std::vector<std::string> opened;
  RegisteredScreen::RegisterShow(
      "UISystemSummon", [&opened](const RegisteredScreen::ShowArguments&) { opened.push_back("UISystemSummon"); });
  Records("{mKind=1002 mProgression=0}, {mKind=1004 mProgression=0}");
  LocalPlayerTestAccess::account().mLevel = 5;  // the arena opens at level 10
  auto* screen = OpenScreen<UISystemDailyQuests>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(TapAt(*screen, "Window/Quests/Scroll/Viewport/Content/Quest_1004/ButtonGoto"));
  Seconds(1.0f);
  EXPECT_NE(UISystem::Get<UISystemPopupBox>(), nullptr) << "the arena's lock message";
  EXPECT_FALSE(screen->closing());
  DismissPopups();
  ASSERT_TRUE(TapAt(*screen, "Window/Quests/Scroll/Viewport/Content/Quest_1002/ButtonGoto"));
  EXPECT_EQ(opened, (std::vector<std::string>{"UISystemSummon"}));
  EXPECT_TRUE(screen->closing());
  RegisteredScreen::RestoreShows(shows);
}

// The reply's subscription goes with the screen: a reply after it has closed reaches
// nothing.
TEST_F(DailyQuestsTest, AReplyAfterClosingReachesNothing) {
  Records(kDay);
  auto* screen = OpenScreen<UISystemDailyQuests>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(TapAt(*screen, "Window/ButtonClose"));
  Seconds(3.0f);
  ASSERT_EQ(UISystem::Get<UISystemDailyQuests>(), nullptr);
  Push({Reply(0), Reply(1001)});
  Seconds(1.0f);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  EXPECT_EQ(UISystem::Get<UISystemRewardReceive>(), nullptr);
}

}  // namespace daily_quests_tests

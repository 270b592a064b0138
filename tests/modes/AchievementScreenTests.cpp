// The achievement records screen built from its scene over the sample achievement rows,
// with the achievement cache fed over a loopback world connection: the rows of a type in
// table order with their three looks (open, reached, reward taken), the chapter and
// floor descriptions, the breaker's name shown as text, the claim that only a reached
// row without a taken reward sends, redraws that keep the rows, a type without rows,
// and the cache's listener given back when the screen closes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "events/EventsComponents.h"
#include "events/UISystemAchievement.h"
#include "net/PlayerMessage.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/AccountBriefCache.h"
#include "state/LocalAchievement.h"
#include "tables/AchievementTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UISystemRewardReceive.h"

namespace achievement_screen_tests {

constexpr int64_t kNow = 1'767'000'000;
constexpr uint16_t kMaxScore = static_cast<uint16_t>(PlayerMessage::AchievementQueryMaxScore);
constexpr uint16_t kRecords = static_cast<uint16_t>(PlayerMessage::AchievementQueryRecord);
constexpr uint16_t kAccept = static_cast<uint16_t>(PlayerMessage::AchievementAcceptReward);
constexpr uint16_t kRewardRecords = static_cast<uint16_t>(PlayerMessage::AchievementQueryRewardRecord);
constexpr const char* kList = "Window/Scroll/Viewport/Content/";

// The sample rows: tower floors 10, 20 and 30 (ids 3, 11, 12), chapters 1-5, 1-10 and
// 2-5 (ids 1, 2, 13).
class AchievementScreenTest : public WorldScreenTest {
 protected:
  AchievementScreenTest() : WorldScreenTest(kNow) {
    RegisterEventsComponents();
    Localization::Load(
        "leaderboard_achievement_3=Campaign records\nleaderboard_achievement_4=Tower records\n"
        "leaderboard_achievement_8=Level records\nachievement_desc_1=Stage {0}-{1}\nachievement_desc_2=Stage {0}-{1}\n"
        "achievement_desc_13=Stage {0}-{1}\nachievement_desc_3=Floor {0}\nachievement_desc_11=Floor {0}\n"
        "achievement_desc_12=Floor {0}\nachievement_accept_reward=Claim\nachievement_not_complete=Not reached\n"
        "achievement_no_record=Nobody yet\nevent_reward_accepted=Claimed\n");
    LocalAchievement::Clear();
  }
  void SetUp() override {
    WorldScreenTest::SetUp();
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalAchievement>();
    (void)caches->AddComponent<AccountBriefCache>();
    Step();
  }
  ~AchievementScreenTest() override {
    LocalAchievement::Clear();
    LocalAchievement::screenListener = nullptr;
  }
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  static TestFrame& PutRecord(TestFrame& frame, int32_t id, int16_t type, int32_t score, const std::u16string& name) {
    frame.I32(id).I16(type).I64(kNow - 86400).I32(score).I32(5200 + id).I16(40).I32(3);
    for (std::size_t i = 0; i < 17; ++i) frame.U16(i < name.size() ? name[i] : 0);
    return frame;
  }
  static TestFrame Records(int16_t type, std::initializer_list<std::pair<int32_t, std::u16string>> records) {
    TestFrame frame(kRecords);
    frame.I16(static_cast<int16_t>(records.size()));
    int32_t score = 0;
    for (const auto& [id, name] : records) PutRecord(frame, id, type, ++score, name);
    return frame;
  }
  static TestFrame Flags(std::initializer_list<std::pair<int32_t, bool>> flags) {
    TestFrame frame(kRewardRecords);
    frame.I16(static_cast<int16_t>(flags.size()));
    for (const auto& [id, taken] : flags) frame.I32(id).U8(taken ? 1 : 0);
    return frame;
  }
  UISystemAchievement* Open(LeaderboardType type) {
    UISystemAchievement::Show(type);
    Step(3);
    return UISystem::Get<UISystemAchievement>();
  }
  void CloseScreen(UISystemAchievement& screen) {
    screen.Close(0.0f);
    Seconds(3.0f);
  }
  static std::vector<int32_t> RowIds(const UISystemAchievement& screen) {
    std::vector<int32_t> ids;
    for (const auto& entry : screen.entries()) ids.push_back(entry->row()->mID);
    return ids;
  }
  static std::string Row(int32_t id, const std::string& part) {
    return kList + std::string("Record_") + std::to_string(id) + (part.empty() ? "" : "/" + part);
  }
};

// A tower list with one row reached, one taken and one open: the three looks, the
// floor descriptions, the breaker's name kept as text, and the first request for records.
TEST_F(AchievementScreenTest, ATypesRowsShowOpenReachedAndTakenAchievementsInTableOrder) {
  Push({Records(4, {{3, u"<b>Cyra</b>"}, {11, u"Bo"}}), Flags({{11, true}})});
  (void)SentFirstValues(kMaxScore);  // forget what the fixture sent
  auto* screen = Open(LeaderboardType::TowerScore);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Window/Title"), "Tower records");
  EXPECT_EQ(RowIds(*screen), (std::vector<int32_t>{3, 11, 12}));
  EXPECT_EQ(TextAt(*screen, Row(3, "Description")), "Floor 10");
  EXPECT_EQ(TextAt(*screen, Row(12, "Description")), "Floor 30");
  EXPECT_NE(TextAt(*screen, Row(3, "Reward")).find("<sprite"), std::string::npos) << "the reward's sprite tag";
  // Loaded scores below the reported ones ask for records, else for the scores again.
  EXPECT_EQ(SentFirstValues(kMaxScore).size(), 1u) << "no score reported yet: the scores are asked for";

  struct Look {
    int32_t id;
    bool name, empty, taken, button, usable;
    const char* label;
  };
  const Look looks[] = {
      {3, true, false, false, true, true, "Claim"},
      {11, true, false, true, false, false, nullptr},
      {12, false, true, false, true, false, "Not reached"},
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(look.id);
    EXPECT_EQ(Shown(*screen, Row(look.id, "Name")), look.name);
    EXPECT_EQ(Shown(*screen, Row(look.id, "Time")), look.name);
    EXPECT_EQ(Shown(*screen, Row(look.id, "Empty")), look.empty);
    EXPECT_EQ(Shown(*screen, Row(look.id, "Taken")), look.taken);
    EXPECT_EQ(Shown(*screen, Row(look.id, "Button")), look.button);
    EXPECT_EQ(Usable(*screen, Row(look.id, "Button")), look.usable);
    if (look.label) {
      EXPECT_EQ(TextAt(*screen, Row(look.id, "Button/Label")), look.label);
    }
  }
  // Another player's name is never read as markup.
  const Text* name = screen->gameObject().GetComponentAt<Text>(Row(3, "Name"));
  ASSERT_NE(name, nullptr);
  // The escape keeps each '<' from opening a tag with a zero-width space after it.
  std::string shown = name->ReadableText();
  for (std::size_t at; (at = shown.find("\u200B")) != std::string::npos;) shown.erase(at, 3);
  EXPECT_EQ(shown, "<b>Cyra</b>");
  EXPECT_FALSE(TextAt(*screen, Row(3, "Time")).empty());
  CloseScreen(*screen);
}

// A chapter threshold names the chapter of the id in its score; a type above the last
// with rows opens with its own title and an empty list.
TEST_F(AchievementScreenTest, ChapterRowsNameTheirStageAndATypeWithoutRowsOpensEmpty) {
  auto* screen = Open(LeaderboardType::ChapterScore);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Window/Title"), "Campaign records");
  EXPECT_EQ(RowIds(*screen), (std::vector<int32_t>{1, 2, 13}));
  EXPECT_EQ(TextAt(*screen, Row(1, "Description")), "Stage 1-5");
  EXPECT_EQ(TextAt(*screen, Row(2, "Description")), "Stage 1-10");
  EXPECT_EQ(TextAt(*screen, Row(13, "Description")), "Stage 2-5");
  CloseScreen(*screen);

  screen = Open(LeaderboardType::AccountLevel);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(*screen, "Window/Title"), "Level records");
  EXPECT_TRUE(screen->entries().empty());
  // The templates stay hidden: nothing shows in the list.
  for (int type = 0; type < UISystemAchievement::kTypeCount; ++type)
    EXPECT_FALSE(Shown(*screen, kList + std::string("Template_") + std::to_string(type)));
  screen->Refresh();
  EXPECT_TRUE(screen->entries().empty());
  CloseScreen(*screen);
}

// The leaderboard's reward button opens the screen by name with the board's type.
TEST_F(AchievementScreenTest, OpenedByNameWithTheLeaderboardsType) {
  ASSERT_TRUE(
      RegisteredScreen::OpenScene("UISystemAchievement", "Achievement", RegisteredScreen::ShowArguments{.value0 = 3}));
  Step(3);
  auto* screen = UISystem::Get<UISystemAchievement>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(UISystemAchievement::curLeaderboard(), LeaderboardType::ChapterScore);
  EXPECT_EQ(RowIds(*screen), (std::vector<int32_t>{1, 2, 13}));
  CloseScreen(*screen);
}

// The cache's messages redraw the same rows; a reached row whose flag says not taken is
// claimed with its id, an open or taken one sends nothing; the granted reply marks the
// row taken and shows the reward notice.
TEST_F(AchievementScreenTest, ClaimsGoOutOnlyForReachedRowsNotTakenAndRedrawsKeepTheRows) {
  Push({Records(4, {{3, u"Cyra"}}), Flags({{3, false}})});
  auto* screen = Open(LeaderboardType::TowerScore);
  ASSERT_NE(screen, nullptr);
  std::vector<GameObject*> rows;
  for (const auto& entry : screen->entries()) rows.push_back(entry->root());
  (void)SentFirstValues(kAccept);

  EXPECT_TRUE(TapAt(*screen, Row(12, "Button")));  // open: disabled, sends nothing
  screen->OnButtonAcceptRewardClick(2);            // nor through its handler
  Step();
  EXPECT_TRUE(SentFirstValues(kAccept).empty());
  EXPECT_TRUE(TapAt(*screen, Row(3, "Button")));
  Step();
  EXPECT_EQ(SentFirstValues(kAccept), (std::vector<int32_t>{3}));

  // A record arrives for floor 20: the rows are redrawn in place.
  Push({Records(4, {{11, u"Bo"}})});
  std::vector<GameObject*> after;
  for (const auto& entry : screen->entries()) after.push_back(entry->root());
  EXPECT_EQ(after, rows);
  EXPECT_TRUE(Usable(*screen, Row(11, "Button")));

  TestFrame granted(kAccept);
  granted.I32(3).U8(1);
  Push({granted});
  EXPECT_TRUE(Shown(*screen, Row(3, "Taken")));
  EXPECT_FALSE(Shown(*screen, Row(3, "Button")));
  const auto* notice = UISystem::Get<UISystemRewardReceive>();
  ASSERT_NE(notice, nullptr) << "the reward notice";
  ASSERT_EQ(notice->merchInfos().size(), 1u);
  EXPECT_EQ(notice->merchInfos()[0].mData1, AchievementTable::Get(3)->mReward->mData1);
  screen->OnButtonAcceptRewardClick(0);  // taken now: nothing more
  Step();
  EXPECT_TRUE(SentFirstValues(kAccept).empty());
  CloseScreen(*screen);
}

// The listener installed before the screen is back once it closes, and a message after
// that reaches it, not the closed screen.
TEST_F(AchievementScreenTest, ClosingGivesTheCachesListenerBack) {
  int heard = 0;
  LocalAchievement::screenListener = [&heard](const AchievementTable::Data*) { ++heard; };
  auto* screen = Open(LeaderboardType::TowerScore);
  ASSERT_NE(screen, nullptr);
  Push({Records(4, {{3, u"Cyra"}})});
  EXPECT_EQ(heard, 0) << "the open screen holds the listener";
  EXPECT_TRUE(Shown(*screen, Row(3, "Name")));
  screen->Close(0.0f);
  Seconds(3.0f);
  EXPECT_EQ(UISystem::Get<UISystemAchievement>(), nullptr);
  Push({Records(4, {{11, u"Bo"}})});
  EXPECT_EQ(heard, 1);
}

}  // namespace achievement_screen_tests

// The quest chain screen built from its scene over the sample chains and quests: the
// entries in the quest order, rebuilt to one per chain's current step however often the
// screen refreshes, and the steps a chain drops once their quests are rewarded.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/Localization.h"
#include "hub/UISystemQuestChain.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "state/LocalQuests.h"
#include "support/SampleTables.h"
#include "tables/QuestTable.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace quest_chain_screen_tests {

class QuestChainScreenTest : public ScreenTest {
 protected:
  QuestChainScreenTest() {
    RegisterUIWidgetsComponents();
    LocalQuests::Register();
    UISystemQuestChain::Register();
    LoadSampleTables();
    Localization::Load("milestone_goto=Go\nmilestone_accept_reward=Claim\nmilestone_in_progress=Busy\n");
    LocalQuests::Clear();
    mCache = GameObject::Create("Quests")->AddComponent<LocalQuests>();
  }
  ~QuestChainScreenTest() override {
    LocalQuests::Clear();
    QuestTable::SetQuestLookup(nullptr);
  }

  // The quest load: i16 count, then kind, progression (i32 each) and status (i16).
  void Load(const std::vector<std::tuple<int32_t, int32_t, int16_t>>& quests) {
    WireBlob body;
    body.I16(static_cast<int16_t>(quests.size()));
    for (const auto& [kind, progression, status] : quests) body.I32(kind).I32(progression).I16(status);
    NetReader reader(body.bytes());
    mCache->HandleQuestLoad(reader);
  }
  void Update(int32_t kind, int32_t progression, int16_t status) {
    WireBlob body;
    body.I32(kind).I32(progression).I16(status);
    NetReader reader(body.bytes());
    mCache->HandleQuestUpdate(reader);
  }
  UISystemQuestChain* Open() {
    UISystemQuestChain::Show();
    Step(5);
    return UISystem::Get<UISystemQuestChain>();
  }
  // The shown entries' quest kinds and progress texts, in order.
  static std::vector<std::pair<int32_t, std::string>> Shown(const UISystemQuestChain& screen) {
    std::vector<std::pair<int32_t, std::string>> shown;
    for (const auto& entry : screen.entries()) {
      const Text* value = entry->root() ? entry->root()->GetComponentAt<Text>("Progress/Value") : nullptr;
      shown.emplace_back(entry->questData() ? entry->questData()->mKind : 0, value ? value->text() : "<none>");
    }
    return shown;
  }

  LocalQuests* mCache = nullptr;
};

using Entries = std::vector<std::pair<int32_t, std::string>>;

// Chain 1 and 2 both claimable (the lower kind first), chain 3's step without a record.
TEST_F(QuestChainScreenTest, ClaimableStepsComeFirstAndRefreshingKeepsOneEntryPerChain) {
  Load({{2001, 9, 0}, {2101, 12, 0}});
  UISystemQuestChain* screen = Open();
  ASSERT_NE(screen, nullptr);
  const Entries first = {{2001, "(5/5)"}, {2101, "(10/10)"}, {2201, "(0/1)"}};
  EXPECT_EQ(Shown(*screen), first);
  screen->Refresh();
  screen->Refresh();
  EXPECT_EQ(Shown(*screen), first);
  size_t containers = 0;
  const GameObject* layout = screen->gameObject().Find("Window/Scroll/Viewport/Layout");
  ASSERT_NE(layout, nullptr);
  for (int i = 0; i < layout->childCount(); ++i) containers += layout->GetChild(i)->name() == "QuestContainer" ? 1 : 0;
  EXPECT_EQ(containers, 3u) << "the copies of earlier refreshes are gone";

  // Rewarded, chain 1 moves on to 2002 (no record at the load: no progress); the claimable
  // 2101 is now the only one first.
  Update(2001, 9, 1);
  screen->Refresh();
  const Entries advanced = {{2101, "(10/10)"}, {2002, "(0/10)"}, {2201, "(0/1)"}};
  EXPECT_EQ(Shown(*screen), advanced);
}

// The dimmed backdrop around the window takes taps: one beside the window closes the
// screen, one on the window does not.
TEST_F(QuestChainScreenTest, ATapOnTheBackdropBesideTheWindowClosesTheScreen) {
  Load({{2101, 12, 0}});
  UISystemQuestChain* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap("Canvas/QuestChain/Window/Title"));
  Step(2);
  EXPECT_FALSE(screen->closing()) << "a tap on the window keeps it";
  UITestDriver::TapPoint({2.0f, 2.0f});
  Step(2);
  UISystemQuestChain* open = UISystem::Get<UISystemQuestChain>();
  EXPECT_TRUE(!open || open->closing());
}

// A chain whose steps are all rewarded shows nothing; a step without progress shows no
// progress text.
TEST_F(QuestChainScreenTest, ARewardedChainShowsNoEntryAndAStepWithoutProgressNoText) {
  Load({{2101, 60, 1}, {2102, 60, 1}, {2103, 60, 1}, {2201, 1, 1}});
  UISystemQuestChain* screen = Open();
  ASSERT_NE(screen, nullptr);
  const Entries shown = {{2001, "(0/5)"}, {2202, ""}};
  EXPECT_EQ(Shown(*screen), shown);
}

}  // namespace quest_chain_screen_tests

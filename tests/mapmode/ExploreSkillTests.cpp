// Explore's skill choice of a treasure and its knapsack on their scenes, over the sample
// skill rows and LocalExplore's records, on a world connection to a loopback server that
// records what they send: which offers get a card, the 7005 frame, one choice per
// opening, the plain card look and the knapsack's order.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "MapObjectsFixture.h"
#include "mapmode/SkillCell.h"
#include "mapmode/explore/ExploreModeComponents.h"
#include "mapmode/explore/UISystemExploreKnapsack.h"
#include "mapmode/explore/UISystemExploreSkillSelect.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "net/NetReader.h"
#include "platform/Image.h"
#include "state/LocalExplore.h"
#include "tables/ExploreSkillTable.h"

namespace explore_skill_tests {

struct Record {
  int32_t id;
  RealmEncounterState state;
  int32_t selectId = 0;
  std::array<int32_t, 3> skills{};
};

// Sample ExploreSkillData: keys 1 to 8 of qualities 1, 2, 3, 1, 2, 3, 1, 2.
constexpr int32_t kUnknownKey = 424242;

class ExploreSkillTest : public MapObjectsTest {
 protected:
  ExploreSkillTest() {
    RegisterExploreModeComponents();
    LocalExplore::ClearAll();
    Localization::Load(
        "explore_skill_select_empty=No skills\nexplore_knapsack_empty=Nothing yet\n"
        "explore_skill_select_title=Choose\n");
    Connect();
  }
  ~ExploreSkillTest() override {
    ClearScene();
    LocalExplore::ClearAll();
  }

  // The enemy records as the server's 7004 carries them.
  static void DeliverEnemies(const std::vector<Record>& records) {
    TestFrame f(7004);
    f.I32(static_cast<int32_t>(records.size()));
    for (const Record& r : records) {
      f.I32(4711).I32(r.id).I16(102).I16(0).I32(1001).I16(0).I16(static_cast<int16_t>(r.state)).I16(10).I16(8);
      f.I32(r.selectId).I32(r.skills[0]).I32(r.skills[1]).I32(r.skills[2]);
    }
    const std::vector<uint8_t> bytes = f.bytes();
    const std::vector<uint8_t> body(bytes.begin() + 4, bytes.end());
    NetReader reader(body);
    LocalExplore cache;
    cache.HandleEnemyUpdate(reader);
  }
  static std::vector<int32_t> Keys(const std::vector<std::unique_ptr<SkillCell>>& cells) {
    std::vector<int32_t> keys;
    for (const auto& cell : cells) keys.push_back(cell->keyId());
    return keys;
  }
  UISystemExploreSkillSelect* OpenSelect(int32_t encounterId) {
    UISystemExploreSkillSelect::Show(encounterId);
    Step(5);
    auto* select = UISystem::Get<UISystemExploreSkillSelect>();
    EXPECT_NE(select, nullptr);
    return select;
  }
  // A card of the plain look: no limit mark, and its frame is the gear filler's (by the
  // skill's gear rarity), never the quality frame the Maze's card lays over it.
  static void ExpectPlainCard(const SkillCell& cell, const UIRuntimeSpriteHolder& sprites) {
    const GameObject* card = cell.object();
    ASSERT_NE(card, nullptr);
    const GameObject* limits = card->Find("LimitGroup");
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(limits->childCount(), 0) << "no limit mark";
    const auto row = ExploreSkillTable::Get(cell.keyId());
    ASSERT_NE(row, nullptr);
    auto instance = std::make_shared<DataStructure::GearInstance>();
    instance->mKind = row->mSkillId;
    const Wrapper::Gear gear(instance);
    ASSERT_NE(gear.data(), nullptr);
    const std::optional<std::string> fillerFrame = sprites.GetSkillBG(gear.data()->mRarity, gear.data()->mSubType == 0);
    const std::optional<std::string> qualityFrame = sprites.GetSkillBG(row->mQuality + 1, false);
    ASSERT_NE(fillerFrame, qualityFrame) << "the sample must tell the two frames apart for key " << cell.keyId();
    const Image* frame = card->GetComponentAt<Image>("Skill/IconBg");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->sprite(), fillerFrame.value_or(std::string())) << "key " << cell.keyId();
  }
};

TEST_F(ExploreSkillTest, TheChoiceOffersOnlyKnownNonZeroSkillsAndSendsOneChoiceAs7005) {
  DeliverEnemies({{12, RealmEncounterState::ClearedWithLoot, 0, {3, 0, 5}},
                  {13, RealmEncounterState::ClearedWithLoot, 0, {kUnknownKey, 0, 6}},
                  {14, RealmEncounterState::ClearedWithLoot, 0, {0, 0, 0}}});
  struct Case {
    int32_t encounter;
    std::vector<int32_t> cards;
  };
  for (const Case& c : {Case{12, {3, 5}}, Case{13, {6}}, Case{14, {}}, Case{99, {}}}) {
    SCOPED_TRACE(c.encounter);
    UISystemExploreSkillSelect* select = OpenSelect(c.encounter);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(Keys(select->cells()), c.cards);
    // An offer without a card says so beside the close button: never an empty window.
    EXPECT_EQ(Shown(&select->gameObject(), "Window/EmptyHint"), c.cards.empty());
    EXPECT_TRUE(Shown(&select->gameObject(), "Window/ButtonClose"));
    ClearScene();
  }

  UISystemExploreSkillSelect* select = OpenSelect(12);
  ASSERT_NE(select, nullptr);
  for (const auto& cell : select->cells()) ExpectPlainCard(*cell, *select->runtimeSprites.Get());
  (void)Sent();
  mBlockedUntil.clear();
  select->cells()[1]->OnButtonSelect();
  select->cells()[0]->OnButtonSelect();  // a second tap while it lingers
  Step();
  // Encounter 12, skill key 5, each a little-endian i32; input held until the 7005 reply.
  EXPECT_EQ(SentBodiesOf(7005), (std::vector<std::vector<uint8_t>>{{12, 0, 0, 0, 5, 0, 0, 0}}));
  EXPECT_EQ(mBlockedUntil, (std::vector<PlayerMessage>{PlayerMessage::ExploreSelectSkill}));
  EXPECT_TRUE(select->closing());
}

TEST_F(ExploreSkillTest, ClosingTheChoiceSendsNothing) {
  DeliverEnemies({{12, RealmEncounterState::ClearedWithLoot, 0, {3, 0, 5}}});
  UISystemExploreSkillSelect* select = OpenSelect(12);
  ASSERT_NE(select, nullptr);
  (void)Sent();
  ASSERT_TRUE(Tap(select->gameObject().Path() + "/Window/ButtonClose"));
  EXPECT_TRUE(select->closing());
  EXPECT_TRUE(SentBodiesOf(7005).empty());
}

TEST_F(ExploreSkillTest, TheKnapsackListsTheClearedRecordsChoicesHighestQualityFirst) {
  // Only cleared records with a choice count; a key without a row gets no card; equal
  // qualities keep the cache's order.
  DeliverEnemies({{1, RealmEncounterState::Cleared, 4},
                  {2, RealmEncounterState::Cleared, 3},
                  {3, RealmEncounterState::Cleared, kUnknownKey},
                  {4, RealmEncounterState::Cleared, 2},
                  {5, RealmEncounterState::ClearedWithLoot, 8},
                  {6, RealmEncounterState::Cleared, 0},
                  {7, RealmEncounterState::Cleared, 6}});
  auto* knapsack = LoadScreen<UISystemExploreKnapsack>(UISystemExploreKnapsack::kSceneName);
  ASSERT_NE(knapsack, nullptr);
  EXPECT_EQ(Keys(knapsack->cells()), (std::vector<int32_t>{3, 6, 2, 4}));
  EXPECT_FALSE(Shown(&knapsack->gameObject(), "Window/EmptyHint"));
  for (const auto& cell : knapsack->cells()) ExpectPlainCard(*cell, *knapsack->runtimeSprites.Get());
  (void)Sent();
  knapsack->cells()[0]->OnButtonSelect();  // a card does nothing when tapped
  Step();
  EXPECT_TRUE(SentBodiesOf(7005).empty());
  EXPECT_FALSE(knapsack->closing());
}

TEST_F(ExploreSkillTest, AnEmptyKnapsackSaysSo) {
  DeliverEnemies({{1, RealmEncounterState::ClearedWithLoot, 3}, {2, RealmEncounterState::Cleared, 0}});
  auto* knapsack = LoadScreen<UISystemExploreKnapsack>(UISystemExploreKnapsack::kSceneName);
  ASSERT_NE(knapsack, nullptr);
  EXPECT_TRUE(knapsack->cells().empty());
  EXPECT_TRUE(Shown(&knapsack->gameObject(), "Window/EmptyHint"));
  EXPECT_EQ(TextAt(&knapsack->gameObject(), "Window/EmptyHint"), "Nothing yet");
}

// The comparer alone, against the sample's qualities (and a key without a row, equal to
// any key).
TEST_F(ExploreSkillTest, TheKnapsackComparerPutsTheHigherQualityFirst) {
  struct Case {
    int32_t a, b;
    int sign;
  };
  for (const Case& c :
       {Case{3, 1, -1}, Case{1, 3, 1}, Case{2, 5, 0}, Case{kUnknownKey, 3, 0}, Case{1, kUnknownKey, 0}}) {
    const int got = UISystemExploreKnapsack::SortComparer(c.a, c.b);
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
  }
}

}  // namespace explore_skill_tests

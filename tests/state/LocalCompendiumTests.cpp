// The compendium: loads replace the list, updates land on the first entry of their kind,
// and Has answers by count for the hero and by the skin's bit for a skin.
#include "state/LocalCompendium.h"

#include <gtest/gtest.h>

#include <string>

#include "CacheFixture.h"
#include "core/Events.h"
#include "tables/PawnTable.h"

namespace {

constexpr uint16_t kLoad = 157, kUpdate = 158;

// A hero row of the kind with no default gear; the other columns as the table wants them.
std::string PawnRow(int kind) {
  return std::to_string(kind) +
         " 3 5 4 2 0 7 900 0 1 1.5 0.25 1.1 10 11 12 13 1 2 3 4 100 20 30 5 6 7 8 0.1 1.5 0.2 0.3 name icons icon "
         "models model voice vo 50 30 20 3 4 401 402 9 6 2 1 8 0 1234 5";
}

TestFrame& Entry(TestFrame& f, int32_t kind, int16_t rarity, int32_t skins, int32_t count) {
  return f.I32(kind).I16(rarity).I16(0).I32(skins).I32(count);
}

class LocalCompendiumTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    PawnTable().Load(PawnRow(7) + "\n" + PawnRow(8), false);
    PawnTable::RegisterSkin(7, 1301);
    PawnTable::RegisterSkin(7, 1302);
    mCache = Wake<LocalCompendium>();
  }
  void TearDown() override {
    LocalCompendium::Clear();
    PawnTable::Clear();
    CacheFixture::TearDown();
  }
  LocalCompendium* mCache = nullptr;
};

TEST_F(LocalCompendiumTest, LoadsReplaceTheListAndUpdatesLandOnTheFirstEntryOfTheKind) {
  TestFrame first(kLoad);
  first.I16(2);
  Entry(first, 7, 3, 0, 1);
  Entry(first, 9, 1, 0, 1);
  Deliver(first);
  TestFrame second(kLoad);
  second.I16(1);
  Entry(second, 8, 2, 0, 0);
  Deliver(second);
  ASSERT_EQ(LocalCompendium::GetAll().size(), 1u);
  EXPECT_EQ(LocalCompendium::GetCompendium(7), nullptr);

  TestFrame update(kUpdate);
  Entry(update, 8, 5, 3, 2);
  Deliver(update);
  TestFrame added(kUpdate);
  Entry(added, 7, 1, 0, 1);
  Deliver(added);
  ASSERT_EQ(LocalCompendium::GetAll().size(), 2u);
  EXPECT_EQ(LocalCompendium::GetCompendium(8)->mMaxRarity, 5);
  EXPECT_EQ(LocalCompendium::GetCompendium(8)->mCount, 2);

  // A load cut short keeps the list as it was.
  EXPECT_TRUE(Rejects(*mCache, &LocalCompendium::HandleCompendiumLoad, TestFrame(kLoad).I16(3).I32(1)));
  EXPECT_EQ(LocalCompendium::GetAll().size(), 2u);

  Events::Invoke(EventEnum::Logout);
  EXPECT_TRUE(LocalCompendium::GetAll().empty());
}

TEST_F(LocalCompendiumTest, HasAnswersByTheCountOrByTheSkinsBit) {
  TestFrame load(kLoad);
  load.I16(2);
  Entry(load, 7, 3, 0b10, 1);  // the second skin, 1302
  Entry(load, 8, 3, -1, 0);    // every bit set, none owned
  Deliver(load);
  struct Case {
    int32_t kind;
    int32_t skin;
    bool has;
  };
  for (const Case c : {Case{7, 0, true}, Case{7, 1302, true}, Case{7, 1301, false}, Case{8, 0, false},
                       Case{8, 1301, false},  // the row of 8 lists no skins
                       Case{9, 0, false}}) {
    EXPECT_EQ(LocalCompendium::Has(c.kind, c.skin), c.has) << c.kind << " skin " << c.skin;
  }
}

}  // namespace

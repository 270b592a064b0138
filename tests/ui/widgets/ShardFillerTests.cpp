// The shard filler on the authored item card over the sample tables and the English
// texts: every shard family, a missing row and the empty card dumped against a golden
// tree; the faction emblem's size and corner, its reuse and hiding.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "core/ExtensionFunctions.h"
#include "model/ShardInstance.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "support/Golden.h"
#include "tables/MerchType.h"
#include "ui/widgets/UIInfoFillerShard.h"

namespace {

std::shared_ptr<DataStructure::ShardInstance> MakeShard(int32_t type, int32_t kind, int32_t amount) {
  auto s = std::make_shared<DataStructure::ShardInstance>();
  s->mID = 1;
  s->mType = static_cast<MerchType>(type);
  s->mKind = kind;
  s->mAmount = amount;
  return s;
}

class ShardFillerTest : public WidgetTest {
 protected:
  ShardFillerTest() {
    UseEnglishTexts();
    sprites = BuildSprites();
    card = Build("Prefabs/Widgets/ItemIconCard");
  }
  UIRuntimeSpriteHolder* sprites = nullptr;
  GameObject* card = nullptr;
};

TEST_F(ShardFillerTest, EveryShardFamilyMatchesTheGoldenTrees) {
  UIInfoFiller::Shard filler(card);
  struct Case {
    int32_t type, kind, amount;
    const char* what;
  };
  const std::vector<Case> cases = {
      {1001, 101, 20, "hero shard"},
      {1001, 99999, 3, "hero shard without a row"},
      {1002, 40101, 15, "gear shard"},
      {1003, 101011, 5, "skin shard"},
      {1101, 4, 10, "gacha shard of rarity 4"},
      {1101, 0, 10, "gacha shard of rarity 0"},
      {1113, 0, 2, "faction shard 3"},
      {1110, 0, 2, "faction shard 0"},
      {69, 2, 7, "random faction shard of faction 2"},
      {2001, 1, 1, "not a shard"},
  };
  std::string out = "== empty card\n";
  filler.Refresh(nullptr, *sprites);
  out += DumpTree(*card);
  for (const Case& c : cases) {
    filler.Refresh(MakeShard(c.type, c.kind, c.amount), *sprites);
    out += std::string("== ") + c.what + "\n" + DumpTree(*card);
  }
  filler.Refresh(nullptr, *sprites);
  out += "== empty again\n" + DumpTree(*card);
  golden::ExpectGolden(GAME_SOURCE_DIR "/tests/ui/widgets/goldens/shard_card.golden", out);
}

// A card without a hero icon of its own (the inventory's cells) shows a hero shard's
// portrait in its item icon, and the next shard's icon replaces it there.
TEST_F(ShardFillerTest, ACardWithoutAHeroIconShowsTheHeroInItsItemIcon) {
  ExtensionFunctions::FindInHierarchy(card, "IconPawn")->SetName("Unused");
  UIInfoFiller::Shard filler(card);
  const RawImage* icon = ExtensionFunctions::FindInHierarchy<RawImage>(card, "Icon");
  ASSERT_NE(icon, nullptr);
  struct Case {
    int32_t type, kind;
    const char* texture;
  };
  for (const Case& c : {Case{1001, 101, "icon/pawn/pawn_101_Icon"}, Case{1002, 40101, "icon/gear/gear_40101"},
                        Case{1001, 104, "icon/pawn/pawn_104_Icon"}}) {
    SCOPED_TRACE(c.texture);
    filler.Refresh(MakeShard(c.type, c.kind, 5), *sprites);
    EXPECT_TRUE(icon->enabled());
    EXPECT_EQ(icon->texture(), c.texture);
  }
}

// The emblem: 30 % of the card's width in its top-left corner, one object however often
// it is shown, hidden for a shard without a faction and for faction 0.
TEST_F(ShardFillerTest, FactionEmblemSitsInTheCornerAndIsReused) {
  UIInfoFiller::Shard filler(card);
  filler.Refresh(MakeShard(1113, 0, 2), *sprites);
  GameObject* emblem = filler.factionIcon();
  ASSERT_NE(emblem, nullptr);
  EXPECT_EQ(emblem->parent(), card);
  const auto* rect = emblem->GetComponent<RectTransform>();
  EXPECT_NEAR(rect->sizeDelta().x, 30.0f, 1e-4f);
  EXPECT_NEAR(rect->sizeDelta().y, 30.0f, 1e-4f);
  EXPECT_NEAR(rect->anchoredPosition().x, -35.0f, 1e-4f);
  EXPECT_NEAR(rect->anchoredPosition().y, 35.0f, 1e-4f);
  EXPECT_EQ(emblem->GetComponent<Image>()->sprite(), "UI/Faction/Blue");
  filler.Refresh(MakeShard(1111, 0, 2), *sprites);
  EXPECT_EQ(filler.factionIcon(), emblem);
  EXPECT_TRUE(emblem->activeSelf());
  EXPECT_EQ(emblem->GetComponent<Image>()->sprite(), "UI/Faction/Red");
  int emblems = 0;
  for (int i = 0; i < card->childCount(); ++i) emblems += card->GetChild(i)->name() == "FactionIcon";
  EXPECT_EQ(emblems, 1);
  filler.Refresh(MakeShard(1001, 101, 2), *sprites);
  EXPECT_FALSE(emblem->activeSelf());
  filler.AddFactionIcon(4, *sprites);
  EXPECT_TRUE(emblem->activeSelf());
  for (int faction : {0, 6, -1}) {
    filler.AddFactionIcon(faction, *sprites);
    EXPECT_FALSE(emblem->activeSelf()) << faction;
  }
}

}  // namespace

// The gear filler on the authored gear card over the sample tables and the English
// texts: every gear type, a suit piece counted with and without a loadout, ability
// lines for a wearer of another faction, the proportional amounts a gem change adds,
// and the empty card, dumped against a golden tree.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "core/ExtensionFunctions.h"
#include "model/GearHelper.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "support/Golden.h"
#include "tables/GearReinforceTable.h"
#include "tables/GearTable.h"
#include "ui/widgets/UIInfoFillerGear.h"
#include "ui/widgets/UIInfoFillerGearReinforce.h"

namespace {

class GearFillerTest : public WidgetTest {
 protected:
  GearFillerTest() {
    UseEnglishTexts();
    sprites = BuildSprites();
    card = Build("Prefabs/Widgets/GearInfoCard");
  }

  static std::shared_ptr<Wrapper::Gear> MakeGear(int32_t kind, int16_t level, int16_t quality) {
    DataStructure::GearInstance gi;
    gi.mID = LocalPlayer::NextGearID();
    gi.mKind = kind;
    gi.mLevel = level;
    gi.mQuality = quality;
    return LocalPlayer::AddGear(gi);
  }

  UIRuntimeSpriteHolder* sprites = nullptr;
  GameObject* card = nullptr;
};

TEST_F(GearFillerTest, EveryGearTypeMatchesTheGoldenTrees) {
  UIInfoFiller::Gear filler(card, true);
  struct Case {
    int32_t kind;
    int16_t level, quality;
    const char* what;
  };
  const std::vector<Case> cases = {
      {40101, 20, 3, "weapon +3 at level 20"},
      {50111, 5, 0, "armour without refine"},
      {70100, 1, 2, "gem of quality 2"},
      {21011, 1, 0, "skill scroll"},
      {80101, 1, 0, "trait"},
      {90101, 1, 0, "talent"},
      {60011, 1, 7, "jewellery +7"},
      {101011, 1, 1, "skin"},
      {40402, 10, 0, "suit piece, no loadout"},
  };
  std::string out = "== empty card\n";
  filler.Refresh(nullptr, *sprites);
  out += DumpTree(*card);
  for (const Case& c : cases) {
    filler.Refresh(MakeGear(c.kind, c.level, c.quality), *sprites);
    out += std::string("== ") + c.what + "\n" + DumpTree(*card);
  }
  filler.Refresh(nullptr, *sprites);
  out += "== empty again\n" + DumpTree(*card);
  golden::ExpectGolden(GAME_SOURCE_DIR "/tests/ui/widgets/goldens/gear_card.golden", out);
}

// A skin's icon frame is the holder's skin frame; a holder that names none gives the
// rarity frame, never an empty sprite (a plain rectangle over the icon).
TEST_F(GearFillerTest, ASkinsIconFrameIsTheSkinFrameOrTheRarityFrame) {
  UIInfoFiller::Gear filler(card, true);
  const auto skin = MakeGear(101011, 1, 1);
  const std::string rarityFrame =
      UIRuntimeSpriteHolder::At(sprites->pawnRarityIconFrame, std::max(skin->data()->mRarity, 1) - 1);
  const std::string authored = sprites->skinFrame;
  ASSERT_FALSE(authored.empty()) << "the sample sprites name a skin frame";
  for (const auto& [holderFrame, shown] :
       std::vector<std::pair<std::string, std::string>>{{authored, authored}, {"", rarityFrame}}) {
    SCOPED_TRACE(holderFrame);
    sprites->skinFrame = holderFrame;
    filler.Refresh(skin, *sprites);
    const Image* frame = ExtensionFunctions::FindInChildren<Image>(card, "IconFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->sprite(), shown);
  }
}

// Lines are rebuilt, not added to, at each refresh, and an override colours the values
// of the filler's lines only.
TEST_F(GearFillerTest, AbilityLinesAreRebuiltAndColouredByTheOverride) {
  UIInfoFiller::Gear filler(card, false);
  const auto weapon = MakeGear(40402, 10, 0);
  filler.Refresh(weapon, *sprites);
  const std::size_t lines = filler.attributeEntries().size();
  ASSERT_GT(lines, 0u);
  filler.Refresh(weapon, *sprites);
  EXPECT_EQ(filler.attributeEntries().size(), lines);
  GameObject* grid = ExtensionFunctions::FindInHierarchy(card, "AttributeGrid");
  EXPECT_EQ(grid->childCount(), static_cast<int>(lines) + 1);  // the lines and the inactive template
  filler.SetAttributeColorOverride("FF0000FF");
  filler.Refresh(weapon, *sprites);
  const Text* first = ExtensionFunctions::FindInChildren<Text>(filler.attributeEntries()[0].Get(), "Label");
  EXPECT_NE(first->text().find("FF0000FF"), std::string::npos) << first->text();
  EXPECT_FALSE(GearHelper::GearAttributeColorOverride());
  EXPECT_TRUE(GearHelper::GearAttributeColorCode().empty());
}

// A line for a hero of another faction is dimmed with its faction mark; a line any hero
// may use, or one shown with no wearer, is drawn as authored.
TEST_F(GearFillerTest, AbilityLineDimsForAHeroOfAnotherFaction) {
  GameObject* grid = ExtensionFunctions::FindInHierarchy(card, "AttributeGrid");
  GameObject* source = ExtensionFunctions::FindInChildren(grid, "Template");
  struct Case {
    int32_t required, hero;
    bool markShown;
    float alpha;
  };
  for (const Case& c :
       std::vector<Case>{{2, 3, true, 0.6f}, {2, 2, true, 1.0f}, {2, 0, true, 1.0f}, {0, 3, false, 1.0f}}) {
    GameObject* entry = Instantiate(*source, grid);
    AbilityTable::Data ability;
    ability.mRequiredFaction = c.required;
    UIInfoFiller::Gear::FillAbilityInfo(*entry, ability, "Attack +5", sprites, c.hero);
    const Text* label = ExtensionFunctions::FindInChildren<Text>(entry, "Label");
    const Image* mark = ExtensionFunctions::FindInChildren<Image>(entry, "Faction");
    EXPECT_EQ(label->text(), "Attack +5");
    EXPECT_FLOAT_EQ(label->color().w, c.alpha) << c.required << " " << c.hero;
    EXPECT_EQ(mark->enabled(), c.markShown);
    if (c.markShown) {
      EXPECT_EQ(mark->sprite(), "UI/Faction/Green");
      EXPECT_FLOAT_EQ(mark->color().w, c.alpha);
    }
  }
}

}  // namespace

namespace {

// The refine preview's card: the element in place of the faction, no number tag, and
// the next quality's lines beside the current ones (none at the top quality).
class GearReinforceFillerTest : public GearFillerTest {
 protected:
  GearReinforceFillerTest() { card = Build("Prefabs/Widgets/GearReinforceCard"); }
};

TEST_F(GearReinforceFillerTest, PreviewCardsMatchTheGoldenTrees) {
  UIInfoFiller::GearReinforce filler(card, true);
  EXPECT_FALSE(ExtensionFunctions::FindInHierarchy(card, "NumberTag")->activeSelf());
  struct Case {
    int32_t kind;
    int16_t level, quality;
    const char* what;
  };
  const int16_t top = static_cast<int16_t>(GearReinforceTable::MaxQualityAtRarity(GearTable::Get(40402)->mRarity));
  const std::vector<Case> cases = {
      {40402, 20, 3, "suit weapon +3 at level 20"},
      {40402, 20, top, "suit weapon at the top quality"},
      {21011, 1, 0, "skill scroll"},
      {70100, 1, 2, "gem of quality 2"},
  };
  std::string out = "== empty card\n";
  filler.Refresh(nullptr, *sprites);
  out += DumpTree(*card);
  for (const Case& c : cases) {
    const auto gear = MakeGear(c.kind, c.level, c.quality);
    filler.Refresh(gear, *sprites);
    const bool top = c.quality >= GearReinforceTable::MaxQualityAtRarity(gear->rarity());
    EXPECT_EQ(filler.isMaxQuality(), top) << c.what;
    if (top) EXPECT_EQ(filler.gearNext(), gear) << c.what;
    else EXPECT_EQ(filler.gearNext()->quality(), c.quality + 1) << c.what;
    out += std::string("== ") + c.what + "\n" + DumpTree(*card);
  }
  filler.Refresh(nullptr, *sprites);
  out += "== empty again\n" + DumpTree(*card);
  golden::ExpectGolden(GAME_SOURCE_DIR "/tests/ui/widgets/goldens/gear_reinforce_card.golden", out);
}

}  // namespace

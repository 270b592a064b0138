// The hero filler on the authored icon card and detail header over sample heroes:
// rarity frames and colours, the limit-break frame, levels, stars, faction and class,
// ratings, attribute lines, empty and requirement slots.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "core/ExtensionFunctions.h"
#include "model/PowerRatingHelper.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "tables/PawnFilter.h"
#include "tables/PawnTable.h"
#include "ui/framework/UIDynamicAlpha.h"
#include "ui/widgets/UIInfoFillerPawn.h"

namespace {

using Filler = UIInfoFiller::Pawn;

// Counts how often its object is switched on, to see an effect replay.
class EnableCounter : public Component {
 public:
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }
};

class HeroFillerTest : public WidgetTest {
 protected:
  HeroFillerTest() {
    holderObject = Build("Prefabs/Widgets/RuntimeSprites");
    sprites = holderObject->GetComponent<UIRuntimeSpriteHolder>();
    icon = Build("Prefabs/Widgets/PawnIconCard");
    detail = Build("Prefabs/Widgets/PawnDetailHeader");
  }

  template <class T>
  static T* At(GameObject* card, const char* name) {
    return ExtensionFunctions::FindInHierarchy<T>(card, name);
  }
  static GameObject* Node(GameObject* card, const char* name) { return ExtensionFunctions::FindInHierarchy(card, name); }
  static std::string Sprite(GameObject* card, const char* name) { return At<Image>(card, name)->sprite(); }
  static std::string Label(GameObject* card, const char* name) { return At<Text>(card, name)->text(); }
  static bool Active(GameObject* card, const char* name) { return Node(card, name)->activeSelf(); }
  static bool Enabled(GameObject* card, const char* name) { return At<Graphic>(card, name)->enabled(); }

  // The names of the active stars of a card's grid, after the old copies are gone.
  std::vector<std::string> Stars(GameObject* card) {
    Step();
    std::vector<std::string> stars;
    GameObject* grid = Node(card, "StarGrid");
    for (int i = 0; i < grid->childCount(); ++i)
      if (GameObject* c = grid->GetChild(i); c->activeSelf()) stars.push_back(c->GetComponent<Image>()->sprite());
    return stars;
  }

  GameObject* holderObject = nullptr;
  UIRuntimeSpriteHolder* sprites = nullptr;
  GameObject* icon = nullptr;
  GameObject* detail = nullptr;
};

TEST_F(HeroFillerTest, RarityPicksBandFrameBorderAndNameColour) {
  struct Case {
    int16_t rarity;
    int16_t limitBreak;
    int band;
    int frame;
    bool border;
  };
  const Case cases[] = {
      {1, 0, 0, 0, false}, {2, 0, 0, 0, true},  {6, 0, 2, 2, true},
      {9, 0, 4, 4, false}, {10, 0, 4, 4, true}, {10, 2, 4, 5, false},
  };
  Filler iconFiller(icon, false, false, false);
  Filler detailFiller(detail, false, false, false);
  for (const Case& c : cases) {
    SCOPED_TRACE("rarity " + std::to_string(c.rarity) + " limit break " + std::to_string(c.limitBreak));
    const auto pawn = AddPawn(101, c.rarity, 10, c.limitBreak);
    iconFiller.Refresh(pawn, *sprites);
    detailFiller.Refresh(pawn, *sprites);
    const std::string frame = std::to_string(c.frame);
    const std::string band = std::to_string(c.band);
    EXPECT_EQ(Sprite(icon, "IconFrame"), "UI/Pawn/IconFrame_" + frame);
    EXPECT_EQ(Sprite(icon, "IconBg"), "UI/Pawn/IconBg_" + frame);
    EXPECT_EQ(Sprite(icon, "NumberTag"), "UI/Pawn/NumberTag_" + band);
    EXPECT_EQ(Sprite(icon, "FactionBg"), "UI/Pawn/FactionBg_" + frame);
    EXPECT_EQ(Active(icon, "IconBorder"), c.border);
    EXPECT_EQ(Sprite(detail, "PortraitFrame"), "UI/Pawn/PortraitFrame_" + frame);
    EXPECT_EQ(Sprite(detail, "PortraitBg"), "UI/Pawn/PortraitBg_" + frame);
    EXPECT_EQ(Sprite(detail, "Glow"), "UI/Pawn/Glow_" + band);
    EXPECT_EQ(Active(detail, "PortraitBorder"), c.border);
    EXPECT_EQ(Label(icon, "Number"), "Lv10");
    EXPECT_FALSE(Active(icon, "Placeholder"));
    const Text* name = At<Text>(detail, "Name");
    if (c.frame > c.band) {
      EXPECT_EQ(name->color(), glm::vec4(1.0f));
      EXPECT_EQ(name->text(),
                "<font=\"Font Important\" material=\"Font Important Gradient pawn highest rarity\">Aldric</font>");
    } else {
      EXPECT_EQ(name->color(), Filler::nameColors[static_cast<std::size_t>(c.band)]);
      EXPECT_EQ(name->text(), "Aldric");
    }
  }
  EXPECT_EQ(Filler::nameColors[0], glm::vec4(0.86f, 0.86f, 0.86f, 1.0f));
  EXPECT_EQ(Filler::nameColors[2], glm::vec4(1.0f, 0.38f, 0.95f, 1.0f));
}

TEST_F(HeroFillerTest, RaritiesOutsideTheArraysFromARecordAreSafe) {
  Filler filler(icon, false, false, false);
  for (int16_t rarity : {int16_t{0}, int16_t{-3}, int16_t{13}, int16_t{32000}}) {
    SCOPED_TRACE(rarity);
    filler.Refresh(AddPawn(101, rarity, 10, 3), *sprites);
    EXPECT_FALSE(Active(icon, "Placeholder"));
    EXPECT_LE(Stars(icon).size(), 5u);
  }
  EXPECT_EQ(Sprite(icon, "IconFrame"), "");  // band 15 and more: past the authored frames
  EXPECT_EQ(Stars(icon), std::vector<std::string>(5, "UI/Pawn/StarUpgraded"));
}

TEST_F(HeroFillerTest, LimitBreakFrameIsResizedByTheMeasuredScaleAndRestoredAfter) {
  Filler filler(icon, false, false, false);
  // The icon border is measured last: the card's 100 high over its 200 high sprite.
  filler.Refresh(AddPawn(101, 10, 10, 2), *sprites);
  EXPECT_FLOAT_EQ(filler.frameScale(), 0.5f);
  const RectTransform* frame = Node(icon, "IconFrame")->GetComponent<RectTransform>();
  EXPECT_EQ(frame->anchorMin(), glm::vec2(0.5f));
  EXPECT_EQ(frame->anchorMax(), glm::vec2(0.5f));
  EXPECT_EQ(frame->sizeDelta(), glm::vec2(70.0f));  // the 140 x 140 limit-break frame at half scale

  filler.Refresh(AddPawn(102, 5, 10), *sprites);
  EXPECT_EQ(frame->sizeDelta(), glm::vec2(100.0f));
  EXPECT_EQ(Sprite(icon, "IconFrame"), "UI/Pawn/IconFrame_2");
}

TEST_F(HeroFillerTest, LevelShowsTheCapColourOnlyAtTheSoftCap) {
  Filler filler(detail, false, false, false);
  const auto below = AddPawn(101, 3, 1);
  const int32_t cap = below->softLevelCap();
  ASSERT_GT(cap, 1);
  filler.Refresh(below, *sprites);
  EXPECT_EQ(Label(detail, "Level"), "Level 1");
  EXPECT_EQ(Label(detail, "LevelAbbrev"), "Lv.1");

  const auto atCap = AddPawn(101, 3, static_cast<int16_t>(cap));
  filler.Refresh(atCap, *sprites);
  EXPECT_EQ(Label(detail, "Level"), "Level <color=#29AA41FF>" + std::to_string(cap) + "</color>");
  EXPECT_EQ(Label(detail, "LevelAbbrev"), "Lv." + std::to_string(cap));
}

TEST_F(HeroFillerTest, StarsAndLimitBreakDisplay) {
  Filler iconFiller(icon, false, false, false);
  Filler detailFiller(detail, false, false, false);

  const auto three = AddPawn(101, 3, 10);
  iconFiller.Refresh(three, *sprites);
  detailFiller.Refresh(three, *sprites);
  EXPECT_EQ(Stars(icon), (std::vector<std::string>{"UI/Pawn/Star", "UI/Pawn/Star", "UI/Pawn/Star", "UI/Pawn/StarEmpty",
                                                   "UI/Pawn/StarEmpty"}));
  EXPECT_FALSE(Enabled(icon, "LimitBreak"));
  EXPECT_FALSE(Enabled(icon, "NameBg"));
  EXPECT_FALSE(Active(icon, "StarOverLimit"));
  EXPECT_TRUE(Active(detail, "StarLevelBG"));
  EXPECT_EQ(Sprite(detail, "StarLevelBG"), "UI/Pawn/StarLevelBg_0");
  EXPECT_EQ(Sprite(detail, "StarIcon"), "UI/Pawn/StarIcon_1");
  EXPECT_EQ(Node(detail, "StarLevelBG")->GetComponent<RectTransform>()->sizeDelta(), glm::vec2(32.0f, 32.0f));
  EXPECT_EQ(Label(detail, "StarNumber"), "3");

  // Rebuilding leaves exactly the new stars: two upgraded ones padded with three empty.
  const auto seven = AddPawn(102, 7, 10, 1);
  iconFiller.Refresh(seven, *sprites);
  detailFiller.Refresh(seven, *sprites);
  EXPECT_EQ(Stars(icon), (std::vector<std::string>{"UI/Pawn/StarUpgraded", "UI/Pawn/StarUpgraded", "UI/Pawn/StarEmpty",
                                                   "UI/Pawn/StarEmpty", "UI/Pawn/StarEmpty"}));
  EXPECT_EQ(Label(icon, "LimitBreak"), "1");
  EXPECT_TRUE(Enabled(icon, "LimitBreak"));
  EXPECT_TRUE(Enabled(icon, "NameBg"));
  EXPECT_TRUE(Active(icon, "StarOverLimit"));
  EXPECT_EQ(Sprite(icon, "StarOverLimit"), "UI/Pawn/StarOverLimit_0");
  EXPECT_FALSE(Active(detail, "StarLevelBG"));
  EXPECT_FALSE(Active(detail, "StarIcon"));
}

TEST_F(HeroFillerTest, FactionClassAndClassTap) {
  Filler filler(detail, false, false, false);
  Filler iconFiller(icon, false, false, false);
  const auto pawn = AddPawn(104, 5, 10);
  const auto& row = *pawn->data();
  filler.Refresh(pawn, *sprites);
  iconFiller.Refresh(pawn, *sprites);
  EXPECT_EQ(Sprite(icon, "FactionIcon"), sprites->factions[static_cast<std::size_t>(row.mFaction) - 1]);
  EXPECT_TRUE(Enabled(icon, "FactionIcon"));
  EXPECT_EQ(Sprite(detail, "ClassIcon"), sprites->classIcons[static_cast<std::size_t>(row.mLockWeaponType - 1)]);
  EXPECT_TRUE(Enabled(icon, "ClassIcon"));
  EXPECT_EQ(Label(detail, "Class"), "Warrior");
  EXPECT_EQ(At<RawImage>(icon, "Icon")->texture(), row.mIconBundleName + "/" + row.mIconBundleAssetName + "_Icon");
  EXPECT_TRUE(At<RawImage>(icon, "Icon")->enabled());
  EXPECT_EQ(At<RawImage>(detail, "Portrait")->texture(), row.mIconBundleName + "/" + row.mIconBundleAssetName + "_Half");

  At<Button>(detail, "ClassIcon")->onClick().Invoke();
  EXPECT_EQ(UISystemPawnClassDescribe::showCount(), 1);
  EXPECT_EQ(UISystemPawnClassDescribe::weaponType(), row.mLockWeaponType);
}

TEST_F(HeroFillerTest, HeroWithoutTableRowShowsNoFactionClassOrTrait) {
  Filler filler(detail, false, false, false);
  Filler iconFiller(icon, false, false, false);
  const auto unknown = std::make_shared<Wrapper::Pawn>(9999, 1, int16_t{3}, int16_t{5});
  filler.Refresh(unknown, *sprites);
  iconFiller.Refresh(unknown, *sprites);
  EXPECT_FALSE(Enabled(icon, "FactionIcon"));
  EXPECT_FALSE(Enabled(icon, "FactionBg"));
  EXPECT_FALSE(Enabled(detail, "Trait"));
  EXPECT_EQ(Sprite(detail, "ClassIcon"), "");
  EXPECT_FALSE(Enabled(detail, "ClassIcon"));
  EXPECT_FALSE(Enabled(icon, "ClassIcon"));
  EXPECT_FALSE(At<RawImage>(icon, "Icon")->enabled());
  At<Button>(detail, "ClassIcon")->onClick().Invoke();
  EXPECT_EQ(UISystemPawnClassDescribe::showCount(), 0);
}

TEST_F(HeroFillerTest, NullShowsAnEmptySlotAndKeepsTheFrameOnlyWhenAsked) {
  GameObject* other = Build("Prefabs/Widgets/PawnIconCard");
  Filler framed(icon, true, false, false);
  Filler plain(other, false, false, false);
  for (Filler* f : {&framed, &plain}) {
    f->Refresh(AddPawn(101, 8, 30, 0), *sprites);
    f->Refresh(nullptr, *sprites);
  }
  EXPECT_TRUE(Active(icon, "IconFrame"));
  EXPECT_FALSE(Active(other, "IconFrame"));
  for (GameObject* card : {icon, other}) {
    EXPECT_EQ(Sprite(card, "IconFrame"), "UI/Pawn/IconFrame_0");
    EXPECT_TRUE(Active(card, "Placeholder"));
    EXPECT_FALSE(Active(card, "IconBorder"));
    EXPECT_FALSE(Enabled(card, "Icon"));
    EXPECT_FALSE(Enabled(card, "NumberTag"));
    EXPECT_FALSE(Enabled(card, "FactionIcon"));
    EXPECT_FALSE(Active(card, "StarGrid"));
    EXPECT_EQ(Label(card, "Rating"), "-");
  }
  Filler detailFiller(detail, false, false, false);
  detailFiller.Refresh(AddPawn(101, 8, 30), *sprites);
  detailFiller.Refresh(nullptr, *sprites);
  EXPECT_EQ(Label(detail, "Left"), "");
  EXPECT_FALSE(Enabled(detail, "Name"));
}

TEST_F(HeroFillerTest, RatingEffectReplaysOnlyWhenTheSameHeroRatingMoves) {
  auto* counter = Node(icon, "RatingRefreshEffect")->AddComponent<EnableCounter>();
  Filler filler(icon, false, false, false);
  auto record = std::make_shared<DataStructure::PawnInstance>();
  record->mID = 1;
  record->mKind = 101;
  record->mRarity = 5;
  record->mLevel = 1;
  const auto pawn = std::make_shared<Wrapper::Pawn>(record);
  const auto other = AddPawn(102, 5, 1);
  const int base = counter->enables;

  filler.Refresh(pawn, *sprites);  // first refresh: nothing cached yet
  EXPECT_EQ(counter->enables, base);
  EXPECT_EQ(Label(icon, "Rating"), StringHelper::ShortHandDigit(PowerRatingHelper::GetPowerRatingOf(*pawn), "N0"));
  filler.Refresh(pawn, *sprites);  // same rating
  EXPECT_EQ(counter->enables, base);

  const float before = PowerRatingHelper::GetPowerRatingOf(*pawn);
  record->mLevel = 40;
  ASSERT_GT(PowerRatingHelper::GetPowerRatingOf(*pawn), before + 0.5f);
  filler.Refresh(pawn, *sprites);
  EXPECT_EQ(counter->enables, base + 1);
  EXPECT_EQ(Label(icon, "Rating"), StringHelper::ShortHandDigit(PowerRatingHelper::GetPowerRatingOf(*pawn), "N0"));

  filler.Refresh(other, *sprites);  // a different hero never replays it
  EXPECT_EQ(counter->enables, base + 1);
}

TEST_F(HeroFillerTest, AttributeLinesAreAbbreviatedAndExtraLinesDropped) {
  Filler filler(detail, false, false, false);  // abbreviations off, yet titles abbreviated
  filler.Refresh(AddPawn(101, 5, 20), *sprites);
  GameObject* lines = Node(detail, "PrimaryAttributes");
  ASSERT_EQ(lines->childCount(), 3);
  const char* titles[] = {"HP", "ATK", "DEF"};
  for (int i = 0; i < 3; ++i) {
    GameObject* line = lines->GetChild(i);
    EXPECT_EQ(line->Find("Left")->GetComponent<Text>()->text(), titles[i]);
    EXPECT_FALSE(line->Find("Right")->GetComponent<Text>()->text().empty());
  }
}

TEST_F(HeroFillerTest, RequirementSlots) {
  Filler filler(icon, false, false, false);
  const glm::vec4 tint = At<RawImage>(icon, "Icon")->color() * 0.7f;

  PawnFilter any;
  any.mRarity = 5;
  filler.RefreshRequirement(&any, *sprites);
  EXPECT_TRUE(Active(icon, "RequirementIcon"));
  EXPECT_FALSE(Enabled(icon, "Icon"));
  EXPECT_EQ(Sprite(icon, "IconFrame"), "UI/Pawn/IconFrame_2");
  EXPECT_TRUE(Active(icon, "IconFrame"));
  EXPECT_FALSE(Active(icon, "IconBorder"));
  EXPECT_FALSE(Active(icon, "Placeholder"));

  PawnFilter named;
  named.mPawn = 103;
  named.mRarity = 6;
  filler.RefreshRequirement(&named, *sprites);
  const auto row = PawnTable::Get(103);
  EXPECT_FALSE(Active(icon, "RequirementIcon"));
  EXPECT_TRUE(Enabled(icon, "Icon"));
  EXPECT_EQ(At<RawImage>(icon, "Icon")->color(), tint);
  EXPECT_EQ(At<RawImage>(icon, "Icon")->texture(), row->mIconBundleName + "/" + row->mIconBundleAssetName + "_Icon");
  EXPECT_TRUE(Active(icon, "IconBorder"));
  EXPECT_EQ(Sprite(icon, "FactionIcon"), sprites->factions[static_cast<std::size_t>(row->mFaction) - 1]);
  EXPECT_EQ(Sprite(icon, "FactionBg"), "UI/Pawn/FactionBg_2");

  filler.RefreshRequirement2(&named, *sprites);
  EXPECT_EQ(Sprite(icon, "IconBg"), "UI/Pawn/IconBg_2");

  filler.RefreshRequirement(nullptr, *sprites);
  EXPECT_TRUE(Active(icon, "Placeholder"));
}

TEST_F(HeroFillerTest, MaxoutGlowIsOneReusedPulsingCopyThatARefreshHides) {
  Filler filler(detail, false, false, false);
  Image* reference = At<Image>(detail, "PortraitFrame");
  GameObject* parent = reference->gameObject().parent();
  const int children = parent->childCount();
  filler.AddMaxoutGlow(reference, *sprites);
  filler.AddMaxoutGlow(reference, *sprites);
  ASSERT_EQ(parent->childCount(), children + 1);
  GameObject* glow = parent->GetChild(children);
  const auto* alpha = glow->GetComponent<UIDynamicAlpha>();
  ASSERT_NE(alpha, nullptr);
  EXPECT_FLOAT_EQ(alpha->baseAlpha, 0.7f);
  EXPECT_FLOAT_EQ(alpha->frequencyScale, 0.7f);
  EXPECT_FLOAT_EQ(alpha->amplitudeScale, 0.3f);
  EXPECT_TRUE(glow->GetComponent<Image>()->enabled());
  filler.RemoveMaxoutGlow();
  EXPECT_FALSE(glow->GetComponent<Image>()->enabled());
  filler.AddMaxoutGlow(reference, *sprites);
  filler.Refresh(AddPawn(101, 10, 10), *sprites);
  EXPECT_FALSE(glow->GetComponent<Image>()->enabled());
}

TEST_F(HeroFillerTest, DestroyRemovesTheCardAndTheButtonOutlivesTheFiller) {
  Button* button = At<Button>(detail, "ClassIcon");
  {
    Filler filler(detail, false, false, false);
    filler.Refresh(AddPawn(101, 5, 10), *sprites);
  }
  button->onClick().Invoke();  // the gone filler's listener is gone with it
  EXPECT_EQ(UISystemPawnClassDescribe::showCount(), 0);

  Filler filler(icon, false, false, false);
  Ref<GameObject> root(icon);
  filler.Destroy();
  EXPECT_FALSE(root);
}

}  // namespace

// The hero filler on the authored icon card and detail header over sample heroes:
// rarity frames and colours, the limit-break frame, levels, stars, faction and class,
// ratings, attribute lines, empty and requirement slots; the tooltips of the rating
// frame and of a Realm hero's energy gauge, opened by routed taps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "core/ExtensionFunctions.h"
#include "model/PowerRatingHelper.h"
#include "model/RealmPawn.h"
#include "model/RealmPawnView.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "support/MainCanvas.h"
#include "tables/PawnFilter.h"
#include "tables/PawnTable.h"
#include "ui/framework/TooltipsInstance.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UIDynamicAlpha.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemTooltips.h"
#include "ui/widgets/UIInfoFillerPawn.h"

namespace {

using Filler = UIInfoFiller::Pawn;

// Counts how often its object is switched on, to see an effect replay.
class EnableCounter : public Component {
 public:
  // Adding the component may already count once, so a test takes a base value afterwards and
  // compares against that, not against zero.
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }
};

// Builds the sprite holder, the icon card and the detail header afresh for a test. The fillers are
// left to the tests, because the constructor flags differ between them and some tests need a
// filler to die early.
class HeroFillerTest : public WidgetTest {
 protected:
  HeroFillerTest() {
    holderObject = Build("Prefabs/Widgets/RuntimeSprites");
    sprites = holderObject->GetComponent<UIRuntimeSpriteHolder>();
    icon = Build("Prefabs/Widgets/PawnIconCard");
    detail = Build("Prefabs/Widgets/PawnDetailHeader");
  }

  // Sprite, Label and Enabled use the result without a null check, so the name passed in must
  // exist in the prefab and carry a component of type T.
  template <class T>
  static T* At(GameObject* card, const char* name) {
    return ExtensionFunctions::FindInHierarchy<T>(card, name);
  }
  static GameObject* Node(GameObject* card, const char* name) {
    return ExtensionFunctions::FindInHierarchy(card, name);
  }
  static std::string Sprite(GameObject* card, const char* name) { return At<Image>(card, name)->sprite(); }
  static std::string Label(GameObject* card, const char* name) { return At<Text>(card, name)->text(); }
  // Reads the object's own switch, while Enabled below reads the switch of its graphic component.
  // The filler hides some parts one way and some the other, so a check has to use the one that
  // matches the part.
  static bool Active(GameObject* card, const char* name) { return Node(card, name)->activeSelf(); }
  static bool Enabled(GameObject* card, const char* name) { return At<Graphic>(card, name)->enabled(); }

  // The names of the active stars of a card's grid, after the old copies are gone.
  std::vector<std::string> Stars(GameObject* card) {
    Step();
    std::vector<std::string> stars;
    GameObject* grid = Node(card, "StarGrid");
    // Inactive children are not counted as stars. The order of the list is the order of the
    // children in the grid, so the expected lists read from the first star to the last.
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
    // Picks the number tag, the glow and the name colour, while the frame below picks the frames
    // and backgrounds. The two differ only for the limit-break case, which keeps band 4 but draws
    // frame 5.
    int band;
    int frame;
    bool border;
  };
  // The expected bands fit (rarity - 1) / 2 in whole numbers: 6 gives 5 / 2 = 2, and 9 and 10 both
  // give 4. Even rarities, the upper half of a band, add the border, but the limit-break frame
  // goes without it.
  const Case cases[] = {
      {1, 0, 0, 0, false}, {2, 0, 0, 0, true},  {6, 0, 2, 2, true},
      {9, 0, 4, 4, false}, {10, 0, 4, 4, true}, {10, 2, 4, 5, false},
  };
  Filler iconFiller(icon, false, false, false);
  Filler detailFiller(detail, false, false, false);
  // Both fillers live through the whole loop, so a case also proves that what the case before it
  // set, such as the border, is overwritten and does not linger.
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
    // True only for the limit-break case, 5 against 4. There the name is plain white and its look
    // comes from the font and material tags around the text; otherwise the band colour is set and
    // the text has no tags.
    if (c.frame > c.band) {
      EXPECT_EQ(name->color(), glm::vec4(1.0f));
      EXPECT_EQ(name->text(),
                "<font=\"Font Important\" material=\"Font Important Gradient pawn highest rarity\">Aldric</font>");
    } else {
      EXPECT_EQ(name->color(), Filler::nameColors[static_cast<std::size_t>(c.band)]);
      EXPECT_EQ(name->text(), "Aldric");
    }
  }
  // The loop compares the label with the filler's own colour table, so a changed table would still
  // pass there. These two literals pin the table itself.
  EXPECT_EQ(Filler::nameColors[0], glm::vec4(0.86f, 0.86f, 0.86f, 1.0f));
  EXPECT_EQ(Filler::nameColors[2], glm::vec4(1.0f, 0.38f, 0.95f, 1.0f));
}

// One rarity, one colour: the frame a band draws (its gradient's middle stop) has the hue of
// the name colour of that band, and the grey band's frame is grey like its name.
TEST(HeroRarityColourTest, EachBandsFrameArtHasTheHueOfItsNameColour) {
  // Hue in degrees from 0 up to 360, with 0 for a grey that has none. For (1, 0.38, 0.95) red is
  // highest and d is 0.62, so h is -0.57 / 0.62 = -0.92, wrapped to 5.08, which gives about 305
  // degrees.
  const auto hue = [](glm::vec3 c) {
    const float hi = std::max({c.x, c.y, c.z}), lo = std::min({c.x, c.y, c.z}), d = hi - lo;
    if (d <= 0.0f) return 0.0f;
    float h = hi == c.x   ? std::fmod((c.y - c.z) / d, 6.0f)
              : hi == c.y ? (c.z - c.x) / d + 2.0f
                          : (c.x - c.y) / d + 4.0f;
    if (h < 0.0f) h += 6.0f;
    return h * 60.0f;
  };
  // Runs from 0 for grey to 1 for a pure colour. Black returns 0 early, since the division by the
  // highest channel would otherwise be by zero.
  const auto saturation = [](glm::vec3 c) {
    const float hi = std::max({c.x, c.y, c.z}), lo = std::min({c.x, c.y, c.z});
    return hi <= 0.0f ? 0.0f : (hi - lo) / hi;
  };
  // Stops at band 4 because the limit-break frame 5 has no band colour to compare with: its name
  // is drawn white with a gradient material.
  for (std::size_t band = 0; band < 5; ++band) {
    SCOPED_TRACE("band " + std::to_string(band));
    const std::string path = GAME_SOURCE_DIR "/data/Art/Pawn/UI/Pawn/IconFrame_" + std::to_string(band) + ".svg";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A plain text search, so the art has to write the middle stop exactly like this, with the
    // offset first, one space and a hex colour. Any other spelling of the same gradient fails the
    // assertion below.
    const std::size_t at = svg.find("offset=\"0.45\" stop-color=\"#");
    ASSERT_NE(at, std::string::npos);
    // Takes the six digits after the hash sign, which the lambda below splits into pairs: 80 is
    // 128, and 128 / 255 is about 0.5.
    const std::string hex = svg.substr(svg.find('#', at) + 1, 6);
    const auto channel = [&](int i) {
      return static_cast<float>(std::stoi(hex.substr(i * 2, 2), nullptr, 16)) / 255.0f;
    };
    const glm::vec3 frame{channel(0), channel(1), channel(2)};
    const glm::vec3 name{Filler::nameColors[band]};
    // Hue means nothing for a colour this close to grey, so the frame is only asked to be nearly
    // grey too. Band 0 goes this way: its three channels are all 0.86, a saturation of 0.
    if (saturation(name) < 0.1f) {
      EXPECT_LT(saturation(frame), 0.25f) << hex;
      continue;
    }
    float apart = std::abs(hue(frame) - hue(name));
    // Hue is a circle, so the shorter way round counts: 350 and 10 degrees are 340 apart by
    // subtraction but 360 - 340 = 20 apart in colour.
    apart = std::min(apart, 360.0f - apart);
    EXPECT_LT(apart, 45.0f) << hex;
  }
}

TEST_F(HeroFillerTest, RaritiesOutsideTheArraysFromARecordAreSafe) {
  Filler filler(icon, false, false, false);
  // Covers zero, a negative, one a little past the highest rarity used elsewhere here and one far
  // past it. Keep 32000 last, because the two checks after the loop read the card as the last
  // refresh left it.
  for (int16_t rarity : {int16_t{0}, int16_t{-3}, int16_t{13}, int16_t{32000}}) {
    SCOPED_TRACE(rarity);
    filler.Refresh(AddPawn(101, rarity, 10, 3), *sprites);
    EXPECT_FALSE(Active(icon, "Placeholder"));
    // The grid must never hold more than five stars, whatever number the record carries; a star
    // count taken straight from 32000 would flood it.
    EXPECT_LE(Stars(icon).size(), 5u);
  }
  EXPECT_EQ(Sprite(icon, "IconFrame"), "");  // band 15 and more: past the authored frames
  EXPECT_EQ(Stars(icon), std::vector<std::string>(5, "UI/Pawn/StarUpgraded"));
}

TEST_F(HeroFillerTest, LimitBreakFrameIsResizedByTheMeasuredScaleAndRestoredAfter) {
  Filler filler(icon, false, false, false);
  // The icon border is measured last: the card's 100 high over its 200 high sprite.
  filler.Refresh(AddPawn(101, 10, 10, 2), *sprites);
  // 100 / 200 = 0.5. The scale belongs to the filler and is applied to the limit-break frame's own
  // sprite size below.
  EXPECT_FLOAT_EQ(filler.frameScale(), 0.5f);
  const RectTransform* frame = Node(icon, "IconFrame")->GetComponent<RectTransform>();
  // With both anchors on the same point the size delta is the full size of the frame, not a margin
  // around its parent, so the 70 below can be read as a width and height.
  EXPECT_EQ(frame->anchorMin(), glm::vec2(0.5f));
  EXPECT_EQ(frame->anchorMax(), glm::vec2(0.5f));
  EXPECT_EQ(frame->sizeDelta(), glm::vec2(70.0f));  // the 140 x 140 limit-break frame at half scale

  // The same card now takes a hero without a limit break. If the authored size were not put back,
  // a reused card would show the ordinary frame at 70 instead of 100.
  filler.Refresh(AddPawn(102, 5, 10), *sprites);
  EXPECT_EQ(frame->sizeDelta(), glm::vec2(100.0f));
  EXPECT_EQ(Sprite(icon, "IconFrame"), "UI/Pawn/IconFrame_2");
}

TEST_F(HeroFillerTest, LevelShowsTheCapColourOnlyAtTheSoftCap) {
  Filler filler(detail, false, false, false);
  const auto below = AddPawn(101, 3, 1);
  const int32_t cap = below->softLevelCap();
  // With a cap of 1 the level 1 hero would already be at the cap, and the uncoloured label
  // expected next would be wrong.
  ASSERT_GT(cap, 1);
  filler.Refresh(below, *sprites);
  EXPECT_EQ(Label(detail, "Level"), "Level 1");
  EXPECT_EQ(Label(detail, "LevelAbbrev"), "Lv.1");

  // Same kind and rarity as the hero above, so the cap read from that one holds here too and the
  // level is the only difference.
  const auto atCap = AddPawn(101, 3, static_cast<int16_t>(cap));
  filler.Refresh(atCap, *sprites);
  // Only the long label gets the colour tag at the cap; the abbreviated one stays plain, as the
  // next check shows.
  EXPECT_EQ(Label(detail, "Level"), "Level <color=#29AA41FF>" + std::to_string(cap) + "</color>");
  EXPECT_EQ(Label(detail, "LevelAbbrev"), "Lv." + std::to_string(cap));
}

TEST_F(HeroFillerTest, StarsAndLimitBreakDisplay) {
  Filler iconFiller(icon, false, false, false);
  Filler detailFiller(detail, false, false, false);

  const auto three = AddPawn(101, 3, 10);
  iconFiller.Refresh(three, *sprites);
  detailFiller.Refresh(three, *sprites);
  // Rarity 3 gives three plain stars, padded with empty ones to five.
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

  // Another hero of the same stars keeps the grid's copies (a scrolled list refills its
  // entries without rebuilding them).
  GameObject* grid = Node(icon, "StarGrid");
  // Counted back from the end, because the grid may hold other children before the five stars. The
  // earlier call to Stars has already run a step, so no outgoing copies are left to shift the
  // index.
  const GameObject* firstStar = grid->GetChild(grid->childCount() - 5);
  iconFiller.Refresh(AddPawn(104, 3, 20), *sprites);
  EXPECT_EQ(Stars(icon).size(), 5u);
  // Compares the object itself, not its sprite: a rebuilt row would look the same and still fail
  // here.
  EXPECT_EQ(grid->GetChild(grid->childCount() - 5), firstStar);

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
  // Factions and weapon types count from 1 while the sprite lists start at 0, hence the minus one:
  // faction 1 reads entry 0.
  EXPECT_EQ(Sprite(icon, "FactionIcon"), sprites->factions[static_cast<std::size_t>(row.mFaction) - 1]);
  EXPECT_TRUE(Enabled(icon, "FactionIcon"));
  EXPECT_EQ(Sprite(detail, "ClassIcon"), sprites->classIcons[static_cast<std::size_t>(row.mLockWeaponType - 1)]);
  EXPECT_TRUE(Enabled(icon, "ClassIcon"));
  EXPECT_EQ(Label(detail, "Class"), "Warrior");
  // The texture key is the bundle name, a slash, the asset name and a suffix. The card asks for
  // the _Icon picture and the header for the _Half one of the same asset.
  EXPECT_EQ(At<RawImage>(icon, "Icon")->texture(), row.mIconBundleName + "/" + row.mIconBundleAssetName + "_Icon");
  EXPECT_TRUE(At<RawImage>(icon, "Icon")->enabled());
  EXPECT_EQ(At<RawImage>(detail, "Portrait")->texture(),
            row.mIconBundleName + "/" + row.mIconBundleAssetName + "_Half");

  At<Button>(detail, "ClassIcon")->onClick().Invoke();
  EXPECT_EQ(UISystemPawnClassDescribe::showCount(), 1);
  // The description screen is opened with the weapon type of the hero's row, the same value that
  // picks the icon, and not with the class kind behind the name.
  EXPECT_EQ(UISystemPawnClassDescribe::weaponType(), row.mLockWeaponType);
}

TEST_F(HeroFillerTest, EverySampleHeroOfAClassShowsThatClassIconBesideItsName) {
  // The icon follows the weapon class, the name the class kind: each kind's heroes (both of
  // its weapon classes) show one icon, the kind's own, and the kinds' icons differ.
  Filler filler(detail, false, false, false);
  std::map<std::string, std::set<std::string>> iconsByClass;
  for (int32_t kind = 101; kind <= 112; ++kind) {
    SCOPED_TRACE("hero kind " + std::to_string(kind));
    const auto pawn = AddPawn(kind, 3, 10);
    // Stops the test here if a sample hero has no row, since the class kind is read from that row
    // just below.
    ASSERT_NE(pawn->data(), nullptr);
    filler.Refresh(pawn, *sprites);
    EXPECT_TRUE(Enabled(detail, "ClassIcon"));
    EXPECT_EQ(Sprite(detail, "ClassIcon"), sprites->ClassKindIcon(pawn->data()->mBaseClass));
    // A set keeps equal icons once, so a class whose heroes agree ends up with a single entry
    // however many heroes it has.
    iconsByClass[Label(detail, "Class")].insert(Sprite(detail, "ClassIcon"));
  }
  std::set<std::string> distinct;
  for (const auto& [name, icons] : iconsByClass) {
    EXPECT_EQ(icons.size(), 1u) << name;
    distinct.insert(icons.begin(), icons.end());
  }
  // Equal counts mean that no two classes share an icon: three classes with icons A, B and B would
  // give only two distinct ones.
  EXPECT_EQ(distinct.size(), iconsByClass.size());
  // Kinds 0 and 4 have no icon of their own and must give an empty name instead of a neighbour's
  // icon.
  EXPECT_EQ(sprites->ClassKindIcon(0), "");
  EXPECT_EQ(sprites->ClassKindIcon(4), "");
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
  // The button is still there and can be clicked, but without a row there is no weapon type to
  // describe, so the click must open nothing.
  At<Button>(detail, "ClassIcon")->onClick().Invoke();
  EXPECT_EQ(UISystemPawnClassDescribe::showCount(), 0);
}

TEST_F(HeroFillerTest, NullShowsAnEmptySlotAndKeepsTheFrameOnlyWhenAsked) {
  GameObject* other = Build("Prefabs/Widgets/PawnIconCard");
  // These two fillers differ only in the first flag, which decides whether an empty slot keeps its
  // frame visible.
  Filler framed(icon, true, false, false);
  Filler plain(other, false, false, false);
  for (Filler* f : {&framed, &plain}) {
    // A rarity 8 hero goes in first, so the null refresh has something to clear; on a fresh card
    // the checks could pass on the authored state alone.
    f->Refresh(AddPawn(101, 8, 30, 0), *sprites);
    f->Refresh(nullptr, *sprites);
  }
  EXPECT_TRUE(Active(icon, "IconFrame"));
  EXPECT_FALSE(Active(other, "IconFrame"));
  for (GameObject* card : {icon, other}) {
    // Even the hidden frame goes back to band 0, so neither card keeps the band 3 sprite of the
    // hero it showed before.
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
  // The test keeps the record and shares it with the wrapper, so raising the level later changes
  // the rating of the very same hero instead of making another one.
  auto record = std::make_shared<DataStructure::PawnInstance>();
  record->mID = 1;
  record->mKind = 101;
  record->mRarity = 5;
  record->mLevel = 1;
  const auto pawn = std::make_shared<Wrapper::Pawn>(record);
  const auto other = AddPawn(102, 5, 1);
  // Taken after the component was added and before the first refresh, so the checks below count
  // only what the filler switches on.
  const int base = counter->enables;

  filler.Refresh(pawn, *sprites);  // first refresh: nothing cached yet
  EXPECT_EQ(counter->enables, base);
  EXPECT_EQ(Label(icon, "Rating"), StringHelper::ShortHandDigit(PowerRatingHelper::GetPowerRatingOf(*pawn), "N0"));
  filler.Refresh(pawn, *sprites);  // same rating
  EXPECT_EQ(counter->enables, base);

  const float before = PowerRatingHelper::GetPowerRatingOf(*pawn);
  record->mLevel = 40;
  // Makes sure the level change really moves the rating, by more than half a point; otherwise the
  // replay expected below would have no cause.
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
  // Asserted, because the loop fetches the lines by index. Three is also the number of lines the
  // header has room for, so further attributes must not add a fourth.
  ASSERT_EQ(lines->childCount(), 3);
  const char* titles[] = {"HP", "ATK", "DEF"};
  for (int i = 0; i < 3; ++i) {
    GameObject* line = lines->GetChild(i);
    EXPECT_EQ(line->Find("Left")->GetComponent<Text>()->text(), titles[i]);
    // The values come from the hero tables, so only their presence is checked and a change of
    // balance does not break this test.
    EXPECT_FALSE(line->Find("Right")->GetComponent<Text>()->text().empty());
  }
}

TEST_F(HeroFillerTest, RequirementSlots) {
  Filler filler(icon, false, false, false);
  // Read before any refresh, since a named requirement darkens the icon and a later reading would
  // already be tinted. The factor scales all four channels, alpha included, so a white icon
  // becomes 0.7 throughout.
  const glm::vec4 tint = At<RawImage>(icon, "Icon")->color() * 0.7f;

  PawnFilter any;
  any.mRarity = 5;
  // No hero is named, so the generic requirement icon stands in for the portrait. Rarity 5 still
  // picks the frame of band 2, and being odd it has no border, unlike the 6 used below.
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
  // The same filler goes from an open requirement to a named one, so the generic icon has to be
  // switched off again and the portrait back on.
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

  // A null filter ends in the same placeholder as a null hero.
  filler.RefreshRequirement(nullptr, *sprites);
  EXPECT_TRUE(Active(icon, "Placeholder"));
}

TEST_F(HeroFillerTest, MaxoutGlowIsOneReusedPulsingCopyThatARefreshHides) {
  Filler filler(detail, false, false, false);
  Image* reference = At<Image>(detail, "PortraitFrame");
  GameObject* parent = reference->gameObject().parent();
  // The count before the glow exists is also the index of the new copy, because it is appended as
  // the last child of the reference image's parent.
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
  // Removing only disables the image. The object stays under the parent, so the next AddMaxoutGlow
  // can switch it on again without another copy.
  filler.RemoveMaxoutGlow();
  EXPECT_FALSE(glow->GetComponent<Image>()->enabled());
  filler.AddMaxoutGlow(reference, *sprites);
  // Refresh hides the glow even for a rarity 10 hero, so code that wants it must call
  // AddMaxoutGlow after the refresh and not before.
  filler.Refresh(AddPawn(101, 10, 10), *sprites);
  EXPECT_FALSE(glow->GetComponent<Image>()->enabled());
}

TEST_F(HeroFillerTest, DestroyRemovesTheCardAndTheButtonOutlivesTheFiller) {
  Button* button = At<Button>(detail, "ClassIcon");
  {
    // Leaving this scope ends the filler but not its card: the button fetched above is still
    // valid. Taking the card away is the job of Destroy, tested below.
    Filler filler(detail, false, false, false);
    filler.Refresh(AddPawn(101, 5, 10), *sprites);
  }
  button->onClick().Invoke();  // the gone filler's listener is gone with it
  EXPECT_EQ(UISystemPawnClassDescribe::showCount(), 0);

  Filler filler(icon, false, false, false);
  // The reference turns false once its object is destroyed, which a plain pointer could not show.
  Ref<GameObject> root(icon);
  filler.Destroy();
  EXPECT_FALSE(root);
}

// ---- Tooltips ----------------------------------------------------------------------

// The cards on a main canvas beside the tooltips scene; taps are routed to whatever is
// drawn on top at the widget's centre.
class HeroFillerTooltipsTest : public HeroFillerTest {
 protected:
  HeroFillerTooltipsTest() {
    // The scene root must be set before the tooltips scene is loaded by name, and the texts before
    // any tooltip asks for them.
    SceneManager::SetSceneRoot(GAME_SOURCE_DIR "/data/Scenes");
    Localization::Load(
        "power_rating_pawn=Power rating\nrealm_pawn_status_dead=Fallen\nrealm_pawn_energy_status_lack=Tired: {0} "
        "weaker\n"
        "realm_pawn_energy_status_full=Rested\n");
    canvas = CreateMainCanvas();
    // Drops the canvas UIStatics may still remember, so that the one just created is found. The
    // additive load that follows keeps this canvas and the cards in place.
    UIStatics::ResetCanvas();
    (void)SceneManager::LoadScene(UISystemTooltips::kSceneName, LoadSceneMode::Additive);
    Step();
  }
  // Runs before the base fixture is torn down, so UIStatics does not carry this test's canvas over
  // into the next one.
  ~HeroFillerTooltipsTest() override { UIStatics::Clear(); }

  // Taps the centre of the object; the text of the one-line tooltip then shown, or
  // "<none>" when no one-liner opened.
  std::string TapForTip(GameObject* object) {
    glm::vec2 point;
    EXPECT_TRUE(UITestDriver::ScreenCenter(*object, point));
    UITestDriver::TapPoint(point);
    Step();
    UISystemTooltips* screen = UISystemTooltips::Get();
    TooltipsInstance* line = screen ? screen->instance(TooltipsType::OneLiner) : nullptr;
    // An instance of the one-line tooltip can exist without being shown, so its text counts only
    // while it is the active one. A missing tooltip screen also ends here.
    if (!line || screen->activeInstance() != line) return "<none>";
    return ExtensionFunctions::FindInHierarchy<Text>(&line->root()->gameObject(), "Content")->text();
  }
  void TapNothing() {
    // A point near the corner, away from the slot, closes the open tooltip. The extra steps let it
    // go before the next case taps, so no case reads the tip of the one before.
    UITestDriver::TapPoint({2.0f, 2.0f});
    Step(6);
  }

  // A Realm hero of the run with the energy given, out of its capacity.
  static std::shared_ptr<RealmWrapper::Pawn> RealmHero(float energyShare, bool dead = false) {
    auto record = std::make_shared<DataStructure::RealmPawn>();
    record->mInstance.mID = 900;
    record->mInstance.mKind = 101;
    record->mInstance.mRarity = 3;
    record->mFlags = dead ? RealmPawnFlags::Death : RealmPawnFlags::Recruited;
    auto hero = std::make_shared<RealmWrapper::Pawn>(record);
    // The record stores the energy lost, not the energy left, and the capacity is known only once
    // the hero exists, so this is filled in last through the shared record. With a capacity of
    // 100, a share of 0.15 would give 100 - 15 = 85 lost.
    record->mLostEnergy = static_cast<int16_t>(hero->maxEnergy() - std::lround(energyShare * hero->maxEnergy()));
    return hero;
  }

  // A map-mode party slot: the energy gauge with its two sliders and label, the death
  // mask and the tired mark.
  GameObject* RealmSlot() {
    GameObject* slot = GameObject::Create("PartySlot", canvas);
    slot->AddComponent<RectTransform>()->SetSizeDelta({300, 300});
    auto part = [](const char* name, GameObject* parent, glm::vec2 size) {
      GameObject* o = GameObject::Create(name, parent);
      o->AddComponent<RectTransform>()->SetSizeDelta(size);
      return o;
    };
    GameObject* gauge = part("RealmEnergySliderRoot", slot, {240, 40});
    // Moved 100 down so that the gauge, 40 high, is clear of the label, which stays at the middle
    // of the slot. A tap on the gauge's centre then does not land on the label.
    gauge->GetComponent<RectTransform>()->SetAnchoredPosition({0, -100});
    (void)gauge->AddComponent<Image>();
    (void)part("RealmEnergySlider", gauge, {240, 40})->AddComponent<Image>();
    (void)part("RealmEnergySlider2", gauge, {240, 40})->AddComponent<Image>();
    (void)part("RealmEnergyLabel", slot, {240, 40})->AddComponent<Text>();
    (void)part("RealmDeathMask", slot, {300, 300});
    (void)part("RealmLackEnergyEffect", slot, {300, 300});
    return slot;
  }

  GameObject* canvas = nullptr;
};

TEST_F(HeroFillerTooltipsTest, TheRatingFrameExplainsItselfOnATapWhenTheCardWasBuiltWithTooltips) {
  ASSERT_NE(UISystemTooltips::Get(), nullptr);
  GameObject* card = Build("Prefabs/Widgets/PawnIconCard", canvas);
  GameObject* frame = Node(card, "RatingBg");
  const auto pawn = AddPawn(101, 3, 10);

  Filler plain(card, false, false, false);
  plain.Refresh(pawn, *sprites);
  // The second constructor flag is what adds the trigger. The plain filler goes first, because the
  // trigger would stay on the card once a filler with tooltips had refreshed it.
  EXPECT_EQ(frame->GetComponent<TooltipsTrigger>(), nullptr) << "built without tooltips";
  EXPECT_EQ(TapForTip(frame), "<none>");

  Filler filler(card, false, true, false);
  filler.Refresh(pawn, *sprites);
  filler.Refresh(pawn, *sprites);
  EXPECT_EQ(frame->GetComponents<TooltipsTrigger>().size(), 1u) << "a refresh reuses the frame's trigger";
  EXPECT_EQ(TapForTip(frame), "Power rating");
  EXPECT_EQ(Label(card, "Rating"), StringHelper::ShortHandDigit(PowerRatingHelper::GetPowerRatingOf(*pawn), "N0"));
}

TEST_F(HeroFillerTooltipsTest, ARealmHerosGaugeShowsItsEnergyAndATapSaysHowTiredItIs) {
  GameObject* slot = RealmSlot();
  GameObject* gauge = Node(slot, "RealmEnergySliderRoot");
  Filler filler(slot, false, true, false);
  struct Case {
    const char* what;
    float share;
    bool dead;
    // Kept apart because they do not always agree: a fallen hero shows the second slider but not
    // the tired mark.
    bool secondSlider, tired;
    const char* colour;
    const char* tip;
  };
  // Strength is 0.2 + 0.8 x share / 0.6, full from 0.6 up. A share of 0.15 gives 0.2 + 0.2 = 0.4,
  // so 60 weaker; 0.58 gives about 0.973, so 3 weaker. That last case lies between the two limits:
  // the tired mark is already off at 0.55, yet the tip still reports a loss.
  for (const Case& c : {
           // Half: below the 0.55 threshold, 1 - (0.2 + 0.8 x 0.5 / 0.6) weaker.
           Case{"half", 0.5f, false, true, true, "#ffef00", "Tired: 13<size=85%>%</size> weaker"},
           Case{"nearly spent", 0.15f, false, true, true, "#ff7800", "Tired: 60<size=85%>%</size> weaker"},
           Case{"above the threshold, short of full strength", 0.58f, false, false, false, "#78ff00",
                "Tired: 3<size=85%>%</size> weaker"},
           Case{"at full strength", 0.8f, false, false, false, "#78ff00", "Rested"},
           Case{"fallen: no energy, no tired mark", 0.8f, true, true, false, "#ff7800", "Fallen"},
       }) {
    SCOPED_TRACE(c.what);
    const auto hero = RealmHero(c.share, c.dead);
    filler.Refresh(hero, *sprites);
    // Taken from the hero and not from the case's share, because the energy was rounded to a whole
    // number and a fallen hero's differs from the share asked for.
    const float ratio = static_cast<float>(hero->energy()) / static_cast<float>(hero->maxEnergy());
    EXPECT_TRUE(gauge->activeSelf());
    EXPECT_TRUE(Enabled(slot, "RealmEnergySlider"));
    EXPECT_FLOAT_EQ(At<Image>(slot, "RealmEnergySlider")->fillAmount(), ratio);
    EXPECT_EQ(Enabled(slot, "RealmEnergySlider2"), c.secondSlider);
    // The fill of the second slider matters only while it is drawn; when disabled it may keep the
    // value of an earlier case.
    if (c.secondSlider) {
      EXPECT_FLOAT_EQ(At<Image>(slot, "RealmEnergySlider2")->fillAmount(), ratio);
    }
    EXPECT_EQ(Active(slot, "RealmLackEnergyEffect"), c.tired);
    EXPECT_EQ(Active(slot, "RealmDeathMask"), c.dead);
    EXPECT_EQ(Label(slot, "RealmEnergyLabel"), std::string("<color=") + c.colour + ">" +
                                                   std::to_string(hero->energy()) + "</color>/" +
                                                   std::to_string(hero->maxEnergy()));
    EXPECT_EQ(TapForTip(gauge), c.tip);
    TapNothing();
  }

  // An empty slot: the gauge hidden, its tooltip off.
  filler.Refresh(nullptr, *sprites);
  EXPECT_FALSE(gauge->activeSelf());
  EXPECT_EQ(Label(slot, "RealmEnergyLabel"), "");
  // Switched back on by hand so that the tap can reach the gauge. The missing tip then proves that
  // the tooltip itself was turned off, not merely hidden along with its object.
  gauge->SetActive(true);
  EXPECT_EQ(TapForTip(gauge), "<none>");
}

}  // namespace

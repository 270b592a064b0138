// The merchandise display helpers over the sample tables and the English texts: every
// merchandise type's name, no-amount name, description, sprite tag, icon and held
// amount against a golden list; the amount forms, money tags, held counters, quality
// grids and VIP texts that callers embed as they come; and the sprite holder's lookups
// at the edges of their ranges.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "WidgetFixture.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "net/StringHelper.h"
#include "platform/ComponentRegistry.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/Golden.h"
#include "tables/MerchInfo.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// The tests feed numbered merchandise, a type with a sub-index or id and an amount, through the
// display helpers and compare the exact strings, sprites and counts that come back. The fixture
// first loads the English texts, builds the sprite holder and fills the local player's account,
// since the helpers read all three. One broad test gathers every helper's answer into a single
// text for a golden file, while the others pin down exact forms and range edges. The last two work
// on sprite holders of their own, filled in the test or read from JSON.
MerchInfo NumberedMerch(int32_t type, int32_t d0, int32_t amount) {
  MerchInfo m;
  m.mType = static_cast<MerchType>(type);
  m.mData0 = d0;
  m.mData1 = amount;
  return m;
}

// Shared set-up for the helpers. gtest builds a new fixture for every test, so a test may clear
// the account, replace the sprites or load other texts as it needs.
class DisplayHelperTest : public WidgetTest {
 protected:
  DisplayHelperTest() {
    UseEnglishTexts();
    sprites = BuildSprites();
    // The account is cleared before it is filled; clearing afterwards would wipe the counters set
    // here.
    LocalPlayer::Clear();
    auto& a = LocalPlayerTestAccess::account();
    // Nearly every counter has a value of its own, so reading a wrong list or index gives a
    // visibly wrong number. The list lengths matter too: five oils make index 4 the last valid one
    // and 5 the first outside.
    a.mMoney = {1234567, 890};
    a.mExpScrolls = {1, 2, 3};
    a.mOres = {7};
    a.mReinforceOils = {10, 11, 12, 13, 14};
    a.mVipTicket = {20, 21, 22, 23};
    a.mAwakeningJewel = {30, 31, 32};
    a.mDust = 40;
    a.mPawnExp = 123456789;
    a.mGuildPoint = 50;
    a.mCrystal = 60;
    a.mMazeReviveStone = 70;
    a.mRealmCredit = 80;
  }

  // The icon the helper puts into an image that showed "old": its texture, "off" when
  // it is disabled, "old" when it was left as it was.
  std::string IconOf(const MerchInfo& m) {
    GameObject* o = GameObject::Create("Icon");
    RawImage* image = o->AddComponent<RawImage>();
    // The marker texture separates an image the helper left alone from one it gave a new picture
    // or switched off.
    image->SetTexture("old");
    UIHelper::SetupIcon(m, image, *sprites);
    // The result is copied into a string before the object is destroyed, because the image goes
    // with it.
    std::string shown = image->enabled() ? image->texture() : "off";
    Object::DestroyImmediate(o);
    return shown;
  }

  // Set by the constructor and handed to the helpers by reference; tests may overwrite its lists.
  UIRuntimeSpriteHolder* sprites = nullptr;
};

// Every type with the kinds and amounts that choose between its forms, one line each.
TEST_F(DisplayHelperTest, EveryMerchandiseTypeMatchesTheGoldenTexts) {
  // Each entry is type, sub-index or id, and amount. Types come up more than once where the
  // sub-index changes the wording, and the id 99999 covers the fallback for an id the tables do
  // not hold. A new entry adds a block to the output, so the golden file has to change with it.
  const std::vector<std::array<int32_t, 3>> cases = {
      {0, 0, 1},         {1, 0, 1234567},   {2, 0, 1500},    {10, 0, 3},       {10, 1, 1},      {16, 0, 2},
      {20, 1, 5},        {21, 2, 4},        {22, 0, 9},      {22, 1, 9},       {23, 0, 6},      {24, 0, 250000},
      {25, 0, 12345678}, {30, 0, 12},       {40, 0, 3},      {41, 0, 8},       {42, 1, 2},      {42, 2, 1},
      {43, 0, 5},        {44, 3, 1},        {45, 0, 9},      {50, 1, 7},       {60, 0, 30},     {61, 0, 1},
      {62, 0, 1},        {63, 0, 1},        {64, 4, 2},      {65, 0, 1},       {66, 0, 1},      {67, 0, 25},
      {68, 0, 100},      {69, 2, 10},       {90, 0, 3},      {100, 101, 5},    {100, 99999, 1}, {200, 40101, 1},
      {200, 40402, 1},   {200, 70100, 1},   {200, 21011, 1}, {200, 101011, 1}, {200, 99999, 1}, {1001, 101, 20},
      {1002, 40101, 15}, {1003, 101011, 5}, {1101, 4, 10},   {1110, 0, 2},     {1113, 3, 2},    {2001, 3, 2},
      {2002, 3, 2},      {3001, 0, 40},     {3002, 1, 2},    {3003, 0, 9},     {3004, 0, 1000}, {3005, 0, 10},
      {4001, 0, 5},      {4002, 0, 5},      {4003, 0, 5},    {4010, 1, 1},     {4010, 99, 1},   {4101, 0, 1},
      {7, 0, 1},         {-3, 0, 1},
  };
  std::string out;
  // Every case prints the same lines in the same order, so a difference in the golden file points
  // at one helper and one case.
  for (const auto& [type, d0, amount] : cases) {
    const MerchInfo m = NumberedMerch(type, d0, amount);
    out += TextFormat::Format("{0} {1} {2}\n", type, d0, amount);
    out += "  name: " + UIHelper::GetMerchandiseName(m) + "\n";
    out += "  no amount: " + UIHelper::GetMerchandiseNameNoAmount(m, false) +
           " | full: " + UIHelper::GetMerchandiseNameNoAmount(m, true) + "\n";
    out += "  desc: " + UIHelper::GetMerchandiseDesc(m, "FFAA00") + "\n";
    // These helpers take a type and sub-index rather than the merchandise. The rich text gets a
    // fixed 12345 for every case, which keeps its digit grouping comparable between types.
    out += "  tag: " + UIHelper::GetResourceSpriteCode(m.mType, d0) +
           " | rich: " + UIHelper::GetResourceTagRichText(m.mType, d0, 12345) + "\n";
    // The held count comes from the account filled in the constructor, not from the case's amount,
    // so changing a counter there changes the golden text.
    out +=
        "  icon: " + IconOf(m) + " | held: " + std::to_string(UIHelper::GetResourceInStockNumber(m.mType, d0)) + "\n";
  }
  golden::ExpectGolden(GAME_SOURCE_DIR "/tests/ui/widgets/goldens/merchandise_texts.golden", out);
}

// The amount forms and the tags that other screens embed in their own labels.
TEST_F(DisplayHelperTest, AmountFormsAndTagsAreExact) {
  struct Case {
    MerchInfo merch;
    std::string name;
  };
  // Expected strings are put together from Localization::Get, so only the form around the text is
  // fixed here. 12345678 is cut to whole millions, giving 12 and a small M. The booster joins its
  // amount as "x2" without spaces, and two of the types give an empty name.
  const std::vector<Case> names = {
      // The forms of the common types are held by the reward notice tests.
      {NumberedMerch(25, 0, 12345678), Localization::Get("total_pawn_exp") + " x 12<size=75%>M</size>"},
      {NumberedMerch(42, 1, 2), Localization::Get("expedition_booster_1") + "x2"},
      {NumberedMerch(4001, 0, 5), ""},
      {NumberedMerch(45, 0, 5), ""},
  };
  for (const Case& c : names) EXPECT_EQ(UIHelper::GetMerchandiseName(c.merch), c.name) << int(c.merch.mType);
  // Type 4001 has an empty name with an amount, as checked above, yet still has one without.
  EXPECT_EQ(UIHelper::GetMerchandiseNameNoAmount(NumberedMerch(4001, 0, 5), false), Localization::Get("realm_credit"));
  // Type 68 takes its text from two different keys: "xarena_honor" without an amount and "honor"
  // with one.
  EXPECT_EQ(UIHelper::GetMerchandiseNameNoAmount(NumberedMerch(68, 0, 5), false), Localization::Get("xarena_honor"));
  EXPECT_EQ(UIHelper::GetMerchandiseName(NumberedMerch(68, 0, 5)), Localization::Get("honor") + " x 5");
  // An id without a record falls back to the letter G and the number, so a missing row shows up as
  // text instead of failing.
  EXPECT_EQ(UIHelper::GetMerchandiseNameNoAmount(NumberedMerch(200, 99999, 1), true), "G99999");
  // Sub-index 0 adds no suffix to the summon tag, while 2 adds "_2".
  EXPECT_EQ(UIHelper::GetResourceSpriteCode(MerchType::Summon, 0), "<sprite name=\"summon\">");
  EXPECT_EQ(UIHelper::GetResourceSpriteCode(MerchType::Summon, 2), "<sprite name=\"summon_2\">");
  // The sub-index 3 is passed on purpose: these types ignore it, and their tag ends in "_0"
  // regardless.
  for (int type : {61, 62, 63, 65, 66})
    EXPECT_EQ(UIHelper::GetResourceSpriteCode(static_cast<MerchType>(type), 3),
              TextFormat::Format("<sprite name=\"item_{0}_0\">", type));
  // Callers embed these as they come, so spacing is part of the result: "x1,500" follows the tag
  // directly, and the description form puts no space between tag and name.
  EXPECT_EQ(UIHelper::GetResourceTagRichText1(MerchType::Money0, 0, 1500), "<sprite name=\"money_0\">x1,500");
  EXPECT_EQ(UIHelper::GetResourceSpriteCodeAndDesc(NumberedMerch(1, 0, 3)), "<sprite name=\"money_0\">Silver x 3");

  // The third argument asks for the colour, the fourth for a line break instead of a space after
  // the tag. The four calls cover each combination, and the amount is grouped by thousands in all
  // of them.
  EXPECT_EQ(UIHelper::MoneyTagString(1, 1500, true, true), "<sprite name=\"money_1\">\n<color=#FFF9AFFF>1,500</color>");
  EXPECT_EQ(UIHelper::MoneyTagString(0, 1500, true, false), "<sprite name=\"money_0\"> <color=#EBEBEBFF>1,500</color>");
  EXPECT_EQ(UIHelper::MoneyTagString(1, 7, false, true), "<sprite name=\"money_1\">\n7");
  EXPECT_EQ(UIHelper::MoneyTagString(0, 7, false, false), "<sprite name=\"money_0\"> 7");
  // Only the two monies have a colour; the type is read as 16 bits.
  EXPECT_EQ(UIHelper::MoneyTagString(5, 7, true, false), "<sprite name=\"money_5\"> 7");
  // 65537 is 65536 + 1, so its low 16 bits are 1: both the tag and the colour are those of money
  // 1.
  EXPECT_EQ(UIHelper::MoneyTagString(65537, 7, true, false), "<sprite name=\"money_1\"> <color=#FFF9AFFF>7</color>");
}

// Counters by sub-index: inside their arrays only; a type without a counter is 0.
TEST_F(DisplayHelperTest, HeldAmountsReadOnlyTheirCounters) {
  // For the lists, the last valid index is paired with the one after it, and two negative indices
  // are tried. Outside its range a lookup has to answer 0 rather than read past the list: oil 4
  // gives 14, oil 5 and oil -1 give 0.
  const std::vector<std::tuple<MerchType, int32_t, int64_t>> cases = {
      {MerchType::Money0, 0, 1234567},
      {MerchType::Money1, 0, 890},
      {MerchType::Ore, 0, 7},
      {MerchType::Ore, 1, 0},
      {MerchType::ReinforceOil, 4, 14},
      {MerchType::ReinforceOil, 5, 0},
      {MerchType::ReinforceOil, -1, 0},
      {MerchType::ExpScroll, 2, 3},
      {MerchType::ExpScroll, 3, 0},
      {MerchType::VipTicket, 3, 23},
      {MerchType::VipTicket, 4, 0},
      {MerchType::AwakeningJewel, -2, 0},
      {MerchType::PawnExp, 0, 123456789},
      {MerchType::TarotCard, 0, 0},
      {MerchType::Lootcrate, 1, 0},
      {MerchType::RealmCredit, 0, 80},
      {static_cast<MerchType>(12345), 0, 0},
  };
  for (const auto& [type, d0, held] : cases)
    EXPECT_EQ(UIHelper::GetResourceInStockNumber(type, d0), held) << int(type) << " " << d0;
  // With the account emptied, the count that was 1234567 above has to be 0.
  LocalPlayer::Clear();
  EXPECT_EQ(UIHelper::GetResourceInStockNumber(MerchType::Money0, 0), 0);
}

// Quality q fills (q - 1) mod 5 + 1 steps of tier (q - 1) / 5, each at its sprite's size.
TEST_F(DisplayHelperTest, QualityGridFillsStepsOfTheTier) {
  // Two sprites in each list mean two tiers, 0 and 1; the gem style has its own pair so the two
  // grids cannot be confused.
  sprites->qualityTag = {"UI/Pawn/Star", "UI/Pawn/StarIcon_1"};
  sprites->qualityFrame = {"UI/Pawn/StarEmpty", "UI/Pawn/StarLevelBg_1"};
  UIRuntimeSpriteHolder::QualityStyle gem;
  gem.qualityTagGem = {"gem/filled_0", "gem/filled_1"};
  gem.qualityFrameGem = {"gem/empty_0", "gem/empty_1"};
  sprites->qualityGem = {gem};
  GameObject* grid = GameObject::Create("Grid");
  // Six children for five steps: the sixth keeps its marker and shows that nothing past the fifth
  // is written.
  for (int i = 0; i < 6; ++i) GameObject::Create("Step", grid)->AddComponent<Image>()->SetSprite("untouched");
  // Reads the grid afresh on each call. The comma after each name keeps empty sprites visible, so
  // five cleared steps read as five commas.
  const auto shown = [grid] {
    std::string s;
    for (int i = 0; i < grid->childCount(); ++i) s += grid->GetChild(i)->GetComponent<Image>()->sprite() + ",";
    return s;
  };
  // Quality 7 is tier 6 / 5 = 1 with 6 mod 5 + 1 = 2 filled steps, so the first two get the tier's
  // filled sprite and the next three its empty one.
  UIHelper::SetupQualityGrid(7, grid, *sprites);
  EXPECT_EQ(shown(),
            "UI/Pawn/StarIcon_1,UI/Pawn/StarIcon_1,UI/Pawn/StarLevelBg_1,UI/Pawn/StarLevelBg_1,"
            "UI/Pawn/StarLevelBg_1,untouched,");
  // Quality 5 is the upper edge of tier 0: 4 / 5 = 0 and 4 mod 5 + 1 = 5, all steps filled. The
  // steps written for quality 7 are all replaced.
  UIHelper::SetupQualityGrid(5, grid, *sprites);
  EXPECT_EQ(shown(), "UI/Pawn/Star,UI/Pawn/Star,UI/Pawn/Star,UI/Pawn/Star,UI/Pawn/Star,untouched,");
  UIHelper::SetupQualityGridGem(0, 2, grid, *sprites);
  EXPECT_EQ(shown(), "gem/filled_0,gem/filled_0,gem/empty_0,gem/empty_0,gem/empty_0,untouched,");
  // An element without a style, a tier beyond the sprites and no grid change nothing or
  // show no sprite; none of them fails.
  UIHelper::SetupQualityGridGem(3, 2, grid, *sprites);
  EXPECT_EQ(shown(), "gem/filled_0,gem/filled_0,gem/empty_0,gem/empty_0,gem/empty_0,untouched,");
  // Quality 40 is tier 39 / 5 = 7, far beyond the two sprites. The five steps are still written,
  // but with an empty sprite.
  UIHelper::SetupQualityGrid(40, grid, *sprites);
  EXPECT_EQ(shown(), ",,,,,untouched,");
  // The null grid here and the group number of 0 below are only checked for returning; no sprites
  // are compared afterwards.
  UIHelper::SetupQualityGrid(3, nullptr, *sprites);
  sprites->qualityGroupNumber = 0;
  UIHelper::SetupQualityGrid(3, grid, *sprites);
}

TEST_F(DisplayHelperTest, VipPrivilegeTextsFollowTheirType) {
  // Texts written here keep the expected strings independent of the wording in the shipped ones.
  Localization::Load(
      "vip_privilege_1=Stamina purchases +{0}\nvip_privilege_7=Silver +{0}\nvip_privilege_51=Idle time +{0}\n"
      "vip_privilege_10=Quick battle\nvip_privilege_99=Never shown\n");
  EXPECT_EQ(UIHelper::GetVipPrivilegeDesc(1, 0, 3), "Stamina purchases +3");
  // The type decides how the value is put in: type 1 takes it plain, type 7 adds a smaller percent
  // sign.
  EXPECT_EQ(UIHelper::GetVipPrivilegeDesc(7, 0, 25), "Silver +25<size=85%>%</size>");
  // The value 2 counts hours and is turned into 7200 seconds before it is formatted as a time
  // span.
  EXPECT_EQ(UIHelper::GetVipPrivilegeDesc(51, 0, 2), "Idle time +" + StringHelper::TimeSpanString(7200));
  EXPECT_EQ(UIHelper::GetVipPrivilegeDesc(10, 0, 2), "Quick battle");
  // Type 99 has a text loaded above and still gives an empty string, so a key alone does not make
  // a privilege visible.
  EXPECT_EQ(UIHelper::GetVipPrivilegeDesc(99, 0, 2), "");
  EXPECT_EQ(UIHelper::GetVipPrivilegeDesc(26, 0, 99999), Localization::Get("vip_privilege_26"));
}

TEST_F(DisplayHelperTest, SmallTextHelpers) {
  // The three Chinese settings have to agree on both helpers; English stands for the other side of
  // each choice.
  for (SystemLanguage l :
       {SystemLanguage::Chinese, SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional}) {
    EXPECT_EQ(UIHelper::GetTypeSpeedScale(l), 1.0f);
    EXPECT_FALSE(UIHelper::GetGearVariantPrefixOrSuffix(l));
  }
  EXPECT_EQ(UIHelper::GetTypeSpeedScale(SystemLanguage::English), 3.0f);
  EXPECT_TRUE(UIHelper::GetGearVariantPrefixOrSuffix(SystemLanguage::English));
  EXPECT_EQ(UIHelper::GetSkinDisplayLevel(nullptr), 0);
  GameObject* o = GameObject::Create("Icon");
  RawImage* image = o->AddComponent<RawImage>();
  // The image is switched on first, so finding it off afterwards is the work of SetupSkinIcon for
  // an id without a skin.
  image->SetEnabled(true);
  UIHelper::SetupSkinIcon(99999, image);
  EXPECT_FALSE(image->enabled());
}

// The holder's lookups at the edges of their ranges.
TEST_F(DisplayHelperTest, SpriteHolderLookupsAnswerNoneOutsideTheirRanges) {
  // A plain local holder is enough, since the lookups read nothing but its lists. The lists have
  // different lengths, and any not filled here serve to check the answer for an empty one.
  UIRuntimeSpriteHolder h;
  h.pawnRarityIconFrameLB = {"lb0", "lb1", "lb2"};
  h.milestoneFrames = {"m0", "m1", "m2", "m3", "m4"};
  h.leaderboardRank = {"r1", "r2", "r3", "r4"};
  h.starLevelBG = {"bg0", "bg1"};
  h.starIcons = {"s0", "s1", "s2", "s3", "s4"};
  h.guildFlags = {"f0", "f1"};
  h.skillRarityFrame = {{"n1", "u1"}, {"n2", "u2"}};
  h.merchandises = {{MerchType::Badge, {"a0", "a1"}}, {MerchType::Badge, {"b0", "b1", "b2", "b3", "b4"}}};
  h.rollingBannerSprites = {
      {7, {{41, "tw", false}}}, {7, {{1, "later", true}}}, {8, {{41, "tw8", false}, {1, "def8", true}}}};
  const auto none = std::optional<std::string>();
  EXPECT_EQ(h.GetLimitBreakIconFrame(10), "lb2");
  EXPECT_EQ(h.GetLimitBreakIconFrame(11), "lb1");
  EXPECT_EQ(h.GetLimitBreakIconFrame(4), "lb0");
  EXPECT_EQ(h.GetLimitBreakIconFrame(65536 + 10), "lb2");  // read as 16 bits
  EXPECT_EQ(h.GetLimitBreakPortraitFrame(10), none);       // its array is empty
  // The expected frames follow milestone / 3, held between 0 and 4: 8 / 3 gives 2, 11 / 3 gives 3,
  // 40 / 3 is 13 and stops at 4, and negative milestones stop at 0.
  for (auto [milestone, frame] : std::vector<std::pair<int, const char*>>{
           {-4, "m0"}, {2, "m0"}, {3, "m1"}, {8, "m2"}, {11, "m3"}, {12, "m4"}, {40, "m4"}})
    EXPECT_EQ(h.GetMilestoneFrame(milestone), frame) << milestone;
  // With no frames to choose from, holding the index within the list is not enough, so the answer
  // has to be none.
  EXPECT_EQ(h.GetTaskFrameByMilestone(5), none);
  EXPECT_EQ(h.GetLeaderboardRank(1), "r1");
  EXPECT_EQ(h.GetLeaderboardRank(3), "r3");
  // The last sprite serves every rank outside 1 to 3, including 0 and negative ones.
  EXPECT_EQ(h.GetLeaderboardRank(4), "r4");
  EXPECT_EQ(h.GetLeaderboardRank(0), "r4");
  EXPECT_EQ(h.GetLeaderboardRank(-2), "r4");
  // Level 10 is (10 - 1) / 5 = 1 for the background and 9 mod 5 = 4 for the icon. Level 11 would
  // need a third background and level 0 lies below the first, so both give nothing.
  EXPECT_EQ(h.GetStarLevelSprites(10), std::make_pair(std::string("bg1"), std::string("s4")));
  EXPECT_FALSE(h.GetStarLevelSprites(11));
  EXPECT_FALSE(h.GetStarLevelSprites(0));
  EXPECT_EQ(h.GetGuildFlag(1), "f1");
  EXPECT_EQ(h.GetGuildFlag(2), none);
  EXPECT_EQ(h.GetGuildFlag(-1), none);
  // Rarity counts from 1, unlike the guild flags above, which count from 0; the flag picks the
  // second sprite of the pair.
  EXPECT_EQ(h.GetSkillBG(2, true), "u2");
  EXPECT_EQ(h.GetSkillBG(1, false), "n1");
  EXPECT_EQ(h.GetSkillBG(3, false), none);
  EXPECT_EQ(h.GetSkillBG(0, false), none);
  ASSERT_NE(h.GetMerchandiseIcon(MerchType::Badge, 3), nullptr);
  // The type has two entries. Index 3 is too large for the first, which holds two sprites, and is
  // looked up unchanged in the second, giving b3 and not b1. Index 1 fits the first and is
  // answered there.
  EXPECT_EQ(*h.GetMerchandiseIcon(MerchType::Badge, 3), "b3");
  EXPECT_EQ(*h.GetMerchandiseIcon(MerchType::Badge, 1), "a1");
  EXPECT_EQ(h.GetMerchandiseIcon(MerchType::Badge, -1), nullptr);
  EXPECT_EQ(h.GetMerchandiseIcon(MerchType::Ore, 0), nullptr);
  // Only the first group of the number is read.
  EXPECT_EQ(h.GetRollingBannerSprite(7, SystemLanguage::ChineseTraditional), "tw");
  // The first group numbered 7 has no default sprite, and the second, which has one, is not
  // consulted. Group 8 holds its default in the same entry and so answers for English.
  EXPECT_EQ(h.GetRollingBannerSprite(7, SystemLanguage::English), none);
  EXPECT_EQ(h.GetRollingBannerSprite(8, SystemLanguage::English), "def8");
  EXPECT_EQ(h.GetRollingBannerSprite(9, SystemLanguage::English), none);
  EXPECT_EQ(h.GetFactionSprite(0), none);
  EXPECT_EQ(h.GetFactionArrow(1), none);
}

// The authored records read from data and come back out of a copy; a malformed list
// is refused whole and logged.
TEST_F(DisplayHelperTest, SpriteHolderRecordsSurviveACopyAndRefuseMalformedLists) {
  GameObject* o = GameObject::Create("Holder");
  auto* h = o->AddComponent<UIRuntimeSpriteHolder>();
  // The properties are reached by name through the registry, the way authored data fills them, so
  // this also checks that both are registered.
  const auto type = ComponentRegistry::Find("UIRuntimeSpriteHolder");
  ASSERT_NE(type, nullptr);
  const auto* gems = type->FindProperty("qualityGem");
  const auto* banners = type->FindProperty("rollingBannerSprites");
  ASSERT_TRUE(gems && banners);
  std::string error;
  EXPECT_TRUE(gems->fromJson(
      h, nlohmann::ordered_json::parse(R"([{"qualityTagGem": ["t0"], "qualityFrameGem": ["f0", "f1"]}])"), error));
  EXPECT_TRUE(
      banners->fromJson(h,
                        nlohmann::ordered_json::parse(
                            R"([{"group": 3, "images": [{"language": 10, "sprite": "en", "isDefault": true}]}])"),
                        error));
  // Copying after the lists are read shows that nested records travel with the component.
  GameObject* copy = Instantiate(*o);
  auto* c = copy->GetComponent<UIRuntimeSpriteHolder>();
  ASSERT_EQ(c->qualityGem.size(), 1u);
  EXPECT_EQ(c->qualityGem[0].qualityFrameGem, (UIRuntimeSpriteHolder::SpriteList{"f0", "f1"}));
  // The single image is marked as default, so it also answers for a language that has no sprite of
  // its own.
  EXPECT_EQ(c->GetRollingBannerSprite(3, SystemLanguage::Chinese), "en");
  // This record lacks qualityFrameGem, and the next value is no list at all.
  gems->fromJson(h, nlohmann::ordered_json::parse(R"([{"qualityTagGem": ["t0"]}])"), error);
  EXPECT_EQ(h->qualityGem.size(), 1u);
  gems->fromJson(h, nlohmann::ordered_json::parse(R"("nothing")"), error);
  EXPECT_EQ(h->qualityGem.size(), 1u);
}

}  // namespace

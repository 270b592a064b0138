// The login pipeline names, the build switches and the constants whose shape other
// code relies on: arrays indexed up to their count constants, totals that must agree
// with their parts, wire widths, and the texts later matched by hand.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/AuthenticationPipline.h"
#include "core/Defines.h"

namespace {

// ---- AuthenticationPipline ------------------------------------------------------

struct NamedPipeline {
  AuthenticationPipline value;
  const char* name;
};

// Position matters here: the round-trip test expects each entry's index to equal its enum value,
// so Default is 0 and Serverless is 6. A new pipeline belongs at the index of its value.
const NamedPipeline kPipelines[] = {
    {AuthenticationPipline::Default, "Default"},
    {AuthenticationPipline::Debug, "Debug"},
    {AuthenticationPipline::SMS, "SMS"},
    {AuthenticationPipline::Anysdk, "Anysdk"},
    {AuthenticationPipline::Quicksdk, "Quicksdk"},
    {AuthenticationPipline::OrsalinSDK, "OrsalinSDK"},
    {AuthenticationPipline::Serverless, "Serverless"},
};

// Ties three things together for each entry: the number, the printed name, and the parse of that
// name back to the same value. Changing a name in only one direction breaks the round trip.
TEST(AuthenticationPiplineTest, ValuesAndNamesRoundTrip) {
  for (size_t i = 0; i < std::size(kPipelines); ++i) {
    const auto& p = kPipelines[i];
    SCOPED_TRACE(p.name);
    EXPECT_EQ(static_cast<int32_t>(p.value), static_cast<int32_t>(i));
    EXPECT_EQ(AuthenticationPiplineName(p.value), p.name);
    AuthenticationPipline parsed = AuthenticationPipline::Default;
    // ASSERT ends the test at the first name that fails to parse, since comparing the untouched
    // output would only add noise.
    ASSERT_TRUE(TryParseAuthenticationPipline(AuthenticationPiplineName(p.value), parsed));
    EXPECT_EQ(parsed, p.value);
  }
}

// Inputs are all lower, all upper and mixed case, including spellings such as "AnySDK" that differ
// from the listed "Anysdk". Matching has to ignore case on both sides for these to pass.
TEST(AuthenticationPiplineTest, ParseIgnoresAsciiCase) {
  const struct {
    const char* text;
    AuthenticationPipline expected;
  } cases[] = {
      {"default", AuthenticationPipline::Default},
      {"DEBUG", AuthenticationPipline::Debug},
      {"sms", AuthenticationPipline::SMS},
      {"sMs", AuthenticationPipline::SMS},
      {"AnySDK", AuthenticationPipline::Anysdk},
      {"quicksdk", AuthenticationPipline::Quicksdk},
      {"QuickSdk", AuthenticationPipline::Quicksdk},
      {"orsalinsdk", AuthenticationPipline::OrsalinSDK},
      {"ORSALINsdk", AuthenticationPipline::OrsalinSDK},
      {"serverless", AuthenticationPipline::Serverless},
      {"SERVERLESS", AuthenticationPipline::Serverless},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    AuthenticationPipline parsed = AuthenticationPipline::Default;
    ASSERT_TRUE(TryParseAuthenticationPipline(c.text, parsed));
    EXPECT_EQ(parsed, c.expected);
  }
}

TEST(AuthenticationPiplineTest, ParseRejectsAnythingButAWholeName) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the full literal length, so "Serverless\0" has 11 characters including the
  // NUL. Built from a plain C string, it would end at the NUL and become the valid name
  // "Serverless".
  const std::string_view rejected[] = {
      ""sv,              // an absent channel
      "Steam"sv,         // no such pipeline
      "Debu"sv,          // a prefix
      "DebugSDK"sv,      // a longer word
      "Quick sdk"sv,     // a space inside
      " Debug"sv,        // no trimming at the start,
      "Debug\n"sv,       // at the end,
      "Serverless\0"sv,  // nor of a trailing NUL
      "1"sv,             // no numbers
      "0"sv,
  };
  for (std::string_view text : rejected) {
    // PrintToString escapes the newline and the NUL, so the trace of a failing case stays
    // readable.
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    // Starts from a value other than Default, so a parser that reset its output to Default on
    // failure would be caught.
    AuthenticationPipline out = AuthenticationPipline::Anysdk;
    EXPECT_FALSE(TryParseAuthenticationPipline(text, out));
    EXPECT_EQ(out, AuthenticationPipline::Anysdk) << "a failed parse leaves the output alone";
  }
}

TEST(AuthenticationPiplineTest, NameOfAValueOutsideTheEnumerationIsItsNumber) {
  // 7 is the first number past Serverless, and -1 covers the signed side. Both casts are well
  // defined only if the enumeration's underlying type can hold them.
  EXPECT_EQ(AuthenticationPiplineName(static_cast<AuthenticationPipline>(7)), "7");
  EXPECT_EQ(AuthenticationPiplineName(static_cast<AuthenticationPipline>(-1)), "-1");
}

// ---- Switches -------------------------------------------------------------------

class DefinesSwitchesTest : public testing::Test {
 protected:
  // The switches are global and writable, so they are reset after every test here, even one that
  // ended early.
  void TearDown() override { Defines::ResetSwitches(); }
};

// Each switch first gets a value different from its build value; otherwise a reset that missed it
// would still pass. A new switch needs a line in both halves.
TEST_F(DefinesSwitchesTest, ResetRestoresEveryBuildValue) {
  Defines::AuthPipeline = AuthenticationPipline::Serverless;
  Defines::EnableAppsFlyer = true;
  Defines::EnableUmeng = false;
  Defines::BuildForCompany = Company::Tarnvel;
  Defines::SkipVersionCheck = true;

  Defines::ResetSwitches();

  EXPECT_EQ(Defines::AuthPipeline, AuthenticationPipline::Debug);
  EXPECT_FALSE(Defines::EnableAppsFlyer);
  EXPECT_TRUE(Defines::EnableUmeng);
  EXPECT_EQ(Defines::BuildForCompany, Company::Brasko);
  EXPECT_FALSE(Defines::SkipVersionCheck);
}

// ---- Constants ------------------------------------------------------------------

// Widths that the wire and the tables depend on.
template <typename Expected, typename Actual>
constexpr bool kIs = std::is_same_v<const Expected, Actual>;
// These checks run at compile time and demand the exact type. decltype of a constant includes its
// const, which is why kIs adds const to the expected type. Widening an int16_t to int32_t stops
// the build here instead of silently changing a layout.
static_assert(kIs<int16_t, decltype(Defines::MaxGearRarity)>);
static_assert(kIs<int16_t, decltype(Defines::XarenaPurchaseTicktsAddTimes)>);
static_assert(kIs<int16_t, decltype(Defines::MaxStoredMail)>);
static_assert(kIs<int16_t, decltype(Defines::EventRoyalSupplyMoneyPackType)>);
static_assert(kIs<int16_t, decltype(Defines::RangingRechargeMoneyType)>);
static_assert(kIs<int16_t, decltype(Defines::NumStrategyPresets)>);
static_assert(kIs<int16_t, decltype(Defines::PawnUpgradeBadgeSubType)>);
static_assert(kIs<int32_t, decltype(Defines::RangingRechargePrice)>);
static_assert(kIs<int32_t, decltype(Defines::XarenaMaxUndrawHonor)>);
static_assert(kIs<int64_t, decltype(Defines::IdleRewardReceiveInterval)>);
static_assert(kIs<float, decltype(Defines::ArenaRivalRefreshMinInterval)>);
static_assert(kIs<float, decltype(Defines::GearSalvageMoneyCompensationRate)>);
static_assert(kIs<bool, decltype(Defines::UltraManuallyCastByDefault)>);
static_assert(kIs<char, decltype(Defines::StateNull)>);

// Code that loops up to a count constant would read past a shorter list, so each size is tied to
// its constant. Only lengths are compared here, not the values.
TEST(DefinesConstantsTest, PriceListsHaveAsManyEntriesAsTheirCounts) {
  // Brace initialisation rejects narrowing, so this compiles only while the count is a
  // compile-time constant that is not negative.
  EXPECT_EQ(Defines::StaminaPurchasePrice.size(), size_t{Defines::StaminaPurchasePriceCount});
  // Amounts and prices share one count, so an option index valid in one list is valid in the
  // other.
  EXPECT_EQ(Defines::Money0PurchaseAmount.size(), size_t{Defines::Money0PurchaseOptions});
  EXPECT_EQ(Defines::Money0PurchasePrice.size(), size_t{Defines::Money0PurchaseOptions});
  EXPECT_EQ(Defines::SummonPurchaseAmount.size(), size_t{Defines::SummonPurchaseOptions});
  EXPECT_EQ(Defines::SummonPurchasePrice.size(), size_t{Defines::SummonPurchaseOptions});
  EXPECT_EQ(Defines::ExpGainPerScroll.size(), size_t{Defines::NumExpScrollTypes});
  EXPECT_EQ(Defines::SpecialChapterPurchasePrice.size(), size_t{Defines::SpecialChapterPurchaseLimit});
  EXPECT_EQ(Defines::ArenaTierChangeOutcomes.size(), size_t{Defines::NumArenaTierChangeOutcome});
  EXPECT_EQ(Defines::ArenaStaminaPurchasePrice.size(), size_t{Defines::ArenaStaminaPurchasePriceCount});
  EXPECT_EQ(Defines::XarenaPurchaseTicketsPrice.size(), size_t{Defines::XarenaPurchaseTicketsPriceCount});
  EXPECT_EQ(Defines::GuildWarStaminaPurchasePrice.size(), size_t{Defines::GuildWarStaminaPurchaseLimit});
  EXPECT_EQ(Defines::ExpeditionPurchaseLootCostRate.size(), size_t{Defines::MaxExpeditionPurchaseLootCost});
  EXPECT_EQ(Defines::PointForReinforceOils.size(), size_t{Defines::NumReinforceOilTypes});
  // Both lists are indexed by the same step limit, so adding a step means extending the two
  // together.
  EXPECT_EQ(Defines::SummonAppointChanceCount.size(), size_t{Defines::MaxSummonAppointChanceStep});
  EXPECT_EQ(Defines::SummonAppointGetPawnCount.size(), size_t{Defines::MaxSummonAppointChanceStep});
}

TEST(DefinesConstantsTest, TotalsAgreeWithTheirParts) {
  // The product ties the three constants: changing the group count or the items per group without
  // the total fails here.
  EXPECT_EQ(Defines::MerchantNumItems, Defines::MerchantGroupCount * Defines::MerchantItemPerGroup);
  EXPECT_EQ(Defines::MerchantGuildNumItems, Defines::MerchantGuildGroupCount * Defines::MerchantGuildItemPerGroup);
  // The highest performance must equal the last entry of the reward list, so appending a reward
  // tier also means raising this constant.
  EXPECT_EQ(Defines::HighestCatalogPerformance, Defines::CatalogRewardPerformance.back());
  EXPECT_EQ(Defines::HighestXenoCatalogPerformance, Defines::XenoCatalogRewardPerformance.back());
}

TEST(DefinesConstantsTest, ListsWithIrregularEntriesHoldThemInOrder) {
  // Comparing whole arrays checks length, values and order at once, so swapping two prices fails
  // even though the sum stays the same.
  EXPECT_EQ(Defines::StaminaPurchasePrice, (std::array<int32_t, 8>{50, 50, 100, 100, 150, 200, 300, 500}));
  EXPECT_EQ(Defines::MerchantManualRefreshPrice, (std::array<int32_t, 5>{50, 2000, 0, 0, 20}));
  EXPECT_EQ(Defines::GearRefineMultiplier, (std::array<float, 6>{0.0f, 0.6f, 0.8f, 1.1f, 1.5f, 46.0f}));
  EXPECT_EQ(Defines::ExpeditionPurchaseLootCostRate,
            (std::array<float, 10>{1.0f, 1.0f, 1.5f, 1.5f, 2.0f, 2.0f, 2.5f, 2.5f, 3.0f, 4.0f}));
  EXPECT_EQ(Defines::ArenaTierChangeOutcomes, (std::array<int32_t, 5>{3, 2, 1, 0, -1}));
  // Exact float comparison works because both sides are written as the same literals, with no
  // arithmetic between them.
  EXPECT_EQ(Defines::PawnFormationUnitVector[1], glm::vec3(-0.9f, 0.0f, -0.9f));
  EXPECT_EQ(Defines::PawnFormationUnitVector[3], glm::vec3(0.0f, 0.0f, -1.8f));
}

TEST(DefinesConstantsTest, GuildPatternsKeepTheirEscapesAsText) {
  // The doubled backslash leaves a real backslash followed by "u4e00" in the text, not the
  // character itself. Whatever matches the pattern must interpret the escape; with a single
  // backslash the compiler would substitute the character.
  EXPECT_EQ(std::string_view(Defines::GuildNamePattern), "[A-Za-z0-9\\u4e00-\\u9fa5]+");
  EXPECT_EQ(std::string_view(Defines::GuildDescPattern), "[\\sA-Za-z0-9\\u4e00-\\u9fa5]+");
}

// The three claim states are the digits '0', '1' and '2' as characters, hence 48 to 50. StateNull
// is the NUL character with code 0, so it differs from StateNormal, which prints as '0'.
TEST(DefinesConstantsTest, ClaimStatesAreCharacterCodes) {
  EXPECT_EQ(Defines::StateNull, 0);
  EXPECT_EQ(Defines::StateNormal, 48);
  EXPECT_EQ(Defines::StateFinished, 49);
  EXPECT_EQ(Defines::StateReceived, 50);
}

}  // namespace

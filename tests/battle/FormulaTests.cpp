// Formula expressions: precedence and associativity, unary minus, the lenient reading
// of numbers, names and stray characters, refusal of malformed texts (value 0, one
// log line), caching until Reset, custom values, the operands an ability supplies and
// the error for a missing pawn; and no text, however mangled, upsets the evaluator.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/pawn/Formula.h"
#include "platform/Log.h"
#include "support/BattleTestViews.h"

namespace {

size_t CountContaining(const LogCapture& log, const std::string& text) {
  size_t count = 0;
  for (const auto& entry : log.Entries()) count += entry.message.find(text) != std::string::npos ? 1 : 0;
  return count;
}

// p1 = 5, p2 = 7, p3 = 11, lvl = 3; the pawn has 1000 maximum hit points and an ultra
// amplifier of 0.25.
class FormulaTest : public ::testing::Test {
 protected:
  FormulaTest() : mUnit(400.0f, 1000.0f) {
    mUnit.mAttributes.mUltraAmplifier = 0.25f;
    mAbility.mPawn = &mUnit;
  }

  float Value(std::string_view text) {
    Formula formula("value");
    formula.Read(text);
    return formula.Evaluate(&mAbility);
  }

  TestUnit mUnit;
  TestAbility mAbility;
};

TEST_F(FormulaTest, ExpressionsFollowPrecedenceAndGroupFromTheLeft) {
  struct Case {
    const char* text;
    float expected;
  } cases[] = {
      {"p1*2+3", 13.0f},    {"2*(p1+3)", 16.0f}, {"-p1*2", -10.0f},     {"2*-3", -6.0f},
      {"(p1+p2)-3", 9.0f},  {"10-4-3", 3.0f},    {"16/4/2", 2.0f},      {"2+3*4-6/2", 11.0f},
      {"-(2+3)*2", -10.0f}, {"3--2", 5.0f},  // a minus after an operator negates
      {"(-2)", -2.0f},                       // and so does one after "("
      {"p3-p2-p1", -1.0f},  {"lvl*p1", 15.0f},   {"maxhp*0.1", 100.0f}, {"amp*2", 0.5f},
      {"((((1))))", 1.0f},  {"1/0", INFINITY},  // single-precision arithmetic, no error
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Value(c.text), c.expected) << c.text;
}

TEST_F(FormulaTest, TextsAreReadLeniently) {
  LogCapture log;
  struct Case {
    const char* text;
    float expected;
  } cases[] = {
      {" p1 * 2\t+ 3  ", 13.0f},  // blanks and tabs between and after tokens
      {"1.2.3", 1.23f},           // later points are skipped
      {".5*4", 2.0f},             // no leading digit needed
      {"12.", 12.0f},
      {"P1*2", 2.0f},  // upper case is skipped: "1*2"
      {"\xe4\xb8\xad"
       "1+2\n",
       3.0f},           // so are bytes of other scripts and line ends
      {"Lvl", 0.0f},    // "vl", an unknown name
      {"foo+3", 3.0f},  // unknown names are 0
      {"p4+1", 1.0f},
      {"p1.5", 0.0f},   // names run over digits and points
      {"_12+1", 1.0f},  // a custom value has exactly one digit
      {"2 3", 3.0f},    // two operands without an operator: the last counts
      {"", 0.0f},
      {" \t ", 0.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Value(c.text), c.expected) << c.text;
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FormulaTest, MalformedTextsAreRefusedWithOneLogLineAndAreWorthZero) {
  const char* texts[] = {"(1+2", "1+", "--3", "*2", "+4", "2*MAXHP", "(", "1+()", "~", "p1*(2+(3)", "1+)"};
  for (const char* text : texts) {
    LogCapture log;
    Formula formula("value");
    formula.Read(text);
    EXPECT_TRUE(formula.storage().empty()) << text;
    EXPECT_EQ(formula.Evaluate(&mAbility), 0.0f) << text;
    EXPECT_EQ(formula.Evaluate(&mAbility), 0.0f) << text;
    EXPECT_EQ(CountContaining(log, "error reading formula "), 1u) << text;
    EXPECT_TRUE(log.Contains(std::string("error reading formula ") + text)) << text;
  }
}

TEST_F(FormulaTest, AnUnmatchedCloseIsLoggedOnceAndDropped) {
  struct Case {
    const char* text;
    float expected;
  } cases[] = {{"1+2)", 3.0f}, {"(1+2))*2", 6.0f}, {")5", 5.0f}, {"2)-1", 1.0f}, {")", 0.0f}};
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FLOAT_EQ(Value(c.text), c.expected) << c.text;
    EXPECT_EQ(CountContaining(log, "error reading formula "), 1u) << c.text;
    EXPECT_TRUE(log.Contains(std::string("error reading formula ") + c.text)) << c.text;
  }
  // The dropped ")" still counts as the token before a minus: "5)-1" subtracts.
  EXPECT_FLOAT_EQ(Value("5)-1"), 4.0f);
}

TEST_F(FormulaTest, AValueIsKeptUntilResetOrACustomValueChanges) {
  Formula formula("multiplier");
  formula.Read("p1*2");
  EXPECT_EQ(formula.Name(), "multiplier");
  EXPECT_TRUE(formula.needReevaluation());
  EXPECT_FLOAT_EQ(formula.Evaluate(&mAbility), 10.0f);
  EXPECT_FALSE(formula.needReevaluation());

  mAbility.mParameters[0] = 8.0f;
  EXPECT_FLOAT_EQ(formula.Evaluate(&mAbility), 10.0f);
  EXPECT_FLOAT_EQ(formula.Evaluate(nullptr), 10.0f);  // the stored value needs no ability
  formula.SetCustomValue(1, 3.0f);                    // it has no custom value: still cached
  EXPECT_FLOAT_EQ(formula.Evaluate(&mAbility), 10.0f);
  formula.Reset();
  EXPECT_FLOAT_EQ(formula.Evaluate(&mAbility), 16.0f);

  Formula money("money");
  money.Read("100*_1+_2");
  EXPECT_FLOAT_EQ(money.Evaluate(nullptr), 0.0f);  // custom values are 0 until set
  money.SetCustomValue(1, 3.0f);
  money.SetCustomValue(2, 4.0f);
  EXPECT_FLOAT_EQ(money.Evaluate(nullptr), 304.0f);
  money.SetCustomValue(5, 9.0f);
  EXPECT_FALSE(money.needReevaluation());
  EXPECT_FLOAT_EQ(money.Evaluate(nullptr), 304.0f);
  money.SetCustomValue(1, 1.0f);
  EXPECT_FLOAT_EQ(money.Evaluate(nullptr), 104.0f);

  Formula twice("twice");
  twice.Read("1+1");
  twice.Read("p2*3");
  EXPECT_FLOAT_EQ(twice.Evaluate(&mAbility), 21.0f);  // the last expression read
  EXPECT_EQ(twice.storage().size(), 6u);              // both are kept
}

TEST_F(FormulaTest, OperandsNeedAnAbilityAndMaxHitpointsAPawn) {
  TestAbility descriptionOnly;  // built for a skill description: no pawn
  descriptionOnly.mParameters = {2.0f, 0.0f, 0.0f};

  Formula amp("amp");
  amp.Read("amp*2+p1");
  EXPECT_FLOAT_EQ(amp.Evaluate(&descriptionOnly), 2.0f);

  Formula hp("hp");
  hp.Read("maxhp*0.1");
  Formula hpWithoutAbility = hp;
  EXPECT_THROW(hp.Evaluate(&descriptionOnly), Formula::Error);
  EXPECT_THROW(hpWithoutAbility.Evaluate(nullptr), Formula::Error);
  // The mark was cleared before the error: the stored value stays until Reset.
  EXPECT_EQ(hp.Evaluate(&mAbility), 0.0f);
  hp.Reset();
  EXPECT_FLOAT_EQ(hp.Evaluate(&mAbility), 100.0f);

  for (const char* text : {"p1", "p2+1", "p3", "lvl"}) {
    Formula gear("gear");
    gear.Read(text);
    EXPECT_THROW(gear.Evaluate(nullptr), Formula::Error) << text;
  }
  Formula noOperand("plain");
  noOperand.Read("amp+2*3");
  EXPECT_FLOAT_EQ(noOperand.Evaluate(nullptr), 6.0f);
}

// Every text of up to five characters over the token alphabet and a stray character,
// and some deep nestings: reading never fails, and every formula either evaluates to a
// value or was refused with its log line.
TEST_F(FormulaTest, NoTextUpsetsTheReaderOrTheEvaluator) {
  const std::string alphabet = "1.p_+-*/()~X";
  std::vector<std::string> texts{""};
  for (int length = 1; length <= 5; ++length) {
    std::vector<std::string> longer;
    for (const std::string& text : texts) {
      if (text.size() + 1 != static_cast<size_t>(length)) continue;
      for (char c : alphabet) longer.push_back(text + c);
    }
    texts.insert(texts.end(), longer.begin(), longer.end());
  }
  texts.push_back(std::string(300, '(') + "1" + std::string(300, ')'));
  std::string deep = "1";
  for (int i = 0; i < 200; ++i) deep = "2*(" + deep + "+1)";
  texts.push_back(deep);
  texts.push_back(std::string(100, '-') + "1");

  const LogLevel level = Log::MinimumLevel();
  Log::SetMinimumLevel(LogLevel::Off);
  size_t refused = 0;
  for (const std::string& text : texts) {
    Formula formula("fuzz");
    formula.Read(text);
    if (formula.storage().empty()) ++refused;
    (void)formula.Evaluate(&mAbility);
  }
  Log::SetMinimumLevel(level);
  EXPECT_GT(refused, 0u);

  Formula nested("nested");
  nested.Read(deep);
  EXPECT_FALSE(nested.storage().empty());
  EXPECT_TRUE(std::isinf(nested.Evaluate(&mAbility)));  // 2^200 overflows a float
}

}  // namespace

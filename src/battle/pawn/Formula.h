#pragma once
// Formula: a named number given as a small arithmetic expression in a text, such as an
// ability's "multiplier" read from its parameter text ("p1*2+3"). Read parses the text
// once into postfix order; Evaluate computes it in single precision against an
// ability (gear parameters and level, the pawn's maximum hit points and ultra
// amplifier) and keeps the value until Reset or SetCustomValue asks for a new one.
//
// Texts are read leniently: characters outside the token classes (blanks, upper-case
// letters) are skipped, unknown names are 0, an unmatched ")" is logged and dropped.
// A text that would leave an operator short of operands or keeps a "(" is refused: it
// logs "error reading formula " with the text, once, and the formula is worth 0.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class BattleAbilityView;

class Formula {
 public:
  // An operand that needs what the ability lacks: maxhp without a pawn, a gear value
  // without an ability. It reaches the caller of Evaluate.
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // One token of the expression.
  struct Parameter {
    enum class Type : int32_t {
      Nothing = 0,  // an unknown name: 0
      Operator = 1,
      Scalar = 2,
      Parameter1 = 3,      // p1: the gear's first ability parameter
      Parameter2 = 4,      // p2
      Parameter3 = 5,      // p3
      MaxHitpoint = 6,     // maxhp: the pawn's maximum hit points
      UltraAmplifier = 7,  // amp: the pawn's ultra amplifier, 0 without a pawn
      AbilityLevel = 8,    // lvl: the gear's level
      CustomValue = 9,     // _0 to _9: the value last set for its index, 0 until set
    };
    Type mType = Type::Nothing;
    float mValue = 0;        // the number of a scalar, the current value of a custom value
    char16_t mOperator = 0;  // + - * / ( ) or ~ for the unary minus
    int32_t mIndex = 0;      // of a custom value
  };

  explicit Formula(std::string name);

  const std::string& Name() const { return mName; }
  void SetName(std::string name) { mName = std::move(name); }

  // Appends the text's expression to those read before; the value is that of the last
  // one. A refused text empties the formula (see above).
  void Read(std::string_view text);
  // The value for the ability (null for a formula without ability operands): the stored
  // one unless the formula is marked for re-evaluation. The mark is cleared before the
  // computation, so an Error leaves the stored value in place.
  float Evaluate(const BattleAbilityView* ability);
  // Every custom value token of that index takes the value, and the formula is marked
  // when it has one.
  void SetCustomValue(int32_t index, float value);
  void Reset() { mNeedReevaluation = true; }

  float value() const { return mValue; }
  bool needReevaluation() const { return mNeedReevaluation; }
  const std::vector<Parameter>& storage() const { return mStorage; }

 private:
  std::string mName;
  float mValue = 0;
  bool mNeedReevaluation = true;
  std::vector<Parameter> mStorage;  // postfix order
  int32_t mStackDepth = 0;          // the most values the evaluation stack holds at once
};

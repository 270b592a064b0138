/*
 * Turns formula texts into a postfix token list and computes its value with a small stack machine.
 * Read does the parsing once, moving operators through a side stack by precedence, and checks that
 * the result can run, so Evaluate needs no bounds checks of its own. Evaluate takes operands from
 * the ability and its pawn and keeps the result. The kept value is handed out again until
 * SetCustomValue changes a token that the formula uses.
 */
#include "battle/pawn/Formula.h"

#include <array>
#include <cstddef>

#include "battle/BattleAbilityView.h"
#include "battle/BattlePawnView.h"
#include "platform/Log.h"

namespace {

using Parameter = Formula::Parameter;
using ParameterType = Formula::Parameter::Type;

// Evaluation stacks up to this deep live on the machine stack; deeper ones (texts
// nobody writes by hand) take one heap buffer.
constexpr int32_t kInlineStackDepth = 32;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '(' || c == ')' || c == '~'; }
// Characters outside this set, such as spaces and capital letters, are skipped between tokens
// without an error. "Lvl" is therefore read as the name "vl".
bool StartsToken(char c) { return IsDigit(c) || c == '.' || IsLower(c) || c == '_' || IsOperator(c); }

int Precedence(char16_t op) {
  switch (op) {
    case u'~':
      return 3;
    case u'*':
    case u'/':
      return 2;
    case u'+':
    case u'-':
      return 1;
    default:
      // The lowest rank keeps an open bracket on the operator stack when a later operator pops by
      // precedence; only ")" or the end of the text takes it off.
      return 0;  // "("
  }
}

Parameter Operator(char16_t op) {
  Parameter token;
  token.mType = ParameterType::Operator;
  token.mOperator = op;
  return token;
}

Parameter NameToken(std::string_view name) {
  Parameter token;
  if (name == "p1") {
    token.mType = ParameterType::Parameter1;
  } else if (name == "p2") {
    token.mType = ParameterType::Parameter2;
  } else if (name == "p3") {
    token.mType = ParameterType::Parameter3;
  } else if (name == "maxhp") {
    token.mType = ParameterType::MaxHitpoint;
  } else if (name == "amp") {
    token.mType = ParameterType::UltraAmplifier;
  } else if (name == "lvl") {
    // Custom values have exactly one digit, so "_3" gets index 3 while "_12" is not recognised.
    token.mType = ParameterType::AbilityLevel;
  } else if (name.size() == 2 && name[0] == '_' && IsDigit(name[1])) {
    token.mType = ParameterType::CustomValue;
    token.mIndex = name[1] - '0';
  }
  // An unrecognised name is not reported here; the token goes back with the type it was
  // constructed with.
  return token;
}

// Reads the token at `pos` (after skipped characters) and moves past it; false when
// the text ends first. `previous` is the token returned last, or null at the start.
bool ReadToken(std::string_view text, std::size_t& pos, const Parameter* previous, Parameter& token) {
  while (pos < text.size() && !StartsToken(text[pos])) ++pos;
  if (pos >= text.size()) return false;
  const char c = text[pos];
  if (IsDigit(c) || c == '.') {
    // Digits before the first point are the whole part, each later digit adds its
    // tenth, hundredth and so on; later points are skipped.
    float number = 0.0f;
    // Zero doubles as the sign that no point has been seen. For "12.5" the number grows to 1 and
    // then 12, the point sets the scale to 0.1, and the 5 adds 0.5.
    float scale = 0.0f;
    for (; pos < text.size() && (IsDigit(text[pos]) || text[pos] == '.'); ++pos) {
      if (text[pos] == '.') {
        if (scale == 0.0f) scale = 0.1f;
        continue;
      }
      const auto digit = static_cast<float>(text[pos] - '0');
      if (scale == 0.0f) {
        number = number * 10.0f + digit;
      } else {
        number += digit * scale;
        scale *= 0.1f;
      }
    }
    token = Parameter{};
    token.mType = ParameterType::Scalar;
    token.mValue = number;
    return true;
  }
  if (IsLower(c) || c == '_') {
    const std::size_t start = pos;
    // Digits and points belong to a name once it has begun, so "p1" is one token and "p1.5" is a
    // single unknown name, not p1 followed by a number.
    while (pos < text.size() && (IsLower(text[pos]) || text[pos] == '_' || IsDigit(text[pos]) || text[pos] == '.'))
      ++pos;
    token = NameToken(text.substr(start, pos - start));
    return true;
  }
  ++pos;
  char16_t op = static_cast<char16_t>(c);
  // A minus opening the expression or following an operator other than ")" negates.
  if (op == u'-' && (!previous || (previous->mType == ParameterType::Operator && previous->mOperator != u')')))
    op = u'~';
  token = Operator(op);
  return true;
}

// Runs the stack effect of the tokens: the deepest stack they need, or -1 when an
// operator would find too few operands or a "(" is left among them.
int32_t StackDepth(const std::vector<Parameter>& tokens, std::size_t from) {
  // For "p1*2+_0", stored as p1 2 * _0 +, the depth runs 1, 2, 1, 2, 1 and the result is 2.
  // Negation replaces the top value and leaves the depth alone.
  int32_t depth = 0;
  int32_t deepest = 0;
  for (std::size_t i = from; i < tokens.size(); ++i) {
    const Parameter& token = tokens[i];
    if (token.mType != ParameterType::Operator) {
      ++depth;
    } else if (token.mOperator == u'~') {
      if (depth < 1) return -1;
    } else if (token.mOperator == u'(' || token.mOperator == u')') {
      return -1;
    } else {
      if (depth < 2) return -1;
      --depth;
    }
    if (depth > deepest) deepest = depth;
  }
  return deepest;
}

}  // namespace

Formula::Formula(std::string name) : mName(std::move(name)) {}

void Formula::Read(std::string_view text) {
  // Tokens are appended, so a second Read continues the list of the first. This index marks where
  // the new text begins.
  const std::size_t first = mStorage.size();
  std::vector<char16_t> operators;
  bool logged = false;
  // The flag limits the log to one message per text, however many errors it has.
  const auto logError = [&]() {
    if (!logged) Log::Error("error reading formula {0}", text);
    logged = true;
  };

  std::size_t pos = 0;
  Parameter token;
  Parameter previous;
  bool havePrevious = false;
  while (ReadToken(text, pos, havePrevious ? &previous : nullptr, token)) {
    // A copy is kept because the next call overwrites token, while the minus rule needs the one
    // before it.
    previous = token;
    havePrevious = true;
    if (token.mType != ParameterType::Operator) {
      mStorage.push_back(token);
    } else if (token.mOperator == u'(') {
      operators.push_back(token.mOperator);
    } else if (token.mOperator == u')') {
      // Everything since the matching "(" is complete and moves to the output; the bracket itself
      // is then discarded and never stored.
      while (!operators.empty() && operators.back() != u'(') {
        mStorage.push_back(Operator(operators.back()));
        operators.pop_back();
      }
      if (operators.empty()) {
        logError();  // an unmatched ")" is dropped
      } else {
        operators.pop_back();
      }
    } else {
      const int precedence = Precedence(token.mOperator);
      // Popping on equal rank makes operators group from the left: "8-3-2" becomes 8 3 - 2 -,
      // which gives 3. In "2+3*4" the plus ranks lower and stays on the stack, giving 2 3 4 * +,
      // which is 14.
      while (!operators.empty() && Precedence(operators.back()) >= precedence) {
        mStorage.push_back(Operator(operators.back()));
        operators.pop_back();
      }
      operators.push_back(token.mOperator);
    }
  }
  // An unclosed "(" also ends up in the output here, and that is what makes the check below reject
  // the text.
  while (!operators.empty()) {
    mStorage.push_back(Operator(operators.back()));
    operators.pop_back();
  }

  // The new tokens must be able to run by themselves, without borrowing operands from an earlier
  // text. If they cannot, the whole list is dropped, earlier texts included, and the value becomes
  // 0.
  if (StackDepth(mStorage, first) < 0) {
    logError();
    mStorage.clear();
    mStackDepth = 0;
    mValue = 0.0f;
    return;
  }
  // The depth is measured again from the start because values of earlier texts lie beneath the new
  // ones. After "1" and then "2*3", the new part needs 2 places but the whole list needs 3.
  mStackDepth = StackDepth(mStorage, 0);
}

float Formula::Evaluate(const BattleAbilityView* ability) {
  // The kept value does not depend on the ability passed in: a later call with another ability, or
  // after its level has changed, still gets the earlier result.
  if (!mNeedReevaluation || mStorage.empty()) return mValue;
  mNeedReevaluation = false;

  std::array<float, kInlineStackDepth> inlineStack;
  std::vector<float> heapStack;
  float* stack = inlineStack.data();
  // mStackDepth comes from Read and must match mStorage, since the pushes below are not checked
  // against the buffer size.
  if (mStackDepth > kInlineStackDepth) {
    heapStack.resize(static_cast<std::size_t>(mStackDepth));
    stack = heapStack.data();
  }
  int32_t top = 0;  // values on the stack

  // The operand name is used only for the error text; p1, p2, p3 and lvl cannot be read without an
  // ability.
  const auto needAbility = [&](const char* operand) -> const BattleAbilityView& {
    if (!ability) throw Error("formula " + mName + " reads " + operand + " without an ability");
    return *ability;
  };

  for (const Parameter& token : mStorage) {
    switch (token.mType) {
      case ParameterType::Nothing:
        stack[top++] = 0.0f;
        break;
      case ParameterType::Scalar:
      case ParameterType::CustomValue:
        stack[top++] = token.mValue;
        break;
      case ParameterType::Parameter1:
        stack[top++] = needAbility("p1").GetGearParameter(0);
        break;
      case ParameterType::Parameter2:
        stack[top++] = needAbility("p2").GetGearParameter(1);
        break;
      case ParameterType::Parameter3:
        stack[top++] = needAbility("p3").GetGearParameter(2);
        break;
      case ParameterType::AbilityLevel:
        stack[top++] = static_cast<float>(needAbility("lvl").gearLevel());
        break;
      case ParameterType::MaxHitpoint: {
        const BattlePawnView* pawn = ability ? ability->pawn() : nullptr;
        // Maximum hitpoints must come from a pawn, so a missing one throws, whereas the amplifier
        // below falls back to 0.
        if (!pawn) throw Error("formula " + mName + " reads maxhp without a pawn");
        stack[top++] = pawn->currentAttributes().mMaxHitpoints;
        break;
      }
      case ParameterType::UltraAmplifier: {
        const BattlePawnView* pawn = ability ? ability->pawn() : nullptr;
        stack[top++] = pawn ? pawn->currentAttributes().mUltraAmplifier : 0.0f;
        break;
      }
      case ParameterType::Operator:
        if (token.mOperator == u'~') {
          stack[top - 1] = -stack[top - 1];
        } else {
          // The right operand was pushed last and so comes off first; the result overwrites the
          // left one in place. For 8 3 - this computes 8 - 3 and leaves 5 on top.
          const float right = stack[--top];
          float& left = stack[top - 1];
          switch (token.mOperator) {
            case u'+':
              left = left + right;
              break;
            case u'-':
              left = left - right;
              break;
            case u'*':
              left = left * right;
              break;
            case u'/':
              left = left / right;
              break;
            default:
              break;
          }
        }
        break;
    }
  }
  mValue = stack[top - 1];
  return mValue;
}

void Formula::SetCustomValue(int32_t index, float value) {
  // Each token with this index is updated, so a value used twice in a formula stays consistent. An
  // index the formula does not use changes nothing and keeps the cached result.
  for (Parameter& token : mStorage) {
    if (token.mType == ParameterType::CustomValue && token.mIndex == index) {
      token.mValue = value;
      mNeedReevaluation = true;
    }
  }
}

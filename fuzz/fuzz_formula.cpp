// Formula texts (ability parameter texts and chapter descriptions carry them): reading,
// then evaluation against an ability with a pawn, with custom values set, and against
// no ability, where only the documented Formula::Error for a missing operand may leave.
// Input: the formula text.
#include "FuzzInput.h"
#include "battle/pawn/Formula.h"
#include "support/BattleTestViews.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const std::string_view text = input.Rest();

  TestUnit unit(300.0f, 1000.0f);
  unit.mAttributes.mUltraAmplifier = 0.5f;
  TestAbility ability;
  ability.mPawn = &unit;

  Formula formula("fuzz");
  formula.Read(text);
  Formula withoutAbility = formula;
  formula.Evaluate(&ability);
  for (int32_t index = 0; index < 10; ++index) formula.SetCustomValue(index, static_cast<float>(index) - 4.5f);
  formula.Evaluate(&ability);
  if (!formula.storage().empty() && formula.needReevaluation()) FuzzFail("an evaluation left the formula marked");
  formula.Read(text);  // a second expression after the first
  formula.Reset();
  formula.Evaluate(&ability);

  try {
    withoutAbility.Evaluate(nullptr);
  } catch (const Formula::Error&) {
  }
  return 0;
}

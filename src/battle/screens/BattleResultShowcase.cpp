/*
 * Plays the result popups one after another on a sample account and sample rewards. Prepare sets
 * up the account, then Sequence shows the ticket result, closes it after a hold and goes on to the
 * two round results.
 */
#include "battle/screens/BattleResultShowcase.h"

#include <vector>

#include "battle/screens/UISystemBattleResultTerse.h"
#include "battle/screens/UISystemBattleTicketResult.h"
#include "platform/ComponentRegistry.h"
#include "tables/MerchInfo.h"

namespace {

// Each popup is held long enough for a screenshot run to see it settle.
constexpr float kHold = 4.0f;
constexpr int16_t kSampleLevel = 3;
constexpr int64_t kSampleExpBefore = 200;
constexpr int32_t kSampleGain = 150;

}  // namespace

void BattleResultShowcase::Register() {
  auto r = ComponentRegistry::Register<BattleResultShowcase>("BattleResultShowcase");
  UISystem::AddProperties(r);
}

// The sample account: at level 3 with 200 experience, then 150 more.
void BattleResultShowcase::Prepare() { PrepareSampleAccount(kSampleLevel, kSampleExpBefore, kSampleGain); }

Routine BattleResultShowcase::Sequence() {
  UISystemBattleTicketResult::Show(kSampleGain,
                                   {MerchInfo::Of(MerchType::Money0, 0, 12000), MerchInfo::Of(MerchType::Money1, 0, 60),
                                    MerchInfo::Of(MerchType::Summon, 0, 2)});
  co_await WaitSeconds(kHold);
  // The popup may already be gone after the hold, so it is looked up again instead of being kept
  // from the call above.
  if (auto* ticket = UISystem::Get<UISystemBattleTicketResult>()) ticket->OnButtonClose();
  co_await WaitSeconds(1.0f);
  // The defeat header is opened from the victory header's callback, not by a second call straight
  // after the first.
  UISystemBattleResultTerse::Show(BattleResult::Victory,
                                  [] { UISystemBattleResultTerse::Show(BattleResult::Defeat, nullptr); });
}

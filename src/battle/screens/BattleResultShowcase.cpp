#include "battle/screens/BattleResultShowcase.h"

#include <vector>

#include "battle/screens/UISystemBattleResultTerse.h"
#include "battle/screens/UISystemBattleTicketResult.h"
#include "net/NetPacket.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalPlayer.h"
#include "tables/MerchInfo.h"
#include "ui/framework/UISystem.h"
#include "ui/widgets/ShowcaseSetup.h"

namespace {

// Each popup is held long enough for a screenshot run to see it settle.
constexpr float kHold = 4.0f;
constexpr int16_t kSampleLevel = 3;
constexpr int64_t kSampleExpBefore = 200;
constexpr int32_t kSampleGain = 150;

// The sample account: named, at level 3 with 200 experience, then 150 more, as the world
// server reports a level change.
void PrepareSampleAccount() {
  LocalPlayer::UpdateCharacter("Aria", 0);
  LocalPlayer::SetLoaded();  // signed in: the result shows its account row
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  for (const int64_t exp : {kSampleExpBefore, kSampleExpBefore + kSampleGain}) {
    NetPacket packet = NetPacket::Create(PlayerMessage::AccountLevelUpdate);
    packet.Push(kSampleLevel);
    packet.Push(exp);
    if (packet.UpdateHeader()) world.OnReceive(packet.Base());
  }
}

}  // namespace

void BattleResultShowcase::Register() {
  auto r = ComponentRegistry::Register<BattleResultShowcase>("BattleResultShowcase");
  UISystem::AddProperties(r);
}

void BattleResultShowcase::PostInit() {
  // The scene is loaded first, in place of the entrance (its managers beside it): the
  // screen opens the bundles and the art as the entrance does.
  ShowcaseSetup::OpenBundles(true);
  PrepareSampleAccount();
  StartRoutine(Sequence());
}

Routine BattleResultShowcase::Sequence() {
  UISystemBattleTicketResult::Show(kSampleGain,
                                   {MerchInfo::Of(MerchType::Money0, 0, 12000), MerchInfo::Of(MerchType::Money1, 0, 60),
                                    MerchInfo::Of(MerchType::Summon, 0, 2)});
  co_await WaitSeconds(kHold);
  if (auto* ticket = UISystem::Get<UISystemBattleTicketResult>()) ticket->OnButtonClose();
  co_await WaitSeconds(1.0f);
  UISystemBattleResultTerse::Show(BattleResult::Victory,
                                  [] { UISystemBattleResultTerse::Show(BattleResult::Defeat, nullptr); });
}

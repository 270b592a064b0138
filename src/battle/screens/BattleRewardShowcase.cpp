#include "battle/screens/BattleRewardShowcase.h"

#include <iterator>

#include "battle/BattleModeBase.h"
#include "battle/BattlePersistentInfo.h"
#include "model/BattleMode.h"
#include "model/BattleResult.h"
#include "net/NetPacket.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "tables/MerchInfo.h"

namespace {

constexpr int16_t kRewardSampleLevel = 7;
constexpr int64_t kRewardSampleExpBefore = 900;
constexpr int32_t kRewardSampleGain = 150;
constexpr int32_t kRewardSampleChapter = 1004;

// A battle that has played out: it answers the end report and then rests in its end
// state, so the result screen's sequence goes on at once.
class ShowcaseEndedBattle final : public BattleModeBase {
 public:
  void SpawnPlayerPawns() override {}

 protected:
  void Update() override {}
};

}  // namespace

void BattleRewardShowcase::Register() {
  auto r = ComponentRegistry::Register<BattleRewardShowcase>("BattleRewardShowcase");
  UISystem::AddProperties(r);
}

// The sample account: at level 7 with 900 experience, then 150 more.
void BattleRewardShowcase::Prepare() {
  PrepareSampleAccount(kRewardSampleLevel, kRewardSampleExpBefore, kRewardSampleGain);
}

Routine BattleRewardShowcase::Sequence() {
  BattlePersistentInfo::SetBattleInfo(BattleMode::Challenge, kRewardSampleChapter);
  GameObject* battle = GameObject::Create("ShowcaseBattle");
  const Ref<ShowcaseEndedBattle> mode(battle->AddComponent<ShowcaseEndedBattle>());
  co_await NextFrame();  // the battle subscribes to its messages when it starts

  NetPacket reward = NetPacket::Create(PlayerMessage::BattleReward);
  reward.Push(kRewardSampleGain);  // account experience
  reward.Push(int32_t{12000});     // money
  reward.Push(int64_t{640});       // hero experience
  const MerchInfo drops[] = {MerchInfo::Of(MerchType::Summon, 0, 2), MerchInfo::Of(MerchType::Money1, 0, 60)};
  reward.Push(static_cast<int16_t>(std::size(drops)));
  for (const MerchInfo& drop : drops) {
    reward.Push(static_cast<int32_t>(drop.mType));
    reward.Push(drop.mData0);
    reward.Push(drop.mData1);
  }
  DeliverToWorld(reward);

  if (ShowcaseEndedBattle* battleMode = mode.Get()) battleMode->ChangeStateTo(BattleState::EndPending);
  NetPacket end = NetPacket::Create(PlayerMessage::BattleEnd);
  end.Push(static_cast<int16_t>(BattleResult::Victory));
  DeliverToWorld(end);
  co_await NextFrame();
  if (ShowcaseEndedBattle* battleMode = mode.Get()) battleMode->ChangeStateTo(BattleState::Ended);
}

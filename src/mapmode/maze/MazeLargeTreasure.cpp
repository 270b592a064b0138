#include "mapmode/maze/MazeLargeTreasure.h"

#include <cstdint>

#include "core/Localization.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalMaze.h"
#include "tables/MazeRewardTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

void MazeLargeTreasure::Register() { ComponentRegistry::Register<MazeLargeTreasure>("MazeLargeTreasure"); }

void MazeLargeTreasure::Awake() {
  MazeMapObject::Awake();
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::MazeOpenTreasure, this,
                                                   &MazeLargeTreasure::HandleMazeOpenTreasure);
  mTriggerEffect = Ref<GameObject>(gameObject().Find("Glow"));
  if (GameObject* glow = mTriggerEffect.Get()) glow->SetActive(false);
  mModelRoot = Ref<GameObject>(gameObject().Find("Chest"));
}

void MazeLargeTreasure::OnTapped() { ServerRequest::MazeOpenTreasure(LocalMaze::saveData().mZoneId); }

std::vector<MerchInfo> MazeLargeTreasure::ReadLoot(NetReader& reader) {
  std::vector<MerchInfo> loot;
  if (reader.Remaining() < sizeof(int16_t)) {
    Log::Error("MazeLargeTreasure: MazeOpenTreasure has no reward count.");
    return loot;
  }
  const int16_t count = reader.ReadI16();
  if (count < 0 || static_cast<std::size_t>(count) * sizeof(int32_t) > reader.Remaining()) {
    Log::Error("MazeLargeTreasure: a count of {0} rewards does not fit the {1} bytes left.", count, reader.Remaining());
    return loot;
  }
  for (int16_t i = 0; i < count; ++i) {
    const int32_t key = reader.ReadI32();
    const auto row = MazeRewardTable::Get(key);
    if (!row || !row->mMerch) {
      Log::Warning("MazeLargeTreasure: no reward {0}", key);
      continue;
    }
    loot.push_back(*row->mMerch);
  }
  return loot;
}

void MazeLargeTreasure::OnLootAccepted() {
  if (LocalMaze::GetBossProgress() == 0) (void)RegisteredScreen::OpenScene(kFinishedScreen, kFinishedScene);
}

void MazeLargeTreasure::HandleMazeOpenTreasure(NetReader& reader) {
  std::vector<MerchInfo> loot = ReadLoot(reader);
  if (!loot.empty())
    (void)UISystemExpeditionLootCollector::Show(
        Localization::Get(kLootTitleKey), &loot, [] { OnLootAccepted(); }, false);
  Open();
}

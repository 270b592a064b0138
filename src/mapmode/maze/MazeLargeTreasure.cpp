/*
 * Turns a tap into a server request, and the server's reply into a loot popup and an opened chest.
 * OnTapped only sends; the handler set up in Awake does the rest, reading the keys, looking up
 * each reward and showing the popup when any were found. Accepting the popup may lead on to the
 * finished screen.
 */
#include "mapmode/maze/MazeLargeTreasure.h"

#include <cstdint>

#include "core/Localization.h"
#include "mapmode/MapRunSupport.h"
#include "net/NetReader.h"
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
  ListenForOpening(PlayerMessage::MazeOpenTreasure, &MazeLargeTreasure::HandleMazeOpenTreasure);
}

void MazeLargeTreasure::OnTapped() { ServerRequest::MazeOpenTreasure(LocalMaze::saveData().mZoneId); }

std::vector<MerchInfo> MazeLargeTreasure::ReadLoot(NetReader& reader) {
  std::vector<int32_t> keys;
  const bool read = MapRunSupport::ReadWhole(kLogOwner, "MazeOpenTreasure", [&] {
    // The count is checked against the size of one key before the vector grows to it: 3 rewards
    // need 12 more bytes in the body.
    keys.resize(MapRunSupport::CheckedCount(kLogOwner, reader, reader.ReadI16(), sizeof(int32_t), "rewards"));
    for (int32_t& key : keys) key = reader.ReadI32();
  });
  std::vector<MerchInfo> loot;
  if (!read) return loot;
  for (const int32_t key : keys) {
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
  // With no rewards to show the popup is skipped, and OnLootAccepted with it, so this reply cannot
  // open the finished screen.
  if (!loot.empty())
    (void)UISystemExpeditionLootCollector::Show(
        Localization::Get(kLootTitleKey), &loot, [] { OnLootAccepted(); }, false);
  Open();
}

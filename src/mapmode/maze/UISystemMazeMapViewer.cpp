#include "mapmode/maze/UISystemMazeMapViewer.h"

#include <string>

#include "mapmode/RealmZoneInfo.h"
#include "mapmode/maze/MazeMode.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "state/LocalMaze.h"
#include "ui/framework/RegisteredScreen.h"

void UISystemMazeMapViewer::Register() {
  auto registration = ComponentRegistry::Register<UISystemMazeMapViewer>("UISystemMazeMapViewer");
  AddViewerProperties(registration);
  RegisteredScreen::RegisterShow("UISystemMazeMapViewer", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemMazeMapViewer::Show() { (void)SceneManager::LoadScene(std::string(kSceneName), LoadSceneMode::Additive); }

const std::vector<RealmZoneInfo>* UISystemMazeMapViewer::ZoneList() const { return MazeMode::GetAllZoneInfo(); }

const RealmMapInfo* UISystemMazeMapViewer::MapInfo() const { return MazeMode::GetMapInfo(); }

int16_t UISystemMazeMapViewer::PartyZoneId() const { return static_cast<int16_t>(LocalMaze::zoneId()); }

const RealmZoneInfo* UISystemMazeMapViewer::ZoneWithCoordinates(const Int2& coordinates) const {
  return MazeMode::GetZoneWithCoordinates(coordinates);
}

std::optional<UISystemMapViewer::ZoneRecord> UISystemMazeMapViewer::VisitedZone(int16_t zoneId) const {
  // The map numbers zones within the chapter; the cache keys them by the chapter table
  // (and reads a key below 1 as the current zone, which no other zone may stand for).
  if (zoneId < 1) return std::nullopt;
  const DataStructure::MazeZoneInfo* record = LocalMaze::GetZoneInfo(LocalMaze::switchZoneId(zoneId, false));
  if (!record) return std::nullopt;
  return ZoneRecord{record->mZoneLevel, record->mFacilityUnlocked, record->mTutorSkillKind, record->mTutorUse};
}

std::vector<int16_t> UISystemMazeMapViewer::ShortestRoute(int16_t from, int16_t to) const {
  std::vector<int16_t> route;
  MazeMode::GenerateShortestRoute(from, to, route);
  return route;
}

void UISystemMazeMapViewer::CheatRecruit(int16_t zoneId) {
  Log::Info("UISystemMazeMapViewer: the Maze has no developer recruit; zone {0} is left as it is.", zoneId);
}

void UISystemMazeMapViewer::CheatTeleport(int16_t zoneId) {
  Log::Info("UISystemMazeMapViewer: the Maze has no developer teleport; zone {0} is left as it is.", zoneId);
}

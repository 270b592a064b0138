#include "mapmode/maze/UISystemMazeMarkers.h"

#include "mapmode/RealmModeState.h"
#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeMode.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalMaze.h"
#include "state/LocalRealm.h"
#include "tables/MazeChapterTable.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

void UISystemMazeMarkers::Register() {
  auto r = ComponentRegistry::Register<UISystemMazeMarkers>("UISystemMazeMarkers");
  AddMarkerProperties(r);
}

const Transform* UISystemMazeMarkers::PlayerTransform() const {
  const MazeAgent* player = MazeMode::player();
  return player ? &player->transform() : nullptr;
}

bool UISystemMazeMarkers::Exploring() const { return MazeMode::state() == RealmModeState::Explore; }

std::string UISystemMazeMarkers::PortalDescription(int32_t zoneB) const {
  const auto row = MazeChapterTable::Get(zoneB);
  if (!row) return {};
  return LevelPreview(row->mLevel, LocalRealm::saveState().mLevel);
}

std::optional<UISystemMapMarkers::FacilityZone> UISystemMazeMarkers::CurrentFacilityZone() const {
  return RunFacilityZone(LocalMaze::currentZone());
}

const RealmZoneInfo* UISystemMazeMarkers::CurrentZoneInfo() const { return MazeMode::GetCurZone(); }

#include "mapmode/explore/UISystemExploreMapViewer.h"

#include <string>

#include "mapmode/RealmZoneInfo.h"
#include "mapmode/explore/ExploreMode.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "state/LocalExplore.h"
#include "ui/framework/RegisteredScreen.h"

void UISystemExploreMapViewer::Register() {
  auto registration = ComponentRegistry::Register<UISystemExploreMapViewer>("UISystemExploreMapViewer");
  AddViewerProperties(registration);
  RegisteredScreen::RegisterShow("UISystemExploreMapViewer", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemExploreMapViewer::Show() {
  (void)SceneManager::LoadScene(std::string(kSceneName), LoadSceneMode::Additive);
}

const std::vector<RealmZoneInfo>* UISystemExploreMapViewer::ZoneList() const { return ExploreMode::GetAllZoneInfo(); }

const RealmMapInfo* UISystemExploreMapViewer::MapInfo() const { return ExploreMode::GetMapInfo(); }

int16_t UISystemExploreMapViewer::PartyZoneId() const {
  return static_cast<int16_t>(LocalExplore::saveData().mZoneId);
}

const RealmZoneInfo* UISystemExploreMapViewer::ZoneWithCoordinates(const Int2& coordinates) const {
  return ExploreMode::GetZoneWithCoordinates(coordinates);
}

std::optional<UISystemMapViewer::ZoneRecord> UISystemExploreMapViewer::VisitedZone(int16_t zoneId) const {
  // The cache reads an id below 1 as the current zone, which no other zone may stand for.
  if (zoneId < 1) return std::nullopt;
  const DataStructure::ExploreZoneInfo* record = LocalExplore::GetZoneInfo(zoneId);
  if (!record) return std::nullopt;
  return ZoneRecord{record->mZoneLevel, record->mFacilityUnlocked, record->mTutorSkillKind, record->mTutorUse};
}

std::vector<int16_t> UISystemExploreMapViewer::ShortestRoute(int16_t from, int16_t to) const {
  std::vector<int16_t> route;
  ExploreMode::GenerateShortestRoute(from, to, route);
  return route;
}

void UISystemExploreMapViewer::CheatRecruit(int16_t zoneId) {
  Log::Info("UISystemExploreMapViewer: Explore has no developer recruit; zone {0} is left as it is.", zoneId);
}

void UISystemExploreMapViewer::CheatTeleport(int16_t zoneId) {
  Log::Info("UISystemExploreMapViewer: Explore has no developer teleport; zone {0} is left as it is.", zoneId);
}

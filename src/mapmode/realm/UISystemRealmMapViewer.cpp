#include "mapmode/realm/UISystemRealmMapViewer.h"

#include <string>

#include "mapmode/RealmZoneInfo.h"
#include "mapmode/realm/RealmCheater.h"
#include "mapmode/realm/RealmMode.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneManager.h"
#include "state/LocalRealm.h"
#include "ui/framework/RegisteredScreen.h"

void UISystemRealmMapViewer::Register() {
  auto registration = ComponentRegistry::Register<UISystemRealmMapViewer>("UISystemRealmMapViewer");
  AddViewerProperties(registration);
  RegisteredScreen::RegisterShow("UISystemRealmMapViewer", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemRealmMapViewer::Show() { (void)SceneManager::LoadScene(std::string(kSceneName), LoadSceneMode::Additive); }

const std::vector<RealmZoneInfo>* UISystemRealmMapViewer::ZoneList() const { return RealmMode::GetAllZoneInfo(); }

const RealmMapInfo* UISystemRealmMapViewer::MapInfo() const { return RealmMode::GetMapInfo(); }

int16_t UISystemRealmMapViewer::PartyZoneId() const { return LocalRealm::saveState().mCurrentZone; }

const RealmZoneInfo* UISystemRealmMapViewer::ZoneWithCoordinates(const Int2& coordinates) const {
  return RealmMode::GetZoneWithCoordinates(coordinates);
}

std::optional<UISystemMapViewer::ZoneRecord> UISystemRealmMapViewer::VisitedZone(int16_t zoneId) const {
  const DataStructure::RealmZoneInstance* instance = LocalRealm::GetZoneInstance(zoneId);
  if (!instance) return std::nullopt;
  return ZoneRecord{instance->mZoneLevel, instance->mFacilityUnlocked, instance->mTutorSkillKind, instance->mTutorUse};
}

std::vector<int16_t> UISystemRealmMapViewer::ShortestRoute(int16_t from, int16_t to) const {
  std::vector<int16_t> route;
  RealmMode::GenerateShortestRoute(from, to, route);
  return route;
}

void UISystemRealmMapViewer::CheatRecruit(int16_t zoneId) {
#ifdef GAME_DEVELOPER_BUILD
  RealmCheater::RecruitPawnOnZone(zoneId);
#else
  (void)zoneId;
#endif
}

void UISystemRealmMapViewer::CheatTeleport(int16_t zoneId) {
#ifdef GAME_DEVELOPER_BUILD
  RealmCheater::TeleportToZone(zoneId);
#else
  (void)zoneId;
#endif
}

#pragma once
// MapModeViewer: what a mode's season map takes from its run controller, written once:
// the zone list, the map picture, the zone at grid coordinates and the shortest route
// come from the static operations every run controller has (RealmMode, MazeMode,
// ExploreMode), the developer buttons act through the mode's cheater (see MapCheater), and
// the screen opens its own scene additively. Self is the mode's
// screen, naming its type (kTypeName) and scene (kSceneName) and adding the party's zone
// and the visited zones of the mode's cache. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "mapmode/UISystemMapViewer.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneManager.h"
#include "ui/framework/RegisteredScreen.h"

template <class Self, class Mode, class Cheater>
class MapModeViewer : public UISystemMapViewer {
 public:
  // Loads the mode's scene additively; the viewer opens the next frame.
  static void Show() { (void)SceneManager::LoadScene(std::string(Self::kSceneName), LoadSceneMode::Additive); }
  static void Register() {
    auto registration = ComponentRegistry::Register<Self>(std::string(Self::kTypeName));
    AddViewerProperties(registration);
    RegisteredScreen::RegisterShow(std::string(Self::kTypeName),
                                   [](const RegisteredScreen::ShowArguments&) { Show(); });
  }

 protected:
  const std::vector<RealmZoneInfo>* ZoneList() const override { return Mode::GetAllZoneInfo(); }
  const RealmMapInfo* MapInfo() const override { return Mode::GetMapInfo(); }
  const RealmZoneInfo* ZoneWithCoordinates(const Int2& coordinates) const override {
    return Mode::GetZoneWithCoordinates(coordinates);
  }
  void CheatRecruit(int16_t zoneId) override { Cheater::RecruitPawnOnZone(zoneId); }
  void CheatTeleport(int16_t zoneId) override { Cheater::TeleportToZone(zoneId); }
  std::vector<int16_t> ShortestRoute(int16_t from, int16_t to) const override {
    std::vector<int16_t> route;
    Mode::GenerateShortestRoute(from, to, route);
    return route;
  }

  // What the viewer keeps of a mode's zone record; none for none.
  template <class Record>
  static std::optional<ZoneRecord> RecordOf(const Record* record) {
    if (!record) return std::nullopt;
    return ZoneRecord{record->mZoneLevel, record->mFacilityUnlocked, record->mTutorSkillKind, record->mTutorUse};
  }
};

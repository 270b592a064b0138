#pragma once
// MapZoneList: the zones of one map mode's map, read from its zone data text in the
// bundle "realmdesc", and the lookups the mode and its zone make in them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mapmode/RealmZoneInfo.h"

class MapZoneList {
 public:
  static constexpr std::string_view kBundle = "realmdesc";

  // The mode's text asset from the bundle; false (and logged) when it is missing or not
  // well formed, leaving the list empty.
  bool Load(std::string_view assetName);
  // A zone data text; false with the reason in `error` when it is not well formed.
  bool Parse(std::string_view text, std::string* error = nullptr);

  bool loaded() const { return mLoaded; }
  // The first zone whose id equals the low 16 bits of zoneId, or null.
  const RealmZoneInfo* GetZone(int32_t zoneId) const;
  const RealmZoneInfo* GetZoneWithCoordinates(const Int2& coordinates) const;
  const std::vector<RealmZoneInfo>& GetAllZoneInfo() const { return mZoneList; }
  const std::optional<RealmMapInfo>& GetMapInfo() const { return mMapInfo; }

 private:
  std::vector<RealmZoneInfo> mZoneList;
  std::optional<RealmMapInfo> mMapInfo;
  bool mLoaded = false;
};

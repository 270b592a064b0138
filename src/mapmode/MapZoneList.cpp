/*
 * Reads a map's zones from a text asset and answers lookups by scanning them in file order. Load
 * fetches the text and hands it to Parse, which replaces the whole state whether it succeeds or
 * fails.
 */
#include "mapmode/MapZoneList.h"

#include "core/ABM.h"
#include "platform/Asset.h"
#include "platform/Log.h"

bool MapZoneList::Load(std::string_view assetName) {
  const auto asset = ABM::Load<TextAsset>(std::string(kBundle), std::string(assetName));
  if (!asset) {
    mZoneList.clear();
    mMapInfo.reset();
    mLoaded = false;
    return false;  // the bundle manager has logged the missing asset
  }
  std::string error;
  if (Parse(asset->text(), &error)) return true;
  Log::Error("Zone data {0} refused: {1}", assetName, error);
  return false;
}

bool MapZoneList::Parse(std::string_view text, std::string* error) {
  std::optional<RealmMapInfo> map;
  auto zones = RealmZoneInfo::Read(text, map, error);
  // Taken before the zones are moved out, since it also decides whether the map info is kept.
  mLoaded = zones.has_value();
  mZoneList = zones ? std::move(*zones) : std::vector<RealmZoneInfo>{};
  mMapInfo = mLoaded ? std::move(map) : std::nullopt;
  return mLoaded;
}

const RealmZoneInfo* MapZoneList::GetZone(int32_t zoneId) const {
  // Ids are compared as 16-bit values: 65537 becomes 1 and finds zone 1.
  const auto id = static_cast<int16_t>(zoneId);
  for (const RealmZoneInfo& zone : mZoneList) {
    if (zone.mZoneId == id) return &zone;
  }
  return nullptr;
}

const RealmZoneInfo* MapZoneList::GetZoneWithCoordinates(const Int2& coordinates) const {
  for (const RealmZoneInfo& zone : mZoneList) {
    if (zone.mCoordinates == coordinates) return &zone;
  }
  return nullptr;
}

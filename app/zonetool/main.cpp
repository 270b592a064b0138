// zonetool: lays out one zone of a map mode's zone data text and prints it for review:
// the descriptor, its connections, then the rooms, the walkable grid, the distance map
// and the layout's hash (ZoneDump), and last the room count the division predicts.
//   zonetool --mode realm|maze|explore [--zones FILE] [--data DIR] [--zone ID] --seed S
// Without --zones the mode's sample text under DIR/Bundles/realmdesc/ is read (DIR is the
// source tree's data folder unless --data names another); without --zone, the first zone.
// Every error is one line on standard error and exit code 1.

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "mapmode/MapZoneList.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/ZoneDump.h"
#include "mapmode/ZoneLayout.h"
#include "mapmode/explore/ExploreZone.h"
#include "mapmode/maze/MazeZone.h"
#include "mapmode/realm/RealmZone.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/TextParse.h"

#ifndef GAME_SOURCE_DIR
#define GAME_SOURCE_DIR "."
#endif

namespace {

constexpr std::string_view kUsage =
    "usage: zonetool --mode realm|maze|explore [--zones FILE] [--data DIR] [--zone ID] --seed S\n"
    "  --mode   the map mode whose zone data text is read\n"
    "  --zones  a zone data text (default: DIR/Bundles/realmdesc/<the mode's asset>.txt)\n"
    "  --data   the data folder (default: the source tree's data folder)\n"
    "  --zone   the zone id to lay out (default: the text's first zone)\n"
    "  --seed   the player's seed, a 32-bit integer\n"
    "  --help   this text\n";

int Fail(std::string_view message) {
  std::fputs(fmt::format("zonetool: {0}\n", message).c_str(), stderr);
  return 1;
}

struct Options {
  std::string_view asset;  // the mode's zone data asset
  std::string mode;
  std::string zones;
  std::string data = GAME_SOURCE_DIR "/data";
  std::optional<int16_t> zone;
  std::optional<int32_t> seed;
};

std::optional<std::string_view> AssetOfMode(std::string_view mode) {
  if (mode == "realm") return RealmZone::kZoneDataAsset;
  if (mode == "maze") return MazeZone::kZoneDataAsset;
  if (mode == "explore") return ExploreZone::kZoneDataAsset;
  return std::nullopt;
}

// Fills options from the command line; the reason when it is not valid.
std::optional<std::string> ParseArguments(int argc, char** argv, Options& options) {
  std::optional<std::string_view> mode;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (i + 1 >= argc) return fmt::format("{0} needs a value (--help for the usage)", argument);
    const std::string_view value = argv[++i];
    if (argument == "--mode") {
      mode = AssetOfMode(value);
      if (!mode) return fmt::format("unknown mode \"{0}\" (realm, maze or explore)", value);
      options.mode = std::string(value);
    } else if (argument == "--zones") {
      options.zones = std::string(value);
    } else if (argument == "--data") {
      options.data = std::string(value);
    } else if (argument == "--zone") {
      int16_t id = 0;
      if (!TextParse::TryParseExact(value, id)) return fmt::format("zone id \"{0}\" is not a 16-bit integer", value);
      options.zone = id;
    } else if (argument == "--seed") {
      int32_t seed = 0;
      if (!TextParse::TryParseExact(value, seed)) return fmt::format("seed \"{0}\" is not a 32-bit integer", value);
      options.seed = seed;
    } else {
      return fmt::format("unknown option \"{0}\" (--help for the usage)", argument);
    }
  }
  if (!mode) return std::string("--mode is needed (--help for the usage)");
  if (!options.seed) return std::string("--seed is needed (--help for the usage)");
  options.asset = *mode;
  if (options.zones.empty()) options.zones = fmt::format("{0}/Bundles/realmdesc/{1}.txt", options.data, *mode);
  return std::nullopt;
}

std::string RoomSizeName(RealmZoneInfo::RoomSize size) {
  switch (size) {
    case RealmZoneInfo::RoomSize::Small:
      return "Small";
    case RealmZoneInfo::RoomSize::Medium:
      return "Medium";
    case RealmZoneInfo::RoomSize::Large:
      return "Large";
    default:
      return fmt::format("class {0}", static_cast<int32_t>(size));
  }
}

std::string AtmosphereName(RealmAtmosphereType type) {
  static constexpr const char* kNames[] = {"SunnyFlat",    "SunsetBlueAmbient", "RainyNight", "SunnyBroad",
                                           "SunsetOrange", "RisingFlame",       "Overcast",   "Strange"};
  const auto index = static_cast<int32_t>(type);
  if (index >= 0 && index < static_cast<int32_t>(RealmAtmosphereType::Count)) return kNames[index];
  return fmt::format("atmosphere {0}", index);
}

// The names of the set bits, then any bits without a name in hex; "none" without bits.
std::string BitNames(int32_t bits, std::initializer_list<std::pair<int32_t, const char*>> names) {
  std::vector<std::string> parts;
  auto rest = static_cast<uint32_t>(bits);
  for (const auto& [bit, name] : names) {
    if ((rest & static_cast<uint32_t>(bit)) == 0) continue;
    parts.emplace_back(name);
    rest &= ~static_cast<uint32_t>(bit);
  }
  if (rest != 0) parts.push_back(fmt::format("0x{0:x}", rest));
  return parts.empty() ? "none" : fmt::format("{0}", fmt::join(parts, " "));
}

std::string BuilderName(const RealmZoneInfo& zone) {
  if (!ZoneLayout::ChooseBuilder(zone)) return "ordinary (a boss room and the division around it)";
  return zone.isTreasureZone() ? "treasure (one centre room)" : "revive spring (one centre room)";
}

void PrintDescriptor(const Options& options, const MapZoneList& list, const RealmZoneInfo& zone, size_t index) {
  const RealmZoneInfo& z = zone;
  std::cout << fmt::format("mode {0}, asset {1}, text {2}\n", options.mode, options.asset, options.zones);
  if (const auto& map = list.GetMapInfo())
    std::cout << fmt::format("map {0} in {1}, centre ({2}, {3}), rotation {4}, scale {5}\n", map->mMapAssetName,
                             map->mMapAssetBundleName, map->mMapCenter[0], map->mMapCenter[1], map->mMapRotation,
                             map->mMapScale);
  else std::cout << "map none\n";
  std::cout << fmt::format("zone {0} (zone {1} of {2}) at ({3}, {4})\n", z.mZoneId, index + 1,
                           list.GetAllZoneInfo().size(), z.mCoordinates.x, z.mCoordinates.y);
  std::cout << fmt::format("size {0}x{1}, layout seed {2}, player seed {3}\n", z.mSize.x, z.mSize.y, z.mSeed,
                           *options.seed);
  std::cout << fmt::format("level {0} to {1}, step {2}\n", z.mBaseLevel, z.mMaxLevel, z.mIncrementLevel);
  std::cout << fmt::format("flags {0}: {1}\n", z.mFlags,
                           BitNames(z.mFlags, {{StartZone, "start"},
                                               {Cage, "cage"},
                                               {ReviveSpring, "revive-spring"},
                                               {FinalBoss, "final-boss"},
                                               {Treasure, "treasure"}}));
  std::cout << fmt::format("builder {0}\n", BuilderName(z));
  std::cout << fmt::format("rooms {0} to {1}, boss {2}, border {3}\n", RoomSizeName(z.mMinRoomSize),
                           RoomSizeName(z.mMaxRoomSize), RoomSizeName(z.mBossRoomSize), z.mRoomBorderMin);
  std::cout << fmt::format("corridors {0} to {1} wide (upper bound excluded), split above {2} cells\n",
                           z.mCorridorWidthMin, z.mCorridorWidthMax, z.mCorridorSplitThreshold);
  std::cout << fmt::format(
      "environment {0} (Realm_Environment_{0:02}), block segment start {1} range {2}, hue shift {3}\n",
      z.mEnvironmentKind, z.mEnvironmentBlockSegmentStart, z.mEnvironmentBlockSegmentRange, z.mHueShift);
  std::vector<std::string> excluded;
  for (RealmAtmosphereType type : z.mExcludeAtmosphere) excluded.push_back(AtmosphereName(type));
  std::cout << fmt::format("water depth {0}, atmospheres excluded: {1}\n", z.mWaterDepth,
                           excluded.empty() ? std::string("none") : fmt::format("{0}", fmt::join(excluded, " ")));
  std::cout << fmt::format("enemy groups {0} and {1}, extra data {2}, segment {3}\n", z.mEnemyGroupA, z.mEnemyGroupB,
                           z.mExtraData, z.mSegment);
  std::cout << fmt::format("connections {0}: {1}\n", z.mConnections,
                           BitNames(z.mConnections, {{ZoneConnection::kWest, "west"},
                                                     {ZoneConnection::kEast, "east"},
                                                     {ZoneConnection::kNorth, "north"},
                                                     {ZoneConnection::kSouth, "south"}}));
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help") {
      std::fputs(kUsage.data(), stdout);
      return 0;
    }
  }
  // Every failure is reported here once, in one line; the layout's own log is not needed.
  Log::SetMinimumLevel(LogLevel::Off);

  Options options;
  if (const auto error = ParseArguments(argc, argv, options)) return Fail(*error);

  std::string text;
  if (!Files::ReadText(options.zones, text)) return Fail(fmt::format("cannot read {0}", options.zones));
  MapZoneList list;
  std::string error;
  if (!list.Parse(text, &error)) return Fail(fmt::format("{0}: not a zone data text: {1}", options.zones, error));
  const std::vector<RealmZoneInfo>& zones = list.GetAllZoneInfo();
  if (zones.empty()) return Fail(fmt::format("{0}: no zone is closed in the text", options.zones));

  const RealmZoneInfo* zone = options.zone ? list.GetZone(*options.zone) : &zones.front();
  if (!zone) return Fail(fmt::format("{0}: no zone with id {1}", options.zones, *options.zone));
  if (const auto reason = zone->LayoutError()) return Fail(fmt::format("{0}: {1}", options.zones, *reason));

  ZoneLayout layout;
  if (!layout.Build(*zone, &error)) return Fail(fmt::format("{0}: {1}", options.zones, error));

  PrintDescriptor(options, list, *zone, static_cast<size_t>(zone - zones.data()));
  ZoneDump::Write(std::cout, layout);
  std::cout << "count rooms " << ZoneLayout::CountRooms(*zone) << '\n';
  std::cout.flush();
  return std::cout ? 0 : Fail("cannot write the output");
}

// zonetool: lays out one zone of a map mode's zone data text and prints it for review:
// the descriptor, its connections, then the rooms, the walkable grid, the distance map
// and the layout's hash (ZoneDump), and last the room count the division predicts; on
// request the zone's body and ground (ZoneReports): the collider and water counts with
// the elevation map, the two meshes as an OBJ file, and a camera sweep over the streamed
// terrain blocks.
//   zonetool --mode realm|maze|explore [--zones FILE] [--data DIR] [--zone ID] --seed S
//            [--geometry] [--obj FILE] [--sweep N]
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

#include "ZoneReports.h"
#include "mapmode/MapModeComponents.h"
#include "mapmode/MapZoneList.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/ZoneDump.h"
#include "mapmode/ZoneLayout.h"
#include "mapmode/explore/ExploreZone.h"
#include "mapmode/maze/MazeZone.h"
#include "mapmode/realm/RealmZone.h"
#include "platform/AssetBundle.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/TextParse.h"

#ifndef GAME_SOURCE_DIR
// Used when the build does not define the macro; the default data folder is then "./data",
// relative to the working directory. A definition must be a string literal, since Options joins it
// to "/data" by literal concatenation.
#define GAME_SOURCE_DIR "."
#endif

namespace {

constexpr std::string_view kUsage =
    "usage: zonetool --mode realm|maze|explore [--zones FILE] [--data DIR] [--zone ID] --seed S\n"
    "                [--geometry] [--obj FILE] [--sweep N]\n"
    "  --mode   the map mode whose zone data text is read\n"
    "  --zones  a zone data text (default: DIR/Bundles/realmdesc/<the mode's asset>.txt)\n"
    "  --data   the data folder (default: the source tree's data folder)\n"
    "  --zone   the zone id to lay out (default: the text's first zone)\n"
    "  --seed   the player's seed, a 32-bit integer\n"
    "  --geometry  the collider's and water's counts and the terrain's elevation map\n"
    "  --obj    writes the collider and the water to FILE as a Wavefront OBJ\n"
    "  --sweep  ticks the terrain's block pool under a camera panned over the zone in N steps\n"
    "  --help   this text\n";

// Returns the exit code so that main can report and leave in one statement.
int Fail(std::string_view message) {
  std::fputs(fmt::format("zonetool: {0}\n", message).c_str(), stderr);
  return 1;
}

struct Options {
  // A view that owns nothing: ParseArguments points it at the mode class's kZoneDataAsset, whose
  // text has to outlive the options.
  std::string_view asset;  // the mode's zone data asset
  std::string mode;
  std::string zones;
  std::string data = GAME_SOURCE_DIR "/data";
  // Optional, because 0 is a valid number here and could not stand for "not given"; the same holds
  // for the seed.
  std::optional<int16_t> zone;
  std::optional<int32_t> seed;
  bool geometry = false;
  // Empty means that no OBJ file was asked for.
  std::string obj;
  std::optional<int32_t> sweep;
};

// The sweep's steps are bounded so that a typing slip cannot run for hours.
constexpr int32_t kMaxSweepSteps = 100000;

// Gives nullopt for an unknown mode. The comparison is exact, so "Realm" is not accepted.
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
    if (argument == "--geometry") {
      options.geometry = true;
      continue;
    }
    // The flag without a value is handled above, so from here on the options come in pairs. An
    // unknown option in last place is therefore reported as needing a value, not as unknown.
    if (i + 1 >= argc) return fmt::format("{0} needs a value (--help for the usage)", argument);
    // The next argument is taken as the value whatever it looks like, so a value may begin with a
    // dash. An option given twice keeps its last value.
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
    } else if (argument == "--obj") {
      // An empty name would later read as "no OBJ wanted" and be passed over silently, so it is
      // refused here.
      if (value.empty()) return std::string("--obj needs a file name");
      options.obj = std::string(value);
    } else if (argument == "--sweep") {
      int32_t steps = 0;
      // The range is tested only after a successful parse. The lower bound matters too: PrintSweep
      // with no steps would print a summary of nothing.
      if (!TextParse::TryParseExact(value, steps) || steps < 1 || steps > kMaxSweepSteps)
        return fmt::format("sweep steps \"{0}\" is not a whole number from 1 to {1}", value, kMaxSweepSteps);
      options.sweep = steps;
    } else {
      return fmt::format("unknown option \"{0}\" (--help for the usage)", argument);
    }
  }
  // Required options are checked after the loop, so they may come in any order. Code further on
  // dereferences the seed without a test and relies on this check.
  if (!mode) return std::string("--mode is needed (--help for the usage)");
  if (!options.seed) return std::string("--seed is needed (--help for the usage)");
  options.asset = *mode;
  // Built only now because it needs the final mode and data folder: "--mode maze --data D" and
  // "--data D --mode maze" give the same path. An empty --zones value also falls back to this
  // default.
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
      // The size comes from the data text, so a value without a name is printed as its number
      // rather than rejected.
      return fmt::format("class {0}", static_cast<int32_t>(size));
  }
}

std::string AtmosphereName(RealmAtmosphereType type) {
  // The order must follow the values of RealmAtmosphereType. The bounds test below uses Count, not
  // the table's length, so a new enumerator before Count needs its name added here at the same
  // time.
  static constexpr const char* kNames[] = {"SunnyFlat",    "SunsetBlueAmbient", "RainyNight", "SunnyBroad",
                                           "SunsetOrange", "RisingFlame",       "Overcast",   "Strange"};
  const auto index = static_cast<int32_t>(type);
  if (index >= 0 && index < static_cast<int32_t>(RealmAtmosphereType::Count)) return kNames[index];
  return fmt::format("atmosphere {0}", index);
}

// The names of the set bits, then any bits without a name in hex; "none" without bits.
std::string BitNames(int32_t bits, std::initializer_list<std::pair<int32_t, const char*>> names) {
  std::vector<std::string> parts;
  // Unsigned, so that a set top bit prints as plain hex and not as a negative number.
  auto rest = static_cast<uint32_t>(bits);
  for (const auto& [bit, name] : names) {
    if ((rest & static_cast<uint32_t>(bit)) == 0) continue;
    parts.emplace_back(name);
    // Named bits are cleared as they are found, and what remains is unnamed. With names for 1 and
    // 2 only, the bits 0x13 give both names followed by "0x10".
    rest &= ~static_cast<uint32_t>(bit);
  }
  if (rest != 0) parts.push_back(fmt::format("0x{0:x}", rest));
  return parts.empty() ? "none" : fmt::format("{0}", fmt::join(parts, " "));
}

std::string BuilderName(const RealmZoneInfo& zone) {
  // A null builder is the ordinary case. The other two are told apart by the treasure flag alone,
  // so a further special builder would be printed as a revive spring until it gets a case of its
  // own.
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
  // The index counts from 0 and is printed from 1, so the first of 12 zones reads "zone 1 of 12".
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
  // The kind is padded to two digits, so 3 reads Realm_Environment_03. The name is formatted here
  // on its own; LoadEnvironment looks the asset up by RealmEnvironmentInfo::AssetName, and the two
  // have to agree for this line to name the asset really read.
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

// The body and ground reports after the layout block; the reason when one fails.
std::optional<std::string> ReportBody(const Options& options, ZoneLayout& layout) {
  // Declared first so that it is destroyed last, after the environment and the terrain below.
  Engine engine;                // the terrain's objects live in it
  RegisterMapModeComponents();  // the environment's atmospheres hold the map modes' components
  // Seeding the shared generator from the player's seed makes runs with the same arguments repeat.
  // A negative seed wraps in the cast: -1 becomes 4294967295.
  Random::Install(std::make_shared<XorShiftRandom>(static_cast<uint32_t>(*options.seed)));
  Screen::SetSize({1280.0f, 720.0f});  // the sweep camera's 16:9 view
  // A missing bundle or asset does not fail the report. The environment then carries default block
  // sizes and a note, which PrintGeometry prints, and the exit code is unaffected.
  const ZoneReports::Environment environment =
      ZoneReports::LoadEnvironment(options.data, layout.zoneInfo().mEnvironmentKind);
  // A failure is kept here instead of being returned at once, so that the clean-up at the end runs
  // on this path too.
  std::optional<std::string> failure;
  {
    // The inner block ends the terrain's life before the bundle is unloaded, since the terrain was
    // generated with materials taken from that environment.
    ZoneReports::Terrain terrain(layout, environment);
    if (options.geometry) ZoneReports::PrintGeometry(std::cout, layout, environment, terrain);
    if (!options.obj.empty()) {
      int64_t vertices = 0, faces = 0;
      if (ZoneReports::WriteObj(options.obj, layout, environment, vertices, faces))
        std::cout << fmt::format("obj {0}: objects collider and water, vertices {1}, faces {2}\n", options.obj,
                                 vertices, faces);
      else failure = fmt::format("cannot write {0}", options.obj);
    }
    // An OBJ that could not be written skips the sweep. The sweep comes last because it moves pool
    // instances between the terrain's blocks.
    if (!failure && options.sweep) ZoneReports::PrintSweep(std::cout, layout, environment, terrain, *options.sweep);
  }
  if (environment.bundle) environment.bundle->Unload(true);
  // The generator and the screen size are shared state, so both are put back before returning.
  Random::Install(nullptr);
  Screen::ResetSize();
  return failure;
}

}  // namespace

int main(int argc, char** argv) {
  // Looked for ahead of the normal parsing, so the usage appears even when the rest of the command
  // line is invalid or incomplete.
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
  // front() below needs at least one zone.
  if (zones.empty()) return Fail(fmt::format("{0}: no zone is closed in the text", options.zones));

  // Points into the list, which must stay alive and unchanged while the zone is in use. Only a
  // lookup by id can give null, which is why the message below may dereference options.zone.
  const RealmZoneInfo* zone = options.zone ? list.GetZone(*options.zone) : &zones.front();
  if (!zone) return Fail(fmt::format("{0}: no zone with id {1}", options.zones, *options.zone));
  // The zone's own check runs before Build, so unusable data is refused with its reason before any
  // layout work.
  if (const auto reason = zone->LayoutError()) return Fail(fmt::format("{0}: {1}", options.zones, *reason));

  ZoneLayout layout;
  if (!layout.Build(*zone, &error)) return Fail(fmt::format("{0}: {1}", options.zones, error));

  // The index is found by pointer subtraction, which requires GetZone to return an element of this
  // same vector and not a copy.
  PrintDescriptor(options, list, *zone, static_cast<size_t>(zone - zones.data()));
  // Written before ReportBody, whose terrain takes the layout as mutable and draws on from its
  // generator, so the dump shows the layout as Build left it.
  ZoneDump::Write(std::cout, layout);
  // Counted from the zone data and not from the built layout, so it can be compared with the rooms
  // in the dump.
  std::cout << "count rooms " << ZoneLayout::CountRooms(*zone) << '\n';
  if (options.geometry || !options.obj.empty() || options.sweep) {
    if (const auto failure = ReportBody(options, layout)) return Fail(*failure);
  }
  // Flushing first brings a failed write, for example to a full disk, into the stream's state, so
  // that the exit code reports it.
  std::cout.flush();
  return std::cout ? 0 : Fail("cannot write the output");
}

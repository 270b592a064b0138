// The zone tool run as a program: every zone of each mode's sample zone data text laid
// out twice gives the same block and hash, the one the layout gives in this process; the
// data folder can be named; a text that is not well formed, an unknown zone, a zone
// that cannot be laid out and bad arguments end with one line on standard error and
// exit code 1. The body reports: the collider's counts follow the closed form on an even
// and an odd zone, the OBJ holds what the tool says it wrote, a missing environment
// gives default sizes, and the camera sweep never takes more than the pool's 360 slots
// and balances its assignments and releases.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "mapmode/BlockLayer.h"
#include "mapmode/MapZoneList.h"
#include "mapmode/ZoneDump.h"
#include "mapmode/ZoneGeometry.h"
#include "mapmode/ZoneLayout.h"
#include "mapmode/explore/ExploreZone.h"
#include "mapmode/maze/MazeZone.h"
#include "mapmode/realm/RealmZone.h"
#include "platform/Files.h"
#include "support/CommandRun.h"
#include "support/TempFolder.h"

namespace {

// Runs `zonetool arguments` (arguments already quoted where needed).
CommandRun RunZoneTool(const std::string& arguments) {
  return RunCommand(fmt::format("'{0}' {1}", ZONETOOL_PATH, arguments));
}

// The value after "prefix " on the output's line that starts with it, or "".
std::string LineValue(const std::string& out, std::string_view prefix) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(prefix) && line.size() > prefix.size() && line[prefix.size()] == ' ')
      return line.substr(prefix.size() + 1);
  }
  return "";
}

struct Mode {
  const char* name;
  std::string_view asset;
};
const Mode kModes[] = {
    {"realm", RealmZone::kZoneDataAsset}, {"maze", MazeZone::kZoneDataAsset}, {"explore", ExploreZone::kZoneDataAsset}};

std::string SampleText(std::string_view asset) {
  std::string text;
  EXPECT_TRUE(Files::ReadText(fmt::format("{0}/data/Bundles/realmdesc/{1}.txt", GAME_SOURCE_DIR, asset), text));
  return text;
}

TEST(ZoneToolTest, EveryZoneOfEachSampleTextLaysOutTheSameTwiceAsInProcess) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.name);
    MapZoneList list;
    std::string error;
    ASSERT_TRUE(list.Parse(SampleText(mode.asset), &error)) << error;
    ASSERT_FALSE(list.GetAllZoneInfo().empty());
    for (const RealmZoneInfo& zone : list.GetAllZoneInfo()) {
      SCOPED_TRACE(zone.mZoneId);
      const std::string arguments = fmt::format("--mode {0} --zone {1} --seed 7", mode.name, zone.mZoneId);
      const CommandRun first = RunZoneTool(arguments);
      const CommandRun second = RunZoneTool(arguments);
      ASSERT_EQ(first.exitCode, 0) << first.err;
      EXPECT_EQ(first.err, "");
      EXPECT_EQ(second.exitCode, 0) << second.err;
      EXPECT_EQ(second.out, first.out);

      // The block is the layout's own dump, of this zone.
      ZoneLayout layout;
      ASSERT_TRUE(layout.Build(zone, &error)) << error;
      std::ostringstream dump;
      ZoneDump::Write(dump, layout);
      EXPECT_NE(first.out.find(dump.str()), std::string::npos);
      EXPECT_EQ(LineValue(first.out, "hash"), fmt::format("{0:016x}", ZoneDump::Hash(layout)));
      EXPECT_EQ(LineValue(first.out, "count rooms"), std::to_string(ZoneLayout::CountRooms(zone)));
      EXPECT_NE(LineValue(first.out, "size").find("player seed 7"), std::string::npos);
    }
    // Without --zone, the text's first zone.
    const CommandRun firstZone = RunZoneTool(fmt::format("--mode {0} --seed 7", mode.name));
    EXPECT_EQ(firstZone.exitCode, 0) << firstZone.err;
    const std::string firstId = std::to_string(list.GetAllZoneInfo()[0].mZoneId) + " ";
    EXPECT_EQ(LineValue(firstZone.out, "zone").substr(0, firstId.size()), firstId);
  }
}

TEST(ZoneToolTest, ReadsTheModesTextFromTheNamedDataFolder) {
  TempFolder data("zonetool-data");
  std::filesystem::create_directories(data / "Bundles/realmdesc");
  ASSERT_TRUE(Files::WriteText(data / "Bundles/realmdesc/MazeZoneData.txt",
                               "1\t0\t0\n10\t42\n2\t30\t30\n4\t0\t1\t1\t1\n5\t3\t5\t60\n0\n"));
  const CommandRun run = RunZoneTool(fmt::format("--mode maze --data '{0}' --seed -3", data.path()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(LineValue(run.out, "zone").substr(0, 3), "42 ");
  EXPECT_NE(LineValue(run.out, "size").find("player seed -3"), std::string::npos);
}

TEST(ZoneToolTest, RefusesBadInputWithOneLineAndExitCodeOne) {
  TempFolder folder("zonetool-bad");
  // A size that is not a number, an empty line, and a zone too small for its boss room.
  ASSERT_TRUE(Files::WriteText(folder / "malformed.txt", "1\t0\t0\n10\t1\n2\tforty\t40\n0\n"));
  ASSERT_TRUE(Files::WriteText(folder / "blank.txt", "1\t0\t0\n\n0\n"));
  ASSERT_TRUE(Files::WriteText(folder / "tiny.txt", "1\t0\t0\n10\t5\n2\t12\t12\n4\t2\t2\t2\t1\n5\t3\t5\t60\n0\n"));
  ASSERT_TRUE(Files::WriteText(folder / "empty.txt", "3\t1\n"));
  struct Case {
    std::string arguments;
    std::string message;  // a part of the error line
  };
  const std::vector<Case> cases = {
      {"--mode realm --zones '" + folder / "malformed.txt" + "' --seed 1", "line 3"},
      {"--mode realm --zones '" + folder / "blank.txt" + "' --seed 1", "line 2"},
      {"--mode realm --zones '" + folder / "tiny.txt" + "' --seed 1", "no room for a boss room"},
      {"--mode realm --zones '" + folder / "empty.txt" + "' --seed 1", "no zone"},
      {"--mode realm --zones '" + folder / "missing.txt" + "' --seed 1", "cannot read"},
      {"--mode realm --zone 999 --seed 1", "no zone with id 999"},
      {"--mode realm --zone 70000 --seed 1", "zone id \"70000\""},
      {"--mode realm --seed 12x", "seed \"12x\""},
      {"--mode realm --seed 4294967296", "seed \"4294967296\""},
      {"--mode realm", "--seed is needed"},
      {"--mode realm --seed", "--seed needs a value"},
      {"--seed 1", "--mode is needed"},
      {"--mode moon --seed 1", "unknown mode"},
      {"--mode realm --seed 1 --colour red", "unknown option"},
      {"--mode realm --seed 1 --sweep 0", "sweep steps \"0\""},
      {"--mode realm --seed 1 --sweep many", "sweep steps \"many\""},
      {"--mode realm --seed 1 --sweep", "--sweep needs a value"},
      {"--mode realm --seed 1 --geometry --obj", "--obj needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CommandRun run = RunZoneTool(c.arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("zonetool: ")) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;  // one line
  }

  // An OBJ that cannot be written fails after the layout block, in one line.
  const CommandRun obj = RunZoneTool("--mode realm --seed 1 --obj '" + folder / "no/such/folder/zone.obj" + "'");
  EXPECT_EQ(obj.exitCode, 1);
  EXPECT_EQ(obj.err, "zonetool: cannot write " + folder / "no/such/folder/zone.obj" + "\n");

  const CommandRun help = RunZoneTool("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with("usage: zonetool --mode realm|maze|explore")) << help.out;
}

// The sample Realm zone of that id, laid out in this process.
struct SampleZone {
  RealmZoneInfo info;
  ZoneLayout layout;
};
void LoadSampleZone(int16_t id, SampleZone& zone) {
  MapZoneList list;
  std::string error;
  ASSERT_TRUE(list.Parse(SampleText(RealmZone::kZoneDataAsset), &error)) << error;
  const RealmZoneInfo* info = list.GetZone(id);
  ASSERT_NE(info, nullptr);
  zone.info = *info;
  ASSERT_TRUE(zone.layout.Build(zone.info, &error)) << error;
}

// The whole numbers of a line, in order ("pool 12/360, assigned 3" gives 12, 360, 3).
std::vector<int64_t> Numbers(std::string_view line) {
  std::vector<int64_t> numbers;
  for (size_t i = 0; i < line.size();) {
    const bool minus = line[i] == '-' && i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1]));
    if (!minus && !std::isdigit(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < line.size() && (std::isdigit(static_cast<unsigned char>(line[end])) || line[end] == '.')) ++end;
    numbers.push_back(std::stoll(std::string(line.substr(i, end - i))));
    i = end;
  }
  return numbers;
}

std::vector<std::string> LinesStartingWith(const std::string& text, std::string_view prefix) {
  std::vector<std::string> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(prefix)) found.push_back(line);
  return found;
}

TEST(ZoneToolTest, GeometryCountsFollowTheClosedFormAndTheObjHoldsThem) {
  TempFolder folder("zonetool-geometry");
  for (const int16_t id : {int16_t{101}, int16_t{102}}) {  // 40 x 40 and 41 x 37
    SCOPED_TRACE(id);
    SampleZone zone;
    ASSERT_NO_FATAL_FAILURE(LoadSampleZone(id, zone));
    // Floors under walkable cells, walls on the sides of blocked cells facing walkable ones.
    int64_t floors = 0, walls = 0;
    for (int32_t x = 0; x < zone.info.mSize.x; ++x) {
      for (int32_t y = 0; y < zone.info.mSize.y; ++y) {
        if (zone.layout.IsWalkable(x, y)) {
          ++floors;
          continue;
        }
        for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
          walls += zone.layout.IsWalkable(x + dx, y + dy) ? 1 : 0;
      }
    }
    const int64_t quads = 4 + floors + walls;
    const std::string obj = folder / fmt::format("zone{0}.obj", id);
    const CommandRun run = RunZoneTool(fmt::format("--mode realm --zone {0} --seed 7 --geometry --obj '{1}'", id, obj));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(LineValue(run.out, "body environment"), "Realm_Environment_01: block length 2, block height 1");
    EXPECT_EQ(Numbers(LineValue(run.out, "collider")), (std::vector<int64_t>{quads, 4 * quads, 6 * quads}));
    EXPECT_EQ(LineValue(run.out, "collider closed form"),
              fmt::format("4 x (4 + {0} floors + {1} walls) = {2} vertices: ok", floors, walls, 4 * quads));
    // An ordinary zone: the four strips round it, over the sunken plane when it has a depth.
    ASSERT_EQ(ZoneLayout::ChooseBuilder(zone.info), nullptr);
    const int32_t depth = zone.info.mWaterDepth;
    const int64_t waterQuads = depth > 0 ? 5 : 4;
    EXPECT_EQ(LineValue(run.out, "water mesh"),
              fmt::format("{0} (depth {1}, surroundings yes): quads {2}, vertices {3}, indices {4}",
                          depth > 0 ? "sunken plane and four strips" : "four strips", depth, waterQuads, 4 * waterQuads,
                          6 * waterQuads));

    // One character a cell, rows north to south; the zone's edge is always flat.
    const std::vector<std::string> heads = LinesStartingWith(run.out, "elevation ");
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_TRUE(heads[0].starts_with(fmt::format("elevation {0}x{1} ", zone.info.mSize.x, zone.info.mSize.y)));
    const size_t start = run.out.find('\n', run.out.find(heads[0])) + 1;
    std::istringstream rows(run.out.substr(start));
    std::vector<std::string> map;
    for (std::string row; map.size() < static_cast<size_t>(zone.info.mSize.y) && std::getline(rows, row);)
      map.push_back(row);
    ASSERT_EQ(map.size(), static_cast<size_t>(zone.info.mSize.y));
    for (size_t y = 0; y < map.size(); ++y) {
      ASSERT_EQ(map[y].size(), static_cast<size_t>(zone.info.mSize.x)) << y;
      EXPECT_EQ(map[y].find_first_not_of(".123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz~_#"),
                std::string::npos);
      for (size_t x = 0; x < map[y].size(); ++x) {
        if (zone.layout.DistanceToWalkable(static_cast<int32_t>(x), static_cast<int32_t>(y)) <= 1) {
          EXPECT_EQ(map[y][x], '.') << x << ", " << y;
        }
      }
    }

    // The OBJ: the collider, then the water with its texture coordinates; faces are triangles.
    const int64_t vertices = 4 * (quads + waterQuads), faces = 2 * (quads + waterQuads);
    EXPECT_EQ(LineValue(run.out, "obj"),
              fmt::format("{0}: objects collider and water, vertices {1}, faces {2}", obj, vertices, faces));
    std::string text;
    ASSERT_TRUE(Files::ReadText(obj, text));
    EXPECT_EQ(LinesStartingWith(text, "o "), (std::vector<std::string>{"o collider", "o water"}));
    EXPECT_EQ(static_cast<int64_t>(LinesStartingWith(text, "v ").size()), vertices);
    EXPECT_EQ(static_cast<int64_t>(LinesStartingWith(text, "vt ").size()), 4 * waterQuads);
    const std::vector<std::string> faceLines = LinesStartingWith(text, "f ");
    ASSERT_EQ(static_cast<int64_t>(faceLines.size()), faces);
    for (const std::string& face : faceLines) {
      for (const int64_t index : Numbers(face)) {
        ASSERT_GE(index, 1) << face;
        ASSERT_LE(index, vertices) << face;
      }
    }
    // The last face is the water's: its vertices lie after the collider's, and pair with
    // the water's own texture coordinates.
    const std::vector<int64_t> last = Numbers(faceLines.back());
    ASSERT_EQ(last.size(), 6u);
    EXPECT_EQ(last[0] - last[1], 4 * quads);
    EXPECT_LE(last[1], 4 * waterQuads);
  }
}

TEST(ZoneToolTest, AMissingEnvironmentGivesTheGeometryWithDefaultSizes) {
  TempFolder data("zonetool-noenv");
  std::filesystem::create_directories(data / "Bundles/realmdesc");
  // A 30 x 30 zone sunk 2 blocks deep: the sunken plane and the strips.
  ASSERT_TRUE(Files::WriteText(data / "Bundles/realmdesc/RealmZoneData.txt",
                               "1\t0\t0\n10\t42\n2\t30\t30\n4\t0\t1\t1\t1\n5\t3\t5\t60\n14\t2\n0\n"));
  const CommandRun run =
      RunZoneTool(fmt::format("--mode realm --data '{0}' --seed 1 --geometry --sweep 3", data.path()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string environment = LineValue(run.out, "body environment");
  EXPECT_TRUE(environment.starts_with("Realm_Environment_00 missing (no bundle ")) << run.out;
  EXPECT_TRUE(environment.ends_with("default block length 2, block height 1")) << environment;
  EXPECT_NE(LineValue(run.out, "collider closed form").find(": ok"), std::string::npos);
  EXPECT_EQ(LineValue(run.out, "water mesh"),
            "sunken plane and four strips (depth 2, surroundings yes): quads 5, vertices 20, indices 30");
  EXPECT_EQ(LineValue(run.out, "elevation"), "none (no environment, no terrain blocks)");
  EXPECT_EQ(LineValue(run.out, "sweep none"), "(no environment, no terrain blocks)");
}

TEST(ZoneToolTest, TheSweepStaysWithinThePoolAndBalancesItsTotals) {
  for (const auto& [id, steps] : {std::pair{106, 25}, std::pair{107, 4}, std::pair{102, 1}}) {
    SCOPED_TRACE(id);
    const CommandRun run = RunZoneTool(fmt::format("--mode realm --zone {0} --seed 3 --sweep {1}", id, steps));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = LinesStartingWith(run.out, "step ");
    ASSERT_EQ(lines.size(), static_cast<size_t>(steps));
    int64_t assigned = 0, released = 0, maxInUse = 0, inUse = 0;
    for (const std::string& line : lines) {
      SCOPED_TRACE(line);
      const size_t at = line.find("pool ");
      ASSERT_NE(at, std::string::npos);
      // pool, its size, assigned, released, frustum tests
      const std::vector<int64_t> n = Numbers(std::string_view(line).substr(at));
      ASSERT_EQ(n.size(), 5u);
      EXPECT_EQ(n[1], BlockLayer::maxOnScreen);
      EXPECT_LE(n[0], BlockLayer::maxOnScreen);
      // What the step changed, from what was in use before it.
      EXPECT_EQ(inUse + n[2] - n[3], n[0]);
      inUse = n[0];
      maxInUse = std::max(maxInUse, n[0]);
      assigned += n[2];
      released += n[3];
    }
    EXPECT_GT(maxInUse, 0);
    EXPECT_EQ(assigned - released, inUse);
    EXPECT_EQ(
        LineValue(run.out, "sweep max pool"),
        fmt::format("{0}/360, assigned {1}, released {2}, in use at the end {3}", maxInUse, assigned, released, inUse));
  }
  // The same sweep twice gives the same report.
  EXPECT_EQ(RunZoneTool("--mode maze --seed 3 --sweep 6").out, RunZoneTool("--mode maze --seed 3 --sweep 6").out);
}

}  // namespace

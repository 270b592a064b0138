// The zone tool run as a program: every zone of each mode's sample zone data text laid
// out twice gives the same block and hash, the one the layout gives in this process; the
// data folder can be named; a text that is not well formed, an unknown zone, a zone
// that cannot be laid out and bad arguments end with one line on standard error and
// exit code 1.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "mapmode/MapZoneList.h"
#include "mapmode/ZoneDump.h"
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
    EXPECT_EQ(LineValue(firstZone.out, "zone").substr(0, 4), std::to_string(list.GetAllZoneInfo()[0].mZoneId) + " ");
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

  const CommandRun help = RunZoneTool("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with("usage: zonetool --mode realm|maze|explore")) << help.out;
}

}  // namespace

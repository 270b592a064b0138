/*
 * Parses the line-based zone text into zone descriptors and works out how the zones connect. Read
 * takes each line's leading number as a token: Coordinates opens a zone, Apply fills it from the
 * following lines, and Nothing closes it and adds it to the list. Connector lines then set
 * matching bits on two closed zones, so they must follow the zones they name. Those bits drive
 * IsAdjacentTo, from which RunFloyd builds step distances, and PerformSegmentation bundles these
 * with a seeded choice of key zone.
 */
#include "mapmode/RealmZoneInfo.h"

#include <fmt/format.h>

#include <stdexcept>

#include "mapmode/ZoneLayout.h"
#include "platform/SeededRandom.h"
#include "platform/TextParse.h"
#include "tables/TableError.h"
#include "tables/TableReader.h"

namespace {

// Fields of one line, cut at every TAB (empty fields kept, so "1\t\t2" has three).
class ZoneLine {
 public:
  explicit ZoneLine(std::string_view line) {
    // The fields are views into the text, so a line must not outlive it; Text() makes an owned
    // copy for values that are kept. Field 0 is the token, which is why arguments are numbered
    // from 1.
    for (std::string_view field : TableReader::Split(line, '\t')) mFields.push_back(TextParse::Trim(field));
  }

  // The arguments after the token.
  size_t arguments() const { return mFields.size() - 1; }
  // Call this before reading arguments, since the accessors index the fields without a bounds
  // check. Extra arguments are accepted and ignored.
  void Need(size_t count) const {
    if (arguments() < count) throw TableError(fmt::format("{0} argument(s) where {1} are needed", arguments(), count));
  }
  template <std::integral T>
  T Integer(size_t argument) const {
    return TableReader::ParseInteger<T>(mFields[argument]);
  }
  float Real(size_t argument) const { return TableReader::ParseFloat(mFields[argument]); }
  std::string Text(size_t argument) const { return std::string(mFields[argument]); }

 private:
  std::vector<std::string_view> mFields;
};

RealmZoneInfo::RoomSize ReadRoomSize(const ZoneLine& line, size_t argument) {
  return static_cast<RealmZoneInfo::RoomSize>(line.Integer<int32_t>(argument));
}

// The latest closed zone with the id, or -1.
int FindZone(const std::vector<RealmZoneInfo>& zones, int32_t id) {
  // Searching from the back makes the later zone win when an id occurs twice. The index is signed
  // so that the loop can end below 0, also for an empty list.
  for (int i = static_cast<int>(zones.size()) - 1; i >= 0; --i) {
    if (zones[static_cast<size_t>(i)].mZoneId == id) return i;
  }
  return -1;
}

void Connect(std::vector<RealmZoneInfo>& zones, int32_t idA, int32_t idB) {
  const int a = FindZone(zones, idA);
  const int b = FindZone(zones, idB);
  // An unknown id, or a zone connected to itself, is dropped without an error.
  if (a < 0 || b < 0 || a == b) return;
  RealmZoneInfo& A = zones[static_cast<size_t>(a)];
  RealmZoneInfo& B = zones[static_cast<size_t>(b)];
  // Only the x test is made first, without the other coordinate: a connector is meant
  // for grid neighbours.
  if (A.mCoordinates.x == B.mCoordinates.x - 1) {
    // Both sides are set together, so a link can be followed from either zone. With A at (2, 3)
    // and B at (3, 3), 2 equals 3 - 1, so A gets east and B gets west.
    A.mConnections |= ZoneConnection::kEast;
    B.mConnections |= ZoneConnection::kWest;
  } else if (A.mCoordinates.x == B.mCoordinates.x + 1) {
    A.mConnections |= ZoneConnection::kWest;
    B.mConnections |= ZoneConnection::kEast;
  } else if (A.mCoordinates.y == B.mCoordinates.y - 1) {
    // A smaller y lies further north, so A at (2, 3) and B at (2, 4) join by A's south and B's
    // north side.
    A.mConnections |= ZoneConnection::kSouth;
    B.mConnections |= ZoneConnection::kNorth;
  } else if (A.mCoordinates.y == B.mCoordinates.y + 1) {
    A.mConnections |= ZoneConnection::kNorth;
    B.mConnections |= ZoneConnection::kSouth;
  }
}

// One line's change to the open zone (tokens 2 to 16).
void Apply(RealmZoneSerializeToken token, const ZoneLine& line, RealmZoneInfo* zone) {
  RealmZoneInfo scratch;  // a line with no open zone is checked, then dropped
  // A malformed line outside a zone still throws and so fails the whole Read; a well-formed one
  // changes nothing.
  RealmZoneInfo& z = zone ? *zone : scratch;
  switch (token) {
    case RealmZoneSerializeToken::Size:
      line.Need(2);
      z.mSize = {line.Integer<int32_t>(1), line.Integer<int32_t>(2)};
      break;
    case RealmZoneSerializeToken::Seed:
      line.Need(1);
      z.mSeed = line.Integer<int32_t>(1);
      break;
    case RealmZoneSerializeToken::RoomSize:
      line.Need(4);
      z.mMinRoomSize = ReadRoomSize(line, 1);
      z.mMaxRoomSize = ReadRoomSize(line, 2);
      z.mBossRoomSize = ReadRoomSize(line, 3);
      z.mRoomBorderMin = line.Integer<int32_t>(4);
      break;
    case RealmZoneSerializeToken::Corridor:
      line.Need(3);
      z.mCorridorWidthMin = line.Integer<int32_t>(1);
      z.mCorridorWidthMax = line.Integer<int32_t>(2);
      z.mCorridorSplitThreshold = line.Integer<int32_t>(3);
      break;
    case RealmZoneSerializeToken::Environment:
      line.Need(1);
      z.mEnvironmentKind = line.Integer<int32_t>(1);
      break;
    case RealmZoneSerializeToken::BlockSegment:
      line.Need(2);
      z.mEnvironmentBlockSegmentStart = line.Real(1);
      z.mEnvironmentBlockSegmentRange = line.Real(2);
      break;
    case RealmZoneSerializeToken::HueShift:
      line.Need(1);
      z.mHueShift = line.Real(1);
      break;
    case RealmZoneSerializeToken::ID:
      line.Need(1);
      z.mZoneId = line.Integer<int16_t>(1);
      break;
    case RealmZoneSerializeToken::Level:
      line.Need(3);
      z.mBaseLevel = line.Integer<int16_t>(1);
      z.mMaxLevel = line.Integer<int16_t>(2);
      z.mIncrementLevel = line.Integer<int16_t>(3);
      break;
    case RealmZoneSerializeToken::Flags:
      line.Need(1);
      z.mFlags = line.Integer<int32_t>(1);
      break;
    case RealmZoneSerializeToken::Atmosphere: {
      line.Need(1);
      const int32_t count = line.Integer<int32_t>(1);
      if (count < 0) throw TableError(fmt::format("atmosphere count {0} is negative", count));
      // One more than count, because the count itself is an argument: a count of 3 needs 4, with
      // the types in fields 2, 3 and 4. The negative test must come first, or the cast would make
      // a huge number. Adding after the cast also avoids signed overflow.
      line.Need(static_cast<size_t>(count) + 1);
      // A repeated line replaces the earlier list instead of extending it.
      z.mExcludeAtmosphere.clear();
      for (int32_t i = 0; i < count; ++i)
        z.mExcludeAtmosphere.push_back(
            static_cast<RealmAtmosphereType>(line.Integer<int32_t>(2 + static_cast<size_t>(i))));
      break;
    }
    case RealmZoneSerializeToken::Water:
      line.Need(1);
      z.mWaterDepth = line.Integer<int32_t>(1);
      break;
    case RealmZoneSerializeToken::EnemyGroup:
      line.Need(2);
      z.mEnemyGroupA = line.Integer<int16_t>(1);
      z.mEnemyGroupB = line.Integer<int16_t>(2);
      break;
    case RealmZoneSerializeToken::ExtraData:
      line.Need(1);
      z.mExtraData = line.Integer<int32_t>(1);
      break;
    default:
      break;
  }
}

}  // namespace

std::optional<std::vector<RealmZoneInfo>> RealmZoneInfo::Read(std::string_view completeFile,
                                                              std::optional<RealmMapInfo>& mapInfo,
                                                              std::string* error) {
  // Results are gathered in locals, so a failure halfway leaves the caller's mapInfo untouched.
  std::vector<RealmZoneInfo> zones;
  std::optional<RealmZoneInfo> open;
  std::optional<RealmMapInfo> map;
  TextParse::Lines lines(TextParse::WithoutByteOrderMark(completeFile), TextParse::LineEnds::Any);
  std::string_view text;
  int lineNumber = 0;
  try {
    while (lines.Next(text)) {
      ++lineNumber;
      const ZoneLine line(text);
      const auto token = static_cast<RealmZoneSerializeToken>(line.Integer<int32_t>(0));
      switch (token) {
        case RealmZoneSerializeToken::Coordinates: {
          line.Need(2);
          const Int2 at{line.Integer<int32_t>(1), line.Integer<int32_t>(2)};
          // A second Coordinates line before the zone is closed is parsed, but the first position
          // stays.
          if (!open) {
            open.emplace();
            open->mCoordinates = at;
          }
          break;
        }
        case RealmZoneSerializeToken::Nothing:
          if (open) {
            zones.push_back(std::move(*open));
            // Needed because an optional still holds a value after its content is moved out;
            // without the reset the next Coordinates line would not start a new zone.
            open.reset();
          }
          break;
        case RealmZoneSerializeToken::Connector:
          line.Need(2);
          // Searches the closed zones, so a connector naming the zone still open does not find it.
          Connect(zones, line.Integer<int32_t>(1), line.Integer<int32_t>(2));
          break;
        case RealmZoneSerializeToken::Map: {
          line.Need(6);
          RealmMapInfo info;
          info.mMapAssetBundleName = line.Text(1);
          info.mMapAssetName = line.Text(2);
          info.mMapCenter[0] = line.Real(3);
          info.mMapCenter[1] = line.Real(4);
          info.mMapRotation = line.Real(5);
          info.mMapScale = line.Real(6);
          // The last Map line wins.
          map = std::move(info);
          break;
        }
        default:
          // Tokens that Apply does not know are ignored there, though their first field must still
          // parse as an integer.
          Apply(token, line, open ? &*open : nullptr);
          break;
      }
    }
  } catch (const TableError& e) {
    // Lines are counted from 1, and zones closed before the fault are discarded with the rest.
    if (error) *error = fmt::format("line {0}: {1}", lineNumber, e.what());
    return std::nullopt;
  }
  // Without a Map line this empties the caller's mapInfo, so no value from an earlier read
  // remains.
  mapInfo = std::move(map);
  return zones;  // a zone still open at the end is dropped
}

std::optional<std::string> RealmZoneInfo::LayoutError() const { return ZoneLayout::DescriptorError(*this); }

bool RealmZoneInfo::IsAdjacentTo(const RealmZoneInfo& against) const {
  // Being a grid neighbour is not enough: this zone's bit for that side must be set as well. The
  // other zone's bits are not consulted, which gives the same answer both ways as long as links
  // are set in pairs, as Connect does.
  const Int2& at = against.mCoordinates;
  return (at == mCoordinates.west() && (mConnections & ZoneConnection::kWest)) ||
         (at == mCoordinates.east() && (mConnections & ZoneConnection::kEast)) ||
         (at == mCoordinates.south() && (mConnections & ZoneConnection::kSouth)) ||
         (at == mCoordinates.north() && (mConnections & ZoneConnection::kNorth));
}

std::vector<std::vector<int32_t>> RealmZoneInfo::RunFloyd(const std::vector<RealmZoneInfo>& zones) {
  const size_t n = zones.size();
  // -1 stands for "no path known" and remains in the result for zones that cannot reach each
  // other.
  std::vector<std::vector<int32_t>> d(n, std::vector<int32_t>(n, -1));
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) {
      if (i == j) d[i][j] = 0;
      else if (zones[i].IsAdjacentTo(zones[j])) d[i][j] = 1;
    }
  }
  for (size_t k = 0; k < n; ++k) {
    for (size_t i = 0; i < n; ++i) {
      for (size_t j = 0; j < n; ++j) {
        // Both legs must be above 0, which skips unknown legs and the zero diagonal; treating -1
        // as a length would produce false short paths. In a chain 0-1-2 the legs 0-1 and 1-2 are 1
        // each, so with k = 1 the entry for 0 and 2 goes from -1 to 2. The outer loop must stay on
        // k, as each round builds on paths through the earlier zones.
        if (d[i][k] > 0 && d[k][j] > 0 && (d[i][j] < 0 || d[i][k] + d[k][j] < d[i][j])) {
          d[i][j] = d[i][k] + d[k][j];
          // Mirrored at once, as links are taken to run both ways.
          d[j][i] = d[i][j];
        }
      }
    }
  }
  return d;
}

RealmZoneInfo::SegmentationData RealmZoneInfo::PerformSegmentation(const std::vector<RealmZoneInfo>& zones,
                                                                   int32_t seed) {
  // The generator is local and seeded here, so the same zones and seed give the same key zone.
  SeededRandom rng(seed);
  SegmentationData data;
  // Works on a copy; the caller's zones keep their segments.
  data.mZones = zones;
  data.mFloyd = RunFloyd(zones);
  PlaceKeyNodes(data, rng);
  return data;
}

void RealmZoneInfo::PlaceKeyNodes(SegmentationData& data, SeededRandom& rng) {
  // Returns before drawing a number, as an empty list has no valid index.
  if (data.mZones.empty()) return;  // nothing to pick from
  // One key zone, numbered 1.
  const auto pick = static_cast<size_t>(rng.Next(static_cast<int32_t>(data.mZones.size())));
  // The other zones keep the segment they came with, and the distances in mFloyd play no part in
  // the choice.
  data.mZones[pick].mSegment = 1;
}

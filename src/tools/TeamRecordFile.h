#pragma once
// The recorded team files of the team tester: "<player>_<mode>_<chapter>[_...].tmr" in
// the folder RecordTeams beside the application data folder (the data path cut before
// its last "/", "./RecordTeams" for a data path without one).
//
// A file is a Header and a TeamInfo, little-endian, with no length or version field:
//   0   i32  chapter            4   i16  battle mode        6   i32  player id
//   10  f32  total damage       14  i64  time stamp (seconds since 1970, UTC)
//   22  4 team members in their wire layout (1506 bytes each)
//   6046  32 talents of 6 bytes (i32 kind, i16 level); a kind of 0 or less is empty
// 6238 bytes in all. A file of any other size is refused whole: nothing of it is used.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/PawnBattleInfoAggregation.h"
#include "model/TalentInstance.h"

namespace TeamRecord {

inline constexpr std::size_t kTeamMembers = 4;
inline constexpr std::size_t kTalents = 32;
inline constexpr std::size_t kHeaderSize = 22;
inline constexpr std::size_t kFileSize = kHeaderSize +
                                         kTeamMembers * DataStructure::PawnBattleInfoAggregation::kWireSize +
                                         kTalents * DataStructure::TalentInstance::kWireSize;
static_assert(kFileSize == 6238);

inline constexpr std::string_view kFolderName = "RecordTeams";

// One file of the folder; the three numbers come from its name (0 when it does not hold
// them).
struct RecordMeta {
  std::string mFullPath;
  std::string mName;  // the file name without its extension
  int32_t mPlayerID = 0;
  int16_t mBattleMode = 0;
  int32_t mChapter = 0;
};

struct Header {
  int32_t mChapter = 0;
  int16_t mBattleMode = 0;
  int32_t mPlayerID = 0;
  float mTotalDamage = 0.0f;
  int64_t mTimestamp = 0;
};

struct TeamInfo {
  std::array<DataStructure::PawnBattleInfoAggregation, kTeamMembers> mTeam;
  std::array<DataStructure::TalentInstance, kTalents> mTalents;
};

struct Record {
  Header mHeader;
  TeamInfo mTeamInfo;
};

// A file read whole, or why it could not be.
struct LoadResult {
  std::optional<Record> record;
  std::string error;  // shown to the developer; empty when the record was read
};

// The folder the files are listed from, ending in "/" (beside the designer folder's
// "Data": DesignerFolder::Root(), which tests may set).
std::string Folder();

// The entry of one file: name pieces split at "_"; with three or more, the first three
// are the player id, the battle mode and the chapter, all three or none (zeros).
RecordMeta MakeMeta(const std::string& fullPath);
// Every "*.tmr" file of the folder, sorted by name.
std::vector<RecordMeta> List(const std::string& folder);
// Reads the file of an entry; a file of the wrong size, or one that cannot be opened,
// gives no record and a message naming the file.
LoadResult Load(const RecordMeta& meta);
// The record laid out in a byte range of exactly kFileSize bytes, or none.
std::optional<Record> Parse(const std::vector<uint8_t>& bytes);

}  // namespace TeamRecord

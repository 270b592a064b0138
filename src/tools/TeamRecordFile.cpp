/*
 * Finds recorded team files and turns them into records. List makes an entry for each file from
 * its name alone, without opening it; Load later reads the bytes of one entry and passes them to
 * Parse. Failures come back as an empty record with a message, which Load also logs.
 */
#include "tools/TeamRecordFile.h"

#include <filesystem>
#include <span>

#include <fmt/format.h>

#include "net/NetReader.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/TextParse.h"
#include "tools/DesignerFolder.h"

namespace TeamRecord {

std::string Folder() { return Files::Join(DesignerFolder::Root(), kFolderName) + "/"; }

RecordMeta MakeMeta(const std::string& fullPath) {
  RecordMeta meta;
  meta.mFullPath = fullPath;
  meta.mName = std::filesystem::path(fullPath).stem().string();
  Log::Info("TeamTester record: {0}", meta.mName);
  std::vector<std::string_view> pieces;
  const std::string_view name = meta.mName;
  std::size_t start = 0;
  for (;;) {
    // Empty pieces are kept, so positions stay fixed: "12_5_3_x" gives 12, 5 and 3, while "12__3"
    // has an empty mode.
    const std::size_t cut = name.find('_', start);
    pieces.push_back(name.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
    if (cut == std::string_view::npos) break;
    start = cut + 1;
  }
  if (pieces.size() < 3) return meta;
  int32_t player = 0;
  int16_t mode = 0;
  int32_t chapter = 0;
  // Parsed into locals first, so a name with one bad number leaves all three fields of the entry
  // at 0.
  if (TextParse::TryParseExact(pieces[0], player) && TextParse::TryParseExact(pieces[1], mode) &&
      TextParse::TryParseExact(pieces[2], chapter)) {
    meta.mPlayerID = player;
    meta.mBattleMode = mode;
    meta.mChapter = chapter;
  }
  return meta;
}

std::vector<RecordMeta> List(const std::string& folder) {
  std::vector<RecordMeta> records;
  for (const std::string& path : Files::List(folder, "*.tmr")) records.push_back(MakeMeta(path));
  return records;
}

std::optional<Record> Parse(const std::vector<uint8_t>& bytes) {
  if (bytes.size() != kFileSize) return std::nullopt;
  NetReader reader{std::span<const uint8_t>(bytes)};
  try {
    Record record;
    Header& header = record.mHeader;
    // The fields carry no tags, so these reads must keep the order and widths of the file.
    header.mChapter = reader.ReadI32();
    header.mBattleMode = reader.ReadI16();
    header.mPlayerID = reader.ReadI32();
    header.mTotalDamage = reader.ReadF32();
    header.mTimestamp = reader.ReadI64();
    for (DataStructure::PawnBattleInfoAggregation& member : record.mTeamInfo.mTeam) member.Read(reader);
    for (DataStructure::TalentInstance& talent : record.mTeamInfo.mTalents) talent.Read(reader);
    // The members and talents read themselves, so this checks that together they used exactly the
    // bytes given.
    if (reader.Remaining() != 0) return std::nullopt;
    return record;
  } catch (const NetReadPastEnd&) {
    return std::nullopt;
  }
}

LoadResult Load(const RecordMeta& meta) {
  LoadResult result;
  std::vector<uint8_t> bytes;
  std::error_code ec;
  const std::string& name = meta.mName;
  // The error code overload reports a file system failure as false instead of throwing.
  if (!std::filesystem::is_regular_file(meta.mFullPath, ec) || !Files::ReadBytes(meta.mFullPath, bytes)) {
    result.error = fmt::format("记录文件无法读取: {0}", name);
  } else if (bytes.size() != kFileSize) {
    result.error = fmt::format("记录文件损坏: {0} (长度 {1}, 应为 {2})", name, bytes.size(), kFileSize);
  } else if (!(result.record = Parse(bytes))) {
    // Reached when the size is right but Parse refused the content.
    result.error = fmt::format("记录文件损坏: {0}", name);
  }
  if (!result.error.empty()) Log::Warning("TeamTester: {0}", result.error);
  return result;
}

}  // namespace TeamRecord

/*
 * Writes constellation records as tab-separated text, one line per record, and loads such text
 * into the constellation table. Save formats all lines before it writes the file. Both directions
 * report failure by logging it and returning false.
 */
#include "tables/ConstellationLayoutFile.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/TextParse.h"
#include "tables/TableError.h"

std::string ConstellationLayoutFile::PathIn(const std::string& designerRoot) {
  return Files::Join(Files::Join(designerRoot, "Data"), kFileName);
}

// A tab or line break within a comment would add a column or split the record, so these characters
// are dropped, not replaced by spaces.
std::string ConstellationLayoutFile::CleanComment(std::string_view comment) {
  std::string kept;
  kept.reserve(comment.size());
  for (char c : comment)
    if (c != '\t' && c != '\r' && c != '\n') kept += c;
  return std::string(TextParse::Trim(kept));
}

std::string ConstellationLayoutFile::FormatLine(const ConstellationTable::Data& data) {
  // Each count is written before its group, so that a reader knows how many sockets or links
  // follow.
  std::string line = fmt::format("{0}\t{1}\t", data.mKind, data.mSockets.size());
  for (const ConstellationTable::Socket& socket : data.mSockets) {
    line += fmt::format("{0}\t{1}\t", socket.mIsCoreSocket ? 1 : 0, socket.mApplicableElement);
    // Seven significant digits are kept: 0.123456789 is written as 0.1234568.
    for (float v : socket.mPosition) line += fmt::format("{0:.7g}\t", v);
  }
  line += fmt::format("{0}\t", data.mLinks.size());
  for (const ConstellationTable::Link& link : data.mLinks)
    line += fmt::format("{0}\t{1}\t", link.mIndexHead, link.mIndexTail);
  // The marker is written even when there is no comment to follow it.
  line += "//\t";
  if (data.mMeta) line += CleanComment(data.mMeta->mComment);
  return line;
}

bool ConstellationLayoutFile::Save(const std::string& path, const std::vector<ConstellationTable::Data>& records) {
  std::vector<std::string> lines;
  lines.reserve(records.size());
  for (const ConstellationTable::Data& record : records) lines.push_back(FormatLine(record));
  if (!Files::WriteLines(path, lines)) {
    Log::Error("ConstellationLayoutFile: cannot write {0}", path);
    return false;
  }
  return true;
}

bool ConstellationLayoutFile::Load(const std::string& path, bool ignoreMeta) {
  std::string text;
  if (!Files::ReadText(path, text)) {
    Log::Warning("ConstellationLayoutFile: no layout file at {0}", path);
    return false;
  }
  // An exception while parsing becomes false, the same result as an unreadable file; only the log
  // tells them apart, with an error here and a warning above.
  try {
    ConstellationTable().Load(text, ignoreMeta);
  } catch (const std::exception& e) {
    Log::Error("ConstellationLayoutFile: {0}: {1}", path, e.what());
    return false;
  }
  return true;
}

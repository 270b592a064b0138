#include "tables/ConstellationTable.h"

#include <fmt/format.h>

#include "platform/TextParse.h"
#include "tables/TableReader.h"

namespace {

constexpr size_t kSocketColumns = 5;
constexpr size_t kLinkColumns = 2;

// A group count, checked against the fields left so that an absurd count fails the
// line before anything is allocated. A negative count holds no group.
size_t ReadCount(TableReader& row, size_t columnsPerGroup) {
  const size_t column = row.position();
  const int32_t count = row.ReadInt32();
  if (count <= 0) return 0;
  if (static_cast<size_t>(count) * columnsPerGroup > row.remaining()) {
    throw TableError(fmt::format("line {0}, column {1}: count {2} exceeds the {3} fields after it", row.line(), column,
                                 count, row.remaining()));
  }
  return static_cast<size_t>(count);
}

}  // namespace

std::shared_ptr<ConstellationTable::Data> ConstellationTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  const size_t sockets = ReadCount(row, kSocketColumns);
  data->mSockets.resize(sockets);
  for (Socket& socket : data->mSockets) {
    socket.mIsCoreSocket = row.ReadFlag();
    socket.mApplicableElement = row.ReadInt32();
    socket.mPosition = row.ReadFixed<float, 3>(&TableReader::ReadFloat);
  }
  const size_t links = ReadCount(row, kLinkColumns);
  data->mLinks.resize(links);
  for (Link& link : data->mLinks) {
    link.mIndexHead = row.ReadInt32();
    link.mIndexTail = row.ReadInt32();
  }
  if (!row.ignoreMeta()) {
    data->mMeta.emplace();
    // The separator field ("//") behind the last link, then the comment: the rest of the
    // line, spaces inside it kept, blanks around it dropped.
    if (row.HasMore()) {
      const std::string_view separator = row.Next();
      const std::string_view line = row.lineText();
      const size_t end = static_cast<size_t>(separator.data() - line.data()) + separator.size();
      data->mMeta->mComment = std::string(TextParse::Trim(line.substr(end)));
    }
  }
  return data;
}

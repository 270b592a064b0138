#pragma once
// ConstellationTable ("ConstellationData"): the gem constellation layouts, by kind
// (unique): the sockets with their element and place in the picture, and the links
// drawn between sockets. A row is count-prefixed: kind, socket count n, n groups of
// (core flag, element, x, y, z), link count m, m groups of (head, tail), then a
// separator field ("//") and the designer comment, the rest of the line (read when
// wanted; blanks around it are dropped, the spaces inside it kept).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class ConstellationTable : public KeyedTable<ConstellationTable, int32_t> {
 public:
  struct Socket {
    bool mIsCoreSocket = false;
    int32_t mApplicableElement = 0;  // gem element the socket takes
    std::array<float, 3> mPosition{};
  };

  // Indexes into the sockets, as written; not checked against them.
  struct Link {
    int32_t mIndexHead = 0;
    int32_t mIndexTail = 0;
  };

  struct DataMeta {
    std::string mComment;
  };

  struct Data {
    int32_t mKind = 0;
    std::vector<Socket> mSockets;
    std::vector<Link> mLinks;
    std::optional<DataMeta> mMeta;  // present whenever meta was wanted
  };

  static constexpr std::string_view kAsset = "ConstellationData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};

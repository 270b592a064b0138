#pragma once
// ExpeditionPathTable ("ExpeditionPathData"): which path drawing (1-based) the
// expedition map uses on each page. Columns: expedition id, page, path id. A list in
// file order; a repeated expedition and page stays, lookups find the first.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class ExpeditionPathTable : public ListTable<ExpeditionPathTable> {
 public:
  struct Data {
    int32_t mExpeditionID = 0;
    int32_t mPage = 0;
    int32_t mPathID = 0;
  };

  static constexpr std::string_view kAsset = "ExpeditionPathData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static std::shared_ptr<Data> Get(int32_t expeditionId, int32_t page);
};

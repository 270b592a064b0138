#pragma once
// ExpeditionPathTable ("ExpeditionPathData"): which path drawing (1-based) the
// expedition map uses on each page. Columns: expedition id, page, path id. A list in
// file order; a repeated expedition and page stays, lookups find the first.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/Table.h"

class ExpeditionPathTable : public Table {
 public:
  struct Data {
    int32_t mExpeditionID = 0;
    int32_t mPage = 0;
    int32_t mPathID = 0;
  };

  std::string_view assetname() const override { return "ExpeditionPathData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static std::shared_ptr<Data> Get(int32_t expeditionId, int32_t page);
  static const std::vector<std::shared_ptr<Data>>& AllData() { return mData; }
  static void Clear() { mData.clear(); }

 private:
  static inline std::vector<std::shared_ptr<Data>> mData;
};

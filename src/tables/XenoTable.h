#pragma once
// XenoTable ("XenoData"): the Xeno events: each runs between a first and a last second
// of the server clock (both inclusive), has its own currency with name and description
// keys, a shop of goodies bought with that currency, and heroes that get the event's
// bonus. Keyed by xeno kind; keys are unique (a second row of a kind fails the load)
// and enumerate in text order.
//
// Columns: kind (i32), begin and end time (i64), event name key, currency name key,
// currency description key, goody count n (0 to 9), n goodies of price, stock, display
// order (i32) and a merchandise triple; common drop pool count (i32), buff count m and
// m pairs of hero kind and drop pool count (i32). A goody's place in the list is its
// index in the shop and in the event record's purchase counters.
//
// A goody count outside 0 to 9 logs "the xeno with kind <kind> has an illegal goody
// count" and ends this table's load there without an error: the rows above stay, that
// row and every row below it are dropped, and the other tables load as usual.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Defines.h"
#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class XenoTable : public KeyedTable<XenoTable, int32_t> {
 public:
  static constexpr int32_t kMaxGoodies = Defines::MaxXenoGoodyCount;

  struct Goody {
    int32_t mPrice = 0;  // in the event's currency
    int32_t mStock = 0;  // how many times it can be bought
    int32_t mDisplayOrder = 0;
    std::shared_ptr<MerchInfo> mMerchandise = std::make_shared<MerchInfo>();  // type 0: not offered
  };

  struct PawnBuff {
    int32_t mPawnKind = 0;
    int32_t mDropPoolNum = 0;
    std::vector<int32_t> mDropPoolID;  // the text carries no pool ids; stays empty
  };

  struct Data {
    int32_t mKind = 0;
    int64_t mBeginTime = 0;
    int64_t mEndTime = 0;
    std::string mXenoNameKey;
    std::string mMoneyNameKey;
    std::string mMoneyDescKey;
    std::vector<Goody> mGoodies;
    int32_t mCommanDropPoolNum = 0;
    std::vector<PawnBuff> mBuffs;

    // Whether the event runs at `now` (server seconds), both ends included.
    bool IsRunning(int64_t now) const { return mBeginTime <= now && now <= mEndTime; }
  };

  static constexpr std::string_view kAsset = "XenoData";
  static constexpr auto kKey = &Data::mKind;
  // Null, after the log line, for an illegal goody count.
  static std::shared_ptr<Data> ReadRow(TableReader& row);
  // Its own rule: a row that ReadRow refuses ends the load there.
  void Load(std::string_view text, bool ignoreMeta) override;

  // The first event in text order that runs at `now`; null when none does. Where
  // windows overlap the earlier row wins.
  static std::shared_ptr<Data> GetActive(int64_t now);
  // Whether the event exists and runs at `now`.
  static bool IsActive(int32_t kind, int64_t now);
  // The currency's name key; "xeno_money_default_name" for a kind without a row.
  static std::string GetXenoMoneyNameKey(int32_t xeno);
  // The currency's description key; for a kind without a row the same default key as
  // the name, "xeno_money_default_name".
  static std::string GetXenoMoneyDescKey(int32_t xeno);
};

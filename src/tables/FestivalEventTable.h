#pragma once
// FestivalEventTable ("FestivalEventData"): the entries of the festival seasons,
// one per login reward, quest, shop goods and bundle, each naming a row of another
// table by its sub-kind and granting festival points. Four lists in text order, one
// per data type; a row of any other type is read and dropped.
//
// Columns: index, season id (i32); data type, quest tab (i16); sub-kind, reward
// points (i32). The sub-kind names, by type: the index of a festival login reward,
// a quest kind, a market shop goods kind, the kind of a festival bundle.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class FestivalEventTable : public TableBase<FestivalEventTable> {
 public:
  enum class DataType : int16_t {
    LoginData = 1,
    QuestData = 2,
    ShopData = 3,
    BundleData = 4,
    Count = 5,
  };

  struct Data {
    int32_t mIndex = 0;  // sent by the festival's claim requests
    int32_t mSeasonID = 0;
    DataType mDataType = DataType::LoginData;
    int16_t mQuestTab = 0;  // from 1
    int32_t mSubKind = 0;
    int32_t mRewardPoint = 0;
  };

  using Rows = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "FestivalEventData";
  static void ReadLine(TableReader& row);

  // New lists of one season's entries of one type, in text order.
  static Rows GetFestivalDailyList(int32_t seasonId) { return OfSeason(mFestivalDailyList, seasonId); }
  static Rows GetFestivalQuestList(int32_t seasonId) { return OfSeason(mFestivalQuestList, seasonId); }
  static Rows GetFestivalShopList(int32_t seasonId) { return OfSeason(mFestivalShopList, seasonId); }
  static Rows GetFestivalBundleList(int32_t seasonId) { return OfSeason(mFestivalBundleList, seasonId); }
  // The first entry of the season's login, quest or bundle entries whose sub-kind
  // matches; null for any other type (shop entries included) or no match.
  static std::shared_ptr<Data> Get(int16_t dataType, int32_t seasonId, int32_t subKind);
  static void Clear();

 private:
  static Rows OfSeason(const Rows& rows, int32_t seasonId);

  static inline Rows mFestivalDailyList;
  static inline Rows mFestivalQuestList;
  static inline Rows mFestivalShopList;
  static inline Rows mFestivalBundleList;
};

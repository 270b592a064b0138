#pragma once
// RollingBannerTable ("RollingBannerData"): the banners of the castle hub, each with
// the action it starts, a picture per language group, a display order and a window of
// days counted from the account's creation. The list is kept sorted by mOrder
// (banners of equal order keep their text order). A kind given again, in the text or
// from a hot-fix row, replaces that banner in its place without a warning; a new kind
// is appended; the list is sorted again after every hot-fix row.
//
// Columns: kind, action type (an ActionHelper action number), asset, asset for
// traditional Chinese, sub kind, order, first day (below 0: shown every day) and last
// day (inclusive; below 0: no last day).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

enum class SystemLanguage : int32_t;

class RollingBannerTable : public ListTable<RollingBannerTable> {
 public:
  struct Data {
    int32_t mKind = 0;
    int32_t mType = 0;
    std::string mAssetName;
    std::string mAssetName_TW;
    int32_t mSubKind = 0;  // kept with the row; nothing reads it
    int32_t mOrder = 0;
    int32_t mStartDay = 0;
    int32_t mEndDay = 0;

    // mAssetName_TW for traditional Chinese, else mAssetName.
    const std::string& GetAssetName(SystemLanguage language) const;
  };

  using Rows = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "RollingBannerData";
  static constexpr bool kHotfix = true;
  // The line's banner; null when it took the place of the banner of its kind.
  static std::shared_ptr<Data> ReadRow(TableReader& row);
  // Stores the rows, then sorts the list again when there was one.
  void Hotfix(std::string_view line, bool ignoreMeta) override;

  // A new list of the banners to show on a day (the day of service minus the
  // account's creation day), in display order.
  static Rows Get(int32_t dayIndex);

 private:
  friend TableBase<RollingBannerTable>;
  // Sorts the list by mOrder.
  static void Loaded();
};

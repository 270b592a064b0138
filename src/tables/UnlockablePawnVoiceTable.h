#pragma once
// UnlockablePawnVoiceTable ("UnlockablePawnVoiceData"): the hero voice files that play
// only once something is unlocked (the player owns a given hero), listed per voice type
// in file order. Columns: voice file name (text as written), voice type (i16, a voice
// group type: -1 Nothing, 0 Deploy ... 8 Dialogue), unlock feature (i16), requirement
// (i32, the hero kind to own).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "tables/KeyedTable.h"
#include "tables/UnlockablePawnVoice.h"

class UnlockablePawnVoiceTable : public ListTable<UnlockablePawnVoiceTable> {
 public:
  struct Data {
    std::string PawnVoiceFileName;
    int16_t mType = 0;  // the voice type the file is listed under
    UnlockablePawnVoice mFeature = UnlockablePawnVoice::Nothing;
    int32_t mRequirement = 0;
  };

  using List = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "UnlockablePawnVoiceData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The files of a voice type; null (not an empty list) when the type has none. A
  // reload empties the lists it hands out before it forgets them.
  static std::shared_ptr<const List> Get(int16_t type);
  static void Clear();

 private:
  friend class TableBase<UnlockablePawnVoiceTable>;
  static void Added(const std::shared_ptr<Data>& row);

  static inline tsl::ordered_map<int16_t, std::shared_ptr<List>> mDataList;
};

/*
 * Gathers text rows into drop pools, checks how the pools nest, and lists what a pool can give.
 * Both the check and the listing walk embedded options depth first, and each keeps the current
 * path apart from the set of pools it is done with. That separates a real cycle from a pool that
 * is merely named twice.
 */
#include "tables/DropTable.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/Saturate.h"
#include "platform/Log.h"
#include "tables/TableReader.h"

namespace {

// Each pool kind followed by a hyphen: 7-9-7-.
std::string PrintTrace(const std::vector<int32_t>& trace) {
  std::string text;
  for (const int32_t kind : trace) text += std::to_string(kind) + "-";
  return text;
}

void LogCycle(const std::vector<int32_t>& trace) {
  Log::Error("a drop reference cycle is found. trace: {0}", PrintTrace(trace));
}

// Heroes and gear stay separate entries even when combining.
bool Stackable(MerchType type) { return type != MerchType::Pawn && type != MerchType::Gear; }

void MergeDrops(std::vector<std::shared_ptr<MerchInfo>>& list, const MerchInfo& merch, bool combine) {
  if (combine && Stackable(merch.mType)) {
    for (const auto& entry : list) {
      if (entry->mType == merch.mType && entry->mData0 == merch.mData0) {
        // Added in 64 bits, so two large int32 amounts cannot overflow before the sum is brought
        // back into range.
        const int64_t sum = static_cast<int64_t>(entry->mData1) + merch.mData1;
        entry->mData1 = SaturateToInt32(sum);
        return;
      }
    }
  }
  // The list gets its own copy; later merges add to that copy and leave the table's option
  // unchanged.
  list.push_back(std::make_shared<MerchInfo>(merch));
}

// Depth first; `path` holds the pools being gathered, `visited` every pool reached.
void Gather(int32_t kind, bool combine, std::vector<std::shared_ptr<MerchInfo>>& list, std::vector<int32_t>& path,
            std::set<int32_t>& visited) {
  // A failed insert means the pool was reached before. If 7 names 9 and 9 names 7, the second 7 is
  // still on the path and is logged as 7-9-7-. If 8 and 9 both name 10, the second 10 is off the
  // path and is skipped silently.
  if (!visited.insert(kind).second) {
    if (std::find(path.begin(), path.end(), kind) != path.end()) {
      path.push_back(kind);
      LogCycle(path);
      path.pop_back();
    }
    return;
  }
  const auto pool = DropTable::Get(kind);
  if (!pool) return;
  path.push_back(kind);
  for (const auto& option : pool->mOptions) {
    if (option.mIsEmbedded) {
      Gather(option.mPool, combine, list, path, visited);
    } else if (option.mMerch.mType != MerchType::Nothing) {
      MergeDrops(list, option.mMerch, combine);
    }
  }
  path.pop_back();
}

}  // namespace

void DropTable::ReadLine(TableReader& row) {
  const int32_t kind = row.ReadInt32();
  const auto type = row.ReadEnum<DropType>();
  Option option;
  option.mProp = row.ReadInt32();
  // The flag decides the rest of the columns: one pool kind, or four merchandise fields.
  option.mIsEmbedded = row.ReadInt32() != 0;
  if (option.mIsEmbedded) {
    option.mPool = row.ReadInt32();
  } else {
    const int32_t merchType = row.ReadInt32();
    const int32_t data0 = row.ReadInt32();
    const int32_t data1 = row.ReadInt32();
    option.mMerch.Set(merchType, data0, data1);
    option.mVariation = row.ReadInt32();
  }
  const auto pool = GroupOf(kind);
  if (pool->mOptions.empty()) pool->mType = type;  // a new pool: its first row fixes the type
  pool->mOptions.push_back(option);
}

// Runs over complete pools, because a row may name a pool whose own rows come later in the text.
void DropTable::Loaded() {
  std::set<int32_t> checked;
  for (const auto& [kind, pool] : storage()) {
    if (!checked.contains(kind)) CheckPoolReference(kind, {}, checked);
  }
}

// The trace is taken by value, so sibling options each start from the path to their parent.
bool DropTable::CheckPoolReference(int32_t pool, std::vector<int32_t> trace, std::set<int32_t>& checked) {
  if (std::find(trace.begin(), trace.end(), pool) != trace.end()) {
    trace.push_back(pool);
    LogCycle(trace);
    return false;
  }
  const auto data = Get(pool);
  if (!data) {
    Log::Error("A referred drop pool is not found. kind = {0}", pool);
    return false;
  }
  trace.push_back(pool);
  for (const auto& option : data->mOptions) {
    // A pool already verified is sound whatever path leads to it.
    if (!option.mIsEmbedded || checked.contains(option.mPool)) continue;
    if (!CheckPoolReference(option.mPool, trace, checked)) return false;
  }
  // Entered only after every option passed; a pool that fails stays out and is walked again when
  // another pool leads to it.
  checked.insert(pool);
  return true;
}

std::vector<std::shared_ptr<MerchInfo>> DropTable::AllPossibleDrops(int32_t dropId, bool combine) {
  std::vector<std::shared_ptr<MerchInfo>> list;
  std::vector<int32_t> path;
  std::set<int32_t> visited;
  Gather(dropId, combine, list, path, visited);
  return list;
}

/*
 * Loads the event rows with a loop of its own and answers which event runs and what its currency
 * is called. Load clears the table, passes each line with enough fields to ReadRow and stores the
 * result, until the text ends or a row is refused. The lookups go through Get and GetAll on the
 * stored rows; the moment to test against comes from the caller, so nothing here reads a clock.
 */
#include "tables/XenoTable.h"

#include "platform/Log.h"
#include "tables/TableReader.h"

namespace {

constexpr std::string_view kDefaultMoneyKey = "xeno_money_default_name";

}  // namespace

void XenoTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader row(text, ignoreMeta);
  while (row.NextLine()) {
    // A line with too few fields is skipped and the load goes on, unlike a row that ReadRow
    // refuses.
    if (row.count() < kMinFields) continue;
    const auto data = ReadRow(row);
    // Ends this table only: the rows above stay and no error reaches the loader.
    if (!data) return;
    Store(data, false);
  }
}

std::shared_ptr<XenoTable::Data> XenoTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mBeginTime = row.ReadInt64();
  data->mEndTime = row.ReadInt64();
  data->mXenoNameKey = row.ReadString();
  data->mMoneyNameKey = row.ReadString();
  data->mMoneyDescKey = row.ReadString();
  const int32_t goodies = row.ReadInt32();
  // Checked before the resize, since a negative count cast to size_t would ask for an enormous
  // list. The count also decides where the drop pool and buff columns begin.
  if (goodies < 0 || goodies > kMaxGoodies) {
    Log::Error("the xeno with kind {0} has an illegal goody count", data->mKind);
    return nullptr;
  }
  data->mGoodies.resize(static_cast<size_t>(goodies));
  for (Goody& goody : data->mGoodies) {
    goody.mPrice = row.ReadInt32();
    goody.mStock = row.ReadInt32();
    goody.mDisplayOrder = row.ReadInt32();
    goody.mMerchandise = MerchInfo::Read(row);
  }
  data->mCommanDropPoolNum = row.ReadInt32();
  data->mBuffs = row.ReadGroup<PawnBuff>({}, [](TableReader& r) {
    PawnBuff buff;
    buff.mPawnKind = r.ReadInt32();
    buff.mDropPoolNum = r.ReadInt32();
    return buff;
  });
  return data;
}

std::shared_ptr<XenoTable::Data> XenoTable::GetActive(int64_t now) {
  for (const auto& [kind, row] : GetAll()) {
    if (row->IsRunning(now)) return row;
  }
  return nullptr;
}

bool XenoTable::IsActive(int32_t kind, int64_t now) {
  const auto row = Get(kind);
  // An unknown kind has no row and counts as not active.
  return row && row->IsRunning(now);
}

std::string XenoTable::GetXenoMoneyNameKey(int32_t xeno) {
  const auto row = Get(xeno);
  return row ? row->mMoneyNameKey : std::string(kDefaultMoneyKey);
}

std::string XenoTable::GetXenoMoneyDescKey(int32_t xeno) {
  const auto row = Get(xeno);
  return row ? row->mMoneyDescKey : std::string(kDefaultMoneyKey);
}

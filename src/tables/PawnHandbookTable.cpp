/*
 * Turns lines into handbook rows and looks them up in two ways: by hero kind through the keyed
 * storage, and by neighbour through mOrder, which Added extends.
 */
#include "tables/PawnHandbookTable.h"

#include "tables/MerchHelper.h"
#include "tables/TableError.h"
#include "tables/TableReader.h"

std::shared_ptr<PawnHandbookTable::Data> PawnHandbookTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mPawnKind = row.ReadInt32();
  data->mOriginRarity = row.ReadInt16();
  data->mHasDesc = row.ReadInt32() == 1;
  data->mDescLangId = row.ReadString();
  // Taken before the code is consumed, so that a failure to turn it into merchandise is reported
  // at the code's own column.
  const size_t codeColumn = row.position();
  const std::string_view code = row.Next();
  const int32_t amount = row.ReadInt32();
  try {
    data->mMerchInfo = MerchHelper::GetMerchFromStr(code, amount);
  } catch (const TableError& e) {
    throw TableError("line " + std::to_string(row.line()) + ", column " + std::to_string(codeColumn) + ": " + e.what());
  }
  data->mFaction = row.ReadEnum<Faction>();
  // Tested last, so a row that is going to be dropped still has its columns parsed, and a
  // malformed one still throws.
  if (data->mPawnKind < 1) return nullptr;
  return data;
}

void PawnHandbookTable::Added(const std::shared_ptr<Data>& data) { mOrder.push_back(data); }

int16_t PawnHandbookTable::GetOriginRarity(int32_t kind) {
  const std::shared_ptr<Data> data = storage().Get(kind);
  return data ? data->mOriginRarity : int16_t{0};
}

std::shared_ptr<PawnHandbookTable::Data> PawnHandbookTable::GetNextPawnData(int32_t kind, int32_t offset) {
  const size_t count = mOrder.size();
  for (size_t p = 0; p < count; ++p) {
    if (mOrder[p]->mPawnKind != kind) continue;
    // Both ends wrap: among three heroes, the one before index 0 is index 2. A hero listed alone
    // is its own neighbour.
    if (offset == -1) return mOrder[p == 0 ? count - 1 : p - 1];
    if (offset == 1) return mOrder[p + 1 == count ? 0 : p + 1];
    return mOrder[p];
  }
  return nullptr;
}

/*
 * Decodes a shop item from its wire record and gives shop items a sort order.
 */
#include "model/ShopItemInfo.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void ShopItemInfo::Read(NetReader& reader) {
  mItemKind = reader.ReadI32();
  mShopNum = reader.ReadI16();
  mPriceKind = reader.ReadI16();
  mCNY = reader.ReadF64();
  mUSD = reader.ReadF64();
  // Six identifiers of 65 bytes make 390, which with the 24 bytes of numbers above gives the
  // record's 414.
  mProductId = WireRecord::ReadFixedAscii(reader, 65);
  mProductId_CNY = WireRecord::ReadFixedAscii(reader, 65);
  mProductId_AND = WireRecord::ReadFixedAscii(reader, 65);
  mProductId_IOS = WireRecord::ReadFixedAscii(reader, 65);
  mProductId_AND_Brasko = WireRecord::ReadFixedAscii(reader, 65);
  mProductId_IOS_Brasko = WireRecord::ReadFixedAscii(reader, 65);
}

int ShopItemInfo::Compare_Desc(const ShopItemInfo* left, const ShopItemInfo* right) {
  // A null left gives -1, a null right 1 and two nulls 0, so nothing below dereferences null.
  if (left == nullptr || right == nullptr) return (left != nullptr) - (right != nullptr);
  if (left->mShopNum != right->mShopNum) return left->mShopNum < right->mShopNum ? -1 : 1;
  if (left->mItemKind != right->mItemKind) return left->mItemKind < right->mItemKind ? -1 : 1;
  return 0;
}

}  // namespace DataStructure

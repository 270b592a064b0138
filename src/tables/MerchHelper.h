#pragma once
// MerchHelper: merchandise written as a code text, "type_kind" (for example "2_0"
// or "1001_12"), with the amount in a column of its own.

#include <cstdint>
#include <memory>
#include <string_view>

class MerchInfo;

class MerchHelper {
 public:
  // A new triple from a code and an amount. The code is cut at every "_": with two
  // pieces or more the first is the type and the second the kind (decimal i32 each;
  // further pieces are ignored) and the amount goes into mData1; with fewer pieces
  // the triple stays Nothing, 0, 0. A piece that is not an i32 throws a TableError
  // naming it.
  static std::shared_ptr<MerchInfo> GetMerchFromStr(std::string_view code, int32_t amount);
};

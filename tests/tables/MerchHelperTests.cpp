// Merchandise codes ("type_kind" plus an amount) read into a merchandise triple.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tables/MerchHelper.h"
#include "tables/MerchInfo.h"
#include "tables/TableError.h"

namespace {

TEST(MerchHelperTest, CodesGiveTypeKindAndAmount) {
  struct Case {
    std::string code;
    int32_t type, data0, data1;
  };
  const std::vector<Case> cases = {
      {"1001_12", 1001, 12, 5},
      {"2_0", 2, 0, 5},
      {"-3_+7", -3, 7, 5},    // signs as integers take them
      {"21_2_99", 21, 2, 5},  // pieces behind the kind are ignored
      {"2147483647_-2147483648", std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), 5},
      {"21", 0, 0, 0},  // no "_": an empty triple, the amount dropped too
      {"", 0, 0, 0},
      {"null", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::shared_ptr<MerchInfo> merch = MerchHelper::GetMerchFromStr(c.code, 5);
    ASSERT_NE(merch, nullptr);
    EXPECT_EQ(static_cast<int32_t>(merch->mType), c.type);
    EXPECT_EQ(merch->mData0, c.data0);
    EXPECT_EQ(merch->mData1, c.data1);
  }
  // Each call hands out a triple of its own.
  EXPECT_NE(MerchHelper::GetMerchFromStr("2_0", 1), MerchHelper::GetMerchFromStr("2_0", 1));
}

TEST(MerchHelperTest, AMalformedPieceIsATableError) {
  for (const std::string code : {"x_1", "1_y", "_1", "1_", "1.5_2", "2147483648_0", "1 _2", "0x10_1"}) {
    SCOPED_TRACE(code);
    EXPECT_THROW(MerchHelper::GetMerchFromStr(code, 1), TableError);
  }
  try {
    MerchHelper::GetMerchFromStr("1_abc", 1);
    FAIL() << "no error";
  } catch (const TableError& e) {
    EXPECT_NE(std::string(e.what()).find("abc"), std::string::npos) << e.what();
  }
}

}  // namespace

#pragma once
// MerchHelper: the operations on merchandise. A namespace that each library reopens
// for the operations whose types it owns, as ServerRequest is: here the ones the tables
// need, merchandise written as a code text, "type_kind" (for example "2_0" or
// "1001_12") with the amount in a column of its own, and the names of the currency-like
// types; the player data model adds what reads the account (model/MerchHelperAccount.h).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class MerchInfo;
enum class MerchType : int32_t;

namespace MerchHelper {

// A new triple from a code and an amount. The code is cut at every "_": with two pieces
// or more the first is the type and the second the kind (decimal i32 each; further
// pieces are ignored) and the amount goes into mData1; with fewer pieces the triple
// stays Nothing, 0, 0. A piece that is not an i32 throws a TableError naming it.
std::shared_ptr<MerchInfo> GetMerchFromStr(std::string_view code, int32_t amount);
// The localised name of a currency-like reward type; empty for every other type.
std::string GetLocalizeResourceName(MerchType merchType);
// The localised name of summon resource `index` ("summon_resource_{index}") alone: its
// text keeps a slot for the amount that reward lines fill in ("Summon Scroll {0}"),
// left out here, with the spaces around it.
std::string SummonResourceName(int32_t index);

}  // namespace MerchHelper

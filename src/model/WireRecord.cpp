/*
 * Holds the wire forms that records share: fixed text, checked list counts, the merchandise triple
 * and the common reward. A count passes through CheckCount before a list is sized, and the
 * elements are then read one after another.
 */
#include "model/WireRecord.h"

#include "net/StringHelper.h"
#include "platform/Log.h"

// The last argument selects two-byte units; ReadFixedAscii passes false for single bytes.
std::string WireRecord::ReadFixedText(NetReader& reader, int32_t units) {
  return StringHelper::ReadFixedLengthString(reader, units, true);
}

std::string WireRecord::ReadFixedAscii(NetReader& reader, int32_t bytes) {
  return StringHelper::ReadFixedLengthString(reader, bytes, false);
}

std::size_t WireRecord::CheckCount(const NetReader& reader, int64_t count, std::size_t elementBytes,
                                   std::size_t capacity) {
  if (count < 1) return 0;
  const auto n = static_cast<uint64_t>(count);
  // An element size of 0 counts as 1, which keeps the divisions below defined.
  const std::size_t each = elementBytes == 0 ? 1 : elementBytes;
  const bool overCapacity = n > capacity;
  // Dividing the bytes left, rather than multiplying the count, cannot overflow. With 30 bytes
  // left and 12 per element, 30 / 12 is 2, so a count of 3 fails.
  const bool overBytes = n > reader.Remaining() / each;
  if (overCapacity || overBytes) {
    // A capacity of -1 in the log means that the caller set no limit.
    Log::Warning("wire list of {0} elements does not fit: capacity {1}, {2} bytes left", count,
                 capacity == std::numeric_limits<std::size_t>::max() ? -1 : static_cast<int64_t>(capacity),
                 reader.Remaining());
    // Saturated, so that a huge count still reports a size past the end.
    const std::size_t wanted = n > reader.Size() / each ? reader.Size() + 1 : static_cast<std::size_t>(n) * each;
    throw NetReadPastEnd(reader.Position(), wanted, reader.Size());
  }
  return static_cast<std::size_t>(n);
}

void WireRecord::Read(NetReader& reader, MerchInfo& merch) {
  const int32_t type = reader.ReadI32();
  const int32_t data0 = reader.ReadI32();
  const int32_t data1 = reader.ReadI32();
  merch.Set(type, data0, data1);
}

std::vector<MerchInfo> WireRecord::ReadMerchList(NetReader& reader, int64_t count) {
  static constexpr std::size_t kMerchBytes = 12;
  // CheckCount runs before the vector is built, so a count that does not fit throws without
  // allocating. Each triple takes three i32, hence 12 bytes.
  std::vector<MerchInfo> list(CheckCount(reader, count, kMerchBytes));
  for (MerchInfo& merch : list) Read(reader, merch);
  return list;
}

void WireRecord::Write(NetPacket& packet, const MerchInfo& merch) {
  packet.Push(static_cast<int32_t>(merch.mType));
  packet.Push(merch.mData0);
  packet.Push(merch.mData1);
}

void WireRecord::Read(NetReader& reader, CommonReward& reward) {
  reward.mAccountExp = reader.ReadI32();
  reward.mMoney0 = reader.ReadI32();
  reward.mPawnExp = reader.ReadI64();
}

std::vector<MerchInfo> WireRecord::ConvertToMerchlist(const CommonReward& reward) {
  std::vector<MerchInfo> list;
  auto add = [&list](MerchType type, int32_t amount) {
    MerchInfo& merch = list.emplace_back();
    merch.Set(static_cast<int32_t>(type), 0, amount);
  };
  // The list order differs from the wire order: money is read second but listed last.
  if (reward.mAccountExp > 0) add(MerchType::AccountExp, reward.mAccountExp);
  if (reward.mPawnExp > 0) add(MerchType::PawnExp, static_cast<int32_t>(reward.mPawnExp));
  if (reward.mMoney0 > 0) add(MerchType::Money0, reward.mMoney0);
  return list;
}

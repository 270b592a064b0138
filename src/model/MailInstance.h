#pragma once
// MailInstance: a mail with four attachment places (an empty place has type Nothing).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/MailStatusFlags.h"
#include "model/MailType.h"
#include "tables/MerchInfo.h"

class NetReader;

namespace DataStructure {

class MailInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 652;

  void Read(NetReader& reader);

  // Attachments still to take.
  bool Obtainable() const { return (mStatus & static_cast<int16_t>(MailStatusFlags::Obtainable)) != 0; }
  bool IsRead() const { return (mStatus & static_cast<int16_t>(MailStatusFlags::YetRead)) == 0; }

  int32_t mID = 0;
  MailType mType{};
  int32_t mData0 = 0;      // first parameter of the mail type
  int32_t mData1 = 0;      // second parameter
  int16_t mStatus = 0;     // MailStatusFlags bits
  int64_t mTimestamp = 0;  // time sent
  std::string mTitle;
  std::string mText;
  std::array<MerchInfo, 4> mAttachments;
};

}  // namespace DataStructure

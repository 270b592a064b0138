/*
 * Reads a guild record from the wire and copies one guild over another while keeping the target's
 * war points.
 */
#include "model/GuildInfo.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void GuildInfo::Read(NetReader& reader) {
  mID = reader.ReadI32();
  mLevel = reader.ReadI16();
  mHeader = reader.ReadI32();
  mNumber = reader.ReadU16();
  mNeedCheck = reader.ReadBool();
  mLimit = reader.ReadU16();
  mIcon = reader.ReadI16();
  mLastResign = reader.ReadI64();
  mCreateTime = reader.ReadI64();
  mLastRecruitTime = reader.ReadI64();
  mLastGetExp = reader.ReadI64();
  mExp = reader.ReadI32();
  mGuildWarSeason = reader.ReadI32();
  mGuildWarPoints = reader.ReadI32();
  mGuildWarPointsUpdateTime = reader.ReadI64();
  // The three texts fill fixed fields of 34, 122 and 302 bytes, which with the 69 bytes before
  // them make 527.
  mName = WireRecord::ReadFixedText(reader, 17);
  mIntro = WireRecord::ReadFixedText(reader, 61);
  mPronouncement = WireRecord::ReadFixedText(reader, 151);
}

void GuildInfo::Assign(const GuildInfo& other) {
  // Saved first because the whole-object copy below overwrites them: with 50 points here and 80 in
  // the other guild, 50 remain.
  const int32_t points = mGuildWarPoints;
  const int64_t pointsTime = mGuildWarPointsUpdateTime;
  *this = other;
  mGuildWarPoints = points;
  mGuildWarPointsUpdateTime = pointsTime;
}

}  // namespace DataStructure

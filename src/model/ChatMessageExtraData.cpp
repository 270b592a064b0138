/*
 * Picks the extra-data class for a chat line's type and moves its fields to and from the wire.
 * Create makes an empty object, which the caller then fills with Read or sends with Write.
 */
#include "model/ChatMessageExtraData.h"

#include <algorithm>

#include "model/WireRecord.h"
#include "net/NetPacket.h"
#include "net/NetReader.h"
#include "platform/Log.h"

namespace DataStructure {

std::unique_ptr<ChatMessageExtraData> ChatMessageExtraData::Create(ChatMessageExtraType type) {
  switch (type) {
    case ChatMessageExtraType::None:
      return std::make_unique<ChatMessageExtraData_None>();
    case ChatMessageExtraType::Recruit:
      return std::make_unique<ChatMessageExtraData_Recruit>();
    case ChatMessageExtraType::ShareTeam:
      return std::make_unique<ChatMessageExtraData_ShareTeam>();
    case ChatMessageExtraType::SharePawn:
      return std::make_unique<ChatMessageExtraData_SharePawn>();
  }
  // Reached by a number that no enumerator names, such as 7 cast from the wire.
  return nullptr;
}

void ChatMessageExtraData_Recruit::Read(NetReader& reader) {
  mGuild = reader.ReadI32();
  mIntroduction = WireRecord::ReadFixedText(reader, 61);
}

void ChatMessageExtraData_Recruit::Write(NetPacket& packet) const {
  packet.Push(mGuild);
  packet.Push(mIntroduction);
}

void ChatMessageExtraData_ShareTeam::Read(NetReader& reader) {
  mTeamId = reader.ReadI32();
  mTeamPower = reader.ReadF32();
  mPawnCnt = reader.ReadI16();
  if (mPawnCnt < 0) Log::Warning("shared team with a hero count of {0}: no team is shown", mPawnCnt);
  // The count is checked before any id is stored, so the loop stays within the four places. Places
  // from n on keep their earlier values.
  const std::size_t n = WireRecord::CheckCount(reader, mPawnCnt, sizeof(int32_t), kPlaces);
  for (std::size_t i = 0; i < n; ++i) mPawnIds[i] = reader.ReadI32();
}

std::optional<std::span<const int32_t>> ChatMessageExtraData_ShareTeam::HeroIds() const {
  // A count of 0 gives an empty span, not nullopt. The span points into mPawnIds, so it must not
  // outlive this object.
  if (mPawnCnt < 0 || static_cast<std::size_t>(mPawnCnt) > kPlaces) return std::nullopt;
  return std::span<const int32_t>(mPawnIds).first(static_cast<std::size_t>(mPawnCnt));
}

void ChatMessageExtraData_ShareTeam::Write(NetPacket& packet) const {
  // A count of -1 is written as 0 and 7 as 4.
  const auto n = static_cast<int16_t>(std::clamp<int16_t>(mPawnCnt, 0, static_cast<int16_t>(kPlaces)));
  packet.Push(mTeamId);
  packet.Push(mTeamPower);
  packet.Push(n);
  for (int16_t i = 0; i < n; ++i) packet.Push(mPawnIds[static_cast<std::size_t>(i)]);
}

void ChatMessageExtraData_SharePawn::Read(NetReader& reader) { mPawnId = reader.ReadI32(); }

void ChatMessageExtraData_SharePawn::Write(NetPacket& packet) const { packet.Push(mPawnId); }

}  // namespace DataStructure

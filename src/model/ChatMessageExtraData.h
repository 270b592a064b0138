#pragma once
// ChatMessageExtraData: what a chat line carries after its text, one class per
// ChatMessageExtraType. Each reads the server's form and writes the client's form; the
// two differ only where a text is involved (a fixed field read, a counted text written).

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "model/ChatMessageExtraType.h"

class NetReader;
class NetPacket;

namespace DataStructure {

class ChatMessageExtraData {
 public:
  virtual ~ChatMessageExtraData() = default;
  virtual void Read(NetReader& reader) = 0;
  virtual void Write(NetPacket& packet) const = 0;
  // The type whose class this is.
  virtual ChatMessageExtraType type() const = 0;

  // A new object of the class that the type names; none for a type without one.
  static std::unique_ptr<ChatMessageExtraData> Create(ChatMessageExtraType type);
};

// No extra data.
class ChatMessageExtraData_None final : public ChatMessageExtraData {
 public:
  void Read(NetReader&) override {}
  void Write(NetPacket&) const override {}
  ChatMessageExtraType type() const override { return ChatMessageExtraType::None; }
};

// A guild's recruitment notice: i32 guild, then the introduction (utf16[61] read, a
// counted text written).
class ChatMessageExtraData_Recruit final : public ChatMessageExtraData {
 public:
  void Read(NetReader& reader) override;
  void Write(NetPacket& packet) const override;
  ChatMessageExtraType type() const override { return ChatMessageExtraType::Recruit; }

  int32_t mGuild = 0;
  std::string mIntroduction;
};

// A shared team: i32 team id, f32 team power, i16 count, then that many i32 hero ids.
// The team has four places: a count above 4 cannot be held and fails the read like a
// read past the end; a negative count reads no ids and leaves a record that shows no
// team (HeroIds refuses it).
class ChatMessageExtraData_ShareTeam final : public ChatMessageExtraData {
 public:
  static constexpr std::size_t kPlaces = 4;

  void Read(NetReader& reader) override;
  // The count written is mPawnCnt kept within 0 to 4, so it always matches the ids that
  // follow it.
  void Write(NetPacket& packet) const override;
  ChatMessageExtraType type() const override { return ChatMessageExtraType::ShareTeam; }
  // The first mPawnCnt ids; none for a count outside 0 to 4, which no team can have.
  std::optional<std::span<const int32_t>> HeroIds() const;

  int32_t mTeamId = 0;
  float mTeamPower = 0;
  int16_t mPawnCnt = 0;
  std::array<int32_t, kPlaces> mPawnIds{};
};

// A shared hero: i32 hero id.
class ChatMessageExtraData_SharePawn final : public ChatMessageExtraData {
 public:
  void Read(NetReader& reader) override;
  void Write(NetPacket& packet) const override;
  ChatMessageExtraType type() const override { return ChatMessageExtraType::SharePawn; }

  int32_t mPawnId = 0;
};

}  // namespace DataStructure

#pragma once
// XarenaMatchStart: the two replies that bring a rival's teams and a started match
// (XarenaGetParticipantTeams 3473, XarenaBattleStart 3476), read whole before anything
// changes, and the set-up of the three-round match from the started one. Main thread only.

#include <array>
#include <cstdint>
#include <optional>

#include "model/PawnInstance.h"
#include "model/XarenaAggregation.h"

class NetReader;

struct XarenaParticipantTeams {
  static constexpr int32_t kTeams = 3;
  static constexpr int32_t kMembers = 4;
  int32_t result = 0;  // negative: the rival changed; nothing else was sent
  std::array<int32_t, kTeams> powers{};
  std::array<std::array<DataStructure::PawnInstance, kMembers>, kTeams> teams{};

  // Null (logged) when the reply is cut short.
  static std::optional<XarenaParticipantTeams> Read(NetReader& reader);
};

struct XarenaBattleStartReply {
  int32_t error = 0;  // not 0: refused; nothing else was sent
  int32_t chapter = 0;
  DataStructure::XarenaAggregation target;
  DataStructure::XarenaAggregation self;

  // Null (logged) when the reply is cut short.
  static std::optional<XarenaBattleStartReply> Read(NetReader& reader);
};

class XarenaMatchStart {
 public:
  // Fills the battle record with both sides' three teams and talents, the rival as the
  // opponent and the Xarena mode with the chapter; clears the mode's round results;
  // keeps the rank and the two sides in the Xarena cache; then goes on to round one.
  static void Begin(const XarenaBattleStartReply& reply);
};

#pragma once
// The messages a transcript can name: each server message with a body description
// (the record the handler reads, or a body listed in TranscriptMessages.cpp), and the
// client's requests that the runner decodes back into names and fields. A message is
// looked up by its name (PlayerMessageList.inc) or by its number.
//
// Adding a message: give its body a Reflect specialisation (the record's own fields for
// a record of src/model, checked by the round trip in tests/state) and one line in the
// table of TranscriptMessages.cpp.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/PlayerMessage.h"
#include "support/WireReflect.h"

struct TranscriptMessage {
  PlayerMessage id;
  std::string_view name;
  // The whole frame, header included, of a message whose fields are written as a record
  // value ({name=value ...}); fields left out keep their defaults. Throws WireValueError.
  std::function<std::vector<uint8_t>(const WireValue& fields)> encode;
  // The body's fields as `name=value ...`; throws NetReadPastEnd for a body too short and
  // WireValueError for bytes left over.
  std::function<std::string(std::span<const uint8_t> body)> decode;
};

// A message the server sends, by name or decimal number; null when none is described.
const TranscriptMessage* FindServerMessage(std::string_view nameOrNumber);
// A request the client sends, by identifier; null when none is described.
const TranscriptMessage* FindClientMessage(PlayerMessage id);
// The identifier of a name or a decimal number of the message list; Nothing when it is
// neither.
PlayerMessage ParseMessageId(std::string_view nameOrNumber);
// The server messages described, in identifier order (for docs and errors).
std::vector<const TranscriptMessage*> ServerMessages();

// Bytes as lower-case hexadecimal, two digits each.
std::string HexOf(std::span<const uint8_t> bytes);

// The frame (header included) of a message and body.
std::vector<uint8_t> FrameOf(PlayerMessage id, std::span<const uint8_t> body);

struct TranscriptStep;
// The frame of a step `raw MESSAGE HEX` (HEX `-` for no body); id is set to its message.
// Throws WireValueError for a malformed step.
std::vector<uint8_t> RawStepFrame(const TranscriptStep& step, PlayerMessage& id);

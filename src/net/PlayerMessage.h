#pragma once
// Message identifiers of the client-server protocol, sent as u16 in the frame header.
// Request and reply of one exchange share an identifier; a message the server pushes
// unasked has one of its own. GuildPointUpdate and GearFeed share 3050: whichever
// handler holds 3050 at the time receives it.

#include <cstdint>
#include <string_view>

enum class PlayerMessage : int32_t;

// The identifier's name for logs. 3050 reads "GuildPointUpdate/GearFeed", since the number
// alone cannot tell which of the two it is; a number no message carries reads "Unknown".
std::string_view PlayerMessageName(PlayerMessage id);

enum class PlayerMessage : int32_t {
#define PLAYER_MESSAGE(name, value) name = value,
#define PLAYER_MESSAGE_SHARED(first, second, value) first = value, second = value,
#include "net/PlayerMessageList.inc"
#undef PLAYER_MESSAGE_SHARED
#undef PLAYER_MESSAGE
};

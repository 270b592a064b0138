#pragma once
// The sending path the request builders of every library share; only their sources
// include it, so callers of the requests see none of it.
//
// Most builders are one call of Request: the identifier, the blocker, then the fields
// in wire order.
//
//   void ServerRequest::AvatarUpdate(int32_t kind) { Request(PlayerMessage::AvatarUpdate, Block::Animated, kind); }

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

#include "net/NetPacket.h"
#include "net/PlayerMessage.h"
#include "net/ServerRequest.h"

namespace ServerRequest {

enum class Block { None, Animated, Plain };

// The blocker a request opens once it was sent, bound to the reply it awaits: by
// default the reply that carries the request's own identifier.
struct Blocker {
  Blocker(Block kind) : mKind(kind) {}  // NOLINT: a plain Block converts
  Blocker(Block kind, PlayerMessage until) : mKind(kind), mUntil(until) {}

  Block mKind;
  PlayerMessage mUntil = PlayerMessage::Nothing;  // Nothing: the request's identifier
};

// Finishes the packet, sends it on the world connection and, when asked, opens the
// blocker bound to `until`. False when nothing was sent.
bool Send(NetPacket& packet, Block block = Block::None, PlayerMessage until = PlayerMessage::Nothing);

// A packet as NetPacket::Create(id) makes it, on the storage of one sent before when
// one was given back; GivePacket keeps a sent packet's storage for the next request. A
// request sent while another is being built takes a packet of its own.
NetPacket TakePacket(PlayerMessage id);
void GivePacket(NetPacket&& packet);

// A field is a value the packet pushes at its wire width, anything that writes itself
// into a packet (a record, one of the repetitions below), or a function that pushes a
// body into it.
template <class Field>
void PushField(NetPacket& packet, const Field& field) {
  if constexpr (requires { field.Write(packet); }) field.Write(packet);
  else if constexpr (std::is_invocable_v<const Field&, NetPacket&>) field(packet);
  else packet.Push(field);
}

// The repetitions a field list may hold, each written element by element.
template <class T>
struct UncountedField {
  std::span<const T> mValues;
  void Write(NetPacket& packet) const {
    for (const T& value : mValues) PushField(packet, value);
  }
};
template <class Count, class T>
struct CountedField {
  std::span<const T> mValues;
  void Write(NetPacket& packet) const {
    packet.Push(static_cast<Count>(mValues.size()));
    for (const T& value : mValues) PushField(packet, value);
  }
};
template <class T>
struct FixedField {
  std::span<const T> mValues;
  std::size_t mCount;
  void Write(NetPacket& packet) const {
    for (std::size_t i = 0; i < mCount; ++i) PushField(packet, i < mValues.size() ? mValues[i] : T{});
  }
};

// The element type of a span, array or vector the repetitions below take.
template <class Range>
using ElementOf = std::remove_cvref_t<decltype(*std::data(std::declval<const Range&>()))>;

// Every element, with no count: the receiver reads to the end of the message.
template <class Range>
UncountedField<ElementOf<Range>> Uncounted(const Range& values) {
  return {std::span<const ElementOf<Range>>(values)};
}
// The element count as Count, then every element.
template <class Count, class Range>
CountedField<Count, ElementOf<Range>> Counted(const Range& values) {
  return {std::span<const ElementOf<Range>>(values)};
}
// Exactly count elements; an element past the end of values is 0.
template <class Range>
FixedField<ElementOf<Range>> Fixed(const Range& values, std::size_t count) {
  return {std::span<const ElementOf<Range>>(values), count};
}

// The i16 count of the entries present, then each one's id (its id(), or its mID for a
// record); null entries are left out of both, so the count always matches the ids.
template <class T>
struct PresentIdsField {
  std::span<const T* const> mEntries;
  static auto IdOf(const T& entry) {
    if constexpr (requires { entry.id(); }) return entry.id();
    else return entry.mID;
  }
  void Write(NetPacket& packet) const {
    int16_t count = 0;
    for (const T* entry : mEntries)
      if (entry != nullptr) ++count;
    packet.Push(count);
    for (const T* entry : mEntries)
      if (entry != nullptr) packet.Push(IdOf(*entry));
  }
};
template <class T>
PresentIdsField<T> PresentIds(std::span<const T* const> entries) {
  return {entries};
}

// Builds the message `id` of the fields in order, sends it and opens the blocker.
// False when nothing was sent.
template <class... Fields>
bool Request(PlayerMessage id, Blocker blocker, const Fields&... fields) {
  NetPacket packet = TakePacket(id);
  (PushField(packet, fields), ...);
  const bool sent = Send(packet, blocker.mKind, blocker.mUntil == PlayerMessage::Nothing ? id : blocker.mUntil);
  GivePacket(std::move(packet));
  return sent;
}

}  // namespace ServerRequest

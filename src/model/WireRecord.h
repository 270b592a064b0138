#pragma once
// WireRecord: the reading and writing rules that every wire record shares.
//
// A record is a plain field holder of the namespace DataStructure whose Read consumes
// exactly its fields, little-endian, in the order it declares them, and validates no
// value. Fixed arrays carry no count on the wire and are filled in index order; nested
// records read themselves. A list is a count followed by that many records: its reader
// checks the count against the bytes left (and against a fixed capacity where the
// destination has one) before it allocates, so a count the message cannot hold fails as
// the read past the end it would become (NetReadPastEnd, which the connection treats as
// a broken stream) instead of reserving memory or writing past an array.
//
// Fixed text fields sent by the server (utf16[N], ascii[N]) are cut at their first NUL;
// texts the client writes are always counted (a u16 byte count, then the bytes).
//
// The shape every record follows: a class of the namespace DataStructure with public
// m-prefixed fields, fixed arrays as std::array and nested records by value (so copies
// are deep), static constexpr kWireSize (its bytes on the wire; for a record with a
// counted tail, the bytes without it), void Read(NetReader&), and, for records sent in
// requests, a writer taking the NetPacket under construction.
//
// The merchandise triple and the common reward are table types; their wire forms are
// here, beside the other shared forms.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "net/NetPacket.h"
#include "net/NetReader.h"
#include "tables/CommonReward.h"
#include "tables/MerchInfo.h"

class WireRecord {
 public:
  // One value of the wire notation, chosen by its C++ type (i8 to i64, u8 to u64, f32,
  // f64, bool, and char as a char32_t code point).
  template <class T>
  static T ReadValue(NetReader& reader);

  // T[n]: n values back to back, no count.
  template <class T, std::size_t N>
  static void ReadArray(NetReader& reader, std::array<T, N>& values) {
    for (T& v : values) v = ReadValue<T>(reader);
  }
  // The same values written in index order, with the same widths.
  template <class T, std::size_t N>
  static void WriteArray(NetPacket& packet, const std::array<T, N>& values) {
    for (const T& v : values) packet.Push(v);
  }
  // R[n]: n nested records back to back.
  template <class R, std::size_t N>
  static void ReadRecords(NetReader& reader, std::array<R, N>& records) {
    for (R& r : records) Read(reader, r);
  }

  // utf16[N]: 2N bytes, the text before the first NUL unit.
  static std::string ReadFixedText(NetReader& reader, int32_t units);
  // ascii[N]: N bytes, the text before the first NUL byte.
  static std::string ReadFixedAscii(NetReader& reader, int32_t bytes);

  // Checks a count read from the wire before anything is allocated for it. A count
  // below 1 stands for no elements. A count above capacity, or whose elements (each at
  // least elementBytes long) cannot fit in the bytes the reader has left, throws
  // NetReadPastEnd and logs the count. Returns the count as a size.
  static std::size_t CheckCount(const NetReader& reader, int64_t count, std::size_t elementBytes,
                                std::size_t capacity = std::numeric_limits<std::size_t>::max());

  // The fewest bytes a record of type R occupies on the wire: its kWireSize.
  template <class R>
  static constexpr std::size_t MinWireSize() {
    return static_cast<std::size_t>(R::kWireSize);
  }

  // count records of type R back to back.
  template <class R>
  static std::vector<R> ReadList(NetReader& reader, int64_t count) {
    const std::size_t n = CheckCount(reader, count, MinWireSize<R>());
    std::vector<R> list(n);
    for (R& r : list) r.Read(reader);
    return list;
  }
  // A list with its own count in front: i16 in most messages, i32 in some.
  template <class R>
  static std::vector<R> ReadI16List(NetReader& reader) {
    return ReadList<R>(reader, reader.ReadI16());
  }
  template <class R>
  static std::vector<R> ReadI32List(NetReader& reader) {
    return ReadList<R>(reader, reader.ReadI32());
  }

  // Any record with its own Read.
  template <class R>
  static void Read(NetReader& reader, R& record) {
    record.Read(reader);
  }
  // MerchInfo (12 bytes): i32 type, i32 data0, i32 data1; any type number is kept.
  static void Read(NetReader& reader, MerchInfo& merch);
  static void Write(NetPacket& packet, const MerchInfo& merch);
  // count MerchInfo triples back to back, the count checked first.
  static std::vector<MerchInfo> ReadMerchList(NetReader& reader, int64_t count);
  // CommonReward (16 bytes): i32 account experience, i32 money, i64 hero experience.
  static void Read(NetReader& reader, CommonReward& reward);
  // The reward as merchandise: account experience, then hero experience (as a 32-bit
  // amount), then money, each only when above 0.
  static std::vector<MerchInfo> ConvertToMerchlist(const CommonReward& reward);
};

template <class T>
T WireRecord::ReadValue(NetReader& reader) {
  if constexpr (std::is_same_v<T, bool>) {
    return reader.ReadBool();
  } else if constexpr (std::is_same_v<T, char32_t>) {
    return reader.ReadChar();
  } else if constexpr (std::is_same_v<T, int8_t>) {
    return reader.ReadI8();
  } else if constexpr (std::is_same_v<T, uint8_t>) {
    return reader.ReadU8();
  } else if constexpr (std::is_same_v<T, int16_t>) {
    return reader.ReadI16();
  } else if constexpr (std::is_same_v<T, uint16_t>) {
    return reader.ReadU16();
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return reader.ReadI32();
  } else if constexpr (std::is_same_v<T, uint32_t>) {
    return reader.ReadU32();
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return reader.ReadI64();
  } else if constexpr (std::is_same_v<T, uint64_t>) {
    return reader.ReadU64();
  } else if constexpr (std::is_same_v<T, float>) {
    return reader.ReadF32();
  } else if constexpr (std::is_same_v<T, double>) {
    return reader.ReadF64();
  } else {
    static_assert(sizeof(T) == 0, "no wire form for this type");
  }
}

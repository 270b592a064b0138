#pragma once
// A little-endian reader over one received frame (or any byte range), with one typed
// read per field of the wire notation. Every read is bounded by the end of the range: a
// read that would pass it throws NetReadPastEnd and leaves the position where it was.
// The connection that dispatched the frame catches it and closes itself.
//
// The reader does not own the bytes; they must outlive it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

// Thrown by a read that would run past the end of the frame.
class NetReadPastEnd : public std::runtime_error {
 public:
  NetReadPastEnd(std::size_t position, std::size_t wanted, std::size_t size);
};

class NetReader {
 public:
  explicit NetReader(std::span<const uint8_t> bytes) : mBytes(bytes) {}

  bool ReadBool();     // bool: true when not 0
  uint8_t ReadU8();    // u8
  int8_t ReadI8();     // i8
  uint16_t ReadU16();  // u16
  int16_t ReadI16();   // i16
  uint32_t ReadU32();  // u32
  int32_t ReadI32();   // i32
  uint64_t ReadU64();  // u64
  int64_t ReadI64();   // i64
  float ReadF32();     // f32
  double ReadF64();    // f64
  // char: one UTF-8 character, 1 to 4 bytes; returns its code point. A malformed
  // sequence reads as U+FFFD and consumes its lead byte and the continuation bytes that
  // follow it; a sequence cut by the end of the frame throws.
  char32_t ReadChar();
  // The next count bytes, as a view into the frame.
  std::span<const uint8_t> ReadBytes(std::size_t count);
  void Skip(std::size_t count);

  std::size_t Position() const { return mPosition; }
  std::size_t Size() const { return mBytes.size(); }
  std::size_t Remaining() const { return mBytes.size() - mPosition; }

 private:
  // The next count bytes, advancing past them; throws when fewer remain.
  const uint8_t* Take(std::size_t count);
  template <class T>
  T ReadLittleEndian();

  std::span<const uint8_t> mBytes;
  std::size_t mPosition = 0;
};

#pragma once
// A growable byte buffer: the content is the first Size() bytes of Base(). Owned by
// whoever made it (a packet being built, a connection's receive buffer).

#include <cstdint>
#include <span>
#include <vector>

class NetBuffer {
 public:
  // Appends the first len bytes of bytes. The array grows to exactly Size() + len bytes
  // when it is too short, so a buffer that is only pushed to holds exactly its content.
  // Throws std::out_of_range when len is negative or more than bytes holds, and
  // std::length_error when the size would pass the largest i32.
  void Push(std::span<const uint8_t> bytes, int32_t len);
  // Removes the first min(len, Size()) bytes (none for len <= 0) and moves the rest to the
  // front; the array keeps its length.
  void Pop(int32_t len);
  // Replaces the array with an empty one.
  void Clear();
  // Empties the array but keeps its storage, so refilling it up to the size it had
  // allocates nothing.
  void Rewind() {
    mLength = 0;
    mSize = 0;
  }

  // The array; its first Size() bytes are the content. Valid until the next Push or Clear.
  std::span<const uint8_t> Base() const { return {mStorage.data(), static_cast<std::size_t>(mLength)}; }
  int32_t Size() const { return mSize; }

 protected:
  // Writable pointer to the array, for headers patched in place.
  uint8_t* MutableData() { return mStorage.data(); }

 private:
  // mStorage grows geometrically so that building a packet field by field does not copy
  // it once per field; only its first mLength bytes are the array the buffer shows.
  std::vector<uint8_t> mStorage;
  int32_t mLength = 0;
  int32_t mSize = 0;
};

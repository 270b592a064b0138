/*
 * Appends bytes at the end of one contiguous array and removes them from the front by shifting the
 * rest down. The current content is never longer than mLength, the length Base() shows, which in
 * turn never passes the allocated storage.
 */
#include "net/NetBuffer.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace {
constexpr std::size_t kFirstCapacity = 64;  // most requests fit without a second allocation
}  // namespace

void NetBuffer::Push(std::span<const uint8_t> bytes, int32_t len) {
  if (len < 0 || static_cast<std::size_t>(len) > bytes.size()) {
    throw std::out_of_range("NetBuffer::Push: length outside the given bytes");
  }
  if (len > std::numeric_limits<int32_t>::max() - mSize) {
    throw std::length_error("NetBuffer::Push: buffer would exceed 2 GiB");
  }
  // An empty span may hold a null pointer, which memcpy must not receive even for zero bytes.
  if (len == 0) return;
  const std::size_t needed = static_cast<std::size_t>(mSize) + static_cast<std::size_t>(len);
  if (needed > mStorage.size()) {
    // With 64 bytes allocated and 60 used, pushing 10 doubles to 128, while pushing 200 goes
    // straight to 260.
    std::size_t capacity = mStorage.empty() ? kFirstCapacity : 2 * mStorage.size();
    if (capacity < needed) capacity = needed;
    mStorage.resize(capacity);
  }
  std::memcpy(mStorage.data() + mSize, bytes.data(), static_cast<std::size_t>(len));
  mSize += len;
  if (mSize > mLength) mLength = mSize;
}

void NetBuffer::Pop(int32_t len) {
  if (len <= 0) return;
  const int32_t removed = len < mSize ? len : mSize;
  const int32_t rest = mSize - removed;
  if (rest > 0) std::memmove(mStorage.data(), mStorage.data() + removed, static_cast<std::size_t>(rest));
  mSize = rest;
}

void NetBuffer::Clear() {
  mStorage = std::vector<uint8_t>();
  mLength = 0;
  mSize = 0;
}

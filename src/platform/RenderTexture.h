#pragma once
// A texture a camera renders into (state only: nothing is drawn headless). Shared by
// the camera that targets it and the pictures that show it; Release frees it, after
// which it reads as not created. Each has a process-unique id the renderer keys its
// framebuffer on; a size outside 1..kMaxSize or a depth other than 0, 16 or 24 is not
// drawn into (the renderer logs it). Temporary textures come from a small pool of
// given-back ones (main thread only), so widgets that remake a texture of a size they
// have used before reuse its framebuffer. The process counts the textures made and the
// releases of created ones, so that a screen's test can show it gives back what it made
// (tower floors: one texture made, one released).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class RenderTexture {
 public:
  enum class Format { ARGB32 };
  enum class FilterMode { Point, Bilinear };
  enum class WrapMode { Repeat, Clamp };

  RenderTexture(int width, int height, int depth, Format format = Format::ARGB32)
      : mWidth(width), mHeight(height), mDepth(depth), mFormat(format), mId(NextId()) {
    Counter(0).fetch_add(1);
  }

  static constexpr int kMaxSize = 8192;
  uint64_t id() const { return mId; }

  int width() const { return mWidth; }
  int height() const { return mHeight; }
  int depth() const { return mDepth; }  // bits of depth buffer: 0, 16 or 24
  Format format() const { return mFormat; }
  // A name for logs and captures; sampling state the renderer follows.
  const std::string& name() const { return mName; }
  void SetName(std::string name) { mName = std::move(name); }
  FilterMode filterMode() const { return mFilterMode; }
  void SetFilterMode(FilterMode mode) { mFilterMode = mode; }
  WrapMode wrapMode() const { return mWrapMode; }
  void SetWrapMode(WrapMode mode) { mWrapMode = mode; }
  bool created() const { return mCreated; }
  // The first release of a created texture counts; releasing again does nothing.
  void Release() {
    if (mCreated) Counter(1).fetch_add(1);
    mCreated = false;
  }
  // Textures made created (constructed, or a released one taken again from the pool),
  // and releases of created ones, since the process started: their difference is the
  // textures alive.
  static uint64_t createdCount() { return Counter(0).load(); }
  static uint64_t releasedCount() { return Counter(1).load(); }

  // A given-back texture of that size, depth and format when the pool holds one, else a
  // new one.
  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth, Format format = Format::ARGB32);
  // Puts the texture back into the pool (null is ignored); the pool keeps the
  // kTemporaryPoolSize most recently given back and releases older ones.
  static void ReleaseTemporary(std::shared_ptr<RenderTexture> texture);
  static constexpr std::size_t kTemporaryPoolSize = 8;
  static std::size_t temporaryPoolCount();
  static void ClearTemporaryPool();

 private:
  int mWidth;
  int mHeight;
  int mDepth;
  Format mFormat;
  uint64_t mId;
  bool mCreated = true;
  std::string mName;
  FilterMode mFilterMode = FilterMode::Bilinear;
  WrapMode mWrapMode = WrapMode::Clamp;

  static std::atomic<uint64_t>& Counter(int which) {
    static std::atomic<uint64_t> counters[2]{0, 0};
    return counters[which];
  }
  static uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
  }
};

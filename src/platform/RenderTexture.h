#pragma once
// A texture a camera renders into (state only: nothing is drawn headless). Shared by
// the camera that targets it and the pictures that show it; Release frees it, after
// which it reads as not created.

#include <string>

class RenderTexture {
 public:
  enum class Format { ARGB32 };

  RenderTexture(int width, int height, int depth, Format format = Format::ARGB32)
      : mWidth(width), mHeight(height), mDepth(depth), mFormat(format) {}

  int width() const { return mWidth; }
  int height() const { return mHeight; }
  int depth() const { return mDepth; }  // bits of depth buffer: 0, 16 or 24
  Format format() const { return mFormat; }
  bool created() const { return mCreated; }
  void Release() { mCreated = false; }

 private:
  int mWidth;
  int mHeight;
  int mDepth;
  Format mFormat;
  bool mCreated = true;
};

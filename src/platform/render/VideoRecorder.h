#pragma once
// Records the frames a renderer draws, with the mixed sound, at a fixed frame rate that
// the caller ties to the fixed step (it adds a frame every k-th step; the wall clock
// never enters):
//   a path ending in ".mp4" (or ".mkv", ".mov", ".webm"): the frames are piped to the
//     ffmpeg program (H.264), the sound kept in a WAV file beside it, and both muxed
//     into the file (AAC sound) when the recording finishes;
//   any other path: a folder of PNG frames (frame-000001.png...) and sound.wav.
// A recording that cannot go on (ffmpeg gone, a disk full) logs once and stops taking
// frames; the run goes on.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace render {

class Renderer;

class VideoRecorder {
 public:
  // Null, with the reason, when the folder or the ffmpeg program cannot be started.
  static std::unique_ptr<VideoRecorder> Open(const std::string& path, Renderer& renderer, double framesPerSecond,
                                             std::string* error);
  ~VideoRecorder();  // finishes the recording when Finish was not called

  static bool IsVideoFile(const std::string& path);

  // The renderer's last drawn frame as the next frame of the recording.
  void AddFrame();
  // Sound for the recording: interleaved 16-bit stereo at 48 kHz.
  void AddSound(const int16_t* samples, size_t frames);
  // Closes the recording (for a video, waits for ffmpeg and muxes the sound); false,
  // with the reason, when it did not come out whole.
  bool Finish(std::string* error);

  const std::string& path() const { return mPath; }
  int64_t frames() const { return mFrames; }
  int64_t soundFrames() const { return mSoundFrames; }

 private:
  VideoRecorder(std::string path, Renderer& renderer);
  // Starts ffmpeg taking raw frames of the size; false when it cannot be started.
  bool StartVideo(int width, int height);
  void Fail(const std::string& why);

  std::string mPath;
  Renderer& mRenderer;
  bool mVideo = false;
  bool mFailed = false;
  bool mFinished = false;
  int mPipe = -1;          // ffmpeg's standard input
  int mPid = -1;           // ffmpeg
  std::string mVideoPart;  // ffmpeg's picture-only file, muxed into mPath at the end
  std::string mSoundPath;
  std::FILE* mSound = nullptr;
  int64_t mFrames = 0;
  double mFps = 0.0;
  int mVideoWidth = 0;  // the size the running ffmpeg takes
  int mVideoHeight = 0;
  int64_t mSoundFrames = 0;
  std::vector<uint8_t> mPixels;
};

}  // namespace render

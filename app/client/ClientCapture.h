#pragma once
// What the client shows, photographs, records and sounds (--window, --screenshot,
// --screenshots, --render-stats, --record, --record-battles, --audio-out): it makes the
// renderer and the sound out, pumps a window's events before each step and, after each
// step, mixes the step's sound, writes the pictures and recording frames asked for and
// prints the drawing statistics. Pictures are taken after the step's frame was drawn:
//   --screenshot FILE --at-frame N   one picture of frame N;
//   --screenshot FILE --when-settled PATH
//                                    one picture once the object at PATH (a path as
//                                    --tap takes it) has been shown, with every count-up
//                                    (UIRollingNumber) and filling bar
//                                    (UIModuleSliderAnimation) under it at its end, for
//                                    kSettleFrames frames running: whatever frame the
//                                    screen's reply or reveal began in, the picture is
//                                    taken at the same moment after it; with
//                                    --after-loading, only once no loading screen is
//                                    up (a screen that opens behind one);
//   --screenshots DIR --every N      frames N, 2N, 3N... as DIR/frame-000120.png;
//   --screenshots DIR --per-screen   one picture each time the screen dump (the open
//                                    screens and the top one's texts and buttons; with
//                                    no screen, the scene) changes and then stays
//                                    unchanged for kSettleFrames, as DIR/NN-<name>.png.
// Recordings take every k-th step, k = round(1 / (fixed step x recordFps)), so their
// frame rate is 1 / (k x fixed step), whatever the wall clock does:
//   --record FILE.mp4 | DIR          the whole run (a video with its sound, or PNG frames
//                                    and sound.wav);
//   --record-battles DIR             each offline battle, from its start to its end, as
//                                    DIR/battle-N-<mode>.mp4 (BeginRecording, EndRecording).
// A run without a window or statistics draws only the frames its pictures and
// recordings keep; every step still runs whole (layout, animation, the draws into
// render textures), so what the run shows does not depend on which frames are drawn.
// The sound is mixed whenever a window plays it, something is recorded or --audio-out
// writes it to a WAV file.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Runner.h"

namespace render {
class AudioOutput;
class Renderer;
class VideoRecorder;
}  // namespace render

class ClientCapture {
 public:
  static constexpr int64_t kSettleFrames = 45;

  struct Options {
    bool window = false;
    int width = 1280;
    int height = 720;
    std::string screenshot;  // with atFrame or settledPath
    int64_t atFrame = -1;
    std::string settledPath;
    bool afterLoading = false;   // settledPath settles only with no loading screen up
    std::string screenshotsDir;  // with every or perScreen
    int64_t every = 0;
    bool perScreen = false;
    bool renderStats = false;
    std::string record;         // a video file or a folder of frames
    std::string recordBattles;  // a folder of battle videos
    double recordFps = 30.0;
    std::string audioOut;  // a WAV file of the whole run's mix
    float fixedDelta = 1.0f / 60.0f;
    std::string soundFolder;  // the sounds clips name
  };

  // Whether the options ask for a renderer at all.
  static bool Wanted(const Options& options);
  // Null, with the reason in *error, when no renderer could be made.
  static std::unique_ptr<ClientCapture> Start(const Options& options, std::string* error);
  ~ClientCapture();

  RunHooks Hooks();
  // The pictures written so far (the per-screen ones are listed by the run's log too).
  int picturesWritten() const { return mPicturesWritten; }

  // Starts recording into path (replacing a recording under way) / finishes it. End
  // prints where the recording went, its frames and seconds; false when it failed.
  bool BeginRecording(const std::string& path);
  bool EndRecording();
  // The frame rate recordings run at, and the steps between their frames.
  double recordingFps() const;
  int64_t recordingStride() const;
  // Whether this frame goes to a recording or a picture.
  bool KeepsThisFrame() const;

 private:
  explicit ClientCapture(const Options& options);
  void AfterStep();
  void CapturePerScreen(int64_t frame);
  void CaptureSettled(int64_t frame);
  bool Save(const std::string& path);

  Options mOptions;
  std::unique_ptr<render::Renderer> mRenderer;
  std::unique_ptr<render::AudioOutput> mAudio;
  std::unique_ptr<render::VideoRecorder> mRecorder;
  int64_t mRecordingSteps = 0;  // steps since the recording began
  int mPicturesWritten = 0;
  std::string mScreensKey;  // the open screens (or scene) last seen
  std::string mScreensName;
  int64_t mScreensSince = 0;  // the frame they were first seen
  bool mScreensTaken = true;  // the picture of the current screens is written
  int mScreenPictures = 0;
  int64_t mSettledSince = -1;  // the frame the object at settledPath settled in, while it stays so
  bool mSettledTaken = false;
  double mStatsCpuMs = 0;
  int64_t mStatsFrames = 0;
};

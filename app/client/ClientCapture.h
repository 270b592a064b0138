#pragma once
// What the client shows and photographs (--window, --offscreen, --screenshot,
// --screenshots, --render-stats): it makes the renderer, pumps a window's events before
// each step and, after each step, writes the pictures asked for and prints the drawing
// statistics. Pictures are taken after the step's frame was drawn:
//   --screenshot FILE --at-frame N   one picture of frame N;
//   --screenshots DIR --every N      frames N, 2N, 3N... as DIR/frame-000120.png;
//   --screenshots DIR --per-screen   one picture each time the screen dump (the open
//                                    screens and the top one's texts and buttons; with
//                                    no screen, the scene) changes and then stays
//                                    unchanged for kSettleFrames, as DIR/NN-<name>.png.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Runner.h"

namespace render {
class Renderer;
}

class ClientCapture {
 public:
  static constexpr int64_t kSettleFrames = 45;

  struct Options {
    bool window = false;
    int width = 1280;
    int height = 720;
    std::string screenshot;  // with atFrame
    int64_t atFrame = -1;
    std::string screenshotsDir;  // with every or perScreen
    int64_t every = 0;
    bool perScreen = false;
    bool renderStats = false;
  };

  // Whether the options ask for a renderer at all.
  static bool Wanted(const Options& options);
  // Null, with the reason in *error, when no renderer could be made.
  static std::unique_ptr<ClientCapture> Start(const Options& options, std::string* error);
  ~ClientCapture();

  RunHooks Hooks();
  // The pictures written so far (the per-screen ones are listed by the run's log too).
  int picturesWritten() const { return mPicturesWritten; }

 private:
  explicit ClientCapture(const Options& options);
  void AfterStep();
  void CapturePerScreen(int64_t frame);
  bool Save(const std::string& path);

  Options mOptions;
  std::unique_ptr<render::Renderer> mRenderer;
  int mPicturesWritten = 0;
  std::string mScreensKey;      // the open screens (or scene) last seen
  std::string mScreensName;
  int64_t mScreensSince = 0;    // the frame they were first seen
  bool mScreensTaken = true;    // the picture of the current screens is written
  int mScreenPictures = 0;
  double mStatsCpuMs = 0;
  int64_t mStatsFrames = 0;
};

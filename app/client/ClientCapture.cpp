/*
 * Ties a renderer, a sound mix and a video recorder to the steps of the running engine. Start
 * builds them and attaches the renderer, and Hooks hands the runner the calls to make around each
 * step. KeepsThisFrame decides during a step whether its frame gets drawn, and AfterStep then
 * saves or records it, so the two must test the same conditions on the same counters. The settle
 * logic waits for a screen or object to stay unchanged before its picture is taken.
 */
#include "ClientCapture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "platform/render/AudioOutput.h"
#include "platform/render/Renderer.h"
#include "platform/render/VideoRecorder.h"
#include "ui/framework/ScreenDump.h"
#include "ui/framework/TypedText.h"
#include "ui/framework/UIRollingNumber.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemFade.h"
#include "ui/widgets/UIModuleSliderAnimation.h"

namespace {

// A file-name part from a screen or scene name: "(Clone)" dropped, anything but letters,
// digits, '-' and '_' turned into '-'.
std::string FilePart(std::string name) {
  // "Menu (Clone)" becomes "Menu-": the marker is erased first, then the space left behind turns
  // into a dash.
  const std::string clone = "(Clone)";
  for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone)) name.erase(at, clone.size());
  for (char& c : name) {
    const bool keep =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!keep) c = '-';
  }
  return name.empty() ? std::string("screen") : name;
}

// The loading screen is up: being loaded, or open and not yet going.
bool LoadingScreenUp() {
  if (UISystemFade::loading()) return true;
  const UISystemFade* fade = UISystem::Get<UISystemFade>();
  return fade && !fade->closing();
}

// Whether the object at the path is shown and no count-up, bar or typed text under it is
// still running (a bar that fills for longer than the settle wait would be caught mid-way).
bool Settled(const std::string& path) {
  // Looked up afresh on each call, as the object may not exist yet or may be gone; missing or
  // inactive counts as not settled.
  const GameObject* object = UITestDriver::Resolve(path);
  if (!object || !object->activeInHierarchy()) return false;
  bool running = false;
  object->ForEachComponentInChildren<UIRollingNumber>(
      false, [&](const UIRollingNumber& number) { running |= number.value() != number.targetValue(); });
  object->ForEachComponentInChildren<UIModuleSliderAnimation>(
      false, [&](const UIModuleSliderAnimation& slider) { running |= slider.animating(); });
  object->ForEachComponentInChildren<const TypedText>(false, [&](const TypedText& text) { running |= text.typing(); });
  return !running;
}

}  // namespace

// Options that only say when or how to take a picture, such as atFrame or every, do not ask for a
// renderer by themselves.
bool ClientCapture::Wanted(const Options& o) {
  return o.window || !o.screenshot.empty() || !o.screenshotsDir.empty() || o.renderStats || !o.record.empty() ||
         !o.recordBattles.empty() || !o.audioOut.empty();
}

int64_t ClientCapture::recordingStride() const {
  // With steps of 1/60 s, 30 fps gives 2 and 25 fps gives 2.4, rounded to 2. A zero rate divides
  // to infinity and falls back to 1, the cap keeps llround in range, and the lower bound of 1
  // keeps the modulo tests from dividing by zero.
  const double steps = 1.0 / (static_cast<double>(mOptions.fixedDelta) * mOptions.recordFps);
  return std::max<int64_t>(1, std::llround(std::isfinite(steps) ? std::min(steps, 1e6) : 1.0));
}

// The rate really reached, which can differ from the one asked for: 25 fps at 1/60 s steps has
// stride 2 and so records at 30. The recorder is opened with this value so that playback time
// matches game time.
double ClientCapture::recordingFps() const {
  return 1.0 / (static_cast<double>(mOptions.fixedDelta) * static_cast<double>(recordingStride()));
}

bool ClientCapture::BeginRecording(const std::string& path) {
  (void)EndRecording();
  std::string error;
  mRecorder = render::VideoRecorder::Open(path, *mRenderer, recordingFps(), &error);
  if (!mRecorder) {
    Log::Error("client: cannot record {0}: {1}", path, error);
    return false;
  }
  // Starting from 0 makes the next step the first one recorded, whatever the stride.
  mRecordingSteps = 0;
  return true;
}

// With no recording under way this returns true, so BeginRecording and the destructor can call it
// unconditionally. The recorder is dropped even when finishing failed. The printed length is
// frames over the real rate: 90 frames at 30 fps are 3.000 s.
bool ClientCapture::EndRecording() {
  if (!mRecorder) return true;
  std::string error;
  const bool whole = mRecorder->Finish(&error);
  if (whole)
    std::printf("recorded %s: %lld frames, %.3f s\n", mRecorder->path().c_str(),
                static_cast<long long>(mRecorder->frames()), static_cast<double>(mRecorder->frames()) / recordingFps());
  else Log::Error("client: {0}", error);
  std::fflush(stdout);
  mRecorder.reset();
  return whole;
}

ClientCapture::ClientCapture(const Options& options) : mOptions(options) {}

// The recording is finished first, while the renderer it was opened on still exists. The sound
// goes next, because its listener holds a plain pointer to this object.
ClientCapture::~ClientCapture() {
  (void)EndRecording();
  if (!mOptions.settledPath.empty() && !mSettledTaken)
    Log::Warning("client: {0} did not settle; {1} was not written", mOptions.settledPath, mOptions.screenshot);
  mAudio.reset();
  if (mRenderer) mRenderer->Detach();
  if (mOptions.renderStats && mStatsFrames > 0)
    std::printf("render: %lld frames drawn, %.3f ms a frame on average\n", static_cast<long long>(mStatsFrames),
                mStatsCpuMs / static_cast<double>(mStatsFrames));
}

std::unique_ptr<ClientCapture> ClientCapture::Start(const Options& options, std::string* error) {
  render::RendererOptions ro;
  ro.window = options.window;
  ro.width = options.width;
  ro.height = options.height;
  std::unique_ptr<render::Renderer> renderer = render::Renderer::Create(ro, error);
  if (!renderer) return nullptr;
  // Made up front, so a folder that cannot be created fails the start and not the first picture.
  if (!options.screenshotsDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.screenshotsDir, ec);
    if (ec) {
      if (error) *error = "cannot create " + options.screenshotsDir + ": " + ec.message();
      return nullptr;
    }
  }
  // The constructor is private, which std::make_unique cannot reach.
  std::unique_ptr<ClientCapture> capture(new ClientCapture(options));
  capture->mRenderer = std::move(renderer);
  capture->mRenderer->Attach(Engine::Current());
  if (options.window || !options.record.empty() || !options.recordBattles.empty() || !options.audioOut.empty()) {
    render::AudioOutputOptions ao;
    ao.soundFolder = options.soundFolder;
    ao.device = options.window;
    ao.wavPath = options.audioOut;
    capture->mAudio = render::AudioOutput::Create(ao, error);
    if (!capture->mAudio && options.window) {
      // A window plays on without sound when the machine has no audio device.
      Log::Warning("client: no sound: {0}", error ? *error : std::string());
      // The second try opens no device but still mixes, so a recording or WAV file keeps its
      // sound.
      ao.device = false;
      capture->mAudio = render::AudioOutput::Create(ao, error);
    }
    if (!capture->mAudio) return nullptr;
    // The plain pointer stays valid when the unique_ptr is moved to the caller, since the object
    // itself stays where it is on the heap.
    ClientCapture* self = capture.get();
    capture->mAudio->SetListener([self](const int16_t* samples, size_t frames) {
      if (self->mRecorder) self->mRecorder->AddSound(samples, frames);
    });
  }
  // A run that only writes files draws only the frames they keep (every step still
  // runs and lays out its screens); a window and the drawing statistics need every
  // frame drawn.
  const bool drawsEveryFrame = options.window || options.renderStats;
  if (!drawsEveryFrame) {
    ClientCapture* self = capture.get();
    capture->mRenderer->SetDrawFilter([self] { return self->KeepsThisFrame(); });
  }
  if (!options.record.empty() && !capture->BeginRecording(options.record)) {
    if (error) *error = "cannot record " + options.record;
    return nullptr;
  }
  return capture;
}

// Asked before AfterStep updates the counters. It may say yes to a frame that ends up unused, but
// a no to a frame AfterStep wants would cost that picture, so a new kind of capture needs its
// condition here too.
bool ClientCapture::KeepsThisFrame() const {
  const int64_t frame = Time::frameCount();
  if (mRecorder && mRecordingSteps % recordingStride() == 0) return true;
  if (!mOptions.screenshot.empty() && frame == mOptions.atFrame) return true;
  // A settled object's or screen's picture is due once it has stayed so long enough;
  // the step's end checks it still does.
  if (mSettledSince >= 0 && !mSettledTaken && frame - mSettledSince >= kSettleFrames) return true;
  if (mOptions.perScreen && !mOptions.screenshotsDir.empty() && !mScreensTaken &&
      frame - mScreensSince >= kSettleFrames)
    return true;
  return !mOptions.screenshotsDir.empty() && mOptions.every > 0 && frame % mOptions.every == 0;
}

// The hooks capture this, so the ClientCapture must outlive the run that uses them.
RunHooks ClientCapture::Hooks() {
  RunHooks hooks;
  hooks.beforeStep = [this] { return mRenderer->PumpEvents(); };
  hooks.afterStep = [this] { AfterStep(); };
  return hooks;
}

bool ClientCapture::Save(const std::string& path) {
  // KeepsThisFrame foresaw every picture; a frame left undrawn would write an older one.
  if (mRenderer->lastFrameStats().frame != Time::frameCount()) {
    Log::Error("client: frame {0} was not drawn; {1} was not written", Time::frameCount(), path);
    return false;
  }
  if (!mRenderer->SaveScreenshot(path)) return false;
  ++mPicturesWritten;
  Log::Info("client: frame {0} written to {1}", Time::frameCount(), path);
  return true;
}

void ClientCapture::AfterStep() {
  const int64_t frame = Time::frameCount();
  if (mAudio) mAudio->MixFrame();
  // The counter is tested before it goes up, the same value KeepsThisFrame saw: with stride 2,
  // steps 0, 2 and 4 are added. Sound is mixed on every step, not just these.
  if (mRecorder && mRecordingSteps++ % recordingStride() == 0) mRecorder->AddFrame();
  if (!mOptions.screenshot.empty() && frame == mOptions.atFrame) (void)Save(mOptions.screenshot);
  if (!mOptions.screenshot.empty() && !mOptions.settledPath.empty() && !mSettledTaken) CaptureSettled(frame);
  if (!mOptions.screenshotsDir.empty()) {
    if (mOptions.every > 0 && frame % mOptions.every == 0) {
      char name[32];
      std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(frame));
      (void)Save((std::filesystem::path(mOptions.screenshotsDir) / name).string());
    }
    if (mOptions.perScreen) CapturePerScreen(frame);
  }
  if (mOptions.renderStats) {
    const render::RenderStats& stats = mRenderer->lastFrameStats();
    mStatsCpuMs += stats.cpuMilliseconds;
    ++mStatsFrames;
    if (frame % 60 == 0)
      std::printf("render: frame %lld: %d draw calls, %d triangles, %.3f ms\n", static_cast<long long>(frame),
                  stats.drawCalls, stats.triangles, stats.cpuMilliseconds);
  }
}

// Only the last key is remembered, so returning to an earlier screen gives it another picture.
void ClientCapture::CapturePerScreen(int64_t frame) {
  std::string key = ScreenDump::Render();
  std::string name;
  if (UISystem* top = UISystem::GetTopAny()) {
    name = top->gameObject().name();
  } else {
    name = SceneManager::GetActiveScene().name();
    // With no screen open, the scene's name in the key makes a change of scene count as a change.
    key += "scene " + name;
  }
  // Any change restarts the wait, so a screen whose dump changes more often than every 45 frames
  // gets no picture. One first seen in frame 100 is due in frame 145.
  if (key != mScreensKey) {
    mScreensKey = std::move(key);
    mScreensName = FilePart(name);
    mScreensSince = frame;
    mScreensTaken = false;
    return;
  }
  if (mScreensTaken || frame - mScreensSince < kSettleFrames) return;
  // Set before saving, so a failed save is not tried again on each later frame.
  mScreensTaken = true;
  char prefix[16];
  // Counted up first, so the files start at "01-" and sort in the order taken.
  std::snprintf(prefix, sizeof prefix, "%02d-", ++mScreenPictures);
  (void)Save((std::filesystem::path(mOptions.screenshotsDir) / (prefix + mScreensName + ".png")).string());
}

void ClientCapture::CaptureSettled(int64_t frame) {
  if (!Settled(mOptions.settledPath) || (mOptions.afterLoading && LoadingScreenUp())) {
    // One unsettled frame throws away the wait so far; the full count starts again from the next
    // settled frame.
    mSettledSince = -1;
    return;
  }
  if (mSettledSince < 0) {
    mSettledSince = frame;
    Log::Info("client: {0} settled in frame {1}", mOptions.settledPath, frame);
  }
  if (frame - mSettledSince < kSettleFrames) return;
  mSettledTaken = true;
  (void)Save(mOptions.screenshot);
}

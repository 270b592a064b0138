/*
 * Writes pictures and sound separately while recording and joins them at the end. For a video,
 * Open starts an ffmpeg child, AddFrame writes raw pixels to its pipe, and Finish closes the pipe,
 * waits, and runs a second ffmpeg to mux; for a folder, each frame is saved as its own picture.
 * Fail sets a flag that stays set, and both Add methods do nothing once it or the finished flag is
 * set. The destructor relies on Finish being harmless to call twice.
 */
#include "platform/render/VideoRecorder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/render/AudioOutput.h"
#include "platform/render/Renderer.h"

extern char** environ;

namespace render {

namespace {

// Starts a program found on PATH with these arguments; its standard input is a new pipe
// whose writing end goes to *stdinWrite (or /dev/null when stdinWrite is null). -1 when
// it cannot start.
int SpawnProgram(const std::vector<std::string>& arguments, int* stdinWrite) {
  // These pointers borrow from `arguments`, so the strings must live until the spawn returns; the
  // list has to end with a null.
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int fds[2] = {-1, -1};
  if (stdinWrite) {
    // Close-on-exec keeps the child from inheriting the writing end; holding it, ffmpeg would
    // never see the end of its own input. The dup2 copy on standard input does not carry the flag
    // and stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      return -1;
    }
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (stdinWrite) {
    // The parent gives up the reading end, so that writes fail once the child has gone instead of
    // filling the pipe and blocking.
    close(fds[0]);
    if (failed != 0) {
      close(fds[1]);
      return -1;
    }
    *stdinWrite = fds[1];
  }
  return failed == 0 ? pid : -1;
}

// Blocks until the program ends, retrying when a signal interrupts the wait. Only a normal exit
// with code 0 counts as success.
bool WaitForProgram(int pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool VideoRecorder::IsVideoFile(const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  // The match is exact, so "run.MP4" is taken as a folder name.
  return ext == ".mp4" || ext == ".mkv" || ext == ".mov" || ext == ".webm";
}

VideoRecorder::VideoRecorder(std::string path, Renderer& renderer) : mPath(std::move(path)), mRenderer(renderer) {}

std::unique_ptr<VideoRecorder> VideoRecorder::Open(const std::string& path, Renderer& renderer, double fps,
                                                   std::string* error) {
  // Written as a negation so that NaN is refused as well.
  if (!(fps > 0.0) || fps > 1000.0) {
    if (error) *error = "the frame rate is out of range";
    return nullptr;
  }
  std::unique_ptr<VideoRecorder> r(new VideoRecorder(path, renderer));
  r->mVideo = IsVideoFile(path);
  std::error_code ec;
  const std::filesystem::path folder =
      r->mVideo ? std::filesystem::path(path).parent_path() : std::filesystem::path(path);
  // A bare "run.mp4" has an empty parent, and there is nothing to create.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) {
    if (error) *error = "cannot create " + folder.string() + ": " + ec.message();
    return nullptr;
  }
  // For "out/run.mp4" the sound goes to "out/run.mp4.sound.wav" and the pictures to
  // "out/run.mp4.video.mp4".
  r->mSoundPath = r->mVideo ? path + ".sound.wav" : (folder / "sound.wav").string();
  r->mSound = std::fopen(r->mSoundPath.c_str(), "wb");
  if (!r->mSound) {
    if (error) *error = "cannot write " + r->mSoundPath;
    return nullptr;
  }
  // Holds the place with a count of 0; Finish writes the true count over it, which needs a header
  // of the same length for any count.
  const std::string header = WavHeader(AudioOutput::kRate, AudioOutput::kChannels, 0);
  std::fwrite(header.data(), 1, header.size(), r->mSound);
  if (r->mVideo) {
    // A write to an ffmpeg that has gone must fail, not end the client.
    std::signal(SIGPIPE, SIG_IGN);
    r->mVideoPart = path + ".video" + std::filesystem::path(path).extension().string();
    r->mFps = fps;
    if (!r->StartVideo(renderer.width(), renderer.height())) {
      if (error) *error = "cannot start the ffmpeg program";
      return nullptr;
    }
  }
  return r;
}

bool VideoRecorder::StartVideo(int width, int height) {
  char size[32];
  std::snprintf(size, sizeof size, "%dx%d", width, height);
  char rate[32];
  std::snprintf(rate, sizeof rate, "%.6f", mFps);
  // Raw video has no header, so the options before -i tell ffmpeg the pixel format, size and rate;
  // those after it shape the output. -y lets a restart overwrite the earlier picture file.
  mPid = SpawnProgram({"ffmpeg",   "-nostdin", "-hide_banner", "-loglevel", "error",   "-y",        "-f",   "rawvideo",
                       "-pix_fmt", "rgba",     "-s",           size,        "-r",      rate,        "-i",   "pipe:0",
                       "-vf",      "vflip",    "-c:v",         "libx264",   "-preset", "ultrafast", "-crf", "23",
                       "-pix_fmt", "yuv420p",  "-threads",     "3",         mVideoPart},
                      &mPipe);
  mVideoWidth = width;
  mVideoHeight = height;
  return mPid >= 0;
}

VideoRecorder::~VideoRecorder() { (void)Finish(nullptr); }

// Only the first reason is logged; later failures are usually its consequences.
void VideoRecorder::Fail(const std::string& why) {
  if (!mFailed) Log::Error("recording {0}: {1}; no more frames are taken", mPath, why);
  mFailed = true;
}

void VideoRecorder::AddFrame() {
  if (mFailed || mFinished) return;
  if (mVideo) {
    // Returns without counting, so the recording's first frame is the first one really drawn.
    if (!mRenderer.ReadPixels(mPixels)) return;  // nothing drawn yet
    // ffmpeg cuts the stream by byte count alone, 1280 x 720 x 4 = 3686400 per frame, so one short
    // frame would shift all that follow.
    if (mPixels.size() != static_cast<size_t>(mRenderer.width()) * static_cast<size_t>(mRenderer.height()) * 4) {
      Fail("the frame was not read whole");
      return;
    }
    if (mRenderer.width() != mVideoWidth || mRenderer.height() != mVideoHeight) {
      // A size asked before the first frame (a tool's own resolution) starts the video
      // again at that size; a change later cannot be held by one video.
      if (mFrames > 0) {
        Fail("the screen changed size");
        return;
      }
      // Closing comes before waiting: ffmpeg ends when its input does, and with the pipe open the
      // wait would not return.
      if (mPipe >= 0) close(mPipe);
      mPipe = -1;
      (void)WaitForProgram(mPid);  // it had no frame: its failure is expected
      if (!StartVideo(mRenderer.width(), mRenderer.height())) {
        Fail("cannot start the ffmpeg program");
        return;
      }
    }
    if (!Files::WriteAll(mPipe, mPixels.data(), mPixels.size())) {
      Fail("the ffmpeg program stopped taking frames");
      return;
    }
  } else {
    char name[32];
    // Numbered from 1, since mFrames is raised only after the file is written.
    std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(mFrames + 1));
    if (!mRenderer.SaveScreenshot((std::filesystem::path(mPath) / name).string())) {
      Fail("a frame could not be written");
      return;
    }
  }
  ++mFrames;
}

void VideoRecorder::AddSound(const int16_t* samples, size_t frames) {
  if (mFailed || mFinished || !mSound || frames == 0) return;
  // A frame is one sample for each channel: 480 stereo frames are 960 values.
  const size_t n = frames * AudioOutput::kChannels;
  if (std::fwrite(samples, sizeof(int16_t), n, mSound) != n) {
    Fail("the sound could not be written");
    return;
  }
  // Counts only blocks written whole; Finish puts this total in the WAV header.
  mSoundFrames += static_cast<int64_t>(frames);
}

bool VideoRecorder::Finish(std::string* error) {
  if (mFinished) return !mFailed;
  // Set first, so a later call, such as the destructor's, only repeats the result.
  mFinished = true;
  if (mSound) {
    const std::string header = WavHeader(AudioOutput::kRate, AudioOutput::kChannels, mSoundFrames);
    if (std::fseek(mSound, 0, SEEK_SET) == 0) std::fwrite(header.data(), 1, header.size(), mSound);
    if (std::fclose(mSound) != 0) Fail("the sound could not be written");
    // Cleared even when fclose fails, as the stream cannot be used after it either way.
    mSound = nullptr;
  }
  if (!mVideo) return !mFailed;
  // Gives ffmpeg its end of input so that it completes the file; this must precede the wait.
  if (mPipe >= 0) close(mPipe);
  mPipe = -1;
  if (mPid >= 0 && !WaitForProgram(mPid)) Fail("the ffmpeg program failed");
  mPid = -1;
  std::error_code ec;
  if (!mFailed) {
    // Takes the picture from the first input and the sound from the second. The picture is copied
    // without encoding it again; only the sound is encoded.
    const int mux =
        SpawnProgram({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error",     "-y",         "-i",   mVideoPart,
                      "-i",     mSoundPath, "-map",         "0:v",       "-map",      "1:a",        "-c:v", "copy",
                      "-c:a",   "aac",      "-b:a",         "128k",      "-movflags", "+faststart", mPath},
                     nullptr);
    if (mux < 0 || !WaitForProgram(mux)) Fail("the ffmpeg program could not add the sound");
  }
  // The working files go whether or not the mux succeeded; errors, such as a file that was not
  // there, are ignored through ec.
  std::filesystem::remove(mVideoPart, ec);
  std::filesystem::remove(mSoundPath, ec);
  if (mFailed && error) *error = "the recording " + mPath + " is not whole";
  return !mFailed;
}

}  // namespace render

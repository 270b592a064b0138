#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Audio.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {
std::vector<Ref<AudioSource>> gSources;  // creation order
uint64_t gAwakened = 0;                  // sources awoken so far
size_t gDestroyed = 0;                   // sources destroyed since gSources was last pruned
// The sources that may be sounding, in creation order with their places in it: most
// sources are silent most of the time, and the frame's step walks these alone. Each
// waits until the audio time before which nothing of it can end (none for a looping
// clip alone), or until it changes.
struct SoundingEntry {
  uint64_t order;
  Ref<AudioSource> source;
  double visit = -std::numeric_limits<double>::infinity();
};
std::vector<SoundingEntry> gSounding;
}  // namespace

void AudioSource::Register() {
  ComponentRegistry::Register<AudioSource>("AudioSource")
      .Property<float>("volume", &AudioSource::SetVolume, &AudioSource::volume)
      .Property<bool>("loop", &AudioSource::SetLoop, &AudioSource::loop)
      .Property<std::string>("clip", &AudioSource::SetClipPath, &AudioSource::clipPath)
      .Property<bool>("playOnAwake", &AudioSource::SetPlayOnAwake, &AudioSource::playOnAwake);
}

void AudioSource::SetClipPath(const std::string& path) {
  mClipPath = path;
  SetClip(AudioClip::LoadResource(path, "AudioSource on " + gameObject().Path()));
}

void AudioSource::Start() {
  if (mPlayOnAwake && mClip) Play();
}

void AudioSource::Awake() {
  gSources.emplace_back(this);
  mOrder = ++gAwakened;
  mRegistered = true;
  // Room for a few overlapping one-shots, so playing them in a frame allocates nothing.
  mOneShots.reserve(4);
}

void AudioSource::OnDisable() { StopAll("Stop"); }  // a disabled source falls silent

void AudioSource::OnDestroy() {
  if (mRegistered) ++gDestroyed;
  Touched();  // its entry leaves in the next step
}

void AudioSource::Revisit() {
  const auto at = std::lower_bound(gSounding.begin(), gSounding.end(), mOrder,
                                   [](const SoundingEntry& e, uint64_t order) { return e.order < order; });
  if (at != gSounding.end() && at->order == mOrder) at->visit = -std::numeric_limits<double>::infinity();
}

double AudioSource::EarliestEnd() const {
  // A voice ends once elapsedBefore + (now - runStart) >= length: that sum grows with
  // now, so every now below the exact crossing, less a margin far above the rounding
  // of either side, ends nothing. A value that is not finite gives no time to wait.
  auto end = [](const Voice& v) {
    const double at = v.runStart + (static_cast<double>(v.length) - v.elapsedBefore);
    const double margin =
        1e-9 * (std::fabs(v.runStart) + std::fabs(v.elapsedBefore) + std::fabs(static_cast<double>(v.length)) + 1.0);
    const double before = at - margin;
    return std::isfinite(before) ? before : -std::numeric_limits<double>::infinity();
  };
  double earliest = std::numeric_limits<double>::infinity();
  if (mPaused) return -std::numeric_limits<double>::infinity();
  if (mPlaying && !mLoop) earliest = end(mMain);
  for (const Voice& v : mOneShots) earliest = std::min(earliest, end(v));
  return earliest;
}

void AudioSource::ListSounding() {
  if (mListed || !mRegistered || !sounding()) return;
  const auto at = std::upper_bound(gSounding.begin(), gSounding.end(), mOrder,
                                   [](uint64_t order, const SoundingEntry& e) { return order < e.order; });
  gSounding.insert(at, SoundingEntry{mOrder, Ref<AudioSource>(this)});
  mListed = true;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == mClip) return;
  if (mPlaying) {
    mPlaying = false;
    if (mOneShots.empty()) mPaused = false;  // nothing is left to resume
    Touched();
    if (Audio::recording()) Audio::Record("Stop", gameObject().Path(), mClip ? mClip->name() : "", mVolume);
  }
  mClip = std::move(clip);
}

void AudioSource::SetVolume(float volume) { mVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { mOutput = std::move(group); }

bool AudioSource::CanPlay(const std::shared_ptr<AudioClip>& clip, const char* call) const {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on {0}: {1} on a disabled or inactive source", gameObject().Path(), call);
    return false;
  }
  if (!clip) {
    Log::Warning("AudioSource on {0}: {1} without a clip", gameObject().Path(), call);
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!CanPlay(mClip, "Play")) return;
  const double now = Audio::Now();
  // Resuming the source resumes its one-shots too; the clip itself starts over.
  if (mPaused)
    for (Voice& v : mOneShots) v.runStart = now;
  mPaused = false;
  mPlaying = true;
  mMain = Voice{mClip, 0.0, now, 1.0f, mClip->length()};
  Touched();
  ListSounding();
  if (Audio::recording()) Audio::Record("Play", gameObject().Path(), mClip->name(), mVolume);
}

void AudioSource::Stop() { StopAll("Stop"); }

void AudioSource::StopAll(const char* why) {
  if (!mPlaying && mOneShots.empty() && !mPaused) return;
  mPlaying = false;
  mPaused = false;
  mOneShots.clear();
  Touched();
  if (Audio::recording()) Audio::Record(why, gameObject().Path(), mClip ? mClip->name() : "", mVolume);
}

void AudioSource::Pause() {
  if (mPaused || (!mPlaying && mOneShots.empty())) return;
  const double now = Audio::Now();
  mMain.elapsedBefore = mMain.Elapsed(now, false);
  for (Voice& v : mOneShots) v.elapsedBefore = v.Elapsed(now, false);
  mPaused = true;
  Touched();
  if (Audio::recording()) Audio::Record("Pause", gameObject().Path(), mClip ? mClip->name() : "", mVolume);
}

void AudioSource::UnPause() {
  if (!mPaused) return;
  const double now = Audio::Now();
  mMain.runStart = now;
  for (Voice& v : mOneShots) v.runStart = now;
  mPaused = false;
  Touched();
  ListSounding();
  if (Audio::recording()) Audio::Record("UnPause", gameObject().Path(), mClip ? mClip->name() : "", mVolume);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!CanPlay(clip, "PlayOneShot")) return;
  if (!std::isfinite(volumeScale) || volumeScale < 0.0f) volumeScale = 0.0f;
  // On a paused source the one-shot waits, at its start, until UnPause.
  mOneShots.push_back(Voice{clip, 0.0, Audio::Now(), volumeScale, clip->length()});
  Touched();
  ListSounding();
  if (Audio::recording()) Audio::Record("PlayOneShot", gameObject().Path(), clip->name(), volumeScale);
}

bool AudioSource::isPlaying() const { return sounding(); }

float AudioSource::time() const {
  if (!mPlaying || !mMain.clip) return 0.0f;
  double t = mMain.Elapsed(Audio::Now(), mPaused);
  const double length = mMain.clip->length();
  if (mLoop && length > 0.0) t = std::fmod(t, length);
  return static_cast<float>(std::min(t, length));
}

std::vector<std::shared_ptr<AudioClip>> AudioSource::oneShots() const {
  std::vector<std::shared_ptr<AudioClip>> out;
  for (const Voice& v : mOneShots) out.push_back(v.clip);
  return out;
}

void AudioSource::SoundingVoices(double now, std::vector<SoundingVoice>& out) const {
  if (mPaused) return;
  if (mPlaying && mMain.clip) {
    double t = mMain.Elapsed(now, false);
    const double length = mMain.clip->length();
    if (mLoop && length > 0.0) t = std::fmod(t, length);
    out.push_back({mMain.clip.get(), t, mVolume, mLoop});
  }
  for (const Voice& v : mOneShots) out.push_back({v.clip.get(), v.Elapsed(now, false), mVolume * v.volumeScale, false});
}

const std::vector<Ref<AudioSource>>& AudioSource::live() { return gSources; }

void AudioSource::Advance(double now) {
  if (mPaused || (!mPlaying && mOneShots.empty())) return;
  // Most frames end nothing: that is found without setting up the ending.
  const bool mainEnds = mPlaying && !mLoop && mMain.Elapsed(now, false) >= mMain.length;
  if (!mainEnds && std::all_of(mOneShots.begin(), mOneShots.end(),
                               [now](const Voice& v) { return v.Elapsed(now, false) < v.length; }))
    return;
  EndFinished(now);
}

// Kept out of line: Advance stays small for the frames that end nothing.
[[gnu::noinline]] void AudioSource::EndFinished(double now) {
  // The path is built for the first record only: most frames end nothing.
  std::string path;
  auto record = [&](const AudioClip& clip) {
    if (!Audio::recording()) return;
    if (path.empty()) path = gameObject().Path();
    Audio::Record("End", path, clip.name(), mVolume);
  };
  if (mPlaying && !mLoop && mMain.Elapsed(now, false) >= mMain.clip->length()) {
    mPlaying = false;
    record(*mMain.clip);
  }
  std::erase_if(mOneShots, [&](const Voice& v) {
    if (v.Elapsed(now, false) < v.clip->length()) return false;
    record(*v.clip);
    return true;
  });
}

void AudioSource::AdvanceAll(double now) {
  // Advancing only records calls, so no source comes or goes meanwhile: one pass over
  // the sounding list, which drops the sources gone silent or destroyed as it goes.
  auto kept = gSounding.begin();
  for (SoundingEntry& e : gSounding) {
    if (now < e.visit) {  // nothing of it ends yet, and it has not changed
      *kept++ = e;
      continue;
    }
    AudioSource* s = e.source.Get();
    if (!s) continue;
    if (s->sounding()) s->Advance(now);
    if (s->sounding()) {
      e.visit = s->EarliestEnd();
      *kept++ = e;
    } else {
      s->mListed = false;
    }
  }
  gSounding.erase(kept, gSounding.end());
  if (gDestroyed > 0) {
    std::erase_if(gSources, [](const Ref<AudioSource>& r) { return !r; });
    gDestroyed = 0;
  }
}

void AudioSource::ForgetAll() {
  for (const Ref<AudioSource>& r : gSources)
    if (AudioSource* s = r.Get()) s->mRegistered = s->mListed = false;
  for (const SoundingEntry& e : gSounding)
    if (AudioSource* s = e.source.Get()) s->mListed = false;
  gSources.clear();
  gSounding.clear();
}

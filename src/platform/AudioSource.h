#pragma once
// A sound emitter on an object: a clip, a volume, a loop flag and the mixer group it
// outputs to. Play starts the clip from its beginning; a clip that does not loop stops
// by itself once its length has passed on unscaled time (checked in Audio::Advance, so
// timeScale 0 does not hold it). PlayOneShot layers a clip over whatever plays, at a
// volume scale, without touching the source's own clip. Stop ends both, Pause holds
// both, UnPause resumes them where they were. A source stops when disabled or
// deactivated. Nothing is heard here: every call is recorded (Audio::Calls), and an
// audio output reads what sounds through SoundingVoices.
//
// Scene data may name the clip by resource path ("clip": "Audio/Music/BattleLoop" reads
// Audio/Music/BattleLoop.json, an audio clip's payload) and "playOnAwake": the source
// then plays its clip when it starts.
// Users: core (menu source, mixer links), model (voice-over), battle/abilities,
// battle/presentation, ui/framework, screen folders, mapmode.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return mClip; }
  // A different clip stops what the source's own clip was playing; one-shots go on.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return mVolume; }
  void SetVolume(float volume);  // clamped to [0, 1]
  bool loop() const { return mLoop; }
  void SetLoop(bool loop) {
    if (loop == mLoop) return;
    mLoop = loop;
    Touched();
  }
  const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return mOutput; }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

  // Play and PlayOneShot warn and do nothing without a clip or on a source that is
  // disabled or inactive. Play restarts a playing or paused clip.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

  // Sounding now: the clip or a one-shot, not paused.
  bool isPlaying() const;
  bool isPaused() const { return mPaused; }
  // Seconds into the source's own clip (within the clip's length when it loops).
  float time() const;
  // One-shots still sounding, oldest first.
  std::vector<std::shared_ptr<AudioClip>> oneShots() const;

  // What the source sounds at audio time `now`, for an audio output: its clip (when
  // playing) and then its one-shots, each with the seconds played (within the length
  // for a looping clip) and its volume (the source's, times a one-shot's scale).
  // Nothing while paused. Appends to `out`.
  struct SoundingVoice {
    const AudioClip* clip = nullptr;
    double elapsed = 0.0;
    float volume = 0.0f;
    bool loop = false;
  };
  void SoundingVoices(double now, std::vector<SoundingVoice>& out) const;
  // The sources alive now, in creation order (entries of destroyed ones read null).
  static const std::vector<Ref<AudioSource>>& live();

  const std::string& clipPath() const { return mClipPath; }
  // Loads the clip of a resource path (warns and clears the clip when it cannot).
  void SetClipPath(const std::string& path);
  bool playOnAwake() const { return mPlayOnAwake; }
  void SetPlayOnAwake(bool play) { mPlayOnAwake = play; }

  static void Register();
  // The engine's per-frame step (through Audio) and teardown.
  static void AdvanceAll(double now);
  static void ForgetAll();

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // A clip sounding on the source; elapsed counts unscaled seconds played.
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    double elapsedBefore = 0.0;  // played before the current run
    double runStart = 0.0;       // audio time the current run began (when not paused)
    float volumeScale = 1.0f;    // a one-shot's
    float length = 0.0f;         // the clip's (fixed for a clip): the frame's end test reads no clip
    double Elapsed(double now, bool paused) const { return paused ? elapsedBefore : elapsedBefore + (now - runStart); }
  };

  bool CanPlay(const std::shared_ptr<AudioClip>& clip, const char* call) const;
  void StopAll(const char* why);
  void Advance(double now);
  void EndFinished(double now);
  bool sounding() const { return !mPaused && (mPlaying || !mOneShots.empty()); }
  // Puts a source that may have started sounding on the list AdvanceAll walks.
  void ListSounding();
  // After a change of what sounds or when it ends: the next step visits the source.
  void Touched() {
    if (mListed) Revisit();
  }
  void Revisit();
  // The audio time before which none of the source's sounds can end.
  double EarliestEnd() const;

  std::shared_ptr<AudioClip> mClip;
  std::shared_ptr<AudioMixerGroup> mOutput;
  float mVolume = 1.0f;
  bool mLoop = false;
  bool mPlayOnAwake = false;
  std::string mClipPath;
  bool mPlaying = false;  // the source's own clip
  bool mPaused = false;
  Voice mMain;
  std::vector<Voice> mOneShots;
  uint64_t mOrder = 0;       // the place in creation order (Awake), from 1
  bool mRegistered = false;  // among the live sources (until ForgetAll)
  bool mListed = false;      // on the sounding list (it may have fallen silent since)
};

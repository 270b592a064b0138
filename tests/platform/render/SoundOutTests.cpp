// The sound out: what the sources sound, mixed per step at their volumes and mixer
// gains from the clips' sounds, into the same samples every run; sounds that cannot be
// read stay silent; the recorder's frame folder holds its frames and their sound.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/render/AudioOutput.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoundBank.h"
#include "platform/render/VideoRecorder.h"
#include "support/TempFolder.h"

namespace {

constexpr float kSoundStep = 1.0f / 60.0f;
const std::string kSoundFolder = GAME_SOURCE_DIR "/data/Sounds";

std::string ReadSoundBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<float> HitSoundSamples() {
  std::vector<float> samples;
  EXPECT_TRUE(render::SoundBank::Decode(ReadSoundBytes(kSoundFolder + "/hit.ogg"), render::AudioOutput::kRate, samples,
                                        nullptr));
  return samples;
}

std::shared_ptr<AudioMixer> SoundTestMixer() {
  return AudioMixer::FromBytes("Mixer", AssetType::DataAsset,
                               R"({"groups": {"name": "Master", "children": [{"name": "Sfx", "volume": -6}]},
                                   "exposed": {"SfxVol": "Sfx"}})");
}

// Each step's mixed frame against the sound's own samples, scaled by the gain the
// voice should have: one 16-bit step of rounding apart at most.
TEST(SoundOut, EachVoiceSoundsAtItsVolumeAndMixerGain) {
  const std::vector<float> hit = HitSoundSamples();
  ASSERT_EQ(hit.size(), 14400u);  // 0.3 s at 48 kHz
  const float halfDb = AudioMixer::DecibelsToGain(-6.0f);
  struct Case {
    const char* name;
    std::function<void(AudioSource&, AudioMixer&)> play;
    float gain;
  };
  const auto clip = std::make_shared<AudioClip>("Blow", 0.3f, "hit");
  const Case cases[] = {
      {"a one-shot at half its scale", [&](AudioSource& s, AudioMixer&) { s.PlayOneShot(clip, 0.5f); }, 0.5f},
      {"the clip at a quarter, through a group at -6 dB",
       [&](AudioSource& s, AudioMixer& m) {
         s.SetVolume(0.25f);
         s.SetOutputAudioMixerGroup(m.FindMatchingGroups("Sfx").front());
         s.SetClip(clip);
         s.Play();
       },
       0.25f * halfDb},
      {"an exposed parameter holding the group silent",
       [&](AudioSource& s, AudioMixer& m) {
         s.SetOutputAudioMixerGroup(m.FindMatchingGroups("Sfx").front());
         ASSERT_TRUE(m.SetFloat("SfxVol", -80.0f));
         s.PlayOneShot(clip);
       },
       0.0f},
      {"a paused source",
       [&](AudioSource& s, AudioMixer&) {
         s.PlayOneShot(clip);
         s.Pause();
       },
       0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    auto mixer = SoundTestMixer();
    ASSERT_TRUE(mixer);
    auto out = render::AudioOutput::Create({kSoundFolder, false, ""}, nullptr);
    ASSERT_TRUE(out);
    engine.Step(kSoundStep);
    auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
    const double start = Time::unscaledTimeAsDouble();
    c.play(*source, *mixer);
    bool heard = false;
    for (int step = 0; step < 24; ++step) {  // 0.4 s: the sound and silence after it
      engine.Step(kSoundStep);
      out->MixFrame();
      const std::vector<int16_t>& frame = out->lastFrame();
      ASSERT_EQ(frame.size(), 1600u);  // 800 stereo samples a step
      const auto at = static_cast<size_t>(std::llround((Time::unscaledTimeAsDouble() - start) * 48000.0));
      for (size_t i = 0; i < 800; ++i) {
        const float want = at + i < hit.size() ? c.gain * hit[at + i] : 0.0f;
        const int expected = static_cast<int>(std::lround(want * 32767.0f));
        ASSERT_LE(std::abs(frame[2 * i] - expected), 1) << "step " << step << " sample " << i;
        ASSERT_EQ(frame[2 * i], frame[2 * i + 1]);
        heard |= frame[2 * i] != 0;
      }
    }
    EXPECT_EQ(heard, c.gain > 0.0f);
  }
}

// A clip's own length ends its sound, or wraps it when the clip loops, however long the
// sound it names runs.
TEST(SoundOut, TheClipsLengthEndsOrWrapsItsSound) {
  const std::vector<float> hit = HitSoundSamples();
  for (const bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    Engine engine;
    auto out = render::AudioOutput::Create({kSoundFolder, false, ""}, nullptr);
    ASSERT_TRUE(out);
    engine.Step(kSoundStep);
    auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
    source->SetClip(std::make_shared<AudioClip>("Short", 0.1f, "hit"));  // 4,800 of the sound's 14,400 samples
    source->SetLoop(loop);
    source->Play();
    std::vector<int16_t> all;
    for (int step = 0; step < 18; ++step) {
      engine.Step(kSoundStep);
      out->MixFrame();
      for (size_t i = 0; i < out->lastFrame().size(); i += 2) all.push_back(out->lastFrame()[i]);
    }
    // The first mixed step starts one step into the clip.
    for (size_t i = 0; i < all.size(); ++i) {
      const size_t at = i + 800;
      const float want = loop ? hit[at % 4800] : (at < 4800 ? hit[at] : 0.0f);
      ASSERT_LE(std::abs(all[i] - static_cast<int>(std::lround(want * 32767.0f))), 1) << i;
    }
  }
}

// The WAV file holds every step's samples, 48 kHz stereo, with its sizes in the header,
// and the same steps write the same bytes.
TEST(SoundOut, TheWavFileHoldsTheWholeMixAndRepeats) {
  TempFolder folder("sound-out");
  const auto run = [&](const std::string& name) {
    Engine engine;
    {
      auto out = render::AudioOutput::Create({kSoundFolder, false, folder / name}, nullptr);
      EXPECT_TRUE(out);
      if (!out) return std::string();
      auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
      source->SetClip(std::make_shared<AudioClip>("Tune", 8.0f, "music_loop"));
      source->SetLoop(true);
      source->Play();
      for (int step = 0; step < 90; ++step) {
        engine.Step(step % 3 == 0 ? kSoundStep * 2 : kSoundStep);  // uneven steps still fill the time exactly
        out->MixFrame();
      }
    }
    return ReadSoundBytes(folder / name);
  };
  const std::string first = run("first.wav");
  const int64_t frames = std::llround((30 * 2 + 60) * static_cast<double>(kSoundStep) * 48000.0);
  ASSERT_EQ(first.size(), 44u + static_cast<size_t>(frames) * 4);
  EXPECT_EQ(first.substr(0, 4), "RIFF");
  EXPECT_EQ(first.substr(36, 4), "data");
  uint32_t dataBytes = 0;
  for (int i = 0; i < 4; ++i) dataBytes |= static_cast<uint32_t>(static_cast<uint8_t>(first[40 + i])) << (8 * i);
  EXPECT_EQ(dataBytes, static_cast<uint32_t>(frames * 4));
  EXPECT_EQ(run("second.wav"), first);
}

// A sound that cannot be read, or a name that points out of the folder, plays as
// silence, with one warning however often it plays (a clip naming no sound names its
// own, here missing).
TEST(SoundOut, UnreadableSoundsStaySilentWithOneWarning) {
  TempFolder folder("bad-sounds");
  const std::string hit = ReadSoundBytes(kSoundFolder + "/hit.ogg");
  std::ofstream(folder / "empty.ogg").flush();
  std::ofstream(folder / "text.ogg") << "not a sound at all";
  std::ofstream(folder / "cut.ogg", std::ios::binary) << hit.substr(0, 200);
  std::string bent = hit;
  for (size_t i = 3000; i < bent.size(); i += 7) bent[i] = static_cast<char>(bent[i] ^ 0x5A);
  std::ofstream(folder / "bent.ogg", std::ios::binary) << bent;
  std::filesystem::copy_file(kSoundFolder + "/hit.ogg",
                             std::filesystem::path(folder.path()).parent_path() / "outside.ogg",
                             std::filesystem::copy_options::overwrite_existing);

  for (const char* sound : {"missing", "empty", "text", "cut", "../outside", ""}) {
    SCOPED_TRACE(sound);
    LogCapture log;
    Engine engine;
    auto out = render::AudioOutput::Create({folder.path(), false, ""}, nullptr);
    ASSERT_TRUE(out);
    auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
    const auto clip = std::make_shared<AudioClip>("Bad", 0.3f, sound);
    for (int step = 0; step < 6; ++step) {
      source->PlayOneShot(clip);
      engine.Step(kSoundStep);
      out->MixFrame();
      for (int16_t s : out->lastFrame()) ASSERT_EQ(s, 0);
    }
    int warnings = 0;
    for (const auto& e : log.Entries()) warnings += e.message.find("stays silent") != std::string::npos;
    EXPECT_EQ(warnings, 1);
  }
  // A damaged stream decodes to what can be read, or to nothing; never past its length.
  std::vector<float> samples;
  (void)render::SoundBank::Decode(bent, render::AudioOutput::kRate, samples, nullptr);
  EXPECT_LE(samples.size(), 14400u + 4096u);
  for (float s : samples) ASSERT_TRUE(std::isfinite(s) && s >= -1.0f && s <= 1.0f);
  std::filesystem::remove(std::filesystem::path(folder.path()).parent_path() / "outside.ogg");
}

// A folder recording: one PNG a frame added and the sound beside them in sound.wav; a
// folder that cannot be made is refused with the reason.
// A tool that asks for its resolution before the first recorded frame is recorded at it.
TEST(SoundOut, AVideoStartsAgainAtASizeAskedBeforeItsFirstFrame) {
  render::RendererOptions options;
  options.width = 64;
  options.height = 36;
  std::string error;
  std::unique_ptr<render::Renderer> renderer = render::Renderer::Create(options, &error);
  if (!renderer) GTEST_SKIP() << "no off-screen renderer: " << error;
  if (std::system("ffprobe -version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no ffprobe";
  Engine engine;
  renderer->Attach(engine);
  TempFolder folder("recording");
  const std::string video = folder / "tool.mp4";
  {
    auto recorder = render::VideoRecorder::Open(video, *renderer, 30.0, &error);
    ASSERT_TRUE(recorder) << error;
    Screen::SetResolution(36, 64, false);
    for (int i = 0; i < 3; ++i) {
      engine.Step(kSoundStep);
      recorder->AddFrame();
    }
    EXPECT_TRUE(recorder->Finish(&error)) << error;
    EXPECT_EQ(recorder->frames(), 3);
  }
  Screen::Reset();
  const std::string probe = "ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0 '" +
                            video + "' > '" + (folder / "size.txt") + "'";
  ASSERT_EQ(std::system(probe.c_str()), 0);
  std::string size;
  std::getline(std::ifstream(folder / "size.txt"), size);
  EXPECT_EQ(size, "36,64");
}

TEST(SoundOut, AFolderRecordingHoldsItsFramesAndSound) {
  render::RendererOptions options;
  options.width = 64;
  options.height = 36;
  std::string error;
  std::unique_ptr<render::Renderer> renderer = render::Renderer::Create(options, &error);
  if (!renderer) GTEST_SKIP() << "no off-screen renderer: " << error;
  Engine engine;
  renderer->Attach(engine);
  TempFolder folder("recording");
  {
    auto recorder = render::VideoRecorder::Open(folder / "frames", *renderer, 30.0, &error);
    ASSERT_TRUE(recorder) << error;
    const std::vector<int16_t> sound(1600, 1000);
    for (int i = 0; i < 3; ++i) {
      engine.Step(kSoundStep);
      recorder->AddFrame();
      recorder->AddSound(sound.data(), 800);
    }
    EXPECT_TRUE(recorder->Finish(&error)) << error;
    EXPECT_EQ(recorder->frames(), 3);
  }
  for (const char* name : {"frame-000001.png", "frame-000002.png", "frame-000003.png"})
    EXPECT_TRUE(std::filesystem::exists(folder / ("frames/" + std::string(name)))) << name;
  EXPECT_FALSE(std::filesystem::exists(folder / "frames/frame-000004.png"));
  EXPECT_EQ(std::filesystem::file_size(folder / "frames/sound.wav"), 44u + 3 * 800 * 4);

  std::ofstream(folder / "file") << "a file where a folder should go";
  EXPECT_FALSE(render::VideoRecorder::Open(folder / "file/frames", *renderer, 30.0, &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  renderer->Detach();
}

}  // namespace

// soundgen: writes the sample game's sounds, synthesised from tones and noise and encoded
// as Ogg Vorbis (mono, 48 kHz), and the audio clip entries that name them:
//   soundgen --sounds data/Sounds --bundles data/Bundles --resources data/Resources
// Sounds: hit (a struck thud), cast (a rising shimmer), tap (a short click), four music
// loops (soft arpeggios that loop without a seam: music_loop for campaigns, music_arena,
// music_guildwar, music_realm) and the heroes' model sounds that their templates name:
// footsteps on wood, grass, dirt and stone (step_<ground>_1 and _2), a swing (whoosh_1)
// and a contact hit per hero class (hit_1_1, hit_2_1, hit_3_1). Clip entries: the battle
// effects bundle "audio/sfx/battle" (every effect sound the abilities ask for, each a hit
// or a cast), the battle's music clips and the menu sound set. Everything is drawn from
// fixed seeds, so a second run writes the same bytes.

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;

struct Noise {  // a fixed-seed generator: the same noise every run
  uint32_t state = 0x9E3779B9u;
  Noise() = default;
  explicit Noise(uint32_t seed) : state(seed) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

std::vector<float> Hit() {
  const int n = kRate * 30 / 100;  // 0.3 s
  std::vector<float> s(static_cast<size_t>(n));
  Noise noise;
  float low = 0.0f;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    low += 0.25f * (noise.Next() - low);  // darker noise for the body of the blow
    const double thump = std::sin(2 * kPi * (70.0 * t + 40.0 * (1 - std::exp(-t * 30)) / 30)) * std::exp(-t * 14);
    const double crack = low * std::exp(-t * 40);
    s[static_cast<size_t>(i)] = static_cast<float>(0.75 * thump + 0.6 * crack);
  }
  return s;
}

std::vector<float> Cast() {
  const int n = kRate * 60 / 100;  // 0.6 s
  std::vector<float> s(static_cast<size_t>(n));
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = 420.0 * std::pow(2.5, t / 0.6) * (1 + 0.01 * std::sin(2 * kPi * 7 * t));
    phase += 2 * kPi * f / kRate;
    const double envelope = std::min(1.0, t / 0.05) * std::min(1.0, (0.6 - t) / 0.2);
    s[static_cast<size_t>(i)] = static_cast<float>(
        0.45 * envelope * (std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase)));
  }
  return s;
}

std::vector<float> Tap() {
  const int n = kRate * 8 / 100;  // 0.08 s
  std::vector<float> s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    s[static_cast<size_t>(i)] = static_cast<float>(0.5 * std::sin(2 * kPi * 1800 * t) * std::exp(-t * 60));
  }
  return s;
}

// The sounds of the heroes' models: footsteps on four grounds (two takes each), a swing
// and a contact hit per hero class. Each is as long as the clip that names it in the
// model templates (scripts/make-rig-data.py), and quieter than the battle's ultras.

// A one-pole low-pass step: a in (0, 1], higher is brighter.
float LowPass(float& state, float in, float a) {
  state += a * (in - state);
  return state;
}

enum class Ground { Wood, Grass, Dirt, Stone };

// A footstep of 0.3 s: the heel's thud and the ground's own part (a hollow knock on wood,
// a rustle on grass, a dull crumble on dirt, a hard click on stone). The second take is
// pitched a little lower and drawn from other noise.
std::vector<float> Step(Ground ground, int take) {
  const int n = kRate * 30 / 100;
  std::vector<float> s(static_cast<size_t>(n));
  Noise noise(0x51ED2700u + static_cast<uint32_t>(ground) * 16u + static_cast<uint32_t>(take));
  const double pitch = take == 1 ? 1.0 : 0.9;
  float low = 0.0f, lower = 0.0f;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const float white = noise.Next();
    const double thud = std::sin(2 * kPi * 85.0 * pitch * t) * std::exp(-t * 45);
    double part = 0.0;
    switch (ground) {
      case Ground::Wood:  // two hollow modes of a board
        part =
            (std::sin(2 * kPi * 240.0 * pitch * t) + 0.5 * std::sin(2 * kPi * 610.0 * pitch * t)) * std::exp(-t * 35);
        break;
      case Ground::Grass: {  // bright noise that swells and fades: blades brushed aside
        const float band = white - LowPass(low, white, 0.08f);
        part = 0.9 * band * std::min(1.0, t / 0.015) * std::exp(-t * 22);
        break;
      }
      case Ground::Dirt:  // dark noise, the crumble under the foot
        part = 1.4 * LowPass(lower, LowPass(low, white, 0.06f), 0.3f) * std::exp(-t * 28);
        break;
      case Ground::Stone:  // a short click and a high ring
        part = (0.8 * white * std::exp(-t * 160) + 0.4 * std::sin(2 * kPi * 1150.0 * pitch * t)) * std::exp(-t * 60);
        break;
    }
    s[static_cast<size_t>(i)] = static_cast<float>(0.09 * thud + 0.075 * part);
  }
  return s;
}

// A swing of 0.4 s: noise through a band that sweeps up and back down as the blade passes.
std::vector<float> Whoosh() {
  const int n = kRate * 40 / 100;
  std::vector<float> s(static_cast<size_t>(n));
  Noise noise(0x3A11CE55u);
  float low = 0.0f, lower = 0.0f;
  for (int i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / n;
    const double swell = std::sin(kPi * u);
    const float a = static_cast<float>(0.02 + 0.2 * swell);  // the band's centre follows the swell
    const float white = noise.Next();
    const float band = LowPass(low, white, a) - LowPass(lower, white, a * 0.25f);
    s[static_cast<size_t>(i)] = static_cast<float>(0.4 * band * swell * swell);
  }
  return s;
}

// A contact hit of 0.5 s for each hero class: 1 the heavy armoured blow (a low thud and
// the clang of struck plate), 2 the quick cut (a sharp crack of bright noise), 3 the
// blunt strike of a staff or a spell (a thump that drops in pitch and a soft burst).
std::vector<float> ClassHit(int heroClass) {
  const int n = kRate * 50 / 100;
  std::vector<float> s(static_cast<size_t>(n));
  Noise noise(0xB10E0000u + static_cast<uint32_t>(heroClass));
  float low = 0.0f;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const float white = noise.Next();
    double v = 0.0;
    if (heroClass == 1) {
      const double thud = std::sin(2 * kPi * 60.0 * t) * std::exp(-t * 18);
      const double clang = (std::sin(2 * kPi * 523.0 * t) + 0.6 * std::sin(2 * kPi * 1231.0 * t) +
                            0.35 * std::sin(2 * kPi * 1867.0 * t)) *
                           std::exp(-t * 9);
      v = 0.2 * thud + 0.08 * clang + 0.12 * white * std::exp(-t * 90);
    } else if (heroClass == 2) {
      const double crack = (white - LowPass(low, white, 0.15f)) * std::exp(-t * 35);
      const double body = std::sin(2 * kPi * 150.0 * t) * std::exp(-t * 30);
      v = 0.18 * crack + 0.15 * body;
    } else {
      const double thump = std::sin(2 * kPi * (110.0 * t + 80.0 * (1 - std::exp(-t * 20)) / 20)) * std::exp(-t * 12);
      v = 0.26 * thump + 0.18 * LowPass(low, white, 0.1f) * std::exp(-t * 15);
    }
    s[static_cast<size_t>(i)] = static_cast<float>(v);
  }
  return s;
}

// A music loop: 32 arpeggiated notes over four chords (eight notes a chord), a soft bass
// under each note; every note's envelope ends at zero, so the loop joins without a
// click. noteSeconds sets the tempo, octave the lead's register, overtone its edge.
struct LoopStyle {
  double chords[4][3];
  double noteSeconds;
  double octave;
  double overtone;
};

std::vector<float> MusicLoop(const LoopStyle& style) {
  const int note = static_cast<int>(kRate * style.noteSeconds);
  std::vector<float> s(static_cast<size_t>(note) * 32, 0.0f);
  for (int k = 0; k < 32; ++k) {
    const double* chord = style.chords[(k / 8) % 4];
    const int order[4] = {0, 1, 2, 1};
    const double f = chord[order[k % 4]] * style.octave;
    const double bass = chord[0] / 2.0;
    for (int i = 0; i < note; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double u = static_cast<double>(i) / note;
      const double envelope = std::min(1.0, t / 0.01) * std::pow(1.0 - u, 2.0);
      const double bassEnvelope = std::sin(kPi * u);
      s[static_cast<size_t>(k * note + i)] = static_cast<float>(
          0.22 * envelope * (std::sin(2 * kPi * f * t) + style.overtone * std::sin(4 * kPi * f * t)) +
          0.12 * bassEnvelope * std::sin(2 * kPi * bass * t));
    }
  }
  return s;
}

// The campaign's loop (8 s, A minor to E), and one for each other kind of battle.
constexpr LoopStyle kGeneralLoop{
    {{220.0, 261.63, 329.63}, {174.61, 220.0, 261.63}, {196.0, 246.94, 293.66}, {164.81, 207.65, 246.94}},
    0.25,
    2.0,
    0.3};
constexpr LoopStyle kArenaLoop{
    // quicker and brighter, D minor
    {{146.83, 174.61, 220.0}, {116.54, 146.83, 174.61}, {130.81, 164.81, 196.0}, {110.0, 138.59, 164.81}},
    0.1875,
    4.0,
    0.55};
constexpr LoopStyle kGuildWarLoop{
    // low and heavy, E minor
    {{164.81, 196.0, 246.94}, {130.81, 164.81, 196.0}, {146.83, 185.0, 220.0}, {123.47, 155.56, 185.0}},
    0.25,
    1.0,
    0.8};
constexpr LoopStyle kRealmLoop{
    // slow and open, F major
    {{174.61, 220.0, 261.63}, {233.08, 293.66, 349.23}, {130.81, 164.81, 196.0}, {146.83, 174.61, 220.0}},
    0.3125,
    2.0,
    0.1};

bool WriteOgg(const std::filesystem::path& path, const std::vector<float>& samples) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, kRate, 0.3f) != 0) return false;
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "soundgen");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);  // a fixed serial number: the same bytes every run
  ogg_packet header, commentPacket, codePacket;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codePacket);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentPacket);
  ogg_stream_packetin(&stream, &codePacket);
  ogg_page page;
  auto writePage = [&] {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  };
  while (ogg_stream_flush(&stream, &page) != 0) writePage();

  size_t at = 0;
  bool ended = false;
  while (!ended) {
    const size_t chunk = std::min<size_t>(1024, samples.size() - at);
    if (chunk == 0) {
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
      for (size_t i = 0; i < chunk; ++i) buffer[0][i] = samples[at + i];
      vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
      at += chunk;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          writePage();
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return static_cast<bool>(out);
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

std::string ClipJson(double seconds, std::string_view sound) {
  char text[96];
  std::snprintf(text, sizeof text, "{\"length\": %.3f, \"sound\": \"%.*s\"}\n", seconds, static_cast<int>(sound.size()),
                sound.data());
  return text;
}

int Usage() {
  std::fputs("usage: soundgen --sounds <folder> --bundles <folder> --resources <folder>\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path sounds, bundles, resources;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    if (option == "--sounds") sounds = argv[i + 1];
    else if (option == "--bundles") bundles = argv[i + 1];
    else if (option == "--resources") resources = argv[i + 1];
    else return Usage();
  }
  if (argc % 2 == 0 || sounds.empty() || bundles.empty() || resources.empty()) return Usage();

  struct Sound {
    const char* name;
    std::vector<float> samples;
  };
  const Sound made[] = {{"hit", Hit()},
                        {"cast", Cast()},
                        {"tap", Tap()},
                        {"music_loop", MusicLoop(kGeneralLoop)},
                        {"music_arena", MusicLoop(kArenaLoop)},
                        {"music_guildwar", MusicLoop(kGuildWarLoop)},
                        {"music_realm", MusicLoop(kRealmLoop)},
                        {"step_wood_1", Step(Ground::Wood, 1)},
                        {"step_wood_2", Step(Ground::Wood, 2)},
                        {"step_grass_1", Step(Ground::Grass, 1)},
                        {"step_grass_2", Step(Ground::Grass, 2)},
                        {"step_dirt_1", Step(Ground::Dirt, 1)},
                        {"step_dirt_2", Step(Ground::Dirt, 2)},
                        {"step_stone_1", Step(Ground::Stone, 1)},
                        {"step_stone_2", Step(Ground::Stone, 2)},
                        {"whoosh_1", Whoosh()},
                        {"hit_1_1", ClassHit(1)},
                        {"hit_2_1", ClassHit(2)},
                        {"hit_3_1", ClassHit(3)}};
  std::error_code ec;
  std::filesystem::create_directories(sounds, ec);
  auto seconds = [](const Sound& s) { return static_cast<double>(s.samples.size()) / kRate; };
  for (const Sound& s : made) {
    if (!WriteOgg(sounds / (std::string(s.name) + ".ogg"), s.samples)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", s.name);
      return 1;
    }
  }

  // The effect sounds the abilities ask for: blows sound as a hit, the rest as a cast.
  const char* hits[] = {"SFX_BleedOff",     "SFX_Blitz",        "SFX_Destruct",     "SFX_GiantSwing", "SFX_GroundPound",
                        "SFX_HeavyAttack1", "SFX_HeavyAttack2", "SFX_HeavyAttack3", "SFX_RuneSmash",  "SFX_ShadowRush"};
  const char* casts[] = {"SFX_AccuracyPulse", "SFX_BellyDrum", "SFX_DefenseDrive", "SFX_DefensePulse",
                         "SFX_HealingWhirl",  "SFX_Judgement", "SFX_LightArrow",   "SFX_OffenseDrive",
                         "SFX_Recover",       "SFX_Screener",  "SFX_ShadowEye",    "SFX_Shelter",
                         "SFX_SmokeScreen",   "SFX_Volcano"};
  bool ok = true;
  const std::filesystem::path sfx = bundles / "audio/sfx/battle";
  for (const char* name : hits)
    ok &= WriteText(sfx / (std::string(name) + ".clip.json"), ClipJson(seconds(made[0]), "hit"));
  for (const char* name : casts)
    ok &= WriteText(sfx / (std::string(name) + ".clip.json"), ClipJson(seconds(made[1]), "cast"));
  ok &= WriteText(resources / "Audio/Music/BattleLoop.json", ClipJson(seconds(made[3]), "music_loop"));
  ok &= WriteText(resources / "Audio/Music/ArenaLoop.json", ClipJson(seconds(made[4]), "music_arena"));
  ok &= WriteText(resources / "Audio/Music/GuildWarLoop.json", ClipJson(seconds(made[5]), "music_guildwar"));
  ok &= WriteText(resources / "Audio/Music/RealmLoop.json", ClipJson(seconds(made[6]), "music_realm"));
  char menu[256];
  std::snprintf(menu, sizeof menu,
                "{\"collections\": [{\"type\": \"Confirmative\", \"clips\": [{\"name\": \"tap\", \"length\": %.3f}]}, "
                "{\"type\": \"Dismissive\", \"clips\": [{\"name\": \"tap\", \"length\": %.3f}]}]}\n",
                seconds(made[2]), seconds(made[2]));
  ok &= WriteText(resources / "Audio/MenuSounds.json", menu);
  if (!ok) {
    std::fputs("soundgen: cannot write the clip entries\n", stderr);
    return 1;
  }
  return 0;
}

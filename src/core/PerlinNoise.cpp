/*
 * Computes 3D gradient noise from shuffled permutation tables, one per channel. A channel's table
 * is built by ShuffleWith, either on an explicit Shuffle or on the first Sample or CopyPermutation
 * that finds it empty, and then stays until it is reshuffled or cleared. The Sample that takes a
 * channel looks up its table and passes it to the Sample that takes a Permutation, which does the
 * arithmetic and reads nothing but its arguments, so it works equally on a table obtained from
 * CopyPermutation.
 */
#include "core/PerlinNoise.h"

#include <cmath>
#include <utility>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SeededRandom.h"

// The starting order for each shuffle, which works on a copy. Entries must stay within 0 to 255,
// because Sample adds lattice indices to them to index the doubled table.
const std::array<int32_t, PerlinNoise::arraySize> PerlinNoise::permutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

namespace {

bool ValidChannel(int32_t channel) { return channel >= 0 && channel < PerlinNoise::kChannelCount; }

// floor(v) mod 256, which is the integer floor masked with 255, without converting a
// value that may lie outside the int range. Not-finite coordinates read 0; their
// fraction makes the sample NaN anyway.
int32_t LatticeIndex(double v) {
  if (!std::isfinite(v)) return 0;
  double m = std::fmod(std::floor(v), 256.0);
  // fmod keeps the sign of its operand: -0.5 floors to -1, stays -1 and becomes 255 here, so the
  // lattice continues evenly below zero.
  if (m < 0.0) m += 256.0;
  return static_cast<int32_t>(m);
}

}  // namespace

// Affects later shuffles only: channels already filled keep their tables. With null, shuffles draw
// from the engine's Random instead.
void PerlinNoise::SetRandom(std::shared_ptr<SeededRandom> random) { mRandom = std::move(random); }

void PerlinNoise::Shuffle(int32_t channel) {
  if (!ValidChannel(channel)) {
    Log::Error("PerlinNoise: no channel {0}", channel);
    return;
  }
  ShuffleWith(channel, mRandom.get());
}

void PerlinNoise::ShuffleWith(int32_t channel, SeededRandom* random) {
  if (!seq[static_cast<size_t>(channel)]) seq[static_cast<size_t>(channel)] = std::make_unique<Channel>();
  // Starting again from the fixed order makes the result depend on this call's draws alone, not on
  // earlier shuffles of any channel.
  rearrangedPermutation = permutation;
  for (int32_t n = arraySize - 1; n >= 1; --n) {
    // The bound n + 1 is exclusive, so an entry may also stay where it is. A shuffle takes
    // arraySize - 1 draws, which moves a shared generator on by that many.
    const int32_t k = random ? random->Next(0, n + 1) : Random::Range(0, n + 1);
    std::swap(rearrangedPermutation[static_cast<size_t>(k)], rearrangedPermutation[static_cast<size_t>(n)]);
  }
  Channel& p = *seq[static_cast<size_t>(channel)];
  for (size_t i = 0; i < static_cast<size_t>(arraySize); ++i) {
    p[i] = rearrangedPermutation[i];
    // The second half repeats the first so that sums of an entry and a lattice index need no
    // masking: the largest, 255 + 255 + 1 = 511, is still inside.
    p[i + arraySize] = rearrangedPermutation[i];
  }
}

double PerlinNoise::Sample(double x, double y, double z, int32_t repeatPeriod, int32_t channel) {
  if (!ValidChannel(channel)) {
    Log::Error("PerlinNoise: no channel {0}", channel);
    return 0.0;
  }
  // The first sample of an empty channel draws from the generator, so with a seeded one the order
  // in which channels are first used decides their tables.
  if (!seq[static_cast<size_t>(channel)]) Shuffle(channel);
  return Sample(*seq[static_cast<size_t>(channel)], x, y, z, repeatPeriod);
}

std::shared_ptr<const PerlinNoise::Permutation> PerlinNoise::CopyPermutation(int32_t channel, SeededRandom* random) {
  if (!ValidChannel(channel)) {
    Log::Error("PerlinNoise: no channel {0}", channel);
    return nullptr;
  }
  // The given generator is used only when the channel is still empty; otherwise no draw is made.
  // The table built here also stays in the channel for later samples.
  if (!seq[static_cast<size_t>(channel)]) ShuffleWith(channel, random ? random : mRandom.get());
  // A deep copy, so a later Shuffle or Clear does not change what the caller holds.
  return std::make_shared<const Permutation>(*seq[static_cast<size_t>(channel)]);
}

double PerlinNoise::Sample(const Permutation& p, double x, double y, double z, int32_t repeatPeriod) {
  // Every index stays below 512: entries are below 256, lattice indices below 256 and
  // the wrap never raises a value.
  const auto at = [&p](int32_t i) { return p[static_cast<size_t>(i)]; };
  // Period 0 means no wrapping and must skip the remainder, which would divide by zero.
  const auto wrap = [repeatPeriod](int32_t n) { return repeatPeriod != 0 ? n % repeatPeriod : n; };

  const int32_t xi = LatticeIndex(x);
  const int32_t yi = LatticeIndex(y);
  const int32_t zi = LatticeIndex(z);
  const double xf = x - std::floor(x);
  const double yf = y - std::floor(y);
  const double zf = z - std::floor(z);

  // Hashes the cell's corners one axis at a time: a and b belong to the x sides, and the second
  // letter picks the lower (a) or upper (b) y side. The z index is added in the lookups below.
  const int32_t a = at(wrap(xi));
  const int32_t aa = at(wrap(a + yi));
  const int32_t ab = at(wrap(a + yi + 1));
  const int32_t b = at(wrap(xi + 1));
  const int32_t ba = at(wrap(b + yi));
  const int32_t bb = at(wrap(b + yi + 1));

  const double u = Fade(xf);
  const double v = Fade(yf);
  const double s = Fade(zf);

  // Each corner's gradient is applied to the offset from that corner, hence the - 1 on the upper
  // sides. At whole coordinates the offset and the blend weights are 0, so the sample is 0.
  const double near = Lerp(v, Lerp(u, Grad(at(aa + zi), xf, yf, zf), Grad(at(ba + zi), xf - 1, yf, zf)),
                           Lerp(u, Grad(at(ab + zi), xf, yf - 1, zf), Grad(at(bb + zi), xf - 1, yf - 1, zf)));
  const double far =
      Lerp(v, Lerp(u, Grad(at(aa + zi + 1), xf, yf, zf - 1), Grad(at(ba + zi + 1), xf - 1, yf, zf - 1)),
           Lerp(u, Grad(at(ab + zi + 1), xf, yf - 1, zf - 1), Grad(at(bb + zi + 1), xf - 1, yf - 1, zf - 1)));
  return Lerp(s, near, far);
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero first and second derivatives at both ends, so
// neighbouring cells join without a visible crease.
double PerlinNoise::Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

double PerlinNoise::Lerp(double t, double a, double b) { return (b - a) * t + a; }

// The low four bits select two of the three coordinates and their signs, which equals a dot
// product with a diagonal direction. Hash 30 gives h = 14: u is y, v is x and bit 2 negates v, so
// the result is y - x.
double PerlinNoise::Grad(int32_t hash, double x, double y, double z) {
  const int32_t h = hash & 15;
  const double u = h < 8 ? x : y;
  const double v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
  return ((h & 1) != 0 ? -u : u) + ((h & 2) != 0 ? -v : v);
}

// Drops the generator as well as the tables: unless SetRandom is called again, the next use of a
// channel shuffles it with the engine's Random.
void PerlinNoise::Clear() {
  for (auto& channel : seq) channel.reset();
  mRandom.reset();
}

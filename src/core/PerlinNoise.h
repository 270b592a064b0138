#pragma once
// Three-dimensional improved gradient noise over shuffled permutations, in 4 channels
// (0 to 3) that are shuffled independently: the map-mode zone builders and the
// vector-field particles each read their own. A channel is shuffled on its first
// sample, or when Shuffle is called; with a seeded generator set, the same generator
// state gives the same permutation and so the same noise. Main thread only, except
// sampling a permutation taken with CopyPermutation, which any thread may do.

#include <array>
#include <cstdint>
#include <memory>

class SeededRandom;

class PerlinNoise {
 public:
  static constexpr int32_t arraySize = 256;
  static constexpr int32_t kChannelCount = 4;
  // The reference permutation of improved noise.
  static const std::array<int32_t, arraySize> permutation;

  // The generator shuffles draw from; none (null) draws from the engine's Random.
  static void SetRandom(std::shared_ptr<SeededRandom> random);
  // A fresh permutation for the channel: a Fisher-Yates pass over the reference, drawing
  // k in [0, n] for n from 255 down to 1. Other channels are ignored (logged).
  static void Shuffle(int32_t channel);
  // Noise at the point, about -1 to 1, and 0 at integer points. A repeatPeriod other
  // than 0 wraps the lattice in x and y (never z) with that period. Other channels
  // answer 0 (logged).
  static double Sample(double x, double y, double z, int32_t repeatPeriod, int32_t channel);

  // A channel's permutation, written twice, as a worker thread reads it.
  using Permutation = std::array<int32_t, 2 * arraySize>;
  // A copy of the channel's permutation, taken on the main thread so that a worker can
  // sample it while the channel is shuffled again. A channel not shuffled yet is
  // shuffled first, drawing from random when given (the set generator is kept for
  // later shuffles), else as Shuffle draws. Null for another channel (logged).
  static std::shared_ptr<const Permutation> CopyPermutation(int32_t channel, SeededRandom* random = nullptr);
  // Sample over a copied permutation: the same noise as the channel it came from. Any thread.
  static double Sample(const Permutation& p, double x, double y, double z, int32_t repeatPeriod);

  static double Fade(double t);                      // 6t^5 - 15t^4 + 10t^3
  static double Lerp(double t, double a, double b);  // (b - a) t + a
  static double Grad(int32_t hash, double x, double y, double z);

  // Forgets every channel's permutation and the generator (a new session, or a test).
  static void Clear();

 private:
  using Channel = Permutation;
  static void ShuffleWith(int32_t channel, SeededRandom* random);

  static inline std::array<std::unique_ptr<Channel>, kChannelCount> seq;
  static inline std::array<int32_t, arraySize> rearrangedPermutation{};
  static inline std::shared_ptr<SeededRandom> mRandom;
};

// A login's records through the dispatcher into the account cache.
// BM_LoginIntoCaches: the account record, then N heroes, 6N pieces of gear and N main
// loadouts (each wearing six pieces), in frames of the sizes a server sends, handed to
// the world proxy's OnReceive, which calls the account cache's handlers; then logout
// (Clear). Reported per login, with frames per second and the time per hero; the
// arguments 500 and 5,000 show that the cost per hero stays flat as the roster grows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/AccountInfo.h"
#include "model/GearView.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalPlayer.h"
#include "tables/GearTable.h"

namespace {

constexpr int kGearPerHero = 6;
constexpr int32_t kGearKind = 100;

// One frame under construction: the u16 length and u16 identifier, then the body.
class Frame {
 public:
  explicit Frame(uint16_t id) : mBytes{0, 0, static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)} {}
  template <class T>
  Frame& Put(T value) {
    const auto at = mBytes.size();
    mBytes.resize(at + sizeof(T));
    std::memcpy(&mBytes[at], &value, sizeof(T));
    return *this;
  }
  Frame& Zeros(std::size_t count) {
    mBytes.resize(mBytes.size() + count, 0);
    return *this;
  }
  std::vector<uint8_t> Done() {
    const auto size = static_cast<uint16_t>(mBytes.size());
    mBytes[0] = static_cast<uint8_t>(size);
    mBytes[1] = static_cast<uint8_t>(size >> 8);
    return std::move(mBytes);
  }

 private:
  std::vector<uint8_t> mBytes;
};

// The login of `heroes` heroes as the frames the server sends, each load split so that
// its frame stays within the 16-bit length.
std::vector<std::vector<uint8_t>> LoginFrames(int heroes) {
  std::vector<std::vector<uint8_t>> frames;
  frames.push_back(Frame(12).Zeros(DataStructure::AccountInfo::kWireSize).Done());

  const auto split = [&frames](uint16_t id, int total, int perFrame, auto&& add) {
    for (int first = 0; first < total; first += perFrame) {
      const int count = std::min(perFrame, total - first);
      Frame f(id);
      f.Put(static_cast<int16_t>(count));
      for (int i = first; i < first + count; ++i) add(f, i);
      frames.push_back(f.Done());
    }
  };
  split(60, heroes * kGearPerHero, 900, [](Frame& f, int i) {  // GearInstance, 68 bytes
    f.Put<int32_t>(i + 1).Put<int32_t>(kGearKind).Put<int32_t>(0).Put<int16_t>(0).Put<int16_t>(1).Zeros(4 + 12 + 36);
  });
  split(48, heroes, 400, [](Frame& f, int i) {  // PawnInstance, 138 bytes
    f.Put<int32_t>(i + 1).Put<int32_t>(1).Put<int16_t>(0).Put<int16_t>(5).Put<int16_t>(30).Zeros(138 - 14);
  });
  split(92, heroes, 500, [](Frame& f, int i) {  // PawnLoadoutInstance, 130 bytes
    f.Put<int32_t>(i + 1).Put<int32_t>(i + 1).Put<int16_t>(0);
    for (int slot = 0; slot < 20; ++slot) f.Put<int32_t>(slot < kGearPerHero ? i * kGearPerHero + slot + 1 : 0);
    f.Zeros(40);
  });
  return frames;
}

void BM_LoginIntoCaches(benchmark::State& state) {
  Engine engine;
  Log::SetMinimumLevel(LogLevel::Warning);  // the account record logs its experience
  GearTable().Load(std::to_string(kGearKind) +
                       " 1 1 0 0 0 0 1 2 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 null null icons icon models model\n",
                   false);
  (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  const int heroes = static_cast<int>(state.range(0));
  const auto frames = LoginFrames(heroes);

  for (auto _ : state) {
    for (const auto& frame : frames) world.OnReceive(frame);
    benchmark::DoNotOptimize(LocalPlayer::loadouts().data());
    state.PauseTiming();
    if (LocalPlayer::pawns().size() != static_cast<std::size_t>(heroes) ||
        LocalPlayer::gears().size() != static_cast<std::size_t>(heroes * kGearPerHero) ||
        LocalPlayer::GetGear(1)->equipPawnID() != 1) {
      state.SkipWithError("the login did not reach the caches");
      break;
    }
    LocalPlayer::Clear();
    state.ResumeTiming();
  }
  const double logins = static_cast<double>(state.iterations());
  state.counters["frames_per_s"] =
      benchmark::Counter(logins * static_cast<double>(frames.size()), benchmark::Counter::kIsRate);
  state.counters["s_per_hero"] =
      benchmark::Counter(logins * heroes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetComplexityN(heroes);
  LocalPlayer::Clear();
  GearTable::Clear();
}

BENCHMARK(BM_LoginIntoCaches)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

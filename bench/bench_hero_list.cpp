// The hero list in its scroll view over a roster of 1,000 heroes, as the hero, team and
// gear screens show it:
// - BM_HeroListRefresh: a refresh with a new filter (the window restarts at the top,
//   its entries rebuilt and filled), then one frame (items: refreshes per second);
// - BM_HeroListScroll: one frame of scrolling, the view pushed into the bottom zone and
//   released so that the window slides a block on, down to the end of the roster and
//   back up (items: frames per second).
// Each reports the entries alive (the window keeps at most 3 x rows x cols, whatever
// the roster) and the heap allocations per item (a replaced operator new counts them);
// a scrolled frame must not allocate, so the scroll benchmark fails when one does.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "AllocationCount.h"
#include "core/CoreComponents.h"
#include "core/Localization.h"
#include "model/PawnInstance.h"
#include "net/ServerReplication.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "state/LocalPlayer.h"
#include "support/MainCanvas.h"
#include "support/SampleTables.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace {

using bench::AllocationCount;

constexpr int kRoster = 1000;

// The engine, the sample tables, a roster of kRoster heroes and the scroll panel on a
// main canvas.
class HeroListScene {
 public:
  HeroListScene() {
    RegisterCoreComponents();
    RegisterUIFrameworkComponents();
    RegisterUIWidgetsComponents();
    Resources::SetRoot(GAME_SOURCE_DIR "/data/Resources");
    Preferences::OpenInMemory();
    Localization::Reset();
    Localization::Load("level_expression=Level {0}\nlevel_expression_abbrev=Lv.{0}\n");
    LoadSampleTables();
    ServerReplication::PawnModule pawnModule;
    pawnModule.mAttributeScalePerRarity.fill(1.0f);
    ServerReplication::SetOfflineModules(pawnModule, ServerReplication::combatModule());
    LocalPlayer::Clear();
    for (int i = 0; i < kRoster; ++i) {
      DataStructure::PawnInstance pi;
      pi.mID = LocalPlayer::NextPawnID();
      pi.mKind = 101 + i % 12;
      pi.mRarity = static_cast<int16_t>(1 + i % 10);
      pi.mLevel = static_cast<int16_t>(1 + i % 200);
      LocalPlayer::AddPawn(pi);
    }
    GameObject* canvas = CreateMainCanvas();
    UIStatics::ResetCanvas();
    GameObject* holder = GameObject::Create("Screen");
    holder->SetParent(canvas, false);
    holder->AddComponent<RectTransform>()->SetSizeDelta({1920, 1080});
    GameObject* panel = Instantiate(Resources::Load("Prefabs/Widgets/PawnListingScroll"), holder);
    listing = panel->GetComponent<UIModulePawnListing>();
    scroll = panel->GetComponentInChildren<ScrollRect>(true);
    listing->Refresh(true);
    engine.Step(1.0f / 60.0f);
  }
  ~HeroListScene() {
    UIStatics::Clear();
    LocalPlayer::Clear();
    Table::ClearAll();
    Localization::Reset();
    EventSystem::Reset();
  }
  HeroListScene(const HeroListScene&) = delete;
  HeroListScene& operator=(const HeroListScene&) = delete;

  // The entry clones under the layout (the template and the placeholder left out).
  int ClonesAlive() const {
    const GameObject& layout = listing->layoutRoot()->gameObject();
    return std::max(0, layout.childCount() - 2);
  }

  Engine engine;
  UIModulePawnListing* listing = nullptr;
  ScrollRect* scroll = nullptr;
};

void BM_HeroListRefresh(benchmark::State& state) {
  HeroListScene scene;
  std::size_t entries = 0;
  {
    AllocationCount count(state, "allocs_per_refresh");
    for (auto _ : state) {
      scene.listing->Refresh(true);
      scene.engine.Step(1.0f / 60.0f);
      entries = std::max(entries, scene.listing->Entries().size());
    }
  }
  state.counters["entries_alive"] = static_cast<double>(entries);
  state.counters["clones_alive"] = scene.ClonesAlive();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeroListRefresh);

void BM_HeroListScroll(benchmark::State& state) {
  HeroListScene scene;
  UIModulePawnListing& listing = *scene.listing;
  // Down to the end once first: the window has grown to its three blocks.
  for (int i = 0; i < kRoster; ++i) {
    scene.scroll->SetVerticalNormalizedPosition(0.1f);
    listing.OnPrimaryPointer(false);
    scene.engine.Step(1.0f / 60.0f);
  }
  bool down = false;  // back up first
  std::size_t entries = 0;
  int slides = 0;
  {
    AllocationCount count(state, "allocs_per_frame", 1, "a scrolled frame allocates");
    for (auto _ : state) {
      const int32_t cursor = listing.startCursor();
      scene.scroll->SetVerticalNormalizedPosition(down ? 0.1f : 0.9f);
      listing.OnPrimaryPointer(false);  // the player lets go
      scene.engine.Step(1.0f / 60.0f);
      if (listing.startCursor() == cursor) down = !down;  // an end of the roster: turn
      else ++slides;
      entries = std::max(entries, listing.Entries().size());
    }
  }
  state.counters["entries_alive"] = static_cast<double>(entries);
  state.counters["clones_alive"] = scene.ClonesAlive();
  state.counters["slides_per_frame"] = benchmark::Counter(slides, benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeroListScroll);

}  // namespace

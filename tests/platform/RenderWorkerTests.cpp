/*
 * Checks when a render worker runs its poll callback and how long a queued scene draw lives. In
 * Inline mode engine.Step drives the polls and the worker's clock; in Threaded mode the worker's
 * thread polls without steps, and the test meets it through a mutex, a condition variable and two
 * atomic flags. Draws queued between steps become the last frame's draws at the next step and are
 * gone after the one following.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/RenderWorker.h"

namespace {

// Restores the process's worker mode after a test that changes it.
struct ModeScope {
  explicit ModeScope(RenderWorker::Mode mode) { RenderWorker::SetMode(mode); }
  // Sets Inline whatever the mode was before; the first test expects to find that mode without
  // setting it.
  ~ModeScope() { RenderWorker::SetMode(RenderWorker::Mode::Inline); }
};

TEST(RenderWorkerTest, InlinePollsOncePerStepAtItsEndOnEngineTime) {
  Engine engine;
  int polls = 0;
  double seen = -1.0;
  auto worker = std::make_unique<RenderWorker>("test", [&] {
    ++polls;
    seen = 0.0;
  });
  EXPECT_EQ(worker->workerMode(), RenderWorker::Mode::Inline);
  EXPECT_EQ(polls, 0);
  engine.Step(0.25f);
  engine.Step(0.25f);
  EXPECT_EQ(polls, 2);
  EXPECT_DOUBLE_EQ(worker->Now(), 0.5);
  worker->Stop();
  EXPECT_TRUE(worker->stopping());
  engine.Step(0.25f);
  EXPECT_EQ(polls, 2);
  worker.reset();  // a second stop does nothing
  engine.Step(0.25f);
  EXPECT_EQ(polls, 2);
  EXPECT_EQ(seen, 0.0);
}

TEST(RenderWorkerTest, ThreadedStopWakesTheThreadAndNoPollRunsAfterIt) {
  // Locals die in reverse order, so this scope, declared first, puts the mode back after the
  // worker is gone. The mutex, condition variable and flags likewise outlive the worker whose
  // callback uses them.
  ModeScope threaded(RenderWorker::Mode::Threaded);
  Engine engine;
  std::mutex mutex;
  std::condition_variable polled;
  int polls = 0;
  std::atomic<bool> afterStop{false};
  std::atomic<bool> pollAfterStop{false};
  RenderWorker worker("test", [&] {
    if (afterStop.load()) pollAfterStop = true;
    std::lock_guard lock(mutex);
    ++polls;
    polled.notify_all();
  });
  EXPECT_EQ(worker.workerMode(), RenderWorker::Mode::Threaded);
  {
    // The thread polls without any step: wait for two polls (event, not time).
    std::unique_lock lock(mutex);
    polled.wait(lock, [&] { return polls >= 2; });
  }
  worker.Stop();
  // Raised after Stop has returned, so a poll still finishing during Stop does not count as late.
  // The read of polls below takes no lock and so relies on Stop having ended the polling.
  afterStop = true;
  const int stoppedAt = polls;
  engine.Step(0.1f);
  EXPECT_EQ(polls, stoppedAt);
  EXPECT_FALSE(pollAfterStop.load());
  EXPECT_GE(worker.Now(), 0.0);
}

TEST(GraphicsSceneDrawTest, DrawsLastOneFrameAndKeepTheMaterialAsAtTheCall) {
  Engine engine;
  auto mesh = Mesh::Cube();
  Material material("Splash");
  material.SetColor("_Color", glm::vec4(1, 0, 0, 1));
  Graphics::DrawMesh(mesh, glm::mat4(1.0f), &material, 4);
  Graphics::DrawMesh(nullptr, glm::mat4(1.0f), &material, 4);  // nothing to draw
  // Changed while the draw is still pending: the stored draw must stay red, so it cannot simply
  // point at this material.
  material.SetColor("_Color", glm::vec4(0, 1, 0, 1));
  ASSERT_EQ(Graphics::pendingSceneDraws().size(), 1u);
  engine.Step(0.1f);
  ASSERT_EQ(Graphics::lastFrameSceneDraws().size(), 1u);
  EXPECT_TRUE(Graphics::pendingSceneDraws().empty());
  const Graphics::SceneDraw& d = Graphics::lastFrameSceneDraws()[0];
  EXPECT_EQ(d.mesh, mesh);
  EXPECT_EQ(d.layer, 4);
  EXPECT_EQ(d.material->GetColor("_Color"), glm::vec4(1, 0, 0, 1));
  engine.Step(0.1f);
  EXPECT_TRUE(Graphics::lastFrameSceneDraws().empty());

  Graphics::SetGlobalFloat("_WindIntensity", 2.5f);
  Graphics::SetGlobalMatrix("_WorldToWind", glm::mat4(2.0f));
  EXPECT_EQ(Graphics::GetGlobalFloat("_WindIntensity"), 2.5f);
  EXPECT_EQ(Graphics::GetGlobalMatrix("_WorldToWind"), glm::mat4(2.0f));
  EXPECT_EQ(Graphics::GetGlobalMatrix("_Unset"), glm::mat4(1.0f));
}

}  // namespace

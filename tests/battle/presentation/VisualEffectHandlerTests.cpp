/*
 * Follows a handler object that owns a particle effect, from its creation through playing and
 * scaling to the several ways it ends, and checks the colours of the sample effects. The fixture
 * packs one effect, a burst with a looping child, and the tests build handlers on it, step frames
 * of 1/16 s and count them against the expected delays. Objects about to be destroyed are watched
 * through a Ref, which turns false once its object is gone, because the plain handler pointer may
 * not be used after that. The last test needs no engine and reads the JSON under data/Bundles
 * directly.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/presentation/PresentationFixture.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Template.h"
#include "platform/Transform.h"

namespace {

// A flash (burst of 4, one-second particles) with a looping glow child that emits 16 a second.
const char* kVisualEffectHandlerEffect = R"({"name": "E_Flash", "components": [
    {"type": "ParticleSystem", "properties": {"burstCount": 4, "rateOverTime": 0, "startLifetime": 1, "looping": false}}],
  "children": [{"name": "Glow", "components": [
    {"type": "ParticleSystem", "properties": {"rateOverTime": 16, "startLifetime": 0.5}}]}]})";

class VisualEffectHandlerTest : public PresentationFixture {
 protected:
  void SetUp() override {
    PresentationFixture::SetUp();
    ASSERT_TRUE(StartBundles({{"effects", {{"E_Flash.template.json", kVisualEffectHandlerEffect}}}}));
  }
  // Steps until the ref dies; the number of steps taken, or -1 after `limit`.
  int StepsUntilGone(const Ref<GameObject>& object, int limit = 200) {
    // Counts from 1, so an object that goes in the very next frame gives 1. The limit turns an
    // object that never goes into a failed comparison instead of an endless loop.
    for (int i = 1; i <= limit; ++i) {
      Steps(1);
      if (!object) return i;
    }
    return -1;
  }
};

TEST_F(VisualEffectHandlerTest, CreatesUnderAParentOrAtAPoseAndCollectsItsParticleSystems) {
  GameObject* socket = GameObject::Create("Socket_Chest");
  socket->transform().SetPosition({1.0f, 2.0f, 3.0f});
  // The last argument asks for an active effect, which plays at once; with false it waits for
  // Play.
  VisualEffectHandler* handler = VisualEffectHandler::Create("effects", "E_Flash", socket, true);
  ASSERT_TRUE(handler);
  EXPECT_EQ(handler->gameObject().name(), "_VisualEffect_E_Flash");
  EXPECT_EQ(handler->gameObject().parent(), socket);
  // The handler sits at its parent's origin, so its world position is that of the socket.
  EXPECT_EQ(handler->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
  ASSERT_TRUE(handler->root());
  EXPECT_EQ(handler->root()->parent(), &handler->gameObject());
  const std::vector<ParticleSystem*> systems = handler->particleSystems();
  ASSERT_EQ(systems.size(), 2u);
  EXPECT_EQ(&systems[1]->gameObject(), handler->root()->Find("Glow"));  // parents first
  EXPECT_EQ(systems[0]->particleCount(), 4);                            // active: played on awake

  // Placed and inactive: Play activates it and starts every system.
  VisualEffectHandler* placed = VisualEffectHandler::Create("effects", "E_Flash", glm::vec3(0.0f, 1.0f, 0.0f),
                                                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f), socket, false);
  ASSERT_TRUE(placed && placed->root());
  // The pose is local to the parent: in the world this handler stands at (1, 3, 3).
  EXPECT_EQ(placed->transform().localPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_FALSE(placed->root()->activeSelf());
  placed->Play();
  EXPECT_TRUE(placed->root()->activeSelf());
  EXPECT_TRUE(placed->particleSystems()[1]->isPlaying());
  placed->BurstEmit(3);
  // The glow emits 16 a second by itself, but no frame has passed since Play, so the count is
  // exactly the burst.
  EXPECT_EQ(placed->particleSystems()[1]->particleCount(), 3);

  // Around an existing object, once.
  GameObject* existing = GameObject::Create("Existing");
  (void)existing->AddComponent<ParticleSystem>();
  VisualEffectHandler* around = VisualEffectHandler::Create(existing);
  // A second call finds the handler already on the object and returns it. Here the root is the
  // object itself, not a child as with a loaded effect.
  EXPECT_EQ(VisualEffectHandler::Create(existing), around);
  EXPECT_EQ(around->root(), existing);
  EXPECT_EQ(around->particleSystems().size(), 1u);
}

TEST_F(VisualEffectHandlerTest, MissingAssetGivesAHarmlessHandlerWithoutRoot) {
  LogCapture log;
  VisualEffectHandler* handler = VisualEffectHandler::Create("effects", "E_Missing", nullptr, true);
  ASSERT_TRUE(handler);
  // Callers get a handler even when the asset is missing, so the calls below need no check for
  // null; they do nothing without a root.
  EXPECT_FALSE(handler->root());
  EXPECT_TRUE(handler->particleSystems().empty());
  handler->Play();
  handler->BurstEmit(5);
  handler->PauseEmission();
  handler->TransitionIn(VisualEffectHandler::TransitionStyle::IndividualScale);
  EXPECT_EQ(handler->ObtainIndividualScale(), glm::vec3(0.0f));
  // A null object is the other case: there is nothing to put a handler on, so the result is null.
  EXPECT_FALSE(VisualEffectHandler::Create(nullptr));
}

TEST_F(VisualEffectHandlerTest, DisposeTimingRunsOnScaledTime) {
  // Delays in 1/16 s frames at time scales 1 and 0.5; an object goes in the frame its
  // delay is reached.
  struct Case {
    float delay;
    float timeScale;
    int frames;
  };
  // Frames are delay / (scale / 16): 2 s at scale 0.5 takes 2 / 0.03125 = 64. A delay of 0 still
  // waits for the next frame.
  for (const Case& c : std::vector<Case>{{2.0f, 1.0f, 32}, {2.0f, 0.5f, 64}, {0.5f, 1.0f, 8}, {0.0f, 1.0f, 1}}) {
    Time::SetTimeScale(c.timeScale);
    VisualEffectHandler* handler = VisualEffectHandler::Create("effects", "E_Flash", nullptr, true);
    // Both references are taken before Dispose, while the handler can still be asked for them.
    Ref<GameObject> object = &handler->gameObject();
    Ref<GameObject> effect = handler->root();
    handler->Dispose(c.delay);
    EXPECT_EQ(StepsUntilGone(object), c.frames) << c.delay << " at " << c.timeScale;
    EXPECT_FALSE(effect);  // the effect goes with its handler
  }
}

TEST_F(VisualEffectHandlerTest, PauseDisposeStopsNewParticlesAtOnceAndLetsLiveOnesFinish) {
  VisualEffectHandler* handler = VisualEffectHandler::Create("effects", "E_Flash", nullptr, true);
  Ref<GameObject> object = &handler->gameObject();
  Steps(4);
  ParticleSystem* glow = handler->particleSystems()[1];
  // 16 a second is one new particle per frame, so four frames give four.
  ASSERT_EQ(glow->particleCount(), 4);
  handler->PauseDispose(2.0f);
  EXPECT_TRUE(handler->emissionPaused());
  handler->PauseEmission();  // twice: nothing more
  Steps(1);
  EXPECT_EQ(glow->particleCount(), 4);  // no new one, none old enough to die yet
  Steps(7);                             // the last one, born in frame 4, lives its 0.5 s to frame 12
  EXPECT_EQ(glow->particleCount(), 0);
  // The effect has no particle left, yet the object stays: the delay decides, not the particle
  // count.
  EXPECT_TRUE(object);
  // The 2 s run from the PauseDispose call, and eight of their 32 frames have passed.
  EXPECT_EQ(StepsUntilGone(object), 32 - 8);
}

TEST_F(VisualEffectHandlerTest, DelayedPauseDisposeWaitsItsLifeAndStopsWithAnEarlierDestroy) {
  VisualEffectHandler* handler = VisualEffectHandler::Create("effects", "E_Flash", nullptr, true);
  Ref<GameObject> object = &handler->gameObject();
  // The first time runs until the emission stops, the second from there to the destruction.
  handler->DelayedPauseDispose(1.0f, 0.5f);
  Steps(15);
  EXPECT_FALSE(handler->emissionPaused());
  Steps(1);  // 1 s: emission off, destruction 0.5 s later
  EXPECT_TRUE(handler->emissionPaused());
  EXPECT_EQ(StepsUntilGone(object), 8);

  VisualEffectHandler* early = VisualEffectHandler::Create("effects", "E_Flash", nullptr, true);
  early->DelayedPauseDispose(1.0f, 0.5f);
  Object::DestroyImmediate(&early->gameObject());
  // 2.5 s, past both times of the routine (1 s and 1.5 s), so either step would have run by now.
  Steps(40);  // the routine ended with its owner: nothing runs on the destroyed handler
}

TEST_F(VisualEffectHandlerTest, TransitionsSpringTheScaleInAndOut) {
  VisualEffectHandler* handler = VisualEffectHandler::Create("effects", "E_Flash", nullptr, false);
  for (ParticleSystem* s : handler->particleSystems()) ASSERT_FALSE(s->sizeOverLifetimeEnabled());
  handler->TransitionIn(VisualEffectHandler::TransitionStyle::IndividualScale);
  EXPECT_TRUE(handler->root()->activeSelf());
  for (ParticleSystem* s : handler->particleSystems()) {
    // The individual style works through each system's size over lifetime, which was off before,
    // and starts from zero within the call. The group style below scales the handler's transform
    // instead.
    EXPECT_TRUE(s->sizeOverLifetimeEnabled());
    EXPECT_EQ(s->sizeMultiplier(), 0.0f);
  }
  Steps(60);
  // The wide tolerance leaves room for a spring that is still swinging around its target after
  // 3.75 s.
  EXPECT_NEAR(handler->ObtainIndividualScale().x, 1.0f, 0.1f);

  handler->TransitionIn(VisualEffectHandler::TransitionStyle::GroupScale);
  EXPECT_EQ(handler->transform().localScale(), glm::vec3(0.0f));
  Steps(60);
  EXPECT_NEAR(handler->transform().localScale().x, 1.0f, 0.1f);
  handler->TransitionOut(VisualEffectHandler::TransitionStyle::GroupScale);
  Steps(60);
  EXPECT_NEAR(handler->transform().localScale().x, 0.0f, 0.1f);
  EXPECT_TRUE(handler->gameObject().IsAlive());  // out is not a dispose
}

}  // namespace

// The sample effects and weapons: a particle system without a material of its own draws a
// soft sprite in its start colour, so each carries a colour of its element; the default
// white would draw plain white blobs over the fight.
TEST(SampleEffectParticles, EveryParticleSystemWithoutAMaterialHasAColourOfItsOwn) {
  const std::filesystem::path bundles = std::filesystem::path(GAME_SOURCE_DIR) / "data" / "Bundles";
  int systems = 0;
  // A std::function, because the lambda calls itself for the children and needs a name to do so.
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& node,
                                                                            const std::string& file) {
    for (const nlohmann::json& component : node.value("components", nlohmann::json::array())) {
      if (component.value("type", "") != "ParticleSystem") continue;
      // Counted before the material is looked at, so the total at the end covers systems with and
      // without one.
      ++systems;
      const nlohmann::json properties = component.value("properties", nlohmann::json::object());
      if (!properties.value("material", std::string()).empty()) continue;
      // A missing colour is read as white and so fails below just like a written white.
      const nlohmann::json colour = properties.value("startColor", nlohmann::json::array({1.0, 1.0, 1.0, 1.0}));
      // A failed assertion returns from this call of the walk alone; the other nodes and files are
      // still checked. It also requires the lambda to return void.
      ASSERT_TRUE(colour.is_array() && colour.size() == 4) << file;
      // Alpha is left out, so a half-transparent white fails too.
      EXPECT_FALSE(colour[0] == 1.0 && colour[1] == 1.0 && colour[2] == 1.0)
          << file << ": " << node.value("name", "") << " draws white";
    }
    for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) walk(child, file);
  };
  for (const char* folder : {"effects", "model/weapon"}) {
    for (const auto& entry : std::filesystem::directory_iterator(bundles / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      // With exceptions off, broken JSON gives a discarded value, and the assertion below can name
      // the file.
      const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
      ASSERT_FALSE(document.is_discarded()) << entry.path();
      walk(document, entry.path().filename().string());
    }
  }
  // Without a lower bound, folders with no effects in them would pass with nothing checked.
  EXPECT_GT(systems, 100) << "the sample effects were read";
}

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/presentation/EffectPool.h"
#include "battle/presentation/PresentationFixture.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "core/ABM.h"
#include "platform/ParticleSystem.h"
#include "platform/PositionalConstraint.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Transform.h"

namespace {

// A flash (burst of 4, one-second particles) with a looping glow child that emits 16 a
// second and starts inactive.
const char* kEffect = R"({"name": "E_Flash", "components": [
    {"type": "VisualEffectHandler", "properties": {"groupScaleStrength": 200}},
    {"type": "ParticleSystem", "properties": {"burstCount": 4, "rateOverTime": 0, "startLifetime": 1, "looping": false}}],
  "children": [{"name": "Glow", "active": false, "transform": {"position": [0, 1, 0]}, "components": [
    {"type": "ParticleSystem", "properties": {"rateOverTime": 16, "startLifetime": 0.5, "maxParticles": 6}}]}]})";

// What a copy shows, object by object and emitter by emitter.
struct EmitterView {
  bool active;
  glm::vec3 localPosition;
  glm::vec3 localScale;
  int particles;
  bool playing;
  bool emission;
  bool sizeOverLifetime;
  float sizeMultiplier;
  int maxParticles;
  float time;
  bool operator==(const EmitterView&) const = default;
};

std::vector<EmitterView> View(const GameObject& copy) {
  std::vector<EmitterView> view;
  ParticleSystem::VisitSubtree(copy, [&view](ParticleSystem& s) {
    const GameObject& o = s.gameObject();
    view.push_back({o.activeSelf(), o.transform().localPosition(), o.transform().localScale(), s.particleCount(),
                    s.isPlaying(), s.emissionEnabled(), s.sizeOverLifetimeEnabled(), s.sizeMultiplier(), s.maxParticles,
                    s.time()});
    return true;
  });
  return view;
}

class EffectPoolTest : public PresentationFixture {
 protected:
  void SetUp() override {
    PresentationFixture::SetUp();
    EffectPool::Clear();
    effect = Template::Parse(kEffect, "E_Flash.template.json");
    ASSERT_TRUE(effect);
  }
  void TearDown() override {
    EffectPool::Clear();
    PresentationFixture::TearDown();
  }
  // A handler that has played, been rescaled, paused and retuned, then disposed: the
  // steps until its object is gone.
  int UseAndDispose(VisualEffectHandler& handler) {
    Ref<GameObject> object = &handler.gameObject();
    Steps(3);
    handler.root()->Find("Glow")->SetActive(true);
    handler.root()->transform().SetLocalScale(glm::vec3(2.0f));
    handler.ApplyIndividualScale(glm::vec3(0.25f));
    handler.PauseEmission();
    handler.particleSystems()[1]->maxParticles = 50;
    Steps(2);
    handler.Dispose(0.5f);
    for (int i = 1; i <= 100; ++i) {
      Steps(1);
      if (!object) return i;
    }
    return -1;
  }

  std::shared_ptr<const Template> effect;
};

TEST_F(EffectPoolTest, ADisposedCopyComesBackAsANewCopyWouldBe) {
  VisualEffectHandler* first = VisualEffectHandler::Create(effect, nullptr, true);
  ASSERT_TRUE(first && first->root());
  first->KeepEffectForReuse();
  const Ref<GameObject> copy = first->root();
  const std::vector<EmitterView> fresh = View(*first->root());
  EXPECT_EQ(UseAndDispose(*first), 8);  // 0.5 s at 1/16 s: the object goes when it would
  ASSERT_TRUE(copy);                    // kept, not destroyed with its handler
  EXPECT_EQ(EffectPool::idle(*effect), 1u);

  // Placed somewhere else, the kept copy is taken again, as it was built.
  GameObject* socket = GameObject::Create("Socket");
  socket->transform().SetPosition({3.0f, 0.0f, 0.0f});
  VisualEffectHandler* second = VisualEffectHandler::Create(effect, socket, true);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->root(), copy.Get());
  EXPECT_EQ(EffectPool::idle(*effect), 0u);
  EXPECT_EQ(View(*second->root()), fresh);
  EXPECT_EQ(second->root()->GetComponent<VisualEffectHandler>()->groupScaleStrength, 200.0f);
  EXPECT_EQ(second->particleSystems()[0]->GetParticles()[0].position, glm::vec3(3.0f, 0.0f, 0.0f));

  // And it runs as a new one does, frame by frame, beside one built now.
  VisualEffectHandler* built = VisualEffectHandler::Create(effect, socket, true);
  ASSERT_TRUE(built && built->root() != second->root());
  for (VisualEffectHandler* h : {second, built}) {
    h->root()->Find("Glow")->SetActive(true);
    h->BurstEmit(2);
  }
  for (int i = 0; i < 12; ++i) {
    Steps(1);
    ASSERT_EQ(View(*second->root()), View(*built->root())) << "step " << i;
  }
}

// A second disposal moves the due frame earlier while the handler waits out of the
// frame loop: the copy still reaches the pool in the frame the object goes.
TEST_F(EffectPoolTest, AnEarlierSecondDisposalStillKeepsTheCopy) {
  VisualEffectHandler* handler = VisualEffectHandler::Create(effect, nullptr, true);
  ASSERT_TRUE(handler && handler->root());
  handler->KeepEffectForReuse();
  const Ref<GameObject> copy = handler->root();
  const Ref<GameObject> object = &handler->gameObject();
  Steps(1);
  handler->Dispose(2.0f);
  Steps(2);  // it has run once and waits for the two seconds
  ASSERT_TRUE(object);
  handler->Dispose(0.25f);
  for (int i = 0; i < 3; ++i) Steps(1);
  ASSERT_TRUE(object);
  Steps(1);  // 0.25 s at 1/16 s
  EXPECT_FALSE(object);
  EXPECT_TRUE(copy);
  EXPECT_EQ(EffectPool::idle(*effect), 1u);
}

TEST_F(EffectPoolTest, ARecordWarmedFromASleepingCopyResetsCopiesAsNew) {
  EffectPool::Warm(effect);
  EXPECT_TRUE(EffectPool::recorded(*effect));
  EXPECT_EQ(EffectPool::idle(*effect), 0u);  // the copy it was read from is gone

  VisualEffectHandler* first = VisualEffectHandler::Create(effect, nullptr, true);
  ASSERT_TRUE(first && first->root());
  first->KeepEffectForReuse();
  const Ref<GameObject> copy = first->root();
  const std::vector<EmitterView> fresh = View(*first->root());
  ASSERT_GT(UseAndDispose(*first), 0);
  ASSERT_EQ(EffectPool::idle(*effect), 1u);

  VisualEffectHandler* second = VisualEffectHandler::Create(effect, nullptr, true);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->root(), copy.Get());
  EXPECT_EQ(View(*second->root()), fresh);
  EXPECT_EQ(second->root()->GetComponent<VisualEffectHandler>()->groupScaleStrength, 200.0f);
}

// Records of templates no one else holds leave when the next record is made; the
// others are still found, with the copies waiting for them.
TEST_F(EffectPoolTest, RecordsOfDroppedTemplatesLeaveAndTheOthersKeepTheirCopies) {
  std::vector<std::shared_ptr<const Template>> others;
  for (int i = 0; i < 3; ++i) {
    others.push_back(Template::Parse(kEffect, "E_Other" + std::to_string(i) + ".template.json"));
    ASSERT_TRUE(others.back());
    EffectPool::Warm(others.back());
  }
  VisualEffectHandler* first = VisualEffectHandler::Create(effect, nullptr, true);
  ASSERT_TRUE(first && first->root());
  first->KeepEffectForReuse();
  const Ref<GameObject> copy = first->root();
  ASSERT_GT(UseAndDispose(*first), 0);
  ASSERT_EQ(EffectPool::idle(*effect), 1u);

  others[0].reset();
  others[2].reset();
  const std::shared_ptr<const Template> late = Template::Parse(kEffect, "E_Late.template.json");
  ASSERT_TRUE(late);
  EffectPool::Warm(late);
  EXPECT_TRUE(EffectPool::recorded(*late));
  EXPECT_TRUE(EffectPool::recorded(*others[1]));
  EXPECT_EQ(EffectPool::idle(*others[1]), 0u);
  EXPECT_EQ(EffectPool::idle(*effect), 1u);
  VisualEffectHandler* second = VisualEffectHandler::Create(effect, nullptr, true);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->root(), copy.Get());
  EXPECT_EQ(EffectPool::idle(*effect), 0u);
}

TEST_F(EffectPoolTest, WarmingABundlesRequestsTakesTheLoadedOnesNowAndTheOthersOnceLoaded) {
  ASSERT_TRUE(StartBundles(
      {{"effects", {{"E_Flash.template.json", kEffect}, {"E_Glow.template.json", R"({"name": "E_Glow", "components": [
                                             {"type": "ParticleSystem", "properties": {"rateOverTime": 4}}]})"}}}}));
  const auto loaded = ABM::Prepare<TemplateAsset>("effects", "E_Flash");
  ASSERT_TRUE(loaded);
  for (int i = 0; i < 20 && !loaded->finished(); ++i) Steps(1);
  ASSERT_TRUE(loaded->finished());
  const auto waiting = ABM::Prepare<TemplateAsset>("effects", "E_Glow");
  ASSERT_TRUE(waiting && !waiting->finished());

  EffectPool::WarmRequested("effects");
  EffectPool::WarmRequested("no such bundle");
  const auto templateOf = [](const ABM::Request& request) {
    const auto asset = std::dynamic_pointer_cast<TemplateAsset>(request.asset());
    return asset ? asset->get() : nullptr;
  };
  ASSERT_TRUE(templateOf(*loaded));
  EXPECT_TRUE(EffectPool::recorded(*templateOf(*loaded)));
  for (int i = 0; i < 20 && !templateOf(*waiting); ++i) Steps(1);
  ASSERT_TRUE(templateOf(*waiting));
  Steps(1);  // the finished request's callbacks run in the manager's next step at the latest
  EXPECT_TRUE(EffectPool::recorded(*templateOf(*waiting)));
}

TEST_F(EffectPoolTest, CopiesThatCannotBeResetGoWithTheirHandler) {
  struct Case {
    const char* what;
    bool addComponent;     // a component the record does not know joins the copy
    bool destroyDirectly;  // the object is destroyed without Dispose
    bool keep;             // the handler was asked to keep its copy
  };
  const Case cases[] = {{"a component was added", true, false, true},
                        {"destroyed without Dispose", false, true, true},
                        {"not asked to keep it", false, false, false}};
  for (const Case& c : cases) {
    EffectPool::Clear();
    VisualEffectHandler* handler = VisualEffectHandler::Create(effect, nullptr, true);
    ASSERT_TRUE(handler && handler->root()) << c.what;
    const Ref<GameObject> copy = handler->root();
    const Ref<GameObject> object = &handler->gameObject();
    if (c.keep) handler->KeepEffectForReuse();
    if (c.addComponent) (void)handler->root()->AddComponent<PositionalConstraint>();
    Steps(1);
    if (c.destroyDirectly) Object::Destroy(&handler->gameObject(), 0.25f);
    else handler->Dispose(0.25f);
    Steps(5);
    EXPECT_FALSE(object) << c.what;
    EXPECT_FALSE(copy) << c.what;
    EXPECT_EQ(EffectPool::idle(*effect), 0u) << c.what;
  }

  // A template with other components is never kept.
  const auto other = Template::Parse(
      R"({"name": "E_Lit", "components": [{"type": "ParticleSystem"}, {"type": "PositionalConstraint"}]})", "E_Lit");
  ASSERT_TRUE(other);
  VisualEffectHandler* handler = VisualEffectHandler::Create(other, nullptr, true);
  ASSERT_TRUE(handler && handler->root());
  const Ref<GameObject> copy = handler->root();
  handler->KeepEffectForReuse();
  Steps(1);
  handler->Dispose(0.0f);
  Steps(2);
  EXPECT_FALSE(copy);
  EXPECT_EQ(EffectPool::idle(*other), 0u);
}

}  // namespace

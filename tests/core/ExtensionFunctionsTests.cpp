/*
 * Exercises the object-tree helpers and the delayed calls against small trees built by hand and an
 * engine stepped at a fixed rate. The search fixtures build their trees from member initialisers
 * and compare returned pointers and their order, with inactive, repeated and missing names among
 * them. The timing tests advance whole frames and check the frame before a delay is due as well as
 * the frame in which it fires. Destroyed objects, deactivated hosts and null arguments are covered
 * too, since the helpers are expected to do nothing for them rather than fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ExtensionFunctions.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Time.h"

namespace {

// One frame at 60 frames per second; the timing tests turn delays into frame counts with it.
const float kDt = 1.0f / 60.0f;

// Both components are empty: one is there to be searched for, the other to carry the delayed
// routines.
class Marker : public Component {};
class Host : public Component {};

class ExtensionFunctionsTest : public ::testing::Test {
 protected:
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }

  // A base-class member, so it is built before the objects that the derived fixtures create in
  // their own member initialisers.
  Engine engine;
};

// ---- Search -------------------------------------------------------------------------

// Root
//   Item        (A0)
//   Other
//     Item      grandchild: never counted as a direct child
//   Item        (A1)
//   Item        (A2, inactive)
class ChildNodeTest : public ExtensionFunctionsTest {
 protected:
  // Members are initialised in the order they are declared, and that order becomes the sibling
  // order the counting relies on. A parent must therefore stay above its children.
  GameObject* root = GameObject::Create("Root");
  GameObject* a0 = GameObject::Create("Item", root);
  GameObject* other = GameObject::Create("Other", root);
  GameObject* grandchild = GameObject::Create("Item", other);
  GameObject* a1 = GameObject::Create("Item", root);
  GameObject* a2 = GameObject::Create("Item", root);

  void SetUp() override { a2->SetActive(false); }
};

TEST_F(ChildNodeTest, CountsMatchingDirectChildrenFromOneAndFallsBackToTheLastMatch) {
  struct Case {
    const char* name;
    int index;
    bool requireActive;
    GameObject* expected;
  };
  // Too high an index falls back to the last match, not to null. With activity required, the two
  // active items are counted, so index 3 gives a1; without it, a2 is the third. Null is left for a
  // name that no direct child has.
  const Case cases[] = {
      {"Item", 1, false, a0},         {"Item", 2, false, a1},  // the grandchild of the same name does not count
      {"Item", 3, false, a2},         {"Item", 999, false, a2},
      {"Item", 2, true, a1},          {"Item", 3, true, a1},  // the inactive third match is skipped when counting
      {"Item", 999, true, a1},                                // last *active* match
      {"Missing", 1, false, nullptr}, {"Missing", 999, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(c.index) + (c.requireActive ? " active" : ""));
    EXPECT_EQ(ExtensionFunctions::GetChildNode(root, c.name, c.index, c.requireActive), c.expected);
  }
  EXPECT_EQ(ExtensionFunctions::GetChildNode(nullptr, "Item", 1, false), nullptr);
}

TEST_F(ChildNodeTest, RequireActiveMeansActiveInTheHierarchy) {
  // Each child keeps its own active flag, so a test of that flag alone would still return a0 in
  // the first check.
  root->SetActive(false);  // every child is still active itself
  EXPECT_EQ(ExtensionFunctions::GetChildNode(root, "Item", 1, true), nullptr);
  EXPECT_EQ(ExtensionFunctions::GetChildNode(root, "Item", 1, false), a0);
}

// Node
//   Panel
//     ButtonClose   (inactive)
//     Node
//   Node
class SearchTest : public ExtensionFunctionsTest {
 protected:
  // The name Node occurs at three depths, which makes visible in what order a search walks the
  // tree.
  GameObject* root = GameObject::Create("Node");
  GameObject* panel = GameObject::Create("Panel", root);
  GameObject* close = GameObject::Create("ButtonClose", panel);
  GameObject* deepNode = GameObject::Create("Node", panel);
  GameObject* lastNode = GameObject::Create("Node", root);

  void SetUp() override { close->SetActive(false); }
};

TEST_F(SearchTest, FindsByPathExactNameAndPartOfName) {
  // The path starts at the children of the given node, so the name of the root is not part of it.
  EXPECT_EQ(ExtensionFunctions::FindInChildren(root, "Panel/ButtonClose"), close) << "inactive objects are found";
  EXPECT_EQ(ExtensionFunctions::FindInChildren(root, "ButtonClose"), nullptr) << "each step is a direct child";
  EXPECT_EQ(ExtensionFunctions::FindInChildren(root, "Panel/Missing"), nullptr);

  EXPECT_EQ(ExtensionFunctions::FindInHierarchy(root, "Node"), root) << "the node itself comes first";
  EXPECT_EQ(ExtensionFunctions::FindInHierarchy(panel, "Node"), deepNode);
  EXPECT_EQ(ExtensionFunctions::FindInHierarchy(root, "ButtonClose"), close);
  EXPECT_EQ(ExtensionFunctions::FindInHierarchy(root, "Button"), nullptr) << "exact names only";

  EXPECT_EQ(ExtensionFunctions::RoughFindInHierarchy(root, "Close"), close);
  EXPECT_EQ(ExtensionFunctions::RoughFindInHierarchy(root, "close"), nullptr) << "case-sensitive";
  // Neither Panel nor ButtonClose contains "ode", so the walk passes both before it reaches the
  // first node that does.
  EXPECT_EQ(ExtensionFunctions::RoughFindInHierarchy(panel, "ode"), deepNode);

  // Starts with an entry in it, which must survive if the search appends rather than replaces.
  std::vector<GameObject*> list{close};
  ExtensionFunctions::FindAllInHierarchy(root, "Node", list);
  // The whole panel subtree is visited before the root's next child, so deepNode comes before
  // lastNode.
  EXPECT_EQ(list, (std::vector<GameObject*>{close, root, deepNode, lastNode})) << "appended, depth first, self first";

  EXPECT_EQ(ExtensionFunctions::FindInChildren(nullptr, "Panel"), nullptr);
  EXPECT_EQ(ExtensionFunctions::FindInHierarchy(nullptr, "Node"), nullptr);
}

TEST_F(SearchTest, TypedFormsReturnTheComponentOrNullWhenItIsMissing) {
  Marker* onClose = close->AddComponent<Marker>();
  // Of the three nodes named Node, the last alone gets a Marker, so the lookups by that name find
  // nodes with and without one.
  Marker* onLast = lastNode->AddComponent<Marker>();

  EXPECT_EQ(ExtensionFunctions::FindInChildren<Marker>(root, "Panel/ButtonClose"), onClose);
  // The caller gets the same null for a node without the component and for a node that does not
  // exist.
  EXPECT_EQ(ExtensionFunctions::FindInChildren<Marker>(root, "Panel"), nullptr) << "found, but no component";
  EXPECT_EQ(ExtensionFunctions::FindInChildren<Marker>(root, "Missing"), nullptr);

  // The first node of the name decides, even when a later one has the component.
  EXPECT_EQ(ExtensionFunctions::FindInHierarchy<Marker>(root, "Node"), nullptr);
  EXPECT_EQ(ExtensionFunctions::FindInHierarchy<Marker>(root, "ButtonClose"), onClose);
  EXPECT_EQ(ExtensionFunctions::FindInHierarchy<Marker>(root, "Missing"), nullptr);

  EXPECT_EQ(ExtensionFunctions::RoughFindInHierarchy<Marker>(root, "Close"), onClose);
  EXPECT_EQ(ExtensionFunctions::RoughFindInHierarchy<Marker>(root, "Pan"), nullptr);
  EXPECT_EQ(ExtensionFunctions::RoughFindInHierarchy<Marker>(nullptr, "Pan"), nullptr);

  std::vector<Marker*> markers;
  // Three nodes have the name, but root and deepNode carry no Marker and are left out instead of
  // adding null entries.
  ExtensionFunctions::FindAllInHierarchy(root, "Node", markers);
  EXPECT_EQ(markers, std::vector<Marker*>{onLast}) << "only the nodes that carry one";
}

TEST_F(SearchTest, CollectAppendsTheNodeFirstThenDescendantsDepthFirst) {
  // Attached to the last node first and to the root last, so attach order would give m1, m2, m3
  // and differ from tree order.
  Marker* m1 = lastNode->AddComponent<Marker>();
  Marker* m2 = close->AddComponent<Marker>();
  Marker* m3 = root->AddComponent<Marker>();
  std::vector<Marker*> list;
  ExtensionFunctions::Collect(root, list);
  EXPECT_EQ(list, (std::vector<Marker*>{m3, m2, m1})) << "tree order, not attach order; inactive included";
  // The second walk finds m2 again and adds it again: entries already in the list are not checked
  // for.
  ExtensionFunctions::Collect(panel, list);
  EXPECT_EQ(list, (std::vector<Marker*>{m3, m2, m1, m2})) << "appends";
}

TEST_F(SearchTest, IsOffspringOfCountsTheNodeItselfAndItsAncestorsOnly) {
  EXPECT_TRUE(ExtensionFunctions::IsOffspringOf(root, root));
  EXPECT_TRUE(ExtensionFunctions::IsOffspringOf(deepNode, panel));
  EXPECT_TRUE(ExtensionFunctions::IsOffspringOf(deepNode, root));
  EXPECT_FALSE(ExtensionFunctions::IsOffspringOf(panel, deepNode)) << "a parent is not offspring of its child";
  EXPECT_FALSE(ExtensionFunctions::IsOffspringOf(lastNode, panel)) << "siblings";
  EXPECT_FALSE(ExtensionFunctions::IsOffspringOf(nullptr, root));
  EXPECT_FALSE(ExtensionFunctions::IsOffspringOf(root, nullptr));
}

TEST_F(ExtensionFunctionsTest, AddMissingComponentAddsOnlyWhenAbsent) {
  GameObject* o = GameObject::Create("O");
  Marker* added = ExtensionFunctions::AddMissingComponent<Marker>(o);
  ASSERT_NE(added, nullptr);
  // The same pointer comes back, so calling this repeatedly does not stack up components; the
  // count after it confirms there is one.
  EXPECT_EQ(ExtensionFunctions::AddMissingComponent<Marker>(o), added);
  EXPECT_EQ(o->GetComponents<Marker>().size(), 1u);
  EXPECT_EQ(ExtensionFunctions::AddMissingComponent<Marker>(nullptr), nullptr);
}

// ---- Changes over a subtree -------------------------------------------------------------

TEST_F(ExtensionFunctionsTest, SetLayerAndLightProbesReachTheWholeSubtreeAndNothingElse) {
  // Parent and sibling lie outside the changed subtree and are there to show that the change goes
  // neither up nor sideways.
  GameObject* parent = GameObject::Create("Parent");
  GameObject* root = GameObject::Create("Root", parent);
  GameObject* child = GameObject::Create("Child", root);
  GameObject* hidden = GameObject::Create("Hidden", child);
  GameObject* grandchild = GameObject::Create("Grandchild", hidden);
  GameObject* sibling = GameObject::Create("Sibling", parent);
  // An inactive node in the middle of the chain: the walk must pass through it to reach the
  // grandchild below.
  hidden->SetActive(false);
  Renderer* onRoot = root->AddComponent<Renderer>();
  Renderer* deep = grandchild->AddComponent<Renderer>();
  Renderer* outside = sibling->AddComponent<Renderer>();
  deep->SetEnabled(false);

  ExtensionFunctions::SetLayer(root, 13);
  for (GameObject* o : {root, child, hidden, grandchild}) EXPECT_EQ(o->layer(), 13) << o->Path();
  EXPECT_EQ(parent->layer(), 0);
  EXPECT_EQ(sibling->layer(), 0);

  ExtensionFunctions::SetUseLightProbes(root, LightProbeUsage::Off);
  EXPECT_EQ(onRoot->lightProbeUsage(), LightProbeUsage::Off);
  EXPECT_EQ(deep->lightProbeUsage(), LightProbeUsage::Off) << "inactive and disabled ones too";
  // BlendProbes is what a Renderer has here before anyone changes it, so this one was not touched.
  EXPECT_EQ(outside->lightProbeUsage(), LightProbeUsage::BlendProbes);

  // No expectation follows for the two null calls; returning without a crash is the whole check.
  ExtensionFunctions::SetLayer(nullptr, 5);
  ExtensionFunctions::SetUseLightProbes(nullptr, LightProbeUsage::Off);
}

// ---- Delays -------------------------------------------------------------------------

// 0.51 s lies between frame boundaries at every scale used here, so the frame it
// fires in is exact: scaled time reaches it in frame ceil(0.51 * 60 / scale).
TEST_F(ExtensionFunctionsTest, DelayedExecutionWaitsScaledTimeAndCallsOnce) {
  struct Case {
    float scale;
    int firesInFrame;
  };
  // By the formula above: 30.6 rounds up to frame 31 at normal speed, 15.3 to 16 at double speed,
  // and 61.2 to 62 at half speed.
  for (Case c : {Case{1.0f, 31}, Case{2.0f, 16}, Case{0.5f, 62}}) {
    SCOPED_TRACE("time scale " + std::to_string(c.scale));
    Time::SetTimeScale(c.scale);
    // A new host and a new counter for each scale, so no case can count another one's call.
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    int calls = 0;
    int64_t start = Time::frameCount();
    ExtensionFunctions::DelayedExecution(
        host, [&] { ++calls; }, 0.51f);
    EXPECT_EQ(calls, 0) << "never at once";
    // Stops one frame short of the due frame. Together with the single step after it, this pins
    // down the exact frame, so neither an early nor a late call would pass.
    Steps(c.firesInFrame - 1);
    EXPECT_EQ(calls, 0);
    Steps(1);
    EXPECT_EQ(calls, 1) << "fired in frame " << Time::frameCount() - start;
    // Two more seconds' worth of frames, enough to expose a delay that repeats.
    Steps(120);
    EXPECT_EQ(calls, 1) << "once only";
  }
}

TEST_F(ExtensionFunctionsTest, DelayedExecutionFreezesAtTimeScaleZero) {
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  int calls = 0;
  Time::SetTimeScale(0.0f);
  ExtensionFunctions::DelayedExecution(
      host, [&] { ++calls; }, 0.51f);
  // Ten seconds' worth of frames, far beyond the delay, but at scale zero they add no game time.
  Steps(600);
  EXPECT_EQ(calls, 0);
  Time::SetTimeScale(1.0f);
  // Thirty frames make 0.5 s, just short of 0.51 s, so the call is due in the next one. Any time
  // counted during the pause would bring it forward.
  Steps(30);
  EXPECT_EQ(calls, 0) << "the paused frames count for nothing";
  Steps(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(ExtensionFunctionsTest, DelayedExecutionEndsWithItsHost) {
  GameObject* destroyed = GameObject::Create("Destroyed");
  GameObject* deactivated = GameObject::Create("Deactivated");
  int calls = 0;
  ExtensionFunctions::DelayedExecution(
      destroyed->AddComponent<Host>(), [&] { ++calls; }, 0.5f);
  ExtensionFunctions::DelayedExecution(
      deactivated->AddComponent<Host>(), [&] { ++calls; }, 0.5f);
  // About 0.17 s of the 0.5 s delay, so both routines are still waiting when their hosts go.
  Steps(10);
  Object::Destroy(destroyed);
  deactivated->SetActive(false);
  // Destroy takes effect at the end of a frame, so frames must pass before the destroyed host is
  // really gone.
  Steps(10);
  deactivated->SetActive(true);  // reactivation does not bring a routine back
  // A further second, well past the original delay, so a routine that had survived or resumed
  // would have fired by now.
  Steps(60);
  EXPECT_EQ(calls, 0);
  // Without a host there is nothing to run on. The caller still gets a handle, which reports that
  // it is not running.
  EXPECT_FALSE(ExtensionFunctions::DelayedExecution(
                   nullptr, [&] { ++calls; }, 0.5f)
                   .IsRunning());
}

TEST_F(ExtensionFunctionsTest, SetInactiveProcessDeactivatesWhenStartedAndToleratesDestruction) {
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  GameObject* target = GameObject::Create("Target");
  GameObject* doomed = GameObject::Create("Doomed");

  // The delay is zero, so waiting cannot explain why the target stays active: the routine is held
  // but has not been handed to a host.
  Routine unstarted = ExtensionFunctions::SetInactiveProcess(target, 0.0f);
  Steps(5);
  EXPECT_TRUE(target->activeSelf()) << "nothing happens until the caller starts it";

  host->StartRoutine(ExtensionFunctions::SetInactiveProcess(target, 0.51f));
  // The handle is kept because the object will be gone, and asking the handle is then the way to
  // see that the routine ended.
  RoutineHandle onDoomed = host->StartRoutine(ExtensionFunctions::SetInactiveProcess(doomed, 0.51f));
  Steps(20);
  // The host stays alive, so the routine is not ended along with it; it has to notice for itself
  // that its target is gone.
  Object::Destroy(doomed);
  // Thirty frames in all, or 0.5 s, so the 0.51 s delay is still open; the single step that
  // follows completes it.
  Steps(10);
  EXPECT_TRUE(target->activeSelf());
  Steps(1);
  EXPECT_FALSE(target->activeSelf());
  EXPECT_FALSE(onDoomed.IsRunning()) << "ended without touching the destroyed object";
}

TEST_F(ExtensionFunctionsTest, SetInactiveDeactivatesOnTheTimersAndSkipsADestroyedObject) {
  GameObject* target = GameObject::Create("Target");
  GameObject* doomed = GameObject::Create("Doomed");
  GameObject* doomedChild = GameObject::Create("Child", doomed);
  // Takes no host, unlike the routine form, so here the object itself is all that can be missing
  // when the time comes.
  ExtensionFunctions::SetInactive(target, 0.51f);
  // Set on a child, so the timer must cope with an object that goes away because its parent was
  // destroyed, not just with one destroyed directly.
  ExtensionFunctions::SetInactive(doomedChild, 0.51f);
  Steps(20);
  Object::Destroy(doomed);  // takes the child with it before its timer is due
  Steps(10);
  EXPECT_TRUE(target->activeSelf());
  Steps(1);
  EXPECT_FALSE(target->activeSelf()) << "due at 0.51 s of game time, frame 31";
  Steps(5);  // the destroyed child's timer came due too and did nothing
}

}  // namespace

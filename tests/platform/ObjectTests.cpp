/*
 * Exercises game objects, handles, components, hierarchy and transforms through a live Engine,
 * which the fixture builds anew for every TEST_F. Many transform tests read world values, change
 * something, read again and compare with a result worked out from local values alone. Those
 * comparisons are often bit for bit, so the expected side has to multiply in the same order as the
 * transform does. Order matters for destruction too: handles empty at once, or at the next step
 * when it is deferred, while memory waits for engine.Step. The thread test uses no fixture because
 * it decides itself when an engine exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MainThread.h"
#include "platform/Scene.h"

namespace {

// Two empty but distinct types, so that a lookup by type can tell a Marker from an Other on the
// same object.
class Marker : public Component {};
class Other : public Component {};

// Calls its hook from OnEnable and OnDisable.
class ActivationProbe : public Component {
 public:
  // Empty until a test assigns it. What a hook captures by reference must stay alive for as long
  // as the probe can still be enabled or disabled.
  std::function<void(const char* hook)> hook;

 protected:
  void OnEnable() override {
    // Calling an empty std::function throws, so the test for one lets a probe be added to an
    // active object before its hook is set.
    if (hook) hook("enable");
  }
  void OnDisable() override {
    if (hook) hook("disable");
  }
};

class ObjectTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so this engine exists before the test body starts
  // and outlives the body's local variables.
  Engine engine;
};

TEST_F(ObjectTest, RefReadsNullAfterDestroyAndNeverRevivesOnSlotReuse) {
  GameObject* a = GameObject::Create("A");
  Ref<GameObject> ra(a);
  // The slot number is copied out now, since the object must not be read once the step below has
  // released it.
  uint32_t slot = a->InstanceSlot();
  Object::DestroyImmediate(a);
  EXPECT_FALSE(ra);
  engine.Step(0.016f);  // releases the memory; the slot goes back to the free list
  GameObject* b = GameObject::Create("B");
  EXPECT_EQ(b->InstanceSlot(), slot) << "the freed slot is reused";
  // Both objects used the same slot, so the slot number alone cannot decide whether a handle is
  // still valid. The handle to A has to stay empty while a new handle to B, with an equal slot,
  // resolves.
  EXPECT_FALSE(ra) << "an old handle must not see the new object";
  EXPECT_EQ(Ref<GameObject>(b).Get(), b);
}

TEST_F(ObjectTest, RefToComponentAndUpcast) {
  GameObject* a = GameObject::Create("A");
  Marker* m = a->AddComponent<Marker>();
  Ref<Marker> rm(m);
  // The base handle is made from the derived one and not from the pointer, and must still follow
  // the component itself: both go empty together below.
  Ref<Component> rc(rm);
  EXPECT_EQ(rc.Get(), m);
  EXPECT_TRUE(Ref<Marker>() == nullptr);
  // Destroying a component leaves its game object alive, which is why a can still be asked for a
  // Marker afterwards.
  Object::DestroyImmediate(m);
  EXPECT_FALSE(rm);
  EXPECT_FALSE(rc);
  EXPECT_EQ(a->GetComponent<Marker>(), nullptr);
}

TEST_F(ObjectTest, DestroyingParentNullsSubtree) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a);
  Marker* m = GameObject::Create("C", b)->AddComponent<Marker>();
  Ref<GameObject> rb(b);
  Ref<Marker> rm(m);
  // Only the top is named here. B, C and C's Marker have to go with it, and the handles held to B
  // and the Marker show that they do.
  Object::Destroy(a);
  EXPECT_TRUE(rb) << "deferred destruction waits for the end of the frame";
  engine.Step(0.016f);
  EXPECT_FALSE(rb);
  EXPECT_FALSE(rm);
  EXPECT_TRUE(engine.activeScene().GetRootGameObjects().empty());
}

TEST_F(ObjectTest, BindDropsCallbackOnceOwnerIsGone) {
  GameObject* a = GameObject::Create("A");
  int calls = 0;
  // The bound call returns whether the callback ran. With the owner alive, bound(2) adds 2 and
  // returns true. After destruction bound(5) returns false and adds nothing, so calls stays 2 and
  // does not become 7.
  auto bound = Bind(Ref<GameObject>(a), [&](int n) { calls += n; });
  EXPECT_TRUE(bound(2));
  Object::DestroyImmediate(a);
  EXPECT_FALSE(bound(5));
  EXPECT_EQ(calls, 2);
}

TEST_F(ObjectTest, FindBySlashPath) {
  GameObject* root = GameObject::Create("Window");
  GameObject* panel = GameObject::Create("Panel", root);
  GameObject* button = GameObject::Create("ButtonClose(Clone)", panel);
  GameObject* hidden = GameObject::Create("Hidden", panel);
  hidden->SetActive(false);
  // An empty path names the object the search starts from, but an empty step inside a path matches
  // nothing. "Panel//Hidden" and "Panel/" therefore fail although Panel itself exists.
  struct Case {
    const char* path;
    GameObject* expected;
  } cases[] = {
      {"", root},
      {"Panel", panel},
      {"Panel/ButtonClose(Clone)", button},
      {"Panel/Hidden", hidden},         // inactive objects are found
      {"ButtonClose(Clone)", nullptr},  // each step is a direct child
      {"Panel/Missing", nullptr},
      {"Panel//Hidden", nullptr},
      {"Panel/", nullptr},
  };
  // The path is printed in quotes so that a failure of the empty path can be seen in the message.
  for (const auto& c : cases) EXPECT_EQ(root->Find(c.path), c.expected) << '"' << c.path << '"';
}

// The tree is X(A(X), B(X)). Depth first with parents before children, the walk visits root, a,
// ax, b, bx, and every expected list below follows from that order.
TEST_F(ObjectTest, DepthFirstSearchesAndComponentOrder) {
  GameObject* root = GameObject::Create("X");
  GameObject* a = GameObject::Create("A", root);
  GameObject* ax = GameObject::Create("X", a);
  GameObject* b = GameObject::Create("B", root);
  GameObject* bx = GameObject::Create("X", b);
  EXPECT_EQ(root->FindDeep("X"), root) << "self first";
  EXPECT_EQ(a->FindDeep("X"), ax);
  EXPECT_EQ(root->FindAll("X"), (std::vector<GameObject*>{root, ax, bx}));
  EXPECT_EQ(root->FindContaining("B"), b);

  // Markers are added in the reverse of the walk's order: b, ax, root. The search must return m3,
  // m2, m1, so the order comes from the tree and not from when a component was made.
  Marker* m1 = b->AddComponent<Marker>();
  Marker* m2 = ax->AddComponent<Marker>();
  Marker* m3 = root->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{m3, m2, m1}));
  // Switching a off hides ax below it as well, though ax's own flag is still on. With false the
  // search drops m2 and keeps m3 and m1; with true all three come back.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(false), m3);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(false), (std::vector<Marker*>{m3, m1}));
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 3u);
  // bx has no Marker of its own, so the search has to climb to its parent b.
  EXPECT_EQ(bx->GetComponentInParent<Marker>(), m1);
  EXPECT_EQ(root->GetOrAddComponent<Marker>(), m3);
  EXPECT_NE(root->GetOrAddComponent<Other>(), nullptr);
  // The root holds its one Marker and the Other just added. A third entry would mean that
  // GetOrAddComponent had made a second Marker, or that the transform is counted as a component.
  EXPECT_EQ(root->AllComponents().size(), 2u);
}

TEST_F(ObjectTest, ReparentKeepsWorldOrLocalPlacement) {
  GameObject* p = GameObject::Create("P");
  p->transform().SetLocalPosition({10, 0, 0});
  p->transform().SetLocalEulerAngles({0, 90, 0});
  p->transform().SetLocalScale({2, 2, 2});
  GameObject* c = GameObject::Create("C");
  c->transform().SetLocalPosition({1, 2, 3});

  // Keeping the world placement means solving for new local values. The offset from the parent is
  // (-9,2,3); turned back by 90 degrees about Y it is (-3,2,-9), and halved for the scale it is
  // (-1.5,1,-4.5). The local scale has to become 0.5 for the world scale to stay 1.
  c->SetParent(p, true);
  glm::vec3 world = c->transform().position();
  EXPECT_TRUE(glm::all(glm::epsilonEqual(world, glm::vec3(1, 2, 3), 1e-4f)));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(c->transform().lossyScale(), glm::vec3(1), 1e-5f)));

  // Without a parent, local and world are the same space, so the kept world position shows up as
  // the local one. The trip in and out of P rounds, hence the tolerance.
  c->SetParent(nullptr, true);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(c->transform().localPosition(), glm::vec3(1, 2, 3), 1e-4f)));

  // Sets exact values again after the rounding above. The next call leaves the local values alone,
  // so they can be compared with plain equality.
  c->transform().SetLocalPosition({1, 2, 3});
  // With false the child takes on the parent's space. Scaling gives (2,4,6), the turn about Y maps
  // that to (6,4,-2), and adding x=10 gives (16,4,-2).
  c->SetParent(p, false);
  EXPECT_EQ(c->transform().localPosition(), glm::vec3(1, 2, 3));
  // Local (1,2,3) under a parent at x=10, turned 90 degrees about Y, scaled 2.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(c->transform().position(), glm::vec3(16, 4, -2), 1e-4f)));
  EXPECT_EQ(c->GetSiblingIndex(), 0);
}

// The world matrix built from scratch, up the parent chain, in the same order of products.
glm::mat4 WorldFromLocals(const Transform& t) {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                    glm::scale(glm::mat4(1.0f), t.localScale());
  // The parent's finished product stands on the left, so three levels group as (top * mid) * leaf.
  // Float products are not associative: another grouping could differ in the last bits and fail
  // the exact comparisons.
  return t.parent() ? WorldFromLocals(*t.parent()) * local : local;
}

// Multiplies the rotations alone, the parent's on the left. Taking the rotation out of the world
// matrix instead would let scale into the result.
glm::quat RotationFromLocals(const Transform& t) {
  return t.parent() ? RotationFromLocals(*t.parent()) * t.localRotation() : t.localRotation();
}

TEST_F(ObjectTest, WorldValuesFollowEveryChangeAfterTheyWereRead) {
  struct Case {
    const char* what;
    // Gets all four objects, so that one signature serves changes to any level and moves between
    // the two trees.
    std::function<void(GameObject& top, GameObject& mid, GameObject& leaf, GameObject& other)> change;
  };
  const std::vector<Case> cases = {
      {"top moves",
       [](GameObject& t, GameObject&, GameObject&, GameObject&) {
         t.transform().SetLocalPosition({5, 1, 0});
       }},
      {"top turns",
       [](GameObject& t, GameObject&, GameObject&, GameObject&) {
         t.transform().SetLocalEulerAngles({0, 30, 0});
       }},
      {"mid scales",
       [](GameObject&, GameObject& m, GameObject&, GameObject&) {
         m.transform().SetLocalScale({2, 3, 4});
       }},
      {"mid world rotation", [](GameObject&, GameObject& m, GameObject&,
                                GameObject&) { m.transform().SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 0, 1))); }},
      {"leaf world position",
       [](GameObject&, GameObject&, GameObject& l, GameObject&) {
         l.transform().SetPosition({-3, 2, 7});
       }},
      {"leaf world euler",
       [](GameObject&, GameObject&, GameObject& l, GameObject&) {
         l.transform().SetEulerAngles({10, 20, 30});
       }},
      {"mid reparented", [](GameObject&, GameObject& m, GameObject&, GameObject& o) { m.SetParent(&o, false); }},
      {"mid reparented, world kept",
       [](GameObject&, GameObject& m, GameObject&, GameObject& o) { m.SetParent(&o, true); }},
      {"mid made a root", [](GameObject&, GameObject& m, GameObject&, GameObject&) { m.SetParent(nullptr, false); }},
      {"leaf reparented", [](GameObject&, GameObject&, GameObject& l, GameObject& o) { l.SetParent(&o, false); }},
  };
  for (const Case& c : cases) {
    GameObject* top = GameObject::Create("Top");
    top->transform().SetLocalPosition({1, 2, 3});
    GameObject* mid = GameObject::Create("Mid", top);
    mid->transform().SetLocalEulerAngles({0, 90, 0});
    GameObject* leaf = GameObject::Create("Leaf", mid);
    leaf->transform().SetLocalPosition({0, 0, 1});
    GameObject* other = GameObject::Create("Other");
    other->transform().SetLocalPosition({-4, 0, 9});
    other->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    // Reads every object's world values and inverse once before the change. Without this there
    // would be no earlier result that could wrongly survive, and the test would show nothing about
    // following changes.
    for (GameObject* o : {top, mid, leaf, other}) {
      (void)o->transform().InverseTransformPoint({1, 1, 1});
      (void)o->transform().forward();
    }

    // Versions are compared just for being different or equal, not for how far they moved. The
    // leaf's must differ even in the case that reparents mid with its world placement kept.
    const uint64_t leafPose = leaf->transform().poseVersion();
    const uint64_t otherPose = other->transform().poseVersion();
    c.change(*top, *mid, *leaf, *other);
    // Every change moves the leaf somewhere; the other object itself never moves.
    EXPECT_NE(leaf->transform().poseVersion(), leafPose) << c.what;
    EXPECT_EQ(other->transform().poseVersion(), otherPose) << c.what;
    for (GameObject* o : {top, mid, leaf}) {
      const Transform& t = o->transform();
      const glm::mat4 expected = WorldFromLocals(t);
      const Transform* p = t.parent();
      // A root's world position is its local one. A child's is its local point taken through the
      // parent's world matrix, so its own rotation and scale play no part in it.
      EXPECT_EQ(t.position(),
                p ? glm::vec3(WorldFromLocals(*p) * glm::vec4(t.localPosition(), 1.0f)) : t.localPosition())
          << c.what << ": " << o->name();
      EXPECT_EQ(t.localToWorldMatrix(), expected) << c.what << ": " << o->name();
      EXPECT_EQ(t.worldToLocalMatrix(), glm::inverse(expected)) << c.what << ": " << o->name();
      EXPECT_EQ(t.TransformPoint({1, 2, 3}), glm::vec3(expected * glm::vec4(1, 2, 3, 1))) << c.what;
      EXPECT_EQ(t.rotation(), RotationFromLocals(t)) << c.what << ": " << o->name();
    }
    Object::DestroyImmediate(top);
    Object::DestroyImmediate(other);
  }
}

// Compares raw bytes, because == on floats takes -0 and +0 as equal. Two NaNs match here only when
// their bits are the same.
bool ObjectSameBits(const glm::mat4& a, const glm::mat4& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

TEST_F(ObjectTest, GrandchildWorldValuesFollowTheTopBetweenReads) {
  GameObject* top = GameObject::Create("Top");
  GameObject* mid = GameObject::Create("Mid", top);
  GameObject* leaf = GameObject::Create("Leaf", mid);
  mid->transform().SetLocalPosition({0, 1, 2});
  mid->transform().SetLocalScale({2, 2, 2});
  leaf->transform().SetLocalPosition({1, 0, -1});
  leaf->transform().SetLocalEulerAngles({0, 45, 0});
  const Transform& t = leaf->transform();
  auto check = [&](const char* what) {
    // Uses nothing but local values and parent links, so working out the expected matrix does not
    // itself read the leaf's world values before they are checked.
    const glm::mat4 world = WorldFromLocals(t);
    EXPECT_EQ(t.position(), glm::vec3(WorldFromLocals(*t.parent()) * glm::vec4(t.localPosition(), 1.0f))) << what;
    EXPECT_EQ(t.rotation(), RotationFromLocals(t)) << what;
    // The inverse is read before the matrix, so it has to be right without a matrix read having
    // come first after the change.
    EXPECT_TRUE(ObjectSameBits(t.worldToLocalMatrix(), glm::inverse(world))) << what;
    EXPECT_TRUE(ObjectSameBits(t.localToWorldMatrix(), world)) << what;
  };
  check("first read");
  top->transform().SetLocalPosition({4, 0, -3});
  check("top moved");
  // Writes the value already held. Whether or not the set is skipped, the values read afterwards
  // must still be right.
  top->transform().SetLocalPosition({4, 0, -3});
  check("top set to where it is");
  top->transform().SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
  check("top turned");
  // Two changes of different kinds come before a single read, and the read has to reflect both.
  top->transform().SetPosition({-1, 2, 0});
  top->transform().SetLocalScale({1, 3, 1});
  check("top moved and scaled");
  leaf->transform().SetLocalEulerAngles({0, 90, 0});
  check("leaf turned");
  // The leaf and an ancestor both change before the read, so following one of them alone would
  // give a wrong result.
  leaf->transform().SetLocalPosition({0, 0, 5});
  top->transform().SetLocalPosition({2, 2, 2});
  check("leaf and top moved");
  mid->transform().SetLocalScale({1, 1, 0.5f});
  // Placing the leaf in the world needs the inverse of mid's world matrix, which the line above
  // has just made out of date.
  leaf->transform().SetPosition({3, 0, 0});
  check("mid scaled, leaf placed in the world");
}

// A child's position read alone, between changes that leave its other world values
// unread, follows each of them; reads and writes of the values held move no version.
TEST_F(ObjectTest, AChildsPositionReadAloneFollowsEveryChange) {
  GameObject* top = GameObject::Create("Top");
  top->transform().SetLocalPosition({1, 0, 0});
  GameObject* leaf = GameObject::Create("Leaf", top);
  Transform& t = leaf->transform();
  auto expected = [&] { return glm::vec3(WorldFromLocals(*t.parent()) * glm::vec4(t.localPosition(), 1.0f)); };
  EXPECT_EQ(t.position(), expected());
  // Turning the leaf does not move it: it sits at the parent's position, (1,0,0), before and
  // after.
  t.SetLocalEulerAngles({0, 90, 0});
  EXPECT_EQ(t.position(), expected()) << "turned";
  t.SetLocalPosition({0, 0, 2});
  EXPECT_EQ(t.position(), expected()) << "moved after a turn";
  // The local offset (0,0,2) doubles under the new scale, so the position goes from (1,0,2) to
  // (1,0,4). Moving the parent to z=1 further down makes it (1,0,5).
  top->transform().SetLocalScale({2, 2, 2});
  EXPECT_EQ(t.position(), expected()) << "parent scaled";
  // Taken after a position read. The reads of other world values and the two sets of values
  // already held, which follow, must leave it as it is.
  const uint64_t pose = t.poseVersion();
  (void)t.rotation();
  (void)t.localToWorldMatrix();
  t.SetLocalPosition({0, 0, 2});
  top->transform().SetLocalScale({2, 2, 2});
  EXPECT_EQ(t.poseVersion(), pose);
  top->transform().SetLocalPosition({1, 0, 1});
  EXPECT_NE(t.poseVersion(), pose);
  EXPECT_EQ(t.position(), expected()) << "parent moved";
}

// A child that reads one kind of world value alone, or a grandchild whose parent reads
// none, follows every change of the top: its read keeps the top walking its children
// when it changes.
TEST_F(ObjectTest, AReaderOfOneWorldValueFollowsEveryChangeOfTheTop) {
  struct Reader {
    const char* what;
    int depth;  // 1: a child of the top, 2: a grandchild
    // Reads a single kind of world value and compares it with the one worked out from locals.
    // Reading a second kind here would hide a failure that shows when the first is the sole value
    // read.
    std::function<bool(const Transform&)> readsRight;
  };
  const std::vector<Reader> readers = {
      {"position", 1,
       [](const Transform& t) {
         return t.position() == glm::vec3(WorldFromLocals(*t.parent()) * glm::vec4(t.localPosition(), 1.0f));
       }},
      {"rotation", 1, [](const Transform& t) { return t.rotation() == RotationFromLocals(t); }},
      {"matrix", 1, [](const Transform& t) { return ObjectSameBits(t.localToWorldMatrix(), WorldFromLocals(t)); }},
      {"inverse", 1,
       [](const Transform& t) { return ObjectSameBits(t.worldToLocalMatrix(), glm::inverse(WorldFromLocals(t))); }},
      {"grandchild's position", 2,
       [](const Transform& t) {
         return t.position() == glm::vec3(WorldFromLocals(*t.parent()) * glm::vec4(t.localPosition(), 1.0f));
       }},
      {"grandchild's rotation", 2, [](const Transform& t) { return t.rotation() == RotationFromLocals(t); }},
  };
  // Each entry has to give the top a value that it does not hold at that point. A set of the same
  // bits is skipped, and the check that the version moved would then fail.
  const std::vector<std::function<void(Transform&)>> changes = {
      [](Transform& t) { t.SetLocalPosition({4, 0, -1}); }, [](Transform& t) { t.SetLocalEulerAngles({0, 45, 0}); },
      [](Transform& t) { t.SetLocalScale({2, 1, 0.5f}); },  [](Transform& t) { t.SetPosition({-2, 1, 7}); },
      [](Transform& t) { t.SetLocalPosition({0, 3, 0}); },
  };
  for (const Reader& r : readers) {
    GameObject* top = GameObject::Create("Top");
    GameObject* leaf = GameObject::Create("Child", top);
    // Depth 1 adds nothing. Depth 2 makes one object more, and the one in between is left as a
    // parent whose own world values the test does not read.
    for (int d = 1; d < r.depth; ++d) leaf = GameObject::Create("Grandchild", leaf);
    // Gives every object below the top a position and a turn, so that a wrong parent matrix or a
    // wrong order of rotations changes the result.
    for (GameObject* o = leaf; o != top; o = o->parent()) {
      o->transform().SetLocalPosition({1, 2, 3});
      o->transform().SetLocalEulerAngles({0, 30, 10});
    }
    const Transform& t = leaf->transform();
    EXPECT_TRUE(r.readsRight(t)) << r.what << " first read";
    for (size_t i = 0; i < changes.size(); ++i) {
      const uint64_t pose = t.poseVersion();
      changes[i](top->transform());
      EXPECT_NE(t.poseVersion(), pose) << r.what << " change " << i;
      EXPECT_TRUE(r.readsRight(t)) << r.what << " change " << i;
    }
    Object::DestroyImmediate(top);
  }
}

// Children that read their world values, then leave the parent (moved elsewhere or
// destroyed) in any order, leave the others following every later change of it, and
// the one moved follows its new parent.
TEST_F(ObjectTest, ChildrenThatReadAndLeaveKeepTheRestFollowingTheParent) {
  struct Case {
    const char* what;
    std::vector<int> leaving;  // indices of the children, in the order they leave
    bool destroy;
  };
  const std::vector<Case> cases = {
      {"first read moves", {3}, false},           {"last read moves", {0}, false},
      {"middle read destroyed", {1}, true},       {"all moved", {3, 1, 0, 2}, false},
      {"all but one destroyed", {0, 3, 1}, true},
  };
  for (const Case& c : cases) {
    GameObject* top = GameObject::Create("Top");
    GameObject* other = GameObject::Create("Other");
    other->transform().SetLocalPosition({0, 5, 0});
    std::vector<GameObject*> children;
    // The children differ in x, 0 to 3, so each has a position of its own to follow.
    for (int i = 0; i < 4; ++i) {
      children.push_back(GameObject::Create("Child", top));
      children.back()->transform().SetLocalPosition({static_cast<float>(i), 1, 0});
    }
    // Read in order, so the list order differs from the children's.
    for (GameObject* child : children) (void)child->transform().position();
    (void)children[2]->transform().rotation();
    // staying shrinks as children leave, while children keeps all four, so the indices in leaving
    // go on naming the same objects.
    std::vector<GameObject*> staying = children;
    for (int i : c.leaving) {
      std::erase(staying, children[static_cast<size_t>(i)]);
      if (c.destroy) {
        Object::DestroyImmediate(children[static_cast<size_t>(i)]);
      } else {
        // The moved child is read at once under its new parent. It then counts as a reader there,
        // and later changes of other have to reach it.
        children[static_cast<size_t>(i)]->SetParent(other, false);
        (void)children[static_cast<size_t>(i)]->transform().position();
      }
    }
    auto follows = [](const Transform& t) {
      return t.position() == glm::vec3(WorldFromLocals(*t.parent()) * glm::vec4(t.localPosition(), 1.0f)) &&
             t.rotation() == RotationFromLocals(t);
    };
    // The top's position and angle differ at every step, with x going 0, 1, 2 and the turn 30, 60,
    // 90 degrees, so no set repeats a value held and each version has to move.
    for (int step = 0; step < 3; ++step) {
      std::vector<uint64_t> poses;
      for (GameObject* child : staying) poses.push_back(child->transform().poseVersion());
      top->transform().SetLocalPosition({static_cast<float>(step), 0, 2});
      top->transform().SetLocalEulerAngles({0, 30.0f * static_cast<float>(step + 1), 0});
      for (size_t k = 0; k < staying.size(); ++k) {
        EXPECT_NE(staying[k]->transform().poseVersion(), poses[k]) << c.what << " step " << step;
        EXPECT_TRUE(follows(staying[k]->transform())) << c.what << " step " << step;
      }
      // Destroyed children must not be touched again. The rest of the step reads those that left,
      // which is possible only when they were moved.
      if (c.destroy) continue;
      // From here poses runs parallel to leaving and no longer to staying, so index k names a
      // different child than in the loop above.
      poses.clear();
      for (int i : c.leaving) poses.push_back(children[static_cast<size_t>(i)]->transform().poseVersion());
      other->transform().SetLocalPosition({static_cast<float>(step), 5, 1});
      for (size_t k = 0; k < c.leaving.size(); ++k) {
        const Transform& moved = children[static_cast<size_t>(c.leaving[k])]->transform();
        EXPECT_NE(moved.poseVersion(), poses[k]) << c.what << " step " << step;
        EXPECT_TRUE(follows(moved)) << c.what << " step " << step;
      }
    }
    Object::DestroyImmediate(top);
    Object::DestroyImmediate(other);
  }
}

// A set is skipped only for the very same bits: -0 over +0 and a new NaN are stored.
TEST_F(ObjectTest, SettingAnEqualButDifferentValueStoresIt) {
  GameObject* o = GameObject::Create("O");
  Transform& t = o->transform();
  t.SetLocalPosition({0.0f, 1.0f, 0.0f});
  (void)t.localToWorldMatrix();
  // -0 == +0 is true, so a set that looked for changes with == would drop this one. signbit tells
  // the two zeros apart.
  t.SetLocalPosition({-0.0f, 1.0f, 0.0f});
  EXPECT_TRUE(std::signbit(t.localPosition().x));
  t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The arguments are w, x, y, z, so the negative zero goes to x.
  t.SetLocalRotation(glm::quat(1.0f, -0.0f, 0.0f, 0.0f));
  EXPECT_TRUE(std::signbit(t.localRotation().x));
  t.SetLocalScale({1.0f, 1.0f, 1.0f});
  t.SetLocalScale({1.0f, -0.0f, 1.0f});
  EXPECT_TRUE(std::signbit(t.localScale().y));
  // Column 1, row 3 is a zero multiplied by the y scale: +0 with scale 1 and -0 with scale -0. It
  // shows that the matrix was rebuilt and not only the stored scale.
  EXPECT_TRUE(std::signbit(t.localToWorldMatrix()[1][3])) << "the matrix follows the scale's sign";
}

// The same Euler angles set again still apply when something else turned the object since.
TEST_F(ObjectTest, EulerAnglesSetAgainApplyAfterAnyOtherTurn) {
  struct Case {
    const char* what;
    std::function<void(GameObject& o, GameObject& other)> turn;
  };
  const std::vector<Case> cases = {
      {"local rotation", [](GameObject& o, GameObject&) { o.transform().SetLocalRotation(glm::quat(0, 0, 1, 0)); }},
      {"world rotation", [](GameObject& o, GameObject&) { o.transform().SetRotation(glm::quat(0, 1, 0, 0)); }},
      {"world euler",
       [](GameObject& o, GameObject&) {
         o.transform().SetEulerAngles({0, 0, 90});
       }},
      {"other local euler",
       [](GameObject& o, GameObject&) {
         o.transform().SetLocalEulerAngles({5, 0, 0});
       }},
      {"reparented, world kept", [](GameObject& o, GameObject& other) { o.SetParent(&other, true); }},
  };
  // Set before and again after each turn. If the second set were skipped because the angles equal
  // the last ones given, the turn in between would stay in force.
  const glm::vec3 angles(0, 30, 0);
  for (const Case& c : cases) {
    GameObject* other = GameObject::Create("Other");
    // The parent is turned so that reparenting with the world kept has to alter the local
    // rotation: 30 degrees in the world under a parent at 90 becomes -60 locally. Setting the
    // angles again makes it 30, which is 120 in the world.
    other->transform().SetLocalEulerAngles({0, 90, 0});
    GameObject* o = GameObject::Create("O");
    o->transform().SetLocalEulerAngles(angles);
    (void)o->transform().forward();
    c.turn(*o, *other);
    o->transform().SetLocalEulerAngles(angles);
    EXPECT_EQ(o->transform().localRotation(), Transform::EulerToQuat(angles)) << c.what;
    EXPECT_EQ(o->transform().rotation(), RotationFromLocals(o->transform())) << c.what;
    Object::DestroyImmediate(o);
    Object::DestroyImmediate(other);
  }
}

TEST_F(ObjectTest, ActiveInHierarchyFollowsFlagsParentsAndDestruction) {
  GameObject* top = GameObject::Create("Top");
  GameObject* mid = GameObject::Create("Mid", top);
  GameObject* leaf = GameObject::Create("Leaf", mid);
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  EXPECT_TRUE(leaf->activeInHierarchy());

  top->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy()) << "an ancestor's flag";
  top->SetActive(true);
  EXPECT_TRUE(leaf->activeInHierarchy());
  // Moving mid changes what leaf reads although no flag changed, and top, left behind, is not
  // affected.
  mid->SetParent(off);
  EXPECT_FALSE(leaf->activeInHierarchy()) << "moved under an inactive object";
  EXPECT_TRUE(top->activeInHierarchy());
  mid->SetParent(nullptr);
  EXPECT_TRUE(leaf->activeInHierarchy()) << "moved out again";
  GameObject* late = GameObject::Create("Late", off);
  EXPECT_FALSE(late->activeInHierarchy()) << "made under an inactive object";
  // The leaf is still read through its pointer after this, which works because memory is released
  // by a later engine step. No engine.Step may be put between the two lines.
  Object::DestroyImmediate(leaf);
  EXPECT_FALSE(leaf->activeInHierarchy()) << "destroyed";
  EXPECT_TRUE(mid->activeInHierarchy());
}

// The hooks an activation change runs, the first of them included, already see the
// whole subtree as it now is, whether the change was a flag or a parent link.
TEST_F(ObjectTest, ActivationHooksSeeTheWholeSubtreeAlreadyChanged) {
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  GameObject* top = GameObject::Create("Top");
  GameObject* mid = GameObject::Create("Mid", top);
  GameObject* leaf = GameObject::Create("Leaf", mid);
  GameObject* hidden = GameObject::Create("Hidden", mid);
  hidden->SetActive(false);
  std::vector<std::string> seen;
  auto* probe = top->AddComponent<ActivationProbe>();
  // Records which descendants read as active at the moment the top's hook runs. A bare "disable"
  // means that mid and leaf already read as inactive, and hidden stays out throughout because its
  // own flag is off.
  probe->hook = [&](const char* hook) {
    seen.push_back(std::string(hook) + (mid->activeInHierarchy() ? " mid" : "") +
                   (leaf->activeInHierarchy() ? " leaf" : "") + (hidden->activeInHierarchy() ? " hidden" : ""));
  };
  // The first pair of calls changes the top's flag, the second pair its parent link. Both have to
  // give the same two entries, hence four in all.
  top->SetActive(false);
  top->SetActive(true);
  top->SetParent(off, false);
  top->SetParent(nullptr, false);
  EXPECT_EQ(seen, (std::vector<std::string>{"disable", "enable mid leaf", "disable", "enable mid leaf"}));

  // A hook that switches a descendant off leaves it off, and its subtree with it.
  probe->hook = [&](const char* hook) {
    if (std::string(hook) == "enable") mid->SetActive(false);
  };
  top->SetActive(false);
  top->SetActive(true);
  EXPECT_TRUE(top->activeInHierarchy());
  EXPECT_FALSE(mid->activeInHierarchy());
  EXPECT_FALSE(leaf->activeInHierarchy());
  // Turning mid on again brings back leaf, whose own flag was never cleared, but not hidden, whose
  // flag was.
  mid->SetActive(true);
  EXPECT_TRUE(leaf->activeInHierarchy());
  EXPECT_FALSE(hidden->activeInHierarchy());
}

TEST_F(ObjectTest, ReparentUnderOwnDescendantIsRefused) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a);
  // Accepting this would make A and B each other's parent, a loop with no root. The call has to
  // leave both links as they were.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

TEST_F(ObjectTest, SiblingOrder) {
  GameObject* p = GameObject::Create("P");
  GameObject* a = GameObject::Create("A", p);
  GameObject* b = GameObject::Create("B", p);
  GameObject* c = GameObject::Create("C", p);
  // The order goes from A, B, C to C, A, B, and after the next call to C, B, A. Indices past the
  // end or below zero give null.
  c->SetAsFirstSibling();
  a->SetAsLastSibling();
  EXPECT_EQ(p->GetChild(0), c);
  EXPECT_EQ(p->GetChild(1), b);
  EXPECT_EQ(p->GetChild(2), a);
  EXPECT_EQ(p->GetChild(3), nullptr);
  EXPECT_EQ(p->GetChild(-1), nullptr);
}

TEST_F(ObjectTest, EulerRoundTrip) {
  for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 350), glm::vec3(300, 100, 5)}) {
    // Compares turns, not angles, because different angle triples can describe the same turn. A
    // quaternion and its negative are the same rotation too, so the dot product is taken without
    // its sign.
    glm::vec3 back = Transform::QuatToEuler(Transform::EulerToQuat(e));
    glm::quat q1 = Transform::EulerToQuat(e), q2 = Transform::EulerToQuat(back);
    EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
}

// Angles under a whole turn skip fmod: the readings stay those of the wrap through fmod
// bit for bit, signs of zero included, over turns about each axis and mixed ones.
TEST_F(ObjectTest, QuatToEulerWrapsAsFmodDoes) {
  // Brings an angle into 0 to 360: -30 becomes 330. Negative zero is not below zero and so keeps
  // its sign, which the byte comparison at the end can see.
  auto wrap = [](float deg) {
    const float w = std::fmod(deg, 360.0f);
    return w < 0.0f ? w + 360.0f : w;
  };
  // Half steps of i give angles from -360 to 357.5 degrees, 3.5 apart.
  for (int i = -720; i <= 720; i += 7) {
    const float a = static_cast<float>(i) * 0.5f;
    for (const glm::vec3& e : {glm::vec3(a, 0, 0), glm::vec3(0, a, 0), glm::vec3(0, 0, a), glm::vec3(a, -a, a * 0.3f),
                               glm::vec3(-0.0f, a, -0.0f)}) {
      const glm::quat q = Transform::EulerToQuat(e);
      const glm::mat3 m = glm::mat3_cast(q);
      // Rounding can push the sine slightly past 1, where asin would give NaN, so it is clamped
      // first.
      const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
      // Looking straight up or down, the turns about Y and Z share one axis and cannot be told
      // apart. There the whole turn goes to Y and Z is set to 0. The negated comparison also sends
      // a NaN this way.
      const bool pole = !(std::fabs(sx) < 0.9999999f);
      const glm::vec3 expected(wrap(glm::degrees(std::asin(sx))),
                               wrap(glm::degrees(pole ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]))),
                               wrap(glm::degrees(pole ? 0.0f : std::atan2(m[0][1], m[1][1]))));
      const glm::vec3 got = Transform::QuatToEuler(q);
      EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << e.x << "," << e.y << "," << e.z;
    }
  }
}

// Zero angles skip the trigonometry and a turn about Y alone skips the products; the
// result must stay the full product bit for bit, signs of zero included: mixed zeros,
// then Y-only turns over awkward angles, a fine sweep and arbitrary bit patterns (NaN,
// infinity and denormals among them), each also with -0 or a tiny x, or -0 for z.
TEST_F(ObjectTest, EulerToQuatWithZeroAnglesMatchesTheFullProduct) {
  // Z is applied first, then X, then Y, since the rightmost factor acts first.
  auto full = [](const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  };
  auto same = [&](const glm::vec3& e) {
    const glm::quat a = Transform::EulerToQuat(e), b = full(e);
    // Compares all bits, so even a NaN has to be the same NaN. The matrix tests further down are
    // looser about this.
    return std::memcmp(&a, &b, sizeof(a)) == 0;
  };
  const float tiny = 1e-45f;  // its radians underflow to +0
  for (glm::vec3 e :
       {glm::vec3(0, 0, 0), glm::vec3(-0.0f, 0, 0), glm::vec3(0, -0.0f, -0.0f), glm::vec3(0, 30, 0),
        glm::vec3(0, -0.0f, 270), glm::vec3(180, 0, 0), glm::vec3(tiny, -tiny, 0), glm::vec3(-0.0f, 180, -0.0f)}) {
    EXPECT_TRUE(same(e)) << e.x << "," << e.y << "," << e.z;
  }

  using Limits = std::numeric_limits<float>;
  std::vector<float> yaws = {0.0f,
                             -0.0f,
                             tiny,
                             -tiny,
                             1e-38f,
                             1e-30f,
                             -1e-7f,
                             90.0f,
                             -90.0f,
                             180.0f,
                             -180.0f,
                             179.99998f,
                             360.0f,
                             -360.0f,
                             720.0f,
                             1e7f,
                             -3e9f,
                             1e30f,
                             Limits::max(),
                             -Limits::max(),
                             Limits::infinity(),
                             -Limits::infinity(),
                             Limits::quiet_NaN()};
  // Covers -1440 to 1440 degrees in steps of an eighth. Eighths are exact in binary, so no
  // rounding creeps into the sweep.
  for (int i = -11520; i <= 11520; ++i) yaws.push_back(static_cast<float>(i) * 0.125f);
  uint32_t bits = 0x9e3779b9u;  // xorshift: a fixed spread of bit patterns
  for (int i = 0; i < 200000; ++i) {
    // A state that is not zero never becomes zero under these shifts, so the sequence does not get
    // stuck.
    bits ^= bits << 13;
    bits ^= bits >> 17;
    bits ^= bits << 5;
    yaws.push_back(std::bit_cast<float>(bits));
  }
  int mismatches = 0;
  for (float y : yaws) {
    for (const glm::vec3& e :
         {glm::vec3(0.0f, y, 0.0f), glm::vec3(-0.0f, y, 0.0f), glm::vec3(0.0f, y, -0.0f), glm::vec3(1e-40f, y, 0.0f)}) {
      // The counter goes up only on a mismatch. The first five are printed, in hex floats that
      // show the exact value, and the total is checked once at the end, because there are close to
      // 900,000 comparisons.
      if (!same(e) && ++mismatches <= 5) ADD_FAILURE() << std::hexfloat << e.x << "," << y << "," << e.z;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// The local matrix is built without glm's products for finite values, and a new
// position alone rewrites only its last column while the translation keeps its signs:
// every matrix must stay glm's translate * rotation * scale bit for bit, signed zeros
// included. Values mix zeros of both signs, units, negatives, denormals, overflowing
// and non-finite ones (a NaN only has to stay a NaN); each case is then moved to the
// next case's position alone, so the kept columns meet every change of sign.
TEST_F(ObjectTest, LocalMatrixAndInverseAreGlmsForEveryValue) {
  auto glmLocal = [](const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
  };
  // Equal bits, or NaN on both sides. Which NaN an operation gives depends on how it was
  // evaluated, so its bits are not compared.
  auto same = [](const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r)
        if (std::bit_cast<uint32_t>(a[c][r]) != std::bit_cast<uint32_t>(b[c][r]) &&
            !(std::isnan(a[c][r]) && std::isnan(b[c][r])))
          return false;
    return true;
  };
  using Limits = std::numeric_limits<float>;
  // The large values are there to overflow: 1e20 times 1e20 does not fit a float and becomes
  // infinity. Infinity times zero then gives NaN, so such cases reach every later product.
  const float values[] = {0.0f,
                          -0.0f,
                          1.0f,
                          -1.0f,
                          0.5f,
                          -2.0f,
                          1e-40f,
                          -1e-40f,
                          1e20f,
                          -1e20f,
                          3e38f,
                          0.7f,
                          -0.7f,
                          1e-30f,
                          Limits::infinity(),
                          Limits::quiet_NaN()};
  uint32_t bits = 0x2545f491u;  // xorshift: a fixed spread of picks
  auto next = [&] {
    bits ^= bits << 13;
    bits ^= bits >> 17;
    bits ^= bits << 5;
    return bits;
  };
  auto pick = [&]() -> float {
    const uint32_t n = next();
    if (n % 3 == 0) return values[(n >> 8) % std::size(values)];
    // Spreads the other picks over -10 to 10 in steps of 0.01: a remainder of 0 gives -10, 1000
    // gives 0 and 2000 gives 10.
    return static_cast<float>(static_cast<int32_t>(n >> 8) % 2001 - 1000) * 0.01f;  // ±0 and short steps
  };
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root);
  child->transform().SetLocalPosition({0.5f, -1.0f, 2.0f});
  int mismatches = 0;
  for (int i = 0; i < 20000; ++i) {
    Transform& t = root->transform();
    // Not normalised on purpose of range: the matrix has to match glm's for quaternions that are
    // no valid rotation as well.
    glm::quat q(pick(), pick(), pick(), pick());
    if (i % 4 == 1) q = glm::angleAxis(pick(), glm::vec3(0, 1, 0));  // a turn about Y: zeros of both signs
    if (i % 4 == 2) q = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    t.SetLocalRotation(q);
    // The rotation kind repeats every 4 cases and the unit scale every 3, so within 12 cases each
    // kind of rotation meets both a unit scale and a picked one.
    t.SetLocalScale(i % 3 == 0 ? glm::vec3(1.0f) : glm::vec3(pick(), pick(), pick()));
    // The first move follows a new rotation and scale and needs a full rebuild. The other two
    // change the position alone after a read, which is the case where the first three columns may
    // be kept.
    for (int move = 0; move < 3; ++move) {
      t.SetLocalPosition({pick(), pick(), pick()});
      const glm::mat4 local = glmLocal(t);
      if (!same(t.localToWorldMatrix(), local) && ++mismatches <= 5) ADD_FAILURE() << "case " << i << " move " << move;
      // The child's local values stay fixed through all cases, so a wrong child matrix here comes
      // from the parent's side.
      const glm::mat4 world = local * glmLocal(child->transform());
      if (!same(child->transform().localToWorldMatrix(), world) && ++mismatches <= 5)
        ADD_FAILURE() << "child of case " << i << " move " << move;
      // The kept inverses are glm's of the same matrices, also for zeros, infinities and NaNs.
      if (!same(t.worldToLocalMatrix(), glm::inverse(local)) && ++mismatches <= 5)
        ADD_FAILURE() << "inverse of case " << i << " move " << move;
      if (!same(child->transform().worldToLocalMatrix(), glm::inverse(world)) && ++mismatches <= 5)
        ADD_FAILURE() << "child's inverse of case " << i << " move " << move;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// A local matrix keeps its first three columns while the rotation it was built from
// returns before the next read: each step changes some values, and the matrices read
// after it must be glm's for the values then, whichever rotation was last built.
TEST_F(ObjectTest, LocalMatrixFollowsARotationSetAwayAndBack) {
  const glm::quat a = glm::angleAxis(0.8f, glm::vec3(0, 1, 0));
  const glm::quat b = glm::angleAxis(-1.3f, glm::normalize(glm::vec3(1, 2, 0)));
  struct Step {
    const char* what;
    std::function<void(Transform&)> change;
  };
  // The steps build on each other: each starts from what the one before left, so their order
  // matters. The second ends at b, for example, which makes the third a real change back to a.
  const std::vector<Step> steps = {
      {"away and back, then moved",
       [&](Transform& t) {
         t.SetLocalRotation(b);
         t.SetLocalRotation(a);
         t.SetLocalPosition({2, 1, 3});
       }},
      {"away, then moved",
       [&](Transform& t) {
         t.SetLocalRotation(b);
         t.SetLocalPosition({3, 1, 3});
       }},
      {"back to the first, then moved",
       [&](Transform& t) {
         t.SetLocalRotation(a);
         t.SetLocalPosition({4, 1, 3});
       }},
      {"scaled, away and back, moved",
       [&](Transform& t) {
         t.SetLocalScale({2, 1, 1});
         t.SetLocalRotation(b);
         t.SetLocalRotation(a);
         t.SetLocalPosition({5, 1, 3});
       }},
      {"away and back, moved across zero",
       [&](Transform& t) {
         t.SetLocalRotation(b);
         t.SetLocalRotation(a);
         // x goes from 5 to -5 and z from 3 to -3, so the translation changes sign while the
         // rotation ends up as it was.
         t.SetLocalPosition({-5, 1, -3});
       }},
      {"away, back, away, moved",
       [&](Transform& t) {
         t.SetLocalRotation(b);
         t.SetLocalRotation(a);
         t.SetLocalRotation(b);
         t.SetLocalPosition({-6, 1, -3});
       }},
  };
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root);
  child->transform().SetLocalPosition({0.5f, -1.0f, 2.0f});
  Transform& t = root->transform();
  t.SetLocalRotation(a);
  // Followed by a read through the child, so that the root's matrix is built for rotation a before
  // the first step changes anything.
  t.SetLocalPosition({1, 1, 3});
  (void)child->transform().position();
  for (const Step& step : steps) {
    // Nothing is read inside a step, so several sets pile up before the matrices are asked for.
    step.change(t);
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                            glm::scale(glm::mat4(1.0f), t.localScale());
    EXPECT_TRUE(ObjectSameBits(t.localToWorldMatrix(), local)) << step.what;
    EXPECT_EQ(child->transform().position(), glm::vec3(local * glm::vec4(0.5f, -1.0f, 2.0f, 1.0f))) << step.what;
  }
  Object::DestroyImmediate(root);
}

// Points taken through the kept matrices (a child's world position, TransformPoint,
// InverseTransformPoint) and a child's world rotation are glm's products bit for bit,
// signed zeros and values out of range included (a NaN only has to stay a NaN).
TEST_F(ObjectTest, PointsAndRotationsThroughTheParentAreGlmsProducts) {
  auto same = [](const glm::vec3& a, const glm::vec3& b) {
    for (int i = 0; i < 3; ++i)
      if (std::bit_cast<uint32_t>(a[i]) != std::bit_cast<uint32_t>(b[i]) && !(std::isnan(a[i]) && std::isnan(b[i])))
        return false;
    return true;
  };
  const float values[] = {0.0f,
                          -0.0f,
                          1.0f,
                          -1.0f,
                          0.3f,
                          -2.5f,
                          1e-40f,
                          -1e-40f,
                          1e30f,
                          -3e38f,
                          std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  size_t k = 0;
  auto pick = [&] {
    const size_t n = k++;
    // Stepping by 7 through 12 values visits all of them, and n / 5 shifts the pattern so that it
    // does not repeat every 12 picks. The first five are 0, -1e-40, 1, -3e38 and 0.3.
    return values[(n * 7 + n / 5) % std::size(values)];
  };
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root);
  int mismatches = 0;
  for (int i = 0; i < 600; ++i) {
    Transform& t = root->transform();
    t.SetLocalPosition({pick(), pick(), pick()});
    t.SetLocalRotation(i % 3 == 0 ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : glm::quat(pick(), pick(), pick(), pick()));
    t.SetLocalScale(i % 2 == 0 ? glm::vec3(1.0f) : glm::vec3(pick(), pick(), pick()));
    const glm::vec3 p(pick(), pick(), pick());
    child->transform().SetLocalPosition(p);
    // A copy of the root's matrix, against which both the child's position and TransformPoint are
    // checked: the child's local position is the same point p.
    const glm::mat4 world = t.localToWorldMatrix();
    if (!same(child->transform().position(), glm::vec3(world * glm::vec4(p, 1.0f)))) ++mismatches;
    if (!same(t.TransformPoint(p), glm::vec3(world * glm::vec4(p, 1.0f)))) ++mismatches;
    if (!same(t.InverseTransformPoint(p), glm::vec3(t.worldToLocalMatrix() * glm::vec4(p, 1.0f)))) ++mismatches;
    // A child's world rotation is glm's product of its parent's and its own.
    const glm::quat q(pick(), pick(), pick(), pick());
    child->transform().SetLocalRotation(q);
    // The root has no parent, so its world rotation is the local one set above, and one product
    // gives the expected value.
    const glm::quat got = child->transform().rotation(), want = t.rotation() * q;
    // The comparison takes three floats, so x, y, z go in together and w is repeated to fill a
    // second vector.
    if (!same(glm::vec3(got.x, got.y, got.z), glm::vec3(want.x, want.y, want.z)) ||
        !same(glm::vec3(got.w), glm::vec3(want.w)))
      ++mismatches;
  }
  EXPECT_EQ(mismatches, 0);
  Object::DestroyImmediate(root);
}

std::vector<std::string> gViolations;  // written by the worker, read after its join

// Names live in storage kept from objects that died: a new object reads its own name
// whatever the last user held, and renames read their own text.
TEST_F(ObjectTest, NamesReuseStorageAndHoldOnlyTheirOwnText) {
  const std::string longName = "_VisualEffect_Something_Rather_Long_Here";
  GameObject* first = GameObject::Create(longName);
  // Makes the stored name longer before the object dies, so that the storage handed on has held
  // more text than the names that follow need.
  first->SetName("_VisualEffect_Something_Rather_Long_Here_And_Longer");
  Object::DestroyImmediate(first);
  engine.Step(0.0f);  // releases it

  std::vector<GameObject*> made;
  // Runs from an empty name to one longer than any used before, so that reused storage both holds
  // too much and has to grow.
  for (const char* name : {"_VisualEffect_Spark", "", "Short",
                           "_VisualEffect_Something_Rather_Long_Here_And_Longer_Still_And_Still_Longer!"}) {
    GameObject* o = GameObject::Create(name);
    EXPECT_EQ(o->name(), name);
    made.push_back(o);
  }
  for (GameObject* o : made) Object::DestroyImmediate(o);
  engine.Step(0.0f);

  GameObject* o = GameObject::Create("_VisualEffect_Shot_Of_Fire");
  EXPECT_EQ(o->name(), "_VisualEffect_Shot_Of_Fire");
  o->AppendToName("(Clone)");
  EXPECT_EQ(o->name(), "_VisualEffect_Shot_Of_Fire(Clone)");
  // "_VisualEffect_" has 14 characters, so the cut leaves "Shot_Of_Fire(Clone)". The source text
  // belongs to the name being replaced, and SetName has to cope with that.
  o->SetName(std::string_view(o->name()).substr(14));  // a part of its own name
  EXPECT_EQ(o->name(), "Shot_Of_Fire(Clone)");
  EXPECT_EQ(o->Path(), "Shot_Of_Fire(Clone)");
}

TEST(MainThreadTest, PlatformObjectsTouchedFromAnotherThreadFireTheCheck) {
#ifdef NDEBUG
  GTEST_SKIP() << "the main-thread checks are compiled out of NDEBUG builds";
#else
  gViolations.clear();
  {
    // The inner block ends the engine's life before the last check, which needs a time when no
    // engine exists.
    Engine engine;
    Ref<GameObject> ref(GameObject::Create("Owned"));
    // The handler captures nothing and so writes to a global. It runs on the worker, and the join
    // below orders its writes before the main thread's read.
    const auto previous = MainThread::SetViolationHandler([](const char* where) { gViolations.emplace_back(where); });
    bool workerIsMain = true;
    std::thread worker([&] {
      workerIsMain = MainThread::IsCurrent();
      (void)ref.Get();  // the main thread waits in join: the read itself is safe
    });
    worker.join();
    // Puts the earlier handler back before the checks, so that it is in place whatever they find.
    MainThread::SetViolationHandler(previous);
    EXPECT_FALSE(workerIsMain);
    EXPECT_TRUE(MainThread::IsCurrent());
    // Exactly one entry: the handle read is reported once, and asking IsCurrent from the worker is
    // not reported at all.
    EXPECT_EQ(gViolations, std::vector<std::string>{"Object::Resolve (Ref)"});
  }
  // With no engine there is no main thread yet: any thread may set one up.
  bool anyIsMain = false;
  // The thread is joined within the same statement, so anyIsMain is written before it is read.
  std::thread([&] { anyIsMain = MainThread::IsCurrent(); }).join();
  EXPECT_TRUE(anyIsMain);
#endif
}

}  // namespace

/*
 * Tests how JSON documents become templates, how templates and live objects are copied into a
 * scene, and how components are registered, found and called by name. Most template tests load a
 * document through Resources, pass it to Instantiate and inspect the copy; messages are checked
 * through a LogCapture that has to exist before the call that logs. Probe carries the properties
 * and entry points most tests use, and its wake hooks write to gTemplateTrace, so the order of
 * waking can be compared as a list of strings. The registry is static and outlives each test: the
 * fixture registers Probe again before every one, and several tests that add types of their own
 * save the registrations first and restore them at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "support/TempFolder.h"

namespace {

// Shared by all Probes. SetUp empties it, and tests empty it again before a step whose wake calls
// they want to see alone.
std::vector<std::string> gTemplateTrace;

std::string NameOf(GameObject* o) { return o ? o->name() : std::string("null"); }

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b) {
  // Each axis is compared by itself with an absolute tolerance, so this suits the small
  // coordinates used here and not very large ones.
  if (glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-5f)))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") != (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

// A component with one property of every kind; its wake hooks record whether the
// references were already set.
class Probe : public Component {
 public:
  int mCount = 0;
  float mSpeed = 0.0f;
  bool mFlag = false;
  std::string mLabel;
  glm::vec2 mSize{0.0f};
  glm::vec3 mOffset{0.0f};
  glm::vec4 mTint{0.0f};
  glm::quat mTurn{1.0f, 0.0f, 0.0f, 0.0f};
  Ref<GameObject> mTarget;
  Ref<Probe> mPeer;
  std::string mHeard;

  // The field is private, so the registry reaches it through this pair. That covers properties set
  // by accessor, next to those bound straight to a member.
  void SetRange(float r) { mRange = r; }
  float range() const { return mRange; }

  void Ping() { mHeard += "ping;"; }
  void Add(int n) { mHeard += "add " + std::to_string(n) + ";"; }
  void Scale(float f) { mHeard += "scale " + std::to_string(f) + ";"; }
  void Say(const std::string& s) { mHeard += "say " + s + ";"; }
  // Throws so that a test can see Invoke turn an exception into a false result and a log message.
  void Fail() { throw std::runtime_error("broken entry"); }

 protected:
  void Awake() override {
    // Records the references as they are at this moment. One filled in after Awake would show up
    // as "null" in the trace, which is how a wrong order of building is noticed.
    gTemplateTrace.push_back("Awake " + gameObject().name() + " target=" + NameOf(mTarget.Get()) +
                             " peer=" + (mPeer ? NameOf(&mPeer->gameObject()) : std::string("null")));
  }
  void OnEnable() override { gTemplateTrace.push_back("OnEnable " + gameObject().name()); }

 private:
  float mRange = 0.0f;
};

// Made only from code: never registered.
class Unregistered : public Component {};

void RegisterTemplateTestComponents() {
  // Runs before every test, so from the second test on it replaces an existing record. That also
  // brings the properties and entry points back if a test left Probe with a barer record.
  ComponentRegistry::Register<Probe>("Probe")
      .Property("count", &Probe::mCount)
      .Property("speed", &Probe::mSpeed)
      .Property("flag", &Probe::mFlag)
      .Property("label", &Probe::mLabel)
      .Property("size", &Probe::mSize)
      .Property("offset", &Probe::mOffset)
      .Property("tint", &Probe::mTint)
      .Property("turn", &Probe::mTurn)
      .Property<float>("range", &Probe::SetRange, &Probe::range)
      .Property("target", &Probe::mTarget)
      .Property("peer", &Probe::mPeer)
      .EntryPoint("Ping", &Probe::Ping)
      .EntryPoint("Add", &Probe::Add)
      .EntryPoint("Scale", &Probe::Scale)
      .EntryPoint("Say", &Probe::Say)
      .EntryPoint("Fail", &Probe::Fail);
}

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTemplateTestComponents();
    // GAME_SOURCE_DIR is a string literal supplied by the build and joined to the next literal by
    // the compiler, so the data is found whatever the working directory is.
    Resources::SetRoot(GAME_SOURCE_DIR "/tests/platform/data/Resources");
    gTemplateTrace.clear();
  }
  void TearDown() override { Resources::Clear(); }

  // Gives null if the root, the object or the component is missing. The tests also pass an empty
  // path to reach the Probe on the root itself.
  static Probe* ProbeAt(GameObject* root, const char* path) {
    GameObject* o = root ? root->Find(path) : nullptr;
    return o ? o->GetComponent<Probe>() : nullptr;
  }

  // GoogleTest makes a new fixture for each test, so each has its own engine. It exists before
  // SetUp runs and lasts until after TearDown.
  Engine engine;
};

using Trace = std::vector<std::string>;

TEST_F(TemplateTest, InstantiateCopiesTheWholeTreeWithItsFieldsAndValues) {
  auto tree = Resources::Load("Prefabs/Tree");
  ASSERT_TRUE(tree);
  GameObject* parent = GameObject::Create("Canvas");
  GameObject* root = Instantiate(tree, parent);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name(), "Panel(Clone)");
  EXPECT_EQ(root->parent(), parent);
  EXPECT_EQ(root->layer(), 5);
  EXPECT_EQ(root->tag(), "Popup");
  EXPECT_EQ(root->transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(root->transform().localScale(), glm::vec3(2, 2, 2));
  glm::vec3 euler = root->transform().localEulerAngles();
  // The angle is read back from a rotation, so it gets a tolerance, while the position and scale
  // above are compared exactly.
  EXPECT_NEAR(euler.y, 90.0f, 1e-4f);

  // Children keep their names and order; the inactive one is there with its subtree.
  ASSERT_EQ(root->childCount(), 3);
  EXPECT_EQ(root->GetChild(0)->name(), "Header");
  GameObject* body = root->Find("Body");
  ASSERT_TRUE(body);
  EXPECT_FALSE(body->activeSelf());
  Probe* button = ProbeAt(root, "Body/Button");
  ASSERT_TRUE(button);
  // Being enabled belongs to the component and being active to the object. Button has no inactive
  // flag checked here, yet its Probe is disabled while its parent Body is inactive.
  EXPECT_FALSE(button->enabled());
  EXPECT_EQ(button->TypeName(), "Probe");

  Probe* p = root->GetComponent<Probe>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->mCount, -7);
  EXPECT_EQ(p->mSpeed, 2.5f);
  EXPECT_TRUE(p->mFlag);
  EXPECT_EQ(p->mLabel, "hello");
  EXPECT_EQ(p->mSize, glm::vec2(4, 5));
  EXPECT_EQ(p->mOffset, glm::vec3(1, 0, -1));
  EXPECT_EQ(p->mTint, glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 64.0f / 255.0f));
  // The glm constructor takes w first, while the document lists it last. Both forms mean z = 1, a
  // half turn about the z axis.
  EXPECT_EQ(p->mTurn, glm::quat(0.0f, 0.0f, 0.0f, 1.0f));  // [x, y, z, w] = [0, 0, 1, 0]
  EXPECT_EQ(p->range(), 9.5f);
}

TEST_F(TemplateTest, ActiveCopyWakesInDocumentOrderBeforeReturnWithReferencesSet) {
  auto tree = Resources::Load("Prefabs/Tree");
  // Body stands between Header and Footer but is inactive, so Button leaves no entry. The other
  // three objects give Awake and then OnEnable each, parent before child: six entries.
  GameObject* root = Instantiate(tree);
  // Every reference is set before the first Awake; the inactive Body subtree stays asleep.
  EXPECT_EQ(gTemplateTrace, (Trace{"Awake Panel(Clone) target=Button peer=Header", "OnEnable Panel(Clone)",
                                   "Awake Header target=Panel(Clone) peer=Button", "OnEnable Header",
                                   "Awake Footer target=null peer=null", "OnEnable Footer"}));
  EXPECT_EQ(root->scene(), &engine.activeScene());
  gTemplateTrace.clear();
  // Button wakes as soon as its parent becomes active, although its own component is disabled:
  // being disabled holds back OnEnable, not Awake.
  root->Find("Body")->SetActive(true);
  EXPECT_EQ(gTemplateTrace, (Trace{"Awake Button target=Header peer=null"}));  // disabled: no OnEnable

  // An inactive parent holds the copy asleep until it is activated.
  gTemplateTrace.clear();
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  Instantiate(tree, hidden);
  EXPECT_TRUE(gTemplateTrace.empty());
  hidden->SetActive(true);
  // Again three objects with two entries each. Activating the parent does not wake Body, which is
  // inactive in its own right.
  EXPECT_EQ(gTemplateTrace.size(), 6u);
}

TEST_F(TemplateTest, EachCopyReferencesItsOwnObjects) {
  auto tree = Resources::Load("Prefabs/Tree");
  GameObject* a = Instantiate(tree);
  GameObject* b = Instantiate(tree);
  for (GameObject* root : {a, b}) {
    Probe* p = root->GetComponent<Probe>();
    // Both copies come from one template, so a reference kept in the template or shared between
    // copies would make one of them point into the other.
    EXPECT_EQ(p->mTarget.Get(), root->Find("Body/Button"));
    EXPECT_EQ(p->mPeer.Get(), ProbeAt(root, "Header"));
    EXPECT_EQ(ProbeAt(root, "Header")->mTarget.Get(), root);
  }
}

TEST_F(TemplateTest, LiveObjectCopyRemapsInternalReferencesAndKeepsExternalOnes) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* source = Instantiate(Resources::Load("Prefabs/Tree"));
  source->SetName("Source");
  // Points out of the tree that is copied. The copy has no counterpart for this object, so its
  // reference must stay on the same one.
  ProbeAt(source, "Header")->mTarget = outside;
  (void)source->AddComponent<Unregistered>();
  ProbeAt(source, "Footer")->mLabel = "changed at run time";
  gTemplateTrace.clear();

  LogCapture log;
  // The copy becomes a child of the object being copied. If the children were read after it was
  // attached, it would find itself among them and have a fourth child.
  GameObject* copy = Instantiate(*source, source);  // under its own source
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name(), "Source(Clone)");
  EXPECT_TRUE(log.Contains("unregistered type on \"Source\""));
  EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
  EXPECT_EQ(copy->childCount(), 3) << "the copy does not copy itself";
  EXPECT_FALSE(copy->Find("Body")->activeSelf());
  EXPECT_FALSE(ProbeAt(copy, "Body/Button")->enabled());
  EXPECT_EQ(ProbeAt(copy, "Footer")->mLabel, "changed at run time");
  EXPECT_EQ(copy->GetComponent<Probe>()->mCount, -7);

  Probe* p = copy->GetComponent<Probe>();
  EXPECT_EQ(p->mTarget.Get(), copy->Find("Body/Button"));
  EXPECT_EQ(p->mPeer.Get(), ProbeAt(copy, "Header"));
  // The internal references above moved to the copy's own objects; this one still names the object
  // outside.
  EXPECT_EQ(ProbeAt(copy, "Header")->mTarget.Get(), outside);
  EXPECT_EQ(gTemplateTrace.front(), "Awake Source(Clone) target=Button peer=Header");
  EXPECT_EQ(gTemplateTrace.size(), 6u);
}

TEST_F(TemplateTest, PlacementModes) {
  auto tree = Resources::Load("Prefabs/Tree");
  GameObject* parent = GameObject::Create("Parent");
  // With this parent a local position of (1, 2, 3) lies at (10 + 2 * 1, 2 * 2, 2 * 3) = (12, 4, 6)
  // in the world, so the local and world modes cannot be confused.
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});

  GameObject* local = Instantiate(tree, parent);
  EXPECT_EQ(local->transform().localPosition(), glm::vec3(1, 2, 3));

  // With true, the template's values count as world values. To end at (1, 2, 3) with scale 2 under
  // this parent, the local position has to be (-4.5, 1, 1.5) and the local scale 1.
  GameObject* world = Instantiate(tree, parent, true);
  EXPECT_TRUE(Near(world->transform().position(), glm::vec3(1, 2, 3)));
  EXPECT_TRUE(Near(world->transform().lossyScale(), glm::vec3(2, 2, 2)));

  glm::quat turn = Transform::EulerToQuat({0, 0, 90});
  GameObject* posed = Instantiate(*tree, glm::vec3(4, 5, 6), turn, parent);
  EXPECT_TRUE(Near(posed->transform().position(), glm::vec3(4, 5, 6)));
  // The dot product of two unit quaternions is 1 when they are equal. The opposite sign would give
  // -1 for the same turn, which this check does not accept.
  EXPECT_NEAR(glm::dot(posed->transform().rotation(), turn), 1.0f, 1e-6f);
}

TEST_F(TemplateTest, BadComponentsAndPropertiesAreLoggedWithFileAndPathAndLeftOut) {
  LogCapture log;
  auto bad = Resources::Load("Prefabs/Bad");
  ASSERT_TRUE(bad);
  GameObject* root = Instantiate(bad);
  ASSERT_TRUE(root);
  // Each message starts with the file, followed by the path of the faulty value inside the JSON,
  // with array elements by index. The last one concerns a reference, which can be judged only
  // against the objects of the tree.
  for (const char* expected : {
           "Prefabs/Bad.json: /colour: unknown key \"colour\"",
           "Prefabs/Bad.json: /layer: layer 40 is outside 0..31",
           "Prefabs/Bad.json: /components/0/properties/count: property \"count\" of \"Probe\" expects an integer, "
           "got string",
           "Prefabs/Bad.json: /components/0/properties/sped: unknown property \"sped\" of \"Probe\"",
           "Prefabs/Bad.json: /children/0/components/1: unknown component type \"Foo\"",
           "Prefabs/Bad.json: /children/0/components/2/properties/offset: property \"offset\" of \"Probe\" expects "
           "[x, y, z], got an array of 2",
           "Prefabs/Bad.json: /children/1: expects an object, got number",
           "Prefabs/Bad.json: /children/0/components/0/properties/target: reference \"Missing/Path\" not found",
       })
    EXPECT_TRUE(log.Contains(expected)) << expected;

  // The rest is built: good values next to bad ones, the components around the bad one.
  EXPECT_EQ(root->layer(), 0);
  EXPECT_EQ(root->GetComponent<Probe>()->mSpeed, 3.0f);
  // The text given for count was refused, so the field keeps the value from its initializer.
  EXPECT_EQ(root->GetComponent<Probe>()->mCount, 0);
  GameObject* child = root->Find("Child");
  ASSERT_TRUE(child);
  auto probes = child->GetComponents<Probe>();
  // The child lists a Probe, the unknown Foo and another Probe. With Foo left out, probes[1] is
  // the component the messages call /components/2.
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]->mPeer.Get(), root->GetComponent<Probe>()) << "a good reference beside a bad one";
  EXPECT_EQ(probes[1]->mLabel, "kept");
  // The second child in the document is a number and leaves no empty object behind.
  EXPECT_EQ(root->childCount(), 1);
}

TEST_F(TemplateTest, UnusableResourcesGiveNullAndALog) {
  struct Case {
    const char* path;
    const char* message;
  };
  // The refused paths hold a parent step, a leading slash, a backslash, an empty segment or
  // nothing at all. The form alone decides: "Prefabs/../Prefabs/Tree" would lead to a document
  // that exists.
  for (const Case& c : {
           Case{"Prefabs/Malformed", "Prefabs/Malformed.json: /children/0: malformed JSON"},
           Case{"Prefabs/Overflow", "Prefabs/Overflow.json: /transform/position/0: malformed JSON"},
           Case{"Prefabs/Nothing", "\"Prefabs/Nothing\" not found"},
           Case{"../Resources/Prefabs/Tree", "refused path"},
           Case{"Prefabs/../Prefabs/Tree", "refused path"},
           Case{"/etc/passwd", "refused path"},
           Case{"Prefabs\\Tree", "refused path"},
           Case{"Prefabs//Tree", "refused path"},
           Case{"", "refused path"},
       }) {
    // A new capture for each case, so a message of an earlier case cannot satisfy this one.
    LogCapture log;
    EXPECT_EQ(Resources::Load(c.path), nullptr) << c.path;
    EXPECT_TRUE(log.Contains(c.message)) << c.path;
  }
  LogCapture log;
  // A failed load can be passed straight on: Instantiate takes the null, logs it and returns null
  // itself.
  EXPECT_EQ(Instantiate(Resources::Load("Prefabs/Nothing")), nullptr);
  EXPECT_TRUE(log.Contains("null template"));
}

// A faulty document is reported once; rewritten, it is read afresh.
TEST_F(TemplateTest, AFaultyResourceIsReportedOnceUntilItsFileChanges) {
  TempFolder root("resources");
  std::filesystem::create_directories(root / "Prefabs");
  // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
  // the file closed before the next load reads it.
  const auto write = [&](const char* text) { std::ofstream(root / "Prefabs/Panel.json") << text; };
  write(R"({"name": "Panel", "children": [)");
  Resources::SetRoot(root.path());
  LogCapture log;
  for (int load = 0; load < 3; ++load) EXPECT_EQ(Resources::Load("Prefabs/Panel"), nullptr);
  int reported = 0;
  // The comparison adds 1 for a message that names the file and 0 for any other. Three loads with
  // one report show that the failure is remembered.
  for (const LogCapture::Entry& e : log.Entries()) reported += e.message.find("Panel.json") != std::string::npos;
  EXPECT_EQ(reported, 1);
  // The new text is 17 bytes long where the broken one had 31, so the file differs in size as well
  // as in content.
  write(R"({"name": "Panel"})");
  auto panel = Resources::Load("Prefabs/Panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->name(), "Panel");
}

// Every JSON failure, a number out of range included, gives null and names the path.
TEST_F(TemplateTest, JsonFailuresGiveNullWithTheFileAndJsonPath) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The path leads to the value at which reading stopped: in [1, 2, [3, 1e999]] that is element 1
  // of element 2, so "/2/1". A failure at the top level, empty text included, is reported as "/".
  for (const Case& c : {
           Case{"4e2000", "T.json: /: malformed JSON"},
           Case{R"({"a":1e999})", "T.json: /a: malformed JSON"},
           Case{R"({"children": [{"name": "x"}, {"transform": {"scale": [1, -1e400, 1]}}]})",
                "T.json: /children/1/transform/scale/1: malformed JSON"},
           Case{R"({"name": "x", "name" 1})", "T.json: /name: malformed JSON"},
           Case{R"([1, 2, [3, 1e999]])", "T.json: /2/1: malformed JSON"},
           Case{"", "T.json: /: malformed JSON"},
       }) {
    LogCapture log;
    EXPECT_EQ(Template::Parse(c.text, "T.json"), nullptr) << c.text;
    EXPECT_TRUE(log.Contains(c.message)) << c.text;
  }
  // A number that is JSON but beyond the float range is a bad value: left out, logged.
  {
    LogCapture log;
    // 1e300 fits a double, so the JSON itself is good, but a float ends near 3.4e38. The one bad
    // element drops the whole position, and the scale beside it is still used.
    auto wide = Template::Parse(R"({"transform": {"position": [1e300, 0, 0], "scale": [2, 2, 2]}})", "T.json");
    ASSERT_TRUE(wide);
    EXPECT_TRUE(log.Contains("T.json: /transform/position: expects [x, y, z], element 0 is out of the float range"));
    GameObject* o = Instantiate(wide);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(o->transform().localScale(), glm::vec3(2.0f));
  }
  // A document that parses is read as before, repeated keys keeping the last value.
  auto t = Template::Parse(R"({"name": "a", "name": "b", "children": [{"name": "c"}]})", "T.json");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->name(), "b");
  GameObject* copy = Instantiate(t);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->Find("c"));
}

// The quiet parse gives null, logging nothing, for every document the logging parse
// would log about (left-out parts included), and the same tree for the others.
TEST_F(TemplateTest, QuietParseRefusesWhatTheLoggingParseWouldReport) {
  // The first two give no usable tree at all. The others are sound JSON with one bad part, which
  // the logging parse would leave out and the quiet parse takes as a reason to refuse the whole
  // document.
  for (const char* text : {
           "4e2000",
           "[1, 2]",
           R"({"name": "x", "colour": "red"})",
           R"({"layer": 40})",
           R"({"components": [{"type": "Probe", "properties": {"count": "many"}}]})",
           R"({"components": [{"type": "Foo"}]})",
           R"({"children": [{"name": "ok"}, 3]})",
       }) {
    {
      // This capture ends with its block, so the one below starts empty and holds just what the
      // logging parse reports.
      LogCapture log;
      EXPECT_EQ(Template::ParseQuietly(text, "T.json"), nullptr) << text;
      EXPECT_TRUE(log.Entries().empty()) << text;
    }
    LogCapture log;
    (void)Template::Parse(text, "T.json");
    EXPECT_FALSE(log.Entries().empty()) << "the logging parse reports it: " << text;
  }
  const char* clean = R"({"name": "Root", "layer": 3, "components": [{"type": "Probe", "properties": {"count": 4}}],
                          "children": [{"name": "Lid", "transform": {"position": [1, 2, 3]}}]})";
  LogCapture log;
  auto quiet = Template::ParseQuietly(clean, "T.json");
  ASSERT_TRUE(quiet);
  EXPECT_TRUE(log.Entries().empty());
  // The source name is kept although the quiet parse had no message to put it in.
  EXPECT_EQ(quiet->sourceName(), "T.json");
  GameObject* copy = Instantiate(quiet);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name(), "Root(Clone)");
  EXPECT_EQ(copy->layer(), 3);
  ASSERT_TRUE(copy->GetComponent<Probe>());
  EXPECT_EQ(copy->GetComponent<Probe>()->mCount, 4);
  ASSERT_TRUE(copy->Find("Lid"));
  EXPECT_EQ(copy->Find("Lid")->transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(TemplateTest, NestedTemplatesTakeOverridesAndResolveReferencesPerDocument) {
  LogCapture log;
  GameObject* dialog = Instantiate(Resources::Load("Prefabs/Dialog"));
  ASSERT_TRUE(dialog);
  GameObject* ok = dialog->Find("Ok");
  GameObject* cancel = dialog->Find("Cancel");
  ASSERT_TRUE(ok && cancel);
  // The document lists a third child at index 2, the nested template that cannot be loaded. It is
  // dropped without disturbing the two before it.
  EXPECT_EQ(dialog->childCount(), 2) << "the missing nested template is left out";
  EXPECT_TRUE(
      log.Contains("Prefabs/Dialog.json: /children/2: nested template \"Prefabs/Missing\" could not be loaded"));
  EXPECT_TRUE(log.Contains("Prefabs/Dialog.json: /children/1/overrides/2: override target \"Nowhere\""));

  // Outer fields win; the outer document's children follow the nested ones.
  EXPECT_TRUE(ok->activeSelf());
  EXPECT_FALSE(cancel->activeSelf());
  EXPECT_EQ(cancel->transform().localPosition(), glm::vec3(0, -1, 0));
  // Index 0 holds the child from the nested document and index 1 the Icon that the outer document
  // adds.
  ASSERT_EQ(cancel->childCount(), 2);
  EXPECT_EQ(cancel->GetChild(1)->name(), "Icon");

  EXPECT_EQ(ProbeAt(ok, "Label")->mLabel, "text");
  EXPECT_EQ(ProbeAt(cancel, "Label")->mLabel, "Cancel");
  EXPECT_EQ(ProbeAt(cancel, "")->mLabel, "default");
  // A nested template's paths start at its own root; an override's at the outer root.
  EXPECT_EQ(ProbeAt(ok, "")->mTarget.Get(), ok->Find("Label"));
  EXPECT_EQ(ProbeAt(cancel, "")->mTarget.Get(), cancel->Find("Label"));
  // The override reaches a sibling of the nested copy, which a path starting at the nested root
  // could not do.
  EXPECT_EQ(ProbeAt(cancel, "")->mPeer.Get(), ProbeAt(ok, ""));
  // The outer document's own reference can point inside a nested copy, so it has to be resolved
  // once the nested objects exist.
  EXPECT_EQ(dialog->GetComponent<Probe>()->mTarget.Get(), cancel->Find("Label"));
}

// Instantiates a template from its constructor, in the middle of the build making it.
const Template* gSpawnedByConstructor = nullptr;
class Spawner : public Component {
 public:
  // Runs while the outer Instantiate is still at work, so two builds are under way at once and
  // each must keep its own list of references to resolve.
  Spawner() {
    if (gSpawnedByConstructor) mMade = Instantiate(*gSpawnedByConstructor);
  }
  Ref<GameObject> mMade;
};

TEST_F(TemplateTest, BuildStartedDuringAnotherResolvesBothCopiesOwnReferences) {
  ComponentRegistry::Register<Spawner>("Spawner");
  // Probe with its reference to Kid is listed before Spawner, so the nested build begins after
  // that reference has been read. If the nested build resolved or cleared it, the target would
  // come out null.
  auto outer = Template::Parse(R"({"name": "Outer",
      "components": [{"type": "Probe", "properties": {"target": "Kid"}}, {"type": "Spawner"}],
      "children": [{"name": "Kid"}]})",
                               "Outer.json");
  auto button = Resources::Load("Prefabs/Button");
  ASSERT_TRUE(outer && button);
  gSpawnedByConstructor = button.get();
  LogCapture log;
  GameObject* copy = Instantiate(outer);
  gSpawnedByConstructor = nullptr;
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetComponent<Probe>()->mTarget.Get(), copy->Find("Kid"));
  GameObject* inner = copy->GetComponent<Spawner>()->mMade.Get();
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->name(), "Button(Clone)");
  EXPECT_EQ(inner->GetComponent<Probe>()->mTarget.Get(), inner->Find("Label"));
  // A path looked up under the wrong root, such as "Label" below Outer, would leave this message.
  EXPECT_FALSE(log.Contains("not found"));

  // The next build starts from empty lists.
  GameObject* again = Instantiate(button);
  EXPECT_EQ(again->GetComponent<Probe>()->mTarget.Get(), again->Find("Label"));
}

// Copies a live object from its constructor, in the middle of the copy making it.
const GameObject* gCopiedByConstructor = nullptr;
class LiveSpawner : public Component {
 public:
  // The counterpart of Spawner for live objects: it starts a second copy while the first is still
  // being made.
  LiveSpawner() {
    if (gCopiedByConstructor) mMade = Instantiate(*gCopiedByConstructor);
  }
  Ref<GameObject> mMade;
};

TEST_F(TemplateTest, LiveCopyStartedDuringAnotherResolvesBothCopiesOwnReferences) {
  ComponentRegistry::Register<LiveSpawner>("LiveSpawner");
  GameObject* tree = Instantiate(Resources::Load("Prefabs/Tree"));
  GameObject* button = Instantiate(Resources::Load("Prefabs/Button"));
  ASSERT_TRUE(tree && button);
  (void)tree->Find("Body")->AddComponent<LiveSpawner>();
  // Set after the component was added to Body, so the constructor that ran there copied nothing.
  // The one that does is the constructor run for the copy of Body.
  gCopiedByConstructor = button;
  GameObject* copy = Instantiate(*tree);
  gCopiedByConstructor = nullptr;
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->childCount(), 3);
  EXPECT_EQ(copy->GetComponent<Probe>()->mTarget.Get(), copy->Find("Body/Button"));
  EXPECT_EQ(copy->GetComponent<Probe>()->mPeer.Get(), ProbeAt(copy, "Header"));
  EXPECT_EQ(ProbeAt(copy, "Header")->mTarget.Get(), copy);
  // LiveSpawner is registered without properties, so there is nothing to carry over the source's
  // empty mMade, and the copy keeps what its constructor stored.
  GameObject* inner = copy->Find("Body")->GetComponent<LiveSpawner>()->mMade.Get();
  ASSERT_TRUE(inner);
  // The button copied here is itself a copy, and each copying adds the suffix once more.
  EXPECT_EQ(inner->name(), "Button(Clone)(Clone)");
  EXPECT_EQ(inner->GetComponent<Probe>()->mTarget.Get(), inner->Find("Label"));

  // The next copy starts from empty lists: only its own objects, its own references.
  GameObject* again = Instantiate(*button);
  ASSERT_TRUE(again);
  // Objects or components left in the lists by the nested copy would turn up as extra children or
  // components.
  EXPECT_EQ(again->childCount(), button->childCount());
  EXPECT_EQ(again->AllComponents().size(), button->AllComponents().size());
  EXPECT_EQ(again->GetComponent<Probe>()->mTarget.Get(), again->Find("Label"));
}

// A component names its type through the registry's record, which outlives a later
// registration replacing it and a refused one.
TEST_F(TemplateTest, ComponentsKeepTheirTypeNameThroughLaterRegistrations) {
  GameObject* o = GameObject::Create("Holder");
  Component* before = ComponentRegistry::Add(*o, "Probe");
  LogCapture log;
  // Replaces the record that the first Probe was made from; its name is read again below and must
  // still be there.
  RegisterTemplateTestComponents();
  (void)ComponentRegistry::Register<Probe>("ProbeAgain");
  EXPECT_TRUE(log.Contains("already registered"));
  Component* after = ComponentRegistry::Add(*o, "Probe");
  ASSERT_TRUE(before && after);
  EXPECT_EQ(before->TypeName(), "Probe");
  EXPECT_EQ(after->TypeName(), "Probe");
  // A type without a record has an empty name rather than an error.
  EXPECT_EQ(o->AddComponent<Unregistered>()->TypeName(), "");
}

// Restoring saved registrations forgets the types registered since and brings back the
// records they replaced; a live component of a forgotten type still names it but has no
// type, and one made before keeps finding its type.
class LateType : public Component {};  // registered by this test only

TEST_F(TemplateTest, RestoringSavedRegistrationsForgetsLaterTypes) {
  GameObject* o = GameObject::Create("Holder");
  Component* probe = ComponentRegistry::Add(*o, "Probe");
  // Taken after the first Probe was made and before the two registrations below, so it holds the
  // full Probe record and no LateType.
  const ComponentRegistry::Saved saved = ComponentRegistry::Save();
  ComponentRegistry::Register<LateType>("LateType");
  ComponentRegistry::Register<Probe>("Probe");  // replaces the record, without its properties
  Component* late = ComponentRegistry::Add(*o, "LateType");
  ASSERT_TRUE(probe && late);

  ComponentRegistry::Restore(saved);
  EXPECT_EQ(ComponentRegistry::Find("LateType"), nullptr);
  ASSERT_NE(ComponentRegistry::Find("Probe"), nullptr);
  EXPECT_EQ(ComponentRegistry::Find("Probe"), ComponentRegistry::FindFor(*probe));
  // The record registered in between has no entry points, so a working Ping shows that the saved
  // one is back and not merely something under the same name.
  EXPECT_TRUE(ComponentRegistry::Invoke(*probe, "Ping")) << "the saved record, entry points and all";
  EXPECT_EQ(ComponentRegistry::FindFor(*late), nullptr);
  // The name comes from the record the component was made with, while FindFor asks for the type as
  // registered now. That is why one answers and the other gives null.
  EXPECT_EQ(late->TypeName(), "LateType");
  LogCapture log;
  EXPECT_EQ(ComponentRegistry::Add(*o, "LateType"), nullptr);

  // Registering again after a restore works as a first registration does.
  ComponentRegistry::Register<LateType>("LateType");
  // The component made before the restore is matched by its C++ type, so it finds the new record
  // too.
  EXPECT_EQ(ComponentRegistry::FindFor(*late), ComponentRegistry::Find("LateType"));
  // The registry outlives this test, so LateType is taken out again.
  ComponentRegistry::Restore(saved);
}

TEST_F(TemplateTest, TemplateIncludingItselfIsRefused) {
  LogCapture log;
  GameObject* loop = Instantiate(Resources::Load("Prefabs/Cycle"));
  ASSERT_TRUE(loop);
  // The element at index 1 names the document itself and is left out. The other child stays, so a
  // cycle costs one child and not the whole object.
  EXPECT_EQ(loop->childCount(), 1);
  EXPECT_TRUE(log.Contains("Prefabs/Cycle.json: /children/1: nested template \"Prefabs/Cycle\" includes itself"));
}

TEST_F(TemplateTest, TemplatesAreCachedUntilUnused) {
  auto first = Resources::Load("Prefabs/Tree");
  // Compares the pointers: the second load returns the same template and not an equal one read
  // again.
  EXPECT_EQ(Resources::Load("Prefabs/Tree"), first);
  // The variable first still holds the template, so nothing counts as unused. Once it is reset,
  // the cache is the last holder and one template goes.
  EXPECT_EQ(Resources::UnloadUnused(), 0);
  first.reset();
  EXPECT_EQ(Resources::UnloadUnused(), 1);
}

TEST_F(TemplateTest, TextResources) {
  EXPECT_EQ(Resources::LoadText("Config/InitConfig"), "server=127.0.0.1\nport=9000\n");  // BOM dropped
  EXPECT_EQ(Resources::LoadText("Config/Plain"), "no extension\n");
  LogCapture log;
  EXPECT_EQ(Resources::LoadText("Config/Absent"), std::nullopt);
  EXPECT_TRUE(log.Contains("\"Config/Absent\" not found"));
  // Refused for its parent step, although it would lead to the text read above.
  EXPECT_EQ(Resources::LoadText("Config/../Config/Plain"), std::nullopt);
}

TEST_F(TemplateTest, EntryPointsByName) {
  GameObject* o = GameObject::Create("O");
  Probe* p = static_cast<Probe*>(ComponentRegistry::Add(*o, "Probe"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->TypeName(), "Probe");
  o->AddComponent<Probe>()->SetEnabled(false);  // made from code, reached by its C++ type

  LogCapture log;
  // Ping takes no argument and is called all the same. Both Probes count: being disabled does not
  // keep a component from receiving a message.
  EXPECT_EQ(ComponentRegistry::SendMessage(*o, "Ping", std::string("ignored")), 2);
  EXPECT_TRUE(ComponentRegistry::Invoke(*p, "Add", 3));
  EXPECT_TRUE(ComponentRegistry::Invoke(*p, "Scale", 2));  // an int reaches a float entry point
  EXPECT_TRUE(ComponentRegistry::Invoke(*p, "Say", std::string("hi")));
  EXPECT_EQ(p->mHeard, "ping;add 3;scale 2.000000;say hi;");
  EXPECT_TRUE(log.Entries().empty());

  EXPECT_FALSE(ComponentRegistry::Invoke(*p, "Nope"));
  EXPECT_TRUE(log.Entries().empty()) << "a missing entry point is for the caller to report";
  // A float does not go into an int entry point, although an int went into a float one above: 1.5
  // has no exact int value.
  EXPECT_FALSE(ComponentRegistry::Invoke(*p, "Add", 1.5f));
  EXPECT_TRUE(log.Contains("entry point Probe.Add on \"O\" expects an int argument"));
  // The result counts the calls made, not the receivers that have an entry point of that name.
  EXPECT_EQ(ComponentRegistry::SendMessage(*o, "Say", 7), 0) << "neither probe takes an int";
  EXPECT_TRUE(log.Contains("entry point Probe.Say on \"O\" expects a string argument"));
  EXPECT_FALSE(ComponentRegistry::Invoke(*p, "Fail"));
  EXPECT_TRUE(log.Contains("broken entry"));
  EXPECT_EQ(ComponentRegistry::Add(*o, "Foo"), nullptr);
  EXPECT_TRUE(log.Contains("unknown component type \"Foo\""));
}

// Registered only by the test below, after its first lookups.
class LateRegistered : public Component {
 public:
  std::string mHeard;
  void Ping() { mHeard += "ping;"; }
  void Pong() { mHeard += "pong;"; }
  // Replaces the record whose entry point is running and then throws. Invoke still has to name the
  // entry point in its message, so the old record must last until the call is over.
  void Reregister() {
    ComponentRegistry::Register<LateRegistered>("LateRegistered").EntryPoint("Pong", &LateRegistered::Pong);
    throw std::runtime_error("after registering again");
  }
};

TEST_F(TemplateTest, EntryPointLookupsFollowLaterRegistrations) {
  GameObject* o = GameObject::Create("O");
  auto* c = o->AddComponent<LateRegistered>();
  // The miss must not be remembered for good: the same name has to be found once the type is
  // registered below.
  EXPECT_FALSE(ComponentRegistry::Invoke(*c, "Ping"));  // looked up while the type has no record
  EXPECT_EQ(ComponentRegistry::FindFor(*c), nullptr);

  ComponentRegistry::Register<LateRegistered>("LateRegistered").EntryPoint("Ping", &LateRegistered::Ping);
  EXPECT_TRUE(ComponentRegistry::Invoke(*c, "Ping"));
  EXPECT_EQ(ComponentRegistry::SendMessage(*o, "Ping"), 1);

  // Registering again replaces the record, and with it the entry points, also from
  // inside a call of the record being replaced.
  ComponentRegistry::Register<LateRegistered>("LateRegistered").EntryPoint("Reregister", &LateRegistered::Reregister);
  LogCapture log;
  EXPECT_FALSE(ComponentRegistry::Invoke(*c, "Reregister"));
  EXPECT_TRUE(log.Contains("entry point LateRegistered.Reregister on \"O\" threw: after registering again"));
  // Reregister gave the type a record with Pong alone, so Ping is gone with the record that held
  // it.
  EXPECT_FALSE(ComponentRegistry::HasEntryPoint(*c, "Ping"));
  EXPECT_TRUE(ComponentRegistry::Invoke(*c, "Pong"));
  // Two pings, one from Invoke and one from SendMessage, both before the record was replaced.
  EXPECT_EQ(c->mHeard, "ping;ping;pong;");
}

// A send looks each receiver's entry point up once; these change the records and the
// object between sends and inside one.
class Relay : public Component {
 public:
  std::string mHeard;
  void Ping() { mHeard += "ping;"; }
  // Defined below Echo, because it registers Echo and adds one and so needs the complete class.
  void Teach();
};
class Echo : public Component {
 public:
  std::string mHeard;
  void Ping() { mHeard += "echo;"; }
  void Taught() { mHeard += "taught;"; }
};
// Gives Echo (no entry points so far) a Teach of its own, and adds an Echo to the object.
void Relay::Teach() {
  mHeard += "teach;";
  // Register starts an empty record, so Teach is now the single entry point of Echo. This happens
  // before the send under way gets to the Echo next to the Relay.
  ComponentRegistry::Register<Echo>("Echo").EntryPoint("Teach", &Echo::Taught);
  (void)gameObject().AddComponent<Echo>();
}

TEST_F(TemplateTest, SendMessageFollowsChangesOfRecordsAndComponents) {
  const auto saved = ComponentRegistry::Save();
  ComponentRegistry::Register<Relay>("Relay").EntryPoint("Ping", &Relay::Ping).EntryPoint("Teach", &Relay::Teach);
  auto echoType = ComponentRegistry::Register<Echo>("Echo");
  GameObject* o = GameObject::Create("O");
  auto* relay = o->AddComponent<Relay>();
  auto* first = o->AddComponent<Echo>();
  // Echo has a record but no entry points yet, so the Relay alone answers.
  EXPECT_EQ(ComponentRegistry::SendMessage(*o, "Ping"), 1);

  // The record replaced inside the send serves the rest of it; the Echo added meanwhile
  // is not in the send.
  EXPECT_EQ(ComponentRegistry::SendMessage(*o, "Teach"), 2);
  auto echoes = o->GetComponents<Echo>();
  ASSERT_EQ(echoes.size(), 2u);
  EXPECT_EQ(first->mHeard, "taught;");
  EXPECT_EQ(echoes[1]->mHeard, "");
  EXPECT_EQ(ComponentRegistry::SendMessage(*o, "Ping"), 1) << "the new Echo record has no Ping";

  // An entry point a builder adds later, and components removed and added between sends.
  auto later = ComponentRegistry::Register<Echo>("Echo");
  EXPECT_EQ(ComponentRegistry::SendMessage(*o, "Ping"), 1);
  // Extends the current record instead of replacing it. The send just above found no Ping for
  // Echo, so that answer must be dropped: now the Relay and both Echoes count.
  later.EntryPoint("Ping", &Echo::Ping);
  EXPECT_EQ(ComponentRegistry::SendMessage(*o, "Ping"), 3);
  Object::DestroyImmediate(first);
  EXPECT_EQ(ComponentRegistry::SendMessage(*o, "Ping"), 2);
  auto* third = o->AddComponent<Echo>();
  EXPECT_EQ(ComponentRegistry::SendMessage(*o, "Ping"), 3);
  EXPECT_EQ(third->mHeard, "echo;");
  // One ping, the teach, then five more pings from the sends that gave 1, 1, 3, 2 and 3.
  EXPECT_EQ(relay->mHeard, "ping;teach;ping;ping;ping;ping;ping;");

  // Records restored: neither type is known any more.
  ComponentRegistry::Restore(saved);
  EXPECT_EQ(ComponentRegistry::SendMessage(*o, "Ping"), 0);
  (void)echoType;
}

// Knocks again from inside its first knock, after adding a Knocked to its object.
class Knocked : public Component {
 public:
  int mKnocks = 0;
  void Knock() { ++mKnocks; }
};
class Knocker : public Component {
 public:
  // Stays at -1 if the inner send did not run, which a count of 0 could not tell apart.
  int mInner = -1;
  void Knock() {
    // The count goes up before the check, so the inner send, which reaches this component again,
    // returns at once. Without that the two would call each other without end.
    if (mKnocked++ > 0) return;
    (void)gameObject().AddComponent<Knocked>();
    mInner = ComponentRegistry::SendMessage(gameObject(), "Knock");
  }

 private:
  int mKnocked = 0;
};

TEST_F(TemplateTest, ASendInsideASendToTheSameObjectSeesTheComponentsOfItsOwnStart) {
  const auto saved = ComponentRegistry::Save();
  ComponentRegistry::Register<Knocker>("Knocker").EntryPoint("Knock", &Knocker::Knock);
  ComponentRegistry::Register<Knocked>("Knocked").EntryPoint("Knock", &Knocked::Knock);
  GameObject* o = GameObject::Create("O");
  auto* knocker = o->AddComponent<Knocker>();
  auto* first = o->AddComponent<Knocked>();
  // The outer send began with the Knocker and one Knocked, and those two make its count.
  EXPECT_EQ(ComponentRegistry::SendMessage(*o, "Knock"), 2) << "the added Knocked is not in the outer send";
  // The Knocker, which returns early but still counts, the first Knocked and the new one.
  EXPECT_EQ(knocker->mInner, 3) << "the inner send reaches it";
  const auto knocked = o->GetComponents<Knocked>();
  ASSERT_EQ(knocked.size(), 2u);
  // Reached once by the inner send and once by the outer one, which goes on after it.
  EXPECT_EQ(first->mKnocks, 2);
  EXPECT_EQ(knocked[1]->mKnocks, 1);
  EXPECT_EQ(ComponentRegistry::SendMessage(*o, "Knock"), 3);
  EXPECT_EQ(knocked[1]->mKnocks, 2);
  ComponentRegistry::Restore(saved);
}

// Destroys, from inside a send, the next component of its object, or the whole object.
class Breaker : public Component {
 public:
  enum class Mode { NextComponent, Object };
  Mode mMode = Mode::NextComponent;
  void Break() {
    if (mMode == Mode::Object) {
      Object::DestroyImmediate(&gameObject());
      return;
    }
    // A list of its own, so the search does not depend on the object's components while one of
    // them is destroyed.
    const auto all = gameObject().AllComponents();
    const auto self = std::find(all.begin(), all.end(), this);
    // The second check covers a breaker that is last on its object and has nothing after it to
    // destroy.
    if (self != all.end() && self + 1 != all.end()) Object::DestroyImmediate(*(self + 1));
  }
};
class Broken : public Component {
 public:
  int mBreaks = 0;
  void Break() { ++mBreaks; }
};

TEST_F(TemplateTest, ReceiversDestroyedInsideASendAreNotReached) {
  const auto saved = ComponentRegistry::Save();
  ComponentRegistry::Register<Breaker>("Breaker").EntryPoint("Break", &Breaker::Break);
  ComponentRegistry::Register<Broken>("Broken").EntryPoint("Break", &Broken::Break);
  for (const Breaker::Mode mode : {Breaker::Mode::NextComponent, Breaker::Mode::Object}) {
    GameObject* o = GameObject::Create("O");
    auto* before = o->AddComponent<Broken>();
    o->AddComponent<Breaker>()->mMode = mode;
    (void)o->AddComponent<Broken>();
    auto* last = o->AddComponent<Broken>();
    if (mode == Breaker::Mode::NextComponent) {
      // Each send destroys the Broken after the breaker before its turn.
      EXPECT_EQ(ComponentRegistry::SendMessage(*o, "Break"), 3);
      EXPECT_EQ(last->mBreaks, 1);
      // Now the last one follows the breaker and is destroyed before its turn, leaving two calls
      // and a single Broken.
      EXPECT_EQ(ComponentRegistry::SendMessage(*o, "Break"), 2);
      EXPECT_EQ(before->mBreaks, 2);
      EXPECT_EQ(o->GetComponents<Broken>().size(), 1u);
    } else {
      // The raw pointer dangles once the object is gone, while the Ref can still be asked and
      // gives null.
      Ref<Broken> kept(before);
      // The first Broken and the breaker were called before the object went, and those calls still
      // count.
      EXPECT_EQ(ComponentRegistry::SendMessage(*o, "Break"), 2) << "the rest die with their object";
      EXPECT_EQ(kept.Get(), nullptr);
    }
  }
  ComponentRegistry::Restore(saved);
}

TEST_F(TemplateTest, ConflictingRegistrationsAreRefused) {
  LogCapture log;
  ComponentRegistry::Register<Unregistered>("Probe");  // a name taken by another type
  EXPECT_TRUE(log.Contains("\"Probe\" is already registered for another type"));
  ComponentRegistry::Register<Probe>("Probe2");  // a type registered under another name
  EXPECT_TRUE(log.Contains("already registered as \"Probe\""));
  EXPECT_EQ(ComponentRegistry::Find("Probe2"), nullptr);
  // The refused registrations left the first one as it was: the name still belongs to Probe.
  EXPECT_EQ(ComponentRegistry::Find("Probe")->type(), std::type_index(typeid(Probe)));
}

}  // namespace

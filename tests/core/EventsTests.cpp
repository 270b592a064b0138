/*
 * Drives the static event bus through subscribing, raising, blocking and removal, and compares the
 * handlers that ran, in order, with an expected trace. Handlers append to one global trace, and
 * Take hands it over and empties it, so each comparison covers the calls since the previous one.
 * The bus remembers arguments per handler, which is why many raises here expect values from
 * earlier raises and why the order of raises within a test matters. A hook in the listener lets a
 * test destroy owners, change subscriptions, raise again or throw from inside a running handler.
 * The bus outlives a single test, so it is cleared before and after each one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Events.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

// Global because listeners and plain owners alike write to it, which gives one order across all
// owners.
std::vector<std::string> gTrace;

// Empty on purpose: this class and the one derived from it differ in type alone, which is what the
// matching of object arguments is tested on.
class ScreenComponent : public Component {};
class CastleScreen : public ScreenComponent {};
// Not an engine object, so a raw pointer to it gives the bus no way to notice that it has been
// freed.
struct Record {
  int id = 0;
};
// The two enumerations have the same names and values, Battle being 1 in both, so only the type
// can keep their handlers apart.
enum class RealmModeState { Idle, Battle };
enum class MazeModeState { Idle, Battle };

// An engine-object owner whose handlers record "<name>:<what>".
class Listener : public Component {
 public:
  std::string name = "L";
  // Because it runs after recording, a handler that throws or removes itself still leaves its
  // entry in the trace.
  std::function<void()> onCall;  // runs inside every handler, after recording

  void OnNone() { Note("none"); }
  void OnInt(int v) { Note("int " + std::to_string(v)); }
  void OnFloat(float v) { Note("float " + std::to_string(static_cast<int>(v))); }
  void OnInt64(int64_t v) { Note("int64 " + std::to_string(v)); }
  void OnIntBool(int v, bool b) { Note("int,bool " + std::to_string(v) + (b ? " t" : " f")); }
  void OnTriple(int v, bool b, const std::string& s) { Note("triple " + std::to_string(v) + (b ? " t " : " f ") + s); }
  // Reads through the pointer without a check, as do the castle and record handlers, so these
  // tests depend on the bus skipping a handler whose object is null or gone.
  void OnScreen(ScreenComponent* s) { Note("screen " + s->gameObject().name()); }
  void OnCastle(CastleScreen* s) { Note("castle " + s->gameObject().name()); }
  void OnRecord(Record* r) { Note("record " + std::to_string(r->id)); }
  void OnRealm(RealmModeState) { Note("realm"); }
  void OnMaze(MazeModeState) { Note("maze"); }

 private:
  // Recording before the hook also fixes the order of nested raises: the outer call's entry comes
  // before everything the hook causes.
  void Note(const std::string& what) {
    gTrace.push_back(name + ":" + what);
    if (onCall) onCall();
  }
};

// A plain owner, not an engine object.
struct PlainOwner {
  void OnNone() { gTrace.push_back("plain"); }
};

using Trace = std::vector<std::string>;

// Clearing the trace along with the bus matters too, since a failed test may leave entries that it
// did not take.
class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Events::Clear();
    gTrace.clear();
  }
  void TearDown() override { Events::Clear(); }

  Listener* Make(const std::string& name) {
    auto* l = GameObject::Create(name)->AddComponent<Listener>();
    l->name = name;
    return l;
  }
  // Moves the trace out and leaves an empty one in a single step, so the next Take starts from
  // nothing.
  static Trace Take() { return std::exchange(gTrace, {}); }

  // As a member it exists before SetUp and outlasts TearDown, so the bus is cleared while the
  // engine is still there.
  Engine engine;
  // Lambdas that capture nothing cannot read this member, which is why the table of changes
  // further down spells out the same event value.
  const EventEnum kType = EventEnum::RealmTriggerEnter;
};

TEST_F(EventsTest, ArgumentReachesOnlyTheExactParameterTypeAndSlotsPersist) {
  Listener* l = Make("L");
  // The three handlers sit on one event and differ just in parameter type. Each has its own slot
  // and is not called until that slot has been filled once.
  Events::Subscribe(kType, l, &Listener::OnInt);
  Events::Subscribe(kType, l, &Listener::OnFloat);
  Events::Subscribe(kType, l, &Listener::OnInt64);

  struct Step {
    std::function<void()> raise;
    Trace expected;
  };
  // The rows build on one another and cannot be reordered: the second raise sends an int64, yet
  // the float handler runs too, with the 2 kept from the first.
  const std::vector<Step> steps = {
      {[&] { Events::Invoke(kType, 2.0f); }, {"L:float 2"}},  // int and int64 slots stay empty
      {[&] { Events::Invoke(kType, int64_t{5}); }, {"L:float 2", "L:int64 5"}},
      {[&] { Events::Invoke(kType, 7); }, {"L:int 7", "L:float 2", "L:int64 5"}},
      {[&] { Events::Invoke(kType, 'c'); }, {"L:int 7", "L:float 2", "L:int64 5"}},  // char is not int
      {[&] { Events::Invoke(kType); }, {"L:int 7", "L:float 2", "L:int64 5"}},       // last values again
      {[&] { Events::Invoke(kType, 3.0); }, {"L:int 7", "L:float 2", "L:int64 5"}},  // double is not float
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i].raise();
    EXPECT_EQ(Take(), steps[i].expected) << "raise " << i;
  }
}

TEST_F(EventsTest, ArityAndArgumentPositions) {
  Listener* l = Make("L");
  Events::Subscribe(kType, l, &Listener::OnNone);
  Events::Subscribe(kType, l, &Listener::OnInt);
  Events::Subscribe(kType, l, &Listener::OnIntBool);
  Events::Subscribe(kType, l, &Listener::OnTriple);

  // The three-parameter handler is missing from the trace because no string has arrived yet; a
  // handler needs a value for each of its parameters before it is called.
  Events::Invoke(kType, 1, true);  // the one-parameter handler takes the leading argument
  EXPECT_EQ(Take(), (Trace{"L:none", "L:int 1", "L:int,bool 1 t"}));
  Events::Invoke(kType, 2, false, std::string("x"));
  EXPECT_EQ(Take(), (Trace{"L:none", "L:int 2", "L:int,bool 2 f", "L:triple 2 f x"}));
  // Only the first position is replaced. The false stored by the raise before stays, so the pair
  // arrives as 3 and false.
  Events::Invoke(kType, 3);  // fewer arguments: the others stay as stored
  EXPECT_EQ(Take(), (Trace{"L:none", "L:int 3", "L:int,bool 3 f", "L:triple 3 f x"}));
  // The first position wants an int and gets a bool, and the second the reverse, so nothing is
  // stored and the previous values are delivered again.
  Events::Invoke(kType, true, 9);  // arguments in the wrong positions match nothing
  EXPECT_EQ(Take(), (Trace{"L:none", "L:int 3", "L:int,bool 3 f", "L:triple 3 f x"}));
  // Positions are matched one by one: 4 and true are taken although the third argument does not
  // fit, so the triple combines them with the old "x".
  Events::Invoke(kType, 4, true, "literal");  // a const char* is not a std::string
  EXPECT_EQ(Take(), (Trace{"L:none", "L:int 4", "L:int,bool 4 t", "L:triple 4 t x"}));
}

TEST_F(EventsTest, EnumerationsOfOneEventReachOnlyTheirOwnHandlers) {
  Listener* l = Make("L");
  Events::Subscribe(EventEnum::RealmStateChange, l, &Listener::OnRealm);
  Events::Subscribe(EventEnum::RealmStateChange, l, &Listener::OnMaze);
  Events::Invoke(EventEnum::RealmStateChange, MazeModeState::Battle);
  EXPECT_EQ(Take(), (Trace{"L:maze"}));
  // A plain 1 equals Battle in value but not in type, so it fills neither slot. The maze handler
  // runs again on its stored value, and the realm handler still has none.
  Events::Invoke(EventEnum::RealmStateChange, 1);
  EXPECT_EQ(Take(), (Trace{"L:maze"}));
}

TEST_F(EventsTest, ObjectArgumentsMatchTheDeclaredClassAndNeverOutliveTheirObject) {
  Listener* l = Make("L");
  Events::Subscribe(EventEnum::UICastleLoaded, l, &Listener::OnScreen);
  Events::Subscribe(EventEnum::UICastleLoaded, l, &Listener::OnCastle);
  Events::Invoke(EventEnum::UICastleLoaded);
  EXPECT_EQ(Take(), Trace{}) << "no object stored yet";

  auto* castle = GameObject::Create("Castle")->AddComponent<CastleScreen>();
  // The explicit template argument makes the argument's declared type the base class. That type,
  // and not the class of the object itself, selects the handlers.
  Events::Invoke<ScreenComponent*>(EventEnum::UICastleLoaded, castle);
  EXPECT_EQ(Take(), (Trace{"L:screen Castle"})) << "a base-class raise does not reach the derived handler";
  // Here the type is deduced as CastleScreen*, which fills the derived handler's slot for the
  // first time.
  Events::Invoke(EventEnum::UICastleLoaded, castle);
  EXPECT_EQ(Take(), (Trace{"L:screen Castle", "L:castle Castle"}));
  Events::Invoke(EventEnum::UICastleLoaded);
  EXPECT_EQ(Take(), (Trace{"L:screen Castle", "L:castle Castle"})) << "stored objects are handed over again";

  // The null needs its type, since the type picks the slot to empty. The castle handler's slot is
  // a different one and keeps its object.
  Events::Invoke(EventEnum::UICastleLoaded, static_cast<ScreenComponent*>(nullptr));
  EXPECT_EQ(Take(), (Trace{"L:castle Castle"})) << "a null argument empties the slot";

  // The castle slot still refers to this object, so the bus has to find out at the next raise that
  // it is gone.
  Object::DestroyImmediate(&castle->gameObject());
  Events::Invoke(EventEnum::UICastleLoaded);
  EXPECT_EQ(Take(), Trace{}) << "a destroyed object is never handed over";
}

TEST_F(EventsTest, PointersToPlainObjectsLastOnlyForTheirRaise) {
  Listener* l = Make("L");
  Events::Subscribe(kType, l, &Listener::OnRecord);
  {
    // The inner scope frees the record before the second raise, so a pointer kept in the slot
    // would dangle there.
    auto record = std::make_unique<Record>(Record{4});
    Events::Invoke(kType, record.get());
    EXPECT_EQ(Take(), (Trace{"L:record 4"}));
  }
  Events::Invoke(kType);  // the record is gone; handing it over would read freed memory
  EXPECT_EQ(Take(), Trace{});
}

TEST_F(EventsTest, SubscriptionOrderAndDuplicates) {
  Listener* a = Make("A");
  Listener* b = Make("B");
  Events::Subscribe(kType, a, &Listener::OnNone);
  Events::Subscribe(kType, b, &Listener::OnNone);
  // A repeated subscription is a new entry at the end of the list, not merged with the first, so A
  // runs once before B and once after it.
  Events::Subscribe(kType, a, &Listener::OnNone);
  Events::Invoke(kType);
  EXPECT_EQ(Take(), (Trace{"A:none", "B:none", "A:none"}));
}

TEST_F(EventsTest, HandlersOfDestroyedOwnersAreDroppedBeforeAnyHandlerRuns) {
  Listener* a = Make("A");
  Listener* b = Make("B");
  Listener* c = Make("C");
  for (Listener* l : {a, b, c}) Events::Subscribe(kType, l, &Listener::OnNone);
  int countSeenByFirst = -1;
  // The count read by the first handler tells when the dead entry goes: 2 means the removal was
  // finished before A ran, and 3 would mean it happened later.
  a->onCall = [&] { countSeenByFirst = Events::HandlerCount(kType); };

  Object::Destroy(&b->gameObject());
  engine.Step(1.0f / 60);  // end of frame: B reads as destroyed
  EXPECT_EQ(Events::HandlerCount(kType), 3) << "nothing is dropped before the next raise";
  Events::Invoke(kType);
  EXPECT_EQ(Take(), (Trace{"A:none", "C:none"}));
  EXPECT_EQ(countSeenByFirst, 2);
  EXPECT_EQ(Events::HandlerCount(EventEnum::Login), 0) << "a raise of a type without handlers creates nothing";
}

TEST_F(EventsTest, OwnerDestroyedByAnEarlierHandlerOfTheSameRaise) {
  Listener* a = Make("A");
  Listener* b = Make("B");
  Listener* c = Make("C");
  for (Listener* l : {a, b, c}) Events::Subscribe(kType, l, &Listener::OnNone);

  // No frame is stepped in this test, so B is still alive in the second raise as well.
  a->onCall = [&] { Object::Destroy(&b->gameObject()); };  // at the end of the frame
  Events::Invoke(kType);
  EXPECT_EQ(Take(), (Trace{"A:none", "B:none", "C:none"})) << "B still exists until the frame ends";

  // C was alive when this raise began, so removing dead owners up front cannot catch it; the owner
  // is checked again just before its call. The raise also ends normally, so a death alone does not
  // count as a changed list.
  a->onCall = [&] { Object::DestroyImmediate(&c->gameObject()); };
  Events::Invoke(kType);
  EXPECT_EQ(Take(), (Trace{"A:none", "B:none"})) << "C is never called once destroyed";
}

TEST_F(EventsTest, PlainOwnersAreHeldWeakly) {
  auto owner = std::make_shared<PlainOwner>();
  Events::Subscribe(kType, owner, &PlainOwner::OnNone);
  Events::Invoke(kType);
  EXPECT_EQ(Take(), (Trace{"plain"}));
  // Watches the owner without holding it: once the local pointer is reset, expiry shows that the
  // bus had no strong reference.
  std::weak_ptr<PlainOwner> watch = owner;
  owner.reset();
  EXPECT_TRUE(watch.expired()) << "the bus does not keep its owner alive";
  Events::Invoke(kType);
  EXPECT_EQ(Take(), Trace{});
  EXPECT_EQ(Events::HandlerCount(kType), 0);
}

// Changes made by the first of three handlers (A, B, Late) while their type is raised.
TEST_F(EventsTest, ChangesDuringARaise) {
  // What a change may act on: the three listeners and the records their subscriptions returned,
  // built anew for each case.
  struct World {
    Listener* a;
    Listener* b;
    Listener* late;
    Events::HandlerPtr ha, hb, other;  // other: B on another type
  };
  struct Case {
    const char* name;
    std::function<void(World&)> change;
    bool stops;  // the raise ends after A with HandlersChanged
    // For the nested raise that drops nothing, the entries read outer A, then inner A, B and Late,
    // then the outer raise going on with B and Late.
    Trace trace;
    int countChange;
  };
  const Trace all = {"A:none", "B:none", "Late:none"};
  const std::vector<Case> cases = {
      {"subscribe to the raised type",
       [](World& w) { Events::Subscribe(EventEnum::RealmTriggerEnter, w.late, &Listener::OnNone); },
       true,
       {"A:none"},
       +1},
      {"unsubscribe itself",
       [](World& w) {
         // A weak pointer, so that the check itself does not keep the record alive. Unsubscribing
         // gives up the bus's place for it and the reset the last outside reference, so what
         // remains must be held by the running raise.
         std::weak_ptr<Events::Handler> running = w.ha;
         Events::Unsubscribe(EventEnum::RealmTriggerEnter, w.ha);
         w.ha.reset();  // the last reference outside the bus
         EXPECT_FALSE(running.expired()) << "the record stays alive while its callback runs";
       },
       true,
       {"A:none"},
       -1},
      {"unsubscribe a later handler",
       [](World& w) { Events::Unsubscribe(EventEnum::RealmTriggerEnter, w.hb); },
       true,
       {"A:none"},
       -1},
      {"nested raise whose sweep drops a handler",
       [](World& w) {
         // The inner raise removes B and completes. The outer one then finds its list changed and
         // stops, so Late appears once, from the inner raise.
         Object::DestroyImmediate(&w.b->gameObject());
         Events::Invoke(EventEnum::RealmTriggerEnter);  // drops B, then runs A (doing nothing now) and Late
       },
       true,
       {"A:none", "A:none", "Late:none"},
       -1},
      {"nested raise that drops nothing",
       [](World&) { Events::Invoke(EventEnum::RealmTriggerEnter); },
       false,
       {"A:none", "A:none", "B:none", "Late:none", "B:none", "Late:none"},
       0},
      {"subscribe to another type", [](World& w) { Events::Subscribe(EventEnum::Login, w.late, &Listener::OnNone); },
       false, all, 0},
      {"unsubscribe from another type", [](World& w) { Events::Unsubscribe(EventEnum::Login, w.other); }, false, all,
       0},
      {"unsubscribe a record not in the list",
       [](World& w) { Events::Unsubscribe(EventEnum::RealmTriggerEnter, w.other); }, false, all, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hooks hold references to locals of one pass of this loop. Clearing the bus keeps the
    // next case from calling listeners whose locals are gone.
    Events::Clear();
    World w{Make("A"), Make("B"), Make("Late"), {}, {}, {}};
    w.ha = Events::Subscribe(kType, w.a, &Listener::OnNone);
    w.hb = Events::Subscribe(kType, w.b, &Listener::OnNone);
    Events::Subscribe(kType, w.late, &Listener::OnNone);
    w.other = Events::Subscribe(EventEnum::Login, w.b, &Listener::OnNone);
    bool done = false;
    w.a->onCall = [&] {
      // The flag is set before the change runs. A nested raise calls A again, and without this
      // order it would repeat the change and recurse without end.
      if (!std::exchange(done, true)) c.change(w);
    };
    const int before = Events::HandlerCount(kType);

    if (c.stops) {
      EXPECT_THROW(Events::Invoke(kType), Events::HandlersChanged);
    } else {
      EXPECT_NO_THROW(Events::Invoke(kType));
    }
    EXPECT_EQ(Take(), c.trace);
    // All three subscriptions count at the start, so subscribing gives 4 and unsubscribing one
    // gives 2. The exception does not undo the change.
    EXPECT_EQ(Events::HandlerCount(kType), before + c.countChange) << "the change stays in effect";
    // The flag is still set, so A makes no further change, and this raise shows that the aborted
    // one left the bus usable.
    EXPECT_NO_THROW(Events::Invoke(kType)) << "the next raise runs normally";
    // Drops the second raise's entries so that the next case compares its own trace alone.
    Take();
  }
}

TEST_F(EventsTest, HandlerExceptionReachesTheRaiserAndStopsTheRaise) {
  Listener* a = Make("A");
  Listener* b = Make("B");
  Events::Subscribe(kType, a, &Listener::OnNone);
  Events::Subscribe(kType, b, &Listener::OnNone);
  a->onCall = [] { throw std::runtime_error("boom"); };
  EXPECT_THROW(Events::Invoke(kType), std::runtime_error);
  EXPECT_EQ(Take(), (Trace{"A:none"}));
  // With the hook removed, the same two subscriptions must work again, so the exception cost
  // neither of them.
  a->onCall = nullptr;
  Events::Invoke(kType);
  EXPECT_EQ(Take(), (Trace{"A:none", "B:none"}));
}

TEST_F(EventsTest, BlockedHandlersStillTakeArgumentsAndLaterOnesStartUnblocked) {
  Listener* a = Make("A");
  Listener* b = Make("B");
  Events::HandlerPtr ha = Events::Subscribe(kType, a, &Listener::OnInt);
  // Blocking marks the handlers present at this moment, which is A alone; B subscribes afterwards
  // and is called.
  Events::Block(kType, true);
  Events::Subscribe(kType, b, &Listener::OnInt);
  Events::Invoke(kType, 8);
  EXPECT_EQ(Take(), (Trace{"B:int 8"}));
  EXPECT_TRUE(ha->blocked());

  // Unblocks this one record and leaves the event's other handlers as they are. The raise that
  // follows has no argument, so the 8 can only come from the one that A was blocked for.
  ha->SetBlocked(false);
  Events::Invoke(kType);
  EXPECT_EQ(Take(), (Trace{"A:int 8", "B:int 8"})) << "the blocked handler kept the argument";

  // This time both handlers are blocked, so the empty trace says nothing about A's removal; the
  // handler count has to show it.
  Events::Block(kType, true);
  Object::DestroyImmediate(&a->gameObject());
  Events::Invoke(kType);
  EXPECT_EQ(Take(), Trace{});
  EXPECT_EQ(Events::HandlerCount(kType), 1) << "blocked handlers are still dropped";
}

}  // namespace

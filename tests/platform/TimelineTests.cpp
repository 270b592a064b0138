/*
 * Plays a small timeline through the engine and checks which signal is heard, on which frame and
 * with which argument. The fixture registers a listener component by name and parses the timeline,
 * and Player() puts that listener and a TimelinePlayer on one object. Each signal calls a named
 * entry point of the listener, which adds a line to a static list that the tests read. Time moves
 * only through engine steps, so expected frames can be computed exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlatformComponents.h"
#include "platform/Time.h"
#include "platform/Timeline.h"
#include "platform/TimelinePlayer.h"

namespace {

// Writes "<frame> <function>[ <argument>]" for each signal it hears.
class SignalListener : public Component {
 public:
  // Shared by all listeners, whichever object they sit on, so a test clears it before the part it
  // wants to measure.
  static inline std::vector<std::string> mHeard;
  void Begin() { Hear("Begin", ""); }
  void Flash(float strength) { Hear("Flash", fmt::format("{}", strength)); }
  void Shot(int index) { Hear("Shot", fmt::format("{}", index)); }
  void Say(const std::string& line) { Hear("Say", line); }

 private:
  void Hear(const char* what, const std::string& arg) {
    // The frame number comes first, so a signal with the right argument on the wrong frame still
    // fails. The space before the argument is left out when there is none, giving "12 Begin" and
    // not "12 Begin ".
    mHeard.push_back(fmt::format("{} {}{}{}", Time::frameCount(), what, arg.empty() ? "" : " ", arg));
  }
};

// The signals are deliberately not listed by time; they are still expected to fire in time order.
const char* kTimeline = R"({"duration": 1, "signals": [
    {"time": 0.5, "function": "Shot", "int": 2}, {"time": 0, "function": "Begin"},
    {"time": 0.25, "function": "Flash", "float": 0.5}, {"time": 1, "function": "Say", "string": "done"}]})";

class TimelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration has to come before Player(), which adds the listener by its registered name.
    RegisterPlatformComponents();
    ComponentRegistry::Register<SignalListener>("TimelineTestListener")
        .EntryPoint("Begin", &SignalListener::Begin)
        .EntryPoint("Flash", &SignalListener::Flash)
        .EntryPoint("Shot", &SignalListener::Shot)
        .EntryPoint("Say", &SignalListener::Say);
    SignalListener::mHeard.clear();
    mTimeline = Timeline::Parse(kTimeline, "CloseUp.json");
    ASSERT_TRUE(mTimeline);
  }
  // The time scale is static and would otherwise carry over into the next test.
  void TearDown() override { Time::SetTimeScale(1.0f); }
  TimelinePlayer& Player() {
    GameObject* object = GameObject::Create("Director");
    (void)ComponentRegistry::Add(*object, "TimelineTestListener");
    // With no target set, the player signals its own object, which is why the listener was added
    // to the same one.
    auto* player = object->AddComponent<TimelinePlayer>();
    player->SetTimeline(mTimeline);
    return *player;
  }
  void Steps(int n) {  // 1/8 s each
    // An eighth of a second is exact in binary, so the summed times can be compared with
    // EXPECT_EQ.
    for (int i = 0; i < n; ++i) engine.Step(0.125f);
  }
  using Lines = std::vector<std::string>;

  Engine engine;
  std::shared_ptr<const Timeline> mTimeline;
};

TEST_F(TimelineTest, SignalsFireAtTheirTimesWithTheirArguments) {
  struct Case {
    float timeScale;
    bool unscaled;
    // A quarter second takes 0.25 / (0.125 * scale) frames: 2 at full speed, 4 at half speed, and
    // 2 again when the player ignores the scale.
    int framesPerQuarter;
  };
  for (const Case& c : std::vector<Case>{{1.0f, false, 2}, {0.5f, false, 4}, {0.5f, true, 2}}) {
    SignalListener::mHeard.clear();
    Time::SetTimeScale(c.timeScale);
    TimelinePlayer& player = Player();
    if (c.unscaled) player.updateMode = TimelinePlayer::UpdateMode::UnscaledTime;
    int stopped = 0;
    player.SetOnStopped([&] { ++stopped; });
    Steps(1);
    // Play() itself fires the signal at time 0, so Begin carries the frame number read here,
    // before any further step.
    const int64_t start = Time::frameCount();
    player.Play();
    // The timeline lasts four quarters; the two spare frames would show a late signal or a second
    // stop.
    Steps(4 * c.framesPerQuarter + 2);
    const int q = c.framesPerQuarter;
    EXPECT_EQ(SignalListener::mHeard,
              (Lines{fmt::format("{} Begin", start), fmt::format("{} Flash 0.5", start + q),
                     fmt::format("{} Shot 2", start + 2 * q), fmt::format("{} Say done", start + 4 * q)}))
        << c.timeScale << (c.unscaled ? " unscaled" : "");
    EXPECT_EQ(player.state(), TimelinePlayer::State::Stopped);
    EXPECT_EQ(stopped, 1);
  }
}

TEST_F(TimelineTest, PauseResumeStopAndLoop) {
  TimelinePlayer& player = Player();
  player.Play();
  Steps(1);
  player.Pause();
  // A whole duration passes while paused, yet the time stays at the one step taken before.
  Steps(8);
  EXPECT_EQ(player.time(), 0.125);
  player.Resume();
  Steps(3);  // 0.5: the shot
  EXPECT_EQ(SignalListener::mHeard.back(), fmt::format("{} Shot 2", Time::frameCount()));
  player.Stop();
  EXPECT_EQ(player.time(), 0.0);
  SignalListener::mHeard.clear();
  player.Play();  // from 0 again: the start fires
  EXPECT_EQ(SignalListener::mHeard.size(), 1u);

  player.looping = true;
  // Three Begins are expected, one from Play() and one from each of the two wraps, against two Say
  // lines.
  Steps(16);  // two whole loops: the end and the start of each new loop
  EXPECT_EQ(std::count_if(SignalListener::mHeard.begin(), SignalListener::mHeard.end(),
                          [](const std::string& l) { return l.ends_with("Begin"); }),
            3);
  EXPECT_EQ(std::count_if(SignalListener::mHeard.begin(), SignalListener::mHeard.end(),
                          [](const std::string& l) { return l.ends_with("Say done"); }),
            2);
  EXPECT_EQ(player.state(), TimelinePlayer::State::Playing);

  // A bound target hears instead; once it is gone the signals stop.
  GameObject* other = GameObject::Create("Other");
  (void)ComponentRegistry::Add(*other, "TimelineTestListener");
  player.target = other;
  SignalListener::mHeard.clear();
  // Two steps from the loop start reach 0.25. Begin already fired at the wrap, before the list was
  // cleared.
  Steps(2);
  EXPECT_EQ(SignalListener::mHeard.size(), 1u);  // the flash, heard on the other object only
  Object::DestroyImmediate(other);
  // Eight steps are one whole loop, so a fallback to the player's own listener would have been
  // heard here.
  Steps(8);
  EXPECT_EQ(SignalListener::mHeard.size(), 1u);  // nothing more, and not on the player's own object
}

TEST_F(TimelineTest, BadTimelinesAreRefusedWithFileAndPath) {
  struct Case {
    const char* text;
    const char* error;
  };
  const std::vector<Case> cases{
      {"nope", "Timeline T.json: /: is not JSON"},
      {R"({"signals": []})", "Timeline T.json: /duration: is missing"},
      {R"({"duration": -1})", "Timeline T.json: /duration: expects seconds"},
      {R"({"duration": 1, "signals": [{"time": 2, "function": "F"}]})", "/signals/0/time: expects seconds"},
      {R"({"duration": 1, "signals": [{"time": 0, "function": ""}]})", "/signals/0/function: expects a name"},
      {R"({"duration": 1, "signals": [{"time": 0, "function": "F", "int": 1, "string": "x"}]})",
       "/signals/0: takes at most one"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each row keeps an earlier row's message from satisfying this one.
    LogCapture log;
    EXPECT_FALSE(Timeline::Parse(c.text, "T.json")) << c.text;
    EXPECT_TRUE(log.Contains(c.error)) << c.text;
  }
  TimelinePlayer& player = Player();
  // Player() has already set a valid timeline, so this also covers taking one away again.
  player.SetTimeline(nullptr);
  player.Play();  // nothing to play: harmless
  Steps(2);
  EXPECT_EQ(player.state(), TimelinePlayer::State::Stopped);
}

}  // namespace

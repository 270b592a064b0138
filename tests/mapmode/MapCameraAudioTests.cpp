// The map's camera director and audio following the run's state: camera priorities and
// the battle framing, the camera target on the player's walker, the music loops and the
// victory sound.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/BattleCameraDirector.h"
#include "battle/presentation/BattlePresentationComponents.h"
#include "core/CoreComponents.h"
#include "core/Events.h"
#include "mapmode/MapCameraDirector.h"
#include "mapmode/MapRunFixtures.h"
#include "mapmode/realm/RealmAudio.h"
#include "mapmode/realm/RealmModeComponents.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/CameraTargetGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlatformComponents.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/VirtualCamera.h"

namespace {

// A camera director whose run state and player walker the test sets.
class ScriptedCameraDirector : public MapCameraDirector {
 public:
  // Set by hand next to each state event, because the director both hears of changes through the
  // event and can ask for the current state through modeState().
  RealmModeState state = RealmModeState::Explore;
  Ref<GameObject> player;

 protected:
  RealmModeState modeState() const override { return state; }
  GameObject* playerAgentObject() const override { return player.Get(); }
};

// Walks one rig through Explore, Combat, Transition and back to Explore. The director is handed no
// camera, so the cameras and the target are put under the rig before it is added.
TEST(MapCameraDirectorTest, CombatRaisesTheCombatCameraAndExploreFollowsThePlayer) {
  LogCapture log;
  Engine engine;
  GameObject* rig = GameObject::Create("CameraRig");
  VirtualCamera* explore = GameObject::Create("VCam-Explore", rig)->AddComponent<VirtualCamera>();
  // Both cameras start level at 10, so combat's rise to 11 is enough to win, and its fall to 0
  // leaves explore highest with its own priority untouched.
  explore->priority = 10;
  VirtualCamera* combat = GameObject::Create("VCam-Combat", rig)->AddComponent<VirtualCamera>();
  combat->priority = 10;
  GameObject* target = GameObject::Create("VirtualCameraTarget", rig);
  (void)target->AddComponent<CameraTargetGroup>();
  BattleCameraDirector* battle = target->AddComponent<BattleCameraDirector>();
  GameObject* player = GameObject::Create("Player");
  player->transform().SetPosition({3.0f, 0.0f, -4.0f});
  ScriptedCameraDirector* director = rig->AddComponent<ScriptedCameraDirector>();
  director->player = player;
  battle->Reset();
  // The first step lets the director start and brings the target from its default place to the
  // player's (3, 0, -4).
  engine.Step(kMapFrame);
  EXPECT_FALSE(battle->activated()) << "the start ends the battle framing";
  EXPECT_EQ(target->transform().position(), glm::vec3(3.0f, 0.0f, -4.0f));

  // No step runs between this event and the checks below, so the priorities and the framing have
  // to change inside the event's handler.
  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::Combat);
  director->state = RealmModeState::Combat;
  EXPECT_EQ(combat->priority, 11);
  EXPECT_EQ(VirtualCamera::highestLive(), combat);
  EXPECT_TRUE(battle->activated());
  // Moving the player away tells a target that holds still from one that still follows: after the
  // step it must read (3, 0, -4), not (9, 0, 9).
  player->transform().SetPosition({9.0f, 0.0f, 9.0f});
  engine.Step(kMapFrame);
  EXPECT_EQ(target->transform().position(), glm::vec3(3.0f, 0.0f, -4.0f)) << "the target stays put in battle";

  // Other states change no camera.
  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::Transition);
  EXPECT_EQ(combat->priority, 11);

  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::Explore);
  director->state = RealmModeState::Explore;
  EXPECT_EQ(combat->priority, 0);
  EXPECT_EQ(VirtualCamera::highestLive(), explore);
  EXPECT_FALSE(battle->activated());
  // The target's position is updated by the step, not by the event, and catches up with the player
  // in a single frame.
  engine.Step(kMapFrame);
  EXPECT_EQ(target->transform().position(), glm::vec3(9.0f, 0.0f, 9.0f));
}

// Builds three sources under one object with RealmAudio beside them, then runs one frame so that
// each test begins with the audio started. The engine is a member, so it already exists when the
// constructor body creates objects.
class MapAudioTest : public testing::Test {
 protected:
  MapAudioTest() {
    // Battle results are static and outlive a test, so they are cleared before and after;
    // otherwise one test's Victory or Defeat would reach the next.
    BattleModeBase::ClearResults();
    GameObject* root = GameObject::Create("Audio");
    base = Source(root, "LoopBase", "ExploreLoop");
    // Set before the fixture's first step, which is what makes the base loop already play when a
    // test begins.
    base->SetPlayOnAwake(true);
    combat = Source(root, "LoopCombat", "CombatLoop");
    sfx = Source(root, "Sfx", "");
    audio = root->AddComponent<RealmAudio>();
    audio->battleEndClip = std::make_shared<AudioClip>("Victory", 1.5f);
    engine.Step(kMapFrame);
  }
  ~MapAudioTest() override { BattleModeBase::ClearResults(); }

  static AudioSource* Source(GameObject* root, const char* name, const char* clip) {
    AudioSource* source = GameObject::Create(name, root)->AddComponent<AudioSource>();
    // The first character is read, so the name must not be null; an empty one leaves the source
    // without a clip.
    if (*clip) source->SetClip(std::make_shared<AudioClip>(clip, 30.0f));
    source->SetLoop(true);
    return source;
  }
  // The one-shots played since the last call, as "clip volume".
  static std::vector<std::string> OneShots() {
    // Other recorded calls are skipped but cleared as well. std::to_string writes six decimals, so
    // a volume of 0.5 reads "0.500000".
    std::vector<std::string> out;
    for (const AudioCall& call : Audio::Calls())
      if (call.call == "PlayOneShot") out.push_back(call.detail + " " + std::to_string(call.value));
    Audio::ClearCalls();
    return out;
  }

  Engine engine;
  AudioSource* base = nullptr;
  AudioSource* combat = nullptr;
  AudioSource* sfx = nullptr;
  RealmAudio* audio = nullptr;
};

TEST_F(MapAudioTest, CombatSwapsTheLoopsAndAWonBattlePlaysTheVictoryOnce) {
  EXPECT_TRUE(base->isPlaying());
  EXPECT_FALSE(combat->isPlaying());
  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::Combat);
  // Paused rather than stopped, and it stays so through the battle's end until Explore returns.
  EXPECT_TRUE(base->isPaused());
  EXPECT_TRUE(combat->isPlaying());
  EXPECT_TRUE(audio->inCombat());
  (void)OneShots();

  // The result is set ahead of both battle events: InProgress must ignore it, and EndPending must
  // find it in place.
  PendingResult::Set(BattleResult::Victory);
  Events::Invoke(EventEnum::BattleStateChange, BattleState::InProgress);
  EXPECT_TRUE(combat->isPlaying()) << "only the end stops the combat loop";
  Events::Invoke(EventEnum::BattleStateChange, BattleState::EndPending);
  EXPECT_FALSE(combat->isPlaying());
  // Comparing the whole list also proves that the victory sounded exactly once.
  EXPECT_EQ(OneShots(), (std::vector<std::string>{"Victory 0.500000"}));
  EXPECT_TRUE(base->isPaused()) << "the base loop waits for Explore";

  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::Explore);
  EXPECT_TRUE(base->isPlaying());
  EXPECT_FALSE(audio->inCombat());
}

TEST_F(MapAudioTest, ALostBattleStopsTheCombatLoopInSilence) {
  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::Combat);
  (void)OneShots();
  PendingResult::Set(BattleResult::Defeat);
  // Same event as in the won battle; only the pending result differs, so the silence comes from
  // Defeat.
  Events::Invoke(EventEnum::BattleStateChange, BattleState::EndPending);
  EXPECT_FALSE(combat->isPlaying());
  EXPECT_TRUE(OneShots().empty());
}

// Checks the shipped templates instead of hand-built objects, so a child or clip missing from the
// data shows up here.
TEST(MapPresentationTemplateTest, TheRealmCameraRigAndAudioHoldWhatTheyLookFor) {
  LogCapture log;
  Engine engine;
  // Component types are registered before the templates that use them are loaded and instantiated.
  RegisterPlatformComponents();
  RegisterCoreComponents();
  RegisterBattlePresentationComponents();
  RegisterRealmModeComponents();
  // The macro must expand to a string literal, since it is joined to the path at compile time.
  Resources::SetRoot(GAME_SOURCE_DIR "/data/Resources");
  const auto rigTemplate = Resources::Load("Prefabs/MapMode/RealmCameraRig");
  const auto audioTemplate = Resources::Load("Prefabs/MapMode/RealmAudio");
  ASSERT_TRUE(rigTemplate && audioTemplate);
  GameObject* rig = Instantiate(rigTemplate);
  GameObject* audioObject = Instantiate(audioTemplate);
  engine.Step(kMapFrame);
  Resources::SetRoot({});
  // Loading, instantiating and the first frame must log nothing at Warning or above; a failure
  // prints the message itself.
  for (const LogCapture::Entry& entry : log.Entries()) EXPECT_LT(entry.level, LogLevel::Warning) << entry.message;

  auto* audio = audioObject->GetComponent<RealmAudio>();
  // An assertion, not an expectation, because the lines below dereference these pointers.
  ASSERT_TRUE(audio && audio->battleEndClip && audio->sfxSource());
  EXPECT_TRUE(audio->baseLoop()->isPlaying());
  EXPECT_TRUE(audio->combatLoop()->clip());
  EXPECT_FALSE(audio->combatLoop()->isPlaying());

  auto* director = rig->GetComponent<MapCameraDirector>();
  ASSERT_TRUE(director && director->exploreCam() && director->combatCam() && director->battleCameraDirector());
  // The event alone drives the cameras here, with no scripted state and no further step.
  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::Combat);
  EXPECT_EQ(VirtualCamera::highestLive(), director->combatCam());
  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::Explore);
  EXPECT_EQ(VirtualCamera::highestLive(), director->exploreCam());
}

}  // namespace

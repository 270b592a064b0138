/*
 * Checks how menu sounds and mixer groups reach audio sources, and how the castle hub turns screen
 * and battle events into snapshot blends. A master component serves the mixer and the sound set
 * through static calls, and the sound and link components depend on it or on the menu source.
 * Nothing is listened to: the audio layer records its calls, and the tests read that record and
 * empty it. Much of the work happens on a component's first frame, so tests create objects, fill
 * in fields and then step the engine. Events, the call record and the installed hooks are shared
 * by the process, so the fixture clears them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/AttachAudioToListener.h"
#include "core/CastleAudio.h"
#include "core/CoreComponents.h"
#include "core/Events.h"
#include "core/MasterAudio.h"
#include "core/MenuSoundCollection.h"
#include "core/MixerGroupLink.h"
#include "core/PlaySoundEffectWhenTapped.h"
#include "platform/Audio.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Template.h"

namespace {

using Lines = std::vector<std::string>;
using Type = MenuSoundCollection::Type;

// Stand-ins for the screen framework's classes: a screen base with an open count, and
// screens registered under the client's screen names.
class TestScreen : public Component {
 public:
  // One count shared by the base and all classes derived from it. The hub gets it as a plain
  // function and does not count screens itself.
  static inline int mOpen = 0;
  static int count() { return mOpen; }
};
class SummonScreen : public TestScreen {};
class SummonSkinScreen : public SummonScreen {};
class HeroesScreen : public TestScreen {};

// The position of a record matters more than its type. The first and second stand where their
// kinds belong, but the third is labelled Tap and stands at the place of FlipPage, which the
// lookup test relies on.
const char* kSounds = R"({"collections": [
  {"type": "Confirmative", "clips": [{"name": "ok", "length": 0.4}]},
  {"type": 2, "clips": []},
  {"type": "Tap", "clips": [{"name": "flip1", "length": 0.1}, {"name": "flip2", "length": 0.2},
                            {"name": "flip3", "length": 0.3}]}]})";

class AudioFixture : public ::testing::Test {
 protected:
  // Runs once per suite, and the derived castle suite inherits it, so the same names are
  // registered again when both suites run in one process.
  static void SetUpTestSuite() {
    RegisterCoreComponents();
    ComponentRegistry::Register<SummonScreen>("UISystemSummon");
    ComponentRegistry::Register<SummonSkinScreen>("UISystemSummonSkin");
    ComponentRegistry::Register<HeroesScreen>("UISystemHeroes");
  }
  void SetUp() override {
    Events::Clear();
    Audio::ClearCalls();
    Resources::SetRoot(std::filesystem::path(GAME_SOURCE_DIR) / "data/Resources");
    GameObject* canvas = GameObject::Create("Canvas");
    menuSource = canvas->AddComponent<AudioSource>();
    // The provider is kept in static state and may be called after the canvas is gone. It holds a
    // Ref, resolved at each call, where a raw pointer would dangle.
    Ref<AudioSource> ref(menuSource);
    MasterAudio::SetMenuAudioProvider([ref] { return ref.Get(); });
  }
  // Takes back each process-wide hook that this fixture or a test may have installed, so that the
  // next test starts without a menu source, screens, a fixed generator or a resource root.
  void TearDown() override {
    MasterAudio::SetMenuAudioProvider(nullptr);
    CastleAudio::ForgetScreens();
    Random::Install(nullptr);
    Resources::SetRoot({});
    Events::Clear();
  }
  // The component becomes the current master as soon as it is added, without a frame, so tests can
  // use the static calls right after this returns.
  MasterAudio* MakeMaster(const char* name = "Audio") {
    auto* master = GameObject::Create(name)->AddComponent<MasterAudio>();
    master->SetMixerPath("Audio/MainMixer");
    master->menuSounds = MenuSoundCollection::FromBytes("sounds", AssetType::DataAsset, kSounds);
    return master;
  }
  // The one-shots recorded since the last call.
  Lines TakeOneShots() {
    Lines out;
    // The volume is cut to four characters, not rounded: 0.5 prints as "0.500000" and is kept as
    // "0.50".
    for (const AudioCall& c : Audio::Calls())
      if (c.call == "PlayOneShot") out.push_back(c.detail + " " + std::to_string(c.value).substr(0, 4));
    // Empties the whole record, so calls of other kinds made up to here are dropped as well.
    Audio::ClearCalls();
    return out;
  }

  Engine engine;
  AudioSource* menuSource = nullptr;
};

TEST(MenuSoundData, KindsByNumberOrNameAndRefusals) {
  auto set = MenuSoundCollection::FromBytes("s", AssetType::DataAsset, kSounds);
  ASSERT_TRUE(set);
  ASSERT_EQ(set->collections.size(), 3u);
  EXPECT_EQ(set->collections[1].type, Type::Dismissive);
  EXPECT_EQ(set->collections[2].type, Type::Tap);
  EXPECT_EQ(set->collections[2].clips[1]->name(), "flip2");
  EXPECT_FLOAT_EQ(set->collections[2].clips[1]->length(), 0.2f);

  // In turn: no JSON, no collections, an unknown number, an unknown name, a clip without a length
  // and a negative length. One bad record refuses the whole set, and each refusal names the set
  // and the place in the data.
  for (const char* bad : {"nope", "{}", R"({"collections": [{"type": 17}]})", R"({"collections": [{"type": "Boom"}]})",
                          R"({"collections": [{"type": 1, "clips": [{"name": "x"}]}]})",
                          R"({"collections": [{"type": 1, "clips": [{"name": "x", "length": -2}]}]})"}) {
    LogCapture log;
    EXPECT_FALSE(MenuSoundCollection::FromBytes("bad", AssetType::DataAsset, bad)) << bad;
    EXPECT_TRUE(log.Contains("menu sound set bad: /collections")) << bad;
  }
  // The same bytes are refused when they arrive as another type of asset.
  EXPECT_FALSE(MenuSoundCollection::FromBytes("s", AssetType::AudioClip, kSounds));
}

TEST(MenuSoundData, GetClipGoesByPositionAndPicksUniformly) {
  auto set = MenuSoundCollection::FromBytes("s", AssetType::DataAsset, kSounds);
  // Kinds without a record, with an empty record, or outside 1..15 give none.
  for (int kind : {0, 2, 4, 15, 16, -1, 99}) EXPECT_FALSE(set->GetClip(static_cast<Type>(kind))) << kind;
  // The record at position 3 serves FlipPage (3) whatever its own type says.
  set->collections[2].type = Type::Coin;
  // A fixed seed makes the draws, and so the counts below, the same on every run.
  Random::Install(std::make_shared<XorShiftRandom>(7));
  std::map<std::string, int> counts;
  for (int i = 0; i < 3000; ++i) ++counts[set->GetClip(Type::FlipPage)->name()];
  ASSERT_EQ(counts.size(), 3u);
  // 3000 draws over three clips give 1000 each on average with a standard deviation of about 26,
  // so a margin of 100 accepts an even choice and still catches a clip that is favoured.
  for (auto& [name, n] : counts) EXPECT_NEAR(n, 1000, 100) << name;
  // The third record now calls itself Coin, yet asking for Coin finds nothing, because the lookup
  // never searches by type.
  EXPECT_FALSE(set->GetClip(Type::Coin));
  // This test has no fixture to do it, so the generator must be removed by hand.
  Random::Install(nullptr);
}

TEST_F(AudioFixture, NewestMasterServesUntilItIsDestroyed) {
  EXPECT_FALSE(MasterAudio::GetMixerGroup("Sfx"));
  EXPECT_FALSE(MasterAudio::GetMenuSounds());
  MasterAudio::PlayMenuSfx(Type::Confirmative, 1.0f);  // silent without a master
  EXPECT_TRUE(TakeOneShots().empty());

  MasterAudio* first = MakeMaster("First");
  MasterAudio* second = MakeMaster("Second");
  EXPECT_EQ(MasterAudio::mInstance.Get(), second);
  ASSERT_TRUE(MasterAudio::GetMixerGroup("Sfx"));
  // A group is asked for by its own name and found below the root; the path shows where it sits.
  EXPECT_EQ(MasterAudio::GetMixerGroup("Sfx")->path(), "Master/Sfx");
  EXPECT_EQ(MasterAudio::GetMixerGroup("Master")->path(), "Master");
  EXPECT_FALSE(MasterAudio::GetMixerGroup("Voice"));
  // Both load the one shared mixer of the resource path.
  EXPECT_EQ(first->mixer, second->mixer);

  // The older master must clear the shared instance only if it is that instance. Clearing it
  // regardless would cut off the second master, which is still alive.
  Object::DestroyImmediate(&first->gameObject());  // not the master: nothing changes
  EXPECT_EQ(MasterAudio::mInstance.Get(), second);
  Object::DestroyImmediate(&second->gameObject());
  EXPECT_FALSE(MasterAudio::mInstance);
  EXPECT_FALSE(MasterAudio::GetMixerGroup("Sfx"));
}

TEST_F(AudioFixture, MenuSoundsPlayOnceOnTheMenuSource) {
  MakeMaster();
  menuSource->SetClip(std::make_shared<AudioClip>("bgm", 60.0f));
  menuSource->Play();
  // Drops the call that started the music, leaving only what the menu sounds do.
  Audio::ClearCalls();

  MasterAudio::PlayMenuSfx(Type::Confirmative, 0.5f);
  // The result is the length of the clip in seconds, whatever the volume. This kind has a single
  // clip, so the random choice cannot change the outcome.
  EXPECT_EQ(MasterAudio::PlayMenuSfx1(Type::Confirmative, 1.0f), 0.4f);
  EXPECT_EQ(MasterAudio::PlayMenuSfx1(Type::Dismissive, 1.0f), 0.0f);  // a kind without clips
  EXPECT_EQ(MasterAudio::PlayMenuSfx1(Type::Count, 1.0f), 0.0f);
  EXPECT_EQ(TakeOneShots(), (Lines{"ok 0.50", "ok 1.00"}));
  EXPECT_TRUE(menuSource->isPlaying());
  EXPECT_EQ(menuSource->clip()->name(), "bgm");  // the source's own sound goes on

  // No menu source (no main canvas), or one that is inactive: silent, length 0.
  menuSource->gameObject().SetActive(false);
  EXPECT_EQ(MasterAudio::PlayMenuSfx1(Type::Confirmative, 1.0f), 0.0f);
  MasterAudio::SetMenuAudioProvider(nullptr);
  EXPECT_EQ(MasterAudio::PlayMenuSfx1(Type::Confirmative, 1.0f), 0.0f);
  EXPECT_TRUE(TakeOneShots().empty());
}

TEST_F(AudioFixture, TappedObjectPlaysItsSoundAtFullVolume) {
  auto* tap = GameObject::Create("Button")->AddComponent<PlaySoundEffectWhenTapped>();
  tap->soundCollection = MenuSoundCollection::FromBytes("s", AssetType::DataAsset, kSounds);
  tap->type = Type::Confirmative;
  // Called by name through the registry first and directly further down; both ways must reach the
  // same handler.
  EXPECT_TRUE(ComponentRegistry::Invoke(*tap, "OnPointerClick"));
  tap->type = Type::Dismissive;
  tap->OnPointerClick();
  // Two clicks but one sound: the second kind has a record without clips. No master exists in this
  // test, so the component works from its own collection and needs only the menu source.
  EXPECT_EQ(TakeOneShots(), (Lines{"ok 1.00"}));
  MasterAudio::SetMenuAudioProvider(nullptr);
  tap->type = Type::Confirmative;
  tap->OnPointerClick();
  EXPECT_TRUE(TakeOneShots().empty());
}

TEST_F(AudioFixture, MixerGroupLinkRoutesItsSourceOnTheFirstFrame) {
  MakeMaster();
  auto make = [](const char* name, int group) {
    GameObject* o = GameObject::Create(name);
    auto* source = o->AddComponent<AudioSource>();
    auto* link = o->AddComponent<MixerGroupLink>();
    // The number is an index, counted from 0, into the link's list of names. In the default list
    // of six, 3 is "MusicLoop" and 4 is "Sfx", while 9 lies past the end.
    link->group = static_cast<MixerGroupLink::Group>(group);
    return std::make_pair(source, link);
  };
  auto [sfx, sfxLink] = make("Sfx", 4);
  auto [music, musicLink] = make("Music", 3);
  auto [outside, outsideLink] = make("Outside", 9);
  auto [unknown, unknownLink] = make("Unknown", 0);
  // Index 0 is valid in this list, but the mixer has no group of that name. The source is left
  // without a group, as with a bad index.
  unknownLink->GroupString = {"Voices"};
  // Gives the source a group beforehand, so the check after the frame shows that a bad index
  // clears the route and does not just leave it alone.
  outside->SetOutputAudioMixerGroup(MasterAudio::GetMixerGroup("Menu"));
  EXPECT_FALSE(sfx->outputAudioMixerGroup());  // nothing before the first frame
  LogCapture log;
  engine.Step(1.0f / 60);
  EXPECT_EQ(sfx->outputAudioMixerGroup()->path(), "Master/Sfx");
  EXPECT_EQ(music->outputAudioMixerGroup()->path(), "Master/MusicLoop");
  EXPECT_FALSE(outside->outputAudioMixerGroup());
  EXPECT_TRUE(log.Contains("MixerGroupLink on Outside: group 9 is outside its 6 names"));
  EXPECT_FALSE(unknown->outputAudioMixerGroup());
}

TEST_F(AudioFixture, ScenePropertiesLoadTheAssetsAndNames) {
  auto tpl = Template::Parse(R"({"name": "Hub", "components": [
      {"type": "AudioSource", "properties": {"volume": 0.25, "loop": true}},
      {"type": "CastleAudio", "properties": {"mixer": "Audio/MainMixer"}},
      {"type": "MixerGroupLink", "properties": {"GroupString": "Master,Menu", "group": 1}}]})",
                             "Hub.json");
  LogCapture log;
  GameObject* hub = Instantiate(tpl);
  ASSERT_TRUE(hub);
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
  auto* castle = hub->GetComponent<CastleAudio>();
  ASSERT_TRUE(castle && castle->mixer);
  // The hub is itself a master, so adding it to the scene is enough to serve the link beside it.
  EXPECT_EQ(MasterAudio::mInstance.Get(), castle);
  EXPECT_EQ(hub->GetComponent<AudioSource>()->volume(), 0.25f);
  EXPECT_TRUE(hub->GetComponent<AudioSource>()->loop());
  // The single string is split at the comma. Index 1 then picks "Menu", which the mixer resolves
  // to "Master/Menu" on the first frame.
  EXPECT_EQ(hub->GetComponent<MixerGroupLink>()->GroupString, (Lines{"Master", "Menu"}));
  engine.Step(1.0f / 60);
  EXPECT_EQ(hub->GetComponent<AudioSource>()->outputAudioMixerGroup()->path(), "Master/Menu");

  // The shipped mixer: its groups, both exposed parameters and the castle's snapshots.
  Lines paths;
  for (auto& g : castle->mixer->groups()) paths.push_back(g->name());
  EXPECT_EQ(paths, (Lines{"Master", "Ambience", "Pawn", "MusicLoop", "BattleLoop", "Sfx", "Menu"}));
  EXPECT_EQ(castle->mixer->exposedParameters(), (Lines{"MusicVol", "SfxVol"}));
  for (const std::string& name : CastleAudio::snapshotNames) EXPECT_TRUE(castle->mixer->FindSnapshot(name)) << name;
}

// The castle's snapshot rules, as a script of screen and battle events with the blend
// each one starts.
class CastleAudioTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    // Has to come before the hub's first frame, when it subscribes to screen events; a hub that
    // finds no screens registered leaves those events out.
    CastleAudio::UseScreens<TestScreen>(&TestScreen::count);
    hub = GameObject::Create("Castle")->AddComponent<CastleAudio>();
    // Each snapshot gives the master group a different level, so the volume alone tells which mix
    // is active and how far a blend has come.
    hub->mixer = AudioMixer::FromBytes("Mixer", AssetType::DataAsset, R"({
        "groups": {"name": "Master"},
        "snapshots": [{"name": "Silence", "volumes": {"Master": -80}}, {"name": "Castle", "volumes": {"Master": 0}},
                      {"name": "CastleMenu", "volumes": {"Master": -10}},
                      {"name": "CastleMenuSpecial", "volumes": {"Master": -20}}]})");
    summon = GameObject::Create("Summon")->AddComponent<SummonScreen>();
    skin = GameObject::Create("Skin")->AddComponent<SummonSkinScreen>();
    heroes = GameObject::Create("Heroes")->AddComponent<HeroesScreen>();
    // This frame starts the hub, which subscribes to the events and goes to silence in no time, so
    // every test begins with that one blend on record.
    engine.Step(0.25f);
  }
  // Mix changes recorded since the last call: snapshot weights and seconds.
  Lines TakeBlends() {
    Lines out;
    for (const AudioCall& c : Audio::Calls())
      if (c.call.starts_with("Transition")) out.push_back(c.detail + " " + std::to_string(c.value).substr(0, 3));
    Audio::ClearCalls();
    return out;
  }
  void Open(TestScreen* screen) {
    // The count changes before the event is sent, here and in Close, because the hub reads it
    // while handling the event.
    ++TestScreen::mOpen;
    Events::Invoke<TestScreen*>(EventEnum::UISystemStart, screen);
  }
  void Close(TestScreen* screen) {
    --TestScreen::mOpen;
    Events::Invoke<TestScreen*>(EventEnum::UISystemEnd, screen);
  }
  float Master() { return hub->mixer->GetGroupVolume(*hub->mixer->groups()[0]); }

  // Each expected line lists the weight of every snapshot in mixer order and then the length of
  // the blend in seconds: silence is immediate, the others take one second.
  static constexpr const char* kSilence = "Silence=1 Castle=0 CastleMenu=0 CastleMenuSpecial=0 0.0";
  static constexpr const char* kCastle = "Silence=0 Castle=1 CastleMenu=0 CastleMenuSpecial=0 1.0";
  static constexpr const char* kMenu = "Silence=0 Castle=0 CastleMenu=1 CastleMenuSpecial=0 1.0";
  static constexpr const char* kSpecial = "Silence=0 Castle=0 CastleMenu=0 CastleMenuSpecial=1 1.0";

  CastleAudio* hub = nullptr;
  TestScreen* summon = nullptr;
  TestScreen* skin = nullptr;
  TestScreen* heroes = nullptr;
};

TEST_F(CastleAudioTest, SpecialScreenThenAnotherOnTopThenBackToTheCastle) {
  EXPECT_EQ(TakeBlends(), (Lines{kSilence}));
  EXPECT_EQ(hub->state(), CastleAudio::State::Nothing);
  TestScreen::mOpen = 1;  // the castle screen

  Open(summon);
  EXPECT_EQ(hub->state(), CastleAudio::State::SpecialMenu);
  Open(heroes);   // on top of a special screen the mix stays
  Close(heroes);  // two screens still open
  EXPECT_EQ(TakeBlends(), (Lines{kSpecial}));
  // Four steps of a quarter second make up the whole second of the blend, so the level has arrived
  // at -20.
  for (int i = 0; i < 4; ++i) engine.Step(0.25f);
  EXPECT_EQ(Master(), -20.0f);

  Close(summon);
  // The castle screen counts as one. Opening the summon and hero screens made three, closing the
  // heroes left two and the special mix stayed; now one is left, which means the castle itself is
  // in view.
  EXPECT_EQ(hub->state(), CastleAudio::State::CastleScene);
  Open(heroes);
  Close(heroes);
  EXPECT_EQ(TakeBlends(), (Lines{kCastle, kMenu, kCastle}));
}

TEST_F(CastleAudioTest, ScreenClassMustMatchExactly) {
  Open(skin);  // derives from the summon screen class, registered under its own name
  // The skin screen derives from the summon screen, so a test by base class would take it for a
  // special screen and give the wrong state.
  EXPECT_EQ(hub->state(), CastleAudio::State::Menu);
  Open(summon);  // Menu still gives way to a special screen
  Open(heroes);
  EXPECT_EQ(hub->state(), CastleAudio::State::SpecialMenu);
  Audio::ClearCalls();
  hub->ChangeStateTo(CastleAudio::State::SpecialMenu);  // the same state blends nothing
  EXPECT_TRUE(TakeBlends().empty());
}

TEST_F(CastleAudioTest, BattleEntranceFreezesTheMix) {
  Open(heroes);
  TakeBlends();
  engine.Step(0.5f);
  Events::Invoke(EventEnum::BattleEntrance);
  // Half of the one-second blend from silence at -80 to the menu at -10 has passed: -80 + 0.5 * 70
  // = -45.
  EXPECT_EQ(Master(), -45.0f);
  EXPECT_EQ(hub->state(), CastleAudio::State::ToBattle);
  Close(heroes);
  Open(summon);
  Close(summon);
  engine.Step(1.0f);
  // ToBattle is final for this hub: opening and closing screens, even a special one, no longer
  // changes the state or starts a blend.
  EXPECT_EQ(hub->state(), CastleAudio::State::ToBattle);
  EXPECT_TRUE(TakeBlends().empty());
  EXPECT_EQ(Master(), -10.0f);  // the blend under way at the entrance ran on to CastleMenu
}

TEST_F(CastleAudioTest, DestroyedHubNoLongerHearsScreens) {
  Object::DestroyImmediate(&hub->gameObject());
  Open(summon);
  Events::Invoke(EventEnum::BattleEntrance);
  // The hub removes its handlers when it is destroyed; left in place, they would be called for an
  // object that no longer exists.
  EXPECT_EQ(Events::HandlerCount(EventEnum::UISystemStart), 0);
  EXPECT_EQ(TakeBlends(), (Lines{kSilence}));
}

TEST_F(AudioFixture, CastleWithoutScreensOrSnapshots) {
  // Without the screen framework the hub follows only the battle entrance; a snapshot
  // the mixer lacks is left out of the blend with its weight.
  auto* hub = GameObject::Create("Castle")->AddComponent<CastleAudio>();
  hub->mixer = AudioMixer::FromBytes("Mixer", AssetType::DataAsset,
                                     R"({"groups": {"name": "Master"}, "snapshots": [{"name": "Castle"}]})");
  LogCapture log;
  engine.Step(0.25f);
  EXPECT_TRUE(log.Contains("CastleAudio on Castle: the mixer has no snapshot \"Silence\""));
  // The weights asked for are 1 for silence and 0 for the rest. With silence left out, no weight
  // above 0 remains and there is nothing to blend to.
  EXPECT_TRUE(log.Contains("no snapshot weight above 0"));  // Silence alone was asked for
  EXPECT_EQ(Events::HandlerCount(EventEnum::UISystemStart), 0);
  EXPECT_EQ(Events::HandlerCount(EventEnum::BattleEntrance), 1);
  hub->ChangeStateTo(CastleAudio::State::CastleScene);
  ASSERT_FALSE(Audio::Calls().empty());
  // Only the snapshot that the mixer has is passed on, so the record shows a single weight.
  EXPECT_EQ(Audio::Calls().back().detail, "Castle=1");

  auto* bare = GameObject::Create("Bare")->AddComponent<CastleAudio>();
  engine.Step(0.25f);
  EXPECT_TRUE(log.Contains("CastleAudio on Bare: no mixer"));
  bare->ChangeStateTo(CastleAudio::State::Menu);
  // Without a mixer the state still moves on; only the blend is left out.
  EXPECT_EQ(bare->state(), CastleAudio::State::Menu);
}

TEST_F(AudioFixture, AttachesToTheMainCamerasListenerKeepingLocalPlacement) {
  GameObject* other = GameObject::Create("Other");
  other->SetTag("MainCamera");
  // It was created first and has the right tag, so a search that ignored activity could return it
  // instead of the real camera.
  other->SetActive(false);  // inactive cameras do not count
  GameObject* camera = GameObject::Create("Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetLocalPosition({5, 0, 0});
  (void)camera->AddComponent<AudioListener>();
  GameObject* voice = GameObject::Create("Voice");
  voice->transform().SetLocalPosition({0, 1, 0});
  (void)voice->AddComponent<AttachAudioToListener>();
  EXPECT_EQ(AttachAudioToListener::FindMainCamera(), camera);
  engine.Step(1.0f / 60);
  EXPECT_EQ(voice->parent(), camera);
  // The local position is kept, not the place in the world: under a camera at (5, 0, 0) the object
  // moves from (0, 1, 0) to (5, 1, 0) and so follows the listener at a fixed offset.
  EXPECT_EQ(voice->transform().localPosition(), glm::vec3(0, 1, 0));

  // A main camera without a listener, or no main camera: the object stays where it is.
  Object::DestroyImmediate(camera->GetComponent<AudioListener>());
  GameObject* loose = GameObject::Create("Loose");
  (void)loose->AddComponent<AttachAudioToListener>();
  camera->SetTag("Untagged");
  GameObject* loose2 = GameObject::Create("Loose2");
  (void)loose2->AddComponent<AttachAudioToListener>();
  engine.Step(1.0f / 60);
  EXPECT_EQ(loose->parent(), nullptr);
  EXPECT_EQ(loose2->parent(), nullptr);
}

}  // namespace

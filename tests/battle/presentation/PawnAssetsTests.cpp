/*
 * Checks how pawn assets are read from JSON and used: voice-over groups, footstep and hit sounds,
 * inline audio settings, portrait framing, subtitle keys and the playing of dialogue lines. The
 * parsing tests hand bytes or JSON to a factory, look at the object made, then feed it malformed
 * input under a LogCapture, expecting null and one log entry for each refusal. Random choices are
 * scripted through Random::Install where an exact clip is expected. The dialogue tests at the end
 * play lines through PawnVoiceHelper, whose current clip and index are static and so are cleared
 * after each test.
 */
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/presentation/PawnAudioClipGroup.h"
#include "battle/presentation/PawnAudioClipGroupOverride.h"
#include "battle/presentation/PawnAudioSettings.h"
#include "battle/presentation/PawnPortraitInfo.h"
#include "battle/presentation/PawnVoiceHelper.h"
#include "battle/presentation/PawnVoiceOverGroup.h"
#include "battle/presentation/PresentationFixture.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Template.h"
#include "state/LocalSettings.h"
#include "tables/UnlockablePawnVoiceTable.h"

namespace {

using VoiceType = PawnVoiceOverGroup::Type;

class PawnAssetsTest : public PresentationFixture {
 protected:
  void SetUp() override {
    PresentationFixture::SetUp();
    // The clips exist in a bundle because GetClip returns a request for the chosen asset, not just
    // its name.
    ASSERT_TRUE(StartBundles({{"audio/voice",
                               {{"v101_attack_1.clip.json", R"({"length": 1})"},
                                {"v101_attack_2.clip.json", R"({"length": 1})"},
                                {"v101deploy.clip.json", R"({"length": 1})"}}}}));
    // Attack line 2 is held back until the player has owned hero 105.
    UnlockablePawnVoiceTable().Load("v101_attack_2 2 1 105\n", false);
    mGroup = PawnVoiceOverGroup::FromBytes("voice_101", AssetType::DataAsset, R"({"bundleName": "audio/voice",
      "clipGroup": [{"clipType": 0, "clipAssetName": ["v101deploy"]}, {"clipType": 1, "clipAssetName": []},
                    {"clipType": 2, "clipAssetName": ["v101_attack_1", "v101_attack_2"]}]})");
    ASSERT_TRUE(mGroup);
  }
  // The unlock table and the installed generator are reached through static calls, so they are
  // cleared here to keep one test's rows and scripted fractions out of the next.
  void TearDown() override {
    UnlockablePawnVoiceTable::Clear();
    Random::Install(nullptr);
    PresentationFixture::TearDown();
  }
  // The clip index chosen with the generator scripted to `fraction`.
  std::string Pick(VoiceType type, double fraction, bool ownedAll) {
    Random::Install(ScriptedRandom::FromFractions({fraction}));
    // Starts as a non-empty marker: if GetClip found no clip and left the index alone, the check
    // below would fail, so it has to write the empty string itself.
    std::string index = "unset";
    // The callback stands in for the player's record of owned heroes and gives the same answer for
    // any hero id.
    auto request = mGroup->GetClip(type, index, [ownedAll](int32_t) { return ownedAll; });
    EXPECT_EQ(request != nullptr, !index.empty());
    return index;
  }

  std::shared_ptr<PawnVoiceOverGroup> mGroup;
};

TEST_F(PawnAssetsTest, VoiceLinesHoldBackUnownedHeroesAndReportTheirIndex) {
  // The unowned hero's line never comes up: the top fraction picks the last candidate.
  EXPECT_EQ(Pick(VoiceType::Attack, 0.99, false), "1");
  EXPECT_EQ(Pick(VoiceType::Attack, 0.0, false), "1");
  // With both lines allowed, 0.99 of two candidates lands on the second (0.99 × 2 = 1.98, index
  // 1). With one held back the same fraction can only give the first.
  EXPECT_EQ(Pick(VoiceType::Attack, 0.99, true), "2");
  EXPECT_EQ(Pick(VoiceType::Attack, 0.0, true), "1");
  EXPECT_EQ(Pick(VoiceType::Deploy, 0.5, false), "v101deploy");  // no underscore: the whole name
  EXPECT_EQ(Pick(VoiceType::Field, 0.5, true), "");              // no clips
  EXPECT_EQ(Pick(VoiceType::Victory, 0.5, true), "");            // past the list: survived, none

  EXPECT_TRUE(mGroup->GetClip(VoiceType::Deploy));
  EXPECT_FALSE(mGroup->GetClip(VoiceType::Field));
  // The index is whatever follows the last underscore: "a_b_12" gives "12", a name without one is
  // returned whole, and a trailing underscore leaves nothing.
  for (auto [name, index] : std::vector<std::pair<const char*, const char*>>{
           {"voice_101_3", "3"}, {"a_b_12", "12"}, {"plain", "plain"}, {"ends_", ""}})
    EXPECT_EQ(PawnVoiceOverGroup::ClipIndexOf(name), index) << name;

  LogCapture log;
  // Three refusals follow: no bundle name, a clip name that is a number, and a wrong asset type.
  // Each logs once, which the count below relies on.
  EXPECT_FALSE(PawnVoiceOverGroup::FromBytes("bad", AssetType::DataAsset, R"({"clipGroup": []})"));
  EXPECT_FALSE(PawnVoiceOverGroup::FromBytes("bad", AssetType::DataAsset,
                                             R"({"bundleName": "b", "clipGroup": [{"clipAssetName": [3]}]})"));
  EXPECT_FALSE(PawnVoiceOverGroup::FromBytes("bad", AssetType::Text, "{}"));
  EXPECT_EQ(log.Entries().size(), 3u);
}

TEST_F(PawnAssetsTest, VoiceGroupsOfTheSameNameAndBytesAreMadeOnce) {
  const std::string bytes = R"({"bundleName": "audio/voice", "clipGroup": [{"clipAssetName": ["v101deploy"]}]})";
  auto group = PawnVoiceOverGroup::FromBytes("voice_again", AssetType::DataAsset, bytes);
  ASSERT_TRUE(group);
  // Comparing the pointers shows that the very same object comes back, so whoever changes a group
  // changes it for the other holders too.
  EXPECT_EQ(PawnVoiceOverGroup::FromBytes("voice_again", AssetType::DataAsset, bytes), group);
  // Other bytes under the name, or the bytes under another name, make a group of their own.
  auto changed = PawnVoiceOverGroup::FromBytes("voice_again", AssetType::DataAsset,
                                               R"({"bundleName": "audio/other", "clipGroup": []})");
  ASSERT_TRUE(changed);
  EXPECT_NE(changed, group);
  EXPECT_EQ(changed->bundleName, "audio/other");
  auto renamed = PawnVoiceOverGroup::FromBytes("voice_renamed", AssetType::DataAsset, bytes);
  ASSERT_TRUE(renamed);
  EXPECT_NE(renamed, group);
  EXPECT_EQ(renamed->name(), "voice_renamed");
  // Asking again after the two variants shows that a newer group under the same name does not push
  // out the earlier one.
  EXPECT_EQ(PawnVoiceOverGroup::FromBytes("voice_again", AssetType::DataAsset, bytes), group);
  // A group that does not parse is not kept: each attempt warns.
  LogCapture log;
  // Two tries with identical bytes give two warnings. Were the failure remembered silently, the
  // second try would log nothing.
  for (int i = 0; i < 2; ++i)
    EXPECT_FALSE(PawnVoiceOverGroup::FromBytes("voice_bad", AssetType::DataAsset, R"({"clipGroup": []})"));
  EXPECT_EQ(log.Entries().size(), 2u);
}

TEST_F(PawnAssetsTest, VoiceGroupsReadAlikeInEveryJsonForm) {
  // Each document with the group it makes: a bundle, then each entry's type and clips.
  struct Case {
    const char* bytes;
    const char* bundle;
    // The type is held as a plain integer so that a case can name values with no enumerator, such
    // as 1234567890.
    std::vector<std::pair<int32_t, std::vector<std::string>>> entries;
  };
  // The cases cover keys in either order, odd whitespace, escapes decoded to UTF-8, unknown keys
  // skipped, and repeated keys where the last one wins. A clipType that is absent, or written as
  // 2.0 rather than an integer, reads as -1 without refusing the group. An empty bundle name is
  // accepted, though a missing one is not.
  const std::vector<Case> cases = {
      {R"({"clipGroup": [{"clipAssetName": ["a_1"], "clipType": 3}], "bundleName": "b"})", "b", {{3, {"a_1"}}}},
      {" \n{ \"bundleName\" : \"b\" ,\t\"clipGroup\" : [ { \"clipType\" : -1 , "
       "\"clipAssetName\" : [ \"a_1\" , \"a_2\" ] } , {\"clipAssetName\": []} ] }\r\n",
       "b",
       {{-1, {"a_1", "a_2"}}, {-1, {}}}},
      {R"({"bundleName": "b\u0031", "clipGroup": [{"clipType": 0, "clipAssetName": ["a\\1", "\u00e9_2"]}]})",
       "b1",
       {{0, {"a\\1", "\xc3\xa9_2"}}}},
      {R"({"bundleName": "b", "extra": {"x": [1]}, "clipGroup": [{"clipType": 2.0, "clipAssetName": ["a_1"]}]})",
       "b",
       {{-1, {"a_1"}}}},
      {R"({"bundleName": "x", "bundleName": "b", "clipGroup": [{"clipType": 1234567890, "clipAssetName": []}]})",
       "b",
       {{1234567890, {}}}},
      {R"({"bundleName": "b", "clipGroup": [{"clipType": 7, "clipType": 0, "clipAssetName": ["x"], "note": 1}]})",
       "b",
       {{0, {"x"}}}},
      {R"({"bundleName": "", "clipGroup": []})", "", {}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    auto group = PawnVoiceOverGroup::FromBytes("voice_form_" + std::to_string(i), AssetType::DataAsset, c.bytes);
    ASSERT_TRUE(group) << c.bytes;
    EXPECT_EQ(group->bundleName, c.bundle) << c.bytes;
    // An ASSERT, because the loop below indexes both lists by the same number and would run past
    // the shorter one.
    ASSERT_EQ(group->clipGroup.size(), c.entries.size()) << c.bytes;
    for (size_t e = 0; e < c.entries.size(); ++e) {
      EXPECT_EQ(static_cast<int32_t>(group->clipGroup[e].clipType), c.entries[e].first) << c.bytes;
      EXPECT_EQ(group->clipGroup[e].clipAssetName, c.entries[e].second) << c.bytes;
    }
  }
  // Faults are refused with a warning, however near the usual form they are.
  LogCapture log;
  // In order: text after the closing brace, an entry without clipAssetName, an outer object never
  // closed, a number with a leading zero, a trailing comma, a raw control character inside a
  // string, and a bundle name that is a number.
  const std::vector<const char*> faults = {
      R"({"bundleName": "b", "clipGroup": []} x)",
      R"({"bundleName": "b", "clipGroup": [{}]})",
      R"({"bundleName": "b", "clipGroup": [{"clipAssetName": ["a"]}])",
      R"({"bundleName": "b", "clipGroup": [{"clipType": 01, "clipAssetName": []}]})",
      R"({"bundleName": "b", "clipGroup": [{"clipAssetName": ["a"],}]})",
      "{\"bundleName\": \"b\x01\", \"clipGroup\": []}",
      R"({"bundleName": 5, "clipGroup": []})",
  };
  for (const char* bytes : faults)
    EXPECT_FALSE(PawnVoiceOverGroup::FromBytes("voice_fault", AssetType::DataAsset, bytes)) << bytes;
  EXPECT_EQ(log.Entries().size(), faults.size());
  // A type of more digits than any integer holds is read past, not into (the full parser
  // has the last word on it).
  (void)PawnVoiceOverGroup::FromBytes(
      "voice_long", AssetType::DataAsset,
      R"({"bundleName": "b", "clipGroup": [{"clipType": 99999999999999999999, "clipAssetName": []}]})");
}

TEST_F(PawnAssetsTest, FootstepsBySurface) {
  auto group = PawnAudioClipGroup::FromJson("steps", nlohmann::ordered_json::parse(R"({
      "steps": [{"ground": 4, "clips": [{"name": "grass_1", "length": 0.3}, {"name": "grass_2"}]},
                {"ground": 6, "clips": []}, {"ground": 4, "clips": [{"name": "later"}]}],
      "defaultStep": {"name": "dirt"}, "hits": [{"name": "hit"}]})"));
  ASSERT_TRUE(group);
  // One fraction for each of the two grass lookups below. 0.99 of two clips gives index 1,
  // grass_2; if the later grass entry were merged in, the same fraction would reach its clip
  // instead.
  Random::Install(ScriptedRandom::FromFractions({0.99, 0.99}));
  ASSERT_TRUE(group->GetFootstepClip(GroundSurfaceType::Grass));
  EXPECT_EQ(group->GetFootstepClip(GroundSurfaceType::Grass)->name(), "grass_2");  // the first grass entry only
  EXPECT_FALSE(group->GetFootstepClip(GroundSurfaceType::Snow));                   // an empty entry
  EXPECT_FALSE(group->GetFootstepClip(GroundSurfaceType::Metal));                  // no entry
  EXPECT_EQ(group->defaultStep->name(), "dirt");
  EXPECT_FLOAT_EQ(group->steps[0].clips[0]->length(), 0.3f);

  LogCapture log;
  // The faults are a ground number that is refused even with no clips, a clip without a name, an
  // object where a list belongs, and a document whose root is a list.
  for (const char* bad : {R"({"steps": [{"ground": 9, "clips": []}]})", R"({"hits": [{"length": 1}]})",
                          R"({"whooshes": {"name": "x"}})", R"([1])"})
    EXPECT_FALSE(PawnAudioClipGroup::FromJson("bad", nlohmann::ordered_json::parse(bad))) << bad;
  EXPECT_EQ(log.Entries().size(), 4u);
}

// The sound settings authored as their own component read their inline sound set as
// the model settings do; a copy parses its own, and a malformed set is none.
TEST_F(PawnAssetsTest, AudioSettingsHoldTheirSoundSetInline) {
  const auto model = Template::Parse(R"({"name": "Hero", "components": [{"type": "PawnAudioSettings",
      "properties": {"noWhoosh": true, "clips": {"hits": [{"name": "hit_1"}],
        "steps": [{"ground": 4, "clips": [{"name": "grass_1"}]}]}}}]})",
                                     "Hero");
  ASSERT_TRUE(model);
  GameObject* first = Instantiate(*model);
  PawnAudioSettings* settings = first->GetComponent<PawnAudioSettings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->noWhoosh);
  ASSERT_TRUE(settings->clips);
  EXPECT_EQ(settings->clips->hits.at(0)->name(), "hit_1");
  // This overload copies a live object rather than a template, so the sound set has to survive the
  // copying of a component.
  PawnAudioSettings* copy = Instantiate(*first)->GetComponent<PawnAudioSettings>();
  ASSERT_TRUE(copy && copy->clips);
  EXPECT_NE(copy->clips, settings->clips) << "each copy parses its own";
  EXPECT_EQ(copy->clips->GetFootstepClip(GroundSurfaceType::Grass, 0.0f)->name(), "grass_1");

  // Capturing starts before the template is parsed, so the warning is caught whether it comes from
  // parsing or from instantiating.
  LogCapture log;
  const auto bad = Template::Parse(
      R"({"name": "Bad", "components": [{"type": "PawnAudioSettings", "properties": {"clips": {"hits": 3}}}]})", "Bad");
  ASSERT_TRUE(bad);
  // A bad sound set costs only the sounds: the component is still added, with null clips, so code
  // reading clips has to allow for null.
  PawnAudioSettings* refused = Instantiate(*bad)->GetComponent<PawnAudioSettings>();
  ASSERT_NE(refused, nullptr);
  EXPECT_FALSE(refused->clips);
  EXPECT_FALSE(refused->noWhoosh);
  // The message carries the object's name and the path to the bad value, which lets an author find
  // it in a large template.
  EXPECT_TRUE(log.Contains("Bad clips/hits: expects a list"));
}

// Only the root's shape is checked: unknown members pass, while a list, an unclosed object, empty
// bytes or a wrong asset type give null.
TEST(PawnAudioClipGroupOverrideTest, AnObjectDocumentOnly) {
  EXPECT_TRUE(PawnAudioClipGroupOverride::FromBytes("o", AssetType::DataAsset, "{}"));
  EXPECT_TRUE(PawnAudioClipGroupOverride::FromBytes("o", AssetType::DataAsset, R"({"any": [1]})"));
  LogCapture log;
  for (const char* bad : {"[]", "{", ""})
    EXPECT_FALSE(PawnAudioClipGroupOverride::FromBytes("o", AssetType::DataAsset, bad)) << bad;
  EXPECT_FALSE(PawnAudioClipGroupOverride::FromBytes("o", AssetType::Text, "{}"));
  EXPECT_EQ(log.Entries().size(), 4u);
}

}  // namespace

namespace {

TEST(PawnPortraitInfoTest, ReadsFramingWithDefaultsAndRefusesBadShapes) {
  // An empty object is valid, so each field checked here comes from its default, including two
  // portrait rectangles.
  auto defaults = PawnPortraitInfo::FromBytes("pawn_101_portrait", AssetType::DataAsset, "{}");
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->center, glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(defaults->portraitRect.size(), 2u);
  EXPECT_EQ(defaults->handbookPortraitRect, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_EQ(defaults->ultraBackground, glm::vec4(1.0f));

  auto info = PawnPortraitInfo::FromBytes("pawn_102_portrait", AssetType::DataAsset, R"({"portraitID": 102,
      "center": [0.4, 0.6], "normalizedScale": 1.25, "ultraBackground": "#FF0000",
      "portraitRect": [[0, 0, 1, 1], [0.1, 0.2, 0.5, 0.5], [0, 0, 0.5, 0.5]], "animatedSkin": true})");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->portraitID, 102);
  EXPECT_EQ(info->center, glm::vec2(0.4f, 0.6f));
  // The colour is written without alpha, which then reads as 1.
  EXPECT_EQ(info->ultraBackground, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  // The authored list replaces the two default rectangles instead of being added to them.
  ASSERT_EQ(info->portraitRect.size(), 3u);
  EXPECT_EQ(info->portraitRect[1], glm::vec4(0.1f, 0.2f, 0.5f, 0.5f));
  EXPECT_TRUE(info->animatedSkin);

  LogCapture log;
  // A centre needs two numbers and a rectangle four, and a fractional ID is refused rather than
  // rounded.
  for (const char* bad : {R"({"center": [1]})", R"({"portraitRect": [[0, 0, 1]]})", R"({"portraitID": 1.5})", "[]"})
    EXPECT_FALSE(PawnPortraitInfo::FromBytes("bad", AssetType::DataAsset, bad)) << bad;
  EXPECT_EQ(log.Entries().size(), 4u);
}

}  // namespace

// ---- Dialogue lines of the hero screens -------------------------------------------------

TEST(PawnVoiceIdTest, SubtitleKeysJoinPrefixPaddedAssetNumberPaddedTypeAndIndex) {
  struct Case {
    const char* asset;
    int32_t type;
    const char* index;
    const char* key;
  };
  // For "voice_7", type 8 and index "2" the key is 1 + 007 + 08 + 2. The number is the text after
  // the underscore, padded to three places: "ab" has no underscore and becomes "0ab", while "1234"
  // is already longer and stays whole.
  for (const Case& c : {Case{"voice_7", 8, "2", "1007082"}, Case{"voice_101", 8, "about", "110108about"},
                        Case{"ab", 3, "1", "10ab031"}, Case{"x_1234", 12, "", "1123412"}}) {
    SCOPED_TRACE(c.asset);
    PawnTable::Data hero;
    hero.mVoiceOverAssetName = c.asset;
    EXPECT_EQ(PawnVoiceHelper::GenPawnVoiceID(hero, static_cast<VoiceType>(c.type), c.index), c.key);
  }
  GearTable::Data skin;
  skin.mModelBundleAssetName = "skin_101011";
  // Skins start with 2 instead of 1, so a skin and a hero with the same number get different keys:
  // 2 + 101011 + 08 + 1.
  EXPECT_EQ(PawnVoiceHelper::GenPawnVoiceID(skin, VoiceType::Dialogue, "1"), "2101011081");
  std::string text = "7";
  // Pads the string in place up to a minimum width.
  PawnVoiceHelper::AddZeroBefore(text, 3);
  EXPECT_EQ(text, "007");
  PawnVoiceHelper::AddZeroBefore(text, 2);
  EXPECT_EQ(text, "007") << "never shortened";
}

// A hero whose group holds two dialogue lines of a second each.
class PawnDialogueVoiceTest : public PresentationFixture {
 protected:
  void SetUp() override {
    PresentationFixture::SetUp();
    // Dialogue is type 8 and the entries carry no clipType, so the lines are found by position:
    // eight empty entries come first and the ninth holds the clips. Removing one of the empty
    // entries would leave Dialogue without lines.
    ASSERT_TRUE(StartBundles(
        {{"voice",
          {{"voice_5.json", R"({"bundleName": "voice", "clipGroup": [{"clipAssetName": []}, {"clipAssetName": []},
                                  {"clipAssetName": []}, {"clipAssetName": []}, {"clipAssetName": []}, {"clipAssetName": []},
                                  {"clipAssetName": []}, {"clipAssetName": []}, {"clipAssetName": ["v5_talk_1", "v5_talk_2"]}]})"},
           {"v5_talk_1.clip.json", R"({"length": 1.0})"},
           {"v5_talk_2.clip.json", R"({"length": 1.0})"}}}}));
    mHero.mVoiceOverBundleName = "voice";
    mHero.mVoiceOverAssetName = "voice_5";
    // One AudioSource fills two of the arguments in Play below.
    mRunner = GameObject::Create("Screen")->AddComponent<AudioSource>();
    // Voice-overs are off for these tests, so a line that sounds shows that the setting was
    // bypassed.
    LocalSettings::voiceOverEnabled(false);
  }
  void TearDown() override {
    PawnVoiceHelper::Clear();
    PresentationFixture::TearDown();
  }
  // Returns the index the helper reports, empty when nothing plays. The callbacks hold the
  // counters by pointer and may run in later steps, so the counters have to outlive the routine.
  std::string Play(bool isMutable, int* starts, int* ends, int* missing = nullptr) {
    return PawnVoiceHelper::PlayVoiceOverClip(
        *mRunner, mSlot, mRunner, mHero, VoiceType::Dialogue, isMutable, [starts] { ++*starts; }, 0.5f,
        [ends] { ++*ends; },
        [missing] {
          if (missing) ++*missing;
        });
  }

  PawnTable::Data mHero;
  AudioSource* mRunner = nullptr;
  // The calls share this handle, which is how a new line finds the one still running and stops it.
  RoutineHandle mSlot;
};

TEST_F(PawnDialogueVoiceTest, ASecondLineOnTheSlotStopsTheFirstAndMutedLinesStaySilent) {
  int starts = 0;
  int ends = 0;
  // Voice-overs are off: a mutable line does not play, a dialogue line does.
  EXPECT_EQ(Play(true, &starts, &ends), "");
  EXPECT_FALSE(mSlot.IsRunning());
  (void)Play(false, &starts, &ends);
  ASSERT_TRUE(mSlot.IsRunning());
  // The group and clip load over some number of frames, so this steps until the line starts, with
  // a limit that turns a hang into a failure.
  for (int i = 0; i < 100 && starts == 0; ++i) Steps(1);
  ASSERT_EQ(starts, 1);
  const std::string first = PawnVoiceHelper::clipIndex();
  // The generator is not scripted here, so either line may come up.
  EXPECT_TRUE(first == "1" || first == "2") << first;
  ASSERT_NE(PawnVoiceHelper::clipIndex(), "");
  ASSERT_NE(PawnVoiceHelper::clip(), nullptr);

  // The group is loaded now: the next line picks at once and names its clip; the first
  // line's end never comes.
  Steps(4);
  const std::string second = Play(false, &starts, &ends);
  EXPECT_EQ(second, PawnVoiceHelper::clipIndex());
  // The first line was cut off 4 steps, a quarter second, into its one second. These 40 steps, 2.5
  // s, are enough for both to have ended, so a first line left running would bring ends to 2.
  Steps(40);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(ends, 1) << "only the second line ends";

  // A row naming no group reports it and lets the clip go.
  int missing = 0;
  mHero.mVoiceOverAssetName.clear();
  (void)Play(false, &starts, &ends, &missing);
  // Checked with no step in between, so the report has to come during the call itself.
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(PawnVoiceHelper::clip(), nullptr);
}

// The asset-bundle manager over real bundle files in temporary streaming-assets and
// persistent folders: the copy chosen per bundle, list reading, requests served
// through dependency chains and cycles in their frames, callbacks, scenes, binders,
// teardown, and the bundle update against a loopback server, with its refusals and
// interruptions.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/ABM.h"
#include "core/AssetBinderAudio.h"
#include "core/AssetBinderGameObject.h"
#include "core/AssetBinderTexture.h"
#include "platform/AppFolders.h"
#include "platform/AssetBundleManifest.h"
#include "platform/AssetBundleWriter.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Crc32.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Http.h"
#include "platform/HttpDownload.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Sprite.h"
#include "platform/TemplateAsset.h"
#include "platform/Texture2D.h"
#include "platform/Time.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using WriterAsset = AssetBundleWriter::Asset;
using Manifest = std::vector<AssetBundleManifest::Bundle>;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A bundle holding one text "id" with the given content.
std::string TextBundle(const std::string& content) {
  return *AssetBundleWriter::Encode({{"id", AssetType::Text, content}});
}

std::string ListLine(const std::string& path, int version, const std::string& bytes) {
  return path + "\t" + std::to_string(version) + "\t" + std::to_string(bytes.size()) + "\t" +
         AssetBundleWriter::Hash128(bytes) + "\n";
}

std::vector<std::string> Messages(const LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& entry : log.Entries()) out.push_back(entry.message);
  return out;
}

// Messages of the log that start with the prefix, in order.
std::vector<std::string> Starting(const LogCapture& log, std::string_view prefix) {
  std::vector<std::string> out;
  for (const auto& entry : log.Entries())
    if (entry.message.starts_with(prefix)) out.push_back(entry.message);
  return out;
}

bool HasTemporaries(const fs::path& folder) {
  std::error_code ec;
  for (const auto& item : fs::recursive_directory_iterator(folder, ec))
    if (item.path().string().ends_with(Http::kTemporarySuffix)) return true;
  return false;
}

class ABMTest : public ::testing::Test {
 protected:
  void SetUp() override { UseFolders("run"); }
  void TearDown() override {
    ABM::Clear();
    AppFolders::Reset();
    Time::SetTimeScale(1.0f);
  }

  // Fresh streaming-assets and persistent folders under the temporary one.
  void UseFolders(const std::string& name) {
    mInternal = fs::path(mTemp.path()) / name / "streaming";
    mExternal = fs::path(mTemp.path()) / name / "persistent";
    fs::create_directories(mInternal);
    fs::create_directories(mExternal);
    AppFolders::SetStreamingAssetsPath(mInternal.string());
    AppFolders::SetPersistentDataPath(mExternal.string());
  }

  void WriteManifest(const fs::path& root, const Manifest& bundles) {
    auto manifest = AssetBundleManifest::FromBundles(bundles, "test");
    ASSERT_TRUE(manifest);
    WriteFile(root / "streamingassets",
              *AssetBundleWriter::Encode({{"AssetBundleManifest", AssetType::DataAsset, manifest->ToJson()}}));
  }

  // Bundles of one text each, listed internally in the given order, with a manifest.
  void InternalBundles(const std::vector<std::string>& names, const Manifest& manifest) {
    std::string list;
    for (const std::string& name : names) {
      const std::string bytes = TextBundle(name + " internal");
      WriteFile(mInternal / name, bytes);
      list += ListLine(name, 1, bytes);
    }
    WriteFile(mInternal / "list.txt", list);
    WriteManifest(mInternal, manifest);
  }

  // A new manager (the previous one destroyed), started up.
  ABM* StartManager() {
    if (mManagerObject) Object::DestroyImmediate(mManagerObject.Get());
    GameObject* object = GameObject::Create("Managers");
    mManagerObject = object;
    ABM* manager = object->AddComponent<ABM>();
    ABM::StartUp();
    return manager;
  }

  // Bundles "fine", "broken" (not a bundle) and "needs" (on broken), and a started
  // manager; returns the bytes broken would have had.
  std::string StartWithBrokenDependency() {
    InternalBundles({"broken", "fine"}, {{"broken", {}}, {"fine", {}}, {"needs", {"broken"}}});
    std::string good = ReadFile(mInternal / "broken");
    WriteFile(mInternal / "broken", "not a bundle");
    const std::string bytes = TextBundle("needs");
    WriteFile(mInternal / "needs", bytes);
    WriteFile(mInternal / "list.txt", ReadFile(mInternal / "list.txt") + ListLine("needs", 1, bytes));
    ABM::Clear();
    StartManager();
    return good;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) mEngine.Step(1.0f / 60.0f);
  }

  TempFolder mTemp{"abm"};
  fs::path mInternal;
  fs::path mExternal;
  Engine mEngine;
  Ref<GameObject> mManagerObject;
};

// ---- Lists and the copy in use ------------------------------------------------------

TEST_F(ABMTest, ExternalCopyIsUsedOnlyAtAGreaterVersionWithItsFile) {
  struct Case {
    const char* what;
    int internalVersion;  // 0: not listed
    int externalVersion;  // 0: not listed
    bool externalFile;
    bool usesExternal;
  };
  const std::vector<Case> cases = {
      {"external newer", 3, 4, true, true},          {"same version", 3, 3, true, false},
      {"external file missing", 3, 4, false, false}, {"external older", 3, 2, true, false},
      {"only external", 0, 1, true, true},           {"only internal", 3, 0, false, false},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ABM::Clear();
    UseFolders("case" + std::to_string(run++));
    const std::string internalBytes = TextBundle("internal");
    const std::string externalBytes = TextBundle("external");
    WriteFile(mInternal / "tables", internalBytes);
    WriteFile(mInternal / "list.txt", c.internalVersion ? ListLine("tables", c.internalVersion, internalBytes) : "");
    if (c.externalVersion) WriteFile(mExternal / "list.txt", ListLine("tables", c.externalVersion, externalBytes));
    if (c.externalFile) WriteFile(mExternal / "tables", externalBytes);

    LogCapture log;
    StartManager();
    auto proxy = ABM::Get("tables");
    ASSERT_TRUE(proxy);
    EXPECT_EQ(!proxy->mInternal, c.usesExternal);
    EXPECT_EQ(log.Contains("using external tables"), c.usesExternal);
    auto text = ABM::Load<TextAsset>("tables", "id");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), c.usesExternal ? "external" : "internal");
  }
}

TEST_F(ABMTest, ListReadingStopsAtTheFirstEmptyOrMalformedLine) {
  const std::string hash(32, 'a');
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> paths;
  };
  const std::vector<Case> cases = {
      {"third line empty", "a 1 10 " + hash + "\nb\t2\t10\t" + hash + "\n\nc 1 10 " + hash + "\n", {"a", "b"}},
      {"runs of blanks and CRLF", "a  \t 1 10 " + hash + " 7\r\nb 1 10 " + hash + "\r\n", {"a", "b"}},
      {"fewer than four fields", "a 1 10 " + hash + "\nb 1 10\nc 1 10 " + hash + "\n", {"a"}},
      {"version not a number", "a 1 10 " + hash + "\nb v2 10 " + hash + "\n", {"a"}},
      {"version out of range", "a 2147483648 10 " + hash + "\n", {}},
      {"negative size", "a 1 -10 " + hash + "\n", {}},
      {"fifth field not a number", "a 1 10 " + hash + "\nb 1 10 " + hash + " x\nc 1 10 " + hash + "\n", {"a"}},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "a -1 0 " +
           hash + "\n",
       {"a"}},
      {"no final line break", "a 1 10 " + hash, {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> paths;
    for (const auto& info : ABM::ParseList(c.text)) paths.push_back(info.mPath);
    EXPECT_EQ(paths, c.paths);
  }
  auto entries = ABM::ParseList("a -1 18446744073709551615 " + std::string(32, 'F') + " 4294967295\nb 1 1 xyz\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].mVersion, -1);
  EXPECT_EQ(entries[0].mSize, UINT64_MAX);
  EXPECT_EQ(entries[0].mHash, std::string(32, 'f'));
  EXPECT_EQ(entries[0].mCRC, UINT32_MAX);
  EXPECT_TRUE(entries[0].mHasCRC);
  EXPECT_EQ(entries[1].mHash, std::string(32, '0'));  // an unreadable hash reads as zero
  EXPECT_FALSE(entries[1].mHasCRC);
}

TEST_F(ABMTest, StartUpLogsAndLooksUpLowerCasedPaths) {
  const std::string bytes = TextBundle("hi");
  for (const char* name : {"tables", "Caps", "ui/popup"}) WriteFile(mInternal / name, bytes);
  WriteFile(mInternal / "list.txt", ListLine("tables", 3, bytes) + ListLine("Caps", 1, bytes) +
                                        ListLine("ui/popup", 1, bytes) + ListLine("tables", 9, bytes) +
                                        ListLine("../outside", 1, bytes));
  WriteManifest(mInternal, {{"tables", {}}, {"ui/popup", {"tables"}}});
  LogCapture log;
  StartManager();
  const std::string external = mExternal.string() + "/list.txt";
  EXPECT_EQ(Messages(log), (std::vector<std::string>{
                               "read internal bundle tables, 3",
                               "read internal bundle Caps, 1",
                               "read internal bundle ui/popup, 1",
                               "read internal bundle tables, 9",
                               "internal list: bundle \"tables\" listed again, the first entry kept",
                               "read internal bundle ../outside, 1",
                               "internal list: refused bundle path \"../outside\"",
                               "external list at " + external + " status False",
                               "bundle: ui/popup, dependent on: tables",
                           }));
  EXPECT_EQ(ABM::Get("tables")->mInfo.mVersion, 3);
  EXPECT_TRUE(ABM::Load<TextAsset>("TABLES", "id"));
  EXPECT_TRUE(ABM::Load<TextAsset>("UI/Popup", "id"));
  EXPECT_TRUE(ABM::Get("Caps"));                     // listed with capitals: exact lookup finds it
  EXPECT_FALSE(ABM::Load<TextAsset>("Caps", "id"));  // lower-cased lookups never do
  EXPECT_FALSE(ABM::Prepare<TextAsset>("Caps", "id"));
  EXPECT_FALSE(ABM::Get("../outside"));
  EXPECT_FALSE(ABM::Load<TextAsset>("tables", ""));
  EXPECT_FALSE(ABM::Load<TextAsset>("nowhere", "id"));
  EXPECT_FALSE(ABM::Load<TextAsset>("tables", "missing"));
}

// Load logs an asset its bundle lacks; TryLoad leaves that to the caller and still
// logs a bundle that does not open.
TEST_F(ABMTest, TryLoadLogsNoMissingAssetButStillABrokenBundle) {
  const std::string bytes = TextBundle("hi");
  WriteFile(mInternal / "tables", bytes);
  WriteFile(mInternal / "broken", "not a bundle");
  WriteFile(mInternal / "list.txt", ListLine("tables", 1, bytes) + ListLine("broken", 1, bytes));
  StartManager();
  {
    LogCapture log;
    EXPECT_FALSE(ABM::Load<TextAsset>("tables", "missing"));
    EXPECT_EQ(Messages(log), (std::vector<std::string>{"AssetBundle \"tables\" has no asset \"missing\""}));
  }
  {
    LogCapture log;
    EXPECT_FALSE(ABM::TryLoad<TextAsset>("tables", "missing"));
    EXPECT_FALSE(ABM::TryLoad<TextAsset>("nowhere", "id"));
    ASSERT_TRUE(ABM::TryLoad<TextAsset>("TABLES", "id"));
    EXPECT_EQ(ABM::TryLoad<TextAsset>("tables", "id")->text(), "hi");
    EXPECT_TRUE(Messages(log).empty());
    EXPECT_FALSE(ABM::TryLoad<TextAsset>("broken", "id"));
    EXPECT_FALSE(Messages(log).empty());
  }
}

TEST_F(ABMTest, MissingListsAndManifestLeaveWhatRemains) {
  // No internal list: external entries only, and no manifest bundle anywhere.
  const std::string bytes = TextBundle("x");
  WriteFile(mExternal / "a", bytes);
  WriteFile(mExternal / "list.txt", ListLine("a", 1, bytes));
  LogCapture log;
  StartManager();
  EXPECT_TRUE(log.Contains("cannot read"));
  ASSERT_TRUE(ABM::Get("a"));
  EXPECT_TRUE(ABM::Get("a")->mDependencies.empty());
  // A request is served once its own bundle is open.
  auto request = ABM::Prepare<TextAsset>("a", "id");
  Step(3);
  EXPECT_TRUE(request->finished());
}

// ---- Requests -----------------------------------------------------------------------

TEST_F(ABMTest, ThreeDeepChainIsServedInTheFramesItsListOrderGives) {
  struct Case {
    std::vector<std::string> listOrder;
    int begunFrame;
    int calledFrame;
  };
  // Each proxy takes its opened bundle in its own turn of the step: with the
  // dependencies listed first, "a" finds them open in the frame they complete.
  for (const Case& c : std::vector<Case>{{{"c", "b", "a"}, 2, 3}, {{"a", "b", "c"}, 3, 4}}) {
    SCOPED_TRACE(c.listOrder.front());
    ABM::Clear();
    UseFolders(c.listOrder.front());
    InternalBundles(c.listOrder, {{"a", {"b"}}, {"b", {"c"}}, {"c", {}}});
    StartManager();
    ASSERT_EQ(ABM::Get("a")->mDependencies.size(), 2u);  // the full set: b and c

    LogCapture log;
    int calledFrame = -1;
    std::string got;
    auto request = ABM::Prepare<TextAsset>("a", "id", {mManagerObject, [&](const std::shared_ptr<Asset>& asset) {
                                                         calledFrame = static_cast<int>(Time::frameCount());
                                                         got = std::static_pointer_cast<TextAsset>(asset)->text();
                                                       }});
    ASSERT_TRUE(request);
    const int start = static_cast<int>(Time::frameCount());
    int begunFrame = -1;
    for (int frame = 1; frame <= 6; ++frame) {
      Step();
      if (begunFrame < 0 && request->hasBegun()) begunFrame = frame;
    }
    EXPECT_EQ(begunFrame, c.begunFrame);
    EXPECT_EQ(calledFrame - start, c.calledFrame);
    EXPECT_EQ(got, "a internal");
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_EQ(
        Starting(log, "Started loading bundle"),
        (std::vector<std::string>{"Started loading bundle a", "Started loading bundle b", "Started loading bundle c"}));
    std::vector<std::string> loaded;
    for (const std::string& name : c.listOrder) loaded.push_back("Bundle loaded. " + name + "/" + name);
    EXPECT_EQ(Starting(log, "Bundle loaded."), loaded);
  }
}

TEST_F(ABMTest, BundlesInACycleOpenOnceAndBecomeReadyTogether) {
  InternalBundles({"a", "b"}, {{"a", {"b"}}, {"b", {"a"}}});
  StartManager();
  LogCapture log;
  auto ra = ABM::Prepare<TextAsset>("a", "id");
  auto rb = ABM::Prepare<TextAsset>("b", "id");
  // Both open in frame 2; b, stepped after a, finds a open then; a finds b next frame.
  Step(3);
  EXPECT_TRUE(rb->finished());
  EXPECT_FALSE(ra->finished());
  Step();
  EXPECT_TRUE(ra->finished());
  EXPECT_EQ(Starting(log, "Started loading bundle"),
            (std::vector<std::string>{"Started loading bundle a", "Started loading bundle b"}));
}

TEST_F(ABMTest, CallbacksRunOnceForTheirLiveOwners) {
  InternalBundles({"a"}, {{"a", {}}});
  StartManager();
  GameObject* owner = GameObject::Create("Owner");
  GameObject* doomed = GameObject::Create("Doomed");
  std::vector<std::string> calls;
  auto note = [&](std::string tag) {
    return [&calls, tag](const std::shared_ptr<Asset>& asset) { calls.push_back(tag + (asset ? "" : " none")); };
  };
  auto first = ABM::Prepare<TextAsset>("a", "id", {owner, note("first")});
  auto second = ABM::Prepare<TextAsset>("A", "id", {owner, note("second")});
  EXPECT_EQ(first, second);  // filed by asset name
  ABM::Prepare<TextAsset>("a", "id", {doomed, note("dead owner")});
  ABM::Prepare<TextAsset>("a", "id", {{}, note("no owner")});
  ABM::Prepare<TemplateAsset>("a", "id", {owner, note("other type")});  // the first request again
  auto missing = ABM::Prepare<TextAsset>("a", "missing", {owner, note("missing")});
  Object::DestroyImmediate(doomed);
  Step(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "other type", "missing none"}));
  EXPECT_TRUE(missing->finished());
  EXPECT_FALSE(missing->asset());

  // After completion a new callback runs on the next frame, once.
  calls.clear();
  ABM::Prepare<TextAsset>("a", "id", {owner, note("late")});
  EXPECT_TRUE(calls.empty());
  Step();
  EXPECT_EQ(calls, std::vector<std::string>{"late"});
  Step(2);
  EXPECT_EQ(calls, std::vector<std::string>{"late"});
}

TEST_F(ABMTest, UnlistedDependenciesAreIgnoredAndLoadOpensNoDependency) {
  InternalBundles({"a", "b"}, {{"a", {"z", "b"}}, {"b", {}}, {"z", {}}});
  StartManager();
  ASSERT_EQ(ABM::Get("a")->mDependencies.size(), 1u);  // z is not listed
  auto text = ABM::Load<TextAsset>("a", "id");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "a internal");
  EXPECT_FALSE(ABM::Get("b")->mBundle);
  // A request on the open bundle opens the listed dependency, then is served.
  auto request = ABM::Prepare<TextAsset>("a", "id");
  Step(4);
  EXPECT_TRUE(request->finished());
  EXPECT_TRUE(ABM::Get("b")->mBundle);
}

TEST_F(ABMTest, ABundleThatFailsToOpenKeepsItsRequestsWaitingAndOthersGoOn) {
  StartWithBrokenDependency();
  LogCapture log;
  auto broken = ABM::Prepare<TextAsset>("broken", "id");
  auto needs = ABM::Prepare<TextAsset>("needs", "id");
  auto fine = ABM::Prepare<TextAsset>("fine", "id");
  Step(10);
  EXPECT_TRUE(fine->finished());
  EXPECT_FALSE(broken->hasBegun());
  EXPECT_FALSE(needs->hasBegun());                                      // its dependency never opened
  EXPECT_EQ(Starting(log, "Bundle broken failed to open").size(), 1u);  // not retried every frame
}

// Once every request is served or stuck, the steps that follow still see what
// changes them: a callback added straight to a served request, a stuck bundle that
// opens through Load.
TEST_F(ABMTest, ServedAndStuckRequestsWakeForLaterCallbacksAndOpens) {
  const std::string good = StartWithBrokenDependency();
  GameObject* owner = GameObject::Create("Owner");
  std::vector<std::string> calls;
  auto fine = ABM::Prepare<TextAsset>("fine", "id");
  auto needs = ABM::Prepare<TextAsset>(
      "needs", "id", {owner, [&](const std::shared_ptr<Asset>& a) { calls.push_back(a ? "needs" : "none"); }});
  Step(10);
  ASSERT_TRUE(fine->finished());
  ASSERT_FALSE(needs->hasBegun());

  fine->AddCallback({owner, [&](const std::shared_ptr<Asset>& a) { calls.push_back(a ? "fine" : "none"); }});
  Step();
  EXPECT_EQ(calls, std::vector<std::string>{"fine"});

  WriteFile(mInternal / "broken", good);
  ASSERT_TRUE(ABM::Load<TextAsset>("broken", "id"));  // opens the stuck dependency now
  Step(4);
  EXPECT_TRUE(needs->finished());
  EXPECT_EQ(calls, (std::vector<std::string>{"fine", "needs"}));
}

TEST_F(ABMTest, ScenesLoadFromBundlesThroughPrepareLevel) {
  const std::string bytes =
      *AssetBundleWriter::Encode({{"Arena", AssetType::Scene, R"({"roots": [{"name": "Floor"}]})"}});
  WriteFile(mInternal / "stage", bytes);
  WriteFile(mInternal / "list.txt", ListLine("stage", 1, bytes));
  StartManager();
  LogCapture log;
  auto request = ABM::PrepareLevel("Stage", "Arena", true);
  auto lacking = ABM::PrepareLevel("stage", "Nowhere", true);
  ASSERT_TRUE(request);
  EXPECT_FALSE(ABM::PrepareLevel("nowhere", "Arena", true));
  Step(2);  // opened, begun
  EXPECT_TRUE(request->hasBegun());
  EXPECT_FALSE(request->finished());
  EXPECT_EQ(request->progress(), 0.0f);
  Step();  // the scene load completes in the next frame's phase 4
  EXPECT_TRUE(request->finished());
  EXPECT_EQ(request->progress(), 1.0f);
  EXPECT_FALSE(request->asset());
  Scene* arena = SceneManager::GetSceneByName("Arena");
  ASSERT_TRUE(arena);
  EXPECT_EQ(arena->GetRootGameObjects()[0]->name(), "Floor");
  // A scene the bundle lacks begins once, is logged once, and never finishes.
  Step(3);
  EXPECT_TRUE(lacking->hasBegun());
  EXPECT_FALSE(lacking->finished());
  EXPECT_EQ(Starting(log, "RequestLevel has begun loading scene.").size(), 2u);
  EXPECT_EQ(Starting(log, "AssetBundle \"stage\" has no scene").size(), 1u);
}

TEST_F(ABMTest, BindersAttachTheAssetWhenItArrives) {
  const std::string bytes = *AssetBundleWriter::Encode({
      {"Crate", AssetType::Template, R"({"name": "Crate", "children": [{"name": "Lid"}]})"},
      {"Ping", AssetType::AudioClip, R"({"length": 2.5})"},
  });
  WriteFile(mInternal / "props", bytes);
  WriteFile(mInternal / "list.txt", ListLine("props", 1, bytes));
  StartManager();

  GameObject* shelf = GameObject::Create("Shelf");
  shelf->SetLayer(5);
  AssetBinderGameObject* binder = ABM::Bind("props", "Crate", &shelf->transform(), {1, 2, 3});
  ASSERT_TRUE(binder);
  EXPECT_TRUE(binder->mRequest);
  EXPECT_EQ(shelf->childCount(), 0);
  Step(3);
  ASSERT_EQ(shelf->childCount(), 1);
  GameObject* crate = shelf->GetChild(0);
  EXPECT_EQ(crate->name(), "Crate(Clone)");
  EXPECT_EQ(crate->layer(), 5);
  EXPECT_EQ(crate->Find("Lid")->layer(), 5);
  EXPECT_EQ(crate->transform().localPosition(), glm::vec3(1, 2, 3));
  // Binding again reuses the binder and adds a second instance.
  EXPECT_EQ(ABM::Bind("props", "Crate", &shelf->transform(), {0, 0, 0}), binder);
  Step();
  EXPECT_EQ(shelf->childCount(), 2);
  // An unknown bundle gets no request and binds nothing.
  ABM::Bind("nowhere", "Crate", &shelf->transform(), {0, 0, 0});
  EXPECT_FALSE(binder->mRequest);
  Step(3);
  EXPECT_EQ(shelf->childCount(), 2);

  GameObject* speaker = GameObject::Create("Speaker");
  AudioSource* source = speaker->AddComponent<AudioSource>();
  source->SetClip(std::make_shared<AudioClip>("old", 1.0f));
  AssetBinderAudio* audio = ABM::Bind("props", "Ping", source);
  ASSERT_TRUE(audio);
  EXPECT_FALSE(source->clip());  // cleared and disabled while the clip is requested
  EXPECT_FALSE(source->enabled());
  Step(3);
  ASSERT_TRUE(source->clip());
  EXPECT_EQ(source->clip()->name(), "Ping");
  EXPECT_TRUE(source->enabled());
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(ABMTest, TextureBindersShowTheTextureOnTheirRawImage) {
  const std::vector<uint8_t> pixels(2 * 2 * 4, 200);
  const std::string png = Texture2D::EncodePng(2, 2, pixels.data());
  const std::string bytes = *AssetBundleWriter::Encode({
      {"banner%2Fdawn.png", AssetType::Texture, png},
      {"banner%2Fbroken.png", AssetType::Texture, "not a png"},
      {"notes", AssetType::Text, "text"},
  });
  WriteFile(mInternal / "pictures", bytes);
  WriteFile(mInternal / "list.txt", ListLine("pictures", 1, bytes));
  StartManager();

  struct Case {
    const char* bundle;
    const char* texture;
    bool autoEnable;
    bool shown;  // the image enabled with the texture
  };
  for (const Case c : {Case{"pictures", "banner/dawn", true, true}, Case{"pictures", "banner/dawn", false, false},
                       Case{"pictures", "banner/broken", true, false}, Case{"pictures", "notes", true, false},
                       Case{"pictures", "../pictures", true, false}, Case{"elsewhere", "banner/dawn", true, false}}) {
    GameObject* frame = GameObject::Create("Frame");
    (void)frame->AddComponent<RectTransform>();
    auto* image = frame->AddComponent<RawImage>();
    image->SetEnabled(false);
    frame->AddComponent<AssetBinderTexture>()->autoEnable = c.autoEnable;
    ASSERT_NE(ABM::Bind(c.bundle, c.texture, image), nullptr) << c.texture;
    Step(3);
    EXPECT_EQ(image->enabled(), c.shown) << c.bundle << " " << c.texture << " " << c.autoEnable;
    const bool bound = image->texture() == c.texture;
    EXPECT_EQ(bound, c.shown || (!c.autoEnable && std::string(c.texture) == "banner/dawn")) << c.texture;
    Object::DestroyImmediate(frame);
  }
  const Texture2D* registered = SpriteAtlas::FindTexture("banner/dawn");
  ASSERT_NE(registered, nullptr) << "registered by its name for the renderer";
  EXPECT_EQ(registered->width(), 2);
  EXPECT_EQ(ABM::Bind("pictures", "banner/dawn", static_cast<RawImage*>(nullptr)), nullptr);
}

TEST_F(ABMTest, DestroyingTheManagerUnloadsEveryBundleAndItsAssets) {
  InternalBundles({"a", "b"}, {{"a", {"b"}}, {"b", {}}});
  StartManager();
  std::weak_ptr<TextAsset> loaded = ABM::Load<TextAsset>("b", "id");
  auto request = ABM::Prepare<TextAsset>("a", "id");
  Step(3);
  ASSERT_TRUE(request->finished());
  EXPECT_FALSE(loaded.expired());                                 // the open bundle holds what was loaded from it
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 3u);  // a, b and the manifest
  std::shared_ptr<ABM::ABProxy> proxy = ABM::Get("a");
  request.reset();
  Object::DestroyImmediate(mManagerObject.Get());
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  EXPECT_TRUE(loaded.expired());
  EXPECT_FALSE(proxy->mBundle);
  EXPECT_TRUE(proxy->mRequests.empty());
  EXPECT_FALSE(ABM::Get("a"));
  EXPECT_FALSE(ABM::Instance);
}

TEST_F(ABMTest, StartUpAgainReadsTheListsAnewAndReopensBundles) {
  InternalBundles({"a"}, {{"a", {}}});
  StartManager();
  ASSERT_TRUE(ABM::Load<TextAsset>("a", "id"));
  // A return to the entrance: a new manager wakes before the old one is destroyed.
  GameObject* next = GameObject::Create("Managers");
  (void)next->AddComponent<ABM>();
  Object::DestroyImmediate(mManagerObject.Get());
  mManagerObject = next;
  ABM::StartUp();
  auto text = ABM::Load<TextAsset>("a", "id");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "a internal");
  auto request = ABM::Prepare<TextAsset>("a", "id");
  Step(3);
  EXPECT_TRUE(request->finished());
}

// ---- The bundle update --------------------------------------------------------------

// Serves /x86/<path> from a table; a stalled reply sends half its body and waits.
class ABMUpdateTest : public ABMTest {
 protected:
  struct Reply {
    int status = 200;
    std::string body;
    bool stall = false;
  };

  void SetUp() override {
    ABMTest::SetUp();
    mServer.server().Get(R"(/x86/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      Reply reply;
      {
        std::lock_guard lock(mMutex);
        auto it = mReplies.find(req.matches[1].str());
        if (it == mReplies.end()) {
          res.status = 404;
          return;
        }
        reply = it->second;
      }
      res.status = reply.status;
      if (!reply.stall) {
        res.set_content(reply.body, "application/octet-stream");
        return;
      }
      auto body = std::make_shared<std::string>(reply.body);
      res.set_content_provider(body->size(), "application/octet-stream",
                               [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset == 0) {
                                   sink.write(body->data(), body->size() / 2);
                                   return true;
                                 }
                                 mServer.Signal();
                                 mServer.WaitReleased();
                                 return false;
                               });
    });
    ABM::SetServer(mServer.Url("/"));
  }

  void Serve(const std::string& path, Reply reply) {
    std::lock_guard lock(mMutex);
    mReplies[path] = std::move(reply);
  }
  // A bundle and its manifest file on the server.
  void ServeBundle(const std::string& path, const std::string& bytes) {
    Serve(path, {200, bytes});
    Serve(path + ".manifest", {200, "manifest of " + path});
  }

  // Installed: internal a v3 and b v1; the server's list gives what the test wants.
  void InstallShipped() {
    mA3 = TextBundle("a3");
    mB1 = TextBundle("b1");
    WriteFile(mInternal / "a", mA3);
    WriteFile(mInternal / "b", mB1);
    WriteFile(mInternal / "list.txt", ListLine("a", 3, mA3) + ListLine("b", 1, mB1));
    WriteManifest(mInternal, {{"a", {}}, {"b", {}}});
  }

  // Runs the check, then ticks until finished or failed. Returns the last tick.
  bool RunUpdate(ABM* manager, int maxFrames = 3000) {
    RoutineHandle check = manager->StartRoutine(ABM::CheckVersion());
    for (int i = 0; i < maxFrames && check.IsRunning(); ++i) Pump();
    if (ABM::versionStatus() != ABM::VersionStatus::Checking) return false;
    for (int i = 0; i < maxFrames; ++i) {
      if (!ABM::TickDownload()) return false;
      if (ABM::downloadInfo().mFinished) return true;
      Pump();
    }
    return false;
  }
  // One frame, then, while downloads run, a wait until one of them moves on.
  void Pump() {
    Step();
    if (!HttpDownload::WaitForActivity(30000)) ADD_FAILURE() << "no download moved on within 30 s";
  }

  std::mutex mMutex;
  std::map<std::string, Reply> mReplies;
  std::string mA3, mB1;
  LoopbackHttpServer mServer;
};

TEST_F(ABMUpdateTest, NewerBundlesAreDownloadedListedAndUsedNextStart) {
  InstallShipped();
  const std::string a4 = TextBundle("a4 is longer");
  const std::string c1 = TextBundle("c1");
  Serve("list.txt", {200, ListLine("a", 4, a4) + ListLine("b", 1, mB1) + ListLine("c", 1, c1)});
  ServeBundle("a", a4);
  ServeBundle("c", c1);
  // Left by a download a killed process never finished.
  WriteFile(mExternal / "a.4242.0.download", "half");
  ABM* manager = StartManager();

  LogCapture log;
  ASSERT_TRUE(RunUpdate(manager));
  const auto& info = ABM::downloadInfo();
  EXPECT_EQ(info.mNumFiles, 2);  // b is current
  EXPECT_EQ(info.mTotalSize, a4.size() + c1.size());
  EXPECT_EQ(info.mTotalDownloaded, info.mTotalSize);
  EXPECT_EQ(ABM::versionStatus(), ABM::VersionStatus::Checking);
  const std::string host = "127.0.0.1:" + std::to_string(mServer.port()) + "/x86/";
  EXPECT_EQ(Starting(log, "Start downloading"),
            (std::vector<std::string>{"Start downloading " + host + "a", "Start downloading " + host + "c"}));

  ABM::FinishDownload();
  EXPECT_EQ(ABM::versionStatus(), ABM::VersionStatus::Ready);
  EXPECT_EQ(ReadFile(mExternal / "a"), a4);
  EXPECT_EQ(ReadFile(mExternal / "a.manifest"), "manifest of a");
  EXPECT_EQ(ReadFile(mExternal / "c"), c1);
  EXPECT_FALSE(HasTemporaries(mExternal));
  EXPECT_EQ(ReadFile(mExternal / "list.txt"), ListLine("a", 4, a4) + ListLine("b", 1, mB1) + ListLine("c", 1, c1));
  EXPECT_FALSE(ABM::Get("a")->mInternal);

  // The next start uses the downloaded copies (the shipped manifest stands in).
  LogCapture next;
  StartManager();
  EXPECT_TRUE(next.Contains("using external a"));
  EXPECT_TRUE(next.Contains("using external c"));
  EXPECT_EQ(ABM::Load<TextAsset>("a", "id")->text(), "a4 is longer");
  EXPECT_EQ(ABM::Load<TextAsset>("b", "id")->text(), "b1");
}

TEST_F(ABMUpdateTest, UnsafePathsInTheServersListAreRefusedBeforeAnyWrite) {
  InstallShipped();
  const std::string bytes = TextBundle("evil");
  ABM* manager = StartManager();
  for (const std::string path : {"../evil", "/tmp/evil", "a\\b", "C:/evil", "sub/../../evil", "list.txt", "LIST.TXT",
                                 "bundle-update/a", "Bundle-Update"}) {
    SCOPED_TRACE(path);
    Serve("list.txt", {200, ListLine("a", 4, bytes) + ListLine(path, 1, bytes)});
    ServeBundle("a", bytes);
    LogCapture log;
    EXPECT_FALSE(RunUpdate(manager));
    EXPECT_EQ(ABM::versionStatus(), ABM::VersionStatus::Failed);
    EXPECT_TRUE(log.Contains("bundle update refused: the list names the path"));
    EXPECT_FALSE(ABM::TickDownload());
    EXPECT_TRUE(fs::is_empty(mExternal));  // not even the safe entry was fetched
    EXPECT_FALSE(fs::exists(mExternal.parent_path() / "evil"));
  }
}

TEST_F(ABMUpdateTest, ADownloadOfTheWrongSizeOrChecksumIsDiscarded) {
  InstallShipped();
  // A stored external copy of a at version 3 and its list.
  const std::string stored = TextBundle("a3 stored");
  WriteFile(mExternal / "a", stored);
  const std::string storedList = ListLine("a", 3, stored);
  WriteFile(mExternal / "list.txt", storedList);
  const std::string a4 = TextBundle("a4");
  const std::string line = ListLine("a", 4, a4);
  const std::string crc = std::to_string(Crc32::Of(a4));
  struct Case {
    const char* what;
    std::string list;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"longer than listed", "a\t4\t" + std::to_string(a4.size() - 1) + "\t" + std::string(32, '0') + "\n",
       "the body is longer than"},
      {"shorter than listed", "a\t4\t" + std::to_string(a4.size() + 5) + "\t" + std::string(32, '0') + "\n",
       "expected " + std::to_string(a4.size() + 5)},
      {"wrong CRC", line.substr(0, line.size() - 1) + "\t" + std::to_string(Crc32::Of(a4) ^ 1) + "\n",
       "differs from the listed"},
  };
  ABM* manager = StartManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Serve("list.txt", {200, c.list});
    ServeBundle("a", a4);
    LogCapture log;
    EXPECT_FALSE(RunUpdate(manager));
    EXPECT_EQ(ABM::versionStatus(), ABM::VersionStatus::Failed);
    EXPECT_TRUE(log.Contains(c.error)) << ::testing::PrintToString(Messages(log));
    EXPECT_EQ(ReadFile(mExternal / "a"), stored);
    EXPECT_EQ(ReadFile(mExternal / "list.txt"), storedList);
    EXPECT_FALSE(HasTemporaries(mExternal));
    // Finishing a failed update reports the failure and leaves the list alone.
    ABM::FinishDownload();
    EXPECT_EQ(ABM::versionStatus(), ABM::VersionStatus::Failed);
    EXPECT_EQ(ReadFile(mExternal / "list.txt"), storedList);
  }
  // The right CRC passes.
  Serve("list.txt", {200, line.substr(0, line.size() - 1) + "\t" + crc + "\n"});
  EXPECT_TRUE(RunUpdate(manager));
  ABM::FinishDownload();
  EXPECT_EQ(ReadFile(mExternal / "a"), a4);
}

TEST_F(ABMUpdateTest, AnUpdateInterruptedBetweenOrWithinFilesLeavesWholeFilesAndTheOldList) {
  InstallShipped();
  const std::string a4 = TextBundle("a4");
  const std::string b2 = TextBundle("b2");
  Serve("list.txt", {200, ListLine("a", 4, a4) + ListLine("b", 2, b2)});
  ServeBundle("a", a4);
  Serve("b", {500, "server error"});
  Serve("b.manifest", {200, "m"});
  ABM* manager = StartManager();

  // The download fails between files: a is whole but only staged, b never written,
  // the list not rewritten.
  LogCapture log;
  EXPECT_FALSE(RunUpdate(manager));
  EXPECT_TRUE(log.Contains("download of b failed: HTTP status 500"));
  EXPECT_EQ(ReadFile(mExternal / "bundle-update" / "a"), a4);
  EXPECT_FALSE(fs::exists(mExternal / "a"));
  EXPECT_FALSE(fs::exists(mExternal / "b"));
  EXPECT_FALSE(fs::exists(mExternal / "list.txt"));
  EXPECT_FALSE(HasTemporaries(mExternal));
  // Started again, the manager reads the lists it has: the shipped copies.
  StartManager();
  EXPECT_TRUE(ABM::Get("a")->mInternal);
  EXPECT_EQ(ABM::Load<TextAsset>("b", "id")->text(), "b1");

  // Now the process "dies" with b half received: whatever instant it stops at,
  // the files in place are whole and the list is the old one.
  Serve("b", {200, b2, true});
  manager = ABM::Instance.Get();
  RoutineHandle check = manager->StartRoutine(ABM::CheckVersion());
  for (int i = 0; i < 2000 && check.IsRunning(); ++i) Pump();
  bool stalled = false;
  for (int i = 0; i < 3000; ++i) {
    ASSERT_TRUE(ABM::TickDownload());
    // Checked before pumping: once b stalls, no download moves on until the release.
    stalled = HasTemporaries(mExternal) && ABM::downloadInfo().mTotalDownloaded > a4.size();
    if (stalled) break;
    Pump();
  }
  ASSERT_TRUE(stalled);
  EXPECT_EQ(ReadFile(mExternal / "bundle-update" / "a"), a4);
  EXPECT_FALSE(fs::exists(mExternal / "a"));
  EXPECT_FALSE(fs::exists(mExternal / "b"));
  EXPECT_FALSE(fs::exists(mExternal / "list.txt"));
  ABM::Clear();  // stops the downloads as a dying process would
  EXPECT_FALSE(fs::exists(mExternal / "b"));
  mServer.Release();
}

// An earlier update left a v4 and b v2 in the persistent folder; the server now has
// a v5, b v3 and a new c. The run is killed after each download and after each step
// of FinishDownload's switch: the next start uses either the whole old set or the
// whole new one, each file the size its list says, and a later update completes.
TEST_F(ABMUpdateTest, AnUpdateKilledAtAnyStepLeavesAConsistentSetAndALaterUpdateCompletes) {
  const std::map<std::string, std::string> oldSet = {{"a", TextBundle("a4")}, {"b", TextBundle("b2 longer")}};
  const std::map<std::string, std::string> newSet = {
      {"a", TextBundle("a5 is longest")}, {"b", TextBundle("b3")}, {"c", TextBundle("c1")}};
  const std::string newList =
      ListLine("a", 5, newSet.at("a")) + ListLine("b", 3, newSet.at("b")) + ListLine("c", 1, newSet.at("c"));
  const auto install = [&](const std::string& name) {
    ABM::Clear();
    ABM::SetServer(mServer.Url("/"));
    UseFolders(name);
    InstallShipped();
    for (const auto& [path, bytes] : oldSet) WriteFile(mExternal / path, bytes);
    WriteFile(mExternal / "list.txt", ListLine("a", 4, oldSet.at("a")) + ListLine("b", 2, oldSet.at("b")));
  };
  // The texts the started manager serves, after checking each file against its entry.
  const auto used = [&]() {
    std::map<std::string, std::string> texts;
    for (const char* path : {"a", "b", "c"}) {
      auto proxy = ABM::Get(path);
      if (!proxy) continue;
      EXPECT_EQ(fs::file_size(proxy->FilePath()), proxy->mInfo.mSize) << path;
      auto text = ABM::Load<TextAsset>(path, "id");
      texts[path] = text ? text->text() : "(no text)";
    }
    return texts;
  };
  const std::map<std::string, std::string> oldTexts = {{"a", "a4"}, {"b", "b2 longer"}};
  const std::map<std::string, std::string> newTexts = {{"a", "a5 is longest"}, {"b", "b3"}, {"c", "c1"}};
  Serve("list.txt", {200, newList});
  for (const auto& [path, bytes] : newSet) ServeBundle(path, bytes);

  // Then the later update, and the start after it.
  const auto laterUpdateCompletes = [&]() {
    ASSERT_TRUE(RunUpdate(ABM::Instance.Get()));
    ABM::FinishDownload();
    EXPECT_EQ(ABM::versionStatus(), ABM::VersionStatus::Ready);
    StartManager();
    EXPECT_EQ(used(), newTexts);
    EXPECT_EQ(ReadFile(mExternal / "list.txt"), newList);
    EXPECT_FALSE(fs::exists(mExternal / "bundle-update"));
  };

  // Killed after the first and after the second of three downloads.
  for (const std::string last : {"a", "b"}) {
    SCOPED_TRACE("killed after the download of " + last);
    install("download-" + last);
    RoutineHandle check = StartManager()->StartRoutine(ABM::CheckVersion());
    for (int i = 0; i < 2000 && check.IsRunning(); ++i) Pump();
    const fs::path staged = mExternal / "bundle-update" / (last + ".manifest");
    for (int i = 0; i < 3000 && !fs::exists(staged); ++i) {
      ASSERT_TRUE(ABM::TickDownload());
      Pump();
    }
    ASSERT_TRUE(fs::exists(staged));
    ABM::Clear();  // the process dies
    ABM::SetServer(mServer.Url("/"));
    StartManager();
    EXPECT_EQ(used(), oldTexts);
    laterUpdateCompletes();
  }

  // Killed after each step of the switch, until a run is not stopped at all.
  bool finished = false;
  int resumed = 0;
  for (int steps = 0; steps < 20 && !finished; ++steps) {
    SCOPED_TRACE("switch killed after step " + std::to_string(steps));
    install("switch-" + std::to_string(steps));
    ASSERT_TRUE(RunUpdate(StartManager()));
    ABM::StopSwitchAfterSteps(steps);
    ABM::FinishDownload();
    ABM::StopSwitchAfterSteps(-1);
    finished = ABM::versionStatus() == ABM::VersionStatus::Ready;
    ABM::Clear();
    ABM::SetServer(mServer.Url("/"));
    const bool pending = fs::exists(mExternal / "bundle-update" / "list.txt");
    resumed += pending;
    LogCapture log;
    StartManager();
    // The staged list decides: before it the old set, from it on the new one.
    EXPECT_EQ(used(), steps == 0 ? oldTexts : newTexts);
    EXPECT_EQ(log.Contains("finishing the switch an earlier run left"), pending);
    EXPECT_FALSE(fs::exists(mExternal / "bundle-update" / "list.txt"));
    laterUpdateCompletes();
  }
  EXPECT_TRUE(finished);
  EXPECT_GT(resumed, 1);  // stopped with the list staged and some files or none moved
}

TEST_F(ABMUpdateTest, WithoutAServerOrAnAnswerTheCheckEndsAtOnceOrFails) {
  InstallShipped();
  {
    ABM::SetServer("");
    ABM* manager = StartManager();
    LogCapture log;
    manager->StartRoutine(ABM::CheckVersion());
    EXPECT_EQ(Messages(log), std::vector<std::string>{"didn't check assetbundle version"});
    EXPECT_EQ(ABM::versionStatus(), ABM::VersionStatus::Ready);
  }
  ABM::SetServer(mServer.Url("/"));
  ABM* manager = StartManager();
  // An error page is not an empty list.
  LogCapture log;
  EXPECT_FALSE(RunUpdate(manager));
  EXPECT_TRUE(log.Contains("failed: HTTP status 404"));
  EXPECT_EQ(ABM::versionStatus(), ABM::VersionStatus::Failed);

  // No answer: the check gives up after 10 s of unscaled frame time, paused or not.
  Serve("list.txt", {200, ListLine("a", 4, mA3), true});
  Time::SetTimeScale(0.0f);
  RoutineHandle check = manager->StartRoutine(ABM::CheckVersion());
  int frames = 0;
  while (check.IsRunning() && frames < 1000) {
    Step();
    ++frames;
  }
  EXPECT_EQ(ABM::versionStatus(), ABM::VersionStatus::Failed);
  EXPECT_GE(frames, 599);
  EXPECT_LE(frames, 602);
  mServer.Release();
}

}  // namespace

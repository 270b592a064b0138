// Bundles opened at run time: synchronous and asynchronous opens, the refusal of a
// bundle already open, asset loads through FromBytes, asynchronous loads with their
// completion frame and order, unloading, and scenes held by a bundle.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/AssetBundle.h"
#include "platform/AssetBundleWriter.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/TemplateAsset.h"
#include "platform/Time.h"
#include "support/TempFolder.h"

namespace {

using WriterAsset = AssetBundleWriter::Asset;

class AssetBundleRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mPath = mFolder / "ui";
    ASSERT_TRUE(AssetBundleWriter::WriteFile(
        mPath, {{"hello", AssetType::Text, "Hello"},
                {"icon", AssetType::Sprite, "{}"},
                {"Box", AssetType::Template, R"({"name": "Box", "children": [{"name": "Lid"}]})"},
                {"Hall", AssetType::Scene, R"({"roots": [{"name": "Throne"}]})"}}));
  }

  // Frames after which a request made now reports done, stepping up to limit frames.
  template <class Request>
  int FramesUntilDone(const Request& request, int limit = 10) {
    for (int frame = 1; frame <= limit; ++frame) {
      mEngine.Step(1.0f / 60.0f);
      if (request->isDone()) return frame;
    }
    return -1;
  }

  TempFolder mFolder{"bundle-runtime"};
  std::string mPath;
  Engine mEngine;
};

TEST_F(AssetBundleRuntimeTest, OpensOnceAndLoadsAssetsThroughTheirFactories) {
  auto bundle = AssetBundle::LoadFromFile(mPath);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->name(), "ui");
  EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"hello", "icon", "Box", "Hall"}));
  EXPECT_EQ(bundle->GetAllSceneNames(), std::vector<std::string>{"Hall"});

  auto hello = bundle->LoadAsset<TextAsset>("hello");
  ASSERT_TRUE(hello);
  EXPECT_EQ(hello->text(), "Hello");
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("hello"), hello);  // the bundle holds what it loaded
  auto box = bundle->LoadAsset<TemplateAsset>("Box");
  ASSERT_TRUE(box && box->get());
  EXPECT_EQ(box->get()->name(), "Box");
  EXPECT_FALSE(bundle->LoadAsset<TextAsset>("icon"));       // a sprite is not a text
  EXPECT_FALSE(bundle->LoadAsset<TemplateAsset>("hello"));  // nor a text a template
  EXPECT_FALSE(bundle->LoadAsset<TextAsset>("Hello"));      // names compare exactly

  // The same file, however named, is open already.
  {
    LogCapture log;
    EXPECT_FALSE(AssetBundle::LoadFromFile(mFolder / "./ui", "again"));
    EXPECT_TRUE(log.Contains("is already open"));
  }
  EXPECT_FALSE(AssetBundle::LoadFromFile(mFolder / "missing"));
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), std::vector<std::shared_ptr<AssetBundle>>{bundle});

  // Unloading lets go of the loaded assets; a holder keeps its own.
  std::weak_ptr<TemplateAsset> unheld = box;
  box.reset();
  bundle->Unload(true);
  EXPECT_TRUE(unheld.expired());
  EXPECT_EQ(hello->text(), "Hello");
  EXPECT_FALSE(bundle->isOpen());
  EXPECT_FALSE(bundle->LoadAsset<TextAsset>("hello"));
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  auto reopened = AssetBundle::LoadFromFile(mPath, "ui");
  ASSERT_TRUE(reopened);
  EXPECT_NE(reopened->LoadAsset<TextAsset>("hello"), hello);
}

TEST_F(AssetBundleRuntimeTest, AsyncOpenCompletesInPhaseFourAfterTheSetFrames) {
  for (int frames : {1, 3}) {
    SCOPED_TRACE(frames);
    AssetBundle::SetAsyncFrames(frames);
    auto request = AssetBundle::LoadFromFileAsync(mPath, "ui");
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->progress(), 0.0f);
    // Seen from an Update of the completing frame: phase 4 runs before it.
    bool doneAtUpdate = false;
    struct Probe : Component {
      std::function<void()> onUpdate;
      void Update() override { onUpdate(); }
    };
    GameObject* probe = GameObject::Create("Probe");
    const int64_t due = Time::frameCount() + frames;
    probe->AddComponent<Probe>()->onUpdate = [&] {
      if (Time::frameCount() == due) doneAtUpdate = request->isDone();
    };
    EXPECT_EQ(FramesUntilDone(request), frames);
    EXPECT_TRUE(doneAtUpdate);
    ASSERT_TRUE(request->assetBundle());
    EXPECT_EQ(request->progress(), 1.0f);
    Object::DestroyImmediate(probe);

    // A second open of the same file fails when it completes; so does a missing file.
    LogCapture log;
    auto again = AssetBundle::LoadFromFileAsync(mPath);
    auto missing = AssetBundle::LoadFromFileAsync(mFolder / "missing");
    EXPECT_EQ(FramesUntilDone(again), frames);
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(again->assetBundle());
    EXPECT_FALSE(missing->assetBundle());
    EXPECT_TRUE(log.Contains("is already open"));
    request->assetBundle()->Unload(true);
  }
}

// An asynchronous open reads the index when requested, yet reports a faulty file when
// it completes, and reads a file that changed meanwhile again.
TEST_F(AssetBundleRuntimeTest, AsyncOpenReportsFaultsAtCompletionAndReadsAChangedFileAgain) {
  const std::filesystem::path corrupt = mFolder / "corrupt";
  {
    std::ofstream out(corrupt, std::ios::binary);
    out << "JUNKJUNKJUNKJUNK";
  }
  const std::filesystem::path changing = mFolder / "changing";
  ASSERT_TRUE(AssetBundleWriter::WriteFile(changing, {{"old", AssetType::Text, "before"}}));

  LogCapture log;
  auto bad = AssetBundle::LoadFromFileAsync(corrupt);
  auto changed = AssetBundle::LoadFromFileAsync(changing);
  EXPECT_TRUE(log.Entries().empty());
  ASSERT_TRUE(AssetBundleWriter::WriteFile(changing, {{"new", AssetType::Text, "after, and longer"}}));
  mEngine.Step(1.0f / 60.0f);
  ASSERT_TRUE(bad->isDone());
  EXPECT_FALSE(bad->assetBundle());
  EXPECT_TRUE(log.Contains("not a bundle file (bad magic)"));
  ASSERT_TRUE(changed->assetBundle());
  EXPECT_EQ(changed->assetBundle()->GetAllAssetNames(), std::vector<std::string>{"new"});
  EXPECT_EQ(changed->assetBundle()->LoadAsset<TextAsset>("new")->text(), "after, and longer");
}

TEST_F(AssetBundleRuntimeTest, AsyncLoadsCompleteNextFrameInRequestOrder) {
  auto bundle = AssetBundle::LoadFromFile(mPath);
  ASSERT_TRUE(bundle);
  std::vector<std::string> order;
  auto box = bundle->LoadAssetAsync<TemplateAsset>("Box");
  auto hello = bundle->LoadAssetAsync<TextAsset>("hello");
  auto missing = bundle->LoadAssetAsync<TextAsset>("nothing");
  auto wrongType = bundle->LoadAssetAsync<TextAsset>("icon");
  box->OnCompleted([&](const AssetBundleRequest&) { order.push_back("Box"); });
  hello->OnCompleted([&](const AssetBundleRequest& r) {
    order.push_back("hello");
    // Filed while completing: waits for the next frame.
    auto late = bundle->LoadAssetAsync<TextAsset>("hello");
    late->OnCompleted([&](const AssetBundleRequest&) { order.push_back("late"); });
    EXPECT_EQ(r.GetAsset<TextAsset>()->text(), "Hello");
  });
  missing->OnCompleted([&](const AssetBundleRequest& r) { order.push_back(r.asset() ? "missing?" : "missing"); });

  EXPECT_FALSE(hello->isDone());
  mEngine.Step(1.0f / 60.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"Box", "hello", "missing"}));
  EXPECT_TRUE(box->GetAsset<TemplateAsset>());
  EXPECT_FALSE(box->GetAsset<TextAsset>());
  EXPECT_TRUE(wrongType->isDone());
  EXPECT_FALSE(wrongType->asset());
  mEngine.Step(1.0f / 60.0f);
  EXPECT_EQ(order.back(), "late");

  // A callback added after completion runs at once.
  bool ran = false;
  hello->OnCompleted([&](const AssetBundleRequest&) { ran = true; });
  EXPECT_TRUE(ran);

  // A bundle unloaded before the load completes gives nothing.
  auto orphan = bundle->LoadAssetAsync<TextAsset>("hello");
  bundle->Unload(false);
  mEngine.Step(1.0f / 60.0f);
  EXPECT_TRUE(orphan->isDone());
  EXPECT_FALSE(orphan->asset());
}

// Templates loaded asynchronously are parsed when requested; what the completion hands
// over, when and in which order, and what a faulty template logs and when, stay those
// of a parse at completion.
TEST_F(AssetBundleRuntimeTest, AsyncTemplateLoadsKeepTheirCompletionFrameResultAndLog) {
  ASSERT_TRUE(AssetBundleWriter::WriteFile(
      mFolder / "fx", {{"Spark", AssetType::Template, R"({"name": "Spark", "children": [{"name": "Glow"}]})"},
                       {"Broken", AssetType::Template, R"({"name": "Broken", "children": [)"},
                       {"Odd", AssetType::Template, R"({"name": "Odd", "colour": "red"})"},
                       {"Note", AssetType::Text, "not a template"}}));
  auto bundle = AssetBundle::LoadFromFile(mFolder / "fx");
  ASSERT_TRUE(bundle);
  LogCapture log;
  std::vector<std::string> order;
  std::vector<std::shared_ptr<AssetBundleRequest>> requests;
  for (const char* name : {"Broken", "Spark", "Odd", "Note", "Nowhere"}) {
    requests.push_back(bundle->LoadAssetAsync<TemplateAsset>(name));
    requests.back()->OnCompleted([&order, name](const AssetBundleRequest&) { order.push_back(name); });
  }
  EXPECT_TRUE(log.Entries().empty()) << "faults are reported when the loads complete";
  // Loaded at once meanwhile: the completion hands over the object the bundle holds.
  auto held = bundle->LoadAsset<TemplateAsset>("Spark");
  ASSERT_TRUE(held);

  mEngine.Step(1.0f / 60.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"Broken", "Spark", "Odd", "Note", "Nowhere"}));
  EXPECT_FALSE(requests[0]->asset());
  EXPECT_TRUE(log.Contains("Broken: /children/0: malformed JSON"));
  EXPECT_EQ(requests[1]->GetAsset<TemplateAsset>(), held);
  // A template built with a part left out is made, and its fault logged, at completion.
  auto odd = requests[2]->GetAsset<TemplateAsset>();
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->get()->name(), "Odd");
  EXPECT_TRUE(log.Contains("Odd: /colour: unknown key \"colour\""));
  EXPECT_EQ(bundle->LoadAsset<TemplateAsset>("Odd"), odd);
  EXPECT_FALSE(requests[3]->asset());
  EXPECT_TRUE(log.Contains("is a text, not a template"));
  EXPECT_FALSE(requests[4]->asset());
  EXPECT_TRUE(log.Contains("has no asset \"Nowhere\""));

  // Made ahead and not loaded meanwhile: the made template is the one the bundle holds.
  auto glow = bundle->LoadAssetAsync<TemplateAsset>("Spark");
  auto fresh = AssetBundle::LoadFromFile(mPath);  // another bundle, for a template not yet loaded
  ASSERT_TRUE(fresh);
  auto box = fresh->LoadAssetAsync<TemplateAsset>("Box");
  mEngine.Step(1.0f / 60.0f);
  EXPECT_EQ(glow->GetAsset<TemplateAsset>(), held);
  auto boxAsset = box->GetAsset<TemplateAsset>();
  ASSERT_TRUE(boxAsset && boxAsset->get());
  GameObject* boxCopy = Instantiate(boxAsset->get());
  ASSERT_TRUE(boxCopy);
  EXPECT_TRUE(boxCopy->Find("Lid"));
  EXPECT_EQ(fresh->LoadAsset<TemplateAsset>("Box"), boxAsset);

  // A bundle unloaded after the request completes it with nothing, made ahead or not.
  auto orphan = fresh->LoadAssetAsync<TemplateAsset>("Box");
  auto orphanNew = bundle->LoadAssetAsync<TemplateAsset>("Odd");
  fresh->Unload(true);
  bundle->Unload(true);
  mEngine.Step(1.0f / 60.0f);
  EXPECT_TRUE(orphan->isDone());
  EXPECT_FALSE(orphan->asset());
  EXPECT_FALSE(orphanNew->asset());
}

TEST_F(AssetBundleRuntimeTest, ScenesLoadFromTheBundleThroughTheSceneManager) {
  auto bundle = AssetBundle::LoadFromFile(mPath);
  ASSERT_TRUE(bundle);
  auto op = bundle->LoadSceneAsync("Hall", LoadSceneMode::Additive);
  ASSERT_TRUE(op);
  EXPECT_FALSE(SceneManager::GetSceneByName("Hall"));
  mEngine.Step(1.0f / 60.0f);
  ASSERT_TRUE(op->isDone());
  EXPECT_TRUE(op->succeeded());
  Scene* hall = SceneManager::GetSceneByName("Hall");
  ASSERT_TRUE(hall);
  ASSERT_EQ(hall->rootCount(), 1);
  EXPECT_EQ(hall->GetRootGameObjects()[0]->name(), "Throne");

  LogCapture log;
  EXPECT_FALSE(bundle->LoadSceneAsync("hello"));  // a text, not a scene
  EXPECT_FALSE(bundle->LoadSceneAsync("Nowhere"));
  EXPECT_TRUE(log.Contains("has no scene"));
}

TEST_F(AssetBundleRuntimeTest, JsonOutOfRangeGivesNullAssetsAndAFailedSceneLoad) {
  ASSERT_TRUE(AssetBundleWriter::WriteFile(mFolder / "bad", {{"Huge", AssetType::Template, "4e2000"},
                                                             {"Wide", AssetType::Template, R"({"a":1e999})"},
                                                             {"Vast", AssetType::Scene, R"({"roots": [1e999]})"}}));
  auto bundle = AssetBundle::LoadFromFile(mFolder / "bad");
  ASSERT_TRUE(bundle);
  LogCapture log;
  EXPECT_FALSE(bundle->LoadAsset<TemplateAsset>("Huge"));
  EXPECT_TRUE(log.Contains("Huge: /: malformed JSON"));
  EXPECT_FALSE(bundle->LoadAsset<TemplateAsset>("Wide"));
  EXPECT_TRUE(log.Contains("Wide: /a: malformed JSON"));

  auto op = bundle->LoadSceneAsync("Vast", LoadSceneMode::Additive);
  ASSERT_TRUE(op);
  bool called = false;
  op->OnCompleted([&](const SceneOperation&) { called = true; });
  mEngine.Step(1.0f / 60.0f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->succeeded());
  EXPECT_TRUE(called);
  EXPECT_TRUE(log.Contains("/roots/0: malformed JSON"));
  EXPECT_FALSE(SceneManager::GetSceneByName("Vast"));
}

TEST_F(AssetBundleRuntimeTest, ClearUnloadsEveryBundleAndDropsPendingWork) {
  auto bundle = AssetBundle::LoadFromFile(mPath);
  auto request = bundle->LoadAssetAsync<TextAsset>("hello");
  auto open = AssetBundle::LoadFromFileAsync(mPath);
  AssetBundle::Clear();
  EXPECT_FALSE(bundle->isOpen());
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  mEngine.Step(1.0f / 60.0f);
  EXPECT_FALSE(request->isDone());
  EXPECT_FALSE(open->isDone());
}

}  // namespace

/*
 * Builds one catalog's map from templates and redraws its path whenever the next chapter changes.
 * Generate loads the templates, instantiates the layout and hands both to Init, which must run
 * before Refresh because it records the path's positions and the catalog that Refresh works from.
 * Each Refresh throws the old chapter nodes away and places new ones, while the player marker and
 * the light effect are made once and kept. Templates or children that are absent leave empty
 * references, and the steps that need them are skipped.
 */
#include "hub/CampaignChapterLayout.h"

#include "core/ABM.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/AvatarTable.h"
#include "tables/CampaignCatalogTable.h"
#include "tables/CampaignMapColorTable.h"
#include "tables/ChapterLayoutTable.h"
#include "ui/widgets/UIHelper.h"

namespace {

void PlaceAt(GameObject* object, float x, float y) {
  if (RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr) rect->SetAnchoredPosition({x, y});
}

std::shared_ptr<const Template> LoadTemplate(const std::string& bundle, const std::string& asset) {
  // A failed load comes back as null, and each caller decides whether that is fatal.
  const auto loaded = ABM::TryLoad<TemplateAsset>(bundle, asset);
  return loaded ? loaded->get() : nullptr;
}

}  // namespace

// ---- Player marker and chapter nodes ---------------------------------------------------

CampaignChapterLayout::PlayerNode::PlayerNode(GameObject* root) : mRoot(root) {
  // With no root the references stay empty, which turns the setters into calls that do nothing.
  if (!root) return;
  mAvatar = root->GetComponentAt<RawImage>("AvatarFrame/Avatar");
  mProgression = root->GetComponentAt<Text>("Progression/Label");
}

void CampaignChapterLayout::PlayerNode::SetProgression(int32_t catalog, int32_t chapterIndex) {
  if (Text* label = mProgression.Get()) label->SetText(TextFormat::Format("{0}-{1}", catalog, chapterIndex));
}

void CampaignChapterLayout::PlayerNode::SetAvatar(int32_t avatar) {
  const auto row = AvatarTable::Get(avatar);
  // An unknown avatar leaves the picture shown before.
  if (!row) return;
  UIHelper::BindTexture(mAvatar.Get(), kAvatarBundle, row->mAssetName);
}

void CampaignChapterLayout::PlayerNode::SetPosition(float x, float y) { PlaceAt(mRoot.Get(), x, y); }

CampaignChapterLayout::ChapterNode::ChapterNode(GameObject* root, bool major) : mRoot(root), mMajor(major) {
  // Minor nodes have no state flags to look up.
  if (!root || !major) return;
  mClearedFlag = root->Find("State/Cleared");
  mNotClearedFlag = root->Find("State/NotCleared");
}

void CampaignChapterLayout::ChapterNode::SetCleared(bool cleared) {
  if (!mMajor) return;
  if (GameObject* flag = mClearedFlag.Get()) flag->SetActive(cleared);
  if (GameObject* flag = mNotClearedFlag.Get()) flag->SetActive(!cleared);
}

void CampaignChapterLayout::ChapterNode::SetPosition(float x, float y) { PlaceAt(mRoot.Get(), x, y); }

void CampaignChapterLayout::ChapterNode::Destory() {
  if (GameObject* root = mRoot.Get()) Object::Destroy(root);
  // Emptied so that a second call finds nothing to destroy.
  mRoot = nullptr;
}

// ---- The layout ------------------------------------------------------------------------

void CampaignChapterLayout::Register() { ComponentRegistry::Register<CampaignChapterLayout>("CampaignChapterLayout"); }

CampaignChapterLayout* CampaignChapterLayout::Generate(int32_t catalog, GameObject* parent) {
  const auto layout = LoadTemplate(kBundle, TextFormat::Format(kLayoutAsset, catalog));
  if (!layout) {
    Log::Error("CampaignChapterLayout: no layout for catalog {0}", catalog);
    return nullptr;
  }
  // Only the layout is required. A null node template makes Refresh skip nodes of that kind, and a
  // null player template leaves the map without a marker.
  auto major = LoadTemplate(kBundle, kMajorAsset);
  auto minor = LoadTemplate(kBundle, kMinorAsset);
  const auto player = LoadTemplate(kBundle, kPlayerAsset);
  GameObject* object = Instantiate(*layout, parent, false);
  CampaignChapterLayout* created = object ? object->GetComponent<CampaignChapterLayout>() : nullptr;
  if (!created) {
    Log::Error("CampaignChapterLayout: the layout of catalog {0} has no CampaignChapterLayout", catalog);
    // The object was already placed under the parent, so it has to be removed before giving up.
    if (object) Object::Destroy(object);
    return nullptr;
  }
  created->Init(std::move(major), std::move(minor), player, catalog);
  return created;
}

void CampaignChapterLayout::Init(std::shared_ptr<const Template> majorTemplate,
                                 std::shared_ptr<const Template> minorTemplate,
                                 const std::shared_ptr<const Template>& playerTemplate, int32_t catalog) {
  if (mInit) return;
  mInit = true;
  GameObject& root = gameObject();
  mNodesRoot = root.Find("NodesRoot");
  mNodePositions.clear();
  if (GameObject* nodes = mNodesRoot.Get()) {
    for (int i = 0; i < nodes->childCount(); ++i) {
      GameObject* placeholder = nodes->GetChild(i);
      const RectTransform* rect = placeholder->GetComponent<RectTransform>();
      // A placeholder without a rect still adds an entry, so that the index in the list stays
      // equal to the position on the path.
      mNodePositions.push_back(rect ? rect->anchoredPosition() : glm::vec2(0.0f));
      placeholder->SetActive(false);
    }
  }
  mEffectRoot = root.Find("EffectRoot");
  mMajorTemplate = std::move(majorTemplate);
  mMinorTemplate = std::move(minorTemplate);
  mPlayerRoot = root.Find("PlayerRoot");
  GameObject* marker =
      playerTemplate && mPlayerRoot.Get() ? Instantiate(*playerTemplate, mPlayerRoot.Get(), false) : nullptr;
  if (!marker) Log::Error("CampaignChapterLayout: no player marker for catalog {0}", catalog);
  mPlayerNode = PlayerNode(marker);
  if (marker) marker->SetActive(true);
  // Has to be set before AddLightEffect, which looks up the catalog's row with it.
  mCatalog = catalog;
  AddLightEffect();
}

void CampaignChapterLayout::AddLightEffect() {
  const auto row = CampaignCatalogTable::Get(mCatalog);
  if (!row) return;
  const char* asset = nullptr;
  switch (row->mLightEffect) {
    case CampaignCatalogTable::LightEffect::Sun:
      asset = "E_CastleSunlight";
      break;
    case CampaignCatalogTable::LightEffect::Moon:
      asset = "E_CastleMoonlight";
      break;
    case CampaignCatalogTable::LightEffect::None:
      break;
  }
  // No light, or a value outside the enum, is a normal case and logs nothing.
  if (!asset) return;
  const auto effect = LoadTemplate(kEffectsBundle, asset);
  if (!effect || !mEffectRoot.Get()) {
    Log::Warning("Castle LightEffect Asset Not Found, asset name = {0}", asset);
    return;
  }
  (void)Instantiate(*effect, mEffectRoot.Get(), false);
}

int CampaignChapterLayout::PlayerPosition(int32_t chapterIndex, int n) {
  // Adding n before the second modulo keeps r in 0 to n - 1 for negative indexes too: -1 with n =
  // 5 gives 4. Index 7 with n = 5 gives r = 2 and so position 3; index 10 gives r = 0 and position
  // 0.
  const int r = static_cast<int>(((chapterIndex % n) + n) % n);
  return r == 0 ? 0 : n - r;
}

void CampaignChapterLayout::Refresh(int32_t chapterIndex, int32_t avatar) {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // The colour follows the account's progress, not the chapterIndex passed in. Without an account
  // the search starts from chapter 0.
  const int32_t next = ChapterLayoutTable::GetNextCampaignChapter(account ? account->mCurrentChapter : 0);
  ApplyColorType(CampaignMapColorTable::GetUseColorType(next));

  // Clearing the list alone would leave the node objects on the map, so they are destroyed first.
  for (ChapterNode& node : mChapterNodes) node.Destory();
  mChapterNodes.clear();

  const int32_t count = ChapterLayoutTable::GetCampaignChapterCountByCatalog(mCatalog);
  const int n = static_cast<int>(mNodePositions.size());
  mPlayerNode.SetProgression(mCatalog, chapterIndex);
  mPlayerNode.SetAvatar(avatar);
  // A path without placeholders has nowhere to stand: the marker keeps its place.
  if (n == 0) return;
  const int p = PlayerPosition(chapterIndex, n);
  mPlayerNode.SetPosition(mNodePositions[static_cast<size_t>(p)].x, mNodePositions[static_cast<size_t>(p)].y);

  GameObject* nodesRoot = mNodesRoot.Get();
  for (int q = 0; q < n; ++q) {
    if (q == p) continue;
    // With index 7 and n = 5 the player stands at p = 3, so q = 0, 1 and 2 stand for chapters 10,
    // 9 and 8, and q = 4 for chapter 6. Each stretch therefore covers n chapters, here 6 to 10.
    const int32_t index = chapterIndex + p - q;
    // Chapters count from 1. On the last stretch the far positions can pass the catalog's count:
    // with 8 chapters, 9 and 10 are left out.
    if (index < 1 || index > count) continue;
    const bool major = CampaignCatalogTable::IsMajorChapter(mCatalog, index);
    if (!major && q > p) continue;
    const std::shared_ptr<const Template>& source = major ? mMajorTemplate : mMinorTemplate;
    if (!source || !nodesRoot) continue;
    GameObject* object = Instantiate(*source, nodesRoot, false);
    if (!object) continue;
    object->SetActive(true);
    ChapterNode& node = mChapterNodes.emplace_back(object, major);
    // Positions after the player's hold smaller indexes, which are the chapters already done.
    // Minor nodes ignore the call.
    node.SetCleared(q > p);
    node.SetPosition(mNodePositions[static_cast<size_t>(q)].x, mNodePositions[static_cast<size_t>(q)].y);
  }
}

void CampaignChapterLayout::ApplyColorType(int32_t step) {
  if (step == 0) {
    mCampaignMapBGImage = gameObject().GetComponent<RawImage>();
    // The image lets go of the custom material before this class drops its own reference.
    if (RawImage* image = mCampaignMapBGImage.Get(); image && image->hasCustomMaterial()) image->SetMaterial(nullptr);
    mCampaignMapEffectMat.reset();
    return;
  }
  // Other steps leave the map as it is.
  if (step != 1 && step != 2) return;
  // Loaded once and kept between refreshes, so going from step 1 to step 2 only changes the hue.
  // If the load fails the picture stays unchanged, and the next refresh tries again.
  if (!mCampaignMapEffectMat) {
    mCampaignMapEffectMat = Material::Load(kColorAdjustMaterial);
    if (!mCampaignMapEffectMat) return;
  }
  mCampaignMapEffectMat->SetFloat(kHueProperty, step == 1 ? 0.0f : 99.0f);
  mCampaignMapBGImage = gameObject().GetComponent<RawImage>();
  if (RawImage* image = mCampaignMapBGImage.Get()) image->SetMaterial(mCampaignMapEffectMat);
}

void CampaignChapterLayout::SetEffectsActive(bool active) {
  if (GameObject* effects = mEffectRoot.Get()) effects->SetActive(active);
}

void CampaignChapterLayout::Destroy() {
  mCampaignMapEffectMat.reset();
  Object::Destroy(&gameObject());
}

#pragma once
// CampaignChapterLayout: the campaign progress of one catalog drawn on the castle hub.
// It sits on the root of a catalog's layout (bundle "campaign", "CampaignLayout_{catalog}"),
// whose raw image is the catalog's map picture and whose children are "NodesRoot" (the
// placeholders marking the path, hidden at set-up, their anchored positions kept in
// order), "PlayerRoot" (the player marker: avatar and "catalog-index" label) and
// "EffectRoot" (the catalog's sun or moon light).
//
// The path is read from its last position to its first: with n positions the next
// chapter's index i stands at position p = 0 when i mod n is 0, else n - (i mod n), and
// position q stands for index i + p - q. Chapters still ahead on this stretch (q < p)
// are always marked, those behind (q > p) only when major, and marked cleared; indexes
// past the catalog's last chapter show nothing. The map picture takes the colour step
// the account's next chapter has reached (a hue-shifting material copy for steps 1 and
// 2, the plain picture for step 0).
//
// The hub creates one layout per catalog (Generate), refreshes it (Refresh), switches its
// effects with its own, and destroys it when the catalog changes. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class GameObject;
class Material;
class RawImage;
class Template;
class Text;

class CampaignChapterLayout : public Component {
 public:
  static constexpr const char* kBundle = "campaign";
  static constexpr const char* kLayoutAsset = "CampaignLayout_{0}";
  static constexpr const char* kMajorAsset = "CampaignChapterNode_Major";
  static constexpr const char* kMinorAsset = "CampaignChapterNode_Minor";
  static constexpr const char* kPlayerAsset = "CampaignPlayerPos";
  static constexpr const char* kEffectsBundle = "effects";
  static constexpr const char* kAvatarBundle = "icons/avatar";
  static constexpr const char* kColorAdjustMaterial = "Materials/M_CampaignMapColorAdjust";
  static constexpr const char* kHueProperty = "_Hue";

  // The player marker: its avatar and the "catalog-index" label.
  class PlayerNode {
   public:
    PlayerNode() = default;
    explicit PlayerNode(GameObject* root);
    void SetProgression(int32_t catalog, int32_t chapterIndex);
    // The avatar row's picture; nothing without a row.
    void SetAvatar(int32_t avatar);
    void SetPosition(float x, float y);

    Ref<GameObject> mRoot;
    Ref<RawImage> mAvatar;
    Ref<Text> mProgression;
  };

  // A chapter marked on the path; major ones show whether they are cleared.
  class ChapterNode {
   public:
    ChapterNode(GameObject* root, bool major);
    // Major nodes only: "State/Cleared" shown when set, "State/NotCleared" otherwise.
    void SetCleared(bool cleared);
    void SetPosition(float x, float y);
    void Destory();

    Ref<GameObject> mRoot;
    bool mMajor = false;
    Ref<GameObject> mClearedFlag;
    Ref<GameObject> mNotClearedFlag;
  };

  // Loads the catalog's layout and the node and player templates and builds the layout
  // under parent; null, logged, when the catalog has no layout.
  static CampaignChapterLayout* Generate(int32_t catalog, GameObject* parent);

  // Set-up, once: placeholders recorded and hidden, the player marker built, the
  // catalog's light effect added. A second call does nothing.
  void Init(std::shared_ptr<const Template> majorTemplate, std::shared_ptr<const Template> minorTemplate,
            const std::shared_ptr<const Template>& playerTemplate, int32_t catalog);
  // Rebuilds the map colour, the chapter nodes and the player marker for the next
  // chapter's index within the catalog.
  void Refresh(int32_t chapterIndex, int32_t avatar);
  int32_t catalog() const { return mCatalog; }
  void SetEffectsActive(bool active);
  // The material copy, then the layout's object.
  void Destroy();

  // Read back by the hub and tests.
  const std::vector<glm::vec2>& nodePositions() const { return mNodePositions; }
  const std::vector<ChapterNode>& chapterNodes() const { return mChapterNodes; }
  const PlayerNode& playerNode() const { return mPlayerNode; }
  const std::shared_ptr<Material>& mapMaterial() const { return mCampaignMapEffectMat; }
  // Where the player stands for a chapter index on a path of n positions (n > 0).
  static int PlayerPosition(int32_t chapterIndex, int n);

  static void Register();

 private:
  void AddLightEffect();
  void ApplyColorType(int32_t step);

  Ref<GameObject> mNodesRoot;
  std::vector<glm::vec2> mNodePositions;
  Ref<GameObject> mPlayerRoot;
  Ref<GameObject> mEffectRoot;
  std::shared_ptr<const Template> mMajorTemplate;
  std::shared_ptr<const Template> mMinorTemplate;
  std::vector<ChapterNode> mChapterNodes;
  PlayerNode mPlayerNode;
  std::shared_ptr<Material> mCampaignMapEffectMat;
  Ref<RawImage> mCampaignMapBGImage;
  int32_t mCatalog = 0;
  bool mInit = false;
};

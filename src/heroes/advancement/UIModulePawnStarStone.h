#pragma once
// UIModulePawnStarStone: one hero's star-stone board on the star-stone screen's
// "StarStoneMainPage": the core socket with 3 or 5 common sockets around it, a link from
// the core to each other socket (lit when both stones share the hero's faction), the
// stones fitted, the selected socket, and the harmonic panel (the hero's harmonic value
// and the three harmonic steps of its faction). A tap on an open socket selects it and
// hands the selection to the owning screen; the widget never changes a loadout.
//
// Children: "StarStonesConstellation/bgImage0" (with "Circle2"), "Sockets" with the
// templates "CoreStarStone" and "CommonStarStone", "Links" with "Template", and
// "Harmonic" ("FactionValue/Image", "FactionValue/Label", "WithCore/Layout/Harmonic0..2",
// "WithCore/Explain"). Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"
#include "ui/widgets/ViewsForward.h"

class Animator;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
class UIRuntimeSpriteHolder;
class UISystemPawnStarStone;

class UIModulePawnStarStone : public UIModule {
 public:
  using GearPtr = std::shared_ptr<Wrapper::Gear>;

  static constexpr int32_t kHarmonicSteps = 3;
  static constexpr int32_t kLevelsPerSocket = 20;
  static constexpr float kCircleDegreesPerSecond = 5.0f;
  // Unit positions of the sockets within the board (core first).
  static constexpr std::array<glm::vec3, 6> mSocketPositions{glm::vec3{0.0f, 0.2f, 0.0f},
                                                             glm::vec3{-0.3488725f, 0.5056647f, 0.0f},
                                                             glm::vec3{-0.3488725f, -0.03732121f, 0.0f},
                                                             glm::vec3{0.0f, -0.3767033f, 0.0f},
                                                             glm::vec3{0.3488725f, -0.03732121f, 0.0f},
                                                             glm::vec3{0.3488725f, 0.5056647f, 0.0f}};

  class StarStoneConstellation;

  class SocketEntry {
   public:
    SocketEntry(StarStoneConstellation& owner, GameObject& root, int32_t index, bool isCore);
    // Shows the stone (or none) and whether the hero's level opens the socket.
    void Refresh(const GearPtr& gem, int32_t heroLevel);
    void SetSelected(bool selected);
    void OnTapped();

    StarStoneConstellation& mOwner;
    Ref<GameObject> mRoot;
    Ref<RawImage> mIcon;
    Ref<GameObject> mLevelFrame;
    Ref<Text> mLevelWithQuality;
    Ref<Image> mFactionIcon;
    Ref<GameObject> mLock;
    Ref<CanvasGroup> mIconSelectedFrame;
    Ref<Button> mButton;
    int32_t mIndex = 0;
    GearPtr mGem;
    bool mIsSelected = false;
    bool mIsCore = false;
  };

  struct LinkEntry {
    Ref<RectTransform> mRoot;
    Ref<GameObject> mLightBottom, mLight;
    float mLineWidth = 0.0f;
    SocketEntry* mBeginSocket = nullptr;
    SocketEntry* mEndSocket = nullptr;
  };

  class StarStoneConstellation {
   public:
    explicit StarStoneConstellation(UIModulePawnStarStone& owner);
    ~StarStoneConstellation();
    // Rebuilds count sockets (the core one selected) and their links.
    void ComposeWithData(int32_t count);
    void Refresh(Wrapper::Loadout* loadout);
    void OnTappedEntry(SocketEntry& entry);
    glm::vec2 SocketPosition(int32_t index) const;

    UIModulePawnStarStone& mOwner;
    glm::vec2 mRenderSize{0.0f};
    Ref<GameObject> mBGCircle2;
    Ref<GameObject> mSocketRoot, mCoreSocketTemplate, mSocketTemplate;
    Ref<GameObject> mLinkRoot, mLinkTemplate;
    std::vector<std::unique_ptr<SocketEntry>> mSockets;
    std::vector<LinkEntry> mLinks;
    std::vector<GearPtr> mGems;
    GearPtr mCore;
    SocketEntry* mSelectedSocketEntry = nullptr;
  };

  struct HarmonicEntry {
    int32_t mIndex = 0;
    Ref<Text> mTitle, mDesc;
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  UIModulePawnStarStone();
  ~UIModulePawnStarStone() override;

  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void TransitionIn() override;
  void TransitionOut() override;

  void SetPawn(const std::shared_ptr<Wrapper::Pawn>& pawn, const std::shared_ptr<Wrapper::Loadout>& loadout);
  void Refresh();
  void RefreshHarmonic();
  void OnButtonGuide();
  // Whether a socket is selected and it is the core socket.
  bool IsSelectedEntryCore() const;
  // The owning screen; found when the widget's PostInit runs, or set by the screen.
  void SetOwner(UISystemPawnStarStone* owner);

  // Places rect as a line of the width from a to b (centre, length, angle).
  static void SetupRectTransformAsLineSegment(RectTransform& rect, glm::vec2 a, glm::vec2 b, float width);
  // Sockets drawn for a hero of the origin rarity: 4, 6, or 0 for any other.
  static int32_t SocketsForOriginRarity(int32_t originRarity);
  // The harmonic value: the harmonic values of the loadout's star stones of the faction.
  static int32_t HarmonicValue(Wrapper::Loadout& loadout, int32_t faction);

  const StarStoneConstellation* constellation() const { return mConstellation.get(); }
  int32_t socketsCount() const { return mSocketsCount; }
  int32_t harmonicValue() const { return mHarmonicValue; }
  bool isAllLinkOn() const { return mIsAllLinkOn; }

  static void Register();

 private:
  bool mInitialized = false;
  std::unique_ptr<StarStoneConstellation> mConstellation;
  std::shared_ptr<Wrapper::Pawn> mPawn;
  std::shared_ptr<Wrapper::Loadout> mLoadout;
  Ref<UISystemPawnStarStone> mOwner;
  Ref<GameObject> mHarmonicRoot, mHarmonicEntryLayout, mHarmonicExplain;
  std::array<HarmonicEntry, kHarmonicSteps> mHarmonicEntries;
  Ref<Image> mHarmonicFactionImage;
  Ref<Text> mHarmonicLabel;
  int32_t mHarmonicValue = 0;
  Ref<Animator> mAnimator;
  int32_t mSocketsCount = 0;
  bool mIsAllLinkOn = false;

  friend class StarStoneConstellation;
  friend class SocketEntry;
};

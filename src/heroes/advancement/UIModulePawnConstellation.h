#pragma once
// UIModulePawnConstellation: the gem tab of a hero screen: the hero's gem board drawn
// from its constellation row (a core socket, element sockets and the links between
// them) and filled from the hero's loadout, and a harmonic panel that walks through the
// four gem elements and lists the three harmonic steps of the one selected, lit when the
// board's element value reaches them. Each socket carries the gem tooltip, which opens
// the gem change, upgrade and reinforce screens. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/Ref.h"
#include "tables/ConstellationTable.h"
#include "ui/framework/UIModule.h"
#include "ui/widgets/ViewsForward.h"

class Animator;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class TooltipsTrigger;
class UIModuleGridAnimation;
class UIRuntimeSpriteHolder;

class UIModulePawnConstellation : public UIModule {
 public:
  static constexpr int NumConstellationElements = 4;
  static constexpr int kHarmonicSteps = 3;
  static constexpr const char* kTemplatePath = "Prefabs/Heroes/PawnConstellation";

  // ---- Settings (from the template) ------------------------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  std::vector<std::string> coreSlots;  // slot sprite by the socket's element mask (0 to 15)
  std::vector<std::string> gemSlots;
  std::vector<glm::vec4> elementColor;  // lock and add marks by the element mask

  UIModulePawnConstellation();
  ~UIModulePawnConstellation() override;

  // Shows the hero: builds its board from its constellation row, fills it from the
  // loadout, selects the element with the largest value and, when active, transitions in.
  void SetPawn(std::shared_ptr<Wrapper::Pawn> pawn, std::shared_ptr<Wrapper::Loadout> loadout, bool active);
  // On the hero screen's return to focus: the board again from the same loadout.
  void Refresh();
  void RefreshHarmonic(bool reset);
  void OnButtonPrev();
  void OnButtonNext();
  void TransitionIn() override;
  void TransitionOut() override;

  int32_t currentElementSelection() const { return mCurrentElementSelection; }
  // Element value i, 0 for i outside 0 to 3.
  int32_t elementValue(int32_t i) const;
  size_t socketCount() const { return mSockets.size(); }
  size_t linkCount() const { return mLinks.size(); }
  GameObject* socketObject(size_t index) const;

  static void Register();

 protected:
  void Init() override;

 private:
  struct SocketEntry {
    SocketEntry();
    ~SocketEntry();
    Ref<GameObject> mRoot;
    Ref<Image> mSlot;
    Ref<GameObject> mLevelFrame;
    Ref<Text> mLevelWithQuality;
    ConstellationTable::Socket mSocketData;
    int32_t mIndex = 0;
    std::shared_ptr<Wrapper::Gear> mGem;
    std::unique_ptr<UIInfoFiller::Gear> mInfoFiller;
    Ref<Image> mLock;
    Ref<Image> mAddSign;
    Ref<TooltipsTrigger> mTooltipsTrigger;
  };
  struct LinkEntry {
    Ref<RectTransform> mRoot;
    Ref<GameObject> mHighlight;
    float mLineWidth = 0.0f;
    int32_t mBeginSocket = 0;
    int32_t mEndSocket = 0;
  };
  struct HarmonicEntry {
    int32_t mIndex = 0;
    Ref<GameObject> mRoot;
    Ref<Text> mTitle;
    Ref<Text> mDesc;
  };

  void SetData(std::shared_ptr<ConstellationTable::Data> data);
  void RefreshBoard();
  void RefreshSocket(SocketEntry& socket);
  void RefreshHarmonicEntry(const HarmonicEntry& entry, int32_t element, int32_t value);
  static void SetupRectTransformAsLineSegment(RectTransform& rect, glm::vec2 begin, glm::vec2 end, float width);
  void ClearBoard();
  bool IsLegionHero() const;

  bool mInitialized = false;
  std::shared_ptr<Wrapper::Pawn> mPawn;
  std::shared_ptr<Wrapper::Loadout> mLoadout;
  std::shared_ptr<ConstellationTable::Data> mData;
  Ref<RectTransform> mBackdropRoot;
  glm::vec2 mRenderSize{0.0f};
  std::vector<Ref<CanvasGroup>> mBackgrounds;
  Ref<GameObject> mSocketRoot;
  Ref<GameObject> mSocketTemplate;
  Ref<GameObject> mCoreTemplate;
  Ref<GameObject> mLinkRoot;
  Ref<GameObject> mLinkTemplate;
  std::vector<std::unique_ptr<SocketEntry>> mSockets;
  std::vector<LinkEntry> mLinks;
  std::vector<std::shared_ptr<Wrapper::Gear>> mGems;
  std::shared_ptr<Wrapper::Gear> mCore;
  std::array<int32_t, NumConstellationElements> mElementValue{};

  Ref<Image> mElementImage;
  Ref<Text> mElementLabel;
  std::array<Ref<GameObject>, NumConstellationElements> mElementArrowLeft;
  std::array<Ref<GameObject>, NumConstellationElements> mElementArrowRight;
  std::array<HarmonicEntry, kHarmonicSteps> mHarmonicEntries;
  Ref<UIModuleGridAnimation> mHarmonicGridAnimation;
  Ref<Animator> mAnimator;
  int32_t mCurrentElementSelection = 0;
};

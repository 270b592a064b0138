#pragma once
// UIModuleSummonAppointSelector: the summon hall's "AppointSelector" panel. It lists
// the heroes that can be appointed (every SummonAppointTable row, in table order),
// filtered by faction, shows the hero chosen in the panel and the chances left, and its
// OK sends the choice to the server (SummonAppointSetPawn) only when it differs from
// the appointed hero, closing 0.3 s later either way. The choice and the highlighted
// cell are kept from one opening to the next. Closing lets the hall show the
// appointment again. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/Ref.h"
#include "summon/SummonSidePanel.h"
#include "ui/widgets/ViewsForward.h"

class Animator;
class GameObject;
class Image;
class Text;
class UIModuleTabBar;
class UIRuntimeSpriteHolder;

class UIModuleSummonAppointSelector : public SummonSidePanel {
 public:
  static constexpr float kCloseDelay = 0.3f;

  class PawnViewer;
  // One appointable hero of the list.
  class PawnCell {
   public:
    PawnCell(PawnViewer& owner, GameObject& root, int32_t keyId, int32_t pawnKind);
    ~PawnCell();
    void SetSelected(bool selected);
    void Show(bool shown);
    void OnClick();
    int32_t keyId() const { return mKeyId; }
    int32_t pawnKind() const { return mPawnKind; }
    bool selected() const { return mSelected; }
    bool shown() const;
    GameObject* root() const { return mRoot.Get(); }

   private:
    friend class PawnViewer;
    PawnViewer& mOwner;
    Ref<Image> mFactionIcon;
    Ref<GameObject> mHighlight;
    Ref<GameObject> mRoot;
    std::unique_ptr<UIInfoFiller::Merchandise> mMerchandise;
    int32_t mKeyId = 0;
    int32_t mPawnKind = 0;
    bool mSelected = false;
  };

  // The list with its faction tab bar ("AppointContent").
  class PawnViewer {
   public:
    PawnViewer(UIModuleSummonAppointSelector& owner, GameObject& root);
    ~PawnViewer();
    void Build();
    // The faction tab: 0 shows every cell, else only the heroes of that faction (and
    // heroes without a hero-table row).
    void OnFactionFilter(int index);
    void ResetFilter();
    void SelectCell(PawnCell& cell);
    int32_t selectId() const { return mSelectId; }
    int32_t filteredFaction() const { return mFilteredFaction; }
    const std::map<int32_t, std::unique_ptr<PawnCell>>& cells() const { return mPawnList; }
    UIModuleSummonAppointSelector& owner() const { return mOwner; }

   private:
    UIModuleSummonAppointSelector& mOwner;
    Ref<GameObject> mRoot;
    Ref<Animator> mAnimator;
    Ref<UIModuleTabBar> mFactionFilter;
    int32_t mSelectId = 0;
    std::map<int32_t, std::unique_ptr<PawnCell>> mPawnList;
    int32_t mFilteredFaction = 0;
  };

  // ---- Settings (screen template) ----------------------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // The filter back to all, the chosen hero's preview and the chances left.
  void Refresh() override;
  void OnButtonOK() override;
  // Closes the panel and lets an open summon hall show the appointment again.
  void OnButtonClose() override;

  int32_t selectedPawnKind() const { return mSelectedPawnKind; }
  const PawnViewer* viewer() const { return mPawnViewer.get(); }
  // "{0}/{1}" with the chances left (never below 0) and the total.
  static std::string CountText(int32_t used, int32_t total);

  UIModuleSummonAppointSelector();
  ~UIModuleSummonAppointSelector() override;
  static void Register();

 protected:
  void Build(GameObject& root) override;

 private:
  friend class PawnViewer;
  Ref<GameObject> mTemplate;
  std::unique_ptr<UIInfoFiller::Pawn> mFiller;
  Ref<Text> mCountLabel;
  std::unique_ptr<PawnViewer> mPawnViewer;
  int32_t mSelectedPawnKind = 0;
};

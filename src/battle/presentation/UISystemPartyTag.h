#pragma once
// UISystemPartyTag: the in-battle strip of the player's heroes, a screen of the battle
// scene that ticks every frame on unscaled time. One tag per hero of team 1 (spawned
// allied units get none), added at most one a frame in the order of the battle's pawn
// list: the party portrait, an HP gauge with its number and a hat that is widest at half
// HP, the ultra charge (the shown values chase the real ones at 8 x frame time, so the
// strip moves at the same speed at any play rate), the active status effects as icons
// with tooltips, and, where the battle allows manual ultras, a trigger button with a
// notice while a manual cast is possible. A tap on the trigger flags the hero's ultra
// and aborts its AI task, so the tree re-plans and casts it; it also slows the battle
// briefly (0.75 for 0.8 s). The strip carries the team-synergy icon, which opens the
// synergy viewer. It reads the pawns through BattlePawnView and BattlePawnUltraControl.
// Tags are built invisibly at Countdown, shown at InProgress, faded at
// EndPending and removed at Ended; the map modes reuse the screen battle after battle.
// Main thread only.
//
// Objects: "Layout" (with a grid animation) holding the hidden tag template "Template",
// "SynergyIcon" (a button with a SynergyGenerator). A tag holds "Icon" (raw image),
// "HPSlider" with "Number", "Label" and "Hat", "Ultra" with "Fill", "Icon", "IconGray",
// "IconGlow" (and an animator), optional "EffectBlink", "StatusGrid" with its hidden
// "Template", the button "UltraTrigger" and "CastNotice".
//
// Template properties: "statusIcons": [{"effect": <BattleEffectType number>, "icon":
// <sprite>}, ...] (the first pair of a type wins), "deathIconMaterial": a material path.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattlePawnHandle.h"
#include "battle/presentation/BattleStatusIcon.h"
#include "platform/Ref.h"
#include "tables/BattleEffectType.h"
#include "ui/framework/UISystem.h"

class Animator;
class BattlePawnView;
class Button;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class Material;
class RawImage;
class RectTransform;
class Slider;
class Text;
class UIModuleGridAnimation;
enum class BattleState : int32_t;
namespace DataStructure {
class BattleEffect;
}

class UISystemPartyTag : public UISystem {
 public:
  using StatusIcon = BattleStatusIcon;

  // One status icon of a tag: the effects of one type a hero carries, summed per tick.
  class StatusEntry {
   public:
    StatusEntry(GameObject& object, BattleEffectType type);
    ~StatusEntry();
    StatusEntry(const StatusEntry&) = delete;
    StatusEntry& operator=(const StatusEntry&) = delete;

    // Registers the icon's one-line tooltip (while a tooltips screen is open).
    void Setup();
    void Accumulate(const DataStructure::BattleEffect& effect);
    // False when nothing was accumulated since the last refresh; otherwise true, and the
    // next accumulation starts a new sum.
    bool Refresh();
    // The tooltip's text for the summed value.
    std::string TooltipContent() const;

    BattleEffectType type() const { return mType; }
    float effectValue() const { return mEffectValue; }
    int32_t effectValueInt() const { return mEffectValueInt; }
    GameObject* object() const { return mGO.Get(); }

   private:
    Ref<GameObject> mGO;
    Ref<Image> mImage;
    BattleEffectType mType;
    float mEffectValue = 0.0f;
    int32_t mEffectValueInt = 0;
    bool mNewTick = true;
    bool mEffective = false;
  };

  class PawnTag {
   public:
    static constexpr float effectiveSliderHeight = 104.0f;
    static constexpr float hatWidthMax = 67.0f;

    PawnTag(UISystemPartyTag& owner, GameObject& root);
    ~PawnTag();
    PawnTag(const PawnTag&) = delete;
    PawnTag& operator=(const PawnTag&) = delete;

    void Setup(BattlePawnView& pawn);
    void Tick(float deltaTime);
    // The gauge at a number and a rate of the maximum.
    void SetHitpoint(float number, float rate);
    // A manual cast of the hero's ultra would be taken now.
    bool ShouldNoticeCast() const;
    // The trigger's tap (or the tutorial's release): requests the ultra when it can.
    void OnUltraTriggerClicked();
    void AvatarBlink();

    bool UltraCharged() const { return mUltraCharged; }
    GameObject* root() const { return mRoot.Get(); }
    BattlePawnView* pawn() const { return mPawn.Get(); }
    float curHp() const { return mCurHp; }
    float curCharge() const { return mCurCharge; }
    float ultraRequirement() const { return mUltraRequirement; }
    bool curAlive() const { return mCurAlive; }
    const std::vector<std::unique_ptr<StatusEntry>>& statusEntries() const { return mStatusEntries; }

   private:
    void TickStatus(BattlePawnView& pawn);
    void TickCastNotice();
    void BindIcon(const Ref<RawImage>& image, const std::string& bundle, const std::string& asset);

    UISystemPartyTag* mOwner;
    BattlePawnHandle mPawn;
    Ref<GameObject> mRoot;
    Ref<RawImage> mIcon;
    Ref<Animator> mAvatarAnimator;
    Ref<RectTransform> mHpRect;
    Ref<Slider> mHpSlider;
    Ref<Text> mHpLabel;
    Ref<Text> mHpCap;
    Ref<RectTransform> mHpHat;
    Ref<GameObject> mUltraRoot;
    Ref<Image> mUltraFill;
    Ref<Image> mUltraIcon;
    Ref<Image> mUltraIconGray;
    Ref<Image> mUltraIconGlow;
    Ref<Animator> mUltraAnimator;
    Ref<GameObject> mUltraEffectRoot;
    Ref<GameObject> mStatusLayout;
    Ref<GameObject> mStatusTemplate;
    Ref<Button> mUltraTrigger;
    Ref<GameObject> mCastNotice;
    std::vector<Ref<Graphic>> mGraphicCollection;
    std::vector<std::shared_ptr<Material>> mGraphicOrigMaterial;
    float mUltraRequirement = 0.0f;
    float mCurHp = 0.0f;
    float mCurCharge = -1.0f;
    bool mCurAlive = true;
    bool mUltraCharged = false;
    bool mShouldNoticeCast = false;
    std::vector<std::unique_ptr<StatusEntry>> mStatusEntries;
  };

  std::vector<StatusIcon> statusIcons;
  std::shared_ptr<Material> deathIconMaterial;
  std::string deathIconMaterialPath;

  // The tag root of the first tag whose ultra is charged (kind 0) or of the first charged
  // tag of that hero kind (kind > 0); null otherwise. The tutorial highlights its
  // descendant "UltraTrigger".
  GameObject* GetChargedUltra(int32_t kind) const;
  // The trigger's tap on the first charged tag of the hero kind (kind > 0) or on every
  // charged tag (kind 0), with all of its conditions.
  void ChargedUltraRelease(int32_t kind);
  void OnButtonSynergy();
  // An ultra of the pawn was activated (the battle's pawn calls it right after it raises
  // UltraActivate): in automatic mode the pawn's tag blinks; a manual cast blinked at
  // the tap already.
  void OnUltraActivate(const BattlePawnView& pawn);
  // The screen of the loaded battle scene, or null.
  static UISystemPartyTag* Instance();
  // Shows the faction mix of the battle's player team on the synergy icon.
  void RefreshSynergy();

  // The icon of an effect type; empty when statusIcons has none.
  const std::string& IconOf(BattleEffectType type) const;
  const std::vector<std::unique_ptr<PawnTag>>& tags() const { return mTags; }
  bool started() const { return mStarted; }
  GameObject* synergyIcon() const { return mTeamSynergyIcon.Get(); }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  void OnBattleStateChange(BattleState state);
  void AddPawn(BattlePawnView& pawn);
  void RemoveAll();

  Ref<GameObject> mTemplate;
  Ref<UIModuleGridAnimation> mGridAnimation;
  Ref<CanvasGroup> mCanvasGroup;
  Ref<GameObject> mTeamSynergyIcon;
  Ref<Button> mTeamSynergyButton;
  std::vector<std::unique_ptr<PawnTag>> mTags;
  bool mStarted = false;
};

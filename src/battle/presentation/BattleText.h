#pragma once
// BattleText: the floating numbers and words of a battle over the pawns: damage
// (normal, critical, blocked, dodged, immune), heals, ultra-charge gains and losses and
// the ticks of poison, burn and other effects over time. It listens to the bus
// (Damage, BattleEffect, BattleEffectOverTime) and never calls back into the battle.
//
// Each text is a pooled entry made from one template, placed in canvas units above
// the pawn's head (plus pawnTextPixelOffset and a visual jitter of +-10 in x), raised
// 37.5 at a time while another live text's box (kTextWidth wide) overlaps its own, at
// most kMaxStack places high, the column lowered so that it never reaches the top band
// of the screen (kTopMargin deep); in a full column the oldest text makes way for the
// new one. Coloured with
// a four-corner gradient by kind, animated by an animator trigger and hidden after 2 s
// of game time (longer in slow motion, shorter at battle speed 3). The pool grows to
// the most texts alive at once and then only recycles.
//
// Plain numbers (damage without a flag, heals and charges that are not critical, the
// ticks over time) that land on a pawn within kMergeWindow of a live text of the same
// kind, colour and size there add into that text instead of stacking a new one, so that
// a flurry of small hits reads as one number.
//
// Once the battle is decided (its state reaches EndCountdown, when the result screen
// opens) every text goes and no new one shows until a state before that comes again.
//
// The template ("textTemplate", a resource path) holds an animator on its root, a text
// "Number" somewhere below it and a direct child "CritEffect" (the critical plate).
// The gradients are settings of the layer, each four colours "#TL,#TR,#BL,#BR".

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Text.h"

enum class BattleState : int32_t;
class Animator;
class BattleAbility;
class BattlePawn;
class BattlePawnView;
class GameObject;
class Template;
namespace DataStructure {
class BattleEffect;
struct BattleDamage;
}  // namespace DataStructure

class BattleText : public Component {
 public:
  using Gradient = Text::VertexGradient;

  // What the layer asks of a damage's or an effect's ability. The ability type lives in
  // the pawn library above this one, which installs the answers at start-up; without
  // them no ability has a special colour and none is an auto ability.
  struct AbilityQueries {
    std::function<bool(const BattleAbility&, Gradient&)> specialDamageNumberColor;
    std::function<bool(const BattleAbility&)> isAuto;
  };
  static void SetAbilityQueries(AbilityQueries queries);

  static constexpr glm::vec3 pawnTextPixelOffset{0.0f, 20.0f, 0.0f};
  static constexpr float pawnTextDeviationX = 10.0f;
  static constexpr float kStackTolerance = 5.0f;
  static constexpr float kStackStep = 37.5f;
  static constexpr float kLifetime = 2.0f;
  // The places of a pawn's column, and the width within which two texts would overlap.
  static constexpr int kMaxStack = 4;
  static constexpr float kTextWidth = 110.0f;
  // Canvas units below the top edge that no text rises into: the battle menu's counters
  // and countdown stand there, and while a boss tag shows, its name and health bar too
  // (they reach 192 units down; a text rises up to 36 units over its life).
  static constexpr float kTopMargin = 200.0f;
  static constexpr float kBossTagTopMargin = 270.0f;
  // Seconds of game time after a mergeable text shows during which equal kinds add into it.
  static constexpr float kMergeWindow = 0.5f;

  class TextEntry {
   public:
    static constexpr float normalScale = 0.445f;
    static constexpr float smallScale = 0.28f;
    static constexpr float critScale = 0.5f;
    static constexpr const char* captionFormat = "<size=50%>{0}</size> {1}";

    GameObject* root() const { return mRoot.Get(); }
    Text* text() const { return mText.Get(); }
    bool active() const { return mActive; }
    float lifeEndTime() const { return mLifeEndTime; }
    bool critPlateShown() const;
    // The trigger fired last (for the scene's record and tests).
    const std::string& lastTrigger() const { return mLastTrigger; }

    // The number a mergeable text shows (the sum of what merged into it); 0 otherwise.
    int64_t mergedNumber() const { return mMergeSum; }

   private:
    friend class BattleText;
    void Reset();
    // Hides the text and frees the entry.
    void Retire();
    void SetScale(float scale);
    void Show(const std::string& text, const Gradient& gradient, const char* trigger);

    BattleText* mOwner = nullptr;
    Ref<GameObject> mRoot;
    Ref<Text> mText;
    Ref<Animator> mAnimator;
    Ref<GameObject> mCritPlateRoot;
    bool mActive = false;
    float mLifeEndTime = 0.0f;
    std::string mLastTrigger;
    // Merging: the pawn's object, the kind (MergeKind::None: not mergeable), the sum
    // shown and the game time until which equal kinds add in.
    Ref<GameObject> mMergeTarget;
    int mMergeKind = 0;
    int64_t mMergeSum = 0;
    float mMergeScale = 0.0f;
    float mMergeUntil = 0.0f;
  };

  // Settings.
  std::shared_ptr<const Template> textTemplate;
  Gradient playerDamageColor, playerCriticalDamageColor, minionDamageColor, bossDamageColor, healColor, chargeColor,
      poisonColor, burnColor;

  // The pool, in creation order.
  const std::vector<std::unique_ptr<TextEntry>>& entries() const { return mEntries; }

  // A placed entry (active, 2 s to live, normal scale) over the pawn; null without a
  // template that yields an entry or once the battle is decided.
  TextEntry* AddTextAtPawn(BattlePawnView& pawn, const glm::vec3& offset);

  void OnDamage(DataStructure::BattleDamage* damage);
  void OnBattleEffect(DataStructure::BattleEffect* effect);
  void OnBattleEffectOverTime(DataStructure::BattleEffect* effect);
  void OnBattleStateChange(BattleState state);

  // Below 100000 the number, below 10000000 thousands and "K", else millions and "M";
  // past the first digit the rest is written at 80%.
  static std::string ToCapitalStr(int64_t number);

  const std::string& templatePath() const { return mTemplatePath; }
  void SetTemplatePath(const std::string& path);

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  TextEntry* TakeEntry();
  TextEntry* MakeEntry();
  glm::vec3 CanvasPosition(BattlePawnView& pawn) const;
  // The highest canvas height a text stands at: kTopMargin below the canvas's top edge.
  float TopLimit() const;
  // The text of a damage that never merges: immune, dodged, parried or critical.
  void FillDamage(TextEntry& entry, const DataStructure::BattleDamage& damage, bool fromPlayer, bool fromBoss);
  // The colour of a damage number by who dealt it.
  const Gradient& DamageGradient(bool fromPlayer, bool fromBoss) const;
  void FillCriticalHeal(TextEntry& entry, int64_t number);

  // The kinds of plain number that merge; each renders its sum its own way.
  enum class MergeKind : int { None = 0, Damage, Heal, Charge, ChargeLoss, Poison, Burn };
  // Shows a plain number over the pawn: added into a live text of the same kind, colour
  // and scale there shown within kMergeWindow, else as a new text. Null once the battle
  // is decided or without a template.
  TextEntry* ShowNumber(BattlePawnView& pawn, MergeKind kind, int64_t number, const Gradient& gradient, float scale,
                        const char* trigger);
  static std::string MergedText(MergeKind kind, int64_t number);

  std::vector<std::unique_ptr<TextEntry>> mEntries;
  Gradient mOverrideGradient;
  std::string mTemplatePath;
  bool mBattleDecided = false;
};

#pragma once
// UISystemBossTag: the large health display of a battle's bosses, a screen of the
// battle scene ticking every frame. The battle core adds each boss pawn as it creates
// the pawn's visuals. Once the teams are in combat and 0.5 s of unscaled battle time
// have passed since the first boss was added, one of four prepared layouts is revealed
// by the number of bosses (one, one with several lives, two, three; four or more show
// nothing), and each boss's entry appears (index + 1) x 0.2 s of game time after its
// boss first has a target. Entries ease their displayed hit points towards the boss's
// (8 x unscaled dt a frame), count a multi-life boss's lives with a pulse per change
// and grey the name when the boss dies. Leaving a skirmish the player's side survives,
// or winning, takes everything down; a boss added while revealed waits for the next
// reveal. Main thread only.
//
// Layout objects: "Solo" with "Boss", "Duo" with "Boss0" and "Boss1", "Triad" with
// "Boss0" to "Boss2", "MultiLife" with "Boss"; an entry holds "HPSlider" (with
// "Number"), "NameTag" (with "Name" and its "FactionIcon") and optionally "Box" (with
// "Number").

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/BattlePawnHandle.h"
#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Animator;
class BattlePawnView;
class CanvasGroup;
class GameObject;
class Image;
class Slider;
class Text;
class UIRuntimeSpriteHolder;
enum class BattleState : int32_t;

class UISystemBossTag : public UISystem {
 public:
  static constexpr float revealDelay = 0.5f;
  static constexpr float revealInterval = 0.2f;
  static constexpr float hideInterval = 0.125f;
  static constexpr float hpFollowRate = 8.0f;

  class Entry {
   public:
    Entry(UISystemBossTag& owner, GameObject& root, int index);
    void Reset(BattlePawnView& pawn);
    void Tick(float deltaTime);
    void TransitionOut();

    GameObject* root() const { return mRoot.Get(); }
    bool revealed() const { return mRevealed; }
    float displayedHitpoints() const { return mCurHitpoints; }

   private:
    void Show();
    void Pulse();

    Ref<GameObject> mRoot;
    Ref<CanvasGroup> mCanvasGroup;
    Ref<Animator> mAnimator;
    Ref<Slider> mHpSlider;
    Ref<Text> mHpLabel;
    Ref<GameObject> mNameRoot;
    Ref<Text> mNameLabel;
    Ref<Image> mFactionIcon;
    Ref<GameObject> mBox;
    Ref<Text> mBoxNumber;
    BattlePawnHandle mPawn;
    int mIndex = 0;
    bool mCurAlive = false;
    float mCurHitpoints = 0.0f;
    bool mRevealed = false;
    UISystemBossTag* mOwner;
    int mLastBoxNumber = 0;
  };

  // The screen of the loaded battle scene, or null.
  static UISystemBossTag* Instance();

  // A boss pawn the battle core has spawned.
  void Add(BattlePawnView& pawn);
  void RemoveAll();

  void OnSkirmishExit();
  void OnBattleStateChange(BattleState state);

  bool revealed() const { return mRevealed; }
  GameObject* entryRoot() const { return mEntryRoot.Get(); }
  const std::vector<Entry*>& entries() const { return mEntries; }
  std::size_t pawnCount() const { return mPawns.size(); }

  static void Register();

 protected:
  void Init() override;
  void Tick(float deltaTime) override;

 private:
  void TryReveal();
  void AddEntry(GameObject* layout, const char* path, int index, std::vector<Entry*>& list);

  Ref<UIRuntimeSpriteHolder> runtimesprites;
  Ref<GameObject> mSoloRoot, mDuoRoot, mTriadRoot, mMultiLifeRoot;
  std::vector<Entry*> mSolo, mDuo, mTriad, mMultiLife;
  std::vector<std::unique_ptr<Entry>> mAllEntries;
  std::vector<BattlePawnHandle> mPawns;
  Ref<GameObject> mEntryRoot;
  std::vector<Entry*> mEntries;
  float mTimestamp = 0.0f;
  bool mRevealed = false;
};

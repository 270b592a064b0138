#pragma once
// UISystemWishList: the summon wish lists (additive scene "WishList", opened from the
// summon hall's wish-list button). One row per wish list the server sent, in its order,
// each showing the list's usable places; under them a candidate panel that starts
// folded and unfolds on the first tap on a place, showing the heroes that faction may
// wish for (pool 2 heroes whose lowest rarity with a positive rate is 5).
//
//   tap a place                 shows its faction's candidates; a second tap on a
//                               filled place while they are shown takes the hero off
//   tap a candidate             puts it in the first empty place, or takes it off
//   hold a candidate > 0.5 s    opens the hero's handbook detail, nothing changes
//   close                       sends the changed lists (189) and lets the hall show
//                               its shop effect again
//
// Edits land in LocalPlayer's wish lists at once and reach the server when the screen
// closes. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Animator;
class GameObject;
class Image;
class RawImage;
class Text;
class UIRuntimeSpriteHolder;
namespace DataStructure {
class WishListTeamInstance;
}

// What a refresh of the candidate panel did (bit set).
enum class WishListContentRefresh : int32_t {
  None = 1,
  RefreshPawns = 2,
  ClearPawns = 4,
  ScaleOut = 8,
  ScaleOff = 16,
};
constexpr WishListContentRefresh operator|(WishListContentRefresh a, WishListContentRefresh b) {
  return static_cast<WishListContentRefresh>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

class UISystemWishList : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "WishList";
  static constexpr int32_t kCandidatePool = 2;
  static constexpr int32_t mcMinSummonRarity = 5;
  static constexpr int32_t mcInvalidFaction = -1;
  static constexpr int32_t kFactionCount = 5;
  // Candidates of this handbook origin rarity are listed first.
  static constexpr int16_t kFirstOriginRarity = 3;
  static constexpr float kLongPressSeconds = 0.5f;
  static constexpr float kCloseLinger = 2.0f;
  // The handbook detail's mode that shows a hero kind without an owned hero.
  static constexpr int32_t kHandbookViewPawn = 0;

  using CandidateLists = std::array<std::vector<int32_t>, kFactionCount>;  // index = faction - 1

  // What a wish-list place and a candidate share: the cell's object with its
  // placeholder, hero icon and faction icon, and the hero kind it shows (0: none).
  class HeroCell {
   public:
    GameObject* object() const { return mObject.Get(); }
    int32_t pawnId() const { return mPawnId; }
    void Set(int32_t pawnId) { mPawnId = pawnId; }

   protected:
    HeroCell(UISystemWishList& owner, GameObject& object, int32_t pawnId);
    // The hero kind's icon and faction icon shown, the placeholder hidden; nothing for
    // a kind the hero table does not know.
    void ShowHero();

    UISystemWishList& mOwner;
    Ref<GameObject> mObject;
    Ref<Image> mPlaceholder;
    Ref<RawImage> mIcon;
    Ref<Image> mFactionIcon;
    int32_t mPawnId = 0;
  };

  // One place of a wish-list row.
  class PawnEntry : public HeroCell {
   public:
    PawnEntry(UISystemWishList& owner, GameObject& object, int32_t teamSlot, int32_t pawnId);
    void Refresh();
    void OnTapped();
    int32_t teamSlot() const { return mTeamSlot; }

   private:
    Ref<Image> mIconBg;
    int32_t mTeamSlot = 0;
  };

  // One wish-list row: its faction's look and its places.
  class TeamEntry {
   public:
    TeamEntry(UISystemWishList& owner, GameObject& root, int32_t teamSlot, int32_t faction);
    // Rebuilds the places from the row's wish list; nothing when that list is gone.
    void Refresh();
    GameObject* root() const { return mRoot.Get(); }
    int32_t teamSlot() const { return mTeamSlot; }
    int32_t faction() const { return mTeamFaction; }
    PawnEntry* pawn(int32_t index) const;
    const std::vector<std::unique_ptr<PawnEntry>>& pawns() const { return mPawns; }

   private:
    UISystemWishList& mOwner;
    Ref<GameObject> mRoot;
    Ref<GameObject> mTeamLayout;
    Ref<GameObject> mTeamTemplate;
    Ref<Image> mFactionIcon;
    Ref<Image> mFactionBg;
    Ref<Text> mFactionName;
    int32_t mTeamSlot = 0;
    int32_t mTeamFaction = 0;
    std::vector<std::unique_ptr<PawnEntry>> mPawns;
  };

  // One candidate of the panel.
  class StandbyPawnEntry : public HeroCell {
   public:
    StandbyPawnEntry(UISystemWishList& owner, GameObject& object, int32_t disposed);
    void Refresh();
    void OnPointerDown();
    void OnPointerUp();
    int32_t disposed() const { return mDisposed; }
    bool selected() const { return mSelected; }

   private:
    Ref<GameObject> mHighlight;
    int32_t mDisposed = 0;
    bool mSelected = false;
    float mBackgroundPressTime = 0.0f;
  };

  // The candidate panel: the heroes one faction may wish for.
  class StandbyPawn {
   public:
    StandbyPawn(UISystemWishList& owner, GameObject& root);
    WishListContentRefresh Refresh(int32_t faction, int32_t teamSlot);
    // The entry showing the candidate at that position of the shown list.
    StandbyPawnEntry* entry(int32_t index) const;
    const std::vector<std::unique_ptr<StandbyPawnEntry>>& pawns() const { return mPawns; }
    GameObject* root() const { return mRoot.Get(); }
    int32_t teamSlot() const { return mTeamSlot; }
    int32_t faction() const { return mFaction; }
    const CandidateLists& pawnIds() const { return mPawnIds; }

   private:
    void Fill(const std::vector<int32_t>& kinds);

    UISystemWishList& mOwner;
    int32_t mTeamSlot = 0;
    int32_t mFaction = mcInvalidFaction;
    Ref<GameObject> mRoot;
    Ref<GameObject> mLayout;
    Ref<GameObject> mTemplate;
    Ref<Animator> mAnimator;
    CandidateLists mPawnIds;
    std::vector<std::unique_ptr<StandbyPawnEntry>> mPawns;
  };

  // ---- Set in the template ------------------------------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  std::vector<std::string> mFactionBgList;  // index = faction - 1

  // Loads the scene additively.
  static void Show();
  // The candidates of each faction in pool 2: heroes whose lowest rarity with a positive
  // rate is 5 and whose faction is 1 to 5; origin rarity 3 first, then by kind.
  static CandidateLists BuildCandidateLists();

  void OnButtonClose();

  const std::vector<std::unique_ptr<TeamEntry>>& rivalEntries() const { return mRivalEntries; }
  const StandbyPawn* standbyPawn() const { return mStandbyPawn.get(); }

  static void Register();

 protected:
  void Init() override;
  void TransitionOut() override;

 private:
  TeamEntry* team(int32_t slot) const;
  static DataStructure::WishListTeamInstance* WishListOf(int32_t faction);
  void SetupFactionIcon(Image* image, int32_t faction) const;
  void SetupEmptyBackground(Image* image) const;

  Ref<GameObject> mTeamLayout;
  std::vector<std::unique_ptr<TeamEntry>> mRivalEntries;
  std::unique_ptr<StandbyPawn> mStandbyPawn;
};

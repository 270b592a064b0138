#pragma once
// The chat's shared team and shared hero lines. Both wait for the heroes' briefs
// (PawnBriefCache: the server's brief reply for another player, the roster for the
// player's own) hidden and outside the list, and take their place as the list's last
// entry once the briefs are there; a line whose briefs never come is never shown.
//
// MessageWidget_ShareTeam: "TeamBoard/Team" (a hero list of four places, each card with
// its "Ultra" frame and "UltraIcon"), "TeamBoard/RatingBg/Rating" (the team's power as
// the sum of the heroes' ratings worked out from their briefs: the power the sender's
// line claims is not shown). A hero count outside 0 to 4 is refused: no team is shown
// and no brief asked for.
//
// MessageWidget_SharePawn: the hero's card under "PawnPreview/Window" (PawnPreviewCard);
// the line grows with the card's background, so a long trait never runs into the next
// line.
//
// A widget's object that never joined the list is destroyed with the widget. Plain
// objects owned by the channel viewer; main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "guild/MessageWidget.h"
#include "platform/Ref.h"
#include "ui/widgets/ViewsForward.h"

class PawnPreviewCard;
class RectTransform;
class Text;
class UIModulePawnListing;
namespace DataStructure {
class PawnBrief;
}

// What the two share lines have in common: the wait for the briefs.
class MessageWidget_ShareBase : public MessageWidget {
 public:
  MessageWidget_ShareBase(GameObject* go, GameObject* parent);
  ~MessageWidget_ShareBase() override;

  // Shown and in the list (the briefs came).
  bool shown() const { return mShown; }

 protected:
  // Hides the widget until Show; a new bind forgets the waits of an earlier one.
  void BeginBind();
  // A brief-cache callback that calls fn while this widget lives and its bind is current.
  std::function<bool()> WhenBriefs(std::function<void()> fn) const;
  // Shows the widget and moves it under its parent as the last entry.
  void Show();
  void Hide();
  // A view of a brief's hero, rated from the brief; a hero of the player's own is rated
  // as his roster has it.
  std::shared_ptr<Wrapper::Pawn> HeroOf(const DataStructure::PawnBrief& brief) const;

 private:
  std::shared_ptr<int32_t> mBindSerial = std::make_shared<int32_t>(0);
  bool mShown = false;
};

class MessageWidget_ShareTeam final : public MessageWidget_ShareBase {
 public:
  static constexpr int kPlaces = 4;

  MessageWidget_ShareTeam(GameObject* go, GameObject* parent);
  ~MessageWidget_ShareTeam() override;

  // Also hands the holder to the hero list.
  void SetRuntimeSprites(UIRuntimeSpriteHolder* sprites) override;
  void Bind(const DataStructure::ChatMessage& message) override;

  // The heroes shown by place (null: an empty place) and the ultra kind each card shows.
  const std::array<std::shared_ptr<Wrapper::Pawn>, kPlaces>& heroes() const { return mHeroes; }
  const std::array<std::optional<int32_t>, kPlaces>& ultraKinds() const { return mUltraKinds; }

 private:
  void OnBriefs();

  Ref<UIModulePawnListing> mTeam;
  Ref<Text> mRating;
  std::vector<int32_t> mIds;
  std::array<std::shared_ptr<Wrapper::Pawn>, kPlaces> mHeroes;
  std::array<std::optional<int32_t>, kPlaces> mUltraKinds;
};

class MessageWidget_SharePawn final : public MessageWidget_ShareBase {
 public:
  MessageWidget_SharePawn(GameObject* go, GameObject* parent);
  ~MessageWidget_SharePawn() override;

  void Bind(const DataStructure::ChatMessage& message) override;

  const std::shared_ptr<Wrapper::Pawn>& hero() const { return mHero; }
  const PawnPreviewCard* card() const { return mCard.get(); }

 private:
  void OnBrief();

  std::unique_ptr<PawnPreviewCard> mCard;
  Ref<RectTransform> mBackground;
  float mRootBaseHeight = 0.0f;
  int32_t mPawnId = 0;
  std::shared_ptr<Wrapper::Pawn> mHero;
};

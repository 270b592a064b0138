/*
 * Fills one leaderboard row: rank badge, score and player card. The constructor finds the widgets
 * once, and Refresh writes an entry into them and may be called again on the same row. Widgets the
 * row's object lacks are skipped.
 */
#include "modes/leaderboard/LeaderboardRankRow.h"

#include <algorithm>

#include "core/Localization.h"
#include "modes/leaderboard/UISystemLeaderboard.h"
#include "platform/GameObject.h"
#include "platform/HorizontalOrVerticalLayoutGroup.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "ui/widgets/LeaderboardStanding.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

LeaderboardRankRow::LeaderboardRankRow(GameObject& root, const Ref<UIRuntimeSpriteHolder>& sprites, Style style)
    : mRoot(&root), mOwner(sprites), mStyle(style) {
  mScore = Ref<Text>(root.GetComponentAt<Text>(mStyle.scorePath));
  mRankImage = Ref<Image>(root.GetComponentAt<Image>("Caption"));
  if (GameObject* caption = root.Find("Caption")) mRankLabel = Ref<Text>(caption->GetComponentInChildren<Text>(true));
  // Kept as the base for the smaller not-ranked size, so repeated refreshes do not compound: 30
  // gives 20 each time, not 20 and then 13.
  if (const Text* label = mRankLabel.Get()) mRankFontSize = label->fontSize();
}

LeaderboardRankRow::~LeaderboardRankRow() = default;

void LeaderboardRankRow::Discard() {
  if (GameObject* object = mRoot.Get()) {
    // Hidden before it is destroyed, because FitListHeight counts active children and must not
    // measure a discarded row that is still in the layout.
    object->SetActive(false);
    Object::Destroy(object);
  }
}

void LeaderboardRankRow::FitListHeight(GameObject* layout) {
  auto* group = layout ? layout->GetComponent<VerticalLayoutGroup>() : nullptr;
  auto* rect = layout ? layout->GetComponent<RectTransform>() : nullptr;
  if (!group || !rect) return;
  // Padding, row heights and the gaps between rows add up: padding of 10 and 10, three active rows
  // of 80 and a spacing of 5 give 20 + 240 + 10 = 270. No active row leaves the padding alone.
  float height = group->padding().z + group->padding().w;
  int rows = 0;
  for (int i = 0; i < layout->childCount(); ++i) {
    const GameObject* child = layout->GetChild(i);
    const auto* row = child && child->activeSelf() ? child->GetComponent<RectTransform>() : nullptr;
    if (!row) continue;
    height += row->rect().size().y;
    ++rows;
  }
  if (rows > 1) height += group->spacing() * static_cast<float>(rows - 1);
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
  group->Rebuild();
}

// Rank 0 hides the entry only in the rankedOnly style; a missing entry or a player id of 0 or less
// hides it in every style.
bool LeaderboardRankRow::Shows(const std::optional<Entry>& entry) const {
  return entry && entry->mPlayer > 0 && !(mStyle.rankedOnly && entry->mRank == 0);
}

void LeaderboardRankRow::Refresh(LeaderboardType type, const std::optional<Entry>& entry) {
  mType = type;
  mData = entry;
  const bool shown = Shows(entry);
  const int32_t rank = shown ? static_cast<int32_t>(entry->mRank) : 0;
  if (Image* image = mRankImage.Get()) {
    const UIRuntimeSpriteHolder* sprites = mOwner.Get();
    const std::optional<std::string> sprite = sprites ? sprites->GetLeaderboardRank(rank) : std::nullopt;
    image->SetSprite(sprite.value_or(std::string()));
  }
  if (Text* label = mRankLabel.Get()) {
    // The not-ranked words are wider than a rank number: they take a smaller size to
    // stay inside the rank's badge.
    label->SetFontSize(shown ? mRankFontSize : std::max(1, mRankFontSize * 2 / 3));
    if (!shown) label->SetText(Localization::Get("leaderboard_not_found"));
    else label->SetText(LeaderboardStanding::ShowsNumber(entry->mRank) ? std::to_string(entry->mRank) : std::string());
  }
  if (Text* score = mScore.Get())
    score->SetText(shown ? UISystemLeaderboard::GetScoreText(entry->mScore, type) : std::string("-"));

  // The card is made on the first refresh and reused afterwards.
  if (!mPlayerInfo) {
    GameObject* root = mRoot.Get();
    if (!root) return;
    mPlayerInfo = LeaderboardStanding::MakePlayerCard(*root);
  }
  // Tests the player and not Shows, so an unranked player in a rankedOnly row still gets a card
  // beside the not-found text and the dash.
  if (entry && entry->mPlayer > 0) LeaderboardStanding::BindPlayerCard(mPlayerInfo, entry->mPlayer);
  else mPlayerInfo->SetEmpty();
}

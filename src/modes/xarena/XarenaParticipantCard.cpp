/*
 * Fills one ladder row with its rank badge and the card of whoever holds that rank. The
 * constructor looks the row's parts up once, and the later calls write only to those found. Show
 * draws the badge first, then picks a player's brief, the local player's own brief or a bot's
 * table entry. Briefs go through the shared filler, whereas a bot's fields are written directly.
 */
#include "modes/xarena/XarenaParticipantCard.h"

#include <algorithm>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/XarenaBotTable.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

using WidgetRefs::At;
using WidgetRefs::SetText;

XarenaParticipantCard::XarenaParticipantCard(GameObject& root, const Paths& paths, Ref<UIRuntimeSpriteHolder> sprites)
    : mRoot(&root), mSprites(std::move(sprites)) {
  mRankFrame = At<Image>(root, paths.rankFrame);
  mRank = At<Text>(root, paths.rank);
  // The original size is kept because ShowRank overwrites the label's own. Shrinking from the
  // current size would make a reused row's words smaller each time; from a stored 30 they are set
  // at 20 on every call.
  if (const Text* label = mRank.Get()) mRankFontSize = label->fontSize();
  mNickname = At<Text>(root, paths.nickname);
  mMilestone = At<Image>(root, paths.milestone);
  mLevel = At<Text>(root, paths.level);
  mAvatar = At<RawImage>(root, paths.avatar);
  mRating = At<Text>(root, paths.rating);
  mFiller = std::make_shared<UIInfoFiller::Player>(&root, true);
}

XarenaParticipantCard::~XarenaParticipantCard() = default;

int64_t XarenaParticipantCard::PowerSum(const int32_t* powers, int count) {
  int64_t sum = 0;
  // The caller must supply at least count entries; a count of 0 gives 0.
  for (int i = 0; i < count; ++i) sum += powers[i];
  return sum;
}

void XarenaParticipantCard::ShowRank(int32_t rank) {
  if (Text* label = mRank.Get()) {
    // For ranks 1 to 3 the number is hidden and the frame's sprite alone shows the place. The text
    // is still set, so the label never holds an older rank.
    label->gameObject().SetActive(rank < 1 || rank > 3);
    label->SetText(rank < 1 ? Localization::Get("xarena_not_participated") : std::to_string(rank));
    // The not-ranked words are wider than a number: a smaller size keeps them on the badge.
    label->SetFontSize(rank < 1 ? std::max(1, mRankFontSize * 2 / 3) : mRankFontSize);
  }
  if (Image* frame = mRankFrame.Get()) {
    // When the holder has no sprite for the rank, the frame keeps the one it had.
    if (const UIRuntimeSpriteHolder* sprites = mSprites.Get())
      if (const auto sprite = sprites->GetLeaderboardRank(rank)) frame->SetSprite(*sprite);
  }
}

bool XarenaParticipantCard::ShowBot(int32_t rank) {
  const auto bot = XarenaBotTable::Get(rank);
  // This returns before any name, avatar, rating or level is written.
  if (!bot) {
    Log::Error("can not found bot data, rank {0}", rank);
    return false;
  }
  // A bot has no brief: the card's own fields are written over.
  SetText(mNickname, Localization::Get(bot->mNamekey));
  UIHelper::SetupAvatarIcon(0, 0, bot->mAvatar, mAvatar.Get());
  SetText(mRating, TextFormat::Number(PowerSum(bot->mBattlePower.data()), "N0"));
  SetText(mLevel, TextFormat::Format(Localization::Get("level_expression_abbrev"), bot->mAccountLevel));
  if (Image* milestone = mMilestone.Get())
    milestone->SetSprite(TextFormat::Format("icons/milestone/T_Milestone_{0}", 0));
  return true;
}

void XarenaParticipantCard::ShowPlayer(const DataStructure::XarenaParticipant& participant, const std::string& suffix) {
  UIInfoFiller::BindBrief(mFiller, participant.mID, false);
  SetText(mRating, TextFormat::Number(PowerSum(participant.mBattlePower.data()), "N0") + suffix);
}

void XarenaParticipantCard::ShowOwn(const std::string& rating) {
  UIInfoFiller::BindBrief(mFiller, LocalPlayer::guid(), false);
  SetText(mRating, rating);
}

bool XarenaParticipantCard::Show(const DataStructure::XarenaParticipant& participant) {
  ShowRank(participant.mRank);
  // The id is tested before the rank, so a player without a rank still gets their own brief. With
  // id 0, rank 12 shows bot 12 and rank 0 shows the local player.
  if (participant.mID >= 1) {
    ShowPlayer(participant);
    return true;
  }
  if (participant.mRank < 1) {
    ShowOwn("");
    return true;
  }
  return ShowBot(participant.mRank);
}

/*
 * Fills the chat's shared team and shared hero lines in two steps. Bind keeps the message, hides
 * the line and asks PawnBriefCache for the heroes; the callback made by WhenBriefs later reads the
 * briefs back out of the cache, turns them into hero views and shows the line. A serial shared
 * between the widget and its callbacks ties the steps together, so an answer to an earlier bind
 * falls away. A bind that stops early leaves the line hidden.
 */
#include "guild/MessageWidgetShare.h"

#include <span>
#include <utility>

#include "heroes/PawnPreviewCard.h"
#include "model/ChatMessageExtraData.h"
#include "model/GearInstance.h"
#include "model/PawnBrief.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/PawnBriefCache.h"
#include "tables/GearTable.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/TeamPowerText.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UltraIcon.h"

// ---- MessageWidget_ShareBase ----------------------------------------------------------

MessageWidget_ShareBase::MessageWidget_ShareBase(GameObject* go, GameObject* parent) : MessageWidget(go, parent) {}

MessageWidget_ShareBase::~MessageWidget_ShareBase() {
  // A line made without a parent that still waits for its briefs is a root of the scene,
  // outside the list its viewer clears: it goes with its widget.
  if (GameObject* go = mGo.Get(); go && !mShown && !go->parent()) Object::DestroyImmediate(go);
}

void MessageWidget_ShareBase::BeginBind() {
  // The first bind moves the serial from 0 to 1 and its callback remembers 1; a second bind makes
  // it 2, so the first callback no longer matches and is dropped.
  ++*mBindSerial;
  Hide();
}

// Call it after BeginBind: the serial's value is copied here, and a copy taken before the
// increment would not match when the briefs arrive. The result tells the caller whether fn ran.
std::function<bool()> MessageWidget_ShareBase::WhenBriefs(std::function<void()> fn) const {
  // The serial is owned by the widget: once it is gone (or bound again) the call is dropped.
  return [fn = std::move(fn), serial = std::weak_ptr<int32_t>(mBindSerial), bind = *mBindSerial]() -> bool {
    // The check must come before fn, which holds a bare pointer to the widget; a failed lock means
    // that pointer is dead.
    const std::shared_ptr<int32_t> current = serial.lock();
    if (!current || *current != bind) return false;
    fn();
    return true;
  };
}

// An object already destroyed leaves mShown false, so shown() does not report a line that has
// nothing on screen.
void MessageWidget_ShareBase::Show() {
  GameObject* go = mGo.Get();
  if (!go) return;
  mShown = true;
  go->SetActive(true);
  MoveUnderParent();
}

void MessageWidget_ShareBase::Hide() {
  mShown = false;
  if (GameObject* go = mGo.Get()) go->SetActive(false);
}

// Both callers drop briefs with a kind below 1 before they come here. The rating from the brief is
// set first and replaced only when the sender is the player and the roster still has that hero;
// otherwise it stands.
std::shared_ptr<Wrapper::Pawn> MessageWidget_ShareBase::HeroOf(const DataStructure::PawnBrief& brief) const {
  std::shared_ptr<Wrapper::Pawn> hero = PowerRatingHelper::RatedHeroOf(brief);
  if (mData.mSender == LocalPlayer::guid())
    if (const LocalPlayer::PawnPtr own = LocalPlayer::GetPawn(brief.mInstance.mID))
      hero->dispPowerRating = PowerRatingHelper::GetPowerRatingOf(*own);
  return hero;
}

// ---- MessageWidget_ShareTeam ----------------------------------------------------------

MessageWidget_ShareTeam::MessageWidget_ShareTeam(GameObject* go, GameObject* parent)
    : MessageWidget_ShareBase(go, parent) {
  if (!go) return;
  mTeam = WidgetRefs::At<UIModulePawnListing>(go, "TeamBoard/Team");
  mRating = WidgetRefs::At<Text>(go, "TeamBoard/RatingBg/Rating");
  WidgetRefs::SetCaption(go, "TeamBoard/Title", "chat_share_team_title");
  WidgetRefs::SetCaption(go, "TeamBoard/RatingBg/Caption", "chat_share_team_rating");
}

// The list needs the holder before OnBriefs refreshes it, which is why the viewer calls this ahead
// of Bind.
void MessageWidget_ShareTeam::SetRuntimeSprites(UIRuntimeSpriteHolder* sprites) {
  MessageWidget_ShareBase::SetRuntimeSprites(sprites);
  if (UIModulePawnListing* listing = mTeam.Get()) listing->runtimeSprites = Ref<UIRuntimeSpriteHolder>(sprites);
}

MessageWidget_ShareTeam::~MessageWidget_ShareTeam() = default;

void MessageWidget_ShareTeam::Bind(const DataStructure::ChatMessage& message) {
  KeepData(message);
  // Hiding comes before the checks below, so a widget bound again to a refused message does not go
  // on showing its former team.
  BeginBind();
  mIds.clear();
  if (mData.mExtraType != ChatMessageExtraType::ShareTeam) return;
  // Extra data that is absent or of another type gives null here, and the warning then reports a
  // count of -1.
  const auto* team = dynamic_cast<const DataStructure::ChatMessageExtraData_ShareTeam*>(mData.mExtraData.get());
  const auto ids = team ? team->HeroIds() : std::nullopt;
  if (!ids) {
    Log::Warning("shared team line of {0} refused: hero count {1}", mData.mSender, team ? team->mPawnCnt : -1);
    return;
  }
  // Filled before the request goes out, since OnBriefs asks the cache again with these ids.
  mIds.assign(ids->begin(), ids->end());
  FillPlayer(mData.mSender);
  FillDateTime();
  // A team without heroes has nothing to show and nothing to ask for.
  if (!mIds.empty()) PawnBriefCache::BindTeam(mData.mSender, mIds, WhenBriefs([this] { OnBriefs(); }));
  FillServerTitle();
}

// Briefs are matched to places by position: with briefs {A, null, B} the heroes stand at places 0
// and 2, while 1 (no brief) and 3 (past the end) stay empty.
void MessageWidget_ShareTeam::OnBriefs() {
  const std::vector<PawnBriefCache::BriefPtr> briefs = PawnBriefCache::GetPawnsBrief(mData.mSender, mIds);
  if (briefs.empty()) {
    Hide();
    return;
  }
  // ultraOf points into ultras, so both must live until the card loop below is done; a null
  // pointer marks a place without an ultra.
  std::array<DataStructure::GearInstance, kPlaces> ultras{};
  std::array<const DataStructure::GearInstance*, kPlaces> ultraOf{};
  for (std::size_t place = 0; place < kPlaces; ++place) {
    // Cleared before the skips below, or an empty place would keep the hero of an earlier bind.
    mHeroes[place] = nullptr;
    const PawnBriefCache::BriefPtr brief = place < briefs.size() ? briefs[place] : nullptr;
    if (!brief || brief->mInstance.mKind < 1) continue;
    mHeroes[place] = HeroOf(*brief);
    if (brief->mSkinKind > 0 && GearTable::IsValidSkinKindForPawn(brief->mSkinKind, brief->mInstance.mKind))
      mHeroes[place]->SetDisplaySkinKind(brief->mSkinKind);
    const auto row = brief->mUltraKind >= 1 ? GearTable::Get(brief->mUltraKind) : nullptr;
    // Skips only the ultra: the hero was stored above and is still shown.
    if (!row || !UltraIcon::IsUltra(*row)) continue;
    ultras[place].mKind = brief->mUltraKind;
    ultras[place].mLevel = 1;
    ultraOf[place] = &ultras[place];
  }
  // Shown first, so that the list's cards are awake when it makes them.
  Show();
  UIModulePawnListing* listing = mTeam.Get();
  if (listing) listing->Refresh(std::span<const std::shared_ptr<Wrapper::Pawn>>(mHeroes));
  // Empty places go through here as well, so each entry of mUltraKinds is written anew on every
  // fill.
  for (int place = 0; place < kPlaces; ++place) {
    UIModulePawnListing::PawnEntry* card = listing ? listing->GetEntry(place) : nullptr;
    const auto i = static_cast<std::size_t>(place);
    mUltraKinds[i] = UltraIcon::ShowOnCard(card ? card->object() : nullptr, ultraOf[i]);
  }
  WidgetRefs::SetText(mRating, TeamPowerText::Short(PawnHelper::GetTeamPowerRating(mHeroes)));
}

// ---- MessageWidget_SharePawn ----------------------------------------------------------

MessageWidget_SharePawn::MessageWidget_SharePawn(GameObject* go, GameObject* parent)
    : MessageWidget_ShareBase(go, parent) {
  if (!go) return;
  mCard = std::make_unique<PawnPreviewCard>(go->Find("PawnPreview/Window"));
  mBackground = WidgetRefs::At<RectTransform>(go, "PawnPreview/Window/BG");
  // Measured once, before OnBrief changes the height, so repeated binds grow from the same base
  // instead of adding to an already grown line.
  if (const RectTransform* rect = root.Get()) mRootBaseHeight = rect->rect().height;
}

MessageWidget_SharePawn::~MessageWidget_SharePawn() = default;

void MessageWidget_SharePawn::Bind(const DataStructure::ChatMessage& message) {
  KeepData(message);
  BeginBind();
  mHero = nullptr;
  if (mData.mExtraType != ChatMessageExtraType::SharePawn) return;
  const auto* shared = dynamic_cast<const DataStructure::ChatMessageExtraData_SharePawn*>(mData.mExtraData.get());
  mPawnId = shared ? shared->mPawnId : 0;
  FillPlayer(mData.mSender);
  FillDateTime();
  PawnBriefCache::BindPawn(mData.mSender, mPawnId, WhenBriefs([this] { OnBrief(); }));
  FillServerTitle();
}

// Reads the brief by the sender and id that Bind asked for. A missing brief or a kind below 1
// hides the line and leaves mHero null.
void MessageWidget_SharePawn::OnBrief() {
  const PawnBriefCache::BriefPtr brief = PawnBriefCache::GetPawnBrief(mData.mSender, mPawnId);
  if (!brief || brief->mInstance.mKind < 1) {
    Hide();
    return;
  }
  // The card shows the hero as its table has it: the brief's skin is not put on.
  mHero = HeroOf(*brief);
  Show();
  if (mCard) mCard->Fill(mHero, RuntimeSprites());
  const RectTransform* background = mBackground.Get();
  RectTransform* rect = root.Get();
  // The background is measured after Fill and only its growth is added: a base height of 200 with
  // a background grown from 150 to 190 gives a line of 240.
  if (mCard && background && rect)
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                    mRootBaseHeight + background->rect().height - mCard->backgroundBaseHeight());
}

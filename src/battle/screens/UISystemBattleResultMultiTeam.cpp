/*
 * Shows how a match of several rounds ended: a row per round with both sides' heroes, a score
 * line, a rank line and a victory or defeat header. Battle code gets here through the hooks set by
 * InstallHooks, which lead to Show. Show stores the results and teams in static members before it
 * loads the scene, because the screen object reads them from there once it exists. Init then finds
 * the scene objects and starts the header animation, while PostInit fills the rows and labels
 * through the references Init found. Quitting leaves the battle for the castle.
 */
#include "battle/screens/UISystemBattleResultMultiTeam.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/CastleDestination.h"
#include "battle/screens/ResultScreenLookup.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "model/PawnView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "state/LocalXarena.h"
#include "tables/CensorshipTable.h"
#include "ui/framework/BouncePosition.h"
#include "ui/framework/BounceUIAlpha.h"
#include "ui/framework/GrayoutHelper.h"
#include "ui/framework/PlayerText.h"
#include "ui/framework/UISystemFade.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

using DataStructure::MultiTeamBattlePawnData;
using ResultScreenLookup::FindObject;
using ResultScreenLookup::FindOn;

constexpr float kMatchHeaderStrength = 300.0f;
constexpr float kMatchHeaderTightness = 30.0f;
constexpr float kMatchFadeStrength = 150.0f;
constexpr float kMatchFadeTightness = 15.0f;
// A match that ended on an empty team: the screen opens this long after the fade, and
// the loading veil lifts this long after the screen.
constexpr float kEmptyEndScreenDelay = 0.5f;
constexpr float kEmptyEndVeilDelay = 1.5f;
// Compared with mBattleInfo.mTeam: entries with 1 fill the cards under "MyTeam", entries with
// kOpponentSide those under "TargetTeam".
constexpr int32_t kPlayerSide = 1;
constexpr float kGreyColorMultiplier = 0.4f;
constexpr float kGreyLabelAlpha = 0.6f;
constexpr int32_t kOpponentSide = 2;

// A null object is skipped, so a scene lacking one of these elements only loses that element.
void ShowObject(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void ShowLabel(GameObject* root, std::string_view path, bool shown) {
  ShowObject(root ? root->Find(path) : nullptr, shown);
}

// A player's name: plain text (no markup of another player's making) with the censored
// phrases masked.
void SetPlayerName(GameObject* root, std::string_view path, const std::string& name) {
  Text* label = root ? root->GetComponentAt<Text>(path) : nullptr;
  if (!label) return;
  label->SetText(PlayerText::Name(CensorshipTable::Filter(name)));
}

// The first entry of the side whose index in team is the slot.
const MultiTeamBattlePawnData* SideSlotEntry(const UISystemBattleResultMultiTeam::Team* team, int32_t side, int slot) {
  // A round without a stored team gives null for every slot, and RoundPawnEntry then treats the
  // card as having no hero.
  if (!team) return nullptr;
  for (const MultiTeamBattlePawnData& entry : *team)
    if (entry.mBattleInfo.mTeam == side && entry.mBattleInfo.mIndexInTeam == slot) return &entry;
  return nullptr;
}

}  // namespace

// ---- Hero slot ------------------------------------------------------------------------

UISystemBattleResultMultiTeam::RoundPawnEntry::RoundPawnEntry(GameObject* root, const MultiTeamBattlePawnData* data,
                                                              const UIRuntimeSpriteHolder* sprites) {
  mFiller = std::make_unique<UIInfoFiller::Pawn>(root, true, false, false);
  // The filler only reads the hero it shows.
  std::shared_ptr<Wrapper::Pawn> pawn =
      data ? std::const_pointer_cast<Wrapper::Pawn>(data->mPawn) : std::shared_ptr<Wrapper::Pawn>();
  // Without sprites the card's content is left unfilled, but the greying below still applies.
  if (sprites) mFiller->Refresh(pawn, *sprites);
  // Only a hero whose state exists with mAlive equal to 1 stays coloured; an empty slot or a hero
  // without state counts as grey too.
  mGrey = !data || !data->mState || data->mState->mAlive != 1;
  if (!root) return;
  GrayoutHelper* grayout = root->GetComponent<GrayoutHelper>();
  // A helper is added only when the card must turn grey, so a living hero's card without one is
  // left as the scene made it. The multipliers are set before SetGray runs, so that it finds them
  // in place.
  if (!grayout && mGrey) {
    // A card without its own settings darkens and fades when grey.
    grayout = root->AddComponent<GrayoutHelper>();
    grayout->disableRootImageColorMultiplier = kGreyColorMultiplier;
    grayout->disableLabelAlphaMultiplier = kGreyLabelAlpha;
  }
  mGrayout = grayout;
  // Also called with false, so a helper that came with the scene is put into the ungreyed state
  // explicitly.
  if (grayout) grayout->SetGray(mGrey);
}

UISystemBattleResultMultiTeam::RoundPawnEntry::~RoundPawnEntry() = default;
UISystemBattleResultMultiTeam::RoundPawnEntry::RoundPawnEntry(RoundPawnEntry&&) noexcept = default;
UISystemBattleResultMultiTeam::RoundPawnEntry& UISystemBattleResultMultiTeam::RoundPawnEntry::operator=(
    RoundPawnEntry&&) noexcept = default;

// ---- Round row ------------------------------------------------------------------------

UISystemBattleResultMultiTeam::RoundEntry::RoundEntry(GameObject* root, int round, const UIRuntimeSpriteHolder* sprites)
    : mRoot(root) {
  // A missing row leaves the entry without cards, and SetActive on it does nothing.
  if (!root) return;
  SetPlayerName(root, "MyName", LocalXarena::BattleSelfName());
  SetPlayerName(root, "TargetName", LocalXarena::BattleTargetName());
  const BattleResult result = GetResult(round);
  // The result is the player's, so the opponent's captions mirror it: a Victory shows "MyVictory"
  // and "TargetDefeat". A result that is neither Victory nor Defeat hides all four.
  ShowLabel(root, "MyVictory", result == BattleResult::Victory);
  ShowLabel(root, "MyDefeat", result == BattleResult::Defeat);
  ShowLabel(root, "TargetVictory", result == BattleResult::Defeat);
  ShowLabel(root, "TargetDefeat", result == BattleResult::Victory);

  const Team* team = GetTeam(round);
  GameObject* mine = root->Find("MyTeam");
  GameObject* targets = root->Find("TargetTeam");
  // The card's child position is matched with mIndexInTeam, so the order of the children under
  // "MyTeam" and "TargetTeam" decides which hero each card shows.
  for (int slot = 0; slot < kSlots; ++slot) {
    if (GameObject* card = mine ? mine->GetChild(slot) : nullptr)
      mMine.emplace_back(card, SideSlotEntry(team, kPlayerSide, slot), sprites);
    if (GameObject* card = targets ? targets->GetChild(slot) : nullptr)
      mTargets.emplace_back(card, SideSlotEntry(team, kOpponentSide, slot), sprites);
  }
}

void UISystemBattleResultMultiTeam::RoundEntry::SetActive(bool active) { ShowObject(mRoot.Get(), active); }

// ---- The screen -----------------------------------------------------------------------

void UISystemBattleResultMultiTeam::Register() {
  auto registration = ComponentRegistry::Register<UISystemBattleResultMultiTeam>("UISystemBattleResultMultiTeam");
  UISystem::AddProperties(registration);
  registration
      .Property<Ref<UIRuntimeSpriteHolder>>(
          "runtimeSprites",
          [](UISystemBattleResultMultiTeam& s, const Ref<UIRuntimeSpriteHolder>& v) { s.runtimeSprites = v; },
          [](const UISystemBattleResultMultiTeam& s) { return s.runtimeSprites; })
      .Property("startDelay", &UISystemBattleResultMultiTeam::startDelay)
      .Property("tillHeaderMoveUp", &UISystemBattleResultMultiTeam::tillHeaderMoveUp)
      .Property("tillWindowReveal", &UISystemBattleResultMultiTeam::tillWindowReveal)
      .EntryPoint("OnButtonQuit", &UISystemBattleResultMultiTeam::OnButtonQuit);
  // Registering the component also connects the battle's hooks, so this must run before a match
  // can open the screen through them.
  InstallHooks();
}

void UISystemBattleResultMultiTeam::InstallHooks() {
  BattleModeHooks::multiTeamResultScreen = [](std::span<const BattleResult> results, const RoundTeams& teams) {
    Show(results, teams);
  };
  BattleModeHooks::xarenaShowEmptyBattleEnd = [](std::span<const BattleResult> results, const RoundTeams& teams) {
    // The span only views the caller's results, so they are copied for the timer callback that
    // runs later; the shared pointer keeps the copy and the teams alive until then.
    std::vector<BattleResult> kept(results.begin(), results.end());
    auto shared = std::make_shared<std::pair<std::vector<BattleResult>, RoundTeams>>(std::move(kept), teams);
    // The veil goes up at once. The second timer is added only after Show has run, so the delays
    // add up: the screen opens at 0.5 seconds and the veil lifts at about 2.0.
    UISystemFade::Show();
    // Owned by no object: the timers run whatever scene loads meanwhile.
    TimerEvents::Add(kEmptyEndScreenDelay, TimerEvents::Callback([shared] {
                       Show(shared->first, shared->second);
                       TimerEvents::Add(kEmptyEndVeilDelay,
                                        TimerEvents::Callback([] { UISystemFade::RemoveLoading(); }), true);
                     }),
                     true);
  };
}

void UISystemBattleResultMultiTeam::Show(std::span<const BattleResult> results, const RoundTeams& teams) {
  // Every round is overwritten, so nothing remains from an earlier match. Rounds without a result
  // become Defeat and surplus results are ignored: a single Victory gives a won first round and
  // Defeat for the rest.
  for (std::size_t i = 0; i < mResult.size(); ++i) mResult[i] = i < results.size() ? results[i] : BattleResult::Defeat;
  mTeams = teams;
  SceneManager::LoadScene(kScene, LoadSceneMode::Additive);
}

BattleResult UISystemBattleResultMultiTeam::GetResult(int round) {
  // A round out of range reads as Defeat, the same default Show uses for missing results.
  return round >= 0 && round < kRounds ? mResult[static_cast<std::size_t>(round)] : BattleResult::Defeat;
}

const UISystemBattleResultMultiTeam::Team* UISystemBattleResultMultiTeam::GetTeam(int round) {
  if (round < 0 || round >= kRounds) return nullptr;
  const auto& team = mTeams[static_cast<std::size_t>(round)];
  // Null also when the round has no team. The pointer leads into the static mTeams, so it must not
  // be kept across another Show.
  return team ? &*team : nullptr;
}

void UISystemBattleResultMultiTeam::Init() {
  GameObject* root = &gameObject();
  // The scene's fixed captions hold localisation keys; the names and counts are set later.
  for (Text* label : root->GetComponentsInChildren<Text>(true))
    if (!label->text().empty()) label->SetText(Localization::Get(label->text()));
  mBackground = FindOn<Image>(root, "Background");
  mWindowAnimator = FindOn<Animator>(root, "Window");
  mVictoryHeader = FindObject(root, "Window/Victory/Header");
  mDefeatHeader = FindObject(root, "Window/Defeat/Header");
  mEffect = FindObject(root, "Effect");
  GameObject* main = root->Find("Window/Main");
  mTotalLabel = FindOn<Text>(main, "Layout/Total/Label");
  mRankUpLabel = FindOn<Text>(main, "Layout/RankUp");
  mRoundLayout = FindObject(main, "Layout");
  // Both headers start hidden; HeaderProcess shows the one that fits the match.
  ShowObject(mVictoryHeader.Get(), false);
  ShowObject(mDefeatHeader.Get(), false);
  ShowObject(mEffect.Get(), false);
  if (Image* background = mBackground.Get()) {
    // The scene's colour is saved before the alpha is cleared, because HeaderProcess fades back to
    // the saved alpha.
    mBackgroundColor = background->color();
    background->SetColor({mBackgroundColor.x, mBackgroundColor.y, mBackgroundColor.z, 0.0f});
  }
  if (Button* quit = FindOn<Button>(main, "ButtonQuit").Get()) {
    // The listener captures a Ref and checks it on each click, instead of relying on a raw pointer
    // to the screen.
    const Ref<Object> self(this);
    quit->onClick().AddListener(self, [self] {
      if (auto* screen = static_cast<UISystemBattleResultMultiTeam*>(self.Get())) screen->OnButtonQuit();
    });
  }
  (void)StartRoutine(HeaderProcess());
}

void UISystemBattleResultMultiTeam::PostInit() { RefreshTeams(); }

void UISystemBattleResultMultiTeam::RefreshTeams() {
  // Clearing first lets a repeated call rebuild the rows instead of appending to them.
  mRounds.clear();
  const int32_t current = BattlePersistentInfo::Round();
  int32_t wins = 0;
  int32_t losses = 0;
  GameObject* layout = mRoundLayout.Get();
  for (int round = 0; round < kRounds; ++round) {
    std::string name = "Round_";
    name += std::to_string(round + 1);
    GameObject* row = layout ? layout->Find(name) : nullptr;
    RoundEntry& entry = mRounds.emplace_back(row, round, runtimeSprites.Get());
    // Round() is compared as a zero-based index: a value of 1 shows "Round_1" and "Round_2" and
    // hides later rows. Hidden rounds must also stay out of the score, since Show stores missing
    // results as Defeat: two wins with Round() at 1 count as 2 and 0, not 2 and 1.
    const bool fought = current >= round;
    entry.SetActive(fought);
    if (!fought) continue;
    if (mResult[static_cast<std::size_t>(round)] == BattleResult::Victory) ++wins;
    if (mResult[static_cast<std::size_t>(round)] == BattleResult::Defeat) ++losses;
  }
  if (Text* total = mTotalLabel.Get())
    total->SetText(TextFormat::Format(Localization::Get("xarena_score"), wins, losses));

  if (Text* rank = mRankUpLabel.Get()) {
    const int32_t last = LocalXarena::LastRank();
    const int32_t now = LocalXarena::Info().mRank;
    // A last rank below 1 is treated as no earlier rank, so there is no difference to show; the
    // label gives the current rank instead, or is hidden if that is below 1 too.
    if (last < 1) {
      if (now >= 1) rank->SetText(TextFormat::Format(Localization::Get("xarena_rank_up_1"), now));
      rank->gameObject().SetActive(now >= 1);
    } else {
      // A smaller number is a better rank: going from 120 to 100 gives 20 places gained. An
      // unchanged or worse rank gives zero or less and hides the label. The subtraction is done in
      // 64 bits so it cannot overflow.
      const int64_t gained = static_cast<int64_t>(last) - now;
      rank->SetText(TextFormat::Format(Localization::Get("xarena_rank_up"), gained));
      rank->gameObject().SetActive(gained > 0);
    }
  }
}

Routine UISystemBattleResultMultiTeam::HeaderProcess() {
  co_await WaitSeconds(startDelay);

  // The victory header needs at least two won rounds: Victory, Defeat, Victory counts 2 and shows
  // it, a single win shows the defeat header. Rounds filled in by Show are Defeat and add nothing.
  const int wins = static_cast<int>(std::count(mResult.begin(), mResult.end(), BattleResult::Victory));
  const Ref<GameObject> header = wins > 1 ? mVictoryHeader : mDefeatHeader;
  glm::vec3 rest{0.0f};
  if (GameObject* h = header.Get()) {
    h->SetActive(true);
    // The resting position must be read before the header is moved to headerFirstAppearY, as the
    // spring below returns it there.
    rest = h->transform().localPosition();
    h->transform().SetLocalPosition({rest.x, headerFirstAppearY, rest.z});
    if (Animator* animator = h->GetComponent<Animator>()) animator->SetTrigger("Refresh");
  }
  co_await WaitSeconds(tillHeaderMoveUp);

  ShowObject(mEffect.Get(), true);
  // The header is fetched again after the wait, since the object may have been destroyed in the
  // meantime.
  if (GameObject* h = header.Get()) {
    BouncePosition* spring = BouncePosition::Begin(*h, rest, glm::vec3(0.0f));
    spring->SetStrength(kMatchHeaderStrength);
    spring->SetTightness(kMatchHeaderTightness);
  }
  if (Image* background = mBackground.Get()) {
    // Only the alpha is animated, back to the value Init saved before making the background
    // transparent.
    BounceUIAlpha* fade = BounceUIAlpha::Begin(background->gameObject(), mBackgroundColor.w, 0.0f);
    fade->SetStrength(kMatchFadeStrength);
    fade->SetTightness(kMatchFadeTightness);
  }
  co_await WaitSeconds(tillWindowReveal);

  // The window comes last, after startDelay, tillHeaderMoveUp and tillWindowReveal have passed in
  // turn.
  if (Animator* window = mWindowAnimator.Get()) window->SetTrigger("Reveal");
}

void UISystemBattleResultMultiTeam::OnButtonQuit() {
  // Does not look at the progress of HeaderProcess, so the button acts from the moment Init has
  // added its listener.
  BattleStatics::ExitBattle(true, static_cast<int32_t>(CastleDestination::Xarena));
}

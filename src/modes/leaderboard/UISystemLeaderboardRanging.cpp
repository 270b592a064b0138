/*
 * Shows the ranking of one Ranging catalog, with rows that unfold to the player's team. Show
 * stores the catalog and loads the scene, and Preparation then requests the list and the player's
 * own rank and waits for both replies. OnQueryRange and OnQuerySelf end that wait by clearing
 * their flags; once mPrepared is set, the same two calls redraw their part of the screen instead.
 * The list is drawn from mDatas, a rank-ordered copy of the cached entries, while the own row
 * reads the cache directly.
 */
#include "modes/leaderboard/UISystemLeaderboardRanging.h"

#include <array>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/ServerRequestSocial.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalLeaderboard.h"
#include "state/LocalPlayer.h"
#include "state/TeamSnapshotCache.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/ServerWait.h"
#include "ui/widgets/UIModulePawnListing.h"

namespace {
// Valid catalogs are 0 to 2; Show refuses others.
constexpr int32_t kCatalogs = 3;
// Degrees the row's button is turned while its extension is open.
constexpr float kButtonTurnExtended = 180.0f;
}  // namespace

// ---- Row ----------------------------------------------------------------------------------

UISystemLeaderboardRanging::RankEntry::RankEntry(GameObject& root, const Ref<UIRuntimeSpriteHolder>& sprites,
                                                 int32_t catalog)
    : LeaderboardRankRow(root, sprites, Style{"Points/Value", true}), mCatalog(catalog) {
  mExtension = Ref<GameObject>(root.Find("Extension"));
  mButtonExtension = Ref<Button>(root.GetComponentAt<Button>("ButtonShowExtension"));
  if (GameObject* extension = mExtension.Get()) extension->SetActive(false);
  if (Button* button = mButtonExtension.Get()) {
    // The listener is tied to the row's object but captures the row itself through this, so the
    // two lifetimes differ and the destructor has to remove it.
    const Ref<GameObject> owner(&root);
    button->onClick().AddListener(owner, [this] { ToggleExtension(); });
  }
}

UISystemLeaderboardRanging::RankEntry::~RankEntry() {
  // The row's object may outlive the row until the frame ends: its button forgets the row.
  if (Button* button = mButtonExtension.Get()) button->onClick().RemoveAllListeners();
}

// Keeps its own copy of the snapshot, so nothing depends on the caller's pointer after the call.
// Null clears the team and refreshes the listing with no heroes. A pawn whose mKind is not
// positive becomes a null entry instead of being left out, which keeps the others in their places:
// kinds 5, 0, 7 give hero, null, hero.
void UISystemLeaderboardRanging::RankEntry::Team::Show(const DataStructure::TeamSnapshot* loaded) {
  snapshot = loaded ? std::make_shared<DataStructure::TeamSnapshot>(*loaded) : nullptr;
  UIModulePawnListing* list = listing.Get();
  if (!list) return;
  std::vector<UIModulePawnListing::PawnPtr> heroes;
  if (snapshot)
    for (const DataStructure::PawnInstance& pawn : snapshot->mPawns)
      heroes.push_back(pawn.mKind > 0
                           ? std::make_shared<Wrapper::Pawn>(std::make_shared<DataStructure::PawnInstance>(pawn))
                           : nullptr);
  list->Refresh(std::span<const UIModulePawnListing::PawnPtr>(heroes));
}

// Changes the row's height together with the extension and then fits the list again, as the rows
// below move and the scroll range changes. The team is requested on the first opening, so rows
// that are never unfolded cost no query; mTeam then marks it as done, and later openings show the
// same team.
void UISystemLeaderboardRanging::RankEntry::SetExtensionVisible(bool visible) {
  GameObject* extension = mExtension.Get();
  GameObject* root = mRoot.Get();
  if (!extension || !root) return;
  mExtensionVisible = visible;
  extension->SetActive(visible);
  if (auto* rect = root->GetComponent<RectTransform>())
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, visible ? kExtendedHeight : kCollapsedHeight);
  if (Button* button = mButtonExtension.Get())
    button->gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, visible ? kButtonTurnExtended : 0.0f});
  FitListHeight(root->parent());
  if (!visible || mTeam) return;

  // The first showing: the team of the entry's player, or the player's own without one.
  mTeam = std::make_shared<Team>();
  // Set before Bind, because Show passes the heroes to whatever listing the team holds at that
  // moment.
  mTeam->listing = Ref<UIModulePawnListing>(extension->GetComponentAt<UIModulePawnListing>("Pawns"));
  const int32_t player = mData && mData->mPlayer > 0 ? mData->mPlayer : LocalPlayer::guid();
  // The row owns the team and the callback holds it weakly, so a late snapshot cannot keep it
  // alive. Once the row is gone the callback touches nothing and returns false.
  std::weak_ptr<Team> weak = mTeam;
  TeamSnapshotCache::Bind(player, mCatalog, [weak](const DataStructure::TeamSnapshot* snapshot) {
    const auto team = weak.lock();
    if (!team) return false;
    team->Show(snapshot);
    return true;
  });
}

// ---- Screen -------------------------------------------------------------------------------

void UISystemLeaderboardRanging::Register() {
  auto registration = ComponentRegistry::Register<UISystemLeaderboardRanging>("UISystemLeaderboardRanging");
  UISystem::AddProperties(registration);
  registration.Property("runtimeSprites", &UISystemLeaderboardRanging::runtimeSprites);
  RegisteredScreen::RegisterShow("UISystemLeaderboardRanging",
                                 [](const RegisteredScreen::ShowArguments& arguments) { Show(arguments.value0); });
}

// The scene load takes no arguments, so the catalog travels in a static member that must be set
// first. A refused catalog leaves the stored one unchanged and loads nothing.
void UISystemLeaderboardRanging::Show(int32_t rangingCatalog) {
  if (rangingCatalog < 0 || rangingCatalog >= kCatalogs) {
    Log::Warning("UISystemLeaderboardRanging: no board for catalog {0}", rangingCatalog);
    return;
  }
  mRangingCatalog = rangingCatalog;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemLeaderboardRanging::Init() {
  GameObject* root = &gameObject();
  mRoot = Ref<GameObject>(root->Find("Window"));
  GameObject* window = mRoot.Get();
  // Without the window the widget references and the own row stay empty, which RefreshList and
  // RefreshMySelf both allow for.
  if (!window) return;
  mLeaderboardTitle = Ref<Text>(window->GetComponentAt<Text>("Header/Title"));
  mRankLayout = Ref<GameObject>(window->Find("Scroll/Viewport/Layout"));
  mTemplates = Ref<GameObject>(mRankLayout.Get() ? mRankLayout->Find("Template") : nullptr);
  if (GameObject* rowTemplate = mTemplates.Get()) rowTemplate->SetActive(false);
  // The rows' captions, on the template before any copy and on the own row.
  for (GameObject* row : {mTemplates.Get(), window->Find("MyRank/Template")}) {
    if (!row) continue;
    if (Text* score = row->GetComponentAt<Text>("Points/Caption"))
      score->SetText(Localization::Get("leaderboard_ranging_score"));
    if (Text* team = row->GetComponentAt<Text>("Extension/Caption"))
      team->SetText(Localization::Get("leaderboard_ranging_team"));
  }
  mMyInfoRoot = Ref<GameObject>(window->Find("MyRank/Template"));
  // The own row wraps the object already in the scene instead of a copy, so it is made once and
  // refreshed in place.
  if (GameObject* own = mMyInfoRoot.Get()) mSelfRankInfo = std::make_unique<RankEntry>(*own, runtimeSprites, Catalog());
  mEmpty = Ref<GameObject>(window->Find("Empty"));
  if (GameObject* empty = mEmpty.Get()) empty->SetActive(false);
  if (Text* label = window->GetComponentAt<Text>("Empty"))
    label->SetText(Localization::Get("leaderboard_ranging_empty"));
  if (Text* caption = window->GetComponentAt<Text>("MyRank/Caption"))
    caption->SetText(Localization::Get("leaderboard_my_rank"));

  const Ref<Object> self(this);
  if (Button* close = window->GetComponentAt<Button>("ButtonClose"))
    close->onClick().AddListener(self, [this] { OnButtonClose(); });
  if (Button* guide = window->GetComponentAt<Button>("ButtonGuide")) guide->onClick().AddListener(self, [] {});
}

// Holds the screen back until both replies are in, so that it opens on complete data. The entries
// collected at its end are those that PostInit draws.
Routine UISystemLeaderboardRanging::Preparation() {
  const LeaderboardType board = Board();
  // Both flags are raised before the requests go out, so a reply finds its flag set and clears it.
  mWaitingForHistory = true;
  mWaitingForMyInfo = true;
  ServerRequest::ReuqestLeaderboardQueryRangeByRank(board, 0, RANGING_HISTORY_COUNT, false);
  ServerRequest::ReuqestLeaderboardQueryPlayer(LocalPlayer::guid(), board, false);
  const Ref<UISystemLeaderboardRanging> self(this);
  co_await ServerWait::Await(
      [self] {
        const UISystemLeaderboardRanging* s = self.Get();
        return !s || (!s->mWaitingForHistory && !s->mWaitingForMyInfo);
      },
      "the Ranging leaderboard", &mGaveUp);
  if (mGaveUp) {
    // Without its board the screen would open on a list that is not the server's.
    mWaitingForHistory = mWaitingForMyInfo = false;
    Close(0.0f);
    // This condition never becomes true, so the routine stops here: mPrepared stays false and no
    // list is collected while the screen closes.
    co_await WaitUntil([] { return false; });
  }
  CollectDatas();
  mPrepared = true;
}

void UISystemLeaderboardRanging::PostInit() {
  RefreshList();
  RefreshMySelf();
}

void UISystemLeaderboardRanging::Clear() {
  mRanklist.clear();
  mSelfRankInfo.reset();
}

// Walks the ranks upwards instead of taking the cached list as it is, which gives mDatas rank
// order and cuts it at RANGING_HISTORY_COUNT. Missing ranks leave no gap: with 1, 2 and 4 cached,
// mDatas holds three entries. Without a cached list it ends up empty.
void UISystemLeaderboardRanging::CollectDatas() {
  mDatas.clear();
  const LocalLeaderboard::RankList* ranks = LocalLeaderboard::GetRankList(Board());
  if (!ranks) return;
  for (uint32_t rank = 1; rank <= static_cast<uint32_t>(RANGING_HISTORY_COUNT); ++rank)
    if (auto found = ranks->find(rank); found != ranks->end() && found->second.mRank != 0)
      mDatas.push_back(found->second);
}

// Builds all rows anew, so a row that was unfolded is folded again after a refresh. Discard takes
// the old objects out of the layout at once, and clear then runs the destructors that detach their
// buttons.
void UISystemLeaderboardRanging::RefreshList() {
  for (const auto& row : mRanklist) row->Discard();
  mRanklist.clear();
  GameObject* layout = mRankLayout.Get();
  GameObject* rowTemplate = mTemplates.Get();
  for (const Entry& entry : mDatas) {
    if (!layout || !rowTemplate) break;
    GameObject* object = Instantiate(*rowTemplate, layout);
    object->SetName(TextFormat::Format("Rank{0}", ++mRowsMade));
    object->SetActive(true);
    auto row = std::make_unique<RankEntry>(*object, runtimeSprites, Catalog());
    row->Refresh(Board(), entry);
    mRanklist.push_back(std::move(row));
  }
  LeaderboardRankRow::FitListHeight(layout);
  // The catalog's name is localized first and then inserted into the localized title.
  if (Text* title = mLeaderboardTitle.Get())
    title->SetText(TextFormat::Format(Localization::Get("leaderboard_ranging"),
                                      Localization::Get(TextFormat::Format("ranging_catalog_{0}", Catalog()))));
  // Follows the rows made, not the entries, so the notice also appears when the layout or template
  // is missing.
  if (GameObject* empty = mEmpty.Get()) empty->SetActive(mRanklist.empty());
}

void UISystemLeaderboardRanging::RefreshMySelf() {
  if (mSelfRankInfo) mSelfRankInfo->Refresh(Board(), LocalLeaderboard::GetPlayerRank(Board(), LocalPlayer::guid()));
}

// Before mPrepared is set, a reply just ends its half of the wait, and Preparation collects the
// entries itself. Later replies collect and redraw here.
void UISystemLeaderboardRanging::OnQueryRange() {
  mWaitingForHistory = false;
  if (!mPrepared) return;
  CollectDatas();
  RefreshList();
}

// Refreshes the own row alone; the list has its own reply in OnQueryRange.
void UISystemLeaderboardRanging::OnQuerySelf() {
  mWaitingForMyInfo = false;
  if (mPrepared) RefreshMySelf();
}

void UISystemLeaderboardRanging::OnButtonClose() {
  // The screen's exit plays its animator's "TransitionOut".
  if (!closing()) Close(kCloseLinger);
}

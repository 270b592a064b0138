/*
 * Runs the friends window, whose three tabs list friends, waiting requests and recommended or
 * found players. A tab change sets mListType, and Rebuild then throws the rows away and makes new
 * ones from the LocalFriendList cache, each row with a FriendEntry that handles its buttons.
 * Buttons mostly send server requests or start batches in the cache; the cache calls back through
 * Listener, which refreshes one row or the whole list. Refresh with id 0 means a full rebuild, and
 * another id touches just the rows of that player. Init has to run before the rest, since it finds
 * the widgets and templates that the other methods use.
 */
#include "guild/UISystemFriendList.h"

#include "guild/UIModulePlayerInfoViewer.h"

#include <iterator>
#include <span>
#include <utility>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalFriendList.h"
#include "tables/MerchInfo.h"
#include "tables/MerchType.h"
#include "ui/framework/BubbleCondition.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemRewardReceive.h"

namespace friend_list {

// One name for the component registration, the show registry and the button bindings, so that they
// agree.
constexpr const char* kName = "UISystemFriendList";
// The tabs in list-type order, each named so that it has its own path.
constexpr const char* kTabNames[] = {"All", "Wait", "Recommend"};
constexpr const char* kTabCaptions[] = {"friend_tab_friends", "friend_tab_waiting", "friend_tab_recommend"};
// The tab index is cast to FriendListType, so a list type added without a tab name must not
// compile.
static_assert(std::size(kTabNames) == static_cast<size_t>(UISystemFriendList::FriendListType::Count));
static_assert(std::size(kTabNames) == std::size(kTabCaptions));
// The screen's fixed captions: the labels' paths and their texts' keys, place by place.
constexpr const char* kCaptionPaths[] = {
    "Window/Title",
    "Window/AdditionFrame/LimitInfo/Label",
    "Window/CountFrame/ButtonStamina/Label",
    "Window/ButtonLayout/ButtonAcceptAll/Label",
    "Window/ButtonLayout/ButtonRefuseAll/Label",
    "Window/SearchContent/SearchObject/buttonSearch/Label",
    "Window/SearchContent/SearchObject/searchName/Placeholder",
    "Window/FriendContent/Scroll/Viewport/Layout/FriendTemplate/IconDel/Label",
    "Window/FriendContent/Scroll/Viewport/Layout/FriendTemplate/PushIcon/Label",
    "Window/FriendContent/Scroll/Viewport/Layout/FriendTemplate/TakeIcon/Label",
    "Window/FriendContent/Scroll/Viewport/Layout/WaitTemplate/IconDel/Label",
    "Window/SearchContent/Scroll/Viewport/Layout/SearchTemplate/IconDel/Label",
};
// The key at a position belongs to the path at the same position. The last entries show why the
// order matters: IconDel reads friend_delete in the friend row, friend_accept in the waiting row
// and friend_add in the search row, which matches what OnButtonFriendDelete does in each mode.
constexpr const char* kCaptionKeys[] = {
    "friend_title",      "friend_limit_label", "friend_stamina_all", "friend_accept_all",
    "friend_refuse_all", "friend_search",      "friend_search_hint", "friend_delete",
    "friend_push",       "friend_take",        "friend_accept",      "friend_add",
};
// Catches a missing entry in either list, but not two entries swapped.
static_assert(std::size(kCaptionPaths) == std::size(kCaptionKeys));

using WidgetRefs::At;
using WidgetRefs::Child;
using WidgetRefs::SetShown;
using WidgetRefs::SetText;

// Accepts an empty reference, because a row template need not have push and take buttons.
void SetButtonShown(const Ref<Button>& button, bool shown) {
  if (Button* b = button.Get()) b->gameObject().SetActive(shown);
}

// A message box with an OK button only.
void ShowMessage(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

// A box with OK and Cancel whose OK runs the action.
void Confirm(const std::string& key, Object& owner, std::function<void()> onOK) {
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key));
  // Without a box nobody can confirm, so the action is not run.
  if (!box) return;
  box->SetButtonLayout(2)->OnOK.AddListener(Ref<Object>(&owner), std::move(onOK));
}

// The friend cache's calls on the screens: the notices, the popups and the friends
// screen's refresh.
class Listener : public FriendScreens {
 public:
  // Holds no state and looks the screen up on every call, so one listener serves each opening of
  // the window, and a refresh with no window open does nothing.
  bool FriendListOpen() override { return UISystem::Get<UISystemFriendList>() != nullptr; }
  void Refresh(int32_t friendID) override {
    if (UISystemFriendList* screen = UISystem::Get<UISystemFriendList>()) screen->Refresh(friendID);
  }
  void ShowNotice(const std::string& text) override { (void)UISystemRewardReceive::Show(text); }
  void ShowResourceNotice(const MerchInfo& merch) override {
    (void)UISystemRewardReceive::Show(std::span<const MerchInfo>(&merch, 1));
  }
  void ShowPopup(const std::string& text) override { ShowMessage(text); }
};

}  // namespace friend_list

namespace fl = friend_list;

// ---- Rows -------------------------------------------------------------------------------

UISystemFriendList::FriendEntry::FriendEntry(UISystemFriendList& parent, GameObject& root, FriendListType mode)
    : mRoot(&root), mMode(mode), mParentUI(&parent) {
  // The buttons reach this entry through the screen, by the row: a row whose entry is
  // gone (a rebuild) does nothing.
  const Ref<GameObject> row(&root);
  const Ref<UISystemFriendList> owner(&parent);
  // Turns a FriendEntry method into a click handler. It holds the row and the screen, not the
  // entry's address, and asks EntryOf for the entry at the time of the click.
  const auto action = [row, owner](void (FriendEntry::*handler)()) {
    return [row, owner, handler] {
      if (UISystemFriendList* screen = owner.Get())
        if (FriendEntry* entry = screen->EntryOf(row.Get())) (entry->*handler)();
    };
  };
  mButtonDelete =
      Ref<Button>(ButtonBinding::Bind(parent, &root, "IconDel", action(&FriendEntry::OnButtonFriendDelete), fl::kName));
  mDarkOverlay = fl::Child(root, "DarkOverlay");
  if (root.Find("PushIcon"))
    mButtonPush =
        Ref<Button>(ButtonBinding::Bind(parent, &root, "PushIcon", action(&FriendEntry::OnButtonPush), fl::kName));
  if (root.Find("TakeIcon"))
    mButtonTake =
        Ref<Button>(ButtonBinding::Bind(parent, &root, "TakeIcon", action(&FriendEntry::OnButtonTake), fl::kName));
  // Hidden until Refresh decides: only rows of the friend list show them again.
  fl::SetButtonShown(mButtonPush, false);
  fl::SetButtonShown(mButtonTake, false);
  // A tap on the row itself shows the player.
  if (Button* button = root.GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(&parent), action(&FriendEntry::OnButtonRow));
}

UISystemFriendList::FriendEntry::~FriendEntry() = default;

// The info filler is made on the first call and reused after that, so binding another player to
// the entry does not create a second filler for the same row.
void UISystemFriendList::FriendEntry::BindPlayer(int32_t player) {
  mFriendID = player;
  if (!mInfoFiller) mInfoFiller = std::make_shared<UIInfoFiller::Player>(mRoot.Get(), false);
  UIInfoFiller::BindBrief(mInfoFiller, player, false);
}

// The record type picks the overload, which lets AddEntry be one template for the three lists.
// Each overload keeps its own record and passes on the player's id, which is called mFriendID here
// and mPlayer in the other two.
void UISystemFriendList::FriendEntry::Setup(const DataStructure::FriendInstance& record) {
  mFriend = record;
  BindPlayer(record.mFriendID);
}

void UISystemFriendList::FriendEntry::Setup(const DataStructure::FriendReceptorInstance& record) {
  mReceptor = record;
  BindPlayer(record.mPlayer);
}

void UISystemFriendList::FriendEntry::Setup(const DataStructure::FriendSimpleInstance& record) {
  mRecommand = record;
  BindPlayer(record.mPlayer);
}

// Brings the buttons in line with the cache without remaking the row. If the friend is no longer
// in the cache, the entry keeps the last record it had.
void UISystemFriendList::FriendEntry::Refresh() {
  if (mMode == FriendListType::FriendList) {
    // The cache's record is the current one: a friend update changes the flags of the
    // friend this row was made for.
    if (const DataStructure::FriendInstance* current = LocalFriendList::GetFriend(mFriendID)) mFriend = *current;
    // The two flags are read in opposite senses: take is open at mIsTake 1, push at mIsPush 0. A
    // friend with both at 0 can be given stamina but has none to take; with both at 1 it is the
    // other way round. The buttons stay visible and are only made inactive.
    const bool canTake = mFriend && mFriend->mIsTake == 1;
    const bool canPush = mFriend && mFriend->mIsPush == 0;
    fl::SetButtonShown(mButtonPush, true);
    fl::SetButtonShown(mButtonTake, true);
    ExtensionFunctions::SetInteractable(mButtonTake.Get(), canTake);
    ExtensionFunctions::SetInteractable(mButtonPush.Get(), canPush);
  } else {
    fl::SetButtonShown(mButtonPush, false);
    fl::SetButtonShown(mButtonTake, false);
  }
  if (mMode == FriendListType::Recommand && mDarkOverlay) {
    const bool isFriend = LocalFriendList::IsFriend(mFriendID);
    // Either relation closes the add button and puts the overlay over the row. When both hold, the
    // label says friend_already, as the friend test comes first.
    const bool taken = isFriend || LocalFriendList::IsRequestor(mFriendID);
    fl::SetButtonShown(mButtonDelete, !taken);
    fl::SetShown(mDarkOverlay, taken);
    if (GameObject* overlay = mDarkOverlay.Get(); overlay && taken)
      WidgetRefs::SetCaption(overlay, "Label", isFriend ? "friend_already" : "friend_requested");
  }
}

// One button with three meanings, chosen by the row's mode: add for a recommended player, accept
// for a waiting one, delete for a friend. Accept and delete ask first; add is sent at once,
// provided the request count is below kMaxRequestCount.
void UISystemFriendList::FriendEntry::OnButtonFriendDelete() {
  UISystemFriendList* parent = mParentUI.Get();
  if (!parent || mFriendID <= 0) return;
  // Copied so that the confirm box's action holds the id itself. A rebuild may remove this entry
  // while the box is open, and the request still names the right player.
  const int64_t player = mFriendID;
  switch (mMode) {
    case FriendListType::Recommand:
      if (LocalFriendList::requestCount() < kMaxRequestCount) ServerRequest::FriendAdd(true, player);
      else fl::ShowMessage(Localization::Get("friend_request_full"));
      break;
    case FriendListType::WaitList:
      fl::Confirm("friend_accept_confirm", *parent, [player] { ServerRequest::FriendAccept(true, player); });
      break;
    case FriendListType::FriendList:
      fl::Confirm("friend_delete_confirm", *parent, [player] { ServerRequest::FriendDel(true, player); });
      break;
    case FriendListType::Count:
      break;
  }
}

void UISystemFriendList::FriendEntry::OnButtonRow() {
  if (UISystemFriendList* parent = mParentUI.Get()) parent->OnBtnPlayerInfoViewer(mFriendID);
}

void UISystemFriendList::FriendEntry::OnButtonPush() {
  // An id of 0 or less stands for no player and sends nothing.
  if (mFriendID > 0) ServerRequest::FriendPushStamina(true, mFriendID);
}

void UISystemFriendList::FriendEntry::OnButtonTake() {
  if (mFriendID > 0) ServerRequest::FriendTakeStamina(true, mFriendID);
}

// ---- Screen -------------------------------------------------------------------------------

void UISystemFriendList::Register() {
  auto registration = ComponentRegistry::Register<UISystemFriendList>(fl::kName);
  UISystem::AddProperties(registration);
  RegisteredScreen::RegisterShow(fl::kName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemFriendList::InstallCacheListener() {
  // Made once and then reused, so repeated installs hand the cache the same listener.
  static const auto listener = std::make_shared<fl::Listener>();
  LocalFriendList::SetScreens(listener);
}

// The additive load keeps the scenes already open beneath the window.
void UISystemFriendList::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// Counts down to the next allowed refresh. One second short of kRecommendSpacing it shows 1 with
// the seconds unit; when the full spacing has passed it shows the refresh caption instead.
// RefreshResetButton enables the button by the same limit.
std::string UISystemFriendList::ResetLabelText(int64_t sinceLastUpdate) {
  if (sinceLastUpdate > kRecommendSpacing - 1) return Localization::Get("friend_recommand_refresh");
  return TextFormat::Format("{0}{1}", kRecommendSpacing - sinceLastUpdate, Localization::Get("span_sec"));
}

void UISystemFriendList::Init() {
  GameObject* root = &gameObject();
  const Ref<Object> self(this);
  for (const char* path : {"Background", "Window/ButtonClose"})
    (void)ButtonBinding::Bind(*this, root, path, &UISystemFriendList::OnButtonClose, fl::kName);

  mClassFilter = fl::At<UIModuleTabBar>(root, "Window/ClassFilter");
  if (UIModuleTabBar* bar = mClassFilter.Get()) {
    // Tabs are added in list-type order, since OnClassFilter turns the tab's index straight into a
    // FriendListType.
    for (size_t i = 0; i < std::size(fl::kTabNames); ++i)
      if (GameObject* tab = bar->AddButton(Localization::Get(fl::kTabCaptions[i]))) tab->SetName(fl::kTabNames[i]);
    bar->OnTabChange.AddListener(self, [this](int index) { OnClassFilter(index); });
  }
  // The paths contain the names given to the tabs above, so the bubbles can be attached only after
  // the tabs have been made and named.
  BubbleManager::AddBubble(root->Find("Window/ClassFilter/All/BubbleRoot"), BubbleCondition::FriendTab_0);
  BubbleManager::AddBubble(root->Find("Window/ClassFilter/Wait/BubbleRoot"), BubbleCondition::FriendTab_1);

  mFriendPoint = fl::At<Text>(root, "Window/AdditionFrame/FriendPoint/Label");
  mCountFrame = fl::Child(root, "Window/CountFrame");
  mPushTakeCount = fl::At<Text>(root, "Window/CountFrame/Label");
  mButtonStaminaAll = Ref<Button>(ButtonBinding::Bind(*this, root, "Window/CountFrame/ButtonStamina",
                                                      &UISystemFriendList::OnButtonStaminaAll, fl::kName));
  mFriendLimitCount = fl::At<Text>(root, "Window/AdditionFrame/LimitInfo/LimitCount");
  (void)ButtonBinding::Bind(*this, root, "Window/AdditionFrame/ButtonGuide", &UISystemFriendList::OnButtonGuide,
                            fl::kName);
  mButtonLayout = fl::Child(root, "Window/ButtonLayout");
  mButtonAcceptAll = Ref<Button>(ButtonBinding::Bind(*this, root, "Window/ButtonLayout/ButtonAcceptAll",
                                                     &UISystemFriendList::OnButtonAcceptAll, fl::kName));
  mButtonRefuseAll = Ref<Button>(ButtonBinding::Bind(*this, root, "Window/ButtonLayout/ButtonRefuseAll",
                                                     &UISystemFriendList::OnButtonRefuseAll, fl::kName));

  mFriendScroll = fl::Child(root, "Window/FriendContent");
  mFriendContent = fl::Child(root, "Window/FriendContent/Scroll/Viewport/Layout");
  // The row templates lie inside the layout that the rows are added to, so they have to be hidden
  // or they would show as rows themselves.
  mFriendTemplate = fl::Child(mFriendContent.Get(), "FriendTemplate");
  mWaitTemplate = fl::Child(mFriendContent.Get(), "WaitTemplate");
  mSearchScroll = fl::Child(root, "Window/SearchContent");
  mSearchContent = fl::Child(root, "Window/SearchContent/Scroll/Viewport/Layout");
  mSearchTemplate = fl::Child(mSearchContent.Get(), "SearchTemplate");
  mSearchObject = fl::Child(root, "Window/SearchContent/SearchObject");
  mSearchInput = fl::At<InputField>(mSearchObject.Get(), "searchName");
  (void)ButtonBinding::Bind(*this, mSearchObject.Get(), "buttonSearch", &UISystemFriendList::OnBtnSeekClick, fl::kName);
  mButtonReset = Ref<Button>(
      ButtonBinding::Bind(*this, mSearchObject.Get(), "buttonReset", &UISystemFriendList::OnBtnResetClick, fl::kName));
  mResetLabel = fl::At<Text>(mSearchObject.Get(), "buttonReset/Label");
  // Some of the paths lead into the row templates. Captioning those here, before a row is copied,
  // spares AddEntry from doing it for each row.
  for (size_t i = 0; i < std::size(fl::kCaptionKeys); ++i)
    WidgetRefs::SetCaption(root, fl::kCaptionPaths[i], fl::kCaptionKeys[i]);
  // Both scroll areas start hidden as well; Rebuild shows the one that fits the list type.
  for (const Ref<GameObject>* hidden :
       {&mFriendTemplate, &mWaitTemplate, &mSearchTemplate, &mFriendScroll, &mSearchScroll})
    fl::SetShown(*hidden, false);

  mPlayerViewer = fl::At<UIModulePlayerInfoViewer>(root, "PlayerInfoViewer");
}

void UISystemFriendList::PostInit() {
  if (UIModuleTabBar* bar = mClassFilter.Get()) bar->RefreshTab(static_cast<int>(mListType));
  // Needed for the first fill: OnClassFilter returns early when the tab is the one already in
  // mListType, so selecting it above draws no rows.
  Refresh(0);
}

void UISystemFriendList::BackToFocus(UISystem* prev) {
  AnimatedScreen::BackToFocus(prev);
  // The lists may have changed while another screen was in front, so the rows are made anew from
  // the cache.
  Refresh(0);
}

// For an id that has no row, only the totals change. The totals are redrawn in both cases, because
// a change to one friend can also move the points or the take count.
void UISystemFriendList::Refresh(int32_t friendID) {
  if (friendID == 0) {
    Rebuild();
  } else {
    for (const auto& entry : mFriendEntries)
      if (entry->friendID() == friendID) entry->Refresh();
  }
  RefreshTotals();
}

// Makes one row and its entry. The entry is set up before the row is named, since the name uses
// the id that Setup stores, for example Row42 for player 42. The entry joins mFriendEntries last,
// and from then on EntryOf finds it and its buttons work.
template <class Record>
void UISystemFriendList::AddEntry(GameObject* templ, GameObject* layout, const Record& record, FriendListType mode) {
  GameObject* row = Instantiate(*templ, layout);
  if (!row) return;
  row->SetActive(true);
  auto entry = std::make_unique<FriendEntry>(*this, *row, mode);
  entry->Setup(record);
  // Rows are named by their player, so that each has a path of its own.
  row->SetName(TextFormat::Format("Row{0}", entry->friendID()));
  mFriendEntries.push_back(std::move(entry));
}

// Matches by the row object, not by player id. A row that is gone gives a null pointer and so no
// entry.
UISystemFriendList::FriendEntry* UISystemFriendList::EntryOf(const GameObject* row) const {
  if (!row) return nullptr;
  for (const auto& entry : mFriendEntries)
    if (entry->root() == row) return entry.get();
  return nullptr;
}

void UISystemFriendList::Rebuild() {
  for (const auto& entry : mFriendEntries)
    if (GameObject* row = entry->root()) {
      // Out of the layout at once, gone at the end of the frame.
      row->SetActive(false);
      Object::Destroy(row);
    }
  // The old rows exist until the end of the frame, but with their entries gone a late click on one
  // finds nothing to call.
  mFriendEntries.clear();

  GameObject* friendLayout = mFriendContent.Get();
  GameObject* searchLayout = mSearchContent.Get();
  // Fills the layout of the current list type only. A missing template or layout leaves the list
  // empty, and the code below still sets which areas are shown.
  switch (mListType) {
    case FriendListType::WaitList:
      if (GameObject* templ = mWaitTemplate.Get(); templ && friendLayout) {
        const auto& receptors = LocalFriendList::receptors();
        for (const auto& receptor : receptors) AddEntry(templ, friendLayout, receptor, FriendListType::WaitList);
      }
      break;
    case FriendListType::Recommand:
      if (GameObject* templ = mSearchTemplate.Get(); templ && searchLayout) {
        // A search result stands in for the recommendations while there is one.
        const auto& players =
            LocalFriendList::searchList().empty() ? LocalFriendList::recommList() : LocalFriendList::searchList();
        for (const auto& player : players) AddEntry(templ, searchLayout, player, FriendListType::Recommand);
      }
      break;
    case FriendListType::FriendList:
    // Count shares the friend list's case, so a type outside the three tabs falls back to showing
    // friends.
    case FriendListType::Count:
      if (GameObject* templ = mFriendTemplate.Get(); templ && friendLayout) {
        const auto& friends = LocalFriendList::friendList();
        for (const auto& record : friends) AddEntry(templ, friendLayout, record, FriendListType::FriendList);
      }
      break;
  }
  // Runs before the layouts are rebuilt, because it shows and hides buttons inside the rows.
  for (const auto& entry : mFriendEntries) entry->Refresh();
  for (GameObject* layout : {friendLayout, searchLayout})
    if (LayoutGroup* group = layout ? layout->GetComponent<LayoutGroup>() : nullptr) group->Rebuild();

  const bool recommend = mListType == FriendListType::Recommand;
  // Friends and waiting requests share one scroll area and recommendations have the other, so
  // exactly one of the two is meant to be visible.
  fl::SetShown(mFriendScroll, !recommend);
  fl::SetShown(mSearchScroll, recommend);
  fl::SetShown(mCountFrame, mListType == FriendListType::FriendList);
  fl::SetShown(mButtonLayout, mListType == FriendListType::WaitList);
  // Sets the button and its label right away instead of leaving old text until the next Tick.
  if (recommend) RefreshResetButton();
}

void UISystemFriendList::RefreshTotals() {
  fl::SetText(mFriendLimitCount, TextFormat::Format("{0} / {1}", LocalFriendList::friendCount(), kFriendMaxCount));
  fl::SetText(mFriendPoint, TextFormat::Format("{0} x {1}", UIHelper::GetResourceSpriteCode(MerchType::FriendPoint, 0),
                                               LocalFriendList::friendPoint()));
  // The first number is what is left for the day, not what was used: after two takes it is
  // kDefaultTakeCount less 2.
  fl::SetText(mPushTakeCount, TextFormat::Format(Localization::Get("daily_push_take"),
                                                 kDefaultTakeCount - static_cast<int32_t>(LocalFriendList::takeCount()),
                                                 kDefaultTakeCount));
}

void UISystemFriendList::RefreshResetButton() {
  const int64_t since = ServerReplication::serverTime() - mLastUpdateTime;
  // For whole seconds this means that at least kRecommendSpacing has passed. OnBtnResetClick tests
  // the exact opposite before it returns, so a change to one needs the same change in the other.
  ExtensionFunctions::SetInteractable(mButtonReset.Get(), since > kRecommendSpacing - 1);
  fl::SetText(mResetLabel, ResetLabelText(since));
}

void UISystemFriendList::Tick(float) {
  // The countdown is visible on the recommendation tab alone, so the other tabs skip the work.
  if (mListType == FriendListType::Recommand) RefreshResetButton();
}

void UISystemFriendList::RequestRecommendations() {
  // The wait runs from the moment of asking, not from the reply, so a slow or lost reply neither
  // extends nor removes it.
  mLastUpdateTime = ServerReplication::serverTime();
  ServerRequest::FriendRecommand(true);
}

// Ignores an index outside the tabs and a tap on the current tab. mListType must be set before
// Refresh, which reads it to choose the rows. Recommendations are fetched here only when the cache
// has none; otherwise the cached ones are shown again. A fetch also restarts the reset button's
// wait.
void UISystemFriendList::OnClassFilter(int index) {
  if (index < 0 || index >= static_cast<int>(FriendListType::Count)) return;
  const auto type = static_cast<FriendListType>(index);
  if (type == mListType) return;
  mListType = type;
  if (type == FriendListType::Recommand && LocalFriendList::recommList().empty()) RequestRecommendations();
  Refresh(0);
}

// Taking goes first. With stamina to take and takes left, the batch starts; at the daily limit
// only the friend_msg_5 notice appears. With nothing to take, the batch starts if there is
// somebody to give to. The friend_none_pushtake notice follows when there is nobody, or when the
// batch does not start.
void UISystemFriendList::OnButtonStaminaAll() {
  if (LocalFriendList::GetStaminaFriend(false) <= 0) {
    // Nothing to take: the batch gives, or there is nothing to do at all.
    if (LocalFriendList::GetStaminaFriend(true) <= 0 || !LocalFriendList::BeginStaminaAll())
      (void)UISystemRewardReceive::Show(Localization::Get("friend_none_pushtake"));
    return;
  }
  if (LocalFriendList::takeCount() < kDefaultTakeCount) (void)LocalFriendList::BeginStaminaAll();
  else (void)UISystemRewardReceive::Show(Localization::Get("friend_msg_5"));
}

// Starts for the whole waiting list without a confirm box, unlike accepting from a single row.
void UISystemFriendList::OnButtonAcceptAll() { (void)LocalFriendList::BeginAcceptAll(); }

void UISystemFriendList::OnButtonRefuseAll() { (void)LocalFriendList::BeginRefuseAll(); }

void UISystemFriendList::OnBtnSeekClick() {
  const InputField* input = mSearchInput.Get();
  // An empty search sends no request and leaves the shown list as it is.
  if (!input || input->text().empty()) return;
  ServerRequest::FriendSearch(true, input->text());
}

void UISystemFriendList::OnBtnResetClick() {
  // Checks the wait again at the click, since the button's state is only as fresh as the last
  // Tick.
  if (ServerReplication::serverTime() - mLastUpdateTime <= kRecommendSpacing - 1) return;
  // Has to happen before Refresh, because Rebuild prefers a search result over the recommendations
  // for as long as there is one.
  LocalFriendList::ClearSearchList();
  RequestRecommendations();
  // The recommendations shown until the reply comes, in place of the search result.
  Refresh(0);
}

void UISystemFriendList::OnButtonGuide() {
  (void)RegisteredScreen::OpenScene("UISystemInstruction", "Instruction", {kGuideInstruction, 0, 0});
}

// The rows call this with their player's id. The player is set before the panel moves in, so that
// it does not appear with the one shown before.
void UISystemFriendList::OnBtnPlayerInfoViewer(int32_t player) {
  UIModulePlayerInfoViewer* viewer = mPlayerViewer.Get();
  if (player <= 0 || !viewer) return;
  viewer->SetPlayer(player);
  viewer->TransitionIn();
}

void UISystemFriendList::OnButtonClose() {
  // Both the background and the close button lead here, so a second tap during closing must not
  // clear the list and close again.
  if (closing()) return;
  LocalFriendList::ClearRecommendations();
  Close(kCloseLinger);
}

/*
 * Runs the window in which guild officers decide on applications and post the recruit notice. Init
 * wires the widgets, PostInit shows the current tab, and from then on Refresh redraws the tab
 * named by mTab out of the LocalGuild cache. Decisions and notices leave as server requests, and
 * their answers come back through the static reply functions, which act on the screen if one is
 * open. Accept-all and clear-all share the Batch routine: it raises mProcessingNum for each
 * request it sends, then waits until OnProcessRequest has counted the number back down.
 */
#include "guild/UISystemGuildManagement.h"

#include <algorithm>
#include <utility>

#include "core/Defines.h"
#include "core/IInteractablePresentation.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/RequestTextLimit.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/HorizontalOrVerticalLayoutGroup.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalGuild.h"
#include "state/LocalPlayer.h"
#include "tables/CensorshipTable.h"
#include "tables/GuildLevelTable.h"
#include "tables/GuildOfficialTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/ButtonPresentation.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/ServerWait.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIStateBubble.h"

namespace guild_management {

constexpr const char* kName = "UISystemGuildManagement";

// Show may yield no box, so the layout is set only on one that exists.
void ShowOk(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

// A screen that is already closing counts as absent, so the static entry points below leave a
// window on its way out alone.
UISystemGuildManagement* OpenScreen() {
  UISystemGuildManagement* screen = UISystem::Get<UISystemGuildManagement>();
  return screen && !screen->closing() ? screen : nullptr;
}

// Reads the limit from the level table; a level without a row gives 0. GuildInfo() is dereferenced
// directly, so the guild's info must exist by the time this is called.
int32_t MemberCapacity() {
  const auto row = GuildLevelTable::Get(LocalGuild::GuildInfo()->mLevel);
  return row ? row->count : 0;
}

}  // namespace guild_management

namespace gm = guild_management;

// ---- Row ----------------------------------------------------------------------------------

UISystemGuildManagement::ApplicantEntry::ApplicantEntry(UISystemGuildManagement& screen, GameObject& root,
                                                        const DataStructure::GuildApplicant& applicant)
    : mRoot(&root), mApplicant(applicant) {
  mInfoFiller = std::make_shared<UIInfoFiller::Player>(&root, false);
  UIInfoFiller::BindBrief(mInfoFiller, applicant.mPlayer, false);
  // The tap handler captures the screen and a copy of the player id, not this entry:
  // RefreshApplications destroys the entries each time it rebuilds the list.
  const int32_t player = applicant.mPlayer;
  mButtonAccept = Ref<Button>(ButtonBinding::Bind(
      screen, &root, "buttonAccept", [self = &screen, player] { self->OnButtonAccept(player); }, gm::kName));
  WidgetRefs::SetCaption(&root, "buttonAccept/Label", "guildmgmt_accept");
}

UISystemGuildManagement::ApplicantEntry::~ApplicantEntry() = default;

void UISystemGuildManagement::ApplicantEntry::SetAcceptLook(bool usable) {
  if (Button* accept = mButtonAccept.Get())
    if (auto* look = accept->gameObject().GetComponent<ButtonPresentation>()) look->SetInteractable(usable);
}

// A missing button or a missing presentation also reads as not usable.
bool UISystemGuildManagement::ApplicantEntry::acceptLooksUsable() const {
  const Button* accept = mButtonAccept.Get();
  const auto* look = accept ? accept->gameObject().GetComponent<ButtonPresentation>() : nullptr;
  return look && look->interactable();
}

// ---- Screen -------------------------------------------------------------------------------

void UISystemGuildManagement::Register() {
  auto registration = ComponentRegistry::Register<UISystemGuildManagement>(gm::kName);
  UISystem::AddProperties(registration);
  RegisteredScreen::RegisterShow(gm::kName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemGuildManagement::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

bool UISystemGuildManagement::BatchProcessing() {
  const UISystemGuildManagement* screen = gm::OpenScreen();
  return screen && screen->mIsBatchProcessing;
}

void UISystemGuildManagement::OnProcessRequestReply() {
  if (UISystemGuildManagement* screen = gm::OpenScreen()) screen->OnProcessRequest();
}

bool UISystemGuildManagement::OnReceiveApplicantPush() {
  UISystemGuildManagement* screen = gm::OpenScreen();
  // The recruit tab's refresh would put the stored introduction over a notice being typed;
  // the application tab shows the new row at once, the recruit tab on the way back.
  if (screen && screen->mTab == Tab::Application) screen->Refresh();
  // True on the recruit tab as well, although nothing was drawn: SetTab refreshes when the player
  // goes back to the applications, so the new row appears then.
  return screen != nullptr;
}

void UISystemGuildManagement::OnPublishRecruitInfoReply() {
  UISystemGuildManagement* screen = gm::OpenScreen();
  if (!screen) return;
  // The notice just posted stays in the input (the guild's stored introduction is another
  // text): only the cooldown starts.
  if (screen->mTab == Tab::Recruit) screen->RefreshRecruitTips();
  else screen->Refresh();
}

// The limit is inclusive and counts UTF-16 units, not visible characters. An emoji outside the
// basic plane takes two units, so 59 letters plus one such emoji make 61 and are refused at a
// limit of 60.
bool UISystemGuildManagement::IsValidRecruitText(const std::string& text) {
  return !CensorshipTable::HasCensoredPhrase(text) &&
         RequestTextLimit::Utf16Units(text) <= Defines::MaxLengthGuildIntro;
}

// Works on server time, so the device clock plays no part. With a 6-hour interval (21600 s), a
// notice posted at 1000 and a server time of 4600 leave 1000 + 21600 - 4600 = 18000 s, or 5 hours.
int64_t UISystemGuildManagement::RecruitCooldownLeft() {
  return LocalGuild::GuildInfo()->mLastRecruitTime + Defines::GuildPublishRecruitInfoInterval -
         ServerReplication::serverTime();
}

void UISystemGuildManagement::Init() {
  GameObject* root = &gameObject();
  const Ref<Object> self(this);
  WidgetRefs::SetCaption(root, "Window/Title", "guildmgmt_title");
  mTabBar = WidgetRefs::At<UIModuleTabBar>(root, "Window/TabBar");
  if (UIModuleTabBar* bar = mTabBar.Get()) {
    // In Tab order, named so that each tab has a path of its own.
    if (GameObject* tab = bar->AddButton(Localization::Get("guildmgmt_tab_application"))) tab->SetName("Application");
    if (GameObject* tab = bar->AddButton(Localization::Get("guildmgmt_tab_recruit"))) tab->SetName("Recruit");
    // The bar's index is cast straight to Tab, so the order of the AddButton calls above is part
    // of the contract: 0 is Application, 1 is Recruit.
    bar->OnTabChange.AddListener(self, [this](int index) { SetTab(static_cast<Tab>(index)); });
  }

  mRecruitRoot = WidgetRefs::Child(root, "Window/RecruitRoot");
  GameObject* recruit = mRecruitRoot.Get();
  mInput = WidgetRefs::At<InputField>(recruit, "introduction/Input");
  mInputCount = WidgetRefs::At<Text>(recruit, "introduction/Count");
  if (InputField* input = mInput.Get()) {
    // The placeholder is not necessarily a Text, hence the cast; one of another type is left as it
    // is.
    if (auto* placeholder = dynamic_cast<Text*>(input->placeholder()))
      placeholder->SetText(Localization::Get("guildmgmt_recruit_placeholder"));
    // Only changes that notify arrive here. RefreshRecruit sets the text without notifying and
    // therefore updates the count itself.
    input->onValueChanged().AddListener(self, [this](const std::string&) { RefreshInputCount(); });
  }
  mButtonSend =
      Ref<Button>(ButtonBinding::Bind(*this, recruit, "buttonSend", &UISystemGuildManagement::OnButtonSend, gm::kName));
  mRecruitTips = WidgetRefs::At<Text>(recruit, "Tips/RecruitInfoTips");
  ButtonBinding::Bind(*this, recruit, "buttonCancel", &UISystemGuildManagement::OnButtonClose, gm::kName);
  WidgetRefs::SetCaption(recruit, "introduction/Label", "guildmgmt_recruit_label");
  WidgetRefs::SetCaption(recruit, "buttonSend/Label", "guildmgmt_send");
  WidgetRefs::SetCaption(recruit, "buttonCancel/Label", "guildmgmt_cancel");

  mApplicationRoot = WidgetRefs::Child(root, "Window/ApplicationRoot");
  GameObject* application = mApplicationRoot.Get();
  mLayout = WidgetRefs::Child(application, "Scroll/Viewport/Layout");
  mTemplate = WidgetRefs::Child(mLayout.Get(), "Template_application");
  // The template stays hidden in the layout and serves only as the source for the rows, which
  // RefreshApplications activates after cloning.
  WidgetRefs::SetShown(mTemplate, false);
  mMemberCount = WidgetRefs::At<Text>(application, "MemberCount/Text");
  mEmpty = WidgetRefs::Child(application, "Empty");
  WidgetRefs::SetCaption(application, "Empty", "guildmgmt_no_applicant");
  mButtonAcceptAll = Ref<Button>(ButtonBinding::Bind(*this, application, "buttonAcceptAll",
                                                     &UISystemGuildManagement::OnButtonAcceptAll, gm::kName));
  ButtonBinding::Bind(*this, application, "buttonClear", &UISystemGuildManagement::OnButtonClear, gm::kName);
  WidgetRefs::SetCaption(application, "buttonAcceptAll/Label", "guildmgmt_accept_all");
  WidgetRefs::SetCaption(application, "buttonClear/Label", "guildmgmt_clear_all");

  // A tap on the background closes the window just as the close button does.
  for (const char* path : {"Window/ButtonClose", "Background"})
    ButtonBinding::Bind(*this, root, path, &UISystemGuildManagement::OnButtonClose, gm::kName);
}

void UISystemGuildManagement::PostInit() {
  mIsBatchProcessing = false;
  if (UIModuleTabBar* bar = mTabBar.Get()) bar->RefreshTab(static_cast<int>(mTab));
  Refresh();
}

// mTab has to be set before Refresh, which picks what to redraw by it.
void UISystemGuildManagement::SetTab(Tab tab) {
  mTab = tab;
  WidgetRefs::SetShown(mRecruitRoot, tab == Tab::Recruit);
  WidgetRefs::SetShown(mApplicationRoot, tab == Tab::Application);
  Refresh();
}

void UISystemGuildManagement::Refresh() {
  if (mTab == Tab::Application) RefreshApplications();
  else RefreshRecruit();
}

// Rebuilds the list from scratch. The row objects are destroyed before the entries are cleared,
// because the entries hold the references through which the rows are reached.
void UISystemGuildManagement::RefreshApplications() {
  for (const auto& entry : mApplicantEntries)
    if (GameObject* row = entry->root()) GameObject::Destroy(row);
  mApplicantEntries.clear();
  GameObject* layout = mLayout.Get();
  GameObject* rowTemplate = mTemplate.Get();
  // Without a layout or a template no entry is made, and the window then shows the empty notice
  // below.
  if (layout && rowTemplate) {
    for (const DataStructure::GuildApplicant& applicant : LocalGuild::Applicants()) {
      GameObject* row = Instantiate(*rowTemplate, layout);
      row->SetName(TextFormat::Format("Applicant{0}", applicant.mPlayer));
      row->SetActive(true);
      mApplicantEntries.push_back(std::make_unique<ApplicantEntry>(*this, *row, applicant));
    }
  }
  WidgetRefs::SetShown(mEmpty, mApplicantEntries.empty());
  // Comes after the loop because it sets the accept look on each entry; fresh rows would otherwise
  // keep the template's look even in a full guild.
  RefreshCapacity();
  FitLayout();
}

void UISystemGuildManagement::RefreshCapacity() {
  // A full guild takes nobody: the count says so, and the accept buttons (accept-all too)
  // look disabled until a place frees. Only the look: a row's tap still sends the decision,
  // which the server answers; accept-all tells the player the guild is full.
  const bool full = LocalGuild::IsFull();
  WidgetRefs::SetText(mMemberCount, TextFormat::Format(Localization::Get(full ? "guildmgmt_member_count_full"
                                                                              : "guild_application_tips"),
                                                       LocalGuild::Members().size(), gm::MemberCapacity()));
  for (const auto& entry : mApplicantEntries) entry->SetAcceptLook(!full);
  if (Button* all = mButtonAcceptAll.Get())
    if (auto* look = all->gameObject().GetComponent<ButtonPresentation>()) look->SetInteractable(!full);
}

bool UISystemGuildManagement::acceptAllLooksUsable() const {
  const Button* all = mButtonAcceptAll.Get();
  const auto* look = all ? all->gameObject().GetComponent<ButtonPresentation>() : nullptr;
  return look && look->interactable();
}

// Sizes the scroll content by hand from the entry count. With paddings of 8 and 8, three rows of
// 100 and a spacing of 5, the height is 16 + 300 + 2 * 5 = 326. The width is left unchanged.
void UISystemGuildManagement::FitLayout() {
  GameObject* layout = mLayout.Get();
  auto* group = layout ? layout->GetComponent<HorizontalOrVerticalLayoutGroup>() : nullptr;
  auto* rect = layout ? layout->GetComponent<RectTransform>() : nullptr;
  if (!group || !rect) return;
  // The list is as tall as its rows (the destroyed ones go at the end of the frame).
  float height = group->padding().z + group->padding().w;
  // One height serves for all rows, taken from the template they are cloned from; the template
  // must carry a RectTransform.
  const float rowHeight = mTemplate ? mTemplate->GetComponent<RectTransform>()->sizeDelta().y : 0.0f;
  const auto rows = static_cast<float>(mApplicantEntries.size());
  height += rows * rowHeight;
  // There is one gap fewer than there are rows. Without the test an empty list would lose one
  // spacing from its padding.
  if (rows > 0) height += group->spacing() * (rows - 1);
  rect->SetSizeDelta({rect->sizeDelta().x, height});
  group->Rebuild();
}

// Replaces whatever is in the input with the guild's stored introduction, so call it only where
// losing unsent typing is acceptable.
void UISystemGuildManagement::RefreshRecruit() {
  if (InputField* input = mInput.Get()) input->SetTextWithoutNotify(LocalGuild::GuildInfo()->mIntro);
  RefreshInputCount();
  RefreshRecruitTips();
}

// Counts in the same unit as IsValidRecruitText, so the number shown agrees with the length check
// made on sending. A missing input counts as 0.
void UISystemGuildManagement::RefreshInputCount() {
  const InputField* input = mInput.Get();
  const int32_t length = input ? RequestTextLimit::Utf16Units(input->text()) : 0;
  WidgetRefs::SetText(mInputCount,
                      TextFormat::Format(Localization::Get("guild_input_count"), length, Defines::MaxLengthGuildIntro));
}

// Exactly 0 seconds left already counts as ready, for the text and for the button's look alike.
void UISystemGuildManagement::RefreshRecruitTips() {
  const int64_t remaining = RecruitCooldownLeft();
  if (remaining <= 0) {
    WidgetRefs::SetText(mRecruitTips, Localization::Get("guild_recruit_tips"));
  } else {
    WidgetRefs::SetText(mRecruitTips, TextFormat::Format(Localization::Get("guild_recruit_tips_1"),
                                                         StringHelper::TimeSpanString(remaining)));
  }
  // Only the look: a tap during the cooldown still runs the checks and sends (the server
  // holds the interval).
  if (Button* send = mButtonSend.Get())
    if (auto* look = send->gameObject().GetComponent<IInteractablePresentation>())
      look->SetInteractable(remaining <= 0);
}

// Runs at kTickInterval, once a second. The cooldown is followed on both tabs, so the tips and the
// send button are current when the player switches to the notice.
void UISystemGuildManagement::Tick(float /*deltaTime*/) {
  RefreshRecruitTips();
  // A member's leaving reaches the hub, not this window: the places are counted again here.
  if (mTab == Tab::Application) RefreshCapacity();
}

// Leaving the window marks the applications as seen by clearing their bubble marker, whether or
// not they were decided.
void UISystemGuildManagement::TransitionOut() {
  AnimatedScreen::TransitionOut();
  UIStateBubble::SetClean(DirtyMarker::GuildApplication);
}

// The cache may have changed while another screen had the focus, so the current tab is drawn
// again.
void UISystemGuildManagement::BackToFocus(UISystem* prev) {
  AnimatedScreen::BackToFocus(prev);
  Refresh();
}

// Called once per answered decision. A single accept never raises the count, so its answer can
// take it below zero; that is why the tests use <= 0 and Batch starts again from 0.
void UISystemGuildManagement::OnProcessRequest() {
  --mProcessingNum;
  // On the recruit tab nothing is redrawn: the rows are, when the player goes back to them.
  if (mProcessingNum <= 0 && mTab == Tab::Application) Refresh();
}

// Checks the player's position in the cache at the time of the tap and does nothing, without a
// message, if the right to review is missing. The row stays until the answer brings a refresh.
void UISystemGuildManagement::OnButtonAccept(int32_t player) {
  const DataStructure::GuildMember* me = LocalGuild::GetMember(LocalPlayer::guid());
  if (!me ||
      !GuildOfficialTable::HasPermission(static_cast<int16_t>(me->mPosition), GuildPermission::ReviewApplication))
    return;
  ServerRequest::RequestGuildProcessRequest(player, true);
}

void UISystemGuildManagement::OnButtonAcceptAll() {
  // A second batch would reset the count and the work list that the running one is waiting on.
  if (mIsBatchProcessing || LocalGuild::Applicants().empty()) return;
  // Nothing can be accepted: say why instead of reporting a finished batch.
  if (LocalGuild::IsFull()) {
    gm::ShowOk(Localization::Get("guild_server_error_4"));
    return;
  }
  (void)StartRoutine(Batch(true));
}

// Needs no test for a full guild, since a rejection takes no place.
void UISystemGuildManagement::OnButtonClear() {
  if (!mIsBatchProcessing && !LocalGuild::Applicants().empty()) (void)StartRoutine(Batch(false));
}

// Works through a copy of the applicant list, so applicants arriving meanwhile are not part of
// this batch. Example for accept: 5 applicants and 3 free places send 3 requests and leave 2
// waiting. If the cache then shows the guild full, the loop ends; if one place is still free, the
// next pass sends min(1, 2) = 1. Reject sends everything in a single pass.
Routine UISystemGuildManagement::Batch(bool accept) {
  // Raised before the first request, so that BatchProcessing() already answers true when a reply
  // arrives.
  mIsBatchProcessing = true;
  mProcessingNum = 0;
  mBatchProcess = LocalGuild::Applicants();
  while (!(accept && LocalGuild::IsFull()) && !mBatchProcess.empty()) {
    if (accept) {
      // The inner max matters: a negative capacity converted to size_t would become a huge number,
      // and min would then pick the whole list.
      const auto n = std::min<std::size_t>(std::max(LocalGuild::GetLeftCapacity(), 0), mBatchProcess.size());
      for (std::size_t i = 0; i < n; ++i) {
        // Counted before the request goes out, so an answer can never be subtracted ahead of its
        // own send.
        ++mProcessingNum;
        ServerRequest::RequestGuildProcessRequest(mBatchProcess.front().mPlayer, true);
        mBatchProcess.erase(mBatchProcess.begin());
      }
    } else {
      for (const DataStructure::GuildApplicant& applicant : mBatchProcess) {
        ++mProcessingNum;
        ServerRequest::RequestGuildProcessRequest(applicant.mPlayer, false);
      }
      mBatchProcess.clear();
    }
    bool gaveUp = false;
    // Suspends the routine across frames; the condition turns true through OnProcessRequest, which
    // lowers the count as the answers come in.
    co_await ServerWait::Await([this] { return mProcessingNum <= 0; }, "the answers to the guild applications",
                               &gaveUp);
    if (gaveUp) {
      // The wait has told the player the server did not answer; the list shows what the
      // cache holds.
      mBatchProcess.clear();
      mProcessingNum = 0;
      mIsBatchProcessing = false;
      Refresh();
      co_return;
    }
  }
  // Reached when the work list is used up, and also when accepting stopped because the guild
  // filled up with applicants left over.
  gm::ShowOk(Localization::Get("guild_applicant_batch_finish"));
  Refresh();
  mIsBatchProcessing = false;
}

void UISystemGuildManagement::OnButtonSend() {
  const InputField* input = mInput.Get();
  // The text is sent as typed, without trimming. The answer arrives in OnPublishRecruitInfoReply.
  const std::string text = input ? input->text() : std::string();
  if (!IsValidRecruitText(text)) {
    gm::ShowOk(Localization::Get("guild_introduction_invalid"));
    return;
  }
  ServerRequest::RequestGuildPublishRecruitInfo(text);
}

// The test keeps a second tap from starting another close during the linger.
void UISystemGuildManagement::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

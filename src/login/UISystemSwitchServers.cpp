/*
 * Lets the player move to another game server. PostInit asks the world server for the list; its
 * reply fills mServerData and mMaxCharLevel, and Refresh builds the rows from them: the linked and
 * the recommended server in the top area, the full list below. A first tap marks a server, and a
 * second tap on the marked list row leads through AskToSwitch to the submit request. When the
 * server agrees, the linked server id is changed and the game returns to the entrance.
 */
#include "login/UISystemSwitchServers.h"

#include "core/AuthenticationPipline.h"
#include "core/Defines.h"
#include "core/Localization.h"
#include "login/LoginHooks.h"
#include "login/LoginPopup.h"
#include "net/Addresses.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "ui/framework/PlayerText.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

// Replaces the first "{0}" only, 3 being the length of that mark. Text without the mark comes back
// unchanged, and a "{0}" inside the value is not filled again.
std::string FillFirst(std::string text, const std::string& value) {
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

void UISystemSwitchServers::Register() {
  auto registration = ComponentRegistry::Register<UISystemSwitchServers>("UISystemSwitchServers");
  UISystem::AddProperties(registration);
}

void UISystemSwitchServers::Show() { SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// Picks the server with the fewest users among those whose state is not negative, or nothing when
// there is none. On a tie the later one wins because of the >=: with open servers of 300, 120 and
// 120 users the candidate moves from 0 to 1 to 2.
std::optional<size_t> UISystemSwitchServers::RecommendedServer(
    const std::vector<DataStructure::SwitchServerInfo>& servers) {
  std::optional<size_t> candidate;
  for (size_t i = 0; i < servers.size(); ++i) {
    if (servers[i].mServerState < 0) continue;
    if (!candidate || servers[*candidate].mUserCount >= servers[i].mUserCount) candidate = i;
  }
  return candidate;
}

// The result is the number of the "IconStep" object to show. A negative state gives 0 whatever the
// user count; otherwise a count below kBusyUserCount gives 2, and one equal to it or above gives
// 1.
int UISystemSwitchServers::StateIconIndex(const DataStructure::SwitchServerInfo& server) {
  if (server.mServerState < 0) return 0;
  return server.mUserCount < kBusyUserCount ? 2 : 1;
}

std::string UISystemSwitchServers::ServerName(int32_t serverId) {
  // For server 7 the text key is "server_name_7"; in the Debug pipeline "(7)" is added to the text
  // found.
  std::string name = Localization::Get("server_name_" + std::to_string(serverId));
  if (Defines::AuthPipeline == AuthenticationPipline::Debug) {
    name += '(';  // appended piecewise: g++ 12 at -O3 warns falsely on "(" + string
    name += std::to_string(serverId);
    name += ')';
  }
  return name;
}

void UISystemSwitchServers::Init() {
  GameObject& root = gameObject();
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (GameObject* layout = root.Find("Window/Layout")) {
    mCurrLayout = layout->Find("CurrServerContent");
    mServerLayout = layout->Find("ServerListContent/Scroll/Viewport/Layout");
  }
  if (GameObject* area = mCurrLayout.Get()) mCurrServerTemplate = area->Find("Template");
  if (GameObject* list = mServerLayout.Get()) mServerListTemplate = list->Find("Template");
  // The templates serve only as patterns for AddRow and must not show up as rows themselves.
  for (GameObject* rowTemplate : {mCurrServerTemplate.Get(), mServerListTemplate.Get()})
    if (rowTemplate) rowTemplate->SetActive(false);
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::SwitchServerList, this, &UISystemSwitchServers::HandleSwitchServerList);
  world.Subscribe(PlayerMessage::SwitchServerSubmit, this, &UISystemSwitchServers::HandleSwitchServerSubmit);
}

// The list is requested only after Init has subscribed its handler.
void UISystemSwitchServers::PostInit() { ServerRequest::SwitchServerList(true); }

void UISystemSwitchServers::TransitionIn() {
  if (Animator* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("TransitionIn");
}

void UISystemSwitchServers::TransitionOut() {
  if (Animator* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("TransitionOut");
}

void UISystemSwitchServers::OnButtonClose() {
  // The background and the close button share this handler, so a second tap during the 0.2 s of
  // closing would otherwise open the profile twice.
  if (closing()) return;
  Close(0.2f);
  LoginHooks::OpenPlayerProfile();
}

void UISystemSwitchServers::HandleSwitchServerList(NetReader& reader) {
  const int16_t count = reader.ReadI16();
  if (count <= 0) return;
  // The whole length is checked before any entry is read. The count is positive here, so the cast
  // to size_t cannot wrap. Entries go into a local vector first, which leaves mServerData
  // untouched when the message is refused.
  if (reader.Remaining() < static_cast<size_t>(count) * DataStructure::SwitchServerInfo::kWireSize) {
    Log::Error("server list of {0} entries is cut short; the list stays as it was", count);
    return;
  }
  std::vector<DataStructure::SwitchServerInfo> servers(static_cast<size_t>(count));
  for (DataStructure::SwitchServerInfo& server : servers) server.Read(reader);
  // The highest level over the servers where the player has a character, started afresh for each
  // list. Characters of level 12 and 30 give 30; without any character it stays 0. AskToSwitch
  // compares it with the required level.
  mMaxCharLevel = 0;
  for (const DataStructure::SwitchServerInfo& server : servers)
    if (server.mPlayerID > 0 && server.mLevel > mMaxCharLevel) mMaxCharLevel = server.mLevel;
  mServerData = std::move(servers);
  Refresh();
}

void UISystemSwitchServers::Refresh() {
  // The row objects are destroyed before the entries are cleared, because the entries hold the
  // references used to find them.
  for (auto* rows : {&mServerList, &mCurrServer}) {
    for (const std::unique_ptr<ServerEntry>& entry : *rows)
      if (GameObject* row = entry->gameobject()) Object::Destroy(row);
    rows->clear();
  }
  const std::optional<size_t> recommended = RecommendedServer(mServerData);
  for (const DataStructure::SwitchServerInfo& server : mServerData) {
    if (server.mServerID == Addresses::linkedSrvID())
      AddRow(mCurrServer, mCurrLayout.Get(), mCurrServerTemplate.Get(), server);
    AddRow(mServerList, mServerLayout.Get(), mServerListTemplate.Get(), server);
  }
  // Added after the loop, so the recommended server stands below the linked one in the top area.
  // The index is still valid, as nothing has changed mServerData since it was computed.
  if (recommended) AddRow(mCurrServer, mCurrLayout.Get(), mCurrServerTemplate.Get(), mServerData[*recommended]);
}

void UISystemSwitchServers::AddRow(std::vector<std::unique_ptr<ServerEntry>>& rows, GameObject* layout,
                                   GameObject* rowTemplate, const DataStructure::SwitchServerInfo& data) {
  if (!layout || !rowTemplate) return;
  GameObject* row = Instantiate(*rowTemplate, layout);
  if (!row) return;
  // The template was hidden in Init, so its copy is switched on explicitly.
  row->SetActive(true);
  rows.push_back(std::make_unique<ServerEntry>(*this, *row));
  rows.back()->Setup(data);
}

// Marks the matching row and clears the others, so the mark moves rather than adds up. Only the
// full list is walked: a tap on a row of the top area marks the same server in the list below.
void UISystemSwitchServers::RefreshEntry(int32_t serverId) {
  for (const std::unique_ptr<ServerEntry>& entry : mServerList)
    entry->RefreshEntry(entry->srvData().mServerID == serverId);
}

void UISystemSwitchServers::OnRowTapped(const GameObject* row) {
  // The reference to the row is empty once its object has been destroyed.
  if (!row) return;
  for (auto* rows : {&mCurrServer, &mServerList})
    for (const std::unique_ptr<ServerEntry>& entry : *rows)
      if (entry->gameobject() == row) {
        entry->OnTapped();
        return;
      }
}

// The tests run in order: the player's best character level, then the state of the target, then
// the confirmation. A level equal to the minimum passes: with a minimum of 30, level 30 may switch
// and 29 gets the limit message.
void UISystemSwitchServers::AskToSwitch(const ServerEntry& entry) {
  const int16_t minLevel = ServerReplication::playerModule().mSwitchServerMinLevel;
  if (mMaxCharLevel < minLevel) {
    LoginPopup::ShowOK(FillFirst(Localization::Get("switch_server_limitmsg"), std::to_string(minLevel)));
  } else if (entry.srvData().mServerState < 0) {
    LoginPopup::ShowKeyOK("switch_server_maintain");
  } else {
    // The id is copied for the popup's answer, because a new list may rebuild the rows and destroy
    // this entry while the popup is open.
    const int32_t serverId = entry.srvData().mServerID;
    UISystemPopupBox* box =
        UISystemPopupBox::Show(FillFirst(Localization::Get("switch_server_confirm"), entry.serverName()));
    if (box)
      box->OnDecision.AddListener([serverId](bool ok) {
        if (ok) ServerRequest::SwitchServerSubmit(true, serverId);
      });
  }
}

void UISystemSwitchServers::HandleSwitchServerSubmit(NetReader& reader) {
  const int16_t result = reader.ReadI16();
  // Any result but 0 is a refusal with its own text: 3 shows "switch_server_msg_3". The server id
  // is read only after a result of 0.
  if (result != 0) {
    LoginPopup::ShowKeyOK("switch_server_msg_" + std::to_string(result));
    return;
  }
  const int32_t serverId = reader.ReadI32();
  Addresses::SetLinkedSrvID(serverId);
  Log::Info("linked server is now {0}", serverId);
  UISystemPopupBox* box = UISystemPopupBox::Show(FillFirst(
      Localization::Get("switch_server_confirm_ok"), Localization::Get("server_name_" + std::to_string(serverId))));
  if (!box) return;
  // One button is offered and the answer is ignored, since the link has already changed: either
  // way the session is left first and the entrance loaded after it.
  box->SetButtonLayout(1);
  box->OnDecision.AddListener([](bool) {
    LoginHooks::ExitCastleSession();
    LoginHooks::LoadEntrance();
  });
}

UISystemSwitchServers::ServerEntry::ServerEntry(UISystemSwitchServers& owner, GameObject& root)
    : mOwner(&owner), mRoot(&root) {
  mServerName = root.GetComponentAt<Text>("ServerInfo/Label");
  mPlayerName = root.GetComponentAt<Text>("PlayerInfo/LabelNickName");
  mLevel = root.GetComponentAt<Text>("PlayerInfo/LabelLevel");
  mSelectedImage = root.Find("Selected");
  mIconIsNewest = root.Find("IsNewest");
  // The three icons are "IconStep0" to "IconStep2", numbered as in StateIconIndex; Setup shows
  // exactly one of them.
  for (int i = 0; i < 3; ++i) mStateIcon[i] = root.Find("ServerInfo/IconStep" + std::to_string(i));
  if (GameObject* selected = mSelectedImage.Get()) selected->SetActive(false);
  mSwitchButton = root.GetComponentAt<Button>("SwitchButton");
  if (Button* button = mSwitchButton.Get()) {
    button->gameObject().SetActive(true);
    // The entry may be gone before its row object: the tap finds it through the screen.
    Ref<UISystemSwitchServers> screen(&owner);
    Ref<GameObject> row(&root);
    // The listener holds references to the screen and the row, not to this entry, and both are
    // tested at the tap.
    button->onClick().AddListener(Ref<Object>(&root), [screen, row] {
      if (UISystemSwitchServers* s = screen.Get()) s->OnRowTapped(row.Get());
    });
  }
}

std::string UISystemSwitchServers::ServerEntry::serverName() const { return ServerName(mData.mServerID); }

void UISystemSwitchServers::ServerEntry::Setup(const DataStructure::SwitchServerInfo& data) {
  // Stored first, because serverName() reads the id from mData. The entry keeps its own copy and
  // does not depend on the screen's list.
  mData = data;
  if (Text* name = mServerName.Get()) name->SetText(serverName());
  mStateIconShown = StateIconIndex(data);
  for (int i = 0; i < 3; ++i)
    if (GameObject* icon = mStateIcon[i].Get()) icon->SetActive(i == mStateIconShown);
  if (Text* nick = mPlayerName.Get()) {
    // A server without a character of the player has no name to show, so an empty nickname hides
    // the label; likewise a level below 1 hides the level label.
    nick->gameObject().SetActive(!data.mNickName.empty());
    nick->SetText(PlayerText::Name(data.mNickName));
  }
  if (Text* level = mLevel.Get()) {
    level->gameObject().SetActive(data.mLevel >= 1);
    level->SetText(FillFirst(Localization::Get("level_expression"), std::to_string(data.mLevel)));
  }
  if (GameObject* newest = mIconIsNewest.Get()) newest->SetActive(data.mIsNewest > 0);
}

void UISystemSwitchServers::ServerEntry::RefreshEntry(bool selected) {
  mSelected = selected;
  if (GameObject* image = mSelectedImage.Get()) image->SetActive(selected);
}

// Two taps are needed: the first marks the server, the next one on the marked row asks to switch.
// The linked server never asks, as the player is already there; a tap on it only renews the mark.
void UISystemSwitchServers::ServerEntry::OnTapped() {
  if (mSelected && mData.mServerID != Addresses::linkedSrvID()) mOwner->AskToSwitch(*this);
  else mOwner->RefreshEntry(mData.mServerID);
}

/*
 * Shows another player's card and arena defence team, and offers friendship and a friendly battle.
 * SetPlayer draws the card with an empty team at once and sends the request; the reply handler
 * later fills in the heroes if the reply still belongs to the player shown. The friendship flags
 * are read in SetPlayer and decide the masking and the buttons, so they must be set before the
 * team is drawn. A challenge stores the holding screen in static state, which the castle start
 * after the battle consumes.
 */
#include "guild/UIModulePlayerInfoViewer.h"

#include <string>
#include <utility>

#include "battle/BattlePersistentInfo.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "core/Localization.h"
#include "model/BattleMode.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "state/LocalFriendList.h"
#include "state/LocalPlayer.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

using WidgetRefs::At;
using WidgetRefs::Child;
using WidgetRefs::SetShown;
using WidgetRefs::SetText;

// The header of the defence team reply: whose team it is and whether he has one.
constexpr std::size_t kReplyHeaderSize = 4 + 2;

// Switches the button's whole object, not just its clickability; a button absent from the layout
// is skipped.
void ShowButton(const Ref<Button>& button, bool shown) {
  if (Button* b = button.Get()) b->gameObject().SetActive(shown);
}

}  // namespace

// Constructor and destructor are defined here because the header merely forward-declares
// UIInfoFiller::Pawn, and destroying the unique_ptr fillers needs the complete type.
UIModulePlayerInfoViewer::UIModulePlayerInfoViewer() = default;
UIModulePlayerInfoViewer::~UIModulePlayerInfoViewer() = default;

void UIModulePlayerInfoViewer::Register() {
  auto r = ComponentRegistry::Register<UIModulePlayerInfoViewer>(kTypeName);
  UIModule::AddProperties(r);
  r.Property("runtimeSprites", &UIModulePlayerInfoViewer::runtimeSprites);
}

void UIModulePlayerInfoViewer::InitPanel() { EnsureInitialized(); }

// Runs from InitPanel or from SetPlayer, whichever comes first, since SetPlayer may be called
// before the panel is opened. The flag keeps a second run from adding the click listeners twice.
void UIModulePlayerInfoViewer::EnsureInitialized() {
  if (mInitialised) return;
  mInitialised = true;
  GameObject& root = gameObject();
  mInfoFiller = std::make_shared<UIInfoFiller::Player>(root.Find("Window/AccountInfo"), false);
  mID = At<Text>(root, "Window/AccountInfo/Detail/IDEntry/ID");
  WidgetRefs::SetCaption(root, "Window/Title", "playerinfo_title");
  WidgetRefs::SetCaption(root, "Window/AccountInfo/Detail/IDEntry/Label", "playerinfo_id");
  WidgetRefs::SetCaption(root, "Window/DefenseTeam/Label", "playerinfo_defense_team");
  WidgetRefs::SetCaption(root, "Window/DefenseTeam/Empty", "playerinfo_no_defense_team");
  WidgetRefs::SetCaption(root, "Window/DefenseTeam/Team/TemplateMask/Hidden", "playerinfo_hidden");
  WidgetRefs::SetCaption(root, "Window/ButtonLayout/ButtonChallenge/Label", "playerinfo_challenge");
  WidgetRefs::SetCaption(root, "Window/ButtonLayout/ButtonFriend/Label", "playerinfo_add_friend");
  mTeamAttachPoint = Child(root, "Window/DefenseTeam/Team");
  mPawnTemplate = Child(root, "Window/DefenseTeam/Team/Template");
  mMaskTemplate = Child(root, "Window/DefenseTeam/Team/TemplateMask");
  SetShown(mPawnTemplate, false);
  SetShown(mMaskTemplate, false);
  // The close buttons are bound by the pop-up base on the first opening.
  const Ref<Object> self(this);
  mButtonChallenge = At<Button>(root, "Window/ButtonLayout/ButtonChallenge");
  mButtonFriend = At<Button>(root, "Window/ButtonLayout/ButtonFriend");
  if (Button* b = mButtonChallenge.Get()) b->onClick().AddListener(self, [this] { OnButtonChallenge(); });
  if (Button* b = mButtonFriend.Get()) b->onClick().AddListener(self, [this] { OnButtonFriend(); });
  Subscribe();
}

void UIModulePlayerInfoViewer::Subscribe() {
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::ArenaDefenseTeamBriefReplicate, this,
                  &UIModulePlayerInfoViewer::HandleArenaDefenseTeamBriefReplicate);
  // The friendly battle's request is answered by the battle start; its own reply
  // carries nothing the panel needs.
  world.Subscribe(PlayerMessage::BattleFriendly, this, [](NetReader&) {});
}

bool UIModulePlayerInfoViewer::IsSelf() const { return mPlayer == LocalPlayer::guid(); }

// A pending request hides the button just as an existing friendship does, so the player is not
// asked twice.
bool UIModulePlayerInfoViewer::ShowsFriendButton() const { return !IsSelf() && !bFriendPlayer && !bWaitPlayer; }

void UIModulePlayerInfoViewer::SetPlayer(int32_t player) {
  EnsureInitialized();
  bFriendPlayer = LocalFriendList::IsFriend(player);
  bWaitPlayer = LocalFriendList::IsReceptor(player);
  if (player == mPlayer) {
    // The same player keeps his team; a friendship made or asked for since shows: the
    // add-friend button goes, and a friend's hidden heroes are unmasked.
    bDisplayPawn = bFriendPlayer || IsSelf();
    // A full redraw is needed here because the masking may have changed; without a team the button
    // alone can differ.
    if (mDefenseBrief) ShowDefenseTeam(*mDefenseBrief);
    else ShowButton(mButtonFriend, ShowsFriendButton());
    return;
  }
  // Set before the request goes out, because the reply handler compares the reply's player with
  // it.
  mPlayer = player;
  mHasDefenseTeam = false;
  bDisplayPawn = bFriendPlayer || IsSelf();
  // The reply has one handler per connection: the panel that asks last takes it, so a
  // second panel (the chat's and the friends window's) never leaves this one deaf.
  Subscribe();
  ServerRequest::ArenaDefenseTeamBriefReplicate(player);
  // The new player's card appears at once with the empty note; the reply replaces that note if
  // there is a team.
  Redraw();
}

void UIModulePlayerInfoViewer::Redraw() {
  if (mInfoFiller) UIInfoFiller::BindBrief(mInfoFiller, mPlayer, false);
  SetText(mID, std::to_string(mPlayer));
  ClearDefense();
  ShowButton(mButtonFriend, ShowsFriendButton());
}

// Returns the team area to its empty state: buttons hidden, entries gone, empty note shown.
// Callers that want the friend button must show it again afterwards. mHasDefenseTeam is left
// alone, so SetPlayer resets it itself.
void UIModulePlayerInfoViewer::ClearDefense() {
  ShowButton(mButtonChallenge, false);
  ShowButton(mButtonFriend, false);
  // The fillers go first, as they were built on the entry objects destroyed next.
  mPawnFillers.clear();
  for (const Ref<GameObject>& entry : mPawns)
    if (GameObject* object = entry.Get()) Object::DestroyImmediate(object);
  mPawns.clear();
  mDefenseBrief.reset();
  SetShown(gameObject().Find("Window/DefenseTeam/Empty"), true);
}

// Reads the player id (4 bytes) and the team flag (2 bytes), then the team. A reply of 5 bytes is
// logged and dropped; one of 6 bytes with flag 0 is complete and leaves the empty note from Redraw
// in place.
void UIModulePlayerInfoViewer::HandleArenaDefenseTeamBriefReplicate(NetReader& reader) {
  if (reader.Remaining() < kReplyHeaderSize) {
    Log::Error("ArenaDefenseTeamBriefReplicate: reply of {0} bytes cut short, ignored.", reader.Remaining());
    return;
  }
  const int32_t player = reader.ReadI32();
  const int16_t hasTeam = reader.ReadI16();
  // Tested before the size of the team, so a reply without a team or for another player is not
  // logged as cut short.
  if (hasTeam == 0 || player != mPlayer) return;
  if (reader.Remaining() < DataStructure::ArenaDefenseTeamBrief::kWireSize) {
    Log::Error("ArenaDefenseTeamBriefReplicate: team of player {0} cut short ({1} of {2} bytes), ignored.", player,
               reader.Remaining(), DataStructure::ArenaDefenseTeamBrief::kWireSize);
    return;
  }
  // Read into a local, so a read that throws part way leaves the shown team and mDefenseBrief
  // untouched.
  DataStructure::ArenaDefenseTeamBrief brief;
  try {
    brief.Read(reader);
  } catch (const NetReadPastEnd& e) {
    Log::Error("ArenaDefenseTeamBriefReplicate: team of player {0} unreadable ({1}), ignored.", player, e.what());
    return;
  }
  ShowDefenseTeam(brief);
  mHasDefenseTeam = true;
}

// For a stranger, a nonzero mIsOpenArena masks the heroes; for a friend or the player himself
// bDisplayPawn lifts the mask. Without a stored team the answer is false.
bool UIModulePlayerInfoViewer::heroesHidden() const {
  return mDefenseBrief && mDefenseBrief->mIsOpenArena != 0 && !bDisplayPawn;
}

void UIModulePlayerInfoViewer::ShowDefenseTeam(const DataStructure::ArenaDefenseTeamBrief& brief) {
  // A copy: the record shown again (the same player reopened) is the one ClearDefense drops.
  const DataStructure::ArenaDefenseTeamBrief record = brief;
  ClearDefense();
  // The friend button does not depend on the team: ClearDefense hid it with the rest.
  ShowButton(mButtonFriend, ShowsFriendButton());
  // Stored after ClearDefense, which resets it, and before heroesHidden, which reads it.
  mDefenseBrief = record;
  const bool hidden = heroesHidden();
  // A masked team cannot be challenged, nor can one's own.
  ShowButton(mButtonChallenge, !IsSelf() && !hidden);
  GameObject* parent = mTeamAttachPoint.Get();
  GameObject* pawnTemplate = mPawnTemplate.Get();
  GameObject* maskTemplate = mMaskTemplate.Get();
  bool any = false;
  for (const DataStructure::PawnBrief& slot : record.mTeam) {
    // A kind of 0 or less marks an empty slot, which gets no entry. Kinds 5, 0, 7, 0 give two
    // entries named Pawn0 and Pawn1, so the number in the name is the position shown and not the
    // slot.
    if (slot.mInstance.mKind <= 0) continue;
    any = true;
    GameObject* source = hidden ? maskTemplate : pawnTemplate;
    if (!parent || !source) continue;
    GameObject* entry = AddRow(parent, source, "Pawn" + std::to_string(mPawns.size()));
    mPawns.emplace_back(entry);
    // A masked entry keeps the mask template's look and gets no filler, so no hero data reaches
    // it.
    if (hidden) continue;
    auto pawn = std::make_shared<Wrapper::Pawn>(std::make_shared<DataStructure::PawnInstance>(slot.mInstance));
    if (slot.mSkinKind != 0) pawn->SetDisplaySkinKind(slot.mSkinKind);
    auto filler = std::make_unique<UIInfoFiller::Pawn>(entry, true, false, false);
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) filler->Refresh(pawn, *sprites);
    mPawnFillers.push_back(std::move(filler));
  }
  // Follows the filled slots and not the entries built, so the note stays hidden for an existing
  // team even if a template is missing.
  SetShown(gameObject().Find("Window/DefenseTeam/Empty"), !any);
}

std::vector<GameObject*> UIModulePlayerInfoViewer::pawnEntries() const {
  std::vector<GameObject*> entries;
  for (const Ref<GameObject>& entry : mPawns)
    if (GameObject* object = entry.Get()) entries.push_back(object);
  return entries;
}

void UIModulePlayerInfoViewer::OnButtonFriend() {
  // Asks the friend list again instead of using bFriendPlayer, which dates from the last SetPlayer
  // and may be stale by the time of the press.
  if (mPlayer < 0 || IsSelf() || LocalFriendList::IsFriend(mPlayer)) return;
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("friend_add_confirm"));
  if (!box) return;
  box->SetButtonLayout(2);
  // Copied so that the confirmation goes to the player asked about, even if the panel has moved on
  // to another one meanwhile.
  const int32_t player = mPlayer;
  box->OnOK.AddListener(Ref<Object>(this), [player] { ServerRequest::FriendAdd(true, player); });
}

// Hands the defence team to the team entry screen as the enemy side of a friendly battle.
void UIModulePlayerInfoViewer::OnButtonChallenge() {
  if (mPlayer < 0 || !mHasDefenseTeam || !mDefenseBrief) return;
  // Starts as four null pointers and keeps slot positions, unlike the packed entries of the panel:
  // kinds 5, 0, 7, 0 fill enemies 0 and 2 and leave 1 and 3 null.
  std::vector<UISystemBattleEntrance2::PawnPtr> enemies(kTeamSize);
  for (std::size_t i = 0; i < mDefenseBrief->mTeam.size() && i < enemies.size(); ++i) {
    const DataStructure::PawnBrief& slot = mDefenseBrief->mTeam[i];
    if (slot.mInstance.mKind <= 0) continue;
    enemies[i] = std::make_shared<Wrapper::Pawn>(std::make_shared<DataStructure::PawnInstance>(slot.mInstance));
    // The team entry shows the heroes as the panel did, in their skins.
    if (slot.mSkinKind != 0) enemies[i]->SetDisplaySkinKind(slot.mSkinKind);
  }
  RememberReturnScreen();
  UISystemBattleEntrance2::Show(BattleMode::Friendly, 0, mPlayer);
  UISystemBattleEntrance2::SetEnemyPawns(enemies);
}

void UIModulePlayerInfoViewer::RememberReturnScreen() {
  // Cleared first, so a panel without a screen or scene leaves an empty type name, which
  // OnCastleSessionStart takes as nowhere to return to.
  mReturnScreen = {};
  const UISystem* screen = gameObject().GetComponentInParent<UISystem>();
  if (!screen || !screen->gameObject().scene()) return;
  mReturnScreen = {screen->TypeName(), screen->gameObject().scene()->name()};
}

// Static, like the stored screen, so it works without a living panel.
void UIModulePlayerInfoViewer::OnCastleSessionStart(int32_t from, int32_t toDest) {
  constexpr int32_t kFromBattle = 2;
  constexpr int32_t kNoDestination = 0;
  // A castle start that does not come from a battle leaves the stored screen in place for a later
  // one.
  if (from != kFromBattle) return;
  // Any battle's end ends the wish to return; only a friendly one's acts on it.
  const ReturnScreen back = std::exchange(mReturnScreen, {});
  // Reopens the screen when the battle names no destination of its own, was friendly and had a
  // screen stored. A friendly battle begun elsewhere finds the type name empty and stops here.
  if (toDest != kNoDestination || BattlePersistentInfo::mode() != BattleMode::Friendly || back.typeName.empty()) return;
  Log::Info("{0}: back from the friendly battle to {1}", kTypeName, back.typeName);
  RegisteredScreen::OpenScene(back.typeName, back.sceneName);
}

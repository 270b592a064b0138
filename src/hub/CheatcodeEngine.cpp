/*
 * Turns typed characters into cheat requests for the server or into local developer commands, in
 * builds that define GAME_DEVELOPER_BUILD. Characters reach ParseCheatcode in two ways: Update
 * passes on keys typed while no input field has the focus, and the console's own field, opened by
 * a rhythm of clicks, hands over its whole text when its edit ends. The parser keeps its mode,
 * numbers and command text between calls, so an entry may grow over many frames until a line end
 * makes FinishLine act on it. The server's answer arrives in HandleCheatcodeInput, which shows it
 * in a popup.
 */
#include "hub/CheatcodeEngine.h"

#ifdef GAME_DEVELOPER_BUILD

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "battle/presentation/BattleSlowMotion.h"
#include "core/Defines.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "hub/UISystemCastle.h"
#include "login/QuickSDKHandler.h"
#include "model/CheatMode.h"
#include "model/GearView.h"
#include "model/PawnView.h"
#include "model/ServerRequestSocial.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/TextParse.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "state/LocalSettings.h"
#include "tables/GearTable.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

// The table of these rows serves both directions: from a typed letter to its mode, and from a mode
// to its name for the reply.
struct CheatModeRow {
  CheatMode mode;
  char letter;  // upper case; 0: no letter starts the mode
  const char* name;
};

// Letters must stay unique, since the lookup takes the first row that matches. Of the modes
// without a letter, GuildChapterParticipate is sent by the command "guild" and Command is entered
// with a backtick.
constexpr CheatModeRow kCheatModes[] = {
    {CheatMode::Nothing, 0, "Nothing"},
    {CheatMode::Money_0, 'Y', "Money_0"},
    {CheatMode::Money_1, 'J', "Money_1"},
    {CheatMode::Summon, 'Z', "Summon"},
    {CheatMode::Stamina, 'T', "Stamina"},
    {CheatMode::ExpScroll, 'E', "ExpScroll"},
    {CheatMode::Badge, 'H', "Badge"},
    {CheatMode::Ore, 'O', "Ore"},
    {CheatMode::Dust, 'D', "Dust"},
    {CheatMode::ExpeditionBooster, 'Q', "ExpeditionBooster"},
    {CheatMode::BattleTicket, 'B', "BattleTicket"},
    {CheatMode::GuildChapterParticipate, 0, "GuildChapterParticipate"},
    {CheatMode::SkinShard, 'S', "SkinShard"},
    {CheatMode::AwakeningJewel, 'X', "AwakeningJewel"},
    {CheatMode::HalidomReinforcePoint, 'F', "HalidomReinforcePoint"},
    {CheatMode::LegionCoin, 'L', "LegionCoin"},
    {CheatMode::Lootcrate, 'K', "Lootcrate"},
    {CheatMode::VipTicket, 'V', "VipTicket"},
    {CheatMode::Chapter, 'C', "Chapter"},
    {CheatMode::IdleReward, 'I', "IdleReward"},
    {CheatMode::SkillExp, 'N', "SkillExp"},
    {CheatMode::Crystal, 'M', "Crystal"},
    {CheatMode::Gear, 'G', "Gear"},
    {CheatMode::Pawn, 'P', "Pawn"},
    {CheatMode::RealmCredit, 'R', "RealmCredit"},
    {CheatMode::RealmArtifact, 'A', "RealmArtifact"},
    {CheatMode::Command, 0, "Command"},
};

// Folds ASCII lower case only, so 'g' and 'G' both give Gear. The test for a zero letter keeps a
// NUL character from matching the rows that have no letter.
std::optional<CheatMode> CheatModeOfLetter(char c) {
  const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  for (const CheatModeRow& row : kCheatModes)
    if (row.letter != 0 && row.letter == upper) return row.mode;
  return std::nullopt;
}

// The mode's name, or its decimal number when the value has none.
std::string CheatModeName(CheatMode mode) {
  for (const CheatModeRow& row : kCheatModes)
    if (row.mode == mode) return row.name;
  return std::to_string(static_cast<int16_t>(mode));
}

// value * 10 + digit, held at the 32-bit maximum once it no longer fits.
int32_t AppendDigit(int32_t value, int digit) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // Tested before multiplying, because signed overflow is undefined. For 214748364 and the digit 7
  // the limit is 214748364, so 2147483647 is still built; for the digit 8 the limit falls to
  // 214748363 and the maximum is returned. The value must not be negative.
  if (value > (kMax - digit) / 10) return kMax;
  return value * 10 + digit;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The localised text of a key used as a format of one number.
std::string LocalisedFormat(const std::string& key, int32_t value) {
  return TextFormat::Format(Localization::Get(key), value);
}

std::string Keyed(std::string_view prefix, int32_t value) { return std::string(prefix) + std::to_string(value); }

std::string SkinName(int32_t kind) {
  const auto row = GearTable::Get(kind);
  // A kind that exists but belongs to another gear type is reported as unknown too.
  if (!row || row->mType != GearType::Skin) return "unknown skin";
  return Localization::Get(row->mNameID);
}

std::string GearName(int32_t id) {
  // An id that is not found and a gear without a table row both end in the "unknown gear" text; a
  // row whose localised name is empty falls back to its kind, as in "GEAR12".
  const auto gear = LocalPlayer::GetGear(id);
  const auto& row = gear ? gear->data() : nullptr;
  if (!row) return "unknown gear " + std::to_string(id);
  std::string name = Localization::Get(row->mNameID);
  return name.empty() ? "GEAR" + std::to_string(row->mKind) : name;
}

std::string PawnText(int32_t id) {
  const auto pawn = LocalPlayer::GetPawn(id);
  if (!pawn) return "unknown hero " + std::to_string(id);
  return pawn->name() + "@" + std::to_string(pawn->rarity()) + "*";
}

// Selection alone does not count: the selected object must be active in the hierarchy, carry an
// InputField and have that field report the focus. A selected button therefore does not block
// typed cheats.
bool AnyInputFieldFocused() {
  GameObject* selected = EventSystem::currentSelectedGameObject();
  if (!selected || !selected->activeInHierarchy()) return false;
  const InputField* field = selected->GetComponent<InputField>();
  return field && field->isFocused();
}

}  // namespace

CheatcodeEngine::CheatcodeEngine() : mCheatMode(CheatMode::Nothing) {}
CheatcodeEngine::~CheatcodeEngine() = default;

void CheatcodeEngine::Register() {
  (void)ComponentRegistry::Register<CheatcodeEngine>(std::string(kObjectName));
  // The console comes with every load of the castle scene, on an object of its own (a
  // second registration's listener finds that object there and adds none).
  (void)SceneManager::AddRootOnLoad("Castle", std::string(kObjectName),
                                    [](GameObject& object) { (void)object.AddComponent<CheatcodeEngine>(); });
}

void CheatcodeEngine::Awake() {
  // Subscribed here, independently of the castle lookup in Start, so replies are handled even when
  // no castle is open and the button stays unwired.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::CheatcodeInput, this,
                                                   &CheatcodeEngine::HandleCheatcodeInput);
}

void CheatcodeEngine::Start() {
  UISystemCastle* castle = UISystem::Get<UISystemCastle>();
  if (!castle) {
    Log::Warning("CheatcodeEngine: no castle hub is open; the cheat button is not wired");
    return;
  }
  // Each part is optional. Without the field, fieldShown answers false and ShowField does nothing,
  // which leaves typed keys as the way in.
  mCheatButton = ExtensionFunctions::FindInChildren<Button>(&castle->gameObject(), "CheatButton");
  mCheatInput = ExtensionFunctions::FindInChildren<InputField>(&castle->gameObject(), "CheatInput");
  if (Button* button = mCheatButton.Get())
    button->onClick().AddListener(Ref<Object>(this), [this] { OnCheatButton(); });
  if (InputField* field = mCheatInput.Get())
    field->onEndEdit().AddListener(Ref<Object>(this), [this](const std::string& text) { OnCheatcodeEndEdit(text); });
}

void CheatcodeEngine::Update() {
  // The press that took the field's focus has been released elsewhere than the hot-spot.
  if (mClosedByPress && !Input::GetMouseButton(0)) mClosedByPress = false;
  // Text typed into a focused field (the chat's, or the console's own) is never a cheat:
  // a field focused at the last frame's end took this frame's text, even when its submit
  // has ended the focus since.
  const bool typedIntoField = mFieldFocusedLastFrame || AnyInputFieldFocused();
  // While the field is shown its text arrives through OnCheatcodeEndEdit; reading the keys here as
  // well would parse them twice.
  if (fieldShown() || typedIntoField) return;
  const std::string& typed = Input::inputString();
  if (!typed.empty()) ParseCheatcode(typed);
}

void CheatcodeEngine::LateUpdate() { mFieldFocusedLastFrame = AnyInputFieldFocused(); }

// Reads the object's own active flag, the one ShowField sets, so an inactive parent does not make
// the field count as closed.
bool CheatcodeEngine::fieldShown() const {
  const InputField* field = mCheatInput.Get();
  return field && field->gameObject().activeSelf();
}

void CheatcodeEngine::ShowField(bool shown) {
  InputField* field = mCheatInput.Get();
  if (!field) return;
  field->gameObject().SetActive(shown);
  if (shown) field->ActivateInputField();
}

// ---- The hot-spot ---------------------------------------------------------------------

void CheatcodeEngine::OnCheatButton() {
  // A press on the hot-spot while the field is open takes its focus first, which ends the
  // edit and hides the field before the click arrives: that click only closed it too.
  if (fieldShown() || mClosedByPress) {
    // Used up here, so that the next click counts towards the rhythm again.
    mClosedByPress = false;
    ShowField(false);
    return;
  }
  // Real time, so a changed game speed does not stretch or shorten the beats.
  const float now = Time::realtimeSinceStartup();
  // The count is the number of presses accepted so far, and press n + 1 must follow press n by
  // beat n - 1 of the array. If that beat were 0.5 s and the threshold 0.1 s, a gap of 0.55 s
  // would be accepted and one of 0.7 s would not.
  if (mCheatButtonPressCount > 0 && mCheatButtonPressCount <= static_cast<int32_t>(cheatbuttonBeats.size())) {
    const float beat = cheatbuttonBeats[static_cast<std::size_t>(mCheatButtonPressCount - 1)];
    if (std::abs(now - mCheatButtonPressTime - beat) < cheatbuttonBeatThreshold) {
      ++mCheatButtonPressCount;
      mCheatButtonPressTime = now;
      // It takes one press more than there are beats: four beats would need five presses.
      if (mCheatButtonPressCount > static_cast<int32_t>(cheatbuttonBeats.size())) {
        ShowField(true);
        mCheatButtonPressCount = 0;
      }
      return;
    }
  }
  // A press off the beat is not lost: it becomes the first press of a new attempt.
  mCheatButtonPressCount = 1;
  mCheatButtonPressTime = now;
}

void CheatcodeEngine::OnCheatcodeEndEdit(const std::string& text) {
  // Without a line end typed this frame the field lost its focus to a press.
  const std::string& typed = Input::inputString();
  mClosedByPress = typed.find_first_of("\r\n") == std::string::npos;
  // The added line end makes the parser finish the entry however the edit ended, so text left in a
  // field closed by a press is submitted too.
  ParseCheatcode(text + "\n");
  if (InputField* field = mCheatInput.Get()) field->SetTextWithoutNotify("");
  ShowField(false);
}

// ---- The grammar ----------------------------------------------------------------------

void CheatcodeEngine::ParseCheatcode(std::string_view text) {
  // A letter picks the mode, digits build the number, '@' switches to the appendix and a line end
  // sends the entry: "g12@3" asks for Gear with number 12 and appendix 3.
  for (const char c : text) {
    // A backtick works in the middle of any entry and discards it; a second one within a command
    // empties the command and starts it again.
    if (c == '`') ChangeCheatModeTo(CheatMode::Command);
    if (mCheatMode == CheatMode::Command) {
      if (IsLineEnd(c)) {
        FinishLine();
        ChangeCheatModeTo(CheatMode::Nothing);
      } else if (c != '`') {
        mCheatCommand += c;
      }
      // Inside a command, letters and digits are plain text and must not reach the mode table,
      // where the 's' of "server" would start SkinShard.
      continue;
    }
    if (IsLineEnd(c)) {
      FinishLine();
      ChangeCheatModeTo(CheatMode::Nothing);
    } else if (const std::optional<CheatMode> mode = CheatModeOfLetter(c)) {
      // A later letter replaces the entry begun before it, so "g12m5" ends as Crystal with number
      // 5. The letter itself goes on to the switch below, where it matches no case and changes
      // nothing.
      ChangeCheatModeTo(*mode);
    }
    const bool digit = c >= '0' && c <= '9';
    switch (mInputMode) {
      case InputMode::Number:
        if (digit) mCheatNumber = AppendDigit(mCheatNumber, c - '0');
        else if (c == '@') mInputMode = InputMode::Appendix;
        else if (c == '\b') mCheatNumber /= 10;
        break;
      case InputMode::Appendix:
        // Backspace removes the last digit by integer division, 123 becoming 12. It stops at 0 and
        // does not lead from the appendix back to the number.
        if (digit) mCheatAppendix = AppendDigit(mCheatAppendix, c - '0');
        else if (c == '\b') mCheatAppendix /= 10;
        break;
      case InputMode::Nothing:
        break;
    }
  }
}

// Starts a blank entry even when the mode stays the same. Command receives the Number input mode
// as well, but ParseCheatcode handles its characters before the switch that reads it.
void CheatcodeEngine::ChangeCheatModeTo(CheatMode mode) {
  mCheatMode = mode;
  mInputMode = mode == CheatMode::Nothing ? InputMode::Nothing : InputMode::Number;
  mCheatNumber = 0;
  mCheatAppendix = 0;
  mCheatCommand.clear();
}

// Must run before the mode is changed back to Nothing, since that change clears the numbers and
// the command text read here.
void CheatcodeEngine::FinishLine() {
  if (mCheatMode != CheatMode::Command) {
    // A line end without a mode letter (an empty field, stray digits) asks for nothing.
    if (mCheatMode == CheatMode::Nothing) return;
    // Parts that were not typed go out as 0: "y" alone sends Money_0 with 0 and 0.
    ServerRequest::CheatcodeInput(mCheatMode, mCheatNumber, mCheatAppendix);
    return;
  }
  // These three words are compared exactly, so "Server" goes on to ProcessLocalCommand, which
  // ignores case but does not know that word.
  if (mCheatCommand == "server") {
    const TcpServerProxy& world = ServerProxyManager::worldServerProxy();
    if (UISystemPopupBox* box = UISystemPopupBox::Show(TextFormat::Format("{0}:{1}", world.address(), world.port())))
      box->SetButtonLayout(1);
  } else if (mCheatCommand == "realm") {
    LocalRealm::SetTestEnabled(!LocalRealm::testEnabled());
  } else if (mCheatCommand == "guild") {
    ServerRequest::CheatcodeInput(CheatMode::GuildChapterParticipate, 0, 0);
  } else {
    ProcessLocalCommand(mCheatCommand);
  }
}

void CheatcodeEngine::ProcessLocalCommand(std::string_view text) {
  // Splits at '@' and drops empty pieces, so "@q@@2" gives "q" and "2". The pieces are views into
  // the caller's text, which must stay unchanged until this method returns.
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t at = text.find('@', start);
    if (at == std::string_view::npos) at = text.size();
    if (at > start) pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  if (pieces.empty()) return;
  const std::string command = TextParse::AsciiLower(pieces[0]);
  int32_t value = 0;
  // A missing or unreadable value leaves the command without effect instead of applying the
  // initial 0.
  const bool hasValue = pieces.size() > 1 && TextParse::TryParseInt32(pieces[1], value);
  if (command == "quality" || command == "q") {
    if (hasValue) LocalSettings::graphicsLevel(value);
  } else if (command == "speed") {
    // Held between 1 and 30: 0 becomes 1 and 50 becomes 30.
    if (hasValue && IsInTestMode()) BattleSlowMotion::RateModifier = static_cast<float>(std::clamp(value, 1, 30));
  }
}

// The Debug pipeline always qualifies; the Quicksdk one needs a live handler whose channel type is
// 0, and the handler is tested before the channel is read.
bool CheatcodeEngine::IsInTestMode() {
  switch (Defines::AuthPipeline) {
    case AuthenticationPipline::Debug:
      return true;
    case AuthenticationPipline::Quicksdk:
      return QuickSDKHandler::Instance.Get() != nullptr && QuickSDKHandler::channelType() == 0;
    default:
      return false;
  }
}

// ---- The reply ------------------------------------------------------------------------

std::string CheatcodeEngine::ReplyText(CheatMode mode, int32_t num, int32_t app) {
  const std::string number = std::to_string(num);
  const std::string appendix = std::to_string(app);
  // The roles of the two numbers differ by mode. For Summon the appendix selects the text key and
  // the number is the amount; for Ore it is the reverse, so number 2 with appendix 50 shows the
  // text of "ore_2" followed by 50.
  switch (mode) {
    case CheatMode::Money_0:
      return LocalisedFormat("money_expression_0", num);
    case CheatMode::Money_1:
      return LocalisedFormat("money_expression_1", num);
    case CheatMode::Summon:
      return Localization::Get(Keyed("summon_resource_", app)) + ": " + number;
    case CheatMode::Stamina:
      return Localization::Get("stamina") + ": " + number;
    case CheatMode::ExpScroll:
      return Localization::Get(Keyed("exp_scroll_", num)) + ": " + appendix;
    case CheatMode::Badge:
      return Localization::Get(Keyed("badge_", num)) + ": " + appendix;
    case CheatMode::Ore:
      return Localization::Get(Keyed("ore_", num)) + ": " + appendix;
    case CheatMode::Dust:
      return Localization::Get(Keyed("dust_", num)) + ": " + appendix;
    case CheatMode::ExpeditionBooster:
      return "Expedition Booster " + number + ": " + appendix;
    case CheatMode::BattleTicket:
      return "Battle Ticket " + number;
    case CheatMode::GuildChapterParticipate:
      return "guild participate times cleared.";
    case CheatMode::SkinShard:
      return "Skin Shard: " + SkinName(num) + ", amount: " + appendix;
    case CheatMode::AwakeningJewel:
      return Localization::Get(Keyed("awakening_jewel_", num)) + ": " + appendix;
    case CheatMode::HalidomReinforcePoint:
      return Localization::Get("halidom_reinforce_point") + number;
    case CheatMode::VipTicket:
      return Localization::Get(Keyed("vip_point_", num)) + ":" + appendix;
    case CheatMode::Chapter:
      return "Chapter progression set to " + number;
    case CheatMode::IdleReward:
      // HandleCheatcodeInput returns on this mode before it asks for a text, so no popup shows
      // this empty one.
      return {};
    case CheatMode::SkillExp:
      return Localization::Get("skill_exp") + number;
    case CheatMode::Gear:
      return GearName(num);
    case CheatMode::Pawn:
      return PawnText(num);
    default:
      // Serves the modes without a text of their own, such as Crystal or Lootcrate, and values
      // that no table row names, which appear as decimal numbers.
      return TextFormat::Format("Cheat-code processed: mode = {0}, number = {1}, appendix = {2}", CheatModeName(mode),
                                num, app);
  }
}

void CheatcodeEngine::HandleCheatcodeInput(NetReader& reader) {
  // The reads must keep this order and these widths: a 16-bit mode, then two 32-bit numbers. The
  // cast accepts values outside the enum, which ReplyText answers in its default case.
  const auto mode = static_cast<CheatMode>(reader.ReadI16());
  const int32_t number = reader.ReadI32();
  const int32_t appendix = reader.ReadI32();
  if (mode == CheatMode::IdleReward) return;
  UISystemPopupBox::Show(ReplyText(mode, number, appendix), true, false);
  // A Chapter reply goes on to refresh the castle's progression, income and battleground, provided
  // a castle is open.
  if (mode != CheatMode::Chapter) return;
  if (UISystemCastle* castle = UISystem::Get<UISystemCastle>()) {
    castle->RefreshProgression();
    castle->RefreshIncome();
    castle->RefreshBattleground();
  }
}

#endif  // GAME_DEVELOPER_BUILD

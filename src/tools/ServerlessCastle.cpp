/*
 * Loads the offline test set-up from text files, collects load problems in an on-screen error list
 * and drives the controls of the client screen. Awake takes mode and chapter from the preferences,
 * builds the paths and binds the widgets; Start then calls ReadSettings, which relies on all of
 * that. ReadSettings checks the paths, loads tables, localisation and test subjects in that order,
 * then shows the teams and any errors. The load button runs the same method again, so it first
 * resets the state of the last load. mConfigCorrect carries the verdict of a load to the battle
 * button.
 */
#include "tools/ServerlessCastle.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "battle/pawn/BattleAbilityFactory.h"
#include "core/Hook.h"
#include "platform/AppFolders.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/TextParse.h"
#include "tools/DesignerFolder.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModulePawnListing.h"

// Mode and chapter hold these start values until a client's Awake replaces them with the stored
// preferences; a value set earlier through the setters is overwritten there.
TestMode ServerlessCastle::mMode = TestMode::PvP;
int32_t ServerlessCastle::mChapter = ServerlessCastle::kDefaultChapter;
HookFor<ServerlessCastle::PawnDetailOpener> ServerlessCastle::mPawnDetailOpener{"ServerlessCastle::mPawnDetailOpener"};

std::optional<std::string> ServerlessCastle::ReadTextFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload reports a bad path as "no file" instead of throwing. An existing but
  // empty file yields an empty string, not none.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- Error list ---------------------------------------------------------------------

ServerlessCastle::ErrorList::ErrorList(GameObject* root) : mRoot(root) {
  // Without a panel the Refs stay empty and Open and Close do nothing on screen, but the log still
  // collects lines and Open still writes it to the application log.
  if (!root) return;
  if (GameObject* content = root->Find("Content")) mContent = Ref<Text>(content->GetComponent<Text>());
  if (GameObject* close = root->Find("Close"))
    if (Button* button = close->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(root), [root = Ref<GameObject>(root)] {
        if (GameObject* r = root.Get()) r->SetActive(false);
      });
}

void ServerlessCastle::ErrorList::Clear() {
  mLog.clear();
  if (Text* content = mContent.Get()) content->SetText({});
  mEmpty = true;
}

// Extends the log alone; the panel's text changes at the next Open, so a line appended while the
// panel is showing is not seen until then.
void ServerlessCastle::ErrorList::Append(std::string_view line) {
  mEmpty = false;
  mLog.append(line);
  mLog.push_back('\n');
}

void ServerlessCastle::ErrorList::Open() {
  if (GameObject* root = mRoot.Get()) root->SetActive(true);
  if (Text* content = mContent.Get()) content->SetText(mLog);
  Log::Warning("ServerlessCastle errors:\n{0}", mLog);
}

void ServerlessCastle::ErrorList::Close() {
  if (GameObject* root = mRoot.Get()) root->SetActive(false);
}

// ---- Paths and files ------------------------------------------------------------------

std::string ServerlessCastle::RootPath() { return DesignerFolder::Root(); }

// ComputePaths copies the root during Awake, so a root set later does not move the paths of a live
// client, while ReadAbilityDescFromFile asks for the root on every call.
void ServerlessCastle::SetRootPath(std::string root) { DesignerFolder::SetRootForTests(std::move(root)); }

std::optional<std::string> ServerlessCastle::ReadAbilityDescFromFile(int32_t type) {
  // The name is made from the number alone: nothing read from data reaches the path.
  const std::filesystem::path file =
      std::filesystem::path(RootPath()) / "Ability" / ("ability_" + std::to_string(type) + ".txt");
  return ReadTextFile(file.string());
}

// Reads the file anew on each call and takes the first match. With section "Combat" and key
// "Rate", the lines "[Combat]" and "Rate = 1.5" give "1.5".
std::optional<std::string> ServerlessCastle::ReadConfig(const std::string& path, std::string_view section,
                                                        std::string_view key) {
  const std::optional<std::string> text = ReadTextFile(path);
  if (!text) {
    Notice("Config.ini 不存在");
    return std::nullopt;
  }
  bool inSection = false;
  std::optional<std::string> found;
  TextParse::ForEachLine(*text, TextParse::LineEnds::Any, [&](std::string_view line) {
    // The line walk is not stopped from here, so once a value is found the remaining lines are
    // passed over; a later duplicate key has no effect.
    if (found) return;
    // A header counts only with "[" in the first column, and its name is not trimmed. For
    // "[Combat]" the bracket closes at 7, so the six characters from 1 are compared. A header
    // without "]" leaves the current section in force.
    if (!line.empty() && line.front() == '[') {
      const auto close = line.find(']');
      if (close != std::string_view::npos && close > 0) inSection = line.substr(1, close - 1) == section;
      return;
    }
    if (!inSection) return;
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Splits at every separator and drops empty pieces. The bound includes line.size() because a
    // trailing "=" puts start exactly there; the search then finds nothing and the loop breaks.
    while (start <= line.size()) {
      const auto eq = line.find(kIniSeparator, start);
      const std::string_view piece =
          line.substr(start, eq == std::string_view::npos ? std::string_view::npos : eq - start);
      if (!piece.empty()) pieces.push_back(piece);
      if (eq == std::string_view::npos) break;
      start = eq + 1;
    }
    // Exactly two pieces are needed: "a=b=c" has three and "a=" has one, so both are skipped. "a=
    // " has two and gives an empty value, which ReadConfigFloat treats as missing.
    if (pieces.size() == 2 && TextParse::Trim(pieces[0]) == key) found = std::string(TextParse::Trim(pieces[1]));
  });
  return found;
}

// A missing or malformed value gives 0 and one line in the error list, but does not clear
// mConfigCorrect here.
float ServerlessCastle::ReadConfigFloat(std::string_view section, std::string_view key) {
  const std::optional<std::string> value = ReadConfig(mConfigPath, section, key);
  if (value && !value->empty()) {
    float parsed = 0.0f;
    const char* begin = value->data();
    const char* end = begin + value->size();
    // from_chars accepts a minus sign but no leading plus, so "+1.5" is parsed from the "1".
    if (*begin == '+') ++begin;
    const auto [stop, ec] = std::from_chars(begin, end, parsed);
    // The number must fill the whole value: "1.5x" stops before the "x" and is rejected.
    if (ec == std::errc() && stop == end) return parsed;
  }
  mErrorlist.Append(fmt::format("缺少 Config条目 {0}", key));
  return 0.0f;
}

void ServerlessCastle::ComputePaths() {
  mRootPath = RootPath();
  mAbilityPath = mRootPath + "/Ability";
  mDataPath = mRootPath + "/Data";
  mConfigPath = mDataPath + "/Config.ini";
  mTablePath = mDataPath + "/Tables/";
  mTestSubjectPath = mDataPath + "/TestSubject.txt";
  mTestGearPath = mDataPath + "/TestSubjectGear.txt";
}

bool ServerlessCastle::CheckPaths() {
  namespace fs = std::filesystem;
  std::error_code ec;
  bool ok = true;
  // Every check runs even after a failure, so one load lists all missing paths. The gear file
  // alone is not required: its absence adds a line but lets the load go on.
  auto check = [&](bool exists, std::string_view what, const std::string& path, bool required) {
    if (exists) return;
    mErrorlist.Append(std::string(what) + path);
    if (required) ok = false;
  };
  check(fs::is_directory(mAbilityPath, ec), "缺少Ability文件夹, 路径 = ", mAbilityPath, true);
  check(fs::is_directory(mDataPath, ec), "缺少Data文件夹, 路径 = ", mDataPath, true);
  check(fs::is_directory(mTablePath, ec), "缺少Table文件夹, 路径 = ", mTablePath, true);
  check(fs::is_regular_file(mConfigPath, ec), "缺少config, 路径 = ", mConfigPath, true);
  check(fs::is_regular_file(mTestSubjectPath, ec), "缺少Test Subject, 路径 = ", mTestSubjectPath, true);
  check(fs::is_regular_file(mTestGearPath, ec), "缺少Test Gear, 路径 = ", mTestGearPath, false);
  return ok;
}

// ---- Lifecycle ------------------------------------------------------------------------

void ServerlessCastle::Register() {
  ComponentRegistry::Register<ServerlessCastle>("ServerlessCastle")
      .EntryPoint("OnButtonLoadTable", &ServerlessCastle::OnButtonLoadTable)
      .EntryPoint("OnButtonBattle", &ServerlessCastle::OnButtonBattle)
      .EntryPoint("OnButtonSwitchMode", &ServerlessCastle::OnButtonSwitchMode);
}

void ServerlessCastle::Awake() {
  mInstance = Ref<ServerlessCastle>(this);
  UIStatics::ResetCanvas();
  // Any stored number other than 1 reads as PvP.
  mMode = Preferences::GetInt(modeKey, 0) == 1 ? TestMode::PvE : TestMode::PvP;
  mChapter = Preferences::GetInt(chapterKey, kDefaultChapter);
  (void)SceneManager::LoadScene("Tooltips", LoadSceneMode::Additive);
  ComputePaths();
  BindWidgets();
}

// A widget that is not found leaves an empty Ref or no listener, and the users of the Refs test
// them, so a scene without some widgets still runs.
void ServerlessCastle::BindWidgets() {
  GameObject& self = gameObject();
  auto text = [&](std::string_view path) {
    GameObject* object = self.Find(path);
    return Ref<Text>(object ? object->GetComponent<Text>() : nullptr);
  };
  auto button = [&](std::string_view path, void (ServerlessCastle::*handler)()) {
    GameObject* object = self.Find(path);
    Button* b = object ? object->GetComponent<Button>() : nullptr;
    if (b) b->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
  };
  auto listing = [&](std::string_view path) {
    GameObject* object = self.Find(path);
    UIModulePawnListing* list = object ? object->GetComponent<UIModulePawnListing>() : nullptr;
    // No owner is passed with this callback, so the lambda holds a Ref and checks that the client
    // still exists when a hero is tapped.
    if (list)
      list->SetTapEntryCallback([self = Ref<ServerlessCastle>(this)](const PawnPtr& pawn) {
        if (ServerlessCastle* castle = self.Get()) castle->OnTapPawn(pawn);
      });
    return Ref<UIModulePawnListing>(list);
  };

  mModeLabel = text("Mode");
  mEnemySection = Ref<GameObject>(self.Find("Matchup/EnemySection"));
  mChapterSection = Ref<GameObject>(self.Find("Matchup/ChapterSection"));
  // The platform has no input field: the chapter field is a text that shows the chapter,
  // and an edit arrives through OnChapterInput.
  mChapterInput = text("Matchup/ChapterSection/InputField");
  button("Layout/ButtonLoadTable", &ServerlessCastle::OnButtonLoadTable);
  button("Layout/ButtonBattle", &ServerlessCastle::OnButtonBattle);
  button("Layout/ButtonSwitchMode", &ServerlessCastle::OnButtonSwitchMode);
  mTeam1List = listing("Matchup/Team1");
  mTeam2List = listing("Matchup/EnemySection/Team2");
  // Replaces the whole list, log included, so it has to happen before ReadSettings appends its
  // first line.
  mErrorlist = ErrorList(self.Find("ErrorNotice"));
}

void ServerlessCastle::Start() { ReadSettings(); }

void ServerlessCastle::OnDestroy() {
  Preferences::SetInt(modeKey, static_cast<int32_t>(mMode));
  Preferences::SetInt(chapterKey, mChapter);
}

// ---- Handlers -------------------------------------------------------------------------

void ServerlessCastle::Notice(const std::string& text) {
  // Logged before the popup is tried, so the message is kept even when Show returns no box.
  Log::Info("ServerlessCastle notice: {0}", text);
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text, false)) (void)box->SetButtonLayout(1);
}

void ServerlessCastle::OnButtonSwitchMode() {
  mMode = mMode == TestMode::PvP ? TestMode::PvE : TestMode::PvP;
  Refresh();
}

void ServerlessCastle::OnChapterInput(std::string_view text) {
  int32_t value = 0;
  // Text that is no number keeps the previous chapter. Whether the chapter exists is tested later,
  // when the battle button is pressed.
  if (TextParse::TryParseInt32(text, value)) mChapter = value;
}

void ServerlessCastle::OnTapPawn(const PawnPtr& pawn) {
  if (!pawn) return;
  if (mPawnDetailOpener) mPawnDetailOpener(pawn);
  else Log::Info("ServerlessCastle: no hero detail screen in this build");
}

void ServerlessCastle::Refresh() {
  const bool pvp = mMode == TestMode::PvP;
  if (Text* label = mModeLabel.Get()) label->SetText(pvp ? "PvP" : "PvE");
  if (UIModulePawnListing* list = mTeam1List.Get()) list->Refresh(std::span<const PawnPtr>(mTeam1));
  if (GameObject* section = mEnemySection.Get()) section->SetActive(pvp);
  if (GameObject* section = mChapterSection.Get()) section->SetActive(!pvp);
  // Only the section in view is filled; the other catches up when a mode switch calls Refresh
  // again.
  if (pvp) {
    if (UIModulePawnListing* list = mTeam2List.Get()) list->Refresh(std::span<const PawnPtr>(mTeam2));
  } else if (Text* field = mChapterInput.Get()) {
    field->SetText(std::to_string(mChapter));
  }
}

void ServerlessCastle::ReadSettings() {
  mLoaded = true;
  // Starts from true so that a reload after corrected files can unblock the battle button.
  mConfigCorrect = true;
  mErrorlist.Clear();
  // Ability texts are read anew after a reload.
  BattleAbilityFactory::Clear();
  if (!CheckPaths()) {
    // Nothing is loaded, so nothing may be fought either.
    mConfigCorrect = false;
    // The early return also skips Refresh, so the listings keep what they showed before.
    mErrorlist.Open();
    return;
  }
  LoadTables();
  LoadLocalization();
  LoadTestSubjects();
  Refresh();
  // An open error list does not mean the battle is blocked: a missing gear file alone opens it
  // while mConfigCorrect stays true.
  if (!mErrorlist.Empty()) mErrorlist.Open();
}

/*
 * Drives the team test from the widgets to the battle and back. The inputs set an id, a chapter
 * and a mode; a button press finds the matching entry, loads its file and either prints the header
 * or prepares a battle from the record. Preparing means filling BattlePersistentInfo, after which
 * a routine leaves the castle session and loads the battle scenes. The component of the next visit
 * starts with fresh inputs, so Start restores them and the last result from the static state.
 */
#include "tools/TeamTester.h"

#include <cmath>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/CastleDestination.h"
#include "core/ABM.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/ExtensionFunctions.h"
#include "core/PersistentGameObject.h"
#include "core/TextFormat.h"
#include "hub/CastleSession.h"
#include "model/BattleMode.h"
#include "model/BattlePawnProxyDesc.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/Dropdown.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/TextParse.h"
#include "tables/ChapterMonsterTable.h"
#include "tables/GuildChapterTable.h"
#include "tools/BattleModeTeamTest.h"
#include "tools/ChapterEnemyDesc.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemFade.h"
#include "ui/widgets/ShowcaseSetup.h"

void TeamTester::Register() {
  ComponentRegistry::Register<TeamTester>("TeamTester")
      .EntryPoint("OnButtonTest", &TeamTester::OnButtonTest)
      .EntryPoint("OnButtonDetail", &TeamTester::OnButtonDetail);
  // The receiver is a static function, so the battle can deliver its summary while no TeamTester
  // exists.
  BattleModeTeamTest::SetResultReceiver(&TeamTester::MarkTestResult);
}

void TeamTester::ResetForTests(bool initialised) {
  mRecords.clear();
  mTestRecord.reset();
  mTestResult.clear();
  mInit = initialised;
}

// ---- Texts --------------------------------------------------------------------------

std::string TeamTester::GetModeName(int16_t mode) { return mode == kGuildChapterMode ? "公会副本" : std::string(); }

std::string TeamTester::Print(const Header& header) {
  std::string text;
  text += fmt::format("玩家: {0}\n", header.mPlayerID);
  text += fmt::format("章节: {0}\n", header.mChapter);
  text += "模式: " + GetModeName(header.mBattleMode) + "\n";
  text += "总伤害: " + TextFormat::Number(header.mTotalDamage) + "\n";
  text += "日期: " + StringHelper::DateString(header.mTimestamp) + "\n";
  // Only guild chapters have a boss to compare with; other modes end with the date line.
  if (header.mBattleMode != kGuildChapterMode) return text;
  const auto chapter = GuildChapterTable::Get(header.mChapter);
  if (!chapter) return text;
  // A damaged record can hold any damage and a table any hit points: a share that is no
  // number is left out rather than shown.
  const double share = chapter->mBossHitPoints > 0 ? static_cast<double>(header.mTotalDamage) /
                                                         static_cast<double>(chapter->mBossHitPoints) * 100.0
                                                   : NAN;
  // For example, 2500000 damage against 10000000 hit points shows 25%. NAN stands for a boss
  // without hit points and is dropped by the same test as an infinite share.
  if (std::isfinite(share)) text += "伤害占比: " + TextFormat::Number(share, "0.##") + "%\n";
  return text;
}

// ---- Records ------------------------------------------------------------------------

void TeamTester::BuildRecordList() {
  const std::string folder = TeamRecord::Folder();
  Log::Info("TeamTester: records from {0}", folder);
  mRecords = TeamRecord::List(folder);
}

const TeamTester::RecordMeta* TeamTester::FindRecord(int32_t id, int32_t chapter, int16_t mode) {
  for (const RecordMeta& meta : mRecords) {
    if (meta.mPlayerID == id && meta.mChapter == chapter && meta.mBattleMode == mode) {
      Log::Info("Record Found: {0}", meta.mName);
      // Points into mRecords, so it is valid only until the list is built again or reset.
      return &meta;
    }
  }
  Log::Info("Record Not Found. id: {0} chapter: {1} mode: {2}", id, chapter, mode);
  return nullptr;
}

// ---- Start-up -----------------------------------------------------------------------

void TeamTester::Initialise() {
  // The scene is entered directly: it brings the bundle manager, kept across the trip
  // into the battle, and the tables the battle reads.
  GameObject* managers = GameObject::Create("ABM");
  (void)managers->AddComponent<ABM>();
  (void)managers->AddComponent<PersistentGameObject>();
  ShowcaseSetup::OpenBundles(true);
  BuildRecordList();
  // Later visits skip all of this, so files added to the folder afterwards show up only after
  // another BuildRecordList.
  mInit = true;
}

void TeamTester::Start() {
  if (!mInit) Initialise();
  // The canvas of this visit, also after a return from the battle.
  UIStatics::ResetCanvas();
  // Comes before any value is set below: the widget references are empty until then, and the
  // listeners should be in place when the inputs change.
  BindWidgets();
  if (Dropdown* dropdown = mModeDropDown.Get()) {
    dropdown->SetValue(kGuildChapterMode);
    // Also when the drop-down already stood on that entry and so raised no change: the
    // mode tested is the one shown.
    mBattleMode = static_cast<int16_t>(dropdown->value());
  }
  ShowRecordNames();
  // Back from a test: the inputs name the record tested, so another press runs it again.
  if (mTestRecord) {
    if (InputField* input = mIDInput.Get()) input->SetText(fmt::format("{}", mTestRecord->mHeader.mPlayerID));
    if (InputField* input = mChapterInput.Get()) input->SetText(fmt::format("{}", mTestRecord->mHeader.mChapter));
  }
  // Both are needed: after a test that delivered no summary, the inputs are filled in but no
  // result text is shown.
  if (mTestRecord && !mTestResult.empty()) {
    const std::string text = Print(mTestRecord->mHeader) + "\n" + mTestResult;
    Log::Info("TeamTester: last test\n{0}", text);
    ShowInfo(text);
  }
}

void TeamTester::BindWidgets() {
  GameObject& self = gameObject();
  // The paths are relative to this object and must match the scene's layout. Each use of a widget
  // checks its reference first, so a widget that is not found just stays without effect.
  mIDInput = ExtensionFunctions::FindInChildren<InputField>(&self, "Layout/IDInput");
  mChapterInput = ExtensionFunctions::FindInChildren<InputField>(&self, "Layout/ChapterInput");
  mModeDropDown = ExtensionFunctions::FindInChildren<Dropdown>(&self, "Layout/ModeDropdown");
  mButtonTest = ExtensionFunctions::FindInChildren<Button>(&self, "Test");
  mButtonDetail = ExtensionFunctions::FindInChildren<Button>(&self, "Detail");
  mInfo = ExtensionFunctions::FindInChildren<Text>(&self, "Info");
  mRecordNames = ExtensionFunctions::FindInChildren<Text>(&self, "Records/List");
  const Ref<Object> owner(this);
  if (InputField* input = mIDInput.Get())
    input->onValueChanged().AddListener(owner, [this](const std::string& text) { OnIDInput(text); });
  if (InputField* input = mChapterInput.Get())
    input->onValueChanged().AddListener(owner, [this](const std::string& text) { OnChapterInput(text); });
  if (Dropdown* dropdown = mModeDropDown.Get())
    dropdown->onValueChanged().AddListener(owner, [this](int entry) { OnModeChanged(entry); });
  if (Button* button = mButtonTest.Get()) button->onClick().AddListener(owner, [this] { OnButtonTest(); });
  if (Button* button = mButtonDetail.Get()) button->onClick().AddListener(owner, [this] { OnButtonDetail(); });
}

void TeamTester::ShowInfo(const std::string& text) {
  if (Text* info = mInfo.Get()) info->SetText(text);
}

std::string TeamTester::infoText() const {
  const Text* info = mInfo.Get();
  return info ? info->text() : std::string();
}

// The info and the list are plain texts: file names and the heroes' localised names in
// the battle summary show as they are, never as markup.
void TeamTester::ShowRecordNames() {
  Text* list = mRecordNames.Get();
  if (!list) return;
  std::string text;
  for (const RecordMeta& meta : mRecords) text += meta.mName + "\n";
  list->SetText(text.empty() ? std::string("(无记录)") : text);
}

// ---- Handlers -----------------------------------------------------------------------

void TeamTester::OnIDInput(std::string_view text) {
  int32_t value = 0;
  // A text that is not a number leaves the last good value in place, so the id searched for can
  // differ from what the field shows.
  if (TextParse::TryParseInt32(text, value)) mID = value;
}

void TeamTester::OnChapterInput(std::string_view text) {
  int32_t value = 0;
  if (TextParse::TryParseInt32(text, value)) mChapter = value;
}

// The entry's index is itself the mode number, so the order of the drop-down's entries matters:
// guild chapters must stay at index 5.
void TeamTester::OnModeChanged(int entry) { mBattleMode = static_cast<int16_t>(entry); }

std::optional<TeamTester::Record> TeamTester::LoadInputRecord() {
  // When nothing matches, only the log says so; the info text keeps what it showed.
  const RecordMeta* meta = FindRecord(mID, mChapter, mBattleMode);
  if (!meta) return std::nullopt;
  TeamRecord::LoadResult loaded = TeamRecord::Load(*meta);
  if (!loaded.record) ShowInfo(loaded.error);
  // The record is a member of a local, which a plain return would copy, so the move is spelled
  // out.
  return std::move(loaded.record);
}

void TeamTester::OnButtonTest() {
  // One battle at a time: a second press while the first is being entered would load
  // a second test mode beside it.
  if (mEnteringBattle) return;
  if (std::optional<Record> record = LoadInputRecord()) Test(std::move(*record));
}

void TeamTester::OnButtonDetail() {
  // Leaves mTestRecord alone, so looking at details does not change what the next visit restores.
  if (std::optional<Record> record = LoadInputRecord()) ShowInfo(Print(record->mHeader));
}

void TeamTester::Test(Record record) {
  // Stored before the mode is looked at, so a record of a mode that cannot fight also becomes the
  // test record. TestGuildChapter then works on this stored copy.
  mTestRecord = std::move(record);
  if (mTestRecord->mHeader.mBattleMode == kGuildChapterMode) TestGuildChapter(*mTestRecord);
}

// Both table lookups come before anything is changed, so a chapter without data leaves the
// persistent battle data as it was and the button usable.
void TeamTester::TestGuildChapter(const Record& record) {
  Log::Info("Test Guild Chapter");
  const int32_t chapter = record.mHeader.mChapter;
  if (!GuildChapterTable::Get(chapter)) {
    Log::Info("cant find guild chapter data for kind: {0}", chapter);
    return;
  }
  const auto monsters = ChapterMonsterTable::GetMonsters(chapter);
  if (!monsters) {
    Log::Info("cant find enemy data for guild kind: {0}", chapter);
    return;
  }
  // Has to come before the setters and AddEnemyProxy, or enemies of an earlier battle could remain
  // in the list.
  BattlePersistentInfo::Clear();
  BattlePersistentInfo::Team team;
  // Each member is copied into its own shared object, so the battle does not work on the stored
  // test record.
  for (const DataStructure::PawnBattleInfoAggregation& member : record.mTeamInfo.mTeam)
    team.push_back(std::make_shared<DataStructure::PawnBattleInfoAggregation>(member));
  BattlePersistentInfo::SetPlayerTeam(std::move(team));
  BattlePersistentInfo::Talents talents;
  // Empty talent places are left out, so the battle gets a shorter list rather than 32 entries.
  for (const DataStructure::TalentInstance& talent : record.mTeamInfo.mTalents)
    if (talent.mKind > 0) talents.push_back(talent);
  BattlePersistentInfo::SetPlayerTalents(std::move(talents));
  // Each enemy stands at its place in the chapter's list.
  for (std::size_t i = 0; i < monsters->size(); ++i) {
    // The index counts empty entries too: with monsters at 0 and 2 and none at 1, the second
    // monster still gets place 2.
    if (const auto& monster = (*monsters)[i])
      BattlePersistentInfo::AddEnemyProxy(ChapterEnemyDesc::CreateBattleDescFrom(
          *monster, static_cast<int32_t>(i), ChapterEnemyDesc::AttributeScale::None));
  }
  BattlePersistentInfo::SetBattleInfo(static_cast<BattleMode>(record.mHeader.mBattleMode), chapter);
  // Set only once the battle is prepared, so a refused record can be followed by another try. It
  // is not cleared here; a new component starts with false.
  mEnteringBattle = true;
  StartRoutine(LoadBattle());
}

// Shows the fade and announces the entrance, waits 0.2 seconds, and only then takes down the old
// state. The battle scene is requested first, as the single scene, and the mode scene after it, so
// that it joins the battle scene instead of being replaced by it.
Routine TeamTester::LoadBattle() {
  UISystemFade::Show();
  Events::Invoke(EventEnum::BattleEntrance);
  co_await WaitSeconds(kEntranceDelay);
  BattleStatics::ExitBattle(false, static_cast<int32_t>(CastleDestination::Nothing));
  CastleSession::Exit();
  (void)SceneManager::LoadScene("Battle", LoadSceneMode::Single);
  (void)SceneManager::LoadScene("BattleModeTeamTest", LoadSceneMode::Additive);
}

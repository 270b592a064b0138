#pragma once
// TeamTester: the component of the scene "TeamTester" (developer builds). It replays a
// recorded player team (TeamRecordFile.h) against a guild boss chapter with no server,
// to compare the damage the team deals: the developer types a player id and a chapter,
// picks the battle mode (entry 5 of the drop-down, "公会副本", is the only one that
// fights), and taps "Test"; "Detail" only shows the record's header.
//
// The test battle is the ordinary battle scene with the mode scene "BattleModeTeamTest"
// beside it: the record's four members and its talents against the chapter's monsters,
// each at its place in the chapter list, without the monsters' attribute scales. At its
// end the mode hands its summary to MarkTestResult and loads this scene again, which
// then shows the record's header and the summary.
//
// The state below is process-wide so that it survives the trip into the battle: the
// record list is read once, at the first start. A record file that cannot be read
// whole is refused with a message on the info text; the last tested record stays.
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "tools/TeamRecordFile.h"

class Button;
class Dropdown;
class InputField;
class Text;

class TeamTester : public Component {
 public:
  using RecordMeta = TeamRecord::RecordMeta;
  using Header = TeamRecord::Header;
  using TeamInfo = TeamRecord::TeamInfo;
  using Record = TeamRecord::Record;

  static constexpr int16_t kGuildChapterMode = 5;
  static constexpr float kEntranceDelay = 0.2f;

  // The battle mode for team tests calls it with its summary.
  static void MarkTestResult(const std::string& result) { mTestResult = result; }

  // "公会副本" for mode 5, empty for any other.
  static std::string GetModeName(int16_t mode);
  // The header as up to six lines, each ending in a line break; the share of the boss's
  // hit points only for a guild chapter the table knows, with a boss that has hit
  // points and a damage that gives a number.
  static std::string Print(const Header& header);

  // Lists the record folder anew.
  static void BuildRecordList();
  // The first entry with the three numbers, logged either way.
  static const RecordMeta* FindRecord(int32_t id, int32_t chapter, int16_t mode);

  static const std::vector<RecordMeta>& records() { return mRecords; }
  static const std::optional<Record>& testRecord() { return mTestRecord; }
  static const std::string& testResult() { return mTestResult; }
  // Forgets everything; with initialised, the next start loads nothing (tests load
  // their own tables and records).
  static void ResetForTests(bool initialised);

  // ---- Handlers ---------------------------------------------------------------------
  void OnIDInput(std::string_view text);
  void OnChapterInput(std::string_view text);
  void OnModeChanged(int entry);
  void OnButtonTest();
  void OnButtonDetail();
  // Stores the record as the test record; a guild chapter record starts its battle.
  void Test(Record record);

  int32_t id() const { return mID; }
  int32_t chapter() const { return mChapter; }
  int16_t battleMode() const { return mBattleMode; }
  // The text the info shows.
  std::string infoText() const;

  static void Register();

 protected:
  void Start() override;

 private:
  static void Initialise();
  void BindWidgets();
  void ShowInfo(const std::string& text);
  void ShowRecordNames();
  // The record of the inputs, read whole; a refused file shows its message.
  std::optional<Record> LoadInputRecord();
  void TestGuildChapter(const Record& record);
  Routine LoadBattle();

  static inline std::vector<RecordMeta> mRecords;
  static inline std::optional<Record> mTestRecord;
  static inline std::string mTestResult;
  static inline bool mInit = false;

  Ref<InputField> mIDInput;
  Ref<InputField> mChapterInput;
  Ref<Dropdown> mModeDropDown;
  Ref<Button> mButtonTest;
  Ref<Button> mButtonDetail;
  Ref<Text> mInfo;
  Ref<Text> mRecordNames;
  int32_t mID = 0;
  int32_t mChapter = 0;
  int16_t mBattleMode = 0;
  bool mEnteringBattle = false;
};

#pragma once
// ServerlessCastle: the component of the scene "ServerlessClient", the offline battle
// client of the Serverless pipeline. It runs battles with no server at all: two teams of
// test heroes against each other (PvP) or one test team against a campaign chapter's
// monsters (PvE), built from plain text files that lie beside the application.
//
// Folder layout under the root (the application data path cut before its last "/",
// or the root given to SetRootPath):
//   Ability/ability_<code>.txt        ability parameter texts, by decimal type code
//   Data/Config.ini                   rarity scales and combat constants
//   Data/Tables/<asset name>.txt      one text per registered table
//   Data/TestSubject.txt              the eight test heroes
//   Data/TestSubjectGear.txt          their gear (optional)
//   Data/Chinese.txt, Chinese2.txt    localisation (optional)
//
// Every load problem becomes one line of the error list, which opens at the end of the
// load. Only a failed table, an invalid hero kind, a malformed subject or gear line, a
// subject count other than 8 and a missing subject file clear mConfigCorrect and so
// block the battle button; a failed path check stops the load and clears it too.
//
// The mode and chapter are process-wide: they survive the battle scene and the return,
// and are stored in the preferences "TestMode" and "TestChapter". Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Hook.h"
#include "model/GearInstance.h"
#include "model/PawnInstance.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class GameObject;
class Text;
class UIModulePawnListing;
namespace DataStructure {
class PawnBattleInfoAggregation;
class PawnLoadoutInstance;
}  // namespace DataStructure
namespace Wrapper {
class Pawn;
}

enum class TestMode : int32_t { PvP = 0, PvE = 1 };

class ServerlessCastle : public Component {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using PawnDetailOpener = std::function<void(const PawnPtr&)>;

  static constexpr std::string_view modeKey = "TestMode";
  static constexpr std::string_view chapterKey = "TestChapter";
  static constexpr int32_t kDefaultChapter = 1001;
  static constexpr int32_t kSubjectCount = 8;
  static constexpr std::string_view kIniSeparator = "=";

  // The error panel "ErrorNotice": its text "Content" shows the log, its button "Close"
  // hides it.
  class ErrorList {
   public:
    ErrorList() = default;
    explicit ErrorList(GameObject* root);
    void Clear();
    void Append(std::string_view line);
    void Open();
    void Close();
    bool Empty() const { return mEmpty; }
    const std::string& log() const { return mLog; }

   private:
    Ref<GameObject> mRoot;
    Ref<Text> mContent;
    std::string mLog;
    bool mEmpty = true;
  };

  // ---- Process-wide state -----------------------------------------------------------
  static TestMode mode() { return mMode; }
  static int32_t chapter() { return mChapter; }
  static void SetMode(TestMode mode) { mMode = mode; }
  static void SetChapter(int32_t chapter) { mChapter = chapter; }
  // The folder the layout hangs from; empty: the application data path cut before its
  // last "/". Set by the client's command line and by tests.
  static void SetRootPath(std::string root);
  static std::string RootPath();
  // The detail screen a tapped hero opens (the hero screen's library installs it).
  static void SetPawnDetailOpener(PawnDetailOpener opener) { mPawnDetailOpener = std::move(opener); }

  // The whole text of Ability/ability_<type>.txt, or none when that file does not
  // exist. The ability factory reads its texts through this in the Serverless pipeline.
  static std::optional<std::string> ReadAbilityDescFromFile(int32_t type);

  // One INI value (section and key exact; key and value trimmed), or none. A missing
  // file shows "Config.ini 不存在".
  static std::optional<std::string> ReadConfig(const std::string& path, std::string_view section, std::string_view key);

  // ---- Handlers -----------------------------------------------------------------------
  void ReadSettings();
  void OnButtonLoadTable() { ReadSettings(); }
  void OnButtonBattle();
  void OnButtonSwitchMode();
  void OnChapterInput(std::string_view text);
  void OnTapPawn(const PawnPtr& pawn);

  // ---- Read back ----------------------------------------------------------------------
  // The client of the scene now loaded, or null.
  static ServerlessCastle* Instance() { return mInstance.Get(); }
  // ReadSettings has run at least once.
  bool loaded() const { return mLoaded; }
  bool configCorrect() const { return mConfigCorrect; }
  const ErrorList& errorList() const { return mErrorlist; }
  const std::vector<DataStructure::PawnInstance>& pawnInstances() const { return mPawnInstances; }
  const std::vector<DataStructure::GearInstance>& gearInstances() const { return mGearInstances; }
  const std::array<PawnPtr, 4>& team1() const { return mTeam1; }
  const std::array<PawnPtr, 4>& team2() const { return mTeam2; }
  const std::string& abilityPath() const { return mAbilityPath; }
  const std::string& dataPath() const { return mDataPath; }
  const std::string& tablePath() const { return mTablePath; }
  const std::string& configPath() const { return mConfigPath; }
  const std::string& testSubjectPath() const { return mTestSubjectPath; }
  const std::string& testGearPath() const { return mTestGearPath; }
  // The first created gear record with the id, or null.
  const DataStructure::GearInstance* GetGearInstance(int32_t gearID) const;

  static void Register();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ComputePaths();
  void BindWidgets();
  bool CheckPaths();
  void LoadTables();
  float ReadConfigFloat(std::string_view section, std::string_view key);
  void LoadLocalization();
  void LoadTestSubjects();
  void Refresh();
  void InsertGearToLoadout(DataStructure::PawnLoadoutInstance& loadout, DataStructure::GearInstance gear);
  // Records first to first + 3 as team members, with the gear of each hero's main loadout.
  std::vector<std::shared_ptr<DataStructure::PawnBattleInfoAggregation>> MakeTeam(std::size_t first) const;
  void TestPvP();
  void TestPvE();
  static void Notice(const std::string& text);
  // The whole file, or none when it is no readable regular file.
  static std::optional<std::string> ReadTextFile(const std::string& path);
  static void EnterBattle();

  static TestMode mMode;
  static int32_t mChapter;
  static HookFor<PawnDetailOpener> mPawnDetailOpener;
  static inline Ref<ServerlessCastle> mInstance;

  std::vector<DataStructure::PawnInstance> mPawnInstances;
  std::vector<DataStructure::GearInstance> mGearInstances;
  std::array<PawnPtr, 4> mTeam1;
  std::array<PawnPtr, 4> mTeam2;
  Ref<GameObject> mChapterSection;
  Ref<GameObject> mEnemySection;
  Ref<UIModulePawnListing> mTeam1List;
  Ref<UIModulePawnListing> mTeam2List;
  Ref<Text> mModeLabel;
  Ref<Text> mChapterInput;
  ErrorList mErrorlist;
  bool mConfigCorrect = true;
  bool mLoaded = false;
  std::string mRootPath;
  std::string mAbilityPath;
  std::string mDataPath;
  std::string mConfigPath;
  std::string mTablePath;
  std::string mTestSubjectPath;
  std::string mTestGearPath;
};

// The entrance's labels: the notice button's caption is looked up once the entrance has
// opened the bundles, in the language the player chose, and the lookup leaves the
// session's texts whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ABM.h"
#include "core/Defines.h"
#include "core/Entrance.h"
#include "core/Localization.h"
#include "login/EntranceLabel.h"
#include "platform/AppFolders.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/Text.h"
#include "support/TempFolder.h"

namespace {

class EntranceLabelTest : public ::testing::Test {
 protected:
  EntranceLabelTest() {
    AppFolders::SetStreamingAssetsPath((std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets").string());
    AppFolders::SetPersistentDataPath(persistent.path());
    Defines::ResetSwitches();
    Defines::BuildForCompany = Company::Tarnvel;  // shows its splash, so the entrance stays
    Localization::Reset();
    Preferences::OpenInMemory();
  }
  ~EntranceLabelTest() override {
    ABM::Clear();
    AppFolders::Reset();
    Defines::ResetSwitches();
    Localization::Reset();
  }

  // The entrance scene as it wakes: the bundle manager, the entrance with one splash,
  // and the notice button's label with its template caption.
  Text* BuildEntranceScene() {
    GameObject* managers = GameObject::Create("Managers");
    (void)managers->AddComponent<ABM>();
    GameObject* root = GameObject::Create("Entrance");
    GameObject* splashes = GameObject::Create("Splash", root);
    (void)GameObject::Create("First", splashes)->AddComponent<CanvasGroup>();
    root->AddComponent<Entrance>()->splashRoot = splashes;
    GameObject* button = GameObject::Create("NoticeButton");
    roots = {managers, root, button};
    GameObject* labelObject = GameObject::Create("Label", button);
    Text* label = labelObject->AddComponent<Text>();
    label->SetText("Notice");
    labelObject->AddComponent<EntranceLabel>()->key = "entrance_notice_button";
    return label;
  }

  Engine engine;
  std::vector<GameObject*> roots;
  TempFolder persistent{"entrance-label"};
};

TEST_F(EntranceLabelTest, TheNoticeCaptionFollowsTheChosenLanguageOnceTheBundlesAreOpen) {
  struct Case {
    SystemLanguage language;
    std::string caption;
    std::string ok;  // another text of the session, read after the caption
  };
  for (const Case& c :
       {Case{SystemLanguage::ChineseTraditional, "公告", "確定"},
        Case{SystemLanguage::ChineseSimplified, "公告", "确定"}, Case{SystemLanguage::English, "Notice", "OK"}}) {
    SCOPED_TRACE(SystemLanguageName(c.language));
    Localization::Reset();
    Preferences::SetInt("Language", static_cast<int32_t>(c.language));
    Text* label = BuildEntranceScene();
    // Woken, the label has looked nothing up: the language's texts are not open yet.
    EXPECT_EQ(label->text(), "Notice");
    engine.Step(0.1f);  // the entrance's first frame opens the bundles
    EXPECT_EQ(label->text(), c.caption);
    EXPECT_EQ(Localization::Get("ok"), c.ok);
    for (GameObject* root : roots) Object::Destroy(root);
    engine.Step(0.0f);
    ABM::Clear();
  }
}

}  // namespace

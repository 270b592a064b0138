// The server switching scene brings a canvas of its own so that it draws when opened on
// its own; opened over a main canvas the screen moves onto it and that canvas goes.

#include "login/LoginFixture.h"
#include "login/UISystemSwitchServers.h"
#include "platform/Canvas.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "support/ShownText.h"
#include "ui/framework/UIStatics.h"

namespace {

class ServerSwitchSceneTest : public LoginFixture {
 protected:
  UISystemSwitchServers* Open() {
    UISystemSwitchServers::Show();
    Step(2);
    return UISystem::Get<UISystemSwitchServers>();
  }
};

TEST_F(ServerSwitchSceneTest, MovesOntoTheMainCanvasAndDropsItsOwn) {
  UISystemSwitchServers* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->gameObject().parent(), canvas);
  // One canvas draws the screen: the scene's own root is gone with nothing left in it.
  Scene* scene = SceneManager::GetSceneByName(UISystemSwitchServers::kSceneName);
  if (scene) {
    EXPECT_EQ(scene->rootCount(), 0);
  }
  int canvases = 0;
  for (GameObject* o = &screen->gameObject(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) ++canvases;
  EXPECT_EQ(canvases, 1);
  // The rows' lists are found below the moved screen.
  EXPECT_NE(screen->gameObject().Find("Window/Layout/ServerListContent/Scroll/Viewport/Layout"), nullptr);
}

TEST_F(ServerSwitchSceneTest, WithoutAMainCanvasStaysOnItsOwn) {
  Object::Destroy(canvas);
  canvas = nullptr;
  Step();
  UIStatics::ResetCanvas();
  UISystemSwitchServers* screen = Open();
  ASSERT_NE(screen, nullptr);
  GameObject* parent = screen->gameObject().parent();
  ASSERT_NE(parent, nullptr);
  EXPECT_NE(parent->GetComponent<Canvas>(), nullptr);
}

// The nickname on each server comes from the server: its tags show as written.
TEST_F(ServerSwitchSceneTest, ARowShowsTheNicknamesTagsAsWritten) {
  UISystemSwitchServers* screen = Open();
  ASSERT_NE(screen, nullptr);
  TestFrame list(3002);
  PushServer(list.I16(1), 7, 1234, 30, 120, 0, 0, u"<b>x");
  ServerProxyManager::worldServerProxy().OnReceive(list.bytes());
  Step();
  ASSERT_EQ(screen->serverList().size(), 1u);
  const Text* nick = screen->serverList()[0]->gameobject()->GetComponentAt<Text>("PlayerInfo/LabelNickName");
  EXPECT_EQ(ShownText(nick), "<b>x");
}

}  // namespace

// The server switching scene brings a canvas of its own so that it draws when opened on
// its own; opened over a main canvas the screen moves onto it and that canvas goes.

#include "login/LoginFixture.h"
#include "login/UISystemSwitchServers.h"
#include "platform/Canvas.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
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

}  // namespace

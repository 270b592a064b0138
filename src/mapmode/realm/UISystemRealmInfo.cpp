#include "mapmode/realm/UISystemRealmInfo.h"

#include "core/Localization.h"
#include "mapmode/realm/RealmMode.h"
#include "model/RealmHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalRealm.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

void SetLabel(GameObject& root, const char* path, const char* key) {
  if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
}

}  // namespace

void UISystemRealmInfo::Register() {
  auto r = ComponentRegistry::Register<UISystemRealmInfo>("UISystemRealmInfo");
  UISystem::AddProperties(r);
  RegisteredScreen::RegisterShow("UISystemRealmInfo", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemRealmInfo::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemRealmInfo::Init() {
  GameObject& root = gameObject();
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* close = root.GetComponentAt<Button>(path))
      close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Button* giveUp = root.GetComponentAt<Button>("Window/ButtonGiveUp"))
    giveUp->onClick().AddListener(Ref<Object>(this), [this] { OnButtonGiveUp(); });
  SetLabel(root, "Window/Header/Title", "realm_info_title");
  SetLabel(root, "Window/Score/Title", "realm_info_total_currency");
  SetLabel(root, "Window/Hint", "realm_info_give_up_hint");
  SetLabel(root, "Window/ButtonGiveUp/Label", "realm_info_give_up");
}

void UISystemRealmInfo::PostInit() {
  // Built once: the run's total does not change while the window is open over the map.
  if (Text* score = gameObject().GetComponentAt<Text>("Window/Score/Currency"))
    score->SetText(RealmHelper::CurrencyString(LocalRealm::saveState().mTotalCurrency));
}

void UISystemRealmInfo::OnButtonClose() {
  if (closing()) return;
  Close(closeLinger);
}

void UISystemRealmInfo::OnButtonGiveUp() {
  if (closing() || mAskingGiveUp) return;
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(kGiveUpConfirmKey));
  if (!box) return;
  mAskingGiveUp = true;
  // The map's base scene has no main canvas for boxes to move under: the question is
  // drawn on this window's own canvas, above the window.
  if (!UIStatics::mainCanvas()) box->gameObject().SetParent(&gameObject(), false);
  // OK and Cancel: giving the run up is asked, never assumed.
  box->SetButtonLayout(2);
  box->OnDecision.AddListener(Ref<Object>(this), [this](bool yes) {
    mAskingGiveUp = false;
    if (yes) GiveUp();
  });
  // However the box goes, the question is over and the button answers again.
  box->OnClose.AddListener(Ref<Object>(this), [this] { mAskingGiveUp = false; });
}

void UISystemRealmInfo::GiveUp() {
  if (!closing()) Close(closeLinger);
  RealmMode* running = RealmMode::instance();
  if (!running) {
    Log::Warning("UISystemRealmInfo: the run was given up with no Realm map running; nothing ends.");
    return;
  }
  running->ManuallySetGameOver();
}

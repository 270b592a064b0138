#include "mapmode/MapRunInfo.h"

#include <string_view>

#include "core/Localization.h"
#include "model/RealmHelper.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalRealm.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"

namespace map_run_info {

void SetLabel(GameObject& root, const char* path, std::string_view key) {
  if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
}

}  // namespace map_run_info

void MapRunInfo::Init() {
  GameObject& root = gameObject();
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* close = root.GetComponentAt<Button>(path))
      close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Button* giveUp = root.GetComponentAt<Button>("Window/ButtonGiveUp"))
    giveUp->onClick().AddListener(Ref<Object>(this), [this] { OnButtonGiveUp(); });
  map_run_info::SetLabel(root, "Window/Header/Title", "realm_info_title");
  map_run_info::SetLabel(root, "Window/Score/Title", CurrencyTitleKey());
  map_run_info::SetLabel(root, "Window/Hint", "realm_info_give_up_hint");
  map_run_info::SetLabel(root, "Window/ButtonGiveUp/Label", "realm_info_give_up");
}

void MapRunInfo::PostInit() {
  // Built once: the run's total does not change while the window is open over the map.
  if (Text* score = gameObject().GetComponentAt<Text>("Window/Score/Currency"))
    score->SetText(RealmHelper::CurrencyString(LocalRealm::saveState().mTotalCurrency));
}

void MapRunInfo::OnButtonClose() {
  if (closing()) return;
  Close(closeLinger);
}

void MapRunInfo::OnButtonGiveUp() {
  if (closing() || mAskingGiveUp) return;
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(GiveUpConfirmKey()));
  if (!box) return;
  mAskingGiveUp = true;
  // The map's base scene has no main canvas for boxes to move under: the question is
  // drawn on this window's own canvas, above the window.
  if (!UIStatics::mainCanvas()) box->gameObject().SetParent(&gameObject(), false);
  // OK and Cancel: giving the run up is asked, never assumed.
  box->SetButtonLayout(2);
  box->OnDecision.AddListener(Ref<Object>(this), [this](bool yes) {
    mAskingGiveUp = false;
    if (!yes || closing()) return;
    Close(closeLinger);
    GiveUp();
  });
  // However the box goes, the question is over and the button answers again.
  box->OnClose.AddListener(Ref<Object>(this), [this] { mAskingGiveUp = false; });
}

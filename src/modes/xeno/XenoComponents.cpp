#include "modes/xeno/XenoComponents.h"

#include <memory>

#include "battle/BattlePersistentInfo.h"
#include "hub/CastleSessionListener.h"
#include "model/BattleMode.h"
#include "modes/xeno/UISystemXeno.h"
#include "state/LocalXeno.h"
#include "ui/widgets/UISystemTray.h"

void RegisterXenoComponents() { UISystemXeno::Register(); }

namespace {
std::shared_ptr<CastleSessionListener> gCastleReturn;
}  // namespace

void InstallXenoHooks() {
  // The money push refreshes the open screen's revenue.
  LocalXeno::revenueListener = [] {
    if (UISystemXeno* screen = UISystem::Get<UISystemXeno>()) screen->RefreshRevenue();
  };
  // After a Xeno battle the castle reopens the screen at the battle's chapter.
  LocalXeno::lastXenoBattleChapter = [] {
    if (BattlePersistentInfo::empty() || BattlePersistentInfo::mode() != BattleMode::Xeno) return 0;
    return BattlePersistentInfo::chapterKind();
  };
  LocalXeno::screenOpener = [](int32_t xeno, int32_t chapter) {
    UISystemTray::StoreTab(UISystemTray::TrayButton::Adventure);
    UISystemXeno::Show(xeno, chapter);
  };
  CastleSessionListener::Install(gCastleReturn, &LocalXeno::OnCastleSessionStart);
}

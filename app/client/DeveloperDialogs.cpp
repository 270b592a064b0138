#include "DeveloperDialogs.h"

#include <algorithm>

#include "core/Localization.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/TextParse.h"
#include "platform/Time.h"
#include "net/ServerReplication.h"
#include "ui/framework/LocalServerInfo.h"
#include "ui/framework/PlayerText.h"
#include "ui/framework/UISystemAlertViewer.h"
#include "ui/framework/UISystemOptionPicker.h"
#include "ui/framework/UISystemTextInput.h"

namespace {

constexpr const char* kKinds[] = {"banner", "input", "picker", "picker-scroll"};

// The Arena's tier names: ten sample texts in both languages.
std::vector<std::string> TierNames(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(Localization::Get(std::to_string(20011 + i % 10)));
  return names;
}

}  // namespace

bool DeveloperDialogs::ParseRequest(const std::string& value, Request& out) {
  const size_t colon = value.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  int64_t frame = 0;
  if (!TextParse::TryParseExact(std::string_view(value).substr(0, colon), frame) || frame < 0) return false;
  const std::string kind = value.substr(colon + 1);
  if (std::find(std::begin(kKinds), std::end(kKinds), kind) == std::end(kKinds)) return false;
  out = {frame, kind};
  return true;
}

DeveloperDialogs* DeveloperDialogs::Create(std::vector<Request> requests) {
  GameObject* object = GameObject::Create("_DeveloperDialogs");
  SceneManager::KeepAcrossScenes(object);
  DeveloperDialogs* dialogs = object->AddComponent<DeveloperDialogs>();
  dialogs->mRequests = std::move(requests);
  return dialogs;
}

void DeveloperDialogs::LateUpdate() {
  const int64_t frame = Time::frameCount();
  std::vector<Request> due;
  std::erase_if(mRequests, [&](const Request& r) { return r.frame <= frame && (due.push_back(r), true); });
  for (const Request& request : due) Open(request.kind);
}

void DeveloperDialogs::Open(const std::string& kind) {
  Log::Info("developer dialogs: opening {0}", kind);
  if (kind == "banner") {
    // A notice as the server would send one, due now, shown at once.
    DataStructure::AlertNotifyMsg notice;
    notice.mMsg = Localization::Get("dev_dialog_notice");
    notice.mStartTimeStamp = ServerReplication::serverTime() - 1;
    notice.mEndedTimeStamp = ServerReplication::serverTime() + 600;
    LocalServerInfo::SetAlertMsg(notice);
    // Where a banner closed part-way leaves the next one: the line is in view at once.
    LocalServerInfo::SetCurrentPosX(300.0f);
    UISystemAlertViewer::Show();
  } else if (kind == "input") {
    UISystemTextInput* input = UISystemTextInput::Show(Localization::Get("dev_dialog_input_title"), 16,
                                                       Localization::Get("dev_dialog_input_prompt"));
    if (!input) return;
    input->filter(PlayerText::NameFilter({}))->listener([](const std::string& text) {
      Log::Info("developer dialogs: entered \"{0}\"", text);
    });
  } else {
    const bool scroll = kind == "picker-scroll";
    UISystemOptionPicker* picker =
        UISystemOptionPicker::Show(Localization::Get("dev_dialog_picker_title"), TierNames(scroll ? 24 : 10), true, scroll);
    if (picker) picker->listener([](int index) { Log::Info("developer dialogs: picked {0}", index); });
  }
}

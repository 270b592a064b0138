/*
 * Opens the SMS login scene, whose Init sends no login request and only puts up the notice with
 * the text key "sms_login_unavailable".
 */
#include "login/UISystemSMSAuthenticate.h"

#include "platform/ComponentRegistry.h"
#include "platform/SceneManager.h"

void UISystemSMSAuthenticate::Register() {
  auto registration = ComponentRegistry::Register<UISystemSMSAuthenticate>("UISystemSMSAuthenticate");
  UISystem::AddProperties(registration);
}

void UISystemSMSAuthenticate::Show() { SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemSMSAuthenticate::Init() { InitUnavailable("sms_login_unavailable", "SMS"); }

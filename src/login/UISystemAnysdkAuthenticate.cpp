/*
 * Registers the screen, loads its scene on Show and, once initialised, hands over to the base
 * class's InitUnavailable with the message key and the channel's name.
 */
#include "login/UISystemAnysdkAuthenticate.h"

#include "platform/ComponentRegistry.h"
#include "platform/SceneManager.h"

void UISystemAnysdkAuthenticate::Register() {
  auto registration = ComponentRegistry::Register<UISystemAnysdkAuthenticate>("UISystemAnysdkAuthenticate");
  UISystem::AddProperties(registration);
}

void UISystemAnysdkAuthenticate::Show() { SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemAnysdkAuthenticate::Init() { InitUnavailable("anysdk_login_unavailable", "Anysdk"); }

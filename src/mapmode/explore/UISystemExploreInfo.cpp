/*
 * Registers and opens the run's information window, and turns a confirmed give-up into the
 * server's reset request.
 */
#include "mapmode/explore/UISystemExploreInfo.h"

#include "net/ServerRequest.h"

void UISystemExploreInfo::Register() { RegisterRunInfo<UISystemExploreInfo>("UISystemExploreInfo"); }

void UISystemExploreInfo::Show() { LoadInfoScene(kSceneName); }

void UISystemExploreInfo::GiveUp() { ServerRequest::ExploreGameReset(); }

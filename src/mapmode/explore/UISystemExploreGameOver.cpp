/*
 * Turns giving up into a reset request; nothing is closed here.
 */
#include "mapmode/explore/UISystemExploreGameOver.h"

#include "net/ServerRequest.h"

void UISystemExploreGameOver::SendGiveUp() { ServerRequest::ExploreGameReset(); }

/*
 * Turns giving up into a reset request, changing no local state here.
 */
#include "mapmode/maze/UISystemMazeGameOver.h"

#include "net/ServerRequest.h"

void UISystemMazeGameOver::SendGiveUp() { ServerRequest::MazeGameReset(); }

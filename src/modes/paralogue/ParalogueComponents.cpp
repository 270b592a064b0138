/*
 * Passes the start-up calls on to the screen and the ticket block.
 */
#include "modes/paralogue/ParalogueComponents.h"

#include "modes/paralogue/UISystemParalogue.h"
#include "ui/widgets/TicketBlock.h"

void RegisterParalogueComponents() { UISystemParalogue::Register(); }

void InstallParalogueHooks() { TicketBlock::Install(); }

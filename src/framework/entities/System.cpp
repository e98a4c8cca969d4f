/*
 * Gives the hooks empty bodies, so a system overrides just those it needs.
 */
#include "framework/entities/System.h"

void System::addToEngine(EntityEngine*) {}
void System::removeFromEngine(EntityEngine*) {}
void System::update(double) {}

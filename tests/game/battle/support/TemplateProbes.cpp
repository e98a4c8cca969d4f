/*
 * Swaps a registry template for a probe, handing over the probe's ownership.
 */
#include "game/battle/support/TemplateProbes.h"

#include "support/GTestAccess.h"

void TemplateProbes::install(TemplateType type, std::unique_ptr<ITemplate> probe) {
    GTestAccess::setTemplate(_factories, type, std::move(probe));
}

#include "game/battle/actors/templates/enemies/ArmouredZombie.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* ArmouredZombie::create(double, double) {
    TemplateStub::notBuiltYet("ArmouredZombie");
}

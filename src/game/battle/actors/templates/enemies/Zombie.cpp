#include "game/battle/actors/templates/enemies/Zombie.h"

#include "game/battle/actors/templates/TemplateStub.h"

Entity* Zombie::create(double, double) {
    TemplateStub::notBuiltYet("Zombie");
}

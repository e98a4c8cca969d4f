// What the headless runner starts: the game's own start-up, as the game's executable runs it.
#include "StartScene.h"

#include "app/Main.h"
#include "framework/math/Random.h"
#include "platform/runtime/Runtime.h"

void startApplication(platform::Runtime& runtime, int seed) {
    // The seed places the random table's cursor through the runtime's one random number.
    const int index = ((seed % Random::SIZE) + Random::SIZE) % Random::SIZE;
    runtime.setStartupRandom(static_cast<double>(index) / Random::SIZE);
    // The application lives for the rest of the run; the runner ends the process after the runtime.
    [[maybe_unused]] static Main* const application = new Main(runtime);
}

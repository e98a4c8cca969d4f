#pragma once
// What the headless runner starts. Swap the body of startApplication for the game's start-up once it
// exists; the runner itself does not change.
namespace platform {
class Runtime;
}

void startApplication(platform::Runtime& runtime, int seed);

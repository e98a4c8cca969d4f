// The game's entry point: a full-screen window running the application on the real clock.
#include <exception>
#include <iostream>

#include "app/Main.h"
#include "platform/runtime/Runtime.h"

int main() {
    try {
        platform::RuntimeOptions options;
        options.title = "Cinderhold";
        platform::Runtime runtime(options);
        Main application(runtime);
        runtime.run();
    } catch (const std::exception& e) {
        std::cerr << "Cinderhold stopped: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}

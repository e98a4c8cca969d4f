#pragma once
// The stand-in of an actor template that is not in the game yet: its create() throws, naming the
// template, before it takes anything from a pool; the template registry lets the error through without
// adding anything to the engine. Building the kind replaces the stand-in in its own files.
#include <stdexcept>
#include <string>

class TemplateStub {
public:
    // Throws std::logic_error("Template <name> is not built yet").
    [[noreturn]] static void notBuiltYet(const char* name) {
        throw std::logic_error(std::string("Template ") + name + " is not built yet");
    }
};

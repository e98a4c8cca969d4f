#pragma once
// Copies the body's position and rotation onto the view every frame.
// A reused record has r true: recycle sets it, a fresh one starts with it false.
#include "framework/utility/IPoolable.h"

class BodyDisplayGlueCom : public IPoolable {
public:
    bool xy = false;
    bool r = false;

    void recycle() override {
        xy = false;
        r = true;
    }
};

#pragma once
// Tag of a speech bubble kept on the player's position.
#include "framework/utility/IPoolable.h"

class SpeechCom : public IPoolable {
public:
    void recycle() override {}
};

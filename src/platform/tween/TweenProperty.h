#pragma once
// One animatable property of some kind of target: how to read and write it as a real.
//
// The tween library knows targets only by identity (a pointer) and reaches their values through these
// accessors, so anything can be tweened: scene-node transforms, sound volumes, plain numbers. Define
// each property once (a static object) and pass its address: the address is the property's identity,
// which is how a new tween finds the running tween of the same property of the same target.

namespace platform {

struct TweenProperty {
    using Getter = double (*)(void* target);
    using Setter = void (*)(void* target, double value);

    const char* name;
    Getter get;
    Setter set;
};

// A plain double as a target: the target pointer is the double itself.
struct TweenValue {
    static const TweenProperty VALUE;
};

}  // namespace platform

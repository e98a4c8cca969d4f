#pragma once

// An object that can live in the ObjectPool. The pool calls recycle() when the object comes
// back, so that the next fetch hands out an object in the state of a newly made one.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void recycle() = 0;
};

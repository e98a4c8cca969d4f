#pragma once
#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "framework/utility/IPoolable.h"

// Small component records for the framework's tests. Each counts how often it was made and
// reset, so tests can tell pooled reuse from new objects.
struct CountedCom : IPoolable {
    static inline int made = 0;
    static inline int recycled = 0;
    static void resetCounts() {
        made = 0;
        recycled = 0;
    }
    CountedCom() { ++made; }
    int value = 0;
    void recycle() override {
        ++recycled;
        value = 0;
    }
};

struct PositionCom : IPoolable {
    double x = 0;
    double y = 0;
    int resets = 0;
    void recycle() override {
        x = 0;
        y = 0;
        ++resets;
    }
};

struct VelocityCom : IPoolable {
    double speed = 0;
    void recycle() override { speed = 0; }
};

struct HealthCom : IPoolable {
    int health = 100;
    void recycle() override { health = 100; }
};

// A subclass has a class key of its own.
struct FastVelocityCom : VelocityCom {};

struct MoveNode : Node {
    PositionCom* position = nullptr;
    VelocityCom* velocity = nullptr;
    static const NodeFieldList& nodeFields() {
        return NodeFieldList::of<&MoveNode::position, &MoveNode::velocity>();
    }
};

struct HealthNode : Node {
    HealthCom* health = nullptr;
    static const NodeFieldList& nodeFields() { return NodeFieldList::of<&HealthNode::health>(); }
};

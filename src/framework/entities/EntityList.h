#pragma once

class Entity;

// The entities of an engine in order of addition, linked through their previous and next.
struct EntityList {
    Entity* head = nullptr;
    Entity* tail = nullptr;
};

#pragma once

class System;

// The systems of an engine in ascending priority, linked through their previous and next.
struct SystemList {
    System* head = nullptr;
    System* tail = nullptr;
};

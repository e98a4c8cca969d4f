#pragma once
#include "framework/entities/Node.h"
#include "framework/entities/Signal1.h"

// The nodes of one family, in order of joining. Systems walk from head along next; they
// may take their own node type in nodeAdded / nodeRemoved handlers.
class NodeList {
public:
    Node* head = nullptr;
    Node* tail = nullptr;
    Signal1<Node*> nodeAdded;
    Signal1<Node*> nodeRemoved;

    // Used by the family only.
    void add(Node* node);
    // Unlinks the node, leaving its own links as they were.
    void remove(Node* node);
    void removeAll();
    bool empty() const { return head == nullptr; }
};

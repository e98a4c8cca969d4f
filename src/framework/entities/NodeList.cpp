/*
 * Keeps nodes in a doubly linked list and dispatches each change after head and the neighbours are
 * updated, so a handler walking from head already sees the result.
 */
#include "framework/entities/NodeList.h"

void NodeList::add(Node* node) {
    node->previous = tail;
    node->next = nullptr;
    if (tail) {
        tail->next = node;
    } else {
        head = node;
    }
    tail = node;
    nodeAdded.dispatch(node);
}

void NodeList::remove(Node* node) {
    if (head == node)
        head = head->next;
    if (tail == node)
        tail = tail->previous;
    if (node->previous)
        node->previous->next = node->next;
    if (node->next)
        node->next->previous = node->previous;
    nodeRemoved.dispatch(node);
}

// Unlike remove(), this clears the node's own links, so a walk standing on it ends there.
void NodeList::removeAll() {
    while (head) {
        Node* node = head;
        head = node->next;
        if (head)
            head->previous = nullptr;
        node->previous = nullptr;
        node->next = nullptr;
        nodeRemoved.dispatch(node);
    }
    tail = nullptr;
}

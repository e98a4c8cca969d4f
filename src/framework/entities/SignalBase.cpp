/*
 * Keeps listeners in a linked list for their order and in a hash set for lookup by identity.
 * beginAdd() hands out a node, the caller fills in its callable, and finishAdd() registers it.
 * While a dispatch runs, new nodes go to a waiting list and removed ones to the pool's cache; the
 * end of the outermost dispatch settles both.
 */
#include "framework/entities/SignalBase.h"

ListenerNode* SignalBase::beginAdd(const ListenerId& id) {
    if (nodes.find(id))
        return nullptr;
    ListenerNode* node = listenerNodePool.get();
    // The id is the hash set's key, so it must be set before finishAdd() inserts the node and stay
    // unchanged until release() erases it.
    node->id = id;
    return node;
}

void SignalBase::finishAdd(ListenerNode* node, bool once) {
    node->once = once;
    node->hasListener = true;
    nodes.insert(node);
    addNode(node);
    ++_numListeners;
}

void SignalBase::addNode(ListenerNode* node) {
    node->next = nullptr;
    // The flag tells unlink() which list's ends to fix if the node is removed before the dispatch
    // ends.
    node->waiting = dispatching();
    if (node->waiting) {
        node->previous = toAddTail;
        if (toAddTail) {
            toAddTail->next = node;
        } else {
            toAddHead = node;
        }
        toAddTail = node;
    } else {
        node->previous = tail;
        if (tail) {
            tail->next = node;
        } else {
            head = node;
        }
        tail = node;
    }
}

void SignalBase::unlink(ListenerNode* node) {
    // A node is either in the main list or in the waiting list; fix whichever ends it holds.
    ListenerNode*& first = node->waiting ? toAddHead : head;
    ListenerNode*& last = node->waiting ? toAddTail : tail;
    node->waiting = false;
    if (node->previous) {
        node->previous->next = node->next;
    } else {
        first = node->next;
    }
    if (node->next) {
        node->next->previous = node->previous;
    } else {
        last = node->previous;
    }
}

void SignalBase::release(ListenerNode* node) {
    nodes.erase(node);
    node->hasListener = false;
    if (dispatching()) {
        // The callable may be running right now: it is destroyed when the dispatch ends.
        listenerNodePool.cache(node);
    } else {
        listenerNodePool.dispose(node);
    }
    --_numListeners;
}

void SignalBase::remove(const ListenerId& id) {
    ListenerNode* node = nodes.find(id);
    if (!node)
        return;
    // unlink() leaves node->next alone, so a dispatch standing on this node can still walk on.
    unlink(node);
    release(node);
}

void SignalBase::removeAll() {
    for (ListenerNode** list : {&head, &toAddHead}) {
        while (*list) {
            ListenerNode* node = *list;
            *list = node->next;
            if (*list)
                (*list)->previous = nullptr;
            node->waiting = false;
            release(node);
        }
    }
    tail = nullptr;
    toAddTail = nullptr;
}

void SignalBase::startDispatch() {
    ++_dispatchDepth;
}

void SignalBase::endDispatch() {
    if (--_dispatchDepth > 0)
        return;
    if (toAddHead) {
        for (ListenerNode* node = toAddHead; node; node = node->next)
            node->waiting = false;
        // The waiting list is appended whole, which keeps the order of registration: A, B with C,
        // D waiting becomes A, B, C, D.
        toAddHead->previous = tail;
        if (tail) {
            tail->next = toAddHead;
        } else {
            head = toAddHead;
        }
        tail = toAddTail;
        toAddHead = nullptr;
        toAddTail = nullptr;
    }
    // Cached nodes may be reused from here on, as no walk of this signal stands on one any more.
    listenerNodePool.releaseCache();
}

#pragma once
#include "framework/entities/ListenerId.h"
#include "framework/entities/ListenerNode.h"
#include "framework/entities/ListenerNodePool.h"
#include "framework/utility/IntrusiveHashSet.h"

// The listener bookkeeping shared by Signal0, Signal1 and Signal2: listeners in order of
// registration, looked up by identity, with adds and removes that are safe during a dispatch.
class SignalBase {
public:
    SignalBase() = default;
    virtual ~SignalBase() = default;
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;

    // Unregisters the listener with this identity; does nothing if none is registered.
    void remove(const ListenerId& id);
    // Unregisters every listener, those waiting to join included.
    void removeAll();
    bool has(const ListenerId& id) const { return nodes.find(id) != nullptr; }
    int numListeners() const { return _numListeners; }
    bool dispatching() const { return _dispatchDepth > 0; }

protected:
    // A node for a new listener, or none when the identity is registered already.
    ListenerNode* beginAdd(const ListenerId& id);
    // Records the filled node and links it (to the waiting list while a dispatch runs).
    void finishAdd(ListenerNode* node, bool once);

    void startDispatch();
    void endDispatch();
    void addNode(ListenerNode* node);
    // Called by a dispatch after a once-listener ran and did not remove itself.
    void afterCall(ListenerNode* node) {
        if (node->once && node->hasListener)
            remove(node->id);
    }

    ListenerNode* head = nullptr;
    ListenerNode* tail = nullptr;
    ListenerNode* toAddHead = nullptr;
    ListenerNode* toAddTail = nullptr;

private:
    struct NodeTraits {
        using Key = ListenerId;
        static const Key& key(const ListenerNode& node) { return node.id; }
        static ListenerNode*& link(ListenerNode& node) { return node.hashNext; }
        static std::size_t hash(const Key& key) { return key.hash(); }
    };

    void unlink(ListenerNode* node);
    void release(ListenerNode* node);

    IntrusiveHashSet<ListenerNode, NodeTraits> nodes;
    ListenerNodePool listenerNodePool;
    // A nested dispatch of the same signal keeps the deferral until the outer one ends.
    int _dispatchDepth = 0;
    int _numListeners = 0;
};

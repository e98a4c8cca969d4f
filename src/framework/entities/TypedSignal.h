/*
 * Stores listeners of different kinds in uniform nodes and calls them through type-erased thunks.
 * An add derives a ListenerId, asks beginAdd() for a node, builds the callable in the node's
 * storage and saves a thunk that knows its real type; dispatch() then hands that thunk the storage
 * and the arguments. remove() and has() rebuild the identity from the same object and method,
 * function or token. If an identity is already registered, the add changes nothing, keeps the
 * earlier once setting and still returns the id.
 */
#pragma once
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "framework/entities/SignalBase.h"

// The listener kinds and the dispatch of a signal whose listeners take Args.
// Listeners are member functions bound to an object, free functions, or closures; a closure
// is known by the token it is added with, or by the fresh identity that add() hands back.
// Handlers may take parameters that the arguments convert to with static_cast (a handler of
// a node list may take its own node type).
template <class... Args>
class TypedSignal : public SignalBase {
public:
    using Invoke = void (*)(void* storage, Args... args);

    template <class O, class C, class... P>
    ListenerId add(O* object, void (C::*method)(P...)) {
        return addBound<C>(object, method, false);
    }
    template <class O, class C, class... P>
    ListenerId add(O* object, void (C::*method)(P...) const) {
        return addBound<const C>(object, method, false);
    }
    template <class... P>
    ListenerId add(void (*function)(P...)) {
        return addFunction(function, false);
    }
    // Function pointers are kept out, so that void functions go to the overload above and can be
    // removed by their address. Each call makes a new identity: adding the same closure twice
    // registers two listeners, and the returned id is what removes one.
    template <class F>
    requires std::is_invocable_v<F&, Args...> &&(!std::is_pointer_v<std::decay_t<F>>)ListenerId
        add(F&& closure) {
        return addClosure(freshClosureId(), std::forward<F>(closure), false);
    }
    // Just the token's address serves as identity. A second closure added while the token is in
    // use is dropped.
    template <class F>
    requires std::is_invocable_v<F&, Args...> ListenerId add(const void* token, F&& closure) {
        return addClosure(tokenId(token), std::forward<F>(closure), false);
    }

    template <class O, class C, class... P>
    ListenerId addOnce(O* object, void (C::*method)(P...)) {
        return addBound<C>(object, method, true);
    }
    template <class O, class C, class... P>
    ListenerId addOnce(O* object, void (C::*method)(P...) const) {
        return addBound<const C>(object, method, true);
    }
    template <class... P>
    ListenerId addOnce(void (*function)(P...)) {
        return addFunction(function, true);
    }
    template <class F>
    requires std::is_invocable_v<F&, Args...> &&(!std::is_pointer_v<std::decay_t<F>>)ListenerId
        addOnce(F&& closure) {
        return addClosure(freshClosureId(), std::forward<F>(closure), true);
    }
    template <class F>
    requires std::is_invocable_v<F&, Args...> ListenerId addOnce(const void* token, F&& closure) {
        return addClosure(tokenId(token), std::forward<F>(closure), true);
    }

    using SignalBase::has;
    using SignalBase::remove;
    template <class O, class M>
    requires std::is_member_function_pointer_v<M>
    void remove(O* object, M method) { remove(boundId(object, method)); }
    template <class... P>
    void remove(void (*function)(P...)) {
        remove(functionId(function));
    }
    // Removes the closure added with this token.
    void remove(const void* token) { remove(tokenId(token)); }

    template <class O, class M>
    requires std::is_member_function_pointer_v<M>
    bool has(O* object, M method) const { return has(boundId(object, method)); }

    // Calls every registered listener with the arguments, in order of registration.
    void dispatch(Args... args) {
        // The scope ends the dispatch even if a listener throws; otherwise the depth would stay
        // above zero and later adds would keep waiting.
        DispatchScope scope(*this);
        for (ListenerNode* node = head; node; node = node->next) {
            // Nodes removed during this dispatch can still be reached through the next pointers
            // they kept, so they are skipped here. Listeners added meanwhile are in the waiting
            // list, which this walk does not reach.
            if (!node->hasListener)
                continue;
            // The pointer is cast back to the type it was stored from, as a call through another
            // type is undefined. The arguments are not forwarded, so one listener cannot move a
            // value away from the next.
            reinterpret_cast<Invoke>(node->invoke)(node->storage, args...);
            afterCall(node);
        }
    }

private:
    struct DispatchScope {
        explicit DispatchScope(TypedSignal& signal) : signal(signal) { signal.startDispatch(); }
        ~DispatchScope() { signal.endDispatch(); }
        TypedSignal& signal;
    };

    template <class C, class M>
    struct Bound {
        C* object;
        M method;
    };
    // The addresses of these tags matter, not their values: each Bound type has its own, which
    // keeps listeners of different kinds or method types apart.
    template <class T>
    static inline const char TYPE_TAG = 0;
    static inline const char TOKEN_TAG = 0;
    static inline const char CLOSURE_TAG = 0;

    // P are the handler's own parameter types. When a signal of Node* calls a handler taking
    // MoveNode*, the downcast is unchecked, so the signal must carry nodes of that type.
    template <class C, class M, class... P>
    static void invokeBound(void* storage, Args... args) {
        auto& bound = *static_cast<Bound<C, M>*>(storage);
        (bound.object->*bound.method)(static_cast<P>(args)...);
    }
    template <class... P>
    static void invokeFunction(void* storage, Args... args) {
        using Function = void (*)(P...);
        (*static_cast<Function*>(storage))(static_cast<P>(args)...);
    }
    template <class F>
    static void invokeClosure(void* storage, Args... args) {
        (*static_cast<F*>(storage))(args...);
    }

    template <class C, class O, class M>
    static ListenerId makeBoundId(O* object, M method) {
        static_assert(sizeof(M) <= 2 * sizeof(std::uintptr_t), "member function pointer too large");
        ListenerId id;
        // Converting to C* first gives the same address whether the caller holds a derived or a
        // base pointer, even where the base does not start at the object's own address.
        id.object = static_cast<const void*>(static_cast<C*>(object));
        id.tag = &TYPE_TAG<Bound<C, M>>;
        // Zeroed because memcpy may fill just a part: with 8-byte words, an 8-byte method pointer
        // sets words[0] and leaves words[1] at 0, so equal methods give equal words.
        std::uintptr_t words[2] = {0, 0};
        std::memcpy(words, &method, sizeof(M));
        id.word0 = words[0];
        id.word1 = words[1];
        return id;
    }
    template <class O, class C, class... P>
    static ListenerId boundId(O* object, void (C::*method)(P...)) {
        return makeBoundId<C>(object, method);
    }
    // Uses const C just as the add for const methods does; with plain C the tag would differ and
    // the listener would not be found.
    template <class O, class C, class... P>
    static ListenerId boundId(O* object, void (C::*method)(P...) const) {
        return makeBoundId<const C>(object, method);
    }
    template <class... P>
    static ListenerId functionId(void (*function)(P...)) {
        ListenerId id;
        id.tag = reinterpret_cast<const void*>(function);
        return id;
    }
    static ListenerId tokenId(const void* token) {
        ListenerId id;
        id.object = token;
        id.tag = &TOKEN_TAG;
        return id;
    }
    static ListenerId freshClosureId() {
        static std::uintptr_t lastToken = 0;
        ListenerId id;
        id.tag = &CLOSURE_TAG;
        // One counter serves all signals with the same Args; the first closure gets 1, the next 2.
        id.word0 = ++lastToken;
        return id;
    }

    template <class C, class O, class M, class... P>
    ListenerId addBoundWith(O* object, M method, bool once, void (*thunk)(void*, Args...)) {
        ListenerId id = makeBoundId<C>(object, method);
        if (ListenerNode* node = beginAdd(id)) {
            static_assert(sizeof(Bound<C, M>) <= ListenerNode::STORAGE_SIZE);
            new (node->storage) Bound<C, M>{static_cast<C*>(object), method};
            node->invoke = reinterpret_cast<ListenerNode::ErasedInvoke>(thunk);
            // This comes last because it links the node, after which a dispatch may call it;
            // storage and invoke must be filled by then.
            finishAdd(node, once);
        }
        return id;
    }
    template <class C, class O, class CC, class... P>
    ListenerId addBound(O* object, void (CC::*method)(P...), bool once) {
        static_assert(sizeof...(P) == sizeof...(Args), "handler takes a different number of arguments");
        using M = void (CC::*)(P...);
        return addBoundWith<C>(object, method, once, &invokeBound<C, M, P...>);
    }
    template <class C, class O, class CC, class... P>
    ListenerId addBound(O* object, void (CC::*method)(P...) const, bool once) {
        static_assert(sizeof...(P) == sizeof...(Args), "handler takes a different number of arguments");
        using M = void (CC::*)(P...) const;
        return addBoundWith<C>(object, method, once, &invokeBound<C, M, P...>);
    }
    template <class... P>
    ListenerId addFunction(void (*function)(P...), bool once) {
        static_assert(sizeof...(P) == sizeof...(Args), "handler takes a different number of arguments");
        using Function = void (*)(P...);
        ListenerId id = functionId(function);
        if (ListenerNode* node = beginAdd(id)) {
            new (node->storage) Function(function);
            node->invoke = reinterpret_cast<ListenerNode::ErasedInvoke>(&invokeFunction<P...>);
            finishAdd(node, once);
        }
        return id;
    }
    template <class F>
    static void invokeHeapClosure(void* storage, Args... args) {
        (**static_cast<F**>(storage))(args...);
    }

    // Closures that fit in the node live inside it; larger ones are kept on the heap.
    template <class F>
    ListenerId addClosure(const ListenerId& id, F&& closure, bool once) {
        using Stored = std::decay_t<F>;
        if (ListenerNode* node = beginAdd(id)) {
            if constexpr (sizeof(Stored) <= ListenerNode::STORAGE_SIZE &&
                          alignof(Stored) <= alignof(std::max_align_t)) {
                new (node->storage) Stored(std::forward<F>(closure));
                node->invoke = reinterpret_cast<ListenerNode::ErasedInvoke>(&invokeClosure<Stored>);
                // A trivially destructible closure leaves destroyCallable as it came, so the node
                // must arrive with it cleared, or an earlier callable's destructor would run on
                // this one.
                if constexpr (!std::is_trivially_destructible_v<Stored>) {
                    node->destroyCallable = [](void* storage) { static_cast<Stored*>(storage)->~Stored(); };
                }
            } else {
                // The storage holds just a pointer, hence the second dereference in
                // invokeHeapClosure() and the delete in destroyCallable.
                new (node->storage) Stored*(new Stored(std::forward<F>(closure)));
                node->invoke = reinterpret_cast<ListenerNode::ErasedInvoke>(&invokeHeapClosure<Stored>);
                node->destroyCallable = [](void* storage) { delete *static_cast<Stored**>(storage); };
            }
            finishAdd(node, once);
        }
        return id;
    }
};

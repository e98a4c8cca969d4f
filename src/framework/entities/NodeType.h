#pragma once
#include <type_traits>

#include "framework/entities/Node.h"
#include "framework/entities/NodeFieldList.h"
#include "framework/utility/ClassKey.h"

// A node class as the engine sees it: its class key, how to make a node, and its fields.
struct NodeType {
    ClassKey key;
    Node* (*create)() = nullptr;
    const NodeFieldList* fields = nullptr;

    template <class T>
    static NodeType of() {
        static_assert(std::is_base_of_v<Node, T>, "a node type extends Node");
        return NodeType{ClassKey::of<T>(), []() -> Node* { return new T(); }, &T::nodeFields()};
    }
};

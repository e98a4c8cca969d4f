/*
 * Turns a node type's member pointers into class keys paired with plain function pointers, so that
 * code knowing only Node can fill and clear the fields of any node type.
 */
#pragma once
#include <initializer_list>
#include <vector>

#include "framework/entities/ComponentCast.h"
#include "framework/entities/Node.h"
#include "framework/utility/ClassKey.h"
#include "framework/utility/IPoolable.h"

// One required component of a node type: its class and how to write it into the node.
struct NodeField {
    ClassKey componentClass;
    void (*set)(Node* node, IPoolable* component);
    void (*clear)(Node* node);
};

// The (field, component class) pairs of a node type, in declaration order, built once.
class NodeFieldList {
public:
    NodeFieldList(std::initializer_list<NodeField> fields) : _fields(fields) {}

    template <auto... Members>
    static const NodeFieldList& of() {
        // Built at the first call for this exact member list and shared by later calls, so
        // references to it stay valid.
        static const NodeFieldList list{makeField<Members>()...};
        return list;
    }

    const std::vector<NodeField>& fields() const { return _fields; }

private:
    template <class M>
    struct MemberTraits;
    // For &MoveNode::position, of type PositionCom* MoveNode::*, N is MoveNode and C is
    // PositionCom.
    template <class N, class C>
    struct MemberTraits<C * N::*> {
        using NodeType = N;
        using Component = C;
    };

    template <auto Member>
    static NodeField makeField() {
        using Traits = MemberTraits<decltype(Member)>;
        using N = typename Traits::NodeType;
        using C = typename Traits::Component;
        static_assert(std::is_base_of_v<Node, N>, "node fields belong to a Node type");
        static_assert(std::is_base_of_v<IPoolable, C>, "node fields hold components");
        return NodeField{ClassKey::of<C>(),
                         [](Node* node, IPoolable* component) {
                             // The node must be an N, since static_cast does not check it; a null
                             // component is stored as null.
                             static_cast<N*>(node)->*Member = ComponentCast::to<C>(component);
                         },
                         [](Node* node) { static_cast<N*>(node)->*Member = nullptr; }};
    }

    std::vector<NodeField> _fields;
};

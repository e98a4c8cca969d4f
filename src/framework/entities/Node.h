#pragma once

class Entity;

// Base of every node type. A node type adds one pointer field per required component class
// and lists them once in a static nodeFields():
//
//     struct MoveNode : Node {
//         PositionCom* position = nullptr;
//         MotionCom* motion = nullptr;
//         static const NodeFieldList& nodeFields() {
//             return NodeFieldList::of<&MoveNode::position, &MoveNode::motion>();
//         }
//     };
class Node {
public:
    virtual ~Node() = default;

    Entity* entity = nullptr;
    Node* previous = nullptr;
    Node* next = nullptr;

private:
    friend class ComponentMatchingFamily;
    Node* _familyLink = nullptr;  // chain of the family's entity lookup
};

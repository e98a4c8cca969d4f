#pragma once
// Walking a system's node list as its own node type. A node removed by the call (its entity destroyed,
// a component taken off) keeps its links until the engine's update has ended, so the walk goes on past
// it.
#include "framework/entities/NodeList.h"

template <class N, class F>
void forEachNode(const NodeList* list, F&& visit) {
    for (Node* node = list->head; node; node = node->next)
        visit(*static_cast<N*>(node));
}

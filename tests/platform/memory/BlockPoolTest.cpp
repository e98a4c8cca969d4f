#include "platform/memory/BlockPool.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/Image.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/Sprite.h"

using platform::BlockPool;
using platform::SceneNode;
using platform::SceneNodePtr;

namespace {

TEST(BlockPool, AReleasedBlockServesTheNextRequestOfItsSizeClass) {
    void* first = BlockPool::allocate(40);
    BlockPool::deallocate(first, 40);
    // 33 to 48 bytes share one class; 49 bytes is the next one.
    void* other = BlockPool::allocate(49);
    void* again = BlockPool::allocate(33);
    EXPECT_EQ(again, first);
    EXPECT_NE(other, first);
    BlockPool::deallocate(other, 49);
    BlockPool::deallocate(again, 33);
}

TEST(BlockPool, LargeRequestsGoToTheGlobalAllocator) {
    const std::size_t before = BlockPool::blocksInUse();
    void* big = BlockPool::allocate(BlockPool::MAX_BLOCK + 1);
    EXPECT_EQ(BlockPool::blocksInUse(), before);
    BlockPool::deallocate(big, BlockPool::MAX_BLOCK + 1);
}

class Marker : public platform::NodeComponent {
public:
    explicit Marker(int* alive) : _alive(alive) { ++*_alive; }
    ~Marker() override { --*_alive; }
    double padding[20] = {};  // a custom component of its own size

private:
    int* _alive;
};

// Nodes, their lists and their components of every class come from the pool and go back to it.
TEST(BlockPool, NodesAndTheirComponentsGoBackToThePool) {
    const std::size_t before = BlockPool::blocksInUse();
    int alive = 0;
    {
        SceneNodePtr view = SceneNode::create("view");
        for (int i = 0; i < 4; ++i) {
            SceneNode* part = view->addChild(SceneNode::create("part"));
            part->addComponent<platform::Sprite>();
            part->addComponent<Marker>(&alive);
        }
        view->addComponent<platform::Image>();
        EXPECT_GT(BlockPool::blocksInUse(), before + 4 * 3);
        EXPECT_EQ(alive, 4);
    }
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(BlockPool::blocksInUse(), before);

    // A second view of the same shape takes the same blocks back.
    SceneNodePtr first = SceneNode::create("a");
    SceneNode* raw = first.get();
    first.reset();
    SceneNodePtr second = SceneNode::create("b");
    EXPECT_EQ(second.get(), raw);
    EXPECT_EQ(second->name, "b");
    EXPECT_EQ(second->numChildren(), 0u);
    EXPECT_TRUE(second->components().empty());
    EXPECT_FALSE(second->isDisposed());
}

}  // namespace

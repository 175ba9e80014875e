// The replace-node keeper: the node it holds stays alive while held and is released (with one
// log line) when replaced, when the lists are set again, on releaseReplace and on destroy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "services/GameManager.h"

namespace {

TEST(GameManager, KeepsTheReplaceNodeUntilReleasedOrReplaced) {
    engine::HeadlessApp app;
    app.director()->runWithScene(engine::Scene::create());
    app.step();
    GameManager* manager = GameManager::getInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->init(), manager);
    EXPECT_EQ(GameManager::getInstance(), manager);

    engine::WeakPtr<engine::Node> first;
    {
        engine::Node* node = engine::Node::create();
        first = node;
        manager->setReplaceNode(node, 7);
        manager->setReplaceNodeOpacitys({0.5f, 1.0f});
    }
    app.step();  // the autorelease pool drains: only the manager holds the node now
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(manager->getReplaceNode(), first.get());
    EXPECT_EQ(first.get()->getTag(), 7);
    EXPECT_EQ(first.get()->referenceCount(), 1);
    EXPECT_EQ(manager->getReplaceNodeOpacitys(), (std::vector<float>{0.5f, 1.0f}));

    // A new node releases the old one and empties the lists.
    engine::Node* second = engine::Node::create();
    manager->setReplaceNode(second, 8);
    EXPECT_TRUE(first.expired()) << "the old node was freed";
    EXPECT_TRUE(manager->getReplaceNodeOpacitys().empty());
    const auto lines = app.logLines("XFUtils");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("releaseReplace count = 1"), std::string::npos) << lines[0];

    // Setting the names drops the node too; the names are kept as copies.
    engine::WeakPtr<engine::Node> held(second);
    app.step();
    manager->setReplaceNodeNames({"a", "b"});
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(manager->getReplaceNode(), nullptr);
    EXPECT_EQ(manager->getReplaceNodeNames(), (std::vector<std::string>{"a", "b"}));

    manager->setReplaceNode(nullptr, 1);
    EXPECT_EQ(manager->getReplaceNode(), nullptr);
    EXPECT_TRUE(manager->getReplaceNodeNames().empty());

    // destroy releases what is held; the next getInstance starts empty.
    engine::Node* third = engine::Node::create();
    manager->setReplaceNode(third, 9);
    engine::WeakPtr<engine::Node> last(third);
    app.step();
    GameManager::destroy();
    EXPECT_TRUE(last.expired());
    EXPECT_EQ(GameManager::getInstance()->getReplaceNode(), nullptr);
    GameManager::destroy();
}

}  // namespace

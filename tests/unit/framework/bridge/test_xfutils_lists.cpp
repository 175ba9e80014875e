// The list forms of XFUtils that end at the first null (or 0), and the owned point lists.
#include "engine/scene/Node.h"
#include "unit/engine/audio/AudioTestSupport.h"
#include "unit/framework/bridge/XFUtilsFixture.h"

// Each list has an argument behind the terminator that would change the result if it were read, so
// every check also proves that reading stops there.
TEST_F(XFUtilsTest, ListsGivenOneByOneEndAtTheFirstNull) {
    for (const char* file : {"sound/button.mp3", "sound/close.mp3", "sound/popup.mp3"}) XFUtils::addEffect(file);
    const int button = XFUtils::playEffect("button", true);
    const int close = XFUtils::playEffect("close", true);
    const int popup = XFUtils::playEffect("popup", true);
    ASSERT_GT(button, 0);
    // The decode has to finish first, so that the states checked below are settled ones.
    for (int id : {button, close, popup}) audiotest::waitWhileInitialising(id);
    // popup stands behind the 0, so it is not spared and stops with the rest.
    XFUtils::stopAllEffectExcept(button, close, 0, popup);
    EXPECT_TRUE(XFUtils::isEffectPlayingOrPaused(button));
    EXPECT_TRUE(XFUtils::isEffectPlayingOrPaused(close));
    EXPECT_FALSE(XFUtils::isEffectPlayingOrPaused(popup));

    XFUtils::clearAllEffectExcept("sound/close.mp3", nullptr, "sound/popup.mp3");
    // close was registered second, at index 1. Dropping button moves it to 0, so an index must not
    // be kept across a clear.
    EXPECT_EQ(XFUtils::getEffectIndexByKey("close"), 0);
    EXPECT_EQ(XFUtils::getEffectIndexByKey("popup"), -1);
    // A list that starts with null spares nothing.
    XFUtils::clearAllEffectExcept(nullptr);
    EXPECT_EQ(XFUtils::getEffectIndexByKey("close"), -1);

    XFUtils::umengEvent("shot", "a", "b", nullptr, "c");
    XFUtils::umengEvent("none", nullptr);
    const auto sent = host().requestsWithCode(43);
    // Each call sends one request, with the name and its parameters joined by commas; without
    // parameters no comma follows.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].text, "shot,a,b");
    EXPECT_EQ(sent[1].text, "none");

    engine::RefPtr<engine::Node> left = engine::Node::create();
    engine::RefPtr<engine::Node> right = engine::Node::create();
    engine::RefPtr<engine::Node> far = engine::Node::create();
    left->setContentSize(engine::Size(10, 10));
    right->setContentSize(engine::Size(10, 10));
    right->setPosition(engine::Vec2(20, 5));
    far->setContentSize(engine::Size(1, 1));
    far->setPosition(engine::Vec2(500, 500));
    const engine::Rect box = XFUtils::combineAABBInWorld(left.get(), right.get(), nullptr, far.get());
    // left covers 0 to 10 and right spans x 20 to 30 and y 5 to 15, giving 30 by 15. Reading on to
    // far would stretch the box past 500.
    EXPECT_EQ(box, engine::Rect(0, 0, 30, 15));
    // The cast gives the null a node pointer type; a bare nullptr would have a type of its own.
    EXPECT_EQ(XFUtils::combineAABBInWorld(static_cast<const engine::Node*>(nullptr), left.get()), engine::Rect::ZERO);
}

TEST_F(XFUtilsTest, OwnedPointListsAndFileLists) {
    auto* points = new std::vector<engine::Vec2*>{new engine::Vec2(1, 2), new engine::Vec2(3, 4)};
    std::vector<engine::Vec2*>* copy = XFUtils::cloneCcpArray(points);
    ASSERT_EQ(copy->size(), 2u);
    EXPECT_NE((*copy)[0], (*points)[0]);
    // Frees the points and the vector itself, so points dangles from here on. Reading the copy
    // next would fail if the clone had shared them.
    XFUtils::releaseCcpArray(points);  // the copy owns its own points (ASan)
    EXPECT_EQ(*(*copy)[1], engine::Vec2(3, 4));
    // Clearing empties the list but leaves the vector alive, so it still needs its own release.
    XFUtils::clearCcpArray(copy);
    EXPECT_TRUE(copy->empty());
    XFUtils::releaseCcpArray(copy);
    XFUtils::releaseCcpArray(nullptr);

    std::vector<std::string> files = XFUtils::createFileList("pic/a", 3, 9, 2);
    EXPECT_EQ(files, (std::vector<std::string>{"pic/a09.png", "pic/a10.png", "pic/a11.png"}));
    // The list is taken by reference and emptied, so the names must be used before this call.
    XFUtils::deleteFileList(files, 3);
    EXPECT_TRUE(files.empty());
}

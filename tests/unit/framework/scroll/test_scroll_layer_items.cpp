// Scroll lists built from items and edited from code, driven by scripted touches: layout,
// item clicks inside and outside the touch rectangle, animated insertion and removal with their
// schedule keys, selection, and a page indicator following page flips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/nodes/XFLayer.h"
#include "framework/scroll/XFScrollLayer.h"
#include "framework/scroll/XFTrackBar.h"

using engine::Rect;
using engine::RefPtr;
using engine::Vec2;

namespace {

// Exercises lists whose entries are handed over as items and then edited, selected or paged from
// code. row() builds a list in the running scene and records clicked entry names in `clicks`; a
// test then edits it or sends touches, and steps frames so that animations can finish. Item order
// and tags change as soon as an edit is called, while node positions follow over the next frames,
// so several tests check both before and after stepping. Entries are 100 wide in a 200 wide
// window, which makes the expected positions easy to work out by hand.
class ScrollListFixture : public GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    // A 100 x 80 framework layer entry, numbered by its user-visible name.
    RefPtr<XFScrollItem> entry(const std::string& name) {
        XFLayer* layer = XFLayer::create();
        layer->setContentSize(engine::Size(100, 80));
        layer->setName(name);
        // The layout sets only the coordinate along the list, so this y of 100 must already suit
        // the row's rectangle.
        layer->setPositionY(100);
        return RefPtr<XFScrollItem>(XFScrollItem::create(layer, 100, 80));
    }

    // A horizontal list at the origin showing (100, 100, 200, 80): `count` entries, two per page.
    XFHScrollLayer* row(int count, bool pageMode, const Rect* touchRect = nullptr) {
        XFHScrollLayer* layer = XFHScrollLayer::create();
        std::vector<RefPtr<XFScrollItem>> items;
        for (int i = 0; i < count; ++i) items.push_back(entry("e" + std::to_string(i)));
        layer->setPageMode(pageMode);
        layer->initWithItems(items, Rect(100, 100, 200, 80), touchRect, false, 255, engine::Color3B(255, 255, 255),
                             true, false, true, 0, 0);
        // Records the name and not the index, because an entry's index changes when others are
        // inserted or removed.
        layer->setOnItemClick([this](engine::Node* node, XFTouchEvent*) { clicks.push_back(node->getName()); });
        m_scene->addChild(layer);
        m_app.step();
        return layer;
    }

    // Gives each entry as name@tag in list order, such as "e1@2", so one comparison covers both
    // the order and the renumbering of tags after an edit.
    static std::vector<std::string> order(XFScrollLayer* layer) {
        std::vector<std::string> names;
        for (const auto& item : layer->getItems()) {
            engine::Node* node = item->getContentNode();
            names.push_back(node->getName() + "@" + std::to_string(node->getTag()));
        }
        return names;
    }

    // Declared before the scene so that it is destroyed after it: members go in reverse order, and
    // the scene reference is released while the app still exists.
    engine::HeadlessApp m_app;
    RefPtr<engine::Scene> m_scene;
    std::vector<std::string> clicks;
};

}  // namespace

TEST_F(ScrollListFixture, ItemsAreLaidOutAlongTheScrollRectangle) {
    XFHScrollLayer* layer = row(4, false);
    ASSERT_EQ(layer->getItemCount(), 4);
    for (int i = 0; i < 4; ++i) {
        engine::Node* node = layer->getItem(i)->getContentNode();
        EXPECT_EQ(node->getParent(), layer);
        EXPECT_EQ(node->getTag(), i);
        // The slot starts at 100 + 100 x i and the anchor shifts the node within it: with an
        // anchor of 0.5, entry 2 stands at 100 + 200 + 50 = 350.
        EXPECT_FLOAT_EQ(node->getPositionX(), 100 + 100.0f * i + 100 * node->getAnchorPoint().x) << i;
        EXPECT_FLOAT_EQ(node->getPositionY(), 100) << "the coordinate across the list stays";
        XFBase* base = layer->getItem(i)->getContentBase();
        EXPECT_FALSE(base->isTouchSwallowsTouches());
        EXPECT_FALSE(base->getClickEffect()) << "opacity 255 and white: no pressed effect";
    }
    EXPECT_FLOAT_EQ(layer->getContentWidth(), 400);
    // 400 of content in a window 200 wide.
    EXPECT_FLOAT_EQ(layer->getPageCount(), 2);
    EXPECT_EQ(layer->getSelectedItem(), -1);
    // Differs from the -1 of the current selection, so before the first selection the two values
    // are not equal.
    EXPECT_EQ(layer->getPreSelectedItem(), -2);

    // An empty list empties the layer and keeps the content and pages.
    layer->initWithItems({}, Rect(100, 100, 200, 80), nullptr, false, 255, engine::Color3B(255, 255, 255), true, false,
                         true, 0, 0);
    // The items and child nodes go, but the width and page count below still describe the former
    // four entries, so they can't be used to tell whether a list is empty.
    EXPECT_EQ(layer->getItemCount(), 0);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(layer->getContentWidth(), 400);
    EXPECT_FLOAT_EQ(layer->getPageCount(), 2);
}

TEST_F(ScrollListFixture, SpacingAnchorsEntriesAtTheirStart) {
    XFHScrollLayer* layer = XFHScrollLayer::create();
    layer->initWithItems({entry("a"), entry("b")}, Rect(0, 0, 200, 80), nullptr, false, 128, engine::Color3B(255, 0, 0),
                         true, false, false, 10, 5);
    EXPECT_FLOAT_EQ(layer->getItem(0)->getContentNode()->getPositionX(), 5);
    // Start margin 5, entry width 100 and spacing 10 give 5 + 100 + 10 = 115.
    EXPECT_FLOAT_EQ(layer->getItem(1)->getContentNode()->getPositionX(), 115);
    EXPECT_FLOAT_EQ(layer->getItem(1)->getContentNode()->getAnchorPoint().x, 0);
    EXPECT_FLOAT_EQ(layer->getContentWidth(), 220);
    XFBase* base = layer->getItem(0)->getContentBase();
    // An opacity of 128 with red turns the pressed effect on, unlike the 255 and white that row()
    // passes.
    EXPECT_TRUE(base->getClickEffect());
    EXPECT_EQ(base->getEffectOpacity(), 128);
}

TEST_F(ScrollListFixture, TapsRaiseItemClicksOnlyInsideTheTouchRectangle) {
    // Covers x from 100 to 250, while the list shows entries up to 300.
    const Rect touch(100, 100, 150, 80);
    row(3, false, &touch);
    m_app.touchDown(1, Vec2(150, 140));  // entry 0
    m_app.touchUp(1);
    m_app.step(30);
    // Entry 1 spans 200 to 300, so x 275 hits a visible entry and only the touch rectangle can
    // rule the click out.
    m_app.touchDown(1, Vec2(275, 140));  // entry 1, beyond the touch rectangle
    m_app.touchUp(1);
    m_app.step(30);
    EXPECT_EQ(clicks, std::vector<std::string>{"e0"});
}

TEST_F(ScrollListFixture, InsertionSlidesTheFollowingEntriesThenPlacesTheItem) {
    XFHScrollLayer* layer = row(3, false);
    RefPtr<XFScrollItem> added = entry("new");
    int done = 0;
    // Returns where the item will stand once the slide is over; the test compares it with the real
    // position later.
    const Vec2 at = layer->insertItem(1, added.get(), 0.25f, [&done](XFScrollLayer*) { ++done; });
    // The number in the key comes from the running schedule counter, so this expects the counter
    // to start at zero in each test.
    EXPECT_TRUE(layer->isScheduled("scrollInsertItemKey1"));
    EXPECT_EQ(order(layer), (std::vector<std::string>{"e0@0", "new@1", "e1@2", "e2@3"}));
    EXPECT_FLOAT_EQ(at.x, 100 + 100 + 50) << "after one entry, centred in its width";
    EXPECT_FLOAT_EQ(at.y, 100);
    // The item is already in the list but its node joins the layer only when the slide ends, so
    // code running in between must not count on a parent.
    EXPECT_EQ(added->getContentNode()->getParent(), nullptr);

    // 30 frames make half a second at 60 per second, well past the 0.25 s slide.
    m_app.step(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(added->getContentNode()->getParent(), layer);
    EXPECT_FLOAT_EQ(added->getContentNode()->getPositionX(), at.x);
    const float e1 = layer->getItem(2)->getContentNode()->getPositionX();
    // The old place of e1 plus one entry width: with an anchor of 0.5, 100 + 100 + 50 + 100 = 350.
    EXPECT_NEAR(e1, 100 + 100 + 100 * layer->getItem(2)->getContentNode()->getAnchorPoint().x + 100, 1e-3);
    EXPECT_FLOAT_EQ(layer->getContentWidth(), 400);

    // Removal: the following entries slide back, the content shrinks.
    layer->removeItem(0, 0.25f, true, [&done](XFScrollLayer*) { ++done; });
    // Insertions and removals draw on one counter, hence 2 after the insertion's 1.
    EXPECT_TRUE(layer->isScheduled("scrollRemoveItemKey2"));
    // The removed entry leaves the list at once and the tags close up, before the nodes have
    // moved.
    EXPECT_EQ(order(layer), (std::vector<std::string>{"new@0", "e1@1", "e2@2"}));
    m_app.step(30);
    EXPECT_EQ(done, 2);
    EXPECT_NEAR(layer->getItem(1)->getContentNode()->getPositionX(), e1 - 100, 1e-3);
    EXPECT_FLOAT_EQ(layer->getContentWidth(), 300);
}

TEST_F(ScrollListFixture, InsertionIndexIsClampedAndBadRemovalsDoNothing) {
    XFHScrollLayer* layer = row(2, false);
    // Traced from e0, e1: index 99 becomes the end, -5 becomes the front, and addItem appends
    // after "last".
    layer->insertItem(99, entry("last").get(), 0);
    layer->insertItem(-5, entry("first").get(), 0);
    layer->addItem(entry("end").get(), 0);
    // A duration of zero still goes through the scheduler, as the counter of 3 at the end shows.
    m_app.step(2);
    EXPECT_EQ(order(layer), (std::vector<std::string>{"first@0", "e0@1", "e1@2", "last@3", "end@4"}));

    // A valid item that was never put into this list.
    RefPtr<XFScrollItem> stranger = entry("stranger");
    engine::Node* plain = engine::Node::create();
    // The tag equals an invalid index, so a removal that trusted the node's tag would be sent to
    // entry -1.
    plain->setTag(-1);
    layer->removeItem(-1, 0, true);
    layer->removeItem(5, 0, true);
    layer->removeItem(stranger.get(), 0, true);
    layer->removeItem(plain, 0, true);
    // The cast selects the overload that takes a node.
    layer->removeItem(static_cast<engine::Node*>(nullptr), 0, true);
    EXPECT_EQ(layer->getItemCount(), 5);
    EXPECT_EQ(XFScrollLayer::s_scheduleNo, 3) << "only the insertions scheduled";
}

TEST_F(ScrollListFixture, SelectionMovesBetweenEntries) {
    XFHScrollLayer* layer = row(3, false);
    layer->setSelectedItem(1);
    EXPECT_TRUE(layer->getItem(1)->getContentBase()->isSelected());
    layer->setSelectedItem(2);
    EXPECT_FALSE(layer->getItem(1)->getContentBase()->isSelected());
    EXPECT_TRUE(layer->getItem(2)->getContentBase()->isSelected());
    EXPECT_EQ(layer->getPreSelectedItem(), 1);
    // The index is stored even though no entry has it, so a caller must check getSelectedItem()
    // against the item count before using it.
    layer->setSelectedItem(7);  // outside: only deselects
    EXPECT_FALSE(layer->getItem(2)->getContentBase()->isSelected());
    EXPECT_EQ(layer->getSelectedItem(), 7);
}

TEST_F(ScrollListFixture, TrackBarFollowsPageFlips) {
    // Two entries of 100 fill the 200 wide window exactly: one page, nothing to indicate.
    XFHScrollLayer* single = row(2, true);
    XFTrackBar* hidden = engine::createAutoreleased<XFTrackBar>();
    m_scene->addChild(hidden);
    single->setPageChangedTrackbar(hidden);
    EXPECT_FALSE(hidden->isVisible()) << "one page";
    // The next list covers the same rectangle, so this one must leave before touches are sent.
    single->removeFromParent();

    XFHScrollLayer* layer = row(6, true);
    XFTrackBar* bar = engine::createAutoreleased<XFTrackBar>();
    m_scene->addChild(bar);
    layer->setPageChangedTrackbar(bar);
    EXPECT_EQ(layer->getPageChangedTrackbar(), bar);
    EXPECT_TRUE(bar->isVisible());
    // Six entries of 100 in a window of 200 make three pages.
    EXPECT_EQ(bar->getCount(), 3);
    EXPECT_EQ(bar->getSelectedIndex(), 0);

    // A drag of more than 100 points to the left flips to the next page.
    m_app.touchDown(1, Vec2(250, 140));
    m_app.advanceClock(200);
    // 250 to 120 is 130 points, past the 100 needed for a flip.
    m_app.touchMove(1, Vec2(120, 140));
    m_app.touchUp(1);
    m_app.step(30);
    EXPECT_FLOAT_EQ(layer->getCurrentPage(), 1);
    EXPECT_EQ(bar->getSelectedIndex(), 1);
    layer->showPage(2, true, false);
    // No frame is stepped after showPage, so the bar must follow within the call.
    EXPECT_EQ(bar->getSelectedIndex(), 2);
}

/*
 * Draws the page indicator as child sprites that carry their index as tag, so that a selection can
 * find its dot. Changing files or count rebuilds the row with the selected image hidden, and a
 * selection has to follow before that image shows.
 */
#include "framework/scroll/XFTrackBar.h"

#include "framework/nodes/XFSprite.h"

bool XFTrackBar::init() {
    if (!XFLayer::init()) return false;
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
    return true;
}

void XFTrackBar::setSpriteFile(const std::string& dotFile, const std::string& selectedFile, float scale,
                               float spacing) {
    m_dotFile = dotFile;
    m_selectedFile = selectedFile;
    m_scale = scale;
    m_spacing = spacing;
    recreateSprites();
}

void XFTrackBar::recreateSprites() {
    removeAllChildrenWithCleanup(true);
    // The old sprite went with the children above, so the pointer to it is dropped before the
    // early returns.
    m_selectedSprite.reset();
    if (m_count < 1 || m_dotFile.empty()) return;
    XFSprite* selected = XFSprite::create(m_selectedFile);
    if (!selected) return;
    selected->setScale(m_scale);
    selected->setAnchorPoint(engine::Vec2(0, 0));
    selected->setVisible(false);
    addChild(selected, 1, kSelectedSpriteTag);
    m_selectedSprite = selected;
    const engine::Size size = selected->getBoundingBox().size;
    // Three dots 10 wide with spacing 5 stand at 0, 15 and 30 and make a width of 40.
    setContentSize(engine::Size((m_count - 1) * m_spacing + size.width * m_count, size.height));
    for (int i = 0; i < m_count; ++i) {
        XFSprite* dot = XFSprite::create(m_dotFile);
        if (!dot) continue;
        dot->setScale(m_scale);
        dot->setAnchorPoint(engine::Vec2(0, 0));
        dot->setPosition(i * (size.width + m_spacing), 0);
        addChild(dot, 0, i);
    }
}

void XFTrackBar::setCount(int count) {
    if (count <= 0) return;
    m_count = count;
    recreateSprites();
    // With a count of 1 this index is out of range and ignored.
    setSelectIndex(1);
}

void XFTrackBar::setSelectIndex(int index) {
    if (index < 0 || index >= m_count) return;
    // The test also keeps the initial -1 from finding the selected image, whose tag is -1.
    if (m_selectedIndex >= 0) {
        if (engine::Node* old = getChildByTag(m_selectedIndex)) old->setVisible(true);
    }
    engine::Node* dot = getChildByTag(index);
    if (XFSprite* selected = m_selectedSprite.get()) {
        selected->setVisible(true);
        if (dot) selected->setPosition(dot->getPosition());
    }
    m_selectedIndex = index;
    // Hidden after the old dot is shown, so selecting the same index twice still leaves it hidden.
    if (dot) dot->setVisible(false);
}

XFBase* XFTrackBar::clone(bool withCallbacks, bool clonePlainNodes) {
    (void)withCallbacks;
    (void)clonePlainNodes;
    XFTrackBar* copy = engine::createAutoreleased<XFTrackBar>();
    if (!copy) return nullptr;
    XFBase::copyProperties(this, copy, true);
    copy->m_dotFile = m_dotFile;
    copy->m_selectedFile = m_selectedFile;
    copy->m_scale = m_scale;
    copy->m_spacing = m_spacing;
    copy->m_count = m_count;
    // Called directly, as setCount would select dot 1.
    copy->recreateSprites();
    copy->setSelectIndex(m_selectedIndex);
    return copy;
}

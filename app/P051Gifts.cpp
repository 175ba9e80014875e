// P051's gifts: the owned decorations shown at every build, the heart board's hint and tap (the
// gift-box dialog), and the bought gift's flight from its box to its place in the house, after
// which the view scrolls to it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/P051.h"
#include "app/PopGift.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "framework/bridge/XFText.h"
#include "framework/bridge/XFUtils.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/touch/XFTouchEvent.h"
#include "scene/hints/ParticleSystemQuadEx.h"
#include "scene/utils/GameUtils.h"
#include "services/Common.h"
#include "services/ConfigDataTemplate.h"
#include "services/ContentTemplates.h"
#include "services/GameSaveData.h"
#include "services/GiftManager.h"
#include "services/HeartBalance.h"
#include "services/TQAudioController.h"

using engine::Node;
using engine::Vec2;

using xftext::numbered;

namespace {

// Gift ids run from 1 to this count, and each one has a layout node named item01 to item25.
constexpr int kGiftCount = 25;
constexpr int kDialogZ = 999998;
constexpr int kParticleZ = 999999;

// The id is padded to two digits, so 7 looks up "gift07". The result may be null, and both callers
// test it before use.
const GiftTemplate* giftRow(int id) { return ConfigDataTemplate<GiftTemplate>::Tem(numbered("gift%02d", id)); }

// A node's position is expressed in its parent's space, so it goes through world space to become
// comparable with points of another node. A missing node or parent yields the zero vector, which
// callers receive like any other point.
Vec2 inSpaceOf(Node* space, Node* node) {
    if (!space || !node || !node->getParent()) return Vec2();
    return space->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

// An early stop of the flight leaves neither the heart board nor the scene drags dead.
void releaseDialog(PopGift* dialog, const char* why) {
    engine::logf(engine::kLogDebug, "XFUtils", "%s: %s", "giftFly", why);
    if (!dialog) return;
    // While the pop flag is set, onHeartTouchEnded ignores taps, so it has to be cleared on each
    // path that ends the flight early.
    dialog->setisPop(false);
    dialog->setNoMove(false);
}

}  // namespace

// The mode selects how many hearts the hint needs. With prices "30", "10" and "20", mode 0 gives
// 10 (the cheapest gift), mode -1 gives 60 (all of them together), and another mode such as 5
// gives 0.
int P051::heartHintThreshold(const std::vector<std::string>& prices, int showHearts) {
    if (showHearts == 0) {
        // The start value doubles as an upper limit: an empty price list returns 9999, and so does
        // a list whose prices all lie above it.
        int lowest = 9999;
        for (const std::string& p : prices) lowest = std::min(lowest, std::atoi(p.c_str()));
        return lowest;
    }
    if (showHearts == -1) {
        int sum = 0;
        for (const std::string& p : prices) sum += std::atoi(p.c_str());
        return sum;
    }
    return 0;
}

void P051::showHeartBoartAction() {
    // Once 25 gifts are owned there is nothing left to hint at.
    if (GiftManager::getGotGiftCount() > kGiftCount - 1) return;
    GameSaveData* save = GameSaveData::getInstance();
    const std::vector<std::string> prices = save->getGiftsPrice();
    const int threshold = heartHintThreshold(prices, save->getShowHearts());
    // A balance equal to the threshold is enough to show the hint.
    if (HeartBalance::balance() < threshold) return;
    XFLayerJson* board = getHeartBoard();
    if (!board) return;
    Node* tips = board->getSubNode("tips");
    Node* mark = board->getSubNode("new");
    if (tips) tips->setVisible(true);
    if (mark)
        mark->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::ScaleTo::create(0.15f, 0.5f), engine::ScaleTo::create(0.15f, 0.6f)})));
}

void P051::initGift() {
    if (!m_sceneLayout) return;
    // Everything is hidden before the owned gifts are shown, so the result depends on the saved
    // list and not on the visibility the layout came with. Reversing the two loops would hide the
    // owned gifts again.
    for (int n = 1; n <= kGiftCount; ++n)
        if (Node* item = m_sceneLayout->getSubNode(numbered("item%02d", n))) item->setVisible(false);
    for (const std::string& entry : GiftManager::getGotedGifts()) {
        const int id = std::atoi(entry.c_str());
        if (id < 1 || id > kGiftCount) continue;  // the leading "0" names no gift
        Node* item = m_sceneLayout->getSubNode(numbered("item%02d", id));
        if (!item) continue;
        item->setVisible(true);
        const GiftTemplate* row = giftRow(id);
        // A decoration can take the place of an older node, named in its row. The list is worked
        // through in order, so if that name belongs to another item node, the later entry decides
        // whether it is seen.
        if (row && !row->hideNode.empty())
            if (Node* hidden = m_sceneLayout->getSubNode(row->hideNode)) hidden->setVisible(false);
    }
}

// ---------------------------------------------------------------- the heart board

bool P051::onHeartTouchAble(Node*, XFTouchEvent*) { return XFUtils::canClick("giftPop", 1000); }

bool P051::onHeartWillMoveTo(Node*, XFTouchEvent*) { return false; }

void P051::onHeartTouchEnded(Node*, XFTouchEvent* event) {
    // Only an event that is present and not a click is dropped; a null event counts as a tap.
    if (event && !event->isClick()) return;
    XFLayerJson* board = getHeartBoard();
    Node* tips = board ? board->getSubNode("tips") : nullptr;
    // The dialog is built on the first tap and kept. Later taps refresh it through updateData and
    // show it again, unless it is still popped up. If creation fails the member stays null and the
    // next tap tries again.
    if (m_popGift) {
        if (m_popGift->getisPop()) return;
        if (tips) tips->setVisible(false);
        m_popGift->updateData();
    } else {
        if (tips) tips->setVisible(false);
        m_popGift = PopGift::create();
        if (!m_popGift) return;
        addChild(m_popGift, kDialogZ);
        // The dialog starts the flight through this callback, and giftFly then reads the box and
        // the bought id back from the same dialog.
        m_popGift->setGiftFlyCallback([this] { giftFly(); });
        m_popGift->setUpdateHeartCallback([this] { updateHeart(0); });
    }
    m_popGift->show();
}

// ---------------------------------------------------------------- the flight

void P051::giftFly() {
    PopGift* dialog = m_popGift;
    XFSkeletonAnimation* box = dialog ? dialog->getBox() : nullptr;
    // Each early exit of this method goes through releaseDialog, which copes with a null dialog.
    if (!box || !m_background || !m_sceneLayout) return releaseDialog(dialog, "no box to open");
    const int id = dialog->getBoughtGiftId();
    if (id <= 0) return releaseDialog(dialog, "no gift bought");
    XFSkeletonAnimation* back = dialog->getBoxBack();
    if (back) back->playAnimation("aniOpen", false, 1);
    // Track 1 matters here: the complete listener set at the end of this method reacts to that
    // track alone.
    box->playAnimation("aniOpen", false, 1);

    // Start and goal are both taken in the background's space because the flying holder becomes
    // its child. The gift therefore travels along correctly while the background itself scrolls.
    const Vec2 from = inSpaceOf(m_background, box);
    Node* target = m_sceneLayout->getSubNode(numbered("item%02d", id));
    if (!target) return releaseDialog(dialog, "the gift has no place in the house");
    const Vec2 to = inSpaceOf(m_background, target);
    const GiftTemplate* rowPointer = giftRow(id);
    // A gift without a row still flies, using the default values of the template.
    const GiftTemplate row = rowPointer ? *rowPointer : GiftTemplate();

    Node* holder = Node::create();
    holder->setPosition(from);
    holder->setScale(0);
    // The holder carries both the light and the icon, so one sequence moves, scales and fades the
    // pair. Without cascading, its opacity would not reach the children.
    holder->setCascadeOpacityEnabled(true);
    holder->setOpacity(0);
    m_background->addChild(holder, box->getLocalZOrder() - 1);
    if (XFSprite* light = XFSprite::create("game/common/light.png")) {
        holder->addChild(light);
        // One turn takes 12 seconds, or 30 degrees a second, and the spin ends when the holder is
        // removed with its children.
        light->runAction(engine::RepeatForever::create(engine::RotateBy::create(12, 360)));
    }
    if (XFSprite* icon = XFSprite::create(numbered("game/p051_scene/level/icon/icon%02d.png", id)))
        holder->addChild(icon, 1);

    Common::sound.play("p024:002");
    // The delayed calls below can outlive the box, so they hold it weakly and do nothing once it
    // is gone.
    engine::WeakPtr<XFSkeletonAnimation> weakBox(box);
    // The burst waits as long as the first delay in the holder's sequence, so it appears just as
    // the gift begins to rise.
    runActionDelay(0.7f, [weakBox] {
        if (XFSkeletonAnimation* b = weakBox.get())
            GameUtils::playParticle(b, "particles/boxopen.plist", Vec2(0, 30), b->getLocalZOrder() - 1, false);
    });
    engine::WeakPtr<P051> self(this);
    // The name is copied because the callbacks run after this method has returned and its local
    // row is gone.
    const std::string hideNode = row.hideNode;
    // The timeline in seconds: wait until 0.7, rise 230 units and grow until 1.2, hang until 2.7,
    // fly until 3.7, then swap in the real decoration and fade out until 4.0. MoveTo uses an
    // absolute goal, so the rise needs no correction.
    holder->runAction(engine::Sequence::create(
        {engine::Delay::create(0.7f),
         engine::Spawn::create(
             {engine::EaseSineIn::create(engine::EaseSineOut::create(engine::MoveBy::create(0.5f, Vec2(0, 230)))),
              engine::EaseSineOut::create(engine::ScaleTo::create(0.5f, 1.0f)), engine::FadeIn::create(0.5f)}),
         engine::Delay::create(1.5f), engine::CallFunction::create([] { Common::sound.play("Common:fly"); }),
         engine::MoveTo::create(1.0f, to), engine::CallFunction::create([self, target, hideNode] {
             P051* house = self.get();
             // The target is a plain pointer into the house's layout, so the house has to be
             // checked before the target is touched.
             if (!house) return;
             target->setVisible(true);
             if (Common::sound.isPlaying("Common:fly")) Common::sound.stop("Common:fly");
             if (!hideNode.empty())
                 if (Node* hidden = house->m_sceneLayout->getSubNode(hideNode)) hidden->setVisible(false);
             // From the landing on, the heart board accepts taps again. The separate no-move flag
             // stays set until autoMoveRoomByGift releases it.
             if (house->m_popGift) house->m_popGift->setisPop(false);
         }),
         engine::FadeOut::create(0.3f), engine::RemoveSelf::create()}));

    // Shifting the background by this amount brings the gift's place to where the box was. On an
    // unscaled background, a box at 900 and a place at 600 give 300, a move to the right.
    const float dx = from.x - to.x;
    const int sceneNumber = row.scene;
    // The delay equals the moment the flight towards the house begins (0.7 + 0.5 + 1.5), so the
    // one-second scroll and the one-second flight run together. Changing the sequence above means
    // changing this number too.
    runActionDelay(2.7f, [self, dx, target, sceneNumber] {
        if (P051* house = self.get()) house->autoMoveRoomByGift(dx, target, sceneNumber);
    });

    box->setCompleteListener([self, weakBox](int track, int) {
        XFSkeletonAnimation* b = weakBox.get();
        P051* house = self.get();
        if (track != 1 || !b || !house || !house->m_popGift) return;
        b->setCompleteListener(nullptr);
        b->runAction(engine::FadeOut::create(0.5f));
        // The back has to be fetched before the dialog's pointers are cleared below.
        XFSkeletonAnimation* back = house->m_popGift->getBoxBack();
        engine::WeakPtr<XFSkeletonAnimation> weakBack(back);
        house->m_popGift->setBoxBack(nullptr);
        // With the box cleared, a further giftFly stops at its first check until the dialog holds
        // a box again.
        house->m_popGift->setBox(nullptr);
        auto hide = [weakBox, weakBack] {
            if (XFSkeletonAnimation* b2 = weakBox.get()) {
                b2->stopAllAnimation();
                b2->setVisible(false);
            }
            if (XFSkeletonAnimation* k = weakBack.get()) {
                k->followNode(nullptr);
                k->setVisible(false);
            }
        };
        // The hiding has to wait for the half-second fade. The back runs it after its own fade;
        // with no back, the box waits the same half second itself.
        if (back)
            back->runAction(
                engine::Sequence::create({engine::FadeOut::create(0.5f), engine::CallFunction::create(hide)}));
        else
            b->runAction(engine::Sequence::create({engine::Delay::create(0.5f), engine::CallFunction::create(hide)}));
    });
}

// Two cases: a gift at or beyond the right mark sends the view off through autoMoveRoomMain, while
// one to the left of it scrolls the background by a limited dx. Either way the effects play after
// one second, when the scroll started here has run its time.
void P051::autoMoveRoomByGift(float dx, Node* gift, int sceneNumber) {
    if (!m_background || !m_sceneLayout || !gift) return;
    const Vec2 g = inSpaceOf(m_background, gift);
    Node* rightMark = m_sceneLayout->getSubNode("freeMoveRightPos");
    Node* leftMark = m_sceneLayout->getSubNode("freeMoveLeftPos");
    if (!rightMark || !leftMark) return;
    const Vec2 r = inSpaceOf(m_background, rightMark);
    engine::WeakPtr<P051> self(this);
    // Dragging is released three seconds after the effects start, thus four seconds after this
    // method was called.
    auto releaseLater = [self] {
        if (P051* house = self.get())
            house->runActionDelay(3.0f, [self] {
                if (P051* h = self.get())
                    if (h->m_popGift) h->m_popGift->setNoMove(false);
            });
    };
    if (g.x >= r.x) {
        autoMoveRoomMain(true, 1.0f);
        runActionDelay(1.0f, [self, gift, releaseLater] {
            P051* house = self.get();
            if (!house) return;
            GameUtils::playParticle(gift, "particles/vary01.plist", Vec2(), kParticleZ, false);
            const Vec2 middle = house->m_sceneLayout->convertToNodeSpace(
                Vec2(house->m_areaRect.getMidX(), house->m_areaRect.getMidY()));
            GameUtils::playParticleToNode(house->m_sceneLayout, "particles/bling.plist",
                                          house->m_sceneLayout->convertToWorldSpace(middle), false, kParticleZ);
            Common::sound.play("narrator:girl_scene03");
            releaseLater();
        });
        return;
    }
    runActionDelay(1.0f, [self, gift, sceneNumber, releaseLater] {
        P051* house = self.get();
        if (!house) return;
        if (auto* p = GameUtils::playParticle(gift, "particles/vary01.plist", Vec2(), kParticleZ, false))
            p->setScale(p->getScale() * 0.5f);
        if (auto* spot = house->m_sceneLayout->getSubParticle(numbered("Particlepos_p%03d", sceneNumber))) {
            spot->setVisible(true);
            spot->resetSystem();
        }
        Common::sound.play("Effect:bling");
        Common::sound.play("narrator:girl_scene03");
        releaseLater();
    });
    // Scroll by dx, keeping the free area on screen.
    const Vec2 middle = m_background->convertToNodeSpace(Vec2(m_areaRect.getMidX(), m_areaRect.getMidY()));
    // Half the width of the free area: the distance from its middle to either edge.
    const float h = m_areaRect.getMidX() - m_areaRect.getMinX();
    const float left = leftMark->getPositionX();
    const float right = rightMark->getPositionX();
    // Moving the background right uncovers what lies left, so the left mark is the limit. With the
    // middle at 1000, the mark at 200 and a half width of 400, a dx of 600 is cut to 400.
    if (dx > 0) dx = std::min(dx, (middle.x - left) - h);
    // The mirror case: with the middle at 1000, the right mark at 2000 and a half width of 400, a
    // dx of -700 becomes -600.
    if (dx < 0) dx = std::max(dx, -((right - middle.x) - h));
    // An earlier scroll with this tag is stopped first, since two relative moves running at once
    // would add up.
    m_background->stopActionByTag(kScrollActionTag);
    engine::Action* move = engine::EaseSineOut::create(engine::MoveBy::create(1.0f, Vec2(dx, 0)));
    move->setTag(kScrollActionTag);
    m_background->runAction(move);
}

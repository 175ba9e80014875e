/*
 * Lays the spare components out on one screen, each group built by its own method called from
 * init. Nodes are placed by fixed coordinates and by z order, from the ground at -10 to the
 * captions at 50. Where a component's create answers null, its method leaves that part out and the
 * rest of the screen is still built. The physics world is the one object held in a member, because
 * a scheduled callback goes on stepping it after init.
 */
#include "spare/SpareShowcase.h"

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "framework/drawing/XFCanvas.h"
#include "framework/nodes/XFSprite.h"
#include "spare/CGMovie.h"
#include "spare/Chef.h"
#include "spare/Guest.h"
#include "spare/Joystick.h"
#include "spare/Model.h"
#include "spare/ProgressDefault.h"
#include "spare/ProgressPointer.h"
#include "spare/ProgressSpecial.h"
#include "spare/ProgressVertical.h"
#include "spare/RQClippingNode.h"
#include "spare/SimpleBox2d.h"
#include "spare/ThinkBubble.h"
#include "spare/XFPenHue.h"

using engine::Vec2;

namespace {
constexpr float kWidth = 1363, kHeight = 768;
const char* const kPhysicsKey = "SpareShowcase::physics";
}  // namespace

engine::Scene* SpareShowcase::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (SpareShowcase* showcase = create()) scene->addChild(showcase);
    return scene;
}

SpareShowcase* SpareShowcase::create() { return engine::createAutoreleased<SpareShowcase>(); }

// Constructor and destructor are defined here because m_physics is a unique_ptr to a type the
// header only declares, and deleting it needs the full SimpleBox2d definition. As a member it is
// destroyed before the XFLayer part of the object.
SpareShowcase::SpareShowcase() = default;
SpareShowcase::~SpareShowcase() = default;

bool SpareShowcase::init() {
    if (!XFLayer::init()) return false;
    setContentSize(engine::Size(kWidth, kHeight));
    // A light ground under everything: the captions are dark.
    if (engine::LayerColor* ground = engine::LayerColor::create(engine::Color4B(0xfd, 0xf6, 0xe3, 255), kWidth, kHeight))
        addChild(ground, -10);
    addCharacters();
    addGauges();
    addJoystick();
    addClipping();
    addPhysics();
    addHueStroke();
    addMovieButton();
    return true;
}

void SpareShowcase::caption(const char* text, float x, float y) {
    if (engine::Label* label = engine::Label::createWithTTF(text, "fonts/wqy-microhei.ttc", 18)) {
        label->setTextColor(engine::Color4B(0x3b, 0x33, 0x55, 255));
        label->setPosition(Vec2(x, y));
        addChild(label, 50);
    }
}

void SpareShowcase::addCharacters() {
    // A guest with its front skeleton over it, sitting and wanting food 2.
    Guest* guest = Guest::create(3, false);
    Guest* front = Guest::create(3, true);
    // Both skeletons are needed, and if either is missing neither is added. The front one is a
    // child of this layer, not of the guest, so its z order of 2 is what puts it over the guest at
    // 1.
    if (guest && front) {
        guest->setPosition(Vec2(110, 40));
        addChild(guest, 1);
        addChild(front, 2);
        guest->setSKFront(front);
        guest->playAnimationReadySit();
        guest->creatThinkBubble(Vec2(190, 360), 2);
    }
    if (Chef* chef = Chef::create(Model::kGirl)) {
        chef->setPosition(Vec2(290, 30));
        chef->changeCloth(2);
        chef->changeHat(1);
        chef->changeShoes(3);
        chef->playAniIdleFront();
        addChild(chef, 1);
    }
    if (Model* model = Model::create(5)) {
        model->setPosition(Vec2(330, 20));
        model->showStandBubble();
        addChild(model, 1);
    }
    if (ThinkBubble* bubble = ThinkBubble::create(ThinkBubble::kKindFace, -1.0f)) {
        bubble->setPosition(Vec2(1000, 480));
        addChild(bubble, 3);
    }
    caption("Guest, chef, model and bubbles", 300, 14);
}

void SpareShowcase::addGauges() {
    if (ProgressDefault* gauge = ProgressDefault::create(this)) {
        // addGaugeLayout centres a layout in the window, so for a gauge built with it this
        // position is a shift from the window's centre: 120 points left and 316 up.
        gauge->setPosition(Vec2(-120, 316));
        addChild(gauge, 5);
        gauge->showProgress(false);
        // Each run adds 10 until the state reads kFull; the run after that sets the gauge back to
        // 0 and adding starts again, so the bar fills and empties in a loop.
        gauge->runActionRepeatForever(0.4f, [gauge] {
            if (gauge->getState() == ProgressDefault::kFull) {
                gauge->setPercentage(0, true, 0.3f);
            } else {
                gauge->addPercentage(10);
            }
        });
    }
    if (ProgressPointer* gauge = ProgressPointer::create(this, "showcase", 6, 60, 80)) {
        gauge->setPosition(Vec2(-120, 236));
        addChild(gauge, 5);
        gauge->showProgress();
        gauge->runProgress();
    }
    if (ProgressSpecial* gauge = ProgressSpecial::create(this, true, 8)) {
        gauge->setPosition(Vec2(-120, 156));
        gauge->setTime(12, true);
        addChild(gauge, 5);
        gauge->showProgress();
        gauge->runAllMark();
    }
    if (ProgressVertical* gauge = ProgressVertical::create(this)) {
        gauge->setPosition(Vec2(590, 0));
        addChild(gauge, 5);
        gauge->showProgress();
        gauge->setScaleRate(0.1f);
        gauge->runProcess();
    }
    caption("Gauges: star bar, pointer, doneness, vertical", 560, 740);
}

void SpareShowcase::addJoystick() {
    XFSprite* thumb = XFSprite::create("game/spare/joystick_thumb.png");
    XFSprite* base = XFSprite::create("game/spare/joystick_base.png");
    Joystick* stick = Joystick::create(Vec2(1080, 110), 60, thumb, base, false);
    if (!stick) return;
    addChild(stick, 6);
    // The stick only hides its sprites; the owner shows them.
    auto show = [stick] {
        stick->getThumb()->setVisible(true);
        stick->getBase()->setVisible(true);
    };
    show();
    // The callbacks copy show, and with it the stick pointer, so they do not depend on this
    // method's locals after it returns.
    stick->setJoyTouchAbleFunc([show](XFTouchEvent*) {
        show();
        return true;
    });
    stick->setJoyTouchEndFunc([show](XFTouchEvent*) { show(); });
    caption("Joystick", 1080, 20);
}

void SpareShowcase::addClipping() {
    RQClippingNode* clip = RQClippingNode::create("game/spare/stencil_star.png", false);
    if (!clip) return;
    if (XFSprite* stripes = XFSprite::create("game/spare/stripes.png")) clip->getContentLayer()->addChild(stripes);
    clip->setPosition(Vec2(820, 300));
    addChild(clip, 4);
    caption("Clipping node", 820, 180);
}

void SpareShowcase::addPhysics() {
    const Vec2 centre(1080, 340);
    m_physics.reset(SimpleBox2d::creatSimpleBox2d(centre, 110));
    for (int i = 0; i < 2; ++i) {
        XFSprite* body = XFSprite::create(i == 0 ? "game/spare/crate.png" : "game/spare/ball.png");
        if (!body) continue;
        // The crate starts at (1055, 360) and the ball at (1110, 420), about 32 and 85 points from
        // the centre of a ring of radius 110. The ring is made of edges, not a filled shape, so a
        // body started outside would not be held in.
        body->setPosition(centre + Vec2(i == 0 ? -25.0f : 30.0f, 20.0f + 60 * i));
        // The parent has to be set first: the calls below convert the sprite's position through
        // it.
        addChild(body, 4);
        if (i == 0) {
            // 0.4 radians is about 22.9 degrees; update shows it as a node rotation of about
            // -22.9, a counter-clockwise tilt.
            m_physics->addBoxBody(body, 0.4f);
        } else {
            m_physics->addCircleBody(body, 0, Vec2());
        }
    }
    // The callback reads m_physics on each call without a check, so the member has to stay set
    // while this schedule runs.
    schedule([this](float dt) { m_physics->update(dt); }, kPhysicsKey);
    caption("Physics ring", 1080, 470);
}

void SpareShowcase::addHueStroke() {
    XFCanvas* canvas = XFCanvas::create(380, 80);
    XFPenHue* pen = XFPenHue::create("game/spare/hue_brush.png");
    if (!canvas || !pen) return;
    canvas->setPosition(Vec2(500, 30));
    pen->setDrawStep(4);
    pen->setAutoAddHueEachDraw(true);
    canvas->setPen(pen);
    addChild(canvas, 4);
    // A stroke whose parts turn through the hues; a finger draws on.
    pen->beginDrawContinuousLine();
    // Each part is 56 points long and starts where the last one ended: the first runs from x 20 to
    // 76, the sixth from 300 to 356, inside the canvas width of 380 and along half its height.
    for (int i = 0; i < 6; ++i) {
        // Set before the part is drawn: 0 for the first, 300 for the sixth. Each part has its own
        // beginDraw and endDraw, while the continuous line spans all six.
        pen->setPenHue(60.0f * i);
        canvas->beginDraw();
        pen->drawLine(Vec2(20.0f + 56 * i, 40), Vec2(76.0f + 56 * i, 40));
        canvas->endDraw();
    }
    pen->endDrawContinuousLine();
    canvas->setTouchDrawEnabled(true, false, false, false);
    caption("Hue pen (draw here)", 690, 125);
}

void SpareShowcase::addMovieButton() {
    XFSprite* button = XFSprite::create("button/next.png");
    if (!button) return;
    // Left of the vertical gauge, whole inside the window's top.
    button->setPosition(Vec2(1180, 700));
    button->setOnClick(
        [](engine::Node*, XFTouchEvent*) { engine::Director::getInstance()->replaceScene(CGMovie::createScene()); });
    addChild(button, 7);
    caption("Intro video", 1180, 618);
}

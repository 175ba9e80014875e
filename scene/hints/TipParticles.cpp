#include "scene/hints/TipParticles.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/ParticleSystem.h"

using namespace engine;

TipParticles* TipParticles::create(const char* file) {
    return engine::createAutoreleasedWith(new TipParticles(),
                                          [&](TipParticles* object) { return object->initTip(file); });
}

bool TipParticles::initTip(const char* file) {
    if (!initWithFile(kImage, true)) return false;
    ParticleSystemQuad* particles = ParticleSystemQuad::create(file ? file : kDefaultParticle);
    if (!particles) return false;
    const Size size = getContentSize();
    particles->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(particles);
    setVisible(false);
    return true;
}

void TipParticles::playTipRapeat(const Vec2& world) {
    stopAllActions();
    setPositionWorld(world);
    setVisible(true);
}

void TipParticles::playTipDelay(const Vec2& world, float delay) {
    stopAllActions();
    runAction(Sequence::create({Delay::create(delay), CallFunction::create([this, world] {
                                    setPositionWorld(world);
                                    setVisible(true);
                                })}));
}

void TipParticles::stopTipAni() {
    setVisible(false);
    stopAllActions();
}

void TipParticles::onEnter() { Node::onEnter(); }

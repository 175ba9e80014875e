// Particle systems of XFUtils, played on a node.
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "framework/bridge/XFLog.h"
#include "framework/bridge/XFUtils.h"
#include "framework/touch/XFBase.h"

using engine::Node;
using engine::ParticleSystemQuad;
using engine::Vec2;

// Answers null, with a line in the log, when there is no parent or the file gives no particle
// system. With atCentre set, position is ignored.
ParticleSystemQuad* XFUtils::playParticle(const std::string& file, Node* parent, int z, bool autoRemove, bool atCentre,
                                          const Vec2& position, float scale, float rotation) {
    if (!parent) {
        xflog::logLine("playParticle", "no parent");
        return nullptr;
    }
    ParticleSystemQuad* particle = ParticleSystemQuad::create(file);
    if (!particle) {
        xflog::logLine("playParticle", file);
        return nullptr;
    }
    particle->setAutoRemoveOnFinish(autoRemove);
    if (atCentre) {
        // The content rect of an XFBase brings its own origin, so its middle is used. Any other
        // node is measured from (0, 0), so a size of 200 by 100 puts the particles at (100, 50).
        if (auto* base = dynamic_cast<XFBase*>(parent)) {
            const engine::Rect r = base->getContentRectInNode();
            particle->setPosition(Vec2(r.getMidX(), r.getMidY()));
        } else {
            const engine::Size& size = parent->getContentSize();
            particle->setPosition(Vec2(size.width / 2, size.height / 2));
        }
    } else {
        particle->setPosition(position);
    }
    particle->setScale(scale);
    particle->setRotation(rotation);
    parent->addChild(particle, z, file);
    return particle;
}

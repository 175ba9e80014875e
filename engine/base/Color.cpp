/*
 * Defines the shared colour and blend constants; each blend pair gives the source factor, then the
 * destination factor.
 */
#include "engine/base/Color.h"

namespace engine {

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::GRAY{166, 166, 166};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4B Color4B::TRANSPARENT{0, 0, 0, 0};
// Premultiplied colours already contain their alpha, so the source factor is one; kGL_SRC_ALPHA
// here would apply alpha twice and darken translucent edges.
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{kGL_ONE, kGL_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{kGL_SRC_ALPHA, kGL_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE{kGL_SRC_ALPHA, kGL_ONE};
const BlendFunc BlendFunc::DISABLE{kGL_ONE, kGL_ZERO};

}  // namespace engine

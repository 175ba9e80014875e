/*
 * Limits the drawing of child nodes to the shape another node draws, or to everything outside it,
 * using one stencil bit per nesting level. visit() queues beginStencil, the stencil's draws,
 * endStencil, the children's draws and endClipping, which must later run in that order. GL state
 * read in beginStencil waits on m_saved until endClipping pops it, and s_layer, shared by all
 * clipping nodes, tracks the open levels. The stencil node is kept apart from the children, so
 * enter and exit events are forwarded to it here.
 */
#include "engine/scene/ClippingNode.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
const char* kTag = "ClippingNode";
constexpr int kMaxLevels = 8;

// The deepest stencil bit in use by open clipping levels at execution time (-1: none).
int s_layer = -1;

void collectSprites(Node* node, std::vector<Sprite*>& out) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) out.push_back(sprite);
    for (Node* child : node->getChildren()) collectSprites(child, out);
}
}  // namespace

ClippingNode* ClippingNode::create() { return createAutoreleased<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    if (!node->init(stencil)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == m_stencil.get()) return;
    // The old stencil exits while m_stencil still holds it, since the assignment may drop its last
    // reference. The new one is given the enter events it missed if this node is already running.
    if (m_stencil && m_running) {
        m_stencil->onExitTransitionDidStart();
        m_stencil->onExit();
    }
    m_stencil = stencil;
    if (m_stencil && m_running) {
        m_stencil->onEnter();
        if (m_enterTransitionFinished) m_stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::setAlphaThreshold(float threshold) { m_alphaThreshold = std::min(1.f, std::max(0.f, threshold)); }

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil) m_stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (m_stencil) m_stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (m_stencil) m_stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (m_stencil) m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!m_visible) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    // Without a stencil there is no shape: normal clipping shows nothing, inverted clipping shows
    // the children unclipped.
    if (!m_stencil) {
        if (m_inverted) visitChildren(renderer, flags);
        return;
    }
    // The commands run after visit() returns; the captured reference keeps this node alive until
    // then.
    RefPtr<ClippingNode> self(this);
    renderer->addCustom(m_globalZOrder, [self] { self->beginStencil(); });
    visitStencil(renderer, flags);
    renderer->addCustom(m_globalZOrder, [self] { self->endStencil(); });
    visitChildren(renderer, flags);
    renderer->addCustom(m_globalZOrder, [self] { self->endClipping(); });
}

void ClippingNode::visitStencil(Renderer* renderer, uint32_t flags) {
    Director* director = Director::getInstance();
    director->pushMatrix(MatrixStack::ModelView);
    director->loadMatrix(MatrixStack::ModelView, m_modelViewTransform);
    // At 1 no alpha test is put in, and sprites mark the stencil with whatever their own programs
    // draw.
    if (m_alphaThreshold >= 1) {
        m_stencil->visit(renderer, m_modelViewTransform, flags);
    } else {
        // The stencil pass of sprites discards texels at or below the threshold; the sprites get
        // their own programs back once their draws are queued (the queue keeps the state used).
        std::vector<Sprite*> sprites;
        collectSprites(m_stencil.get(), sprites);
        std::vector<RefPtr<ProgramState>> previous;
        previous.reserve(sprites.size());
        ProgramState* alphaTest = ProgramState::forProgram(programs::kPositionTextureColorAlphaTestNoMvp);
        if (alphaTest) alphaTest->setUniformFloat("u_alphaThreshold", m_alphaThreshold);
        for (Sprite* sprite : sprites) {
            previous.emplace_back(sprite->getProgramState());
            if (alphaTest) sprite->setProgramState(alphaTest);
        }
        m_stencil->visit(renderer, m_modelViewTransform, flags);
        for (size_t i = 0; i < sprites.size(); ++i) sprites[i]->setProgramState(previous[i].get());
    }
    director->popMatrix(MatrixStack::ModelView);
}

void ClippingNode::visitChildren(Renderer* renderer, uint32_t flags) {
    Director* director = Director::getInstance();
    director->pushMatrix(MatrixStack::ModelView);
    director->loadMatrix(MatrixStack::ModelView, m_modelViewTransform);
    sortAllChildren();
    // The copy holds references, so a visit may change the child list without upsetting the loop,
    // and the parent test skips children removed meanwhile. With local z orders -1, 0 and 2, the
    // first is visited before this node's draw() and the others after it.
    const std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        if (children[i]->getParent() == this) children[i]->visit(renderer, m_modelViewTransform, flags);
    draw(renderer, m_modelViewTransform, flags);
    for (; i < children.size(); ++i)
        if (children[i]->getParent() == this) children[i]->visit(renderer, m_modelViewTransform, flags);
    director->popMatrix(MatrixStack::ModelView);
}

void ClippingNode::beginStencil() {
    Saved s{};
    glGetBooleanv(GL_COLOR_WRITEMASK, s.colorMask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
    // The stencil pass never reaches the colour buffer, whether or not it reaches the stencil.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);

    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    // With 8 stencil bits, levels 0 to 7 are active and a ninth is not. An inactive level leaves
    // s_layer alone but still pushes its record, so that endStencil and endClipping stay in step
    // with it.
    s.layer = s_layer + 1;
    s.active = s.layer < std::min<int>(bits, kMaxLevels);
    if (!s.active) {
        if (!m_loggedUnclipped) {
            m_loggedUnclipped = true;
            if (bits <= 0)
                log(kLogWarn, kTag, "the target has no stencil buffer: drawing unclipped");
            else
                logf(kLogWarn, kTag, "clipping nested deeper than %d levels: drawing unclipped",
                     std::min<int>(bits, kMaxLevels));
        }
        m_saved.push_back(s);
        return;
    }
    s.testWasOn = glIsEnabled(GL_STENCIL_TEST) == GL_TRUE;
    glGetIntegerv(GL_STENCIL_FUNC, &s.func);
    glGetIntegerv(GL_STENCIL_REF, &s.ref);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &s.valueMask);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &s.writeMask);
    glGetIntegerv(GL_STENCIL_FAIL, &s.fail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &s.zfail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &s.zpass);
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &s.clearValue);
    m_saved.push_back(s);
    s_layer = s.layer;

    // This level's bit ends up 1 where the children may draw: set where the stencil draws, or
    // set everywhere first and cleared where it draws when inverted.
    const GLuint bit = 1u << s.layer;
    glEnable(GL_STENCIL_TEST);
    // glClear obeys the stencil write mask, so the clear touches this level's bit and leaves those
    // of enclosing levels.
    glStencilMask(bit);
    glClearStencil(m_inverted ? static_cast<GLint>(bit) : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    // GL_NEVER fails every fragment, so the first stencil operation does the writing: at layer 2
    // the bit is 4, which REPLACE sets and ZERO clears. Enclosing levels are not tested here;
    // endStencil brings them in.
    glStencilFunc(GL_NEVER, static_cast<GLint>(bit), bit);
    glStencilOp(m_inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
}

void ClippingNode::endStencil() {
    if (m_saved.empty()) return;
    const Saved& s = m_saved.back();
    // The masks come back before the active check, since beginStencil turned them off for inactive
    // levels too.
    glColorMask(s.colorMask[0], s.colorMask[1], s.colorMask[2], s.colorMask[3]);
    glDepthMask(s.depthMask);
    if (!s.active) return;
    // Children draw where this level's bit and every enclosing level's are set.
    const GLuint levels = (2u << s.layer) - 1;
    glStencilFunc(GL_EQUAL, static_cast<GLint>(levels), levels);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // Keeps the children from altering the bits they are tested against; a nested active level
    // sets its own write mask and puts this 0 back when it ends.
    glStencilMask(0);
}

void ClippingNode::endClipping() {
    if (m_saved.empty()) return;
    const Saved s = m_saved.back();
    m_saved.pop_back();
    if (!s.active) return;
    // For a nested level the saved values are the enclosing level's test, so whatever draws next
    // is clipped by that level again.
    glStencilFunc(static_cast<GLenum>(s.func), s.ref, static_cast<GLuint>(s.valueMask));
    glStencilOp(static_cast<GLenum>(s.fail), static_cast<GLenum>(s.zfail), static_cast<GLenum>(s.zpass));
    glStencilMask(static_cast<GLuint>(s.writeMask));
    glClearStencil(s.clearValue);
    if (!s.testWasOn) glDisable(GL_STENCIL_TEST);
    s_layer = s.layer - 1;
}

}  // namespace engine

/*
 * Wires a director to the shared renderer through two hooks, one run each frame and one on purge.
 * In a frame the default target and projection are registered first, then bound and cleared, and
 * the queued commands are executed last.
 */
#include "engine/render/FrameRenderer.h"

#include <GLES2/gl2.h>

#include "engine/director/Director.h"
#include "engine/platform/View.h"
#include "engine/render/GLState.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

void attachFrameRenderer(Director* director, uint32_t screenFramebuffer) {
    if (!director) return;
    Renderer* renderer = Renderer::getInstance();
    director->setRenderer(renderer);
    // The hook keeps bare pointers, so both objects must outlive it. Without a view the target
    // registered before stays in use.
    director->setRenderHook([director, renderer, screenFramebuffer](Node*) {
        if (View* view = director->getOpenGLView()) {
            int box[4];
            snapToPixels(view->getViewportRect(), box);
            gl::setDefaultTarget(screenFramebuffer, box[0], box[1], box[2], box[3]);
        }
        gl::setDefaultProjection(director->getMatrix(MatrixStack::Projection));
        gl::bindDefaultTarget();
        // A scissor box left enabled would limit glClear to its area.
        glDisable(GL_SCISSOR_TEST);
        if (renderer->isScreenDrawing()) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        renderer->resetCounters();
        renderer->render();
    });
    static int s_purgeHook = 0;
    static Director* s_purgeDirector = nullptr;
    if (s_purgeDirector == director && s_purgeHook) director->removePurgeHook(s_purgeHook);
    s_purgeHook = director->addPurgeHook([] { TextureCache::getInstance().removeUnused(); });
    s_purgeDirector = director;
}

}  // namespace engine

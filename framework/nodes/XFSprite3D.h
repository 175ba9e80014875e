// XFSprite3D: a model node (the engine's Sprite3D) with the XFBase behaviour. A touch hits it when
// the ray through the touch point, cast by its camera (or the default camera), meets its touch
// box in world space: a custom box, or the union of its visible meshes' boxes. It plays model
// animations as actions and can draw its touch box as twelve green debug lines (DrawNode3D).
// Image loading and the file-suffix variants mean nothing for a model and do nothing; content
// rectangles come from the model's box.
// Relies on engine/scene (Sprite3D, Camera, AABB, Ray), engine/actions (ModelAnimation, Repeat),
// XFBase and DrawNode3D. GL thread only.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Sprite3D.h"
#include "framework/touch/XFBase.h"

namespace engine {
class Action;
class Touch;
}  // namespace engine

class DrawNode3D;

class XFSprite3D : public engine::Sprite3D, public XFBase {
public:
    // Autoreleased; null when the model does not load (logged by the engine). The camera (may be
    // null: the default camera is then used for touches) is retained.
    static XFSprite3D* create(const std::string& modelFile, engine::Camera* camera);
    static XFSprite3D* create(const std::string& modelFile, const std::string& textureFile, engine::Camera* camera);

    XFSprite3D();
    ~XFSprite3D() override;

    int getXFInstanceType() const override { return kXFTypeSprite3D; }

    const std::string& getModelFileName() const { return m_modelFile; }
    const std::string& getModelTextureFileName() const { return m_textureFile; }
    // The model's box in model space as loaded (all meshes).
    const engine::AABB& getModelBox() const { return m_modelBox; }
    // The size of that box (x, y, z extents).
    engine::Vec3 getModelBoxSize() const;

    // Retains the new camera and releases the old one; null falls back to the default camera.
    void setCamera3d(engine::Camera* camera) { m_camera = camera; }
    engine::Camera* getCamera3d() const { return m_camera.get(); }

    // ---- touch box (model space)
    void setCustomizeTouchAABB(const engine::AABB& box);
    void cancelCustomizeTouchAABB() { m_customBoxOn = false; }
    bool hasCustomizeTouchAABB() const { return m_customBoxOn; }
    // The custom box when set, else the union of the visible meshes' boxes.
    engine::AABB getTouchAABB() const;
    // The ray through the touch point meets the touch box in world space.
    bool containsTouchLocation(engine::Touch* touch) override;

    // ---- animation
    // Plays the animation `name` of animationFile (the model file when empty) from `from` seconds
    // for `duration` seconds, `repeats` times, or for ever when repeats is below 1; with
    // stopOthers every running action of the node stops first. Answers the running action (owned
    // by the action manager), or null (logged) when the file does not exist.
    engine::Action* playAnimation(const std::string& animationFile, const std::string& name, float from, float duration,
                                  int repeats, bool stopOthers);
    // The model's own animation.
    engine::Action* playAnimation(float from, float duration, int repeats, bool stopOthers);

    // ---- debug lines
    // On: a DrawNode3D child redrawn every frame with the touch box's twelve edges in green.
    // Off: the child is removed.
    void setDebugDrawEnabled(bool enabled);
    bool isDebugDrawEnabled() const { return m_debugDraw != nullptr; }
    DrawNode3D* getDebugDrawNode() const { return m_debugDraw; }

    // ---- XFBase for a model
    void loadSpriteTexture(bool) override {}
    void unloadSpriteTexture() override {}
    void loadSpriteTextureAddSuffix(const std::string&, const std::string&, bool) override {}
    void loadSpriteTextureRemoveSuffix(const std::string&, bool) override {}
    // The model box's x and y extents.
    engine::Rect getContentRectInNode() override;
    engine::Rect getContentRectInWorld() override;
    engine::Size getContentScaleSize() override;
    // A new model from the same files and camera with the framework properties, custom box,
    // colour and opacity, and the children cloned. Null when the files no longer load.
    XFBase* clone(bool withCallbacks, bool clonePlainNodes) override;

    // ---- engine hooks
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    bool initWith(const std::string& modelFile, const std::string& textureFile, engine::Camera* camera);
    void redrawDebugBox();

    std::string m_modelFile;
    std::string m_textureFile;
    engine::AABB m_modelBox;
    engine::RefPtr<engine::Camera> m_camera;
    engine::AABB m_customBox;
    bool m_customBoxOn = false;
    DrawNode3D* m_debugDraw = nullptr;  // a child while set
};

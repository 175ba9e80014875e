// PrincessBulk: the eye-follow layer of a scene. It turns up to two pupils (framework sprites)
// toward the finger: each pupil has a target within a largest offset of its rest position (its
// XFBase saved position), and every frame while following it moves a tenth of the remaining way
// to its target, so the pupils ease toward the finger and, after endEyeFollow, back home.
// Relies on framework/XFLayer and XFSprite. GL thread only.
//
// The pupils are held (retained) by the layer; the per-frame update runs while the layer is in
// the running scene (from its entering transition's end to its exit).
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "framework/nodes/XFLayer.h"

class XFSprite;
class XFTouchEvent;

class PrincessBulk : public XFLayer {
public:
    // Finger distance at which a pupil reaches its largest offset.
    static constexpr float kFollowRadius = 300.0f;
    // Share of the remaining way a pupil moves each frame.
    static constexpr float kFollowStep = 0.1f;

    // Autoreleased, or null when the layer cannot be initialised.
    static PrincessBulk* create();

    // The pupils become the non-null ones of left and right (in that order), each aimed at its
    // rest position; `largestOffset` is how far from rest a pupil may go.
    void setEyeSprite(XFSprite* left, XFSprite* right, float largestOffset);
    // Starts following and aims the pupils at the touch. Nothing for a null event or touch.
    void setEyeFollowPos(XFTouchEvent* event);
    // Aims the pupils at the touch, following or not. Nothing for a null event or touch.
    void setEyeBonePosition(XFTouchEvent* event);
    // Aims at a world point (what the two touch forms do with the touch's location).
    void aimAtWorldPoint(const engine::Vec2& world);
    // Every target back to its pupil's rest position; following stays on so the pupils glide home.
    void endEyeFollow();

    bool isFollowing() const { return m_following; }
    float getLargestOffset() const { return m_largestOffset; }
    size_t getPupilCount() const { return m_pupils.size(); }
    // The target of pupil i in its parent's space; (0, 0) for an index out of range.
    engine::Vec2 getTarget(size_t i) const;

    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

private:
    bool m_following = false;
    std::vector<engine::RefPtr<XFSprite>> m_pupils;
    std::vector<engine::Vec2> m_targets;
    float m_radius = kFollowRadius;
    float m_largestOffset = 10.0f;
};

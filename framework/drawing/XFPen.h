// XFPen: the framework's brush. It stamps copies of one brush image (XFPenSprite) along lines,
// cubic and quadratic Bezier curves and smoothed polylines into whatever render texture is open,
// with the brush's look (colour, opacity, size, rotation, blend function) and per-stamp variations
// (random or ramped colours, random or stroke-following rotation, random size). XFPenDouble carries
// a second pen and stamps both, each into its own render texture during a stroke.
// Stamps go every draw step along straight lines from the last stamp, so a stroke made of many
// short moves keeps an even spacing.
// Relies on engine/scene (Node, Sprite), engine/render (Renderer, GLState, Program, RenderTexture),
// XFCanvas's class-wide queue mode and XFUtils (random integers). GL thread only.
//
// What a pen expects of its caller: a render texture is open (begun) while it stamps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

namespace engine {
class RenderTexture;
class Texture;
}  // namespace engine

// One stamp of a pen. In queue mode it draws as an engine sprite (queued); in immediate mode it
// draws at once with direct GL calls through the model-view-projection program, so it lands in
// the render texture that is open on GL right now.
class XFPenSprite : public engine::Sprite {
public:
    // Autoreleased; null when the sprite cannot be made from the file or texture. The program is
    // chosen from the queue mode in force now.
    static XFPenSprite* create(const std::string& file);
    static XFPenSprite* createWithTexture(engine::Texture* texture);

    ~XFPenSprite() override;
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

private:
    void chooseProgram();
};

class XFPen : public engine::Node {
public:
    // Autoreleased; null (one log line) when the brush image cannot be loaded.
    static XFPen* create(const char* file);
    XFPen();
    ~XFPen() override;
    bool init(const char* file);

    // ---- look of the stamps (setters reach every stamp sprite, getters read the main one)
    void setPenColor(const engine::Color3B& color);
    engine::Color3B getPenColor() const;
    void setPenOpacity(uint8_t opacity);
    uint8_t getPenOpacity() const;
    void setPenRotate(float degrees);
    float getPenRotation() const;
    void setPenBlendMode(const engine::BlendFunc& blend);
    engine::BlendFunc getPenBlendMode() const;
    // On: (GL_ZERO, GL_ONE_MINUS_SRC_ALPHA), each stamp removes what lies under it in proportion
    // to its alpha. Off: (GL_ONE, GL_ONE_MINUS_SRC_ALPHA).
    void setPenEraserMode(bool eraser);
    // Minimum = maximum = the size, and every stamp's scale.
    virtual void setPenSize(float size);
    virtual float getPenSize() const;
    // Each stamp takes a scale in [min, max) when they differ; equal values: setPenSize(min).
    void setRandomPenSize(float minSize, float maxSize);
    float getPenMinSize() const { return m_minSize; }
    float getPenMaxSize() const { return m_maxSize; }
    // The larger scaled side of the brush, truncated.
    int getPenTextureSize() const;
    void setAntiAliasTexParameters();
    const std::string& getPenImageFileName() const { return m_fileName; }

    // ---- spacing and variations
    // Values of 0 or below are ignored.
    virtual void setDrawStep(int step);
    int getDrawStep() const { return m_drawStep; }
    void setPenAutoRotate(bool on) { m_autoRotate = on; }
    bool isPenAutoRotate() const { return m_autoRotate; }
    // Each stamp turns by a whole number of degrees in (-range, range]; range must be at least 1
    // (a range below 1 rotates nothing).
    void setRandomPenRotate(bool on, int range);
    void setPenColorArray(const std::vector<engine::Color3B>& colors);
    void setRandomPenColorEveryPoint(bool on) { m_randomColorEveryPoint = on; }
    bool isRandomPenColorEveryPoint() const { return m_randomColorEveryPoint; }
    // Stores both; when on, starts the ramp at a random place.
    void setSmoothPenColorEveryPoint(bool on, int stepsPerColour);
    bool isSmoothPenColorEveryPoint() const { return m_smoothColorEveryPoint; }
    void randomSmoothPenColor();
    // The next colour of the ramp through the colour list (white for an empty list).
    engine::Color3B getNextSmoothPenColor();
    // Moves the ramp to (index, step), normalising a step outside the steps per colour, and sets
    // the pen colour to that place's colour. Needs a non-empty list (nothing happens otherwise).
    void setSmoothPenColor(int64_t index, int64_t step);
    int getSmoothPenColorIndex() const { return m_smoothIndex; }
    int getSmoothPenColorStep() const { return m_smoothStep; }
    // A random entry of the colour list, or a random colour without a list.
    engine::Color3B getPenRandomColor();
    virtual void randomPenColor();
    virtual void backupPenColor();
    virtual void restorePenColor();

    // ---- drawing
    // One drawing batch of the pen (nesting allowed); during a stroke with a continuous-line
    // render texture set, the batch opens and closes that texture.
    void beginDraw();
    void endDraw();
    virtual void beginDrawContinuousLine();
    virtual void endDrawContinuousLine();
    bool isDrawContinuousLine() const { return m_drawingContinuousLine; }
    virtual void drawLine(const engine::Vec2& from, const engine::Vec2& to);
    virtual void drawBezier(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2,
                            const engine::Vec2& p3);
    virtual void drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& control, const engine::Vec2& p2);
    // A smooth curve through the points; tension 0 chooses it per corner. A list whose first and
    // last points are equal is drawn closed.
    virtual void drawSmoothLine(const std::vector<engine::Vec2>& points, float tension);
    // Not owned; the caller keeps it alive while it is set.
    void setDrawContinuousLineRender(engine::RenderTexture* render) { m_continuousRender = render; }
    engine::RenderTexture* getDrawContinuousLineRender() const { return m_continuousRender; }
    void resetBatchIndex() { m_batchIndex = -1; }
    virtual bool isDoublePen() const { return false; }
    // A new pen from the same brush with the same size range, colour, opacity, rotation, blend
    // function and draw step; null when it cannot be made.
    virtual XFPen* clone();

    // The incoming (out[0]) and outgoing (out[1]) control points of p1 between p0 and p2; tension
    // 0 chooses it from the corner's angle.
    static void computeControlPoint(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2,
                                    engine::Vec2 out[2], float tension);
    // The tension chosen for a corner of `degrees` (0 straight back, 180 a straight line).
    static float tensionForAngle(float degrees);

    // Draws nothing itself: stamps are drawn straight into the open render texture.
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

    XFPenSprite* getMainStampSprite() const { return m_mainSprite; }
    size_t getStampSpriteCount() const { return m_stampSprites.size(); }

protected:
    void beginDrawStep();
    void endDrawStep();
    // Stamps a segment; false when it was too short to count (see the source).
    bool drawLineSegment(const engine::Vec2& from, const engine::Vec2& to);
    void drawBezierSegments(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2,
                            const engine::Vec2& p3);
    // One stamp at `position`; auto rotation follows the direction from `previous` to `next`.
    virtual void visitSprite(const engine::Vec2& position, const engine::Vec2& previous, const engine::Vec2& next);
    engine::Color3B rampColor(int index, int step) const;

    std::string m_fileName;
    XFPenSprite* m_mainSprite = nullptr;  // also m_stampSprites[0]
    std::vector<engine::RefPtr<XFPenSprite>> m_stampSprites;
    int m_batchIndex = -1;
    engine::Vec2 m_lastStampPoint;
    bool m_firstStamp = false;
    int m_drawStep = 1;
    int m_drawDepth = 0;
    bool m_randomColorEveryPoint = false;
    std::vector<engine::Color3B> m_colors;
    bool m_smoothColorEveryPoint = false;
    int m_smoothStepsPerColor = 1;
    int m_smoothIndex = 0;
    int m_smoothStep = 0;
    engine::Color3B m_backupColor = engine::Color3B::BLACK;
    int m_backupSmoothIndex = 0, m_backupSmoothStep = 0;
    bool m_drawingContinuousLine = false;
    engine::RenderTexture* m_continuousRender = nullptr;
    bool m_randomRotate = false;
    int m_randomRotateRange = 0;
    bool m_autoRotate = false;
    bool m_autoRotateFirstPending = false;
    float m_minSize = 1, m_maxSize = 1;
};

// A pen with a second pen (its child at local z 1) that stamps the same shapes at once.
class XFPenDouble : public XFPen {
public:
    // Null when either brush cannot be loaded.
    static XFPenDouble* create(const char* file, uint8_t opacity, const char* secondFile);

    XFPen* getSecondPen() const { return m_second; }
    // The own continuous-line texture becomes a and the second pen's b.
    void setPenRender(engine::RenderTexture* a, engine::RenderTexture* b);

    void beginDrawContinuousLine() override;
    void endDrawContinuousLine() override;
    void drawLine(const engine::Vec2& from, const engine::Vec2& to) override;
    void drawBezier(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2,
                    const engine::Vec2& p3) override;
    void drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& control, const engine::Vec2& p2) override;
    void setPenSize(float size) override;
    float getPenSize() const override;
    void setDrawStep(int step) override;
    bool isDoublePen() const override { return true; }

private:
    XFPen* m_second = nullptr;  // child
};

// XFPenHue: a framework pen whose stamps are SpriteWithHue sprites, so that a stroke can change
// colour as it goes: the hue steps forward while the user keeps drawing, optionally kept inside
// or outside a band of hues. Relies on XFPen (stroke state, stamp spacing), SpriteWithHue,
// XFUtils (tap debouncing, random integers) and the sound controller. GL thread only.
//
// A hue step of 0, or of a multiple of 360, is refused (it could never leave the excluded band),
// and the search for a hue outside the band gives up after 360 steps, keeping the current hue.
#pragma once

#include <functional>
#include <string>

#include "framework/drawing/XFPen.h"

class SpriteWithHue;

// Which totals (start hue angle + hue, degrees) addPenHue skips.
enum PenColorHueType {
    kPenHueExcludeBand = 0,  // 70 to 275 excluded
    kPenHueOnlyBand = 1,     // only strictly between 70 and 275 allowed
    kPenHueAny = 2,
};

class XFPenHue : public XFPen {
public:
    static constexpr int kMaxHueSteps = 360;
    using DrawingCallback = std::function<void(engine::Node*)>;

    // Autoreleased; null (logged) when the brush or the hue shader cannot be loaded.
    static XFPenHue* create(const std::string& file);
    bool initHue(const std::string& file);

    virtual int getEachchangeNum() const { return m_eachChange; }
    virtual void setEachchangeNum(int n) { m_eachChange = n; }
    virtual bool getAutoAddHueEachDraw() const { return m_autoAddHue; }
    virtual void setAutoAddHueEachDraw(bool on) { m_autoAddHue = on; }
    virtual int getPenIndex() const { return m_penIndex; }
    virtual void setPenIndex(int index) { m_penIndex = index; }
    virtual int getHueChangeAble() const { return m_hueChangeAble; }
    virtual void setHueChangeAble(int on) { m_hueChangeAble = on; }
    virtual PenColorHueType getPenHueType() const { return m_hueType; }
    virtual void setPenHueType(PenColorHueType type) { m_hueType = type; }
    virtual bool getPlaySoundWhenMoving() const { return m_playSound; }
    virtual void setPlaySoundWhenMoving(bool on) { m_playSound = on; }
    // After a line with more than 4 stamps inside the parent's rectangle, with auto-add on and
    // at most once per 500 ms: addPenHue(10). Then the drawing callback.
    virtual void doEventDrawingCallBack();

    void drawLine(const engine::Vec2& from, const engine::Vec2& to) override;
    // A new hue pen from the same image with the same size, size range, index, colour, opacity,
    // rotation, blend and draw step; null when it cannot be made.
    XFPen* clone() override;

    // Steps the hue by delta degrees until the total leaves the excluded band (see the top).
    void addPenHue(float delta);
    // h when 0 < h < 360, else 0; every stamp takes it.
    void setPenHue(float degrees);
    float getPenHue() const { return m_hue; }
    static float ConvertHueAngleToHue(float degrees);
    // Also picks the band: type 1 when 70 <= a <= 275, else type 0.
    void setStartHueAngle(float degrees);
    float getStartHueAngle() const { return m_startHueAngle; }
    void setOnDrawingCallBack(DrawingCallback callback) { m_onDrawing = std::move(callback); }
    SpriteWithHue* getTemplateStamp() const { return m_template; }

protected:
    // One hue stamp (see the source for the steps).
    void visitSprite(const engine::Vec2& position, const engine::Vec2& previous, const engine::Vec2& next) override;

private:
    bool excluded(float total) const;
    void applyHue();

    float m_hue = 0;
    SpriteWithHue* m_template = nullptr;  // m_stampSprites[0]
    DrawingCallback m_onDrawing;
    int m_eachChange = 0;
    bool m_autoAddHue = false;
    int m_penIndex = 0;
    int m_hueChangeAble = 1;
    PenColorHueType m_hueType = kPenHueAny;
    bool m_playSound = false;
    float m_startHueAngle = 0;
};

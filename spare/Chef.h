// Chef: the main character as the girl (model 8) or the boy (model 9), dressed item by item on
// the kid skeleton's slots and saying short voice lines by sound key.
// Relies on Model, XFSkeletonAnimation and the sound controller. GL thread only.
#pragma once

#include <string>

#include "spare/Model.h"

class Chef : public Model {
public:
    // As Model::create(int); autoreleased, null on failure.
    static Chef* create(int modelNumber);

    // The sex word of the dress tables: "boy" for model 9, "girl" otherwise.
    std::string getNpcSexIdx() const;
    // "girl" for model 8, "boy" otherwise.
    std::string getKey1String() const;

    // Each slot of the part first shows "<sex>/<folder>/clothes00", then
    // "<sex>/<folder>/<folder>_<i two digits>" when the skeleton has it.
    void changeHat(int i);
    void changeCloth(int i);
    void changeShoes(int i);
    void changeAddtions(int i);
    int getHatIndex() const { return 0; }
    int getClothIndex() const { return 0; }
    int getShoesIndex() const { return 0; }
    bool isDressed(int i) const { return i == getHatIndex() || i == getClothIndex() || i == getShoesIndex(); }
    void saveCurrentCloth() {}

    void stopAllAni();
    // "aniIdle" once, then at every completion on track 0 a random pick of "aniSpecial01"
    // (r <= 0.15), "aniSpecial02" (r <= 0.3) or "aniIdle".
    void playAniIdleFront();
    void playAniIdleBack() { playAniIdle(); }
    void resetTimeScale();

    // Voice lines (the keys have no rows in the sound table, so they are silent).
    void sayNameEffect();
    void sayHelloEffect();
    void sayHappyEffect();
    void sayHiEffect();
    void sayClothEffect();
    void sayInEffect();

    void onEnterTransitionDidFinish() override;

private:
    enum Part { kHat, kCloth, kShoes, kAdditions };
    void dress(Part part, int i);
    void say(const std::string& key);
};

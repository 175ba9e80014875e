/*
 * Dresses the character by writing attachments into skeleton slots and drives its idle animation
 * and voice lines. The change methods go through one routine that picks a table by sex and part,
 * then walks its slot and folder pairs. The idle animation keeps itself going through a completion
 * listener on the skeleton, which stopAllAni takes away again. Dressing and animation calls do
 * nothing while there is no skeleton.
 */
#include "spare/Chef.h"

#include <cstdio>
#include <vector>

#include "engine/base/Random.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "services/Common.h"

namespace {
// The folder serves both as directory and as the stem of the picture name. It is separate from the
// slot so that two slots can share pictures, as "arml3" and "arml32" do.
struct Pair {
    const char* slot;
    const char* folder;
};
using Pairs = std::vector<Pair>;

// The dress tables: per part, the boy's and the girl's (slot, attachment folder) pairs.
const Pairs kBoyDress[] = {
    {{"hand", "hand"}},
    {{"bodyh", "bodyh"},
     {"bodys", "bodys"},
     {"arml1", "arml1"},
     {"arml2", "arml2"},
     {"armr1", "armr1"},
     {"armr2", "armr2"},
     {"legl", "legl"},
     {"legl2", "legl2"},
     {"legr", "legr"}},
    {{"shoel", "shoel"}, {"shoel2", "shoel2"}, {"shoer", "shoer"}},
    {{"bag", "bag"},
     {"chibang", "chibang"},
     {"arml3", "arml3"},
     {"arml32", "arml3"},
     {"armr3", "armr3"},
     {"face", "face"}},
};
// Indexed by Part, so the four rows must stay in the order hat, cloth, shoes, additions, here and
// in the boy's table.
const Pairs kGirlDress[] = {
    {{"hand", "hand"}, {"tour", "tour"}, {"toul", "toul"}},
    {{"bodyh", "bodyh"},
     {"bodys", "bodys"},
     {"bodyx", "bodyx"},
     {"arml1", "arml1"},
     {"arml2", "armr1"},
     {"armr1", "armr1"},
     {"armr2", "arml1"},
     {"legl", "legl"},
     {"legl2", "legl2"},
     {"legr", "legr"}},
    {{"shoel", "shoel"}, {"shoel2", "shoel2"}, {"shoer", "shoer"}},
    {{"bag", "bag"},
     {"chibang", "chibang"},
     {"arml3", "arml3"},
     {"arml32", "arml3"},
     {"armr3", "armr3"},
     {"face", "face"},
     {"tour2", "tour"},
     {"toul2", "toul"}},
};
}  // namespace

Chef* Chef::create(int modelNumber) { return engine::createAutoreleased<Chef>(modelNumber); }

std::string Chef::getNpcSexIdx() const { return m_modelNumber == kBoy ? "boy" : "girl"; }

// Differs from getNpcSexIdx for models other than 8 and 9: model 5 is "boy" here but "girl" there.
std::string Chef::getKey1String() const { return m_modelNumber == kGirl ? "girl" : "boy"; }

void Chef::dress(Part part, int i) {
    if (!m_skeleton) return;
    const std::string sex = getNpcSexIdx();
    const Pairs& pairs = sex == "boy" ? kBoyDress[part] : kGirlDress[part];
    for (const Pair& p : pairs) {
        char item[96];
        // For the girl, changeShoes(3) gives slot "shoel2" the item "girl/shoel2/shoel2_03". The
        // number is padded to two digits, not cut.
        std::snprintf(item, sizeof item, "%s/%s/%s_%02d", sex.c_str(), p.folder, p.folder, i);
        // An item that lacks a slot's picture leaves that slot showing "clothes00".
        m_skeleton->setAttachment(p.slot, sex + "/" + p.folder + "/clothes00");
        m_skeleton->setAttachment(p.slot, item);
    }
}

void Chef::changeHat(int i) { dress(kHat, i); }
void Chef::changeCloth(int i) { dress(kCloth, i); }
void Chef::changeShoes(int i) { dress(kShoes, i); }
void Chef::changeAddtions(int i) { dress(kAdditions, i); }

void Chef::stopAllAni() {
    if (!m_skeleton) return;
    m_skeleton->stopAllAnimation();
    // Without this, the listener set by playAniIdleFront would stay on the skeleton and start
    // another idle at the next completion on track 0.
    m_skeleton->setCompleteListener(nullptr);
}

void Chef::playAniIdleFront() {
    if (!m_skeleton) return;
    m_skeleton->playAnimation("aniIdle", false, 0);
    m_skeleton->setCompleteListener([this](int track, int) {
        if (track != 0) return;
        // Dividing by 2 to the power 31 maps a draw of 0 to 2147483647 into the range from 0 up to
        // but not including 1. That makes about 15% "aniSpecial01", 15% "aniSpecial02" and 70%
        // "aniIdle"; a draw of 429496730 gives 0.2 and so "aniSpecial02".
        const double r = double(engine::lrand48()) / 2147483648.0;
        const char* next = r <= 0.15 ? "aniSpecial01" : (r <= 0.3 ? "aniSpecial02" : "aniIdle");
        // Played on track 0 again, so its own completion comes back to this listener and the chain
        // goes on.
        m_skeleton->playAnimation(next, false, 0);
    });
}

void Chef::resetTimeScale() {
    if (m_skeleton) m_skeleton->setTimeScale(1.0f);
}

void Chef::say(const std::string& key) { Common::sound.play(key); }
void Chef::sayNameEffect() { say(getNpcSexIdx() + ":name"); }
void Chef::sayHelloEffect() { say(getNpcSexIdx() + ":hello"); }
void Chef::sayHappyEffect() { say(getNpcSexIdx() + ":happy"); }
void Chef::sayHiEffect() { say(getNpcSexIdx() + ":hi"); }
void Chef::sayClothEffect() { say(m_modelNumber == kGirl ? "P031:024" : "P031:022"); }
void Chef::sayInEffect() { say(m_modelNumber == kGirl ? "P031:014" : "P031:017"); }

void Chef::onEnterTransitionDidFinish() { Model::onEnterTransitionDidFinish(); }

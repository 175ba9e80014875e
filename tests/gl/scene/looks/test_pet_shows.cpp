// The groomed look of a shown pet, drawn headless on a small rig that carries the slots of the
// pets: a cat look saved through the game state against its reference image (skin, lenses,
// tattoo, clothes with and without their own image, tail attachment), the poodle's clothes
// fallbacks, the parrot's wing colours (an entry outside the table leaves its wing alone), the
// panda's tattoo skins, the just-finished pet shown as its picture, and the gift decorations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/io/SavedSettings.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/skeleton/XFSkeletonDataCache.h"
#include "gl/engine/render/GLTestSupport.h"
#include "scene/color/HSLSprGenerator.h"
#include "scene/looks/PetShows.h"
#include "services/GameSaveData.h"

using engine::Color4B;
using engine::HeadlessApp;
using engine::RefPtr;

namespace {

// Each test saves a look through GameSaveData, loads the rig with a plain grey page, calls
// PetShows and then reads back what the skeleton or the screen shows. Item pictures are solid
// colours written to a folder on the search path, so one sampled pixel tells which picture a slot
// got. The order matters: pictures and saved look first, then the refresh, then a step that draws
// the frame before pixels are read. The tests on tattoo skins, the finished pet and gifts check
// nodes and names instead of pixels.
const std::string kData = PETSALON_TEST_DATA "/groomed/";

// In the cat and poodle tests each picture has its own colour, much further from the others than
// the tolerance of 2, so a picture landing in the wrong slot fails its sample.
const Color4B kRed(220, 40, 40, 255);
const Color4B kGreen(40, 200, 60, 255);
const Color4B kBlue(40, 60, 220, 255);
const Color4B kYellow(240, 220, 40, 255);
const Color4B kOrange(250, 140, 30, 255);
const Color4B kMagenta(210, 40, 200, 255);
const Color4B kCyan(40, 210, 210, 255);
const Color4B kWing(200, 110, 90, 255);  // mid saturation, so hue shifts show
// What a slot shows as long as no item picture has replaced its region.
const Color4B kPage(128, 128, 128, 255);

// Gives each test its own app, scene, item folder and saved look. The helpers write the pictures,
// build the rig and read the result.
class PetShowsGL : public ::testing::Test {
protected:
    // options() is static because it runs while m_app, the first member, is still being built.
    PetShowsGL() : m_app(options()) {}

    static HeadlessApp::Options options() {
        HeadlessApp::Options o;
        // Frame and design size are equal, so one design unit is one pixel. at() relies on this,
        // and on the height of 64.
        o.frame = engine::Size(96, 64);
        o.design = engine::Size(96, 64);
        o.withGL = true;
        o.referenceFolder = kData;
        return o;
    }

    void SetUp() override {
        ASSERT_TRUE(m_app.hasGL());
        engine::Atlas::setPageTextureHook(nullptr);
        m_items = m_app.writableFolder() + "items/";
        // Lets relative asset paths such as those under kCat resolve to the files that writeImage
        // puts below m_items.
        engine::Files::getInstance().addSearchPath(m_items, true);
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
        m_save = GameSaveData::getInstance();
    }

    void TearDown() override {
        // Drops the saved look, so the next test starts from a new instance. m_save must not be
        // used after this; SetUp fetches it again.
        GameSaveData::destroy();
        XFSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    }

    // A solid image at the asset path, under the test's item folder (or at an absolute path).
    void writeImage(const std::string& path, Color4B c, int w = 8, int h = 8) {
        const std::string full = path[0] == '/' ? path : m_items + path;
        // Item paths are several folders deep, and saving needs the parent folder to exist.
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::vector<uint8_t> bytes;
        // Four bytes a pixel in RGBA order: the default 8 x 8 picture takes 256 bytes.
        for (int i = 0; i < w * h; ++i) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        RefPtr<engine::Image> image = engine::Image::create();
        ASSERT_TRUE(image->initWithRawData(w, h, bytes.data(), false));
        ASSERT_TRUE(image->saveToFile(full));
    }

    // The rig on a grey page, added under `parent` (the scene when null).
    XFSkeletonAnimation* rig(engine::Node* parent = nullptr) {
        // The solid page stands in for pet.png. It is registered under that path only while the
        // skeleton loads, so later requests for the path do not get it.
        RefPtr<engine::Texture> page = RefPtr<engine::Texture>::adopt(testgl::solidTexture(kPage, true, 64, 64));
        XFSkeletonDataCache::_addSlotAttachmentTexture(kData + "pet.png", page.get());
        XFSkeletonAnimation* node = XFSkeletonAnimation::createWithFile(kData + "pet.json", kData + "pet.atlas", 1);
        XFSkeletonDataCache::_removeSlotAttachmentTexture(kData + "pet.png");
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. The caller gets the null and has to stop the test itself.
        EXPECT_TRUE(node);
        if (node) (parent ? parent : m_scene.get())->addChild(node);
        return node;
    }

    // The screen pixel at a point in design units (bottom-left origin).
    Color4B at(float x, float y) { return m_app.pixelAt(static_cast<int>(x), static_cast<int>(64 - y)); }

    // The region name of the slot's shown attachment.
    std::string currentAttachment(XFSkeletonAnimation* node, const std::string& slot) {
        engine::Slot* s = node->getSkeleton()->findSlot(slot);
        // A missing slot and a slot with nothing attached both give an empty string.
        return s && s->attachment() ? s->attachment()->name() : std::string();
    }

    HeadlessApp m_app;
    RefPtr<engine::Scene> m_scene;
    GameSaveData* m_save = nullptr;
    std::string m_items;
};

// Alpha is not compared. The channels are bytes but are subtracted as int, so a negative
// difference does not wrap: 110 against 112 passes at tolerance 2, 110 against 113 does not.
bool near(Color4B a, Color4B b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult sameColor(Color4B actual, Color4B expected, int tolerance = 2) {
    if (near(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    // Without the casts the stream would print the byte channels as characters.
    return ::testing::AssertionFailure() << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ") instead of (" << int(expected.r) << ", " << int(expected.g) << ", "
                                         << int(expected.b) << ")";
}

const std::string kCat = "game/common/cloth/p005/item_p051/";

}  // namespace

TEST_F(PetShowsGL, SavedCatLookMatchesItsReference) {
    writeImage(kCat + "contactlenses03.png", kRed);
    writeImage(kCat + "contactlenses01.png", kGreen);
    writeImage(kCat + "tattoo02.png", kBlue);
    // Item 40 is in neither this folder nor the pack, but for its lower part.
    writeImage(kCat + "cat_cloth40_xia1.png", kOrange);
    writeImage(kCat + "cat_cloth00_shang1.png", kYellow);  // item 40 has no upper part: the fallback
    writeImage(kCat + "cat_head02_hou.png", kMagenta);
    writeImage(kCat + "cat_necklace05.png", kCyan);

    // The eye make-up index is one below its skin number (2 gives "makeup03"), while lens and
    // tattoo numbers are used as saved (3 gives contactlenses03). The flag picks the lens: true is
    // the left one, false the right.
    m_save->setCatYanying(2);
    m_save->setCatMeitong(3, true);
    m_save->setCatMeitong(1, false);
    m_save->setCatTaiji(2);
    // In order: top, head, necklace, tail. The tail has no picture written for it; it is checked
    // by attachment below.
    m_save->setCatClothes({"40", "2", "5", "3"});

    XFSkeletonAnimation* cat = rig();
    ASSERT_TRUE(cat);
    PetShows::refreshPetShows(cat, 5);
    m_app.step();

    EXPECT_EQ(cat->getSkeleton()->skin()->name(), "makeup03");
    // The attachment reports the name of its region, "tall", and not the key it was looked up by.
    EXPECT_EQ(currentAttachment(cat, "cloth/cat_tail00"), "tall") << "the attachment cloth/cat_tail03";
    EXPECT_TRUE(sameColor(at(6, 56), kRed)) << "left lens";
    EXPECT_TRUE(sameColor(at(18, 56), kGreen)) << "right lens";
    EXPECT_TRUE(sameColor(at(30, 56), kBlue)) << "tattoo";
    EXPECT_TRUE(sameColor(at(42, 56), kOrange)) << "top, own image";
    EXPECT_TRUE(sameColor(at(54, 56), kYellow)) << "top, fallback image";
    EXPECT_TRUE(sameColor(at(66, 56), kMagenta)) << "head";
    EXPECT_TRUE(sameColor(at(78, 56), kCyan)) << "necklace";
    // The samples above touch one pixel per slot; the reference also covers shapes, edges and the
    // untouched slots.
    EXPECT_TRUE(m_app.compareReference("cat-look", m_app.screenImage(), 2));
    EXPECT_TRUE(cat->isVisible()) << "not the just-finished pet";
}

TEST_F(PetShowsGL, PoodleClothesFallBackToTheItemOfTheirCategoryNumber) {
    const std::string p = "game/common/cloth/p002/item_p051/";
    // The bag has its own image; head 20 and necklace 30 exist nowhere, so the images numbered
    // by their category (1 and 2) are written over the slots' regions.
    m_save->setPoodleClothes({"0", "20", "30", "0"});
    // The place in the list is the category number, counted from 0: bag 0, head 1, necklace 2,
    // shoes 3. Head "20" therefore falls back to poodle_head01 and necklace "30" to
    // poodle_necklace02.
    writeImage(p + "poodle_bag00.png", kRed);
    writeImage(p + "poodle_head01.png", kBlue);
    writeImage(p + "poodle_necklace02.png", kGreen);

    XFSkeletonAnimation* poodle = rig();
    ASSERT_TRUE(poodle);
    PetShows::refreshPetShows(poodle, 2);
    m_app.step();

    EXPECT_TRUE(sameColor(at(6, 24), kRed)) << "bag";
    EXPECT_TRUE(sameColor(at(18, 24), kBlue)) << "head: pixels of item 1";
    EXPECT_TRUE(sameColor(at(30, 24), kGreen)) << "necklace: pixels of item 2";
    EXPECT_EQ(currentAttachment(poodle, "poodle_shoe_01"), "box") << "the attachment cloth/poodle_shoe00_01";
}

TEST_F(PetShowsGL, ParrotWingsTakeTheirColourFromTheTable) {
    const std::string p = "game/common/cloth/p003/item_p051/";
    // All four wings start from the same colour, so any difference between them comes from the
    // saved index.
    for (int i = 1; i <= 4; ++i) writeImage(p + "parrot_wing_0" + std::to_string(i) + ".png", kWing);

    struct Case {
        std::vector<std::string> saved;
        // (hue, saturation) per wing; a negative hue of -999 means the wing keeps the page.
        float expected[4][2];
    };
    // The first row reads entries 2, 0, 5 and 1 of the table. In the second, 9 and -1 lie outside
    // it, while "x" is read as 0 and so gets the same shift as "0".
    const Case cases[] = {
        {{"2", "0", "5", "1"}, {{180, -17}, {28, 0}, {-37, 0}, {-138, 0}}},
        {{"9", "0", "-1", "x"}, {{-999, 0}, {28, 0}, {-999, 0}, {28, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved[0] + ":" + c.saved[1] + ":" + c.saved[2] + ":" + c.saved[3]);
        // Removes the rig and copies of the previous case, which would otherwise still be drawn at
        // the sampled points.
        m_scene->removeAllChildren();
        m_app.logSink().clear();
        m_save->setParrotYumao(c.saved);
        XFSkeletonAnimation* parrot = rig();
        ASSERT_TRUE(parrot);
        PetShows::refreshPetShows(parrot, 3);
        // The expected copies, side by side above the rig.
        std::vector<XFSprite*> copies;
        for (int i = 0; i < 4; ++i) {
            if (c.expected[i][0] == -999) {
                // The null keeps copies[i] in step with wing i + 1.
                copies.push_back(nullptr);
                continue;
            }
            // The expected colour comes from the same generator, so this checks the table's hue
            // and saturation values and not the colour arithmetic. Picture 01 serves for every
            // wing because the four are identical.
            XFSprite* copy = HSLSprGenerator::getInstance().generateSprbyHS(p + "parrot_wing_01.png", c.expected[i][0],
                                                                            c.expected[i][1], 0);
            ASSERT_TRUE(copy);
            // Same column as the wing it is compared with, 32 units higher. Steps of 12 keep the
            // 8-pixel copies from overlapping.
            copy->setPosition(6 + 12 * i, 40);
            m_scene->addChild(copy);
            copies.push_back(copy);
        }
        m_app.step();
        int outside = 0;
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            const Color4B wing = at(6 + 12 * i, 8);
            if (!copies[i]) {
                ++outside;
                EXPECT_TRUE(sameColor(wing, kPage)) << "left as the skeleton has it";
            } else {
                EXPECT_TRUE(sameColor(wing, at(6 + 12 * i, 40), 1));
                // Guards against a match that means nothing: if no shift were applied at all, wing
                // and copy would still be equal.
                EXPECT_FALSE(near(wing, kWing, 8)) << "shifted";
            }
        }
        // One log line for each index outside the table: 0 in the first case, 2 in the second.
        EXPECT_EQ(static_cast<int>(m_app.logLines("XFUtils").size()), outside);
    }
}

TEST_F(PetShowsGL, PandaTattooIndexGivesTheSkinNumber) {
    // The skin number does not follow the index: 1 gives 6 and 2 gives 5. The out-of-range values
    // -1 and 6 give skin 1, as 0 does.
    const int cases[][2] = {{0, 1}, {1, 6}, {2, 5}, {5, 1}, {6, 1}, {-1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(PetShows::getPandaTattooSkin(c[0]), c[1]);
    }
    m_save->setPandaWenshenIndex(2);
    XFSkeletonAnimation* panda = rig();
    ASSERT_TRUE(panda);
    PetShows::refreshPetShows(panda, 6);
    // Index 2 maps to 5, written with two digits. The skin is set during the refresh, so no frame
    // has to be drawn first.
    EXPECT_EQ(panda->getSkeleton()->skin()->name(), "tattoo05");
}

TEST_F(PetShowsGL, OnlyTheJustFinishedPetIsShownAsItsPicture) {
    // One row: the pet number passed in, whether its picture file exists, and the state expected
    // afterwards. The finished pet is number 5 in every row.
    struct Case {
        const char* what;
        int pet;
        bool picture;
        bool skeletonVisible;
        bool shadowVisible;
        int tag;
        bool capArea = true;
    };
    const Case cases[] = {
        {"finished, with its picture", 5, true, false, true, 5},
        {"finished, without a picture", 5, false, false, false, 5},
        {"another pet", 2, true, true, true, 77},
        {"no look for another number", 9, true, true, true, 77},
        {"finished, in a layer without capArea", 5, true, false, true, 5, false},
    };
    const std::string picture = XFUtils::getTemporaryFolderPath() + "showPets_05.png";
    ASSERT_FALSE(picture.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file outlasts a case, and the second row needs it gone after the first has written
        // it. The result is ignored because the file may not exist yet.
        std::remove(picture.c_str());
        // 20 x 30 differs from the rig's size and from the default picture, so the content size
        // checked below can only come from this file.
        if (c.picture) writeImage(picture, kRed, 20, 30);
        m_save->setFinishGameIdx(5);

        XFLayer* layer = XFLayer::create();
        m_scene->addChild(layer);
        engine::Node* area = engine::Node::create();
        // The position and the z-order 3 are both expected on the picture, so neither is left at
        // its default.
        area->setPosition(30, 12);
        layer->addChild(area, 3);
        // In the last row the node is still there, but under another name, so the lookup by name
        // finds nothing.
        area->setName(c.capArea ? "capArea" : "elsewhere");
        engine::Node* shadow = engine::Node::create();
        shadow->setName("shadow");
        layer->addChild(shadow);
        // The pet must be a child of this layer: its siblings "capArea" and "shadow" are looked up
        // there, and "showPet" is added there.
        XFSkeletonAnimation* pet = rig(layer);
        ASSERT_TRUE(pet);
        // A tag that is no pet number. It becomes 5 when the finished pet is handled and stays 77
        // otherwise.
        pet->setTag(77);

        m_app.logSink().clear();
        PetShows::refreshPetShows(pet, c.pet);
        EXPECT_EQ(pet->isVisible(), c.skeletonVisible);
        // Without a picture the finished pet's shadow goes too, so no shadow is left under an
        // empty place.
        EXPECT_EQ(shadow->isVisible(), c.shadowVisible);
        EXPECT_EQ(pet->getTag(), c.tag);
        // Null when no such child was added, which is what the last branch expects.
        auto* shown = dynamic_cast<XFSprite*>(layer->getChildByName("showPet"));
        if (c.picture && c.pet == 5 && !c.capArea) {
            // No place named for the picture: the parent's origin, and one line saying so.
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->getPosition(), engine::Vec2(0, 0));
            EXPECT_EQ(shown->getLocalZOrder(), 0);
            EXPECT_EQ(m_app.logSink().countContaining("no capArea"), 1);
        } else if (c.picture && c.pet == 5) {
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->getPosition(), engine::Vec2(30, 12));
            EXPECT_EQ(shown->getLocalZOrder(), 3);
            EXPECT_EQ(shown->getAnchorPoint(), engine::Vec2(0, 0));
            EXPECT_EQ(shown->getContentSize(), engine::Size(20, 30));
        } else {
            EXPECT_FALSE(shown);
        }
        layer->removeFromParent();
        m_app.step();
    }
}

TEST_F(PetShowsGL, GiftDecorationsShowExactlyWhenOwned) {
    // The rabbit's row is 6:12:18:24; the layout has no "item18".
    engine::SavedSettings::getInstance().setString("gotGifts", "0:12:24");
    struct Case {
        int game;
        bool item06, item12, item24;
    };
    // For game 1, gift 6 is not in the saved list and gets hidden, while 12 and 24 are shown. Gift
    // 18 has no node and must be passed over.
    const Case cases[] = {
        {1, false, true, true},
        {7, true, true, false},  // outside 1 to 6: the layout's own visibility
        {0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        // A new layout for each case, since the call changes the visibility of its nodes.
        XFLayerJson* layout = XFLayerJson::create(kData + "gifts.json");
        ASSERT_TRUE(layout);
        ASSERT_TRUE(layout->getSubNode("item06") && layout->getSubNode("item12") && layout->getSubNode("item24"));
        // item24 starts hidden, so seeing it in the first case proves the call also shows nodes
        // and does not only hide them.
        ASSERT_FALSE(layout->getSubNode("item24")->isVisible());
        PetShows::initShowGiftsItems(layout, c.game);
        EXPECT_EQ(layout->getSubNode("item06")->isVisible(), c.item06);
        EXPECT_EQ(layout->getSubNode("item12")->isVisible(), c.item12);
        EXPECT_EQ(layout->getSubNode("item24")->isVisible(), c.item24);
    }
    // A null layout has to be accepted; the test passes if the call returns.
    PetShows::initShowGiftsItems(nullptr, 1);
}

// The pets on show wear their saved groomed look on the pet house's own skeletons: for each pet a
// look with non-zero choices is saved, the pet marked played, the house opened, and the slots,
// skins and attachments of its skeleton are checked against the saved choices (every slot image
// is the item file of the choice, no slot refuses its image), then the pet is shot against its
// reference image. The cat comes back as the just-finished pet, shown first as its capture and
// alive in its look once the view enters the pets' room; the panda's tattoo indexes 0 and 5 give
// the same skin and the same picture.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "AppFixture.h"
#include "app/P051.h"
#include "engine/io/SavedSettings.h"
#include "engine/render/Image.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "services/GameNumbers.h"

namespace {

engine::SavedSettings& store() { return engine::SavedSettings::getInstance(); }
GameSaveData* save() { return GameSaveData::getInstance(); }

std::string item(int game, const char* name) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "game/common/cloth/p%03d/item_p051/%s", game, name);
    return buffer;
}

// What a pet's skeleton must show: the skin, the image file of each slot texture, the
// attachment of each slot set by name (the attachment names its own region).
struct Look {
    std::string skin;
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> attachments;
};

class PetLooks : public AppFixture {
protected:
    // The house with the pet of `game` played, from a fresh launch; settled: the view in the
    // pets' room, the pet come alive at its spot, its hint and particles over.
    P051* enter(int game, bool settle = true) {
        char key[16];
        std::snprintf(key, sizeof key, "p%03dPlayed", game);
        store().setBool(key, true);
        P051* house = enterPetHouse();
        if (house && settle) intoRoom(house);
        return house;
    }
    void intoRoom(P051* house) {
        run(3.5);  // past the fresh entry's snap
        house->autoMoveRoomMain(true, 0.5);
        run(6.5);  // past the move, the walk, the particles and the finger's three passes
    }
    static XFLayer* layerOf(P051* house, int game) {
        for (XFLayer* layer : house->getPetsOnShow())
            if (P051::showPetGame(layer->getTag()) == game) return layer;
        return nullptr;
    }
    static XFSkeletonAnimation* skeletonOf(XFLayer* layer) {
        return layer ? dynamic_cast<XFSkeletonAnimation*>(layer->getChildByName("petSk")) : nullptr;
    }
    static const engine::Attachment* shown(XFSkeletonAnimation* sk, const std::string& slot) {
        engine::Slot* s = sk->getSkeleton()->findSlot(slot);
        return s ? s->attachment() : nullptr;
    }
    // The image file a slot shows as its replacement texture ("" when it shows its own region).
    static std::string fileOf(XFSkeletonAnimation* sk, const std::string& slot) {
        const engine::Attachment* a = shown(sk, slot);
        if (!a || a->name() != XFSkeletonAnimation::kSlotAttachmentName) return std::string();
        const auto* region = static_cast<const engine::RegionAttachment*>(a)->region();
        return region && region->page ? region->page->name : std::string();
    }
    static void expectLook(XFSkeletonAnimation* sk, const Look& look) {
        ASSERT_NE(sk, nullptr);
        if (look.skin.empty()) {
            EXPECT_EQ(sk->getSkeleton()->skin(), nullptr);
        } else {
            ASSERT_NE(sk->getSkeleton()->skin(), nullptr);
            EXPECT_EQ(sk->getSkeleton()->skin()->name(), look.skin);
        }
        for (const auto& f : look.files) EXPECT_EQ(fileOf(sk, f.first), f.second) << f.first;
        for (const auto& a : look.attachments) {
            const engine::Attachment* at = shown(sk, a.first);
            ASSERT_NE(at, nullptr) << a.first;
            EXPECT_EQ(at->name(), a.second) << a.first;
        }
    }
    // Every slot image was taken and every region write fitted.
    void expectNoRefusedImage() {
        for (const std::string& line : app.logLines("setSlotAttachmentTexture")) ADD_FAILURE() << line;
        for (const std::string& line : app.logLines("setSlotTexture")) ADD_FAILURE() << line;
    }
    // The pet still, in its setup pose, at its spot; its layer's rectangle shot.
    engine::Image* shoot(XFLayer* layer) {
        XFSkeletonAnimation* sk = skeletonOf(layer);
        sk->stopAllAnimation();
        sk->getSkeleton()->setBonesToSetupPose();
        const engine::Size size = layer->getContentSize();
        app.step();
        const engine::Vec2 corner = layer->convertToWorldSpace(engine::Vec2(0, 0));
        const std::vector<uint8_t> screen = app.screenPixels();
        const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
        const int left = static_cast<int>(std::lround(corner.x)), top = 768 - static_cast<int>(std::lround(corner.y)) - h;
        EXPECT_TRUE(left >= 0 && top >= 0 && left + w <= 1363 && top + h <= 768)
            << "the pet stands inside the window: " << left << ", " << top;
        if (left < 0 || top < 0 || left + w > 1363 || top + h > 768) return engine::Image::create();
        std::vector<uint8_t> bytes;
        for (int y = top; y < top + h; ++y) {
            const auto row = screen.begin() + (static_cast<ptrdiff_t>(y) * 1363 + left) * 4;
            bytes.insert(bytes.end(), row, row + static_cast<ptrdiff_t>(w) * 4);
        }
        engine::Image* image = engine::Image::create();
        EXPECT_TRUE(image->initWithRawData(w, h, bytes.data(), false));
        return image;
    }
    void expectReference(XFLayer* layer, const std::string& name) {
        ASSERT_NE(layer, nullptr);
        const auto result = app.compareReference(std::string(PETSALON_TEST_DATA) + "/petlooks/" + name, shoot(layer), 8);
        EXPECT_TRUE(result) << result.message;
    }
    // The house's layer and skeleton of the pet, with the skeleton's tag checked.
    XFSkeletonAnimation* shownPet(P051* house, int game, XFLayer** layer) {
        EXPECT_NE(house, nullptr);
        if (!house) return nullptr;
        *layer = layerOf(house, game);
        EXPECT_NE(*layer, nullptr);
        XFSkeletonAnimation* sk = skeletonOf(*layer);
        EXPECT_NE(sk, nullptr);
        if (sk) {
            EXPECT_EQ(sk->getTag(), game) << "the capture file is named by the tag";
        }
        return sk;
    }
};

std::map<std::string, std::string> numberedFiles(int game, const char* slotPattern, const char* filePattern, int from,
                                                 int to, int choice) {
    std::map<std::string, std::string> out;
    for (int j = from; j <= to; ++j) {
        char slot[80], file[80];
        std::snprintf(slot, sizeof slot, slotPattern, j);
        std::snprintf(file, sizeof file, filePattern, choice, j);
        out[slot] = item(game, file);
    }
    return out;
}

}  // namespace

TEST_F(PetLooks, RabbitWithTattooAndLenses) {
    save()->setRabbitTaiji(2);
    save()->setRabbitMeitong(3, true);
    save()->setRabbitMeitong(1, false);
    save()->setRabbitClothes({"3", "5", "2", "4"});
    XFLayer* layer = nullptr;
    XFSkeletonAnimation* sk = shownPet(enter(game_number::kRabbit), game_number::kRabbit, &layer);
    ASSERT_NE(sk, nullptr);
    expectLook(sk, {"tattoo02",
                    {{"rabbit_bag", item(1, "rabbit_bag03.png")},
                     {"rabbit_cloth", item(1, "rabbit_cloth05.png")},
                     {"rabbit_head", item(1, "rabbit_head02.png")},
                     {"rabbit_necklace", item(1, "rabbit_necklace04.png")}},
                    // the lenses are written over the eyes' own regions
                    {{"rabbit_contactlenses_l", "rabbit_contactlenses_l"},
                     {"rabbit_contactlenses_r", "rabbit_contactlenses_r"},
                     {"tattoo", "tattoo02/tattoo"}}});
    expectNoRefusedImage();
    expectReference(layer, "rabbit");
}

TEST_F(PetLooks, DyedPoodle) {
    save()->setPoodleYanjiemao(1);
    save()->setPoodleYanying(2);
    save()->setPoodleHairSkin(1);
    save()->setPoodleHairIndex(2);
    // The necklace 30 has no image: the necklace of its category number (2) is written over
    // the slot's region instead.
    save()->setPoodleClothes({"2", "0", "30", "5"});
    XFLayer* layer = nullptr;
    XFSkeletonAnimation* sk = shownPet(enter(game_number::kPoodle), game_number::kPoodle, &layer);
    ASSERT_NE(sk, nullptr);
    Look look{"2_3",
              numberedFiles(2, "poodle_chest_%02d", "hair/%02d/poodle_chest01_%02d.png", 1, 10, 2),
              {{"poodle_necklace", "poodle_necklace"}, {"eyeshadow", "2_3/eyeshadow"}, {"eyelash", "2_3/eyelash"}}};
    look.files["poodle_hair"] = item(2, "hair/02/poodle_hair03.png");
    look.files["poodle_bag"] = item(2, "poodle_bag02.png");
    look.files["poodle_head"] = item(2, "poodle_head00.png");  // nothing worn: the top-knot shows
    for (int j = 1; j <= 4; ++j) {
        char slot[32], attachment[40];
        std::snprintf(slot, sizeof slot, "poodle_shoe_%02d", j);
        std::snprintf(attachment, sizeof attachment, "cloth/poodle_shoe05_%02d", j);
        look.attachments[slot] = attachment;
    }
    expectLook(sk, look);
    expectNoRefusedImage();
    expectReference(layer, "poodle_dyed");
}

TEST_F(PetLooks, ParrotWithFourWingColours) {
    save()->setParrotHairIndex(2);
    save()->setParrotYanjiemao(2);
    save()->setParrotYanying(4);
    save()->setParrotYumao({"2", "0", "5", "1"});
    save()->setParrotTail(1);
    save()->setParrotZhijia(3);
    save()->setParrotClothes({"1", "5", "2", "3"});
    XFLayer* layer = nullptr;
    XFSkeletonAnimation* sk = shownPet(enter(game_number::kParrot), game_number::kParrot, &layer);
    ASSERT_NE(sk, nullptr);
    Look look{"3-5",
              numberedFiles(3, "slot/parrot_nail00_%02d", "parrot_nail%02d_%02d.png", 1, 6, 4),
              {{"eyeshadow", "3-5/eyeshadow"}, {"eyelash", "3-5/eyelash"}}};
    const std::map<std::string, std::string> more = {
        {"slot/parrot_head00_color", item(3, "parrot_head02_color.png")},
        {"slot/parrot_tail00", item(3, "parrot_tail02.png")},
        {"cloth/parrot_cloth00", item(3, "parrot_cloth01.png")},
        {"cloth/parrot_cloth00_d", item(3, "parrot_cloth01_d.png")},
        {"cloth/parrot_cloth00_u", item(3, "parrot_cloth01_u.png")},
        {"cloth/parrot_head00", item(3, "parrot_head05.png")},
        {"cloth/parrot_necklace00", item(3, "parrot_necklace02.png")},
        {"cloth/parrot_necklace00_d", item(3, "parrot_necklace02_d.png")},
        {"cloth/parrot_shoe00_l", item(3, "parrot_shoe03_l.png")},
        {"cloth/parrot_shoe00_r", item(3, "parrot_shoe03_r.png")},
        // the wings show their colour copies
        {"slot/parrot_wing_01", XFSkeletonAnimation::kSlotTextureKey},
        {"slot/parrot_wing_02", XFSkeletonAnimation::kSlotTextureKey},
        {"slot/parrot_wing_03", XFSkeletonAnimation::kSlotTextureKey},
        {"slot/parrot_wing_04", XFSkeletonAnimation::kSlotTextureKey},
    };
    look.files.insert(more.begin(), more.end());
    expectLook(sk, look);
    expectNoRefusedImage();
    // Four copies, four textures, none the plain wing's page.
    std::vector<const engine::Texture*> textures;
    for (int i = 1; i <= 4; ++i) {
        const auto* a = static_cast<const engine::RegionAttachment*>(shown(sk, "slot/parrot_wing_0" + std::to_string(i)));
        ASSERT_TRUE(a && a->region() && a->region()->page);
        for (const engine::Texture* t : textures) EXPECT_NE(t, a->region()->page->texture);
        textures.push_back(a->region()->page->texture);
    }
    run(0.5);  // the copies outlive the frame that made them
    expectReference(layer, "parrot_wings");
}

TEST_F(PetLooks, GroomedDogTaggedFour) {
    save()->setDogHuzhi(2);
    save()->setDogClothes({"3", "4", "5", "2"});
    XFLayer* layer = nullptr;
    XFSkeletonAnimation* sk = shownPet(enter(game_number::kDog), game_number::kDog, &layer);
    ASSERT_NE(sk, nullptr);
    Look look{"", numberedFiles(4, "dog_shoe_%02d", "dog_shoe%02d_%02d.png", 1, 4, 2), {}};
    const std::map<std::string, std::string> more = {
        {"dog_beard_L", item(4, "dog_beard03_l.png")},     {"dog_beard_R", item(4, "dog_beard03_r.png")},
        {"dog_cloth_h", item(4, "dog_cloth03_h.png")},     {"dog_cloth_q", item(4, "dog_cloth03_q.png")},
        {"dog_head", item(4, "dog_head04.png")},           {"dog_necklace", item(4, "dog_necklace05.png")},
    };
    look.files.insert(more.begin(), more.end());
    expectLook(sk, look);
    expectNoRefusedImage();
    EXPECT_EQ(sk->getTag(), 4);
    expectReference(layer, "dog_groomed");
}

TEST_F(PetLooks, CatFromItsSavedLookFinishedJustNow) {
    save()->setCatYanying(2);
    save()->setCatMeitong(3, true);
    save()->setCatMeitong(1, false);
    save()->setCatTaiji(2);
    save()->setCatClothes({"3", "2", "5", "4"});
    // The cat was groomed to the end a moment ago and its picture taken.
    save()->setFinishGameIdx(game_number::kCat);
    std::filesystem::create_directories(XFUtils::getTemporaryFolderPath());
    {
        const std::vector<uint8_t> grey(220 * 270 * 4, 160);
        engine::RefPtr<engine::Image> picture(engine::Image::create());
        ASSERT_TRUE(picture->initWithRawData(220, 270, grey.data(), false));
        ASSERT_TRUE(picture->saveToFile(P051::showPetFile(game_number::kCat)));
    }
    GameSaveData::getInstance()->setisFinishGame(true);
    P051* house = enter(game_number::kCat, false);
    XFLayer* layer = nullptr;
    XFSkeletonAnimation* sk = shownPet(house, game_number::kCat, &layer);
    ASSERT_NE(sk, nullptr);
    EXPECT_FALSE(sk->isVisible()) << "shown as its picture";
    EXPECT_NE(layer->getChildByName("showPet"), nullptr);

    Look look{"makeup03", {}, {{"cloth/cat_tail00", "cloth/cat_tail04"}, {"makeup", "makeup03/makeup"}}};
    look.files["cat_contactlenses_L"] = item(5, "contactlenses03.png");
    look.files["cat_contactlenses_R"] = item(5, "contactlenses01.png");
    look.files["cat_tattoo00"] = item(5, "tattoo02.png");
    for (const char* w : {"xia1", "shang1", "shang2", "shang3", "l", "r"})
        look.files[std::string("cloth/cat_cloth00_") + w] = item(5, (std::string("cat_cloth03_") + w + ".png").c_str());
    look.files["cloth/cat_head00_hou"] = item(5, "cat_head02_hou.png");
    look.files["cloth/cat_head00_qian"] = item(5, "cat_head02_qian.png");
    look.files["cloth/cat_necklace00"] = item(5, "cat_necklace05.png");
    expectLook(sk, look);
    expectNoRefusedImage();

    // Into the pets' room: the cat walks to its spot and comes alive in its look.
    intoRoom(house);
    EXPECT_TRUE(sk->isVisible());
    EXPECT_EQ(layer->getChildByName("showPet"), nullptr);
    expectLook(sk, look);
    expectReference(layer, "cat_saved");
}

TEST_F(PetLooks, PandaTattooIndexZeroAndFiveGiveTattoo01) {
    save()->setPandaHairIndex(1);
    save()->setPandaBihuanIndex(1);
    save()->setPandaClothes({"4", "3", "2", "5"});
    const std::map<std::string, std::string> files = {
        {"hairStyle", item(6, "panda_hairStyle02.png")}, {"nosering", item(6, "panda_nosering02.png")},
        {"cloth_h", item(6, "panda_cloth04_h.png")},     {"cloth_q", item(6, "panda_cloth04_q.png")},
        {"cloth_b", item(6, "panda_cloth04_b.png")},     {"necklace", item(6, "panda_necklace03.png")},
        {"shoe_01", item(6, "panda_shoe02_01.png")},     {"shoe_02", item(6, "panda_shoe02_02.png")},
        {"shoe_03", item(6, "panda_shoe02_03.png")},     {"trousers_h", item(6, "panda_trousers05_h.png")},
        {"trousers_q", item(6, "panda_trousers05_q.png")},
    };
    const struct {
        int index;
        const char* skin;
    } cases[] = {{0, "tattoo01"}, {5, "tattoo01"}, {2, "tattoo05"}};
    std::vector<engine::RefPtr<engine::Image>> shots;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        save()->setPandaWenshenIndex(c.index);
        XFLayer* layer = nullptr;
        XFSkeletonAnimation* sk = shownPet(enter(game_number::kPanda), game_number::kPanda, &layer);
        ASSERT_NE(sk, nullptr);
        expectLook(sk, {c.skin, files, {{"tattoo", std::string(c.skin) + "/tattoo"}}});
        expectNoRefusedImage();
        shots.emplace_back(shoot(layer));
    }
    const auto same = app.compareReference(std::string(PETSALON_TEST_DATA) + "/petlooks/panda_tattoo01", shots[0].get(), 8);
    EXPECT_TRUE(same) << same.message;
    ASSERT_EQ(shots[0]->dataLength(), shots[1]->dataLength());
    EXPECT_TRUE(std::equal(shots[0]->data(), shots[0]->data() + shots[0]->dataLength(), shots[1]->data()))
        << "index 5 draws exactly as index 0";
    const auto two = app.compareReference(std::string(PETSALON_TEST_DATA) + "/petlooks/panda_tattoo05", shots[2].get(), 8);
    EXPECT_TRUE(two) << two.message;
}

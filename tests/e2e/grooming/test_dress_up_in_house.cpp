// The pet house shows what the child dressed: the rabbit's dress-up played by touch (one free item
// of each of the four wardrobe categories tapped on, the photo taken, the album's "next"), each
// worn sprite of the scene drawn alone, then the pets' room dragged into view by a finger until
// the rabbit comes alive, and each of its clothes slots compared with the scene's picture of the
// same item: the slot shows that item's pet-house image, in the same main colour and with the
// same outline at the pet house's scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/P051.h"
#include "e2e/grooming/RabbitFixture.h"
#include "engine/base/Ref.h"
#include "engine/render/Capture.h"
#include "engine/render/Image.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "framework/nodes/XFLayer.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "support/PetHouseMoves.h"

namespace {

using namespace rabbit;

// Straight-alpha pixels of an image (captures and decoded files are premultiplied).
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

Picture straight(const engine::Image& image) {
    Picture p{image.width(), image.height(), std::vector<uint8_t>(image.data(), image.data() + image.dataLength())};
    if (!image.hasPremultipliedAlpha()) return p;
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        const int a = p.rgba[i + 3];
        for (size_t c = 0; c < 3 && a > 0; ++c) p.rgba[i + c] = static_cast<uint8_t>(std::min(255, p.rgba[i + c] * 255 / a));
    }
    return p;
}

// The picture scaled, keeping its shape, into w x h and centred (each target pixel samples the
// source pixel under its middle).
Picture fitted(const Picture& source, int w, int h) {
    Picture out{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 0)};
    const float k = std::min(static_cast<float>(w) / source.width, static_cast<float>(h) / source.height);
    const float ox = (w - source.width * k) / 2, oy = (h - source.height * k) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = static_cast<int>((x + 0.5f - ox) / k), sy = static_cast<int>((y + 0.5f - oy) / k);
            if (sx < 0 || sy < 0 || sx >= source.width || sy >= source.height) continue;
            std::copy(source.at(sx, sy), source.at(sx, sy) + 4, &out.rgba[(static_cast<size_t>(y) * w + x) * 4]);
        }
    return out;
}

// The mean colour of the opaque pixels but the outlines' ink; false when there are none.
bool mainColour(const Picture& p, float colour[3]) {
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* px = p.at(x, y);
            const bool ink = std::abs(px[0] - 0x3b) <= 40 && std::abs(px[1] - 0x33) <= 40 && std::abs(px[2] - 0x55) <= 40;
            if (px[3] <= 200 || ink) continue;
            for (int c = 0; c < 3; ++c) sum[c] += px[c];
            ++n;
        }
    for (int c = 0; c < 3 && n; ++c) colour[c] = static_cast<float>(sum[c] / n);
    return n > 0;
}

// Share of a's opaque pixels with an opaque pixel of b at most one pixel away (same sizes).
float nearShare(const Picture& a, const Picture& b) {
    int shown = 0, near = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (a.at(x, y)[3] <= 128) continue;
            ++shown;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int u = x + dx, v = y + dy;
                    found = u >= 0 && v >= 0 && u < b.width && v < b.height && b.at(u, v)[3] > 128;
                }
            near += found;
        }
    return shown ? static_cast<float>(near) / shown : 1.0f;
}

// The wardrobe categories of the rabbit in order, with the part each is worn as.
constexpr const char* kParts[] = {"bag", "cloth", "head", "necklace"};

class DressUpInHouse : public RabbitFixture {
protected:
    // The rabbit's skeleton on show in the house.
    static XFSkeletonAnimation* rabbitOnShow(P051* house) {
        for (XFLayer* layer : house->getPetsOnShow())
            if (P051::showPetGame(layer->getTag()) == game_number::kRabbit)
                return dynamic_cast<XFSkeletonAnimation*>(layer->getChildByName("petSk"));
        return nullptr;
    }
    // The image file a slot shows as its replacement texture ("" when it shows its own region).
    static std::string slotFile(XFSkeletonAnimation* sk, const std::string& slot) {
        engine::Slot* s = sk->getSkeleton()->findSlot(slot);
        const engine::Attachment* a = s ? s->attachment() : nullptr;
        if (!a || a->name() != XFSkeletonAnimation::kSlotAttachmentName) return std::string();
        const auto* region = static_cast<const engine::RegionAttachment*>(a)->region();
        return region && region->page ? region->page->name : std::string();
    }
};

TEST_F(DressUpInHouse, EveryWornItemLooksInThePetHouseAsOnTheDressedRabbit) {
    startAt(9);
    ASSERT_TRUE(waitDressUp());
    run(0.5);
    // A free item of each category, none of them the first, so that the list is scrolled.
    int worn[4];
    std::vector<Picture> dressed;
    for (int c = 1; c <= 4; ++c) {
        SCOPED_TRACE(kParts[c - 1]);
        worn[c - 1] = freeItem(game_number::kRabbit, c, 1 + c);
        wear(c, worn[c - 1]);
        ASSERT_FALSE(HasFatalFailure());
    }
    run(0.5);
    for (const char* part : kParts) {
        Node* sprite = n(std::string("cloth_rabbit_") + part);
        ASSERT_TRUE(sprite && sprite->isVisible()) << part << " worn";
        const engine::Size size = sprite->getContentSize();
        engine::Image* alone = engine::captureNode(sprite, engine::Rect(0, 0, size.width, size.height), false);
        ASSERT_NE(alone, nullptr);
        dressed.push_back(straight(*alone));
    }

    takePhoto();
    ASSERT_FALSE(HasFatalFailure());
    dressUp().tapAlbumNext();
    ASSERT_TRUE(waitForGame(game_number::kPetHouse));
    auto* house = dynamic_cast<P051*>(runningGame());
    ASSERT_NE(house, nullptr);
    XFSkeletonAnimation* rabbit = rabbitOnShow(house);
    ASSERT_NE(rabbit, nullptr) << "the rabbit on show";
    scripted::PetHouseMoves moves(player, house);
    moves.bringIntoView("showPetLayer06");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(player.waitUntil([&] { return rabbit->isVisible(); }, 900, "the rabbit alive in the pets' room"));

    for (int c = 1; c <= 4; ++c) {
        const std::string part = kParts[c - 1];
        SCOPED_TRACE(part);
        char expected[96];
        std::snprintf(expected, sizeof expected, "game/common/cloth/p001/item_p051/rabbit_%s%02d.png", part.c_str(),
                      worn[c - 1]);
        const std::string file = slotFile(rabbit, "rabbit_" + part);
        ASSERT_EQ(file, expected) << "the slot wears the item put on";
        engine::RefPtr<engine::Image> image(engine::Image::create());
        ASSERT_TRUE(image->initWithImageFile(file, false));
        const Picture shown = straight(*image);
        const Picture scene = fitted(dressed[static_cast<size_t>(c - 1)], shown.width, shown.height);
        float a[3], b[3];
        ASSERT_TRUE(mainColour(shown, a) && mainColour(scene, b)) << "both show the item";
        const float distance = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                                         (a[2] - b[2]) * (a[2] - b[2]));
        EXPECT_LE(distance, 48.0f) << "main colours (" << a[0] << ", " << a[1] << ", " << a[2] << ") in the house, ("
                                   << b[0] << ", " << b[1] << ", " << b[2] << ") on the dressed rabbit";
        EXPECT_GE(nearShare(shown, scene), 0.85f) << "the house's outline lies on the scene's";
        EXPECT_GE(nearShare(scene, shown), 0.85f) << "the scene's outline lies on the house's";
    }
}

}  // namespace

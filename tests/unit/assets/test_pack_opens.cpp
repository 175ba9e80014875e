/*
 * Checks the pack against its manifest in two tests, both of which reach the manifest through
 * `Pack`. The first walks the listed files, loads each one's bytes and picks a reader by the
 * name's suffix. The second builds each listed skeleton on its atlas and compares animation
 * lengths. A file the manifest does not list is not looked at.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>
#include <string>

#include "GameFixture.h"
#include "engine/audio/Mp3Info.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/render/Image.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/testing/HeadlessApp.h"

using namespace engine;

// Every file of the generated asset pack opens in the reader the game uses for it, and agrees
// with what the generator recorded in its manifest (sizes, durations, names).
namespace {

struct Pack {
    std::unique_ptr<JsonDocument> manifest;
    // Null for a missing section and for a manifest that did not parse alike. The pointer leads
    // into `manifest`, so the `Pack` must outlive it.
    const JsonValue* section(const char* name) const { return manifest ? manifest->root().find(name) : nullptr; }
};

Pack loadManifest() {
    Pack pack;
    const std::string text = Files::getInstance().readText("manifest.json");
    pack.manifest = JsonDocument::parse(text);
    return pack;
}

bool endsWith(const std::string& s, const char* suffix) {
    const std::string x(suffix);
    // The length test has to come first: for "a.b" and ".plist", 3 - 6 would wrap round and
    // `compare` would throw.
    return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

}  // namespace

using AssetPack = GameFixture;

TEST_F(AssetPack, EveryFileOpensInItsReader) {
    HeadlessApp app;
    Pack pack = loadManifest();
    ASSERT_TRUE(pack.manifest) << "no manifest.json in the pack";
    const JsonValue* files = pack.section("files");
    const JsonValue* images = pack.section("images");
    const JsonValue* sounds = pack.section("sounds");
    ASSERT_TRUE(files && images && sounds);
    int checked = 0;
    for (size_t i = 0; i < files->size(); ++i) {
        const std::string name = files->memberName(i);
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = Files::getInstance().readBytes(name);
        // An ASSERT ends the whole test, so the files after this one go unchecked; a failed EXPECT
        // lets the loop go on.
        ASSERT_FALSE(bytes.empty());
        if (endsWith(name, ".png")) {
            RefPtr<Image> image = Image::create();
            ASSERT_TRUE(image->initWithData(bytes.data(), bytes.size()));
            // An image without a record only has to decode, whereas a sound without one fails.
            if (const JsonValue* info = images->find(name)) {
                const JsonValue* size = info->find("size");
                ASSERT_TRUE(size);
                EXPECT_EQ(image->width(), size->at(0)->asInt());
                EXPECT_EQ(image->height(), size->at(1)->asInt());
            }
        } else if (endsWith(name, ".plist")) {
            EXPECT_FALSE(Files::getInstance().readValueMap(name).empty());
        } else if (endsWith(name, ".mp3")) {
            const Mp3Info info = readMp3Info(bytes.data(), bytes.size());
            ASSERT_TRUE(info.valid);
            // Seconds times rate gives samples: 2 s at 44100 is 88200, met to within half a
            // sample. A record lacking both numbers fails too, as 0 and -1 are 1 apart.
            const JsonValue* recorded = sounds->find(name);
            ASSERT_TRUE(recorded);
            // The encoder's delay and padding are taken off: the exact sample count.
            EXPECT_NEAR(info.durationSeconds * recorded->getInt("rate", 0), recorded->getInt("samples", -1), 0.5);
        } else if (endsWith(name, ".xml")) {
            tinyxml2::XMLDocument doc;
            ASSERT_EQ(doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()), tinyxml2::XML_SUCCESS);
            ASSERT_TRUE(doc.RootElement());
            EXPECT_STREQ(doc.RootElement()->Name(), "XML_TABLE");
        } else if (endsWith(name, ".json")) {
            std::string error;
            EXPECT_TRUE(JsonDocument::parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), &error))
                << error;
        }
        // Counts files of other suffixes as well, which only had to be non-empty.
        ++checked;
    }
    // Keeps a short or empty file list from passing unnoticed.
    EXPECT_GT(checked, 600);
}

TEST_F(AssetPack, SkeletonsReadWithTheirAtlasesAndKeepTheirAnimationLengths) {
    HeadlessApp app;
    Pack pack = loadManifest();
    const JsonValue* skeletons = pack.section("skeletons");
    ASSERT_TRUE(skeletons);
    ASSERT_GT(skeletons->size(), 0u);
    for (size_t i = 0; i < skeletons->size(); ++i) {
        const std::string json = skeletons->memberName(i);
        const JsonValue* info = skeletons->at(i);
        SCOPED_TRACE(json);
        std::string error;
        std::unique_ptr<Atlas> atlas = Atlas::createFromFile(info->getString("atlas", ""), &error);
        ASSERT_TRUE(atlas) << error;
        // The atlas, loader and reader are declared in the order they build on each other, so they
        // are destroyed in reverse.
        AttachmentLoader loader(atlas.get());
        SkeletonJsonReader reader(&loader);
        std::unique_ptr<SkeletonData> data = reader.readFile(json);
        ASSERT_TRUE(data) << reader.error();
        const JsonValue* animations = info->find("animations");
        ASSERT_TRUE(animations);
        // Goes by the manifest's names, so an extra animation in the skeleton passes.
        for (size_t a = 0; a < animations->size(); ++a) {
            const Animation* animation = data->findAnimation(animations->memberName(a));
            ASSERT_TRUE(animation) << animations->memberName(a);
            EXPECT_NEAR(animation->duration(), animations->at(a)->asFloat(), 1e-4);
        }
    }
}

// Every message key and sound file the game looks up is present in the generated asset pack.
#include <gtest/gtest.h>

#include <filesystem>

#include "unit/services/ServicesTestSupport.h"
#include "engine/io/Files.h"
#include "services/MessageTemplate.h"
#include "services/SoundTemplate.h"
#include "services/XmlTable.h"

using servicestest::ServicesTest;

namespace {

// The closing slash is needed, because file names such as "manifest.json" are appended to it
// directly.
const std::string kPack = PETSALON_BINARY_DIR "/assets/";

// The message keys the dialogs, menus and hints show.
const char* const kMessageKeys[] = {
    "common:yes",        "common:no",         "common:heart",    "cloth:heart",        "info:contact_us",
    "info:like_us",      "info:rate_us",      "snapshot:share",  "snapshot:email",     "snapshot:photos",
    "snapshot:show",     "show:alter_title",  "show:alter_text", "show:content_title", "show:content_text",
    "photo:share",       "photo:album",       "photo:delete",    "commontips:tips01",  "commontips:tips02",
    "commontips:tips03", "commontips:tips04", "album:tips",      "album:tips2",        "gift:done",
};

class AssetPackLookupsTest : public ServicesTest {
protected:
    // The manifest is checked before anything global changes. If it is absent, the assertion
    // leaves SetUp with m_switched still false, and TearDown, which gtest runs even then, does not
    // overwrite the file settings with the empty members.
    void SetUp() override {
        ServicesTest::SetUp();
        ASSERT_TRUE(std::filesystem::exists(kPack + "manifest.json"))
            << "no asset pack at " << kPack << " (build the assetpack target)";
        // Root and search paths belong to the shared Files instance, so both are kept before
        // either is replaced.
        m_previousRoot = engine::Files::getInstance().resourceRoot();
        m_previousPaths = engine::Files::getInstance().getSearchPaths();
        engine::Files::getInstance().setResourceRoot(kPack);
        engine::Files::getInstance().setSearchPaths({""});
        m_switched = true;
    }
    // Undoes the switch in the reverse order of SetUp: the file settings first, then the base
    // fixture with its store, clock and log.
    void TearDown() override {
        if (m_switched) {
            engine::Files::getInstance().setResourceRoot(m_previousRoot);
            engine::Files::getInstance().setSearchPaths(m_previousPaths);
        }
        ServicesTest::TearDown();
    }
    std::string m_previousRoot;
    std::vector<std::string> m_previousPaths;
    bool m_switched = false;
};

// Five languages times 25 keys make 125 lookups. The language is set before each round, and the
// file name only serves the failure text.
TEST_F(AssetPackLookupsTest, EveryLanguageHasEveryMessage) {
    // English, Chinese, French, Korean and a language read from the default file.
    for (int language : {0, 1, 2, 8, 4}) {
        ConfigLanguageSetting::instance()->setCurLanguage(language);
        const std::string file =
            MessageTemplate::fileForLanguage(ConfigLanguageSetting::instance()->getCurLanguageName());
        for (const char* key : kMessageKeys) {
            const MessageTemplate* row = ConfigDataTemplateXml<MessageTemplate>::Tem(key);
            // A missing row ends the test here, since the next line reads through the pointer; an
            // empty text is only recorded and the loop goes on.
            ASSERT_NE(row, nullptr) << key << " in " << file;
            EXPECT_FALSE(row->text.empty()) << key << " in " << file;
        }
    }
}

TEST_F(AssetPackLookupsTest, EverySoundFileOfTheTableIsInThePack) {
    // Guards the loop below: over an empty table it would pass without having checked a single
    // file.
    ASSERT_NE(ConfigDataTemplate<SoundTemplate>::Tem("Common:button"), nullptr);
    for (const auto& entry : ConfigDataTemplate<SoundTemplate>::mapdata) {
        std::vector<std::string> files;
        // One row can name several files joined by colons, so each part is looked up by itself.
        GameSaveData::split(entry.second->files, ":", files);
        for (const std::string& file : files) {
            EXPECT_TRUE(engine::Files::getInstance().exists(file)) << entry.first << ": " << file;
        }
    }
}

}  // namespace

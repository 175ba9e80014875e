/*
 * Checks the message table per language: which XML file a language reads, how rows map to keys and
 * texts, what an unreadable file leaves behind, and how the XML reader underneath keys rows and
 * converts attributes. The fixture points the process-wide engine::Files at the test data or at a
 * folder the test writes, and puts the earlier root and search paths back afterwards. Look-ups by
 * key go through text(). A filled table is kept until the language changes, so a test has to
 * switch language before it can expect new file content.
 */
#include <fstream>

#include "unit/services/ServicesTestSupport.h"
#include "engine/io/Files.h"
#include "services/MessageTemplate.h"
#include "services/XmlTable.h"

using servicestest::ServicesTest;

namespace {

using Messages = ConfigDataTemplateXml<MessageTemplate>;

class MessageTablesTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Saved after the base SetUp and before useRoot overwrites them, because the Files
        // singleton outlives this test and later tests would otherwise read from its folder.
        m_previousRoot = engine::Files::getInstance().resourceRoot();
        m_previousPaths = engine::Files::getInstance().getSearchPaths();
        useRoot(PETSALON_TEST_DATA "/services/");
    }
    void TearDown() override {
        // Restored ahead of the base TearDown, in reverse order of SetUp, so the base class finds
        // the root and paths it had left.
        engine::Files::getInstance().setResourceRoot(m_previousRoot);
        engine::Files::getInstance().setSearchPaths(m_previousPaths);
        ServicesTest::TearDown();
    }
    static void useRoot(const std::string& root) {
        engine::Files::getInstance().setResourceRoot(root);
        engine::Files::getInstance().setSearchPaths({""});
    }
    // The marker keeps a missing row apart from a row whose text is empty, and spares the tests a
    // null dereference.
    static std::string text(const char* key) {
        const MessageTemplate* row = Messages::Tem(key);
        return row ? row->text : "<null>";
    }
    // Writes configXml/MessageTemplate.xml with `content` into the store's folder and reads
    // messages from there.
    void useDefaultFile(const std::string& content) {
        const std::string root = m_folder.path() + "pack/";
        std::filesystem::create_directories(root + "configXml");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anything reads it. Binary mode writes the bytes unchanged, zero bytes
        // included.
        std::ofstream(root + "configXml/MessageTemplate.xml", std::ios::binary) << content;
        useRoot(root);
    }

    std::string m_previousRoot;
    std::vector<std::string> m_previousPaths;
};

TEST_F(MessageTablesTest, EachLanguageReadsItsFile) {
    struct Case {
        int language;
        const char* yes;
    };
    // English, Chinese, French, Korean, then names without a file of their own, then Chinese again.
    const Case cases[] = {{0, "Yes"}, {1, "是"}, {2, "Oui"}, {8, "예"}, {6, "Yes"}, {9, "Yes"}, {12, "Yes"}, {1, "是"}};
    for (const Case& c : cases) {
        // The table belongs to the Messages type, not to the fixture, so it carries over between
        // passes. Coming back to 1 after 12 shows that the English fallback does not stick.
        ConfigLanguageSetting::instance()->setCurLanguage(c.language);
        EXPECT_EQ(text("common:yes"), c.yes) << c.language;
    }
    EXPECT_EQ(MessageTemplate::fileForLanguage("Default"), "configXml/MessageTemplate.xml");
}

TEST_F(MessageTablesTest, RowsFollowKeyAndTextAttributes) {
    ConfigLanguageSetting::instance()->setCurLanguage(0);
    EXPECT_EQ(text("common:yes"), "Yes");                  // the first of two rows wins
    EXPECT_EQ(text("info:rate_us"), "Rate & review  us");  // any element name, entities, spaces kept
    EXPECT_EQ(text("show:title"), "");                     // no Text: empty text
    EXPECT_EQ(text("gift:done"), "<null>");                // not in the file
    EXPECT_EQ(text(""), "<null>");
    EXPECT_EQ(Messages::rowCount(), 4u);  // the element without attributes is skipped

    // A row without Key is stored under the empty key.
    ConfigLanguageSetting::instance()->setCurLanguage(1);
    EXPECT_EQ(text(""), "没有键");
    EXPECT_EQ(text("info:rate_us"), "<null>");
}

TEST_F(MessageTablesTest, UnreadableFilesGiveAnEmptyTable) {
    ConfigLanguageSetting::instance()->setCurLanguage(0);
    // The binary case passes its length of 4 because a string built from the bare literal would
    // stop at the leading zero byte and repeat the empty-file case.
    const std::pair<const char*, std::string> files[] = {
        {"empty file", ""},
        {"other root", "<?xml version=\"1.0\"?><TABLE><Row Key=\"common:yes\" Text=\"Yes\"/></TABLE>"},
        {"not well-formed", "<XML_TABLE><Row Key=\"common:yes\" Text=\"Yes\"></XML_TABLE"},
        {"binary", std::string("\0\xff\xfe<", 4)},
    };
    for (const auto& file : files) {
        useDefaultFile(file.second);
        // Fill under another name first, so the look-up below reads the new file.
        ConfigLanguageSetting::instance()->setCurLanguage(2);
        // The row is not needed; the call makes the table load under language 2, so that going
        // back to 0 counts as a change.
        Messages::Tem("common:yes");
        ConfigLanguageSetting::instance()->setCurLanguage(0);
        EXPECT_EQ(text("common:yes"), "<null>") << file.first;
        EXPECT_EQ(Messages::rowCount(), 0u) << file.first;
    }
    // Counted after the loop, so the number covers all four inputs together.
    EXPECT_EQ(m_log.countContaining("not well-formed"), 2);

    // This folder is never created, which tests an absent file rather than a bad one. Switching to
    // 1 keeps the table filled for 0 from answering.
    useRoot(m_folder.path() + "nothing-here/");
    ConfigLanguageSetting::instance()->setCurLanguage(1);
    EXPECT_EQ(text("common:yes"), "<null>");
}

TEST_F(MessageTablesTest, ReaderKeysRowsByTheirFirstAttribute) {
    // Text before Key: rows whose text repeats an earlier one are lost in the reader.
    useDefaultFile(
        "<XML_TABLE><Row Text=\"Same\" Key=\"a\"/><Row Text=\"Same\" Key=\"b\"/><Row Text=\"Other\" "
        "Key=\"c\"/></XML_TABLE>");
    XmlTable table;
    table.parse("configXml/MessageTemplate.xml");
    // Three rows go in, but the first attribute is Text, so the reader sees the keys Same, Same,
    // Other. The second Same is dropped and two rows remain.
    ASSERT_EQ(table.queryAttributes().size(), 2u);
    ASSERT_NE(table.queryAttribute("Same"), nullptr);
    EXPECT_EQ(table.queryAttribute("Same")->convertToString("Key"), "a");
    EXPECT_EQ(table.queryAttribute("a"), nullptr);

    ConfigLanguageSetting::instance()->setCurLanguage(0);
    // The message table takes its keys from the Key attribute of the rows that survived the
    // reader, so a and c are found while b went with its repeated text.
    EXPECT_EQ(text("a"), "Same");
    EXPECT_EQ(text("b"), "<null>");
    EXPECT_EQ(text("c"), "Other");
}

TEST_F(MessageTablesTest, AttributeConversions) {
    XmlTableAttributes row;
    struct Case {
        const char* value;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // Integers accept leading blanks and a plus sign and stop at the first character that does not
    // fit: "  +42abc" gives 42 and "2.75" gives 2. 99999999999 is held at the largest 32-bit
    // value. Of the words, just the lower-case "true" counts as true.
    const Case cases[] = {
        {"1", 1, 1.0f, true},     {"-3", -3, -3.0f, true},
        {"true", 0, 0.0f, true},  {"0", 0, 0.0f, false},
        {"", 0, 0.0f, false},     {"TRUE", 0, 0.0f, false},
        {"yes", 0, 0.0f, false},  {"  +42abc", 42, 42.0f, true},
        {"2.75", 2, 2.75f, true}, {"99999999999", 2147483647, 99999999999.0f, true},
    };
    for (const Case& c : cases) {
        row.values["v"] = c.value;
        EXPECT_EQ(row.convertToInt("v"), c.asInt) << c.value;
        EXPECT_FLOAT_EQ(row.convertToFloat("v"), c.asFloat) << c.value;
        EXPECT_EQ(row.convertToBool("v"), c.asBool) << c.value;
        EXPECT_EQ(row.convertToString("v"), c.value);
    }
    // An attribute that is not there converts like an empty value.
    EXPECT_EQ(row.convertToString("missing"), "");
    EXPECT_EQ(row.convertToInt("missing"), 0);
    EXPECT_FALSE(row.convertToBool("missing"));
}

}  // namespace

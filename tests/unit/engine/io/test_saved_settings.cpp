/*
 * Runs SavedSettings against real SQLite files in a temporary folder: typed reads and writes,
 * transactions, the write observer, and opening damaged or locked files. Durability is shown by
 * opening the same path again, either after the first store is gone or after a forked child has
 * written to it and killed itself with SIGKILL. The log is captured because its length is part of
 * the contract: nothing when all goes well, one line when a store is moved aside or cannot be
 * opened.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "unit/engine/io/TempFolder.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/SavedSettings.h"

using namespace engine;
using testio::TempFolder;

namespace {

class SavedSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_folder.path().empty());
        m_previousSink = setLogSink(&m_log);
    }
    void TearDown() override { setLogSink(m_previousSink); }

    // The same file name that the shared store picks by default, which the shared-store test
    // relies on.
    std::string storePath() const { return m_folder / "UserDefault.sqlite"; }

    // Runs `body` in a child process that must end by SIGKILL; answers whether it did.
    template <typename Body>
    static bool killedChild(Body body) {
        // body has to open its own SavedSettings, as an SQLite connection must not be carried
        // across a fork.
        const pid_t child = ::fork();
        if (child == 0) {
            // If body returns after all, _exit ends the child without running destructors or exit
            // handlers, so it cannot go on into the parent's remaining tests.
            body();
            ::_exit(3);  // the body should not return
        }
        int status = 0;
        // A fork that failed counts as not killed, and so does a wait that did not answer for this
        // child.
        if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
        // A child that leaves through _exit gives false whatever its code, so a failed open or
        // write inside body fails the caller's ASSERT.
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    TempFolder m_folder;
    CapturingLogSink m_log;
    LogSink* m_previousSink = nullptr;
};

TEST_F(SavedSettingsTest, EachTypeSurvivesReopeningAndMissingKeysAnswerTheDefault) {
    {
        // This store lives only in the inner block, so the reads after it come from a second
        // object and thus from the file.
        SavedSettings settings;
        ASSERT_TRUE(settings.open(storePath()));
        EXPECT_TRUE(settings.setBool("music", true));
        EXPECT_TRUE(settings.setInt("heartNum", -1234567));
        EXPECT_TRUE(settings.setFloat("volume", 0.1f));
        EXPECT_TRUE(settings.setDouble("lastTime", 1735201234.123456789));
        // The length is spelled out because the text holds a zero byte: a, NUL, b, a space and
        // three bytes of UTF-8 make 7.
        EXPECT_TRUE(settings.setString("name", std::string("a\0b \xe5\xa5\xbd", 7)));
        EXPECT_TRUE(settings.setString("empty", ""));
        // Reads see the writes at once.
        EXPECT_EQ(settings.getInt("heartNum"), -1234567);
        settings.flush();
    }
    SavedSettings settings;
    ASSERT_TRUE(settings.open(storePath()));
    EXPECT_TRUE(settings.getBool("music"));
    EXPECT_EQ(settings.getInt("heartNum"), -1234567);
    // Compared exactly: a float and a double must come back as the same value, not as a shortened
    // print of it.
    EXPECT_EQ(settings.getFloat("volume"), 0.1f);
    EXPECT_EQ(settings.getDouble("lastTime"), 1735201234.123456789);
    EXPECT_EQ(settings.getString("name"), std::string("a\0b \xe5\xa5\xbd", 7));
    // A stored empty string is a value, so the default is not used.
    EXPECT_EQ(settings.getString("empty", "default"), "");

    EXPECT_TRUE(settings.getBool("absent", true));
    EXPECT_EQ(settings.getInt("absent", 7), 7);
    EXPECT_EQ(settings.getFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(settings.getDouble("absent", -1.0), -1.0);
    EXPECT_EQ(settings.getString("absent", "none"), "none");

    // Overwriting changes the type too; removing brings the default back.
    EXPECT_TRUE(settings.setString("heartNum", "many"));
    // The key exists but "many" is no number, so the int getter answers its default.
    EXPECT_EQ(settings.getInt("heartNum", 5), 5);
    EXPECT_TRUE(settings.remove("heartNum"));
    // Removing a key that is already gone counts as success too.
    EXPECT_TRUE(settings.remove("heartNum"));
    EXPECT_EQ(settings.getString("heartNum", "gone"), "gone");
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(SavedSettingsTest, GettersOfAnotherTypeConvertLeniently) {
    SavedSettings settings;
    ASSERT_TRUE(settings.open(storePath()));
    struct Case {
        const char* stored;
        bool asBool;  // with default false
        int asInt;    // with default -99
        double asDouble;  // with default -99
    };
    // The whole text has to be a number, true or false: "12abc" and " 12" answer the default. The
    // int getter cuts towards zero, so 2.75 gives 2 and -2.75 gives -2. 99999999999 is above
    // 2147483647, so getInt answers -99 while getDouble still returns the number. As a bool, a
    // number is true unless it is zero.
    const Case cases[] = {
        {"12", true, 12, 12.0},
        {"-3", true, -3, -3.0},
        {"0", false, 0, 0.0},
        {"2.75", true, 2, 2.75},
        {"-2.75", true, -2, -2.75},
        {"true", true, 1, 1.0},
        {"false", false, 0, 0.0},
        {"99999999999", true, -99, 99999999999.0},  // beyond int
        {"12abc", false, -99, -99.0},
        {" 12", false, -99, -99.0},
        {"yes", false, -99, -99.0},
        {"", false, -99, -99.0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(settings.setString("k", c.stored));
        EXPECT_EQ(settings.getBool("k", false), c.asBool) << c.stored;
        EXPECT_EQ(settings.getInt("k", -99), c.asInt) << c.stored;
        EXPECT_EQ(settings.getDouble("k", -99.0), c.asDouble) << c.stored;
        // The expected double is narrowed the same way, since 99999999999 has no exact float and
        // would not compare equal otherwise.
        EXPECT_EQ(settings.getFloat("k", -99.0f), static_cast<float>(c.asDouble)) << c.stored;
        EXPECT_EQ(settings.getString("k", "default"), c.stored);
    }
    // Typed values read as text the way they were written.
    settings.setBool("b", false);
    settings.setInt("i", 42);
    settings.setDouble("d", 0.5);
    EXPECT_EQ(settings.getString("b"), "false");
    EXPECT_EQ(settings.getString("i"), "42");
    EXPECT_EQ(settings.getString("d"), "0.5");
    EXPECT_TRUE(settings.getBool("i"));
    // 0.5 converts to 0 by cutting off the fraction; the default of -1 would mean that it was not
    // converted at all.
    EXPECT_EQ(settings.getInt("d", -1), 0);
}

TEST_F(SavedSettingsTest, KeysAreAnyText) {
    // Separators, spaces, UTF-8 and the empty key have to be stored as they are. gotGifts,
    // gotGifts:3 and gotGifts:30 begin alike, so a lookup has to match the whole key.
    const std::string keys[] = {"gotGifts:3", "a,b,c", "room/2/skin", "with space", " ", "",
                                "\xe5\xae\xa0\xe7\x89\xa9\xe5\x90\x8d", "gotGifts", "gotGifts:30"};
    {
        SavedSettings settings;
        ASSERT_TRUE(settings.open(storePath()));
        // Storing the index plus one keeps 0 out of the values, as 0 is what getInt answers for a
        // missing key.
        for (size_t i = 0; i < std::size(keys); ++i) ASSERT_TRUE(settings.setInt(keys[i], static_cast<int>(i) + 1));
    }
    SavedSettings settings;
    ASSERT_TRUE(settings.open(storePath()));
    for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(settings.getInt(keys[i]), static_cast<int>(i) + 1) << keys[i];
    // Two stored keys begin with this text, but the key itself was never set.
    EXPECT_EQ(settings.getInt("gotGifts:"), 0);
}

TEST_F(SavedSettingsTest, EverySetSurvivesAKillRightAfterItReturns) {
    const std::string path = storePath();
    // The child neither closes nor flushes before it dies, so whatever the parent finds was made
    // durable by the set calls themselves. A failed open or set leaves by _exit and is reported as
    // not killed.
    ASSERT_TRUE(killedChild([&] {
        SavedSettings settings;
        if (!settings.open(path)) ::_exit(1);
        for (int i = 0; i < 100; ++i) {
            if (!settings.setInt("key" + std::to_string(i), i * 7)) ::_exit(2);
        }
        ::kill(::getpid(), SIGKILL);
    }));
    SavedSettings settings;
    ASSERT_TRUE(settings.open(path));
    // key0 holds 0, so the default is -1 to make a missing key0 show up.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(settings.getInt("key" + std::to_string(i), -1), i * 7) << i;
}

TEST_F(SavedSettingsTest, TransactionLandsWhole) {
    const std::string path = storePath();
    {
        SavedSettings settings;
        ASSERT_TRUE(settings.open(path));
        settings.setInt("heartNum", 100);
        const bool committed = settings.transaction([&] {
            // A read inside the transaction sees the value set before it: 100 - 30 gives 70.
            settings.setInt("heartNum", settings.getInt("heartNum") - 30);
            settings.setBool("gotGifts4", true);
            settings.transaction([&] { settings.setInt("giftId", 0); });  // joins the outer one
            // This key was never set; removing it does not keep the transaction from committing.
            settings.remove("costHeartNum");
            EXPECT_EQ(settings.getInt("heartNum"), 70);  // visible inside
        });
        EXPECT_TRUE(committed);
    }
    SavedSettings settings;
    ASSERT_TRUE(settings.open(path));
    EXPECT_EQ(settings.getInt("heartNum"), 70);
    EXPECT_TRUE(settings.getBool("gotGifts4"));
    EXPECT_EQ(settings.getInt("giftId", -1), 0);
}

TEST_F(SavedSettingsTest, ACancelledTransactionLandsNothingEvenFromAnInnerOne) {
    SavedSettings settings;
    ASSERT_TRUE(settings.open(storePath()));
    settings.setInt("heartNum", 100);
    settings.cancelTransaction();  // outside a transaction: nothing to give up
    EXPECT_TRUE(settings.setInt("costHeartNum", 5));
    const bool committed = settings.transaction([&] {
        settings.setInt("heartNum", 70);
        // The inner call has no transaction of its own to give up. It joins the outer one, so the
        // cancel drops everything, including the 70 written before it.
        settings.transaction([&] {
            settings.setBool("gotGifts4", true);
            settings.cancelTransaction();
        });
        settings.setInt("giftId", 0);  // after the cancel: dropped too
    });
    EXPECT_FALSE(committed);
    EXPECT_EQ(settings.getInt("heartNum"), 100);
    EXPECT_FALSE(settings.getBool("gotGifts4"));
    // A default of -1 tells a missing giftId from the 0 that was written and dropped.
    EXPECT_EQ(settings.getInt("giftId", -1), -1);
    // Set on its own before the transaction began, so the cancel does not touch it.
    EXPECT_EQ(settings.getInt("costHeartNum"), 5);
    // The next transaction starts clean.
    EXPECT_TRUE(settings.transaction([&] { settings.setInt("heartNum", 90); }));
    EXPECT_EQ(settings.getInt("heartNum"), 90);
}

// The write observer brackets every write: a set or remove alone, a whole transaction (an inner
// one joins it), a cancelled one too; reads are no writes.
TEST_F(SavedSettingsTest, TheWriteObserverHearsEachWriteStartAndEnd) {
    SavedSettings settings;
    ASSERT_TRUE(settings.open(storePath()));
    std::string heard;
    settings.setWriteObserver([&](SavedSettings::WriteStage stage) {
        // Turns the calls into a trace: an opening bracket when writing starts, a closing one when
        // it ends, and a dot for the stage in between.
        heard += stage == SavedSettings::WriteStage::kStarts ? '(' : stage == SavedSettings::WriteStage::kEnds ? ')' : '.';
    });
    settings.setInt("heartNum", 100);
    settings.getInt("heartNum");
    settings.remove("giftId");
    settings.transaction([&] {
        settings.setInt("heartNum", 70);
        // Two closed groups for the set and the remove, then the transaction's group, still open
        // after its first write. The read between them left no mark, and removing a missing key is
        // heard like any other write.
        EXPECT_EQ(heard, "(.)(.)(.");
        settings.transaction([&] { settings.setInt("giftId", 0); });
    });
    settings.transaction([&] {
        settings.setInt("heartNum", 1);
        settings.cancelTransaction();
    });
    // The third group has two dots because the inner transaction adds its write but no brackets.
    // The fourth is the cancelled one: its write was announced and its end is too, while the
    // cancel itself adds nothing.
    EXPECT_EQ(heard, "(.)(.)(..)(.)");
    // A null observer ends the reports, so the write after it leaves the trace unchanged.
    settings.setWriteObserver(nullptr);
    settings.setInt("heartNum", 5);
    EXPECT_EQ(heard, "(.)(.)(..)(.)");
}

TEST_F(SavedSettingsTest, AKillInsideATransactionLeavesNoneOfItsKeys) {
    const std::string path = storePath();
    ASSERT_TRUE(killedChild([&] {
        SavedSettings settings;
        if (!settings.open(path)) ::_exit(1);
        if (!settings.setInt("heartNum", 100)) ::_exit(2);
        // The child dies with heartNum at 70 and ten flags set, but before the commit. The parent
        // has to find the 100 that was committed earlier and none of the flags.
        settings.transaction([&] {
            settings.setInt("heartNum", 70);
            for (int i = 0; i < 10; ++i) settings.setBool("gotGifts" + std::to_string(i), true);
            ::kill(::getpid(), SIGKILL);
        });
        ::_exit(4);
    }));
    SavedSettings settings;
    ASSERT_TRUE(settings.open(path));
    EXPECT_EQ(settings.getInt("heartNum"), 100);
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(settings.getBool("gotGifts" + std::to_string(i))) << i;
}

TEST_F(SavedSettingsTest, ADamagedFileIsMovedAsideAndAnEmptyStoreUsed) {
    // Real stores whose header is sound but whose pages are not.
    std::string truncatedStore, overwrittenStore;
    {
        const std::string scratch = m_folder / "scratch.sqlite";
        SavedSettings settings;
        ASSERT_TRUE(settings.open(scratch));
        // One transaction around the 2000 writes makes them a single commit instead of 2000.
        settings.transaction([&] {
            for (int i = 0; i < 2000; ++i) settings.setString("key" + std::to_string(i), std::string(100, 'v'));
        });
        // Closed before the file is read, so that its contents are in the main file and not still
        // in the journal.
        settings.close();
        const std::string whole = testio::slurp(scratch);
        // 2000 values of 100 bytes are 200000 bytes of text alone. The size check makes sure the
        // cut and the overwrite below hit pages in the middle of a large store.
        ASSERT_GT(whole.size(), 100000u);
        truncatedStore = whole.substr(0, whole.size() / 2);
        overwrittenStore = whole;
        overwrittenStore.replace(whole.size() / 2, 8192, 8192, '\x5a');
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A file of zero bytes counts as damaged, whereas a path with no file at all gives a new store
    // without a log line, as the tests above show.
    const Case cases[] = {
        {"zero bytes", ""},
        {"garbage", std::string(4096, 'G')},
        {"short garbage", "not a store"},
        {"truncated store", truncatedStore},
        {"overwritten pages", overwrittenStore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so each damaged file is the first one there and gets the
        // number 1.
        TempFolder folder;
        const std::string path = folder / "UserDefault.sqlite";
        folder.write("UserDefault.sqlite", c.bytes);
        m_log.clear();
        {
            SavedSettings settings;
            ASSERT_TRUE(settings.open(path));
            EXPECT_EQ(m_log.lines().size(), 1u);
            EXPECT_EQ(m_log.countContaining("corrupt-1"), 1);
            // key1 was in the store that the last two cases are made from, so finding it would
            // mean that old pages were still in use.
            EXPECT_EQ(settings.getInt("key1", -1), -1);
            EXPECT_TRUE(settings.setInt("fresh", 5));
        }
        // The file set aside must hold the damaged bytes unchanged.
        EXPECT_EQ(testio::slurp(path + ".corrupt-1"), c.bytes);
        SavedSettings settings;
        ASSERT_TRUE(settings.open(path));
        EXPECT_EQ(settings.getInt("fresh"), 5);
        EXPECT_EQ(m_log.lines().size(), 1u);  // the fresh store opens quietly
    }
}

TEST_F(SavedSettingsTest, AnEarlierDamagedFileIsKeptToo) {
    // Number 1 is already taken, so the new file has to go to number 2 without overwriting the
    // older copy.
    m_folder.write("UserDefault.sqlite.corrupt-1", "first");
    m_folder.write("UserDefault.sqlite", "second");
    SavedSettings settings;
    ASSERT_TRUE(settings.open(storePath()));
    EXPECT_EQ(testio::slurp(storePath() + ".corrupt-1"), "first");
    EXPECT_EQ(testio::slurp(storePath() + ".corrupt-2"), "second");
}

TEST_F(SavedSettingsTest, AStoreThatCannotBeOpenedAnswersDefaultsAndFailures) {
    SavedSettings settings;
    // The folders above the file do not exist, and open does not create them.
    EXPECT_FALSE(settings.open(m_folder / "no/such/folder/UserDefault.sqlite"));
    EXPECT_FALSE(settings.isOpen());
    EXPECT_EQ(m_log.lines().size(), 1u);
    EXPECT_FALSE(settings.setInt("a", 1));
    EXPECT_EQ(settings.getInt("a", 9), 9);
    // Without an open store the transaction reports failure, just as a single set does.
    EXPECT_FALSE(settings.transaction([&] { settings.setInt("b", 2); }));
    EXPECT_EQ(m_log.lines().size(), 1u);  // no line per call after the first
}

TEST_F(SavedSettingsTest, TheSharedStoreOpensTheDefaultFileInTheWritableFolder) {
    Files& files = Files::getInstance();
    const std::string previous = files.writablePath();
    files.setWritablePath(m_folder.path());
    SavedSettings& shared = SavedSettings::getInstance();
    // Earlier use may have left the singleton open on another path; closing it makes the next call
    // open in the folder just set.
    shared.close();
    // There is no call to open: the first use after close opens the default file by itself.
    EXPECT_TRUE(shared.setString("first", "launch"));
    EXPECT_EQ(shared.path(), storePath());
    EXPECT_EQ(shared.getString("first"), "launch");
    // Closed before the old folder is put back, so that later use opens there and not in this
    // test's folder.
    shared.close();
    files.setWritablePath(previous);
}

}  // namespace

namespace {

// The journal files belong to the store they were written for: they go aside with it, so the
// kept copy is whole and the fresh store starts without them.
TEST_F(SavedSettingsTest, TheJournalOfADamagedStoreGoesAsideWithIt) {
    const std::string path = storePath();
    // Killing the child skips the close, which would have folded the journal into the store, so
    // the -wal file stays on disk.
    ASSERT_TRUE(killedChild([&] {
        SavedSettings settings;
        if (!settings.open(path)) ::_exit(1);
        for (int i = 0; i < 50; ++i) settings.setString("old" + std::to_string(i), std::string(200, 'o'));
        ::kill(::getpid(), SIGKILL);
    }));
    const std::string journal = testio::slurp(path + "-wal");
    // With no journal left behind, the comparison at the end would prove nothing.
    ASSERT_FALSE(journal.empty());
    // Empties the store file but leaves its journal beside it, so open finds a damaged store with
    // a journal.
    m_folder.write("UserDefault.sqlite", "");

    SavedSettings settings;
    ASSERT_TRUE(settings.open(path));
    EXPECT_EQ(m_log.lines().size(), 1u);
    EXPECT_EQ(settings.getString("old1", "none"), "none");
    // The journal keeps its -wal ending behind the new name, so SQLite can still pair it with the
    // store that was set aside.
    EXPECT_EQ(testio::slurp(path + ".corrupt-1-wal"), journal);
}

}  // namespace

namespace {

// A sound store that another connection keeps locked is not damaged: it stays where it is.
TEST_F(SavedSettingsTest, ALockedStoreIsNotMovedAside) {
    {
        SavedSettings settings;
        ASSERT_TRUE(settings.open(storePath()));
        settings.setInt("heartNum", 12);
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &holder), SQLITE_OK);
    // BEGIN EXCLUSIVE alone would still let others read a store with a write-ahead journal; the
    // exclusive locking mode shuts them out as well.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        SavedSettings settings;
        EXPECT_FALSE(settings.open(storePath()));
        // The refusal is logged once, like any other failed open, but the two checks below show
        // that the file was neither emptied nor moved.
        EXPECT_EQ(m_log.lines().size(), 1u);
        EXPECT_FALSE(testio::slurp(storePath()).empty());
        EXPECT_TRUE(testio::slurp(storePath() + ".corrupt-1").empty());
    }
    // Once the lock is given up, the same file opens again with its value intact.
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    SavedSettings settings;
    ASSERT_TRUE(settings.open(storePath()));
    EXPECT_EQ(settings.getInt("heartNum"), 12);
}

}  // namespace

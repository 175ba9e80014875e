/*
 * Keeps key/value pairs as text in one SQLite table, through three statements that are prepared at
 * open and reused. The getters fetch the text with lookUp() and parse it themselves; the setters
 * format a value and pass through store() to runWrite(), which remove() shares. Reads and writes
 * call ensureOpen() first, so the default file opens on first use. m_transactionDepth and
 * m_transactionFailed tie writes to transaction(): it raises the first, a failed write or
 * cancelTransaction() sets the second, and closeFile() clears both.
 */
#include "engine/io/SavedSettings.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <charconv>
#include <climits>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

const char* const kTag = "SavedSettings";

// The whole text as a number of type T (integer or floating point); no spaces, no sign '+'.
template <typename T>
bool parseExact(const std::string& text, T* out) {
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it cannot use, so the end pointer is compared too:
    // "12.5" read as an integer stops at the dot and is refused. By then *out may already hold 12,
    // so callers use it only after true. A number out of range for T is refused through ec.
    const auto result = std::from_chars(text.data(), end, *out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

bool parseBoolText(const std::string& text, bool* out) {
    if (text == "true") *out = true;
    else if (text == "false") *out = false;
    else return false;
    return true;
}

template <typename T>
std::string formatNumber(T value) {
    // Without a precision, to_chars writes the shortest text that parses back to the same value:
    // 0.1f becomes "0.1". Such text fits well within 64 bytes, so result.ec is not consulted.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Waiting this long for another connection's lock before giving up.
const int kBusyTimeoutMs = 1000;

// Errors that say nothing about the file itself: it must not be moved aside for them.
bool isPassing(int code) {
    // The low byte of an extended SQLite code is its primary code: SQLITE_BUSY_SNAPSHOT, 517,
    // gives 5, which is SQLITE_BUSY.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

SavedSettings& SavedSettings::getInstance() {
    static SavedSettings instance;
    return instance;
}

// closeFile() does not assert the GL thread as close() does, so destruction is not tied to that
// thread.
SavedSettings::~SavedSettings() { closeFile(); }

// --- Opening ----------------------------------------------------------------------------

bool SavedSettings::open(const std::string& requestedPath) {
    ENGINE_ASSERT_GL_THREAD();
    // The old file is closed before the new one is tried, so a failed open leaves no store rather
    // than the previous one.
    closeFile();
    const std::string path =
        requestedPath.empty() ? Files::getInstance().writablePath() + kDefaultFileName : requestedPath;

    std::string error;
    bool damaged = false;
    if (openFile(path, &error, &damaged)) {
        m_path = path;
        return true;
    }
    // Set before the recovery below, so that its early returns leave the store marked as failed;
    // only a fresh store that opens clears it again.
    m_failed = true;
    // A missing file, for example in a folder that does not exist, leaves nothing to move aside.
    if (!damaged || !fileExists(path)) {
        logf(kLogError, kTag, "cannot open %s: %s", path.c_str(), error.c_str());
        return false;
    }
    std::string movedTo;
    if (!moveAside(path, &movedTo)) {
        logf(kLogError, kTag, "%s is unusable (%s) and cannot be moved aside", path.c_str(), error.c_str());
        return false;
    }
    std::string freshError;
    if (!openFile(path, &freshError, &damaged)) {
        logf(kLogError, kTag, "%s was unusable (%s), moved to %s; a new store failed too: %s", path.c_str(),
             error.c_str(), movedTo.c_str(), freshError.c_str());
        return false;
    }
    logf(kLogWarn, kTag, "%s was unusable (%s), moved to %s; starting with an empty store", path.c_str(),
         error.c_str(), movedTo.c_str());
    m_failed = false;
    m_path = path;
    return true;
}

void SavedSettings::close() {
    ENGINE_ASSERT_GL_THREAD();
    closeFile();
    m_failed = false;
}

bool SavedSettings::ensureOpen() {
    if (m_db) return true;
    if (m_failed) return false;  // already logged; stays closed until the next open()
    // Opens the default file, even if the store closed earlier was at another path.
    return open();
}

bool SavedSettings::openFile(const std::string& path, std::string* error, bool* damaged) {
    *damaged = true;
    struct stat st;
    // When stat fails, the checks are skipped and the open below may create the file. The two
    // refusals here keep *damaged true, so open() goes on to move the path aside.
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            *error = "not a regular file";
            return false;
        }
        // SQLite would take a zero-byte file as a new store; here it means an earlier write
        // was lost, so it is kept for inspection like any other damaged file.
        if (st.st_size == 0) {
            *error = "empty file";
            return false;
        }
    }

    // SQLite can hand back a connection even when opening fails. It carries the message and must
    // still be closed, so both error reads come before closeFile().
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        *error = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        *damaged = m_db && !isPassing(sqlite3_errcode(m_db));
        closeFile();
        return false;
    }

    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    bool ok = true;
    // The first statement reads the header: a file that is not a store fails here.
    sqlite3_stmt* statement = nullptr;
    // quick_check answers a row with "ok" for a sound database and descriptions of the problems
    // otherwise; reading the first row is enough to tell them apart.
    if (sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK ||
        sqlite3_step(statement) != SQLITE_ROW) {
        ok = false;
    } else {
        const unsigned char* verdict = sqlite3_column_text(statement, 0);
        if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
            *error = std::string("integrity check: ") + (verdict ? reinterpret_cast<const char*>(verdict) : "?");
            // The verdict text belongs to the statement, so *error is built before this call.
            sqlite3_finalize(statement);
            closeFile();
            return false;
        }
    }
    sqlite3_finalize(statement);

    // The order matters: the statements name the settings table, so preparing them fails until it
    // exists. The chain stops at the first failure, including one from the check above, which
    // leaves that failure's message on the connection for the code below.
    ok = ok && exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=NORMAL") &&
         exec("CREATE TABLE IF NOT EXISTS settings ("
              "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT NOT NULL) WITHOUT ROWID") &&
         sqlite3_prepare_v2(m_db, "SELECT value FROM settings WHERE key = ?1", -1, &m_get, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(m_db,
                            "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                            -1, &m_set, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(m_db, "DELETE FROM settings WHERE key = ?1", -1, &m_remove, nullptr) == SQLITE_OK;
    if (!ok) {
        *error = sqlite3_errmsg(m_db);
        *damaged = !isPassing(sqlite3_errcode(m_db));
        closeFile();
        return false;
    }
    return true;
}

void SavedSettings::closeFile() {
    // Finalizing null does nothing, so this also cleans up a store that opened halfway, or one
    // already closed. The statements go before the connection they belong to.
    sqlite3_finalize(m_get);
    sqlite3_finalize(m_set);
    sqlite3_finalize(m_remove);
    m_get = m_set = m_remove = nullptr;
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path.clear();
    // transaction() compares this depth after running its callback to find out whether the store
    // was closed meanwhile.
    m_transactionDepth = 0;
    m_transactionFailed = false;
}

bool SavedSettings::moveAside(const std::string& path, std::string* movedTo) {
    Files& files = Files::getInstance();
    // Takes the first free number, so earlier damaged copies are never overwritten. With all 999
    // names taken, or when the rename fails, the answer is false and open() gives up.
    for (int n = 1; n < 1000; ++n) {
        const std::string target = path + ".corrupt-" + std::to_string(n);
        if (fileExists(target)) continue;
        if (!files.renameFile(path, target)) return false;
        // The journal files are part of the damaged store: keep them with it, and start the
        // fresh store without them.
        for (const char* suffix : {"-wal", "-shm"}) {
            // SQLite finds a journal by the database's name, so "a.sqlite-wal" becomes
            // "a.sqlite.corrupt-1-wal" beside "a.sqlite.corrupt-1". One that cannot be renamed is
            // removed, since under its old name it would sit next to the fresh store.
            if (fileExists(path + suffix) && !files.renameFile(path + suffix, target + suffix)) {
                files.removeFile(path + suffix);
            }
        }
        *movedTo = target;
        return true;
    }
    return false;
}

bool SavedSettings::exec(const char* sql) {
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Reports the connection's latest error, so call it before another SQLite call can replace the
// message.
void SavedSettings::logFailure(const char* what) {
    logf(kLogError, kTag, "%s failed: %s", what, m_db ? sqlite3_errmsg(m_db) : "no store");
}

// --- Reads ------------------------------------------------------------------------------

bool SavedSettings::lookUp(const std::string& key, std::string* text) {
    // False covers a missing key, a failed read and a store that cannot open alike; *text is then
    // untouched and getters fall back to their default.
    if (!ensureOpen()) return false;
    sqlite3_bind_text(m_get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(m_get);
    bool found = false;
    if (rc == SQLITE_ROW) {
        const void* data = sqlite3_column_blob(m_get, 0);
        const int size = sqlite3_column_bytes(m_get, 0);
        // The row's memory is valid only until the reset below, hence the copy. Taking the length
        // from SQLite keeps zero bytes inside a value, and an empty value may come back as a null
        // pointer.
        text->assign(data ? static_cast<const char*>(data) : "", static_cast<size_t>(size));
        found = true;
    } else if (rc != SQLITE_DONE) {
        logFailure("read");
    }
    // Reset ends the read and makes the statement ready for the next bind; binding to one still in
    // progress is refused.
    sqlite3_reset(m_get);
    sqlite3_clear_bindings(m_get);
    return found;
}

bool SavedSettings::getBool(const std::string& key, bool defaultValue) {
    ENGINE_ASSERT_GL_THREAD();
    std::string text;
    if (!lookUp(key, &text)) return defaultValue;
    bool flag;
    if (parseBoolText(text, &flag)) return flag;
    double number;
    // Any nonzero number is true, so "0.5" gives true and "0" false, while NaN gives the default.
    if (parseExact(text, &number) && !std::isnan(number)) return number != 0.0;
    return defaultValue;
}

int SavedSettings::getInt(const std::string& key, int defaultValue) {
    ENGINE_ASSERT_GL_THREAD();
    std::string text;
    if (!lookUp(key, &text)) return defaultValue;
    long long integer;
    if (parseExact(text, &integer)) {
        // An integer too large for int, such as 3000000000, answers the default instead of
        // wrapping or clamping.
        return integer >= INT_MIN && integer <= INT_MAX ? static_cast<int>(integer) : defaultValue;
    }
    double number;
    // Reached by text such as "12.9", which gives 12, or "1e3", which gives 1000.
    if (parseExact(text, &number)) {
        // Truncates toward zero; NaN fails both comparisons.
        return number > INT_MIN - 1.0 && number < INT_MAX + 1.0 ? static_cast<int>(number) : defaultValue;
    }
    bool flag;
    if (parseBoolText(text, &flag)) return flag ? 1 : 0;
    return defaultValue;
}

float SavedSettings::getFloat(const std::string& key, float defaultValue) {
    ENGINE_ASSERT_GL_THREAD();
    std::string text;
    if (!lookUp(key, &text)) return defaultValue;
    float number;
    // Text beyond float's range, such as a stored double of 1e300, fails here and ends at the
    // default.
    if (parseExact(text, &number)) return number;
    bool flag;
    if (parseBoolText(text, &flag)) return flag ? 1.0f : 0.0f;
    return defaultValue;
}

double SavedSettings::getDouble(const std::string& key, double defaultValue) {
    ENGINE_ASSERT_GL_THREAD();
    std::string text;
    if (!lookUp(key, &text)) return defaultValue;
    double number;
    if (parseExact(text, &number)) return number;
    bool flag;
    if (parseBoolText(text, &flag)) return flag ? 1.0 : 0.0;
    return defaultValue;
}

std::string SavedSettings::getString(const std::string& key, const std::string& defaultValue) {
    ENGINE_ASSERT_GL_THREAD();
    std::string text;
    return lookUp(key, &text) ? text : defaultValue;
}

// --- Writes -----------------------------------------------------------------------------

bool SavedSettings::store(const std::string& key, StoredType type, const std::string& text) {
    if (!ensureOpen()) return false;
    sqlite3_bind_text(m_set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(m_set, 2, type);
    sqlite3_bind_text(m_set, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return runWrite(m_set, "write");
}

bool SavedSettings::runWrite(sqlite3_stmt* statement, const char* what) {
    // Read once, so that the start and end notices pair up. Inside a transaction, transaction()
    // sends those two itself.
    const bool single = m_transactionDepth == 0;
    if (single) notifyWrite(WriteStage::kStarts);
    const bool ok = sqlite3_step(statement) == SQLITE_DONE;
    if (!ok) logFailure(what);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // Makes transaction() roll back at the end even if the callback ignores this false answer.
    if (!ok && !single) m_transactionFailed = true;
    notifyWrite(WriteStage::kStatementDone);
    if (single) notifyWrite(WriteStage::kEnds);
    return ok;
}

bool SavedSettings::setBool(const std::string& key, bool value) {
    ENGINE_ASSERT_GL_THREAD();
    return store(key, kTypeBool, value ? "true" : "false");
}

bool SavedSettings::setInt(const std::string& key, int value) {
    ENGINE_ASSERT_GL_THREAD();
    return store(key, kTypeInt, std::to_string(value));
}

bool SavedSettings::setFloat(const std::string& key, float value) {
    ENGINE_ASSERT_GL_THREAD();
    return store(key, kTypeFloat, formatNumber(value));
}

bool SavedSettings::setDouble(const std::string& key, double value) {
    ENGINE_ASSERT_GL_THREAD();
    return store(key, kTypeDouble, formatNumber(value));
}

bool SavedSettings::setString(const std::string& key, const std::string& value) {
    ENGINE_ASSERT_GL_THREAD();
    return store(key, kTypeString, value);
}

bool SavedSettings::remove(const std::string& key) {
    ENGINE_ASSERT_GL_THREAD();
    if (!ensureOpen()) return false;
    sqlite3_bind_text(m_remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Deleting a key that does not exist still completes normally, so it answers true.
    return runWrite(m_remove, "remove");
}

bool SavedSettings::transaction(const std::function<void()>& writes) {
    ENGINE_ASSERT_GL_THREAD();
    if (!writes) return true;
    if (!ensureOpen()) return false;
    // A nested call neither begins nor commits. Its true means only that nothing has failed so
    // far; the outermost call decides whether the writes land.
    if (m_transactionDepth > 0) {
        writes();
        return !m_transactionFailed;
    }
    // The observer hears the end however the transaction ends.
    struct WriteEnds {
        SavedSettings* store;
        ~WriteEnds() { store->notifyWrite(WriteStage::kEnds); }
    };
    notifyWrite(WriteStage::kStarts);
    // Declared before BEGIN, so a failed start, an exception and a normal return all send the end
    // notice, after any commit or rollback has run.
    const WriteEnds ends{this};
    // IMMEDIATE takes the write lock now, so a conflict with another connection shows up before
    // `writes` has run, after waiting up to kBusyTimeoutMs.
    if (!exec("BEGIN IMMEDIATE")) {
        logFailure("transaction start");
        return false;
    }
    m_transactionDepth = 1;
    m_transactionFailed = false;
    try {
        writes();
    } catch (...) {
        exec("ROLLBACK");
        m_transactionDepth = 0;
        throw;
    }
    // `writes` may have closed or reopened the store; the transaction is then gone.
    const bool sameTransaction = m_transactionDepth == 1;
    const bool failed = m_transactionFailed || !sameTransaction;
    m_transactionDepth = 0;
    m_transactionFailed = false;
    if (!sameTransaction) return false;
    if (failed) {
        exec("ROLLBACK");
        return false;
    }
    if (!exec("COMMIT")) {
        logFailure("commit");
        // A failed COMMIT can leave the transaction open, which would make the next BEGIN fail.
        exec("ROLLBACK");
        return false;
    }
    return true;
}

void SavedSettings::cancelTransaction() {
    ENGINE_ASSERT_GL_THREAD();
    // Only marks the transaction: `writes` runs on to its end, and the rollback follows there.
    if (m_transactionDepth > 0) m_transactionFailed = true;
}

}  // namespace engine

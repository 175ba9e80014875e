// SavedSettings: the game's saved key/value store (hearts, steps, owned gifts, options).
// Every set is durable when it returns, so a kill at any moment loses nothing already set;
// writes that must land together go through transaction(). Keys are any text; values keep
// their type and are read back leniently by a getter of another type.
// Relies on SQLite (WAL journal, synchronous=NORMAL, one table without row ids, prepared
// statements) and on Files for the default location.
// Threads: GL thread only (asserted in debug builds).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SavedSettings {
public:
    static constexpr const char* kDefaultFileName = "UserDefault.sqlite";

    // The store the game uses. The first call to any method on it opens the default file
    // (Files::writablePath() + kDefaultFileName) unless open() chose another one.
    static SavedSettings& getInstance();

    SavedSettings() = default;
    ~SavedSettings();
    SavedSettings(const SavedSettings&) = delete;
    SavedSettings& operator=(const SavedSettings&) = delete;

    // Closes the current file, if any, and opens `path` (empty: the default file), creating
    // it when missing. A file that is empty, unreadable, not a store or corrupt is moved
    // aside as "<path>.corrupt-<n>" (with its journal files), a fresh store is used and one
    // log line says so; a file locked by another connection is left alone. False only when no store could be opened at all; the getters then
    // answer their defaults and the setters false.
    bool open(const std::string& path = "");
    // Closes the file; the next call opens the default file again.
    void close();
    bool isOpen() const { return m_db != nullptr; }
    // The file in use ("" when closed).
    const std::string& path() const { return m_path; }

    // The stored value, converted when it was stored as another type: integer or decimal
    // text and "true"/"false" convert between numbers and booleans, anything converts to a
    // string. A missing key or a value that does not convert answers the default.
    bool getBool(const std::string& key, bool defaultValue = false);
    int getInt(const std::string& key, int defaultValue = 0);
    float getFloat(const std::string& key, float defaultValue = 0.0f);
    double getDouble(const std::string& key, double defaultValue = 0.0);
    std::string getString(const std::string& key, const std::string& defaultValue = "");

    // Stores the value; true when it is durable (or, inside transaction(), part of it).
    // A failure answers false and writes one log line.
    bool setBool(const std::string& key, bool value);
    bool setInt(const std::string& key, int value);
    bool setFloat(const std::string& key, float value);
    bool setDouble(const std::string& key, double value);
    bool setString(const std::string& key, const std::string& value);
    // Removes the key; true when the key is absent afterwards.
    bool remove(const std::string& key);

    // Sets are already durable; kept for callers that flush.
    void flush() {}

    // Runs `writes` as one transaction: every set and remove inside lands together at the
    // end, or none does (a failed write inside, or a kill before the commit). Reads inside
    // see the writes made so far. A transaction() inside `writes` joins the outer one.
    // True when the writes were committed.
    bool transaction(const std::function<void()>& writes);
    // Inside transaction(): gives up the outermost transaction, so that none of its writes
    // land (those made so far nor those after) and it answers false. Outside: does nothing.
    void cancelTransaction();

    // A hook for tests that kill the process while it writes (the game sets none): the observer
    // is told when a write to the file starts and when it has ended, and after each statement
    // inside it. A write is one set or remove outside a transaction, or a whole transaction from
    // before its start to after its commit or rollback. Null removes it. GL thread only.
    enum class WriteStage { kStarts, kStatementDone, kEnds };
    void setWriteObserver(std::function<void(WriteStage)> observer) { m_writeObserver = std::move(observer); }

private:
    enum StoredType : int { kTypeBool = 1, kTypeInt = 2, kTypeFloat = 3, kTypeDouble = 4, kTypeString = 5 };

    bool ensureOpen();
    // Opens and checks the file. On failure `damaged` tells whether the file itself is at
    // fault (rather than a lock held elsewhere or a lack of memory).
    bool openFile(const std::string& path, std::string* error, bool* damaged);
    void closeFile();
    bool moveAside(const std::string& path, std::string* movedTo);
    bool lookUp(const std::string& key, std::string* text);
    bool store(const std::string& key, StoredType type, const std::string& text);
    // Steps a bound write statement and resets it; a failure logs and spoils a transaction.
    bool runWrite(sqlite3_stmt* statement, const char* what);
    bool exec(const char* sql);
    void logFailure(const char* what);
    void notifyWrite(WriteStage stage) {
        if (m_writeObserver) m_writeObserver(stage);
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_get = nullptr;
    sqlite3_stmt* m_set = nullptr;
    sqlite3_stmt* m_remove = nullptr;
    std::string m_path;
    int m_transactionDepth = 0;
    bool m_transactionFailed = false;
    // The last open failed; stays closed (without logging again) until open() is called.
    bool m_failed = false;
    std::function<void(WriteStage)> m_writeObserver;
};

}  // namespace engine

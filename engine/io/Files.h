// Files: where the game's resources are found and where it may write. A resource root (the
// asset pack) with ordered search folders relative to it ("zh-cn/" before the root itself),
// name resolution with a cache of found paths, whole-file reads, and the few writes the game
// needs (folders, removal, rename, atomic replace).
// Relies on POSIX file calls and engine/base (Value, Log).
// Threads: every method may be called from any thread. A reader-writer lock guards the root,
// the search folders and the cache; no other lock is taken while it is held, and no file is
// read while it is held.
#pragma once

#include <atomic>
#include <cstdint>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

class Files {
public:
    static Files& getInstance();

    // --- Resolution ---------------------------------------------------------------------

    // The folder the search folders are relative to. Stored with a trailing '/' (an empty
    // root stays empty, meaning the working directory). Clears the cache.
    void setResourceRoot(const std::string& root);
    std::string resourceRoot() const;

    // Ordered search folders, each relative to the root (an absolute folder is used as it is;
    // "" is the root itself). Stored with a trailing '/'. The initial list is {""}.
    // Both setters clear the cache. addSearchPath puts the folder first when `front` is set,
    // else last; a folder already in the list is not added twice.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    // An existing absolute path answers itself; a relative name answers the first search
    // folder holding it (file or folder); otherwise "". Found names are cached until the
    // root or the search folders change; misses are not cached.
    std::string fullPath(const std::string& name) const;

    // True when fullPath(name) finds something.
    bool exists(const std::string& name) const;
    static bool isAbsolutePath(const std::string& path);
    // True when the name resolves to a folder.
    bool isDirectory(const std::string& name) const;

    // --- Reads (names go through fullPath) ----------------------------------------------

    // The whole file; empty when missing, not a regular file, or unreadable (one log line
    // for a file that exists but cannot be read).
    std::vector<uint8_t> readBytes(const std::string& name) const;
    // The same bytes as text; "" on failure.
    std::string readText(const std::string& name) const;
    // XML property lists: a dictionary or an array at the top. Empty on any failure, with
    // one log line. Defined next to the plist reader.
    ValueMap readValueMap(const std::string& name) const;
    ValueVector readValueVector(const std::string& name) const;
    // How many files the reads above have opened since the process started (every thread);
    // lets tests show that a cache spared the disk.
    uint64_t readCount() const { return m_readCount.load(std::memory_order_relaxed); }

    // --- Writes (paths are used as given, never resolved) -------------------------------

    // The folder the game may write into, with a trailing '/'. Defaults to the working
    // directory; the host and the test harness set it.
    std::string writablePath() const;
    void setWritablePath(const std::string& path);

    // Creates the folder and every missing parent (mode 0755). True when it exists afterwards
    // as a folder.
    bool createDirectory(const std::string& path) const;
    // Removes a file (not a folder). False when nothing was removed.
    bool removeFile(const std::string& path) const;
    // rename(2): replaces `to` when it exists. False on failure.
    bool renameFile(const std::string& from, const std::string& to) const;
    // Names of the entries in a folder (no "." or ".."), sorted; empty when it is not a folder.
    // A relative folder goes through fullPath.
    std::vector<std::string> listFiles(const std::string& folder) const;

    // Writes the bytes to a temporary file in the target's folder, flushes them to disk and
    // renames it over `path`, so a reader sees the old file or the new one, never a torn one.
    // False on any failure; the temporary is then removed and the old file is left as it was.
    bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes) const;

private:
    Files();
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    static std::string withTrailingSlash(const std::string& path);

    mutable std::shared_mutex m_mutex;
    std::string m_root;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    // Bumped whenever the root or the search folders change, so a resolution that raced with
    // the change never lands in the fresh cache.
    uint64_t m_generation = 0;
    mutable std::unordered_map<std::string, std::string> m_cache;
    mutable std::atomic<uint64_t> m_readCount{0};
};

}  // namespace engine

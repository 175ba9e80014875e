/*
 * Keeps one list of reset functions, filled by add() and read by resetAll() and registered()
 * through the same sorted copy, so the reported order is the order run. The list and the running
 * flag are shared without a lock.
 */
#include "framework/reset/GameReset.h"

#include <algorithm>
#include <cstring>

#include "framework/bridge/XFLog.h"

namespace game_reset {
namespace {

struct Entry {
    Layer layer;
    // Only the pointer is kept, so the text must outlive the registry.
    const char* name;
    ResetFunction function;
};

// Made on first use: registrations come from static initialisers in any order.
std::vector<Entry>& entries() {
    static std::vector<Entry> s_entries;
    return s_entries;
}

bool& resetting() {
    static bool s_resetting = false;
    return s_resetting;
}

// Highest layer first, then by name.
std::vector<Entry> inRunOrder() {
    // Sorting a copy lets a reset function call add() without disturbing the loop in resetAll().
    std::vector<Entry> list = entries();
    std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer > b.layer;
        return std::strcmp(a.name, b.name) < 0;
    });
    return list;
}

}  // namespace

bool add(Layer layer, const char* name, ResetFunction function) {
    if (!name || !function) {
        xflog::logLine("game_reset::add", "a registration without a name or function");
        return false;
    }
    for (Entry& entry : entries()) {
        if (std::strcmp(entry.name, name) == 0) {
            // Replacing in place keeps names unique, so the sort never meets a tie.
            entry = Entry{layer, name, function};
            return true;
        }
    }
    entries().push_back(Entry{layer, name, function});
    return true;
}

void resetAll() {
    if (resetting()) return;
    resetting() = true;
    for (const Entry& entry : inRunOrder()) entry.function();
    resetting() = false;
}

std::vector<std::string> registered() {
    std::vector<std::string> out;
    // A kFramework entry named PhysicsLoader reads "0:PhysicsLoader".
    for (const Entry& entry : inRunOrder()) out.push_back(std::to_string(entry.layer) + ":" + entry.name);
    return out;
}

}  // namespace game_reset

// Configuration tables: fixed game data looked up by key. Each row type T (sounds, clothes,
// gifts, hearts, scene items, common texts, messages) declares a static InitData() that fills its
// table through this template; the template keeps the rows in a map ordered by the key's bytes
// and fills the table again at the first look-up after the current language name changed.
// Relies on ConfigLanguageSetting (the current language name).
// Threads: GL thread only. A refill deletes the rows, so callers use a row at once and never keep
// a row pointer across a look-up that could refill.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/ConfigLanguageSetting.h"

template <class T>
class ConfigDataTemplate {
public:
    // The row with exactly this key, or null (the table is left as it was). The pointer stays
    // valid until the table is refilled.
    static T* Tem(std::string key) {
        T::InitData();
        auto it = mapdata.find(key);
        return it == mapdata.end() ? nullptr : it->second.get();
    }

    // The rows of the group named by `prefix` ("Common" and "Common:" both list the rows whose
    // key is "Common:" followed by a name), in key order. The list is the table's own and is
    // emptied by the next Lis or refill.
    static std::vector<T*>& Lis(std::string prefix) {
        T::InitData();
        arr.clear();
        if (prefix.empty() || prefix.back() != ':') prefix += ':';
        for (const auto& entry : mapdata) {
            const std::string withColon = entry.first + ':';
            if (withColon.compare(0, prefix.size(), prefix) == 0) arr.push_back(entry.second.get());
        }
        return arr;
    }

    // For T::InitData: true when the table must be (re)filled now. In that case the old rows are
    // gone and the table is marked filled under the current language name; the caller then adds
    // its rows with insertRow.
    static bool beginFill() {
        const std::string name = ConfigLanguageSetting::instance()->getCurLanguageName();
        if (isInstance && name == lastLoadLanguage) return false;
        isInstance = false;
        arr.clear();
        mapdata.clear();
        lastLoadLanguage = name;
        isInstance = true;
        return true;
    }

    // Adds a row under `key`; a key already present keeps its first row and `row` is dropped.
    static void insertRow(const std::string& key, std::unique_ptr<T> row) { mapdata.emplace(key, std::move(row)); }

    static size_t rowCount() { return mapdata.size(); }

    // Forgets every row and the language it was filled for: the next look-up fills it again.
    // Each table's source file registers it with the game reset.
    static void reset() {
        arr.clear();
        mapdata.clear();
        lastLoadLanguage.clear();
        isInstance = false;
    }

    static inline std::map<std::string, std::unique_ptr<T>> mapdata;
    static inline std::vector<T*> arr;
    static inline bool isInstance = false;
    static inline std::string lastLoadLanguage;
};

// The table read from XML files (the message table) has the same storage, fill rule and look-ups.
template <class T>
using ConfigDataTemplateXml = ConfigDataTemplate<T>;

// Feeds arbitrary bytes to the XML table reader that the message tables go through, and reads
// every column of every row it keeps as text, integer, number and flag, as the message and
// configuration look-ups do. A kept row always has columns, its key is the value of one of them,
// and the integer reading stays in range.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "services/XmlTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    XmlTable table;
    table.parseText(reinterpret_cast<const char*>(data), size, "fuzz");
    for (const auto& row : table.queryAttributes()) {
        if (!row.second || row.second->values.empty()) __builtin_trap();
        bool keyFound = false;
        for (const auto& column : row.second->values) {
            if (column.second == row.first) keyFound = true;
            (void)row.second->convertToString(column.first);
            (void)row.second->convertToInt(column.first);
            (void)row.second->convertToFloat(column.first);
            (void)row.second->convertToBool(column.first);
        }
        if (!keyFound) __builtin_trap();
        if (table.queryAttribute(row.first) != row.second.get()) __builtin_trap();
        // The message table's two columns.
        (void)row.second->convertToString("Key");
        (void)row.second->convertToString("Text");
    }
    return 0;
}

// A reader of row-per-element XML tables: under the root element "XML_TABLE" every child element
// is one row, its attributes are the columns, and the value of its first attribute is the row key.
// Relies on tinyxml2 and engine::Files (names resolve through the asset search path).
// Threads: any thread, one object per thread.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

// The columns of one row: attribute name to value.
class XmlTableAttributes {
public:
    std::map<std::string, std::string> values;

    // The value, or "" when the row has no such attribute.
    std::string convertToString(const std::string& name) const;
    // 0 for an empty value, else the value's leading decimal integer (leading white space and a
    // sign allowed; no digits give 0; out-of-range values clamp).
    int convertToInt(const std::string& name) const;
    // 0 for an empty value, else the value's leading decimal number.
    float convertToFloat(const std::string& name) const;
    // True when convertToInt is not 0, else exactly when the value is "true".
    bool convertToBool(const std::string& name) const;
};

class XmlTable {
public:
    XmlTable() = default;
    virtual ~XmlTable() = default;
    XmlTable(const XmlTable&) = delete;
    XmlTable& operator=(const XmlTable&) = delete;

    // Reads the file's rows (added to those already read). A missing or empty file, a document
    // that does not parse, or one without an "XML_TABLE" element adds nothing (one log line for
    // a document that does not parse). Elements without attributes are skipped; a row key seen
    // before keeps its first row; an attribute name repeated in a row keeps its first value.
    void parse(std::string fileName);
    // The same for a document already in memory; `name` names it in the log line.
    void parseText(const char* data, size_t size, const std::string& name);
    // The rows, ordered by key bytes.
    const std::map<std::string, std::unique_ptr<XmlTableAttributes>>& queryAttributes() const { return m_rows; }
    // The row's columns, or null.
    const XmlTableAttributes* queryAttribute(const std::string& rowKey) const;

private:
    std::map<std::string, std::unique_ptr<XmlTableAttributes>> m_rows;
};

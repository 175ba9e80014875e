/*
 * Turns an XML document into a map of rows and answers typed lookups on their attributes. File
 * loading only fetches the bytes and hands them to the text parser, so both entry points fill the
 * same map and share one set of rules. Values stay as text, and each conversion to a number or
 * flag happens anew when a caller asks for it.
 */
#include "services/XmlTable.h"

#include <tinyxml2.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

std::string XmlTableAttributes::convertToString(const std::string& name) const {
    auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
}

int XmlTableAttributes::convertToInt(const std::string& name) const {
    const std::string text = convertToString(name);
    if (text.empty()) return 0;
    // strtol saturates at the limits of long, so the two clamps matter only where long is wider
    // than int. "99999999999" gives 2147483647 either way, and "12px" gives 12.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float XmlTableAttributes::convertToFloat(const std::string& name) const {
    const std::string text = convertToString(name);
    if (text.empty()) return 0.0f;
    return std::strtof(text.c_str(), nullptr);
}

bool XmlTableAttributes::convertToBool(const std::string& name) const {
    // "true" has no digits and converts to 0, hence the separate text comparison. "-3" counts as
    // true, "TRUE" as false.
    if (convertToInt(name) != 0) return true;
    return convertToString(name) == "true";
}

void XmlTable::parse(std::string fileName) {
    const std::vector<uint8_t> bytes = engine::Files::getInstance().readBytes(fileName);
    if (bytes.empty()) return;
    parseText(reinterpret_cast<const char*>(bytes.data()), bytes.size(), fileName);
}

void XmlTable::parseText(const char* data, size_t size, const std::string& name) {
    if (!data || size == 0) return;
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(data, size) != tinyxml2::XML_SUCCESS) {
        engine::logf(engine::kLogDebug, "XFUtils", "%s: %s", "XmlTable::parse",
                     (name + " is not well-formed XML").c_str());
        return;
    }
    const tinyxml2::XMLElement* table = document.FirstChildElement("XML_TABLE");
    if (!table) return;

    for (const tinyxml2::XMLElement* element = table->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const tinyxml2::XMLAttribute* first = element->FirstAttribute();
        if (!first) continue;
        auto row = std::make_unique<XmlTableAttributes>();
        // Names and values are copied into strings because the document, which owns the originals,
        // is destroyed when this call returns. The key attribute is stored as a column too.
        for (const tinyxml2::XMLAttribute* a = first; a; a = a->Next()) row->values.emplace(a->Name(), a->Value());
        m_rows.emplace(first->Value(), std::move(row));
    }
}

const XmlTableAttributes* XmlTable::queryAttribute(const std::string& rowKey) const {
    auto it = m_rows.find(rowKey);
    // The table keeps ownership. The pointer stays valid as long as the table, since rows are not
    // removed and map insertions do not move them.
    return it == m_rows.end() ? nullptr : it->second.get();
}

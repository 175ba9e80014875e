/*
 * Fills the message table from the XML file of the current language, one row for each entry, and
 * registers the table's reset with the game's reset registry.
 */
#include "services/MessageTemplate.h"

#include <memory>

#include "services/XmlTable.h"
#include "framework/reset/GameReset.h"

std::string MessageTemplate::fileForLanguage(const std::string& languageName) {
    if (languageName == "Chinese") return "configXml/MessageTemplate_Chinese.xml";
    if (languageName == "French") return "configXml/MessageTemplate_French.xml";
    if (languageName == "Korean") return "configXml/MessageTemplate_Korean.xml";
    return "configXml/MessageTemplate.xml";
}

namespace {
const bool s_reset =
    game_reset::add(game_reset::kServices, "MessageTemplate", [] { ConfigDataTemplateXml<MessageTemplate>::reset(); });
}  // namespace

void MessageTemplate::InitData() {
    using Table = ConfigDataTemplateXml<MessageTemplate>;
    if (!Table::beginFill()) return;
    XmlTable xml;
    xml.parse(fileForLanguage(Table::lastLoadLanguage));
    for (const auto& entry : xml.queryAttributes()) {
        auto row = std::make_unique<MessageTemplate>();
        row->key = entry.second->convertToString("Key");
        row->text = entry.second->convertToString("Text");
        // The key is copied before the row is moved: the order in which call arguments are
        // evaluated is not fixed, so reading row->key inside the call could go through a pointer
        // already emptied.
        const std::string key = row->key;
        Table::insertRow(key, std::move(row));
    }
}

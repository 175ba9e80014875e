// The message table: the texts shown in dialogs, menus and hints by message key
// ("common:yes"), read from the XML file of the current language name:
// "configXml/MessageTemplate_Chinese.xml", "..._French.xml", "..._Korean.xml", and
// "configXml/MessageTemplate.xml" for every other name.
// Relies on ConfigDataTemplateXml and XmlTable. Threads: GL thread only.
#pragma once

#include <string>

#include "services/ConfigDataTemplate.h"

class MessageTemplate {
public:
    std::string key;
    std::string text;

    // Fills the table from the language's file when it is empty or was filled under another
    // language name. A missing, empty or unreadable file leaves the table empty: every look-up
    // then answers null, which callers show as an empty text.
    static void InitData();
    // The file read for a language name.
    static std::string fileForLanguage(const std::string& languageName);
};

// SimpleHtmlParse::formatLabelWithColor: a marked-up text shown in a label, letter by letter.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "scene/dialogs/SimpleHtmlParse.h"

void SimpleHtmlParse::formatLabelWithColor(engine::Label* label, const std::string& text) {
    if (!label) return;
    const std::vector<FormatString> runs = parseString(text);
    std::string plain;
    // Each run's letters are counted the way the label counts its own (code points, an invalid
    // byte one letter), so the spans line up with the label's letter indices.
    std::vector<int> counts;
    counts.reserve(runs.size());
    engine::RefPtr<engine::Label> counter = engine::Label::create();
    for (const FormatString& run : runs) {
        plain += run.text;
        counter->setString(run.text);
        counts.push_back(counter->getStringLength());
    }

    label->removeAllChildren();
    label->setString(plain);
    int index = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        for (int end = index + counts[i]; index < end; ++index) {
            if (engine::Sprite* letter = label->getLetter(index)) letter->setColor(runs[i].color);
        }
    }
}

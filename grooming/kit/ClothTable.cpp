/*
 * Builds node names and picture files from a table of stems, formats and suffixes, and puts the
 * chosen item's pictures on the scene's sprites.
 */
#include "grooming/kit/ClothTable.h"

#include <cstdio>

#include "framework/nodes/XFSprite.h"
#include "grooming/kit/GroomingScene.h"

std::vector<std::string> ClothTable::nodeNames() const {
    std::vector<std::string> names;
    for (const Category& category : categories)
        for (const Part& part : category.parts) names.push_back(category.stem + part.node);
    return names;
}

void ClothTable::apply(GroomingScene& scene, int category, int item) const {
    if (category < 1 || category > static_cast<int>(categories.size())) return;
    const Category& c = categories[static_cast<size_t>(category - 1)];
    for (const Part& part : c.parts) {
        XFSprite* picture = scene.sprite(c.stem + part.node);
        if (!picture) continue;
        picture->setVisible(item != 0);
        picture->loadSpriteTexture("base/none.png", false, true);
        char file[192];
        // With a format such as "hat%02d%s", item 3 and suffix "_a" give "hat03_a"; a name longer
        // than 191 characters is cut.
        std::snprintf(file, sizeof file, c.imageFormat.c_str(), item, part.image.c_str());
        picture->loadSpriteTexture(file, false, true);
    }
}

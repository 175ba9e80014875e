// ClothTable: a scene's clothing categories for the dress-up. Each category has a node-name stem
// and an image format (item number, part suffix), and its parts: the suffix of each part's node
// and of its image. Choosing item n of a category shows every part node the layout has (item 0
// hides them) and gives each the image of item n, after a reset to "base/none.png".
// Relies on GroomingScene (node look-up) and framework/nodes (XFSprite). GL thread only.
#pragma once

#include <string>
#include <vector>

class GroomingScene;

struct ClothTable {
    struct Part {
        std::string node;   // appended to the stem
        std::string image;  // the image format's suffix
    };
    struct Category {
        std::string stem;
        std::string imageFormat;  // "%02d" of the item, then "%s" of the part's image suffix
        std::vector<Part> parts;
    };
    std::vector<Category> categories;

    // Every part node name, category by category.
    std::vector<std::string> nodeNames() const;
    // Category 1 to the table's size; others change nothing.
    void apply(GroomingScene& scene, int category, int item) const;
};

// PetShows: the groomed look of a shown pet and the gift decorations of a grooming scene.
// refreshPetShows dresses a pet's skeleton with what the game state saved of its grooming
// (skins, slot images, hue-shifted wing copies, attachments, clothes with their fallback images)
// and, for the pet whose grooming has just ended, swaps the skeleton for its saved picture.
// initShowGiftsItems shows a scene layout's gift decorations exactly when the player owns them.
// The scene base runs both (the pet house for every pet it shows, every grooming scene after its
// layout is loaded); they keep no state: each call reads the saved state at that moment.
// Relies on XFSkeletonAnimation, XFSprite, XFLayerJson, XFUtils (fileExists, the temporary
// folder), GameSaveData, GiftManager, the scene-items table and HSLSprGenerator (a running
// director is needed for the parrot's wing copies). Threads: GL thread only.
#pragma once

#include <string>
#include <vector>

class XFLayerJson;
class XFSkeletonAnimation;

class PetShows {
public:
    PetShows() = delete;

    // Dresses `skeleton` as the saved look of `pet` (a game number of the pet table; other
    // numbers get no look). An item image that does not exist falls back where the pet's rules have a fallback;
    // a missing image without one leaves the slot as the skeleton node leaves it. A saved wing
    // colour outside the colour table leaves that wing as the skeleton has it, and a panda tattoo
    // index outside the table reads as 0 (one log line each).
    // Then, when pet is the game state's just-finished pet: the skeleton is hidden and the
    // picture temporary folder + "showPets_%02d.png" (when it exists) is added to the skeleton's
    // parent as the framework sprite "showPet" at the place and local z of the parent's child
    // "capArea", anchored bottom-left; without the picture the parent's child "shadow" is hidden.
    // The skeleton's tag becomes `pet`. Other pets keep their visibility and tag.
    // Nothing for a null skeleton.
    static void refreshPetShows(XFSkeletonAnimation* skeleton, int pet);

    // For game numbers 1 to 6: each gift of the scene's items row ("p%03d") whose layout node
    // "item%02d" exists is shown when the gift is owned and hidden otherwise. Missing nodes are
    // skipped; other numbers and a null layout change nothing.
    static void initShowGiftsItems(XFLayerJson* layout, int gameNumber);

    // The wing colour (hue, saturation) of a saved wing entry; false outside the table.
    static bool getParrotWingColor(int entry, float* hue, float* saturation);
    // The skin number of a saved panda tattoo index (an index outside the table reads as 0).
    static int getPandaTattooSkin(int index);
    // A saved list entry as an integer: 0 when it is missing or not a number.
    static int entryAt(const std::vector<std::string>& list, size_t index);
};

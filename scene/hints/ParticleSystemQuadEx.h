// ParticleSystemQuadEx: the particle system every effect of the scene layer plays. Beside the
// engine's quad system it can play the effect sound that belongs to its particle file: the key
// "Effect:" plus the file's base name ("particles/step04.plist" sounds "Effect:step04"), when the
// sound table has that row.
// Relies on engine/scene (ParticleSystemQuad), the sound table and the game's sound controller
// (services/Common). GL thread only.
#pragma once

#include <string>

#include "engine/scene/ParticleSystem.h"

class ParticleSystemQuadEx : public engine::ParticleSystemQuad {
public:
    // Autoreleased and started; with `withSound` the file's effect sound plays. Null (with the
    // engine's log line) when the file cannot be read.
    static ParticleSystemQuadEx* create(const std::string& file, bool withSound);

    // The effect key of a particle file: "Effect:" + the text between the last "/" and the last
    // "." after it; "" when the name has no "/" or its last part has no ".".
    static std::string effectKeyForFile(const std::string& file);

    // Plays the file's effect key with its row's stop timer, delay, loop flag and volume. Nothing
    // for a name without a key or a key missing from the sound table. Answers the controller's id
    // (-1 when nothing played).
    static int playSoundEffect(const std::string& file);
};

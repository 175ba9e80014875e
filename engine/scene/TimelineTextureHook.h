// The editor timeline's texture frames change the image of the node they animate through a
// setter that the timeline runtime leaves to the node kinds. This one serves sprites: a name that
// the sprite-frame cache knows shows that frame; otherwise the name is an image file, shown whole.
// Relies on actions/timeline/Frame.h, scene/Sprite, scene/SpriteFrameCache and the texture cache.
// Threads: GL thread only.
#pragma once

namespace engine {

// Installs the setter (Sprite.cpp does it while the program starts). For a node that is not a
// sprite, or an empty name, it does nothing; for a name that is neither a cached frame nor a
// loadable image it logs one line and leaves the sprite as it was.
void installTimelineTextureHook();

}  // namespace engine

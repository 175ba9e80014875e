// P051Flags: the class-wide flags of the pet-house scene that the scene layer reads and the front
// end sets. The pet-house scene class derives from it, so the flags are reached as
// P051::s_fromWelcomeScene; the scene layer, which never includes the front end, names them
// through this class. No dependencies. Threads: GL thread only.
#pragma once

class P051Flags {
public:
    // Set by the home page's play button just before it switches to the pet house; read and
    // cleared by the scene base in the pet house. False at load.
    static bool s_fromWelcomeScene;
};

// Singleton<T>: the process-wide pointer through which the scene layer reaches a class's one
// object. The object's constructor sets it and its destructor clears it; the pointer never owns.
// No dependencies. Threads: set and read on the GL thread.
#pragma once

template <class T>
class Singleton {
public:
    static inline T* ms_Singleton = nullptr;
};

// library.cpp - shared libraries loaded at run time, when a feature first needs them, so that
// a run without the feature never loads them nor what they bring in.
#include <dlfcn.h>

#include "platform.h"

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Never closed: what was made with the library may live until the process ends, and an
// unloaded library would take the memory of the libraries it loaded with it. A failed load
// is tried again next time.
bool LoadLibrary(const char* library, bool& loaded,
                 bool (*bindAll)(void* handle, std::string& reason), std::string& reason) {
    if (loaded) return true;
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        reason = std::string("cannot load ") + library + ": " + (why ? why : "unknown error");
        return false;
    }
    std::string missing;
    if (!bindAll(handle, missing)) {
        reason = missing;
        return false;
    }
    loaded = true;
    return true;
}

// The first function missing gives the reason.
void* LibraryFunction(void* handle, const char* library, const char* name, std::string& reason) {
    void* address = dlsym(handle, name);
    if (!address && reason.empty()) reason = std::string("cannot load ") + library + ": no " + name;
    return address;
}

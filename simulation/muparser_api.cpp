// muparser_api.cpp - finds muParser's C functions in libmuparser at run time.
#include "muparser_api.h"

#include <dlfcn.h>

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
MuParserApi MuParser;

static bool muParserLoaded = false;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Points slot at the library's function name; false, naming it, when the library lacks it.
template <typename Function>
static bool Bind(void* library, Function& slot, const char* name, std::string& reason)
{
    slot = reinterpret_cast<Function>(dlsym(library, name));
    if (!slot && reason.empty())
        reason = std::string("cannot load ") + MuParserLibraryName + ": no " + name;
    return slot != nullptr;
}

// Every function of the record; the first one missing gives the reason.
static bool BindAll(void* lib, std::string& reason)
{
    bool ok = Bind(lib, MuParser.Create, "mupCreate", reason);
    ok &= Bind(lib, MuParser.Release, "mupRelease", reason);
    ok &= Bind(lib, MuParser.SetExpr, "mupSetExpr", reason);
    ok &= Bind(lib, MuParser.DefineVar, "mupDefineVar", reason);
    ok &= Bind(lib, MuParser.Eval, "mupEval", reason);
    ok &= Bind(lib, MuParser.Error, "mupError", reason);
    ok &= Bind(lib, MuParser.GetErrorMsg, "mupGetErrorMsg", reason);
    ok &= Bind(lib, MuParser.GetErrorPos, "mupGetErrorPos", reason);
    return ok;
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Never closed: parsers made from it may live until the process ends. A failed load leaves
// the record empty and is tried again next time.
bool LoadMuParser(std::string& reason)
{
    if (muParserLoaded) return true;
    void* library = dlopen(MuParserLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        reason = std::string("cannot load ") + MuParserLibraryName + ": " + (why ? why : "unknown error");
        return false;
    }
    std::string missing;
    if (!BindAll(library, missing)) {
        MuParser = MuParserApi{};
        reason = missing;
        return false;
    }
    muParserLoaded = true;
    return true;
}

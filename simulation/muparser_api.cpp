// muparser_api.cpp - finds muParser's C functions in libmuparser at run time (linked in
// the web build).
#include "muparser_api.h"

#include "platform.h"

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
MuParserApi MuParser;

#if defined(__EMSCRIPTEN__)

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The web build links muParser into the program: the record points at its functions.
bool LoadMuParser(std::string&) {
    MuParser = MuParserApi{mupCreate, mupRelease, mupSetExpr,     mupDefineVar,
                           mupEval,   mupError,   mupGetErrorMsg, mupGetErrorPos};
    return true;
}

#else

static bool muParserLoaded = false;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Points slot at the library's function name.
template <typename Function>
static bool Bind(void* library, Function& slot, const char* name, std::string& reason) {
    return BindLibraryFunction(library, MuParserLibraryName, slot, name, reason);
}

// Every function of the record; the first one missing gives the reason.
static bool BindAll(void* lib, std::string& reason) {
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
// Parsers made from it may live until the process ends; a failed load leaves the record
// empty.
bool LoadMuParser(std::string& reason) {
    if (LoadLibrary(MuParserLibraryName, muParserLoaded, BindAll, reason)) return true;
    MuParser = MuParserApi{};
    return false;
}

#endif

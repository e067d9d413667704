// muparser_api.h - internal to the simulation: the functions of muParser's C interface that
// the user's damping formula needs, looked up in libmuparser when a formula is first set, so
// that a run without one never loads the library (nor the OpenMP runtime it links).
#pragma once

#include <muParserDLL.h>

#include <string>

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
inline constexpr const char* MuParserLibraryName = "libmuparser.so.2";

// One entry per function used, each of that function's own type.
struct MuParserApi {
    decltype(&mupCreate) Create;
    decltype(&mupRelease) Release;
    decltype(&mupSetExpr) SetExpr;
    decltype(&mupDefineVar) DefineVar;
    decltype(&mupEval) Eval;
    decltype(&mupError) Error;
    decltype(&mupGetErrorMsg) GetErrorMsg;
    decltype(&mupGetErrorPos) GetErrorPos;
};

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
// Filled by LoadMuParser; all null until it succeeds.
extern MuParserApi MuParser;

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Loads libmuparser and fills MuParser, once; false with the reason when the library or one
// of its functions cannot be had. The library stays loaded until the process ends.
bool LoadMuParser(std::string& reason);

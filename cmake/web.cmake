# The web build: emscripten, with zlib, libpng and muParser compiled for WebAssembly into
# PALLORIN_WEB_DEPS by web/build-deps.sh. No SDL: the page's own backend shows the picture.
set(PALLORIN_WEB_DEPS "" CACHE PATH "Folder with include/ and lib/ of the web build's libraries")
if(NOT EXISTS "${PALLORIN_WEB_DEPS}/lib/libmuparser.a")
  message(FATAL_ERROR "PALLORIN_WEB_DEPS must name the folder web/build-deps.sh filled")
endif()

# The program ends by an exception thrown across the pauses that yield to the browser:
# emscripten's JavaScript-based exceptions, on every object and on the link.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Waits and pauses suspend the program through the one asynchronous import of web/library.js;
# every program (the tests too) ends with its exit status.
add_link_options(-sASYNCIFY "-sASYNCIFY_IMPORTS=['pallorin_web_sleep']" -sALLOW_MEMORY_GROWTH=1
                 -sEXIT_RUNTIME=1 --js-library=${CMAKE_SOURCE_DIR}/web/library.js)

add_library(ZLIB::ZLIB STATIC IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES
  IMPORTED_LOCATION "${PALLORIN_WEB_DEPS}/lib/libz.a"
  INTERFACE_INCLUDE_DIRECTORIES "${PALLORIN_WEB_DEPS}/include")
add_library(PNG::PNG STATIC IMPORTED)
set_target_properties(PNG::PNG PROPERTIES
  IMPORTED_LOCATION "${PALLORIN_WEB_DEPS}/lib/libpng.a"
  INTERFACE_INCLUDE_DIRECTORIES "${PALLORIN_WEB_DEPS}/include"
  INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
set(MUPARSER_INCLUDE_DIRS "${PALLORIN_WEB_DEPS}/include")
set(MUPARSER_STATIC_LIBRARY "${PALLORIN_WEB_DEPS}/lib/libmuparser.a")

# The window backend and its SDL loader belong to the desktop.
set(PALLORIN_OTHER_BUILD_SOURCES "backend_sdl;sdl_api;display_problem")

# The program for the page (pallorin.js and pallorin.wasm, shown by web/index.html, and the
# single-file page pallorin.html) and for node (pallorin-node.js, which replays event scripts
# on the real file system).
function(pallorin_web_programs shell_library)
  # The page reads and writes no files (it refuses the options that would, and its saves are
  # downloads): without emscripten's file system its runtime is half the script, and starts
  # sooner.
  target_link_options(pallorin PRIVATE -sENVIRONMENT=web -sFILESYSTEM=0)
  # muParser, the screenshots' compressor (whose sink, called through a pointer, never waits)
  # and libc++'s streams and locales (which only muParser uses, inside) never wait: their
  # functions need no suspending, which makes the wasm smaller and its start shorter (the
  # names are the wasm's own, escaped, hence the patterns).
  set(never_waiting mu::* *RunStream*
      std::__2::locale* std::__2::ios_base* std::__2::basic_ios* std::__2::basic_istream*
      std::__2::basic_ostream* std::__2::basic_streambuf* std::__2::basic_stringbuf*
      std::__2::basic_stringstream* std::__2::istreambuf_iterator* std::__2::ostreambuf_iterator*
      std::__2::ctype* std::__2::codecvt* std::__2::collate* std::__2::numpunct* std::__2::num_*
      std::__2::__num_* std::__2::money* std::__2::__money* std::__2::time_* std::__2::__time_*
      std::__2::messages*)
  list(JOIN never_waiting "','" never_waiting)
  target_link_options(pallorin PRIVATE "-sASYNCIFY_REMOVE=['${never_waiting}']")
  # The browser compiles each function at its first call. Binaryen's inlining of every
  # function that has one caller would make the start-up's functions carry the main loop, the
  # menus' actions and the screens: one function of 36 KB compiled before the title. Only
  # small ones are inlined so.
  target_link_options(pallorin PRIVATE
    -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=100)
  set_target_properties(pallorin PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/library.js)
  add_executable(pallorin-node main.cpp)
  target_link_libraries(pallorin-node PRIVATE ${shell_library})
  target_link_options(pallorin-node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1)
  set_target_properties(pallorin-node PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/library.js)
  # The page's files beside the program.
  foreach(file index.html page.js)
    configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_CURRENT_BINARY_DIR}/${file} COPYONLY)
  endforeach()
  # The same page as one file (pallorin.html), the program inside it, to open from the disk.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(web ${CMAKE_SOURCE_DIR}/web)
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/pallorin.html
    COMMAND Python3::Interpreter ${web}/single_file.py ${web}/index.html ${web}/page.js
            ${web}/single_file.js $<TARGET_FILE_DIR:pallorin>/pallorin.js
            $<TARGET_FILE_DIR:pallorin>/pallorin.wasm ${CMAKE_CURRENT_BINARY_DIR}/pallorin.html
    DEPENDS pallorin ${web}/single_file.py ${web}/index.html ${web}/page.js ${web}/single_file.js
    VERBATIM)
  add_custom_target(pallorin-single-file ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/pallorin.html)
endfunction()

# GoogleTest for WebAssembly, compiled by web/build-deps.sh from the sources that Debian's
# libgtest-dev installs. Test programs run under node on the in-memory file system (GoogleTest
# cannot capture output on node's), with the files they read embedded.
if(PALLORIN_TESTS)
  foreach(part gtest gtest_main)
    add_library(GTest::${part} STATIC IMPORTED)
    set_target_properties(GTest::${part} PROPERTIES
      IMPORTED_LOCATION "${PALLORIN_WEB_DEPS}/lib/lib${part}.a"
      INTERFACE_INCLUDE_DIRECTORIES "${PALLORIN_WEB_DEPS}/include")
  endforeach()
  set_target_properties(GTest::gtest_main PROPERTIES INTERFACE_LINK_LIBRARIES GTest::gtest)
endif()

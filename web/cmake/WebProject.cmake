# The browser build's side of the project, read right after project() when CMake is given
# -DCMAKE_PROJECT_INCLUDE=web/cmake/WebProject.cmake with Emscripten's toolchain (scripts/build-web.sh
# does both). It points the usual find_package / pkg-config / find_path calls of the modules at the
# libraries web/build-deps.sh built, lends the header-only libraries from the system, and at the
# end of the configuration turns the program into game.js / game.wasm / game.data.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "web/cmake/WebProject.cmake is for Emscripten builds (use scripts/build-web.sh)")
endif()

set(BAZU_WEB_PREFIX "" CACHE PATH "the libraries built for the browser (web/build-deps.sh)")
set(BAZU_WEB_OUT "${CMAKE_BINARY_DIR}" CACHE PATH "where game.js, game.wasm and game.data go")
list(APPEND CMAKE_FIND_ROOT_PATH "${BAZU_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${BAZU_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${BAZU_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Header-only libraries are the system's own (the same versions as the desktop build), seen through
# a folder of links so that nothing else of /usr/include reaches the browser's compiler.
set(_web_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${_web_include}/GL")
foreach(link glm nlohmann stb GL/glcorearb.h)
  if(NOT EXISTS "/usr/include/${link}")
    message(FATAL_ERROR "/usr/include/${link} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK "/usr/include/${link}" "${_web_include}/${link}" SYMBOLIC)
endforeach()
include_directories(SYSTEM "${_web_include}" "${CMAKE_CURRENT_LIST_DIR}/../include")
# That <coroutine> is the Coroutines TS's, which the compiler calls deprecated on every use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
set(BAZU_STB_DIR "${_web_include}/stb" CACHE PATH "" FORCE)

set(_web_packages "${CMAKE_BINARY_DIR}/web-packages")
file(WRITE "${_web_packages}/glm/glmConfig.cmake"
  "if(NOT TARGET glm::glm)\n  add_library(glm::glm INTERFACE IMPORTED)\nendif()\n")
file(WRITE "${_web_packages}/nlohmann_json/nlohmann_jsonConfig.cmake"
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\nendif()\n")
file(STRINGS "/usr/include/nlohmann/detail/abi_macros.hpp" _json_version REGEX "#define NLOHMANN_JSON_VERSION_(MAJOR|MINOR|PATCH) ")
string(REGEX REPLACE ".*MAJOR ([0-9]+).*MINOR ([0-9]+).*PATCH ([0-9]+).*" "\\1.\\2.\\3" _json_version "${_json_version}")
file(WRITE "${_web_packages}/nlohmann_json/nlohmann_jsonConfigVersion.cmake"
  "set(PACKAGE_VERSION ${_json_version})\n"
  "set(PACKAGE_VERSION_COMPATIBLE TRUE)\n"
  "if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)\n  set(PACKAGE_VERSION_COMPATIBLE FALSE)\nendif()\n")
# Emscripten's own SDL2 package file would fetch its SDL "port" from the network: ours first.
set(SDL2_DIR "${BAZU_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "" FORCE)
set(glm_DIR "${_web_packages}/glm" CACHE PATH "" FORCE)
set(nlohmann_json_DIR "${_web_packages}/nlohmann_json" CACHE PATH "" FORCE)

# Emscripten's OpenAL is part of its JavaScript library (over WebAudio); its toolchain answers
# find_package(OpenAL) without making the target the engine links.
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)

# Timed sequences are coroutines that hand over to each other (symmetric transfer): this compiler
# needs WebAssembly tail calls for that (every current browser has them).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

# The game catches exceptions (JSON parsing, file errors); Emscripten turns catching off by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Recast/Detour have no package file on Debian; the engine's find_path/find_library calls find
# the browser build of them under the prefix.
set(CMAKE_LIBRARY_PATH "${BAZU_WEB_PREFIX}/lib")

function(bazu_web_program)
  # emcc puts its bundled SDL 1 headers on the system include path; SDL2's must come before them.
  set_target_properties(engine_platform PROPERTIES NO_SYSTEM_FROM_IMPORTED ON)
  set(common -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sTOTAL_STACK=1MB
      -sEXPORTED_RUNTIME_METHODS=[ccall,FS,ENV,callMain,addRunDependency,removeRunDependency])
  # The page's program: WebGL 2 only, its assets packed into game.data at /assets (found there as
  # the folder beside the program), IndexedDB for the preference file.
  set_target_properties(bazubazu PROPERTIES OUTPUT_NAME game SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${BAZU_WEB_OUT}")
  target_link_options(bazubazu PRIVATE ${common} -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sEXPORTED_FUNCTIONS=[_main,_bazu_web_report] -lidbfs.js
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content/assets@/assets")
  set_property(TARGET bazubazu APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/content/assets/tasks.json")
  # The same program for node, for headless runs (--headless) on the real file system.
  add_executable(bazubazu_node "${PROJECT_SOURCE_DIR}/app/main.cpp")
  target_link_libraries(bazubazu_node PRIVATE app_lib)
  set_target_properties(bazubazu_node PROPERTIES OUTPUT_NAME bazubazu SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${BAZU_WEB_OUT}/node")
  target_link_options(bazubazu_node PRIVATE ${common} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
endfunction()
cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL bazu_web_program)

# The logic tests under node (web/node-tests.sh): every program but the page's runs on node with
# the real file system, and the tests are listed when ctest runs rather than at build time.
option(BAZU_WEB_NODE_TESTS "build the test programs for node" OFF)
if(BAZU_WEB_NODE_TESTS)
  set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
  set(_node_program "$<NOT:$<STREQUAL:$<TARGET_PROPERTY:NAME>,bazubazu>>")
  add_link_options(-sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sTOTAL_STACK=1MB
    "$<${_node_program}:-sENVIRONMENT=node>" "$<${_node_program}:-sNODERAWFS=1>" "$<${_node_program}:-sEXIT_RUNTIME=1>")
endif()

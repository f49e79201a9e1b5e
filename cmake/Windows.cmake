# The Windows build: the shipped program, its resources, and the tests that run under Wine.
enable_language(RC)

set(QEV_JPEG_ROOT "" CACHE PATH "Cross-built static libjpeg (made by tools/setup.sh)")
set(QEV_JPEG_LIB "${QEV_JPEG_ROOT}/lib/libjpeg.a")
if(NOT EXISTS "${QEV_JPEG_LIB}")
  message(FATAL_ERROR "libjpeg for Windows not found under QEV_JPEG_ROOT='${QEV_JPEG_ROOT}': run tools/setup.sh")
endif()
add_library(qev_jpeg_archive STATIC IMPORTED)
set_target_properties(qev_jpeg_archive PROPERTIES IMPORTED_LOCATION "${QEV_JPEG_LIB}"
  INTERFACE_INCLUDE_DIRECTORIES "${QEV_JPEG_ROOT}/include")
# The decoder's parts that the program's baseline pictures never reach are sent by the link to
# refusals of our own, so their code stays out; the names are those that JpegBaseline.c defines.
add_library(qev_jpeg_baseline OBJECT framework/core/JpegBaseline.c)
target_link_libraries(qev_jpeg_baseline PRIVATE qev_jpeg_archive)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS framework/core/JpegBaseline.c)
file(STRINGS framework/core/JpegBaseline.c refused REGEX "^(void __wrap_|QEV_REFUSED_IDCT\\()")
list(TRANSFORM refused REPLACE "^void __wrap_([a-z0-9_]+)\\(.*" "\\1")
list(TRANSFORM refused REPLACE "^QEV_REFUSED_IDCT\\(([a-z0-9_]+)\\)" "\\1")
list(TRANSFORM refused PREPEND "-Wl,--wrap=")
add_library(qev_jpeg INTERFACE)
target_link_libraries(qev_jpeg INTERFACE qev_jpeg_archive $<TARGET_OBJECTS:qev_jpeg_baseline>)
target_link_options(qev_jpeg INTERFACE ${refused})
target_link_libraries(qev_framework PUBLIC qev_jpeg)

file(GLOB QEV_WIN32_SOURCES CONFIGURE_DEPENDS framework/win32/*.cpp)
add_library(qev_win32 STATIC ${QEV_WIN32_SOURCES})
target_link_libraries(qev_win32 PUBLIC qev_framework qev_jpeg user32 gdi32 ole32)
target_compile_definitions(qev_win32 PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
target_compile_definitions(qev_framework PUBLIC NOMINMAX)

include(cmake/Payloads.cmake)
qev_add_payloads(QEV_PAYLOAD_RC QEV_PAYLOAD_DEPS)
set_source_files_properties(${QEV_PAYLOAD_RC} PROPERTIES OBJECT_DEPENDS "${QEV_PAYLOAD_DEPS}")

# The version record and the manifest take the project's version; build_id.h names the build.
set(QEV_MANIFEST "${CMAKE_BINARY_DIR}/generated/app.manifest")
configure_file(resources/app.manifest.in "${QEV_MANIFEST}" @ONLY)
configure_file(resources/app.rc.in "${CMAKE_BINARY_DIR}/generated/app.rc" @ONLY)
if(QEV_PAYLOAD_DIR)
  get_filename_component(dir_name "${QEV_PAYLOAD_DIR}" NAME)
  set(QEV_PAYLOAD_KIND "vendor files from folder ${dir_name}")
else()
  set(QEV_PAYLOAD_KIND "stand-ins")
endif()
add_custom_target(qev_build_id
  COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUTPUT=${CMAKE_BINARY_DIR}/generated/build_id.h
          "-DPAYLOADS=${QEV_PAYLOAD_KIND}" -P "${CMAKE_SOURCE_DIR}/cmake/BuildId.cmake"
  BYPRODUCTS "${CMAKE_BINARY_DIR}/generated/build_id.h"
  COMMENT "Naming the build")

add_executable(qevConfigura_Topdata WIN32
  app/main_win32.cpp
  app/ThrowHelpers_win32.cpp
  ${QEV_PAYLOAD_RC}
  resources/icon/icon.rc
  resources/pictures/pictures.rc
  "${CMAKE_BINARY_DIR}/generated/app.rc")
set_source_files_properties("${CMAKE_BINARY_DIR}/generated/app.rc" PROPERTIES
  OBJECT_DEPENDS "${QEV_MANIFEST};${CMAKE_BINARY_DIR}/generated/build_id.h")
target_include_directories(qevConfigura_Topdata PRIVATE "${CMAKE_BINARY_DIR}/generated")
add_dependencies(qevConfigura_Topdata qev_build_id)
# The resource compiler's files are not scanned for what they embed.
set_source_files_properties(resources/icon/icon.rc PROPERTIES OBJECT_DEPENDS "${CMAKE_SOURCE_DIR}/resources/icon/MAINICON.ico")
set_source_files_properties(resources/pictures/pictures.rc PROPERTIES OBJECT_DEPENDS
  "${CMAKE_SOURCE_DIR}/resources/pictures/side.jpg;${CMAKE_SOURCE_DIR}/resources/pictures/logo_qev.jpg;${CMAKE_SOURCE_DIR}/resources/pictures/logo_topdata.jpg")
target_link_libraries(qevConfigura_Topdata PRIVATE qev_program qev_win32)
target_link_options(qevConfigura_Topdata PRIVATE -s -Wl,--gc-sections)
# Relocations stay, so the image can still be placed anywhere (ASLR).
target_link_options(qevConfigura_Topdata PRIVATE -Wl,--dynamicbase,--nxcompat)
# The resource section at a page-aligned file offset: Wine maps such a section straight from the
# file and reads any other whole into private memory at load, so the payloads would cost start-up
# time and memory in proportion to their size (tools/align-resources.py says more).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(TARGET qevConfigura_Topdata POST_BUILD
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/align-resources.py" "$<TARGET_FILE:qevConfigura_Topdata>"
  VERBATIM)
# A release is signed when a PKCS#12 file is named; its password is read from the environment
# variable QEV_SIGN_PASSWORD at build time, never from the command line or the repository.
set(QEV_SIGN_PKCS12 "" CACHE FILEPATH "PKCS#12 file to sign qevConfigura_Topdata.exe with (Authenticode, SHA-256)")
set(QEV_SIGN_TIMESTAMP_URL "" CACHE STRING "RFC 3161 time-stamp server for the signature (optional)")
if(QEV_SIGN_PKCS12)
  add_custom_command(TARGET qevConfigura_Topdata POST_BUILD
    COMMAND "${CMAKE_SOURCE_DIR}/tools/sign.sh" "$<TARGET_FILE:qevConfigura_Topdata>" "${QEV_SIGN_PKCS12}"
            ${QEV_SIGN_TIMESTAMP_URL}
    VERBATIM)
endif()
# std::terminate's default handler prints the escaping exception's type, demangled, to a console
# that a windowed program does not have; the demangler and the printf it needs are a tenth of the
# program. The shipped program's handler is a plain abort (the tests keep the talkative one).
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(c_prefix "_")  # 32-bit Windows prefixes C symbols with an underscore
else()
  set(c_prefix "")
endif()
target_link_options(qevConfigura_Topdata PRIVATE
  "-Wl,--defsym=${c_prefix}_ZN9__gnu_cxx27__verbose_terminate_handlerEv=${c_prefix}abort")
if(QEV_PAYLOAD_TARGETS)
  add_dependencies(qevConfigura_Topdata ${QEV_PAYLOAD_TARGETS})
endif()

# Paths as the programs under Wine see them (the Linux root is drive Z:).
function(qev_wine_path OUT path)
  string(REPLACE "/" "\\" p "${path}")
  set(${OUT} "Z:${p}" PARENT_SCOPE)
endfunction()

set(QEV_WINE_DIR "${CMAKE_BINARY_DIR}/wine")
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/tools/wine-run.sh;${QEV_WINE_DIR}")

add_test(NAME wine.start COMMAND "${CMAKE_SOURCE_DIR}/tools/wine-fixture.sh" start "${QEV_WINE_DIR}")
set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
add_test(NAME wine.stop COMMAND "${CMAKE_SOURCE_DIR}/tools/wine-fixture.sh" stop "${QEV_WINE_DIR}")
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 120)

set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
# The win32 thread model has no std::mutex: GoogleTest gets a Notification of the system's own.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/tests/gtest_notification_win32.h>")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)

# A program of the tests that holds a file or a folder's lock as another program would.
add_executable(qev_testholder tools/testholder/testholder.cpp)
target_link_libraries(qev_testholder PRIVATE qev_win32)
target_link_options(qev_testholder PRIVATE -municode)

add_subdirectory(tests/windows)
add_subdirectory(tests/e2e)
add_subdirectory(bench)

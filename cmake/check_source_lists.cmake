# SPDX-License-Identifier: MIT
# Every C++ source of the tree is named in a list of CMakeLists.txt: a file left out of its
# folder's list would not be built (or its tests not run) without a word. Run as a test:
#   cmake -DSOURCE_DIR=... -DLISTED=<build>/listed_sources.txt -P cmake/check_source_lists.cmake
cmake_minimum_required(VERSION 3.20)
file(STRINGS ${LISTED} listed)
file(GLOB_RECURSE present RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/tools/*.cpp ${SOURCE_DIR}/tests/*.cpp
  ${SOURCE_DIR}/fuzz/*.cpp ${SOURCE_DIR}/bench/*.cpp)
set(unlisted)
foreach(file ${present})
  if(NOT file IN_LIST listed)
    list(APPEND unlisted ${file})
  endif()
endforeach()
if(unlisted)
  list(JOIN unlisted "\n  " shown)
  message(FATAL_ERROR "not named in any source list of CMakeLists.txt:\n  ${shown}")
endif()
list(LENGTH present count)
message(STATUS "all ${count} sources are listed")

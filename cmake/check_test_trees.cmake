# Fails when a file of one test tree (a folder directly under TEST_ROOT:
# unit, triage, platform_win, fuzz, ...) includes a header of another. The
# trees share only the fake machines (machines/) and the platform contracts'
# cases (contract/); the machines take nothing of any other tree. An include
# names a test tree's header when the file exists below TEST_ROOT; the rest
# are the program's own headers, or ones beside the file. layers/ holds the
# fixture trees of these checks and is not checked.
#
#   cmake -DTEST_ROOT=<tests folder> -P check_test_trees.cmake

cmake_minimum_required(VERSION 3.16)

if(NOT TEST_ROOT)
  message(FATAL_ERROR "check_test_trees: TEST_ROOT not set")
endif()

set(shared_trees machines contract)

file(GLOB_RECURSE sources RELATIVE "${TEST_ROOT}" "${TEST_ROOT}/*.h" "${TEST_ROOT}/*.cpp")
set(violations "")
foreach(source IN LISTS sources)
  if(NOT source MATCHES "^([^/]+)/")
    continue()
  endif()
  set(from "${CMAKE_MATCH_1}")
  if(from STREQUAL "layers")
    continue()
  endif()
  if(from STREQUAL "machines")
    set(allowed machines)
  else()
    set(allowed ${from} ${shared_trees})
  endif()
  file(STRINGS "${TEST_ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
    if(NOT header MATCHES "^([^/]+)/" OR NOT EXISTS "${TEST_ROOT}/${header}")
      continue()
    endif()
    if(NOT CMAKE_MATCH_1 IN_LIST allowed)
      string(APPEND violations "  ${source} includes ${header}\n")
    endif()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes across the test trees (they share only machines/ and "
                      "contract/):\n${violations}")
endif()

# Pages and dialogs reach the state model's channel records and its lock only
# through the state model's access functions (core/recordaccess.h,
# core/globalaccess.h), which copy out or apply a change under the lock and
# return: so no page or dialog can hold the lock across an emit, a message
# box or file I/O.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.16)
endif()
set(PROJECT_STATE_ACCESS_LIBRARIES pages dialogs)

# project_check_state_access(<library> files...)
# Fails the configuration for a file of pages or dialogs that names
# AllData::channels or AllData::Guard.
function(project_check_state_access name)
  if(NOT name IN_LIST PROJECT_STATE_ACCESS_LIBRARIES)
    return()
  endif()
  foreach(file IN LISTS ARGN)
    if(NOT file MATCHES "\\.(h|cpp)$")
      continue()
    endif()
    file(STRINGS ${file} hits REGEX "AllData::(channels|Guard)")
    if(hits)
      list(GET hits 0 first)
      string(STRIP "${first}" first)
      message(FATAL_ERROR "${file}: ${name} reads and writes the state model through "
                          "core/recordaccess.h and core/globalaccess.h, not AllData::channels "
                          "or AllData::Guard (\"${first}\")")
    endif()
  endforeach()
endfunction()

# As a script: cmake -DCHECK_LIBRARY=<library> -DCHECK_FILES=<files> -P <this file>
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED CHECK_LIBRARY)
  project_check_state_access(${CHECK_LIBRARY} ${CHECK_FILES})
endif()

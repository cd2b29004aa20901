# The state access check in a real configuration: a copy of the project's
# sources configures as it is, and the same copy with one page file that
# reads AllData::channels no longer does, with the check's message.
# The second run reuses the first one's build folder, so the compiler and Qt
# are looked up once.
# Run as: cmake -DSOURCE_DIR=<tree> -DWORK_DIR=<dir> -DGENERATOR=<generator>
#               -DCXX_COMPILER=<compiler> [-DMAKE_PROGRAM=<program>] [-DQT5_DIR=<dir>] -P <this file>
cmake_minimum_required(VERSION 3.16)
set(copy ${WORK_DIR}/source)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${copy})

# What a configuration reads: the top list, the project's CMake modules and
# every folder it adds or globs.
file(COPY ${SOURCE_DIR}/CMakeLists.txt DESTINATION ${copy})
foreach(folder cmake src tests tools resources forms translations)
  file(COPY ${SOURCE_DIR}/${folder} DESTINATION ${copy})
endforeach()

set(options -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DUSE_LLD=OFF)
if(MAKE_PROGRAM)
  list(APPEND options -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()
if(QT5_DIR)
  list(APPEND options -DQt5_DIR=${QT5_DIR})
endif()

# configure(<result variable> <error text variable>)
function(configure result_var err_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${copy} -B ${copy}/build ${options}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

configure(result err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the copy without a planted access does not configure (exit ${result}): ${err}")
endif()

# One access planted in a page of the pages library.
file(GLOB pages RELATIVE ${copy}/src/pages ${copy}/src/pages/*/*.cpp)
list(SORT pages)
list(GET pages 0 page)
set(planted ${copy}/src/pages/${page})
file(APPEND ${planted} "\nint plantedGain() { return AllData::channels[0].gain; }\n")

configure(result err)
# CMake wraps the message: compare it with its white space collapsed.
string(REGEX REPLACE "[ \t\r\n]+" " " flat "${err}")
string(FIND "${flat}" "${planted}: pages reads and writes the state model through" at)
if(result EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "${page} with AllData::channels: expected the configuration to fail with the "
                      "state access check's message, got exit ${result}: ${err}")
endif()
message(STATUS "refused: ${page}")

# The configure-time rules of the libraries in a real configuration: a copy
# of the project's sources configures as it is, and no longer does, with the
# rule's message, once one file of it breaks a rule: a page that reads
# AllData::channels, a dialog that includes a page's header, a page that
# includes a dialog's or the device link's.
# Each run after the first reuses its build folder, so the compiler and Qt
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
  message(FATAL_ERROR "the copy as it is does not configure (exit ${result}): ${err}")
endif()

# refused(<file of the copy> <text> <with> <expected message>): the copy
# with the text in the file replaced (or, for an empty text, appended) fails
# to configure with the message; the file is put back afterwards.
function(refused file text with expected)
  set(planted ${copy}/${file})
  file(READ ${planted} original)
  if(text STREQUAL "")
    file(WRITE ${planted} "${original}\n${with}\n")
  else()
    string(FIND "${original}" "${text}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "${file} holds no \"${text}\"")
    endif()
    string(REPLACE "${text}" "${with}" changed "${original}")
    file(WRITE ${planted} "${changed}")
  endif()
  configure(result err)
  file(WRITE ${planted} "${original}")
  # CMake wraps the message: compare it with its white space collapsed.
  string(REGEX REPLACE "[ \t\r\n]+" " " flat "${err}")
  string(FIND "${flat}" "${expected}" at)
  if(result EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "${file} with \"${with}\": expected the configuration to fail with "
                        "\"${expected}\", got exit ${result}: ${err}")
  endif()
  message(STATUS "refused: ${file}: ${with}")
endfunction()

set(page src/pages/gain/gain_view.cpp)
set(dialog src/dialogs/linkview.cpp)
refused(${page} "" "int plantedGain() { return AllData::channels[0].gain; }"
        "${copy}/${page}: pages reads and writes the state model through")
refused(${dialog} "" "#include \"pages/gain/gaintext.h\""
        "${copy}/${dialog}: dialogs may not include pages/gain/gaintext.h")
refused(${page} "" "#include \"dialogs/linkselection.h\""
        "${copy}/${page}: pages may not include dialogs/linkselection.h")
refused(${page} "" "#include \"link/sendrules.h\""
        "${copy}/${page}: pages may not include link/sendrules.h")
refused(${dialog} "" "#include \"app/hubroute.h\""
        "${copy}/${dialog}: dialogs may not include app/hubroute.h")
# A form's compiled header includes the headers its widgets name.
refused(forms/signalgenview.ui "widgets/typedspinbox.h" "pages/eq/equalizerview.h"
        "${copy}/forms/signalgenview.ui: dialogs may not include pages/eq/equalizerview.h")
# Linking the pages would let the dialogs include them: refused as well.
refused(src/dialogs/CMakeLists.txt "DEPS widgets" "DEPS pages widgets"
        "dialogs may not use pages, not even through another library")

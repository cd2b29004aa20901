# Runs the configure-time state access check over planted files: an access
# to the records or the lock in a page or a dialog must fail with the
# check's message; the same text in another library, and a page without it,
# must pass. Run as: cmake -DSOURCE_DIR=<tree> -DWORK_DIR=<dir> -P <this file>
cmake_minimum_required(VERSION 3.16)
set(check ${SOURCE_DIR}/cmake/StateAccessCheck.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

set(failures 0)
# expect(<library> <file name> <content> <"refused"|"accepted">)
function(expect library name content outcome)
  set(file ${WORK_DIR}/${library}_${name})
  file(WRITE ${file} "${content}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DCHECK_LIBRARY=${library} -DCHECK_FILES=${file} -P ${check}
                  RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_VARIABLE out)
  set(ok FALSE)
  if(outcome STREQUAL "refused")
    # CMake wraps the message: compare it with its white space collapsed.
    string(REGEX REPLACE "[ \t\r\n]+" " " flat "${err}")
    string(FIND "${flat}" "${file}: ${library} reads and writes the state model through" at)
    if(NOT result EQUAL 0 AND at GREATER -1)
      set(ok TRUE)
    endif()
  elseif(result EQUAL 0)
    set(ok TRUE)
  endif()
  if(NOT ok)
    message(SEND_ERROR "${library}/${name}: expected ${outcome}, got exit ${result}: ${err}")
  endif()
endfunction()

expect(pages planted_record.cpp "int gain() { return AllData::channels[0].gain; }" refused)
expect(pages planted_lock.h "inline void f() { AllData::Guard guard; }" refused)
expect(dialogs planted_record.cpp "void f() { AllData::channels[3].mute = 1; }" refused)
expect(dialogs planted_lock.cpp "    AllData::Guard guard;" refused)
expect(pages clean.cpp "int gain() { return RecordAccess::read(0, &ChannelRecord::gain); }" accepted)
expect(core planted_record.cpp "int gain() { return AllData::channels[0].gain; }" accepted)
expect(pages notes.txt "AllData::channels[0]" accepted)

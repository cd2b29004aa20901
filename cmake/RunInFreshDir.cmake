# Runs EXE in an empty WORKDIR, so that every test starts without a settings file.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(COMMAND ${EXE} WORKING_DIRECTORY ${WORKDIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXE} failed: ${result}")
endif()

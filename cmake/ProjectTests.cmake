# project_add_library(<name> [DEPS libs...])
# A library made of every source file in the calling folder.
function(project_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT sources)
    return()  # no code yet
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# project_add_tests([DEPS libs...] [EXCLUDE files...])
# One QtTest executable per tst_*.cpp in the calling folder. Each runs headless,
# in a fresh working directory of its own (the settings file lives below it).
function(project_add_tests)
  cmake_parse_arguments(ARG "" "" "DEPS;ONLY" ${ARGN})
  if(ARG_ONLY)
    set(tests ${ARG_ONLY})
  else()
    file(GLOB tests CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  endif()
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(file IN LISTS tests)
    get_filename_component(name ${file} NAME_WE)
    set(target ${folder}_${name})
    add_executable(${target} ${file})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} Qt5::Test)
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    set(workdir ${CMAKE_CURRENT_BINARY_DIR}/work/${name})
    add_test(NAME ${target}
             COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                     ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${target}> -DWORKDIR=${workdir}
                     -P ${PROJECT_SOURCE_DIR}/cmake/RunInFreshDir.cmake)
    set_tests_properties(${target} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=halt_on_error=1:detect_leaks=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1;TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan-suppressions.txt")
  endforeach()
endfunction()

# project_existing_targets(<out-var> targets...)
# The subset of the named targets that the build has so far (libraries that
# have no code yet are skipped).
function(project_existing_targets out)
  set(found)
  foreach(t IN LISTS ARGN)
    if(TARGET ${t})
      list(APPEND found ${t})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# project_timing_tests(tests...)
# Tests that measure resend intervals and time-outs run alone, so that a busy
# neighbour cannot stretch the intervals they check.
function(project_timing_tests)
  foreach(t IN LISTS ARGN)
    if(TEST ${t})
      set_tests_properties(${t} PROPERTIES RUN_SERIAL TRUE)
    endif()
  endforeach()
endfunction()

# Libraries of the program, in dependency order. Every include names its
# module ("core/alldata.h") from the one include root src/; a library may
# include only its own module and those of the project libraries it links,
# directly or through another one. Both rules are checked when the build is
# configured, so a page that includes "link/..." or "app/..." does not build;
# so is the rule that pages and dialogs use the state model only through its
# access functions (cmake/StateAccessCheck.cmake).
set(PROJECT_MODULES core link dsp widgets pages dialogs app)
# Libraries a library may never use, whatever it links: the pages and the
# dialogs stand side by side below the main window, and what both need sits
# below them (the state model's access functions in core, the typed-number
# reader and the field helpers in widgets).
set(PROJECT_FORBIDDEN_pages link app dialogs)
set(PROJECT_FORBIDDEN_dialogs link app pages)

include(${CMAKE_CURRENT_LIST_DIR}/ProjectPch.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/StateAccessCheck.cmake)

# project_add_library(<name> DEPS targets... [FORMS forms...])
# A library of every source file below src/<name>. A dependency that is not a
# target of this build is a configure error, not a silent drop.
#
# FORMS names the forms (forms/<form>.ui) whose headers "ui_<form>.h" the
# library's sources include; including one that is not named, or naming one
# that is not in forms/, is a configure error. Each form is compiled by uic in
# a build step of its own whose output is the header, so the build knows who
# makes it: after an edit of a form, one build remakes the header and then
# every object that includes it. (AUTOUIC finds a form through its search
# path only while it runs, and the header it writes is the output of no build
# step: the build, which settles what is out of date before it starts, took
# the objects that include it for up to date, and rebuilt them a build late.)
function(project_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;FORMS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT sources)
    message(FATAL_ERROR "src/${name} holds no sources")
  endif()
  set(allowed ${name})
  foreach(dep IN LISTS ARG_DEPS)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${name} needs ${dep}, which this build does not have")
    endif()
    get_property(dep_modules GLOBAL PROPERTY PROJECT_MODULES_OF_${dep})
    list(APPEND allowed ${dep_modules})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  foreach(forbidden IN LISTS PROJECT_FORBIDDEN_${name})
    if(forbidden IN_LIST allowed)
      message(FATAL_ERROR "${name} may not use ${forbidden}, not even through another library")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY PROJECT_MODULES_OF_${name} ${allowed})
  project_check_includes(${name} "${allowed}" ${sources})
  project_check_logging(${name} ${sources})
  project_check_state_access(${name} ${sources})
  file(GLOB_RECURSE stray_forms CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  if(stray_forms)
    list(GET stray_forms 0 stray)
    message(FATAL_ERROR "${stray}: the forms live in forms/, named by FORMS of ${name}")
  endif()
  project_check_forms(${name} "${ARG_FORMS}" ${sources})
  project_check_form_headers(${name} "${allowed}" ${ARG_FORMS})

  set(form_files ${ARG_FORMS})
  list(TRANSFORM form_files PREPEND ${PROJECT_SOURCE_DIR}/forms/)
  list(TRANSFORM form_files APPEND .ui)
  set(form_headers)
  if(form_files)
    qt5_wrap_ui(form_headers ${form_files})
  endif()
  # A build folder made while AUTOUIC compiled the forms still holds its
  # headers in the folder of AUTOMOC's output, which comes first on the
  # include path: they would hide the ones made here.
  foreach(form IN LISTS ARG_FORMS)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/include/ui_${form}.h)
  endforeach()

  add_library(${name} STATIC ${sources} ${form_headers})
  set_target_properties(${name} PROPERTIES AUTOUIC OFF)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(form_headers)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  project_pch(${name})
endfunction()

# project_check_forms(<library> <forms> files...)
# Fails the configuration for a form that is not in forms/, and for an include
# of a form's header "ui_<form>.h" whose form the library does not name.
function(project_check_forms name forms)
  foreach(form IN LISTS forms)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/forms/${form}.ui)
      message(FATAL_ERROR "${name}: the form ${form} is not in forms/ (forms/${form}.ui)")
    endif()
  endforeach()
  foreach(file IN LISTS ARGN)
    if(NOT file MATCHES "\\.(h|cpp)$")
      continue()
    endif()
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"ui_")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"ui_([^\"]*)\\.h\".*$" "\\1" form "${line}")
      if(NOT form IN_LIST forms)
        message(FATAL_ERROR "${file}: #include \"ui_${form}.h\": the form ${form} is not among "
                            "the FORMS of ${name} (src/${name}/CMakeLists.txt)")
      endif()
    endforeach()
  endforeach()
endfunction()

# project_check_form_headers(<library> <allowed modules> forms...)
# The header a form names for a widget of the program ("widgets/dslider.h")
# is included by the form's compiled header: the library that compiles the
# form must be allowed to include it, as if its own sources did.
function(project_check_form_headers name allowed)
  foreach(form IN LISTS ARGN)
    set(file ${PROJECT_SOURCE_DIR}/forms/${form}.ui)
    file(STRINGS ${file} lines REGEX "<header[^>]*>[^<]*</header>")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^.*<header[^>]*>([^<]*)</header>.*$" "\\1" path "${line}")
      if(NOT path MATCHES "^([a-z]+)/")
        continue()  # a header of Qt's
      endif()
      project_check_module_use(${file} ${name} "${allowed}" ${path} ${CMAKE_MATCH_1})
    endforeach()
  endforeach()
endfunction()

# project_check_module_use(<file> <library> <allowed modules> <path> <module>)
# Fails the configuration where the file, of the library, includes the path
# of a module the library may not use.
function(project_check_module_use file name allowed path module)
  if(module IN_LIST PROJECT_FORBIDDEN_${name} OR NOT module IN_LIST allowed)
    message(FATAL_ERROR "${file}: ${name} may not include ${path} (it may use: ${allowed})")
  endif()
endfunction()

# project_check_includes(<library> <allowed modules> files...)
# Fails the configuration for an include of a project header that names no
# module, names one that is not a library, or one the library may not use.
function(project_check_includes name allowed)
  foreach(file IN LISTS ARGN)
    if(NOT file MATCHES "\\.(h|cpp)$")
      continue()
    endif()
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" path "${line}")
      if(path MATCHES "^(ui|moc)_[^/]*$" OR path MATCHES "\\.moc$")
        continue()
      endif()
      if(NOT path MATCHES "^([a-z]+)/")
        message(FATAL_ERROR "${file}: #include \"${path}\" names no module")
      endif()
      set(module ${CMAKE_MATCH_1})
      if(NOT module IN_LIST PROJECT_MODULES)
        message(FATAL_ERROR "${file}: #include \"${path}\": ${module} is not a library of the program")
      endif()
      project_check_module_use(${file} ${name} "${allowed}" ${path} ${module})
    endforeach()
  endforeach()
endfunction()

# project_check_logging(<library> files...)
# Fails the configuration for a logging category of the library that is not
# named dsp.<library>.<area>, or that is defined outside <library>logging.cpp.
function(project_check_logging name)
  foreach(file IN LISTS ARGN)
    if(NOT file MATCHES "\\.(h|cpp)$")
      continue()
    endif()
    file(STRINGS ${file} lines REGEX "^[ \t]*Q_LOGGING_CATEGORY[ \t]*\\(")
    foreach(line IN LISTS lines)
      get_filename_component(base ${file} NAME)
      if(NOT base STREQUAL "${name}logging.cpp")
        message(FATAL_ERROR "${file}: logging categories of ${name} are defined in ${name}logging.cpp")
      endif()
      if(NOT line MATCHES "\"dsp\\.${name}\\.[a-z][a-z0-9]*(\\.[a-z][a-z0-9]*)*\"")
        message(FATAL_ERROR "${file}: ${line}: a category of ${name} is named dsp.${name}.<area>")
      endif()
    endforeach()
  endforeach()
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
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    set_target_properties(${target} PROPERTIES AUTOUIC OFF AUTORCC OFF)
    project_test_pch(${target})
    set(workdir ${CMAKE_CURRENT_BINARY_DIR}/work/${name})
    add_test(NAME ${target}
             COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                     ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${target}> -DWORKDIR=${workdir}
                     -P ${PROJECT_SOURCE_DIR}/cmake/RunInFreshDir.cmake)
    set_tests_properties(${target} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=halt_on_error=1:detect_leaks=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1;TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan-suppressions.txt")
  endforeach()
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

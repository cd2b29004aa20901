# Precompiled headers: the Qt and standard headers nearly every source reads,
# parsed once per kind of target instead of once per source. Only Qt and
# standard headers go in: a change to a project header rebuilds what includes
# it, never everything.
#
# A precompiled header serves only sources compiled with the flags it was
# built with; a macro defined on its command line must be defined for them
# too. So each one is built by a small carrier target that links just the Qt
# modules whose macros its users all have, and the users reuse it:
#   the libraries below the widgets and the fuzz targets   Qt Core
#   the widget libraries                                    Qt Widgets
#   the tests, per set of Gui, Widgets and Network linked   that set and QtTest
#                                                           (QtTest's headers
#                                                           read the set)
#
# With either compiler it about halves the compile time (a cold Release
# build of the program with GCC: half the wall and CPU time). A build
# without them is the one that shows a source missing an include of a Qt
# class the header holds (./test.sh makes its main build so).
option(PRECOMPILE_HEADERS "Precompile the Qt headers" ON)

set(PROJECT_PCH_CORE
    <algorithm> <cmath> <cstring> <functional> <memory> <optional>
    <QtCore/QByteArray> <QtCore/QCoreApplication> <QtCore/QDebug> <QtCore/QEvent>
    <QtCore/QHash> <QtCore/QList> <QtCore/QLoggingCategory> <QtCore/QMap>
    <QtCore/QMetaType> <QtCore/QMutex> <QtCore/QObject> <QtCore/QString>
    <QtCore/QStringList> <QtCore/QThread> <QtCore/QTimer> <QtCore/QVector>)
set(PROJECT_PCH_WIDGETS ${PROJECT_PCH_CORE}
    <QtGui/QColor> <QtGui/QFont> <QtGui/QMouseEvent> <QtGui/QPainter> <QtGui/QPixmap>
    <QtWidgets/QApplication> <QtWidgets/QButtonGroup> <QtWidgets/QLabel>
    <QtWidgets/QLineEdit> <QtWidgets/QToolButton> <QtWidgets/QWidget>)
set(PROJECT_PCH_TESTS <QtTest/QtTest> <QtTest/QSignalSpy>)

# project_qt_modules(<out> targets...)
# The Qt modules among Gui, Widgets and Network that the targets link,
# directly or through the libraries they link, sorted.
function(project_qt_modules out)
  set(seen)
  set(modules)
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending t)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" t "${t}")
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    foreach(module Gui Widgets Network)
      if(t STREQUAL "Qt5::${module}")
        list(APPEND modules ${module})
      endif()
    endforeach()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(libs ${t} ${property})
      if(libs)
        list(APPEND pending ${libs})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES modules)
  list(SORT modules)
  set(${out} ${modules} PARENT_SCOPE)
endfunction()

# project_pch_carrier(<out> <name> HEADERS headers... QT modules...)
# The carrier target <name> (made on first use): one empty source compiled
# with the given Qt modules, precompiling the headers.
function(project_pch_carrier out name)
  cmake_parse_arguments(ARG "" "" "HEADERS;QT" ${ARGN})
  set(${out} ${name} PARENT_SCOPE)
  if(TARGET ${name})
    return()
  endif()
  set(source ${PROJECT_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Carries a precompiled header (cmake/ProjectPch.cmake).\n")
  add_library(${name} OBJECT ${source})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  list(TRANSFORM ARG_QT PREPEND Qt5::)
  target_link_libraries(${name} PRIVATE Qt5::Core ${ARG_QT})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
  # Clang records the header's time in it, and ccache then will not take a
  # cached one for a build folder made anew.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${name} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()

# project_pch(<target>)
# A library, or a program built like one (a fuzz target): the widget
# libraries' precompiled header when it links Qt Widgets, else the core one.
function(project_pch target)
  if(NOT PRECOMPILE_HEADERS)
    return()
  endif()
  project_qt_modules(modules ${target})
  if(Widgets IN_LIST modules)
    project_pch_carrier(carrier pch_widgets HEADERS ${PROJECT_PCH_WIDGETS} QT Widgets)
  else()
    project_pch_carrier(carrier pch_core HEADERS ${PROJECT_PCH_CORE})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${carrier})
endfunction()

# project_test_pch(<test target>)
# The precompiled header of every test that links the same Qt modules.
function(project_test_pch target)
  if(NOT PRECOMPILE_HEADERS)
    return()
  endif()
  project_qt_modules(modules ${target})
  set(headers ${PROJECT_PCH_CORE})
  if(Widgets IN_LIST modules)
    set(headers ${PROJECT_PCH_WIDGETS})
  endif()
  set(parts pch_test ${modules})
  list(JOIN parts _ name)
  string(TOLOWER ${name} name)
  project_pch_carrier(carrier ${name} HEADERS ${headers} ${PROJECT_PCH_TESTS} QT ${modules} Test)
  target_precompile_headers(${target} REUSE_FROM ${carrier})
  # A test includes its own moc output, so moc's collection file is empty:
  # loading the header for it would cost more than compiling it.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

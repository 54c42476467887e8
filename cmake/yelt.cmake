# yelt_layer(<target> [PUBLIC <targets>...] [PRIVATE <targets>...])
# Builds one static library from every source file of the calling folder and its subfolders.
# PUBLIC names what the layer's headers expose to the layers above, PRIVATE what only its sources
# use (still linked into every program that links the layer, as a static library needs).
function(yelt_layer name)
  cmake_parse_arguments(L "" "" "PUBLIC;PRIVATE" ${ARGN})
  if(L_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "yelt_layer(${name}): say PUBLIC or PRIVATE before ${L_UNPARSED_ARGUMENTS}")
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/CMakeFiles/")
  set(compiled ${srcs})
  list(FILTER compiled INCLUDE REGEX "\\.(cpp|c)$")
  if(NOT compiled)
    message(FATAL_ERROR "layer ${name} has no sources in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  add_library(${name} STATIC ${srcs})
  yelt_autogen_on_glob(${name} "${srcs}")
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
endfunction()

# A globbed file added after the first build must still reach moc: make the target's autogen step
# depend on a file that changes whenever the glob result does.
function(yelt_autogen_on_glob target files)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  string(REPLACE ";" "\n" listing "${files}")
  set(old "")
  if(EXISTS ${stamp})
    file(READ ${stamp} old)
  endif()
  if(NOT old STREQUAL "${listing}\n")
    file(WRITE ${stamp} "${listing}\n")
    # This CMake does not rerun autogen for a new source on its own; dropping its stamp does.
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# The project's own switches that the program, the tests or the scripts they run read from the
# environment. A test sees none of them from the caller (a developer's shell, CI), only those its
# ENV names: a stray YELT_GALLERY_FORMAT=jpg or YELT_GALLERY_DIR must not change what a test finds.
# A new switch belongs here.
set(YELT_ENV_SWITCHES
    YELT_SERVER_URL YELT_LOOKUP_URL YELT_FAKE_MIC_WAV YELT_FAKE_MIC_SPEED YELT_MPV_NULL_OUTPUT
    YELT_SPEECH_MODEL_DIR YELT_SAMPLE_COURSE YELT_DEMO_SERVER YELT_DEMO_SERVER_ARGS YELT_MAKE_COURSE
    YELT_PROGRAM YELT_RENDER_DIR YELT_LAYOUT_SURVEY YELT_GALLERY_DIR YELT_GALLERY_FORMAT
    YELT_WRITE_GOLDEN YELT_TEST_JOBS YELT_TEST_SOURCE_DIR
    YELT_BENCH_ROUNDS YELT_BENCH_SERVER YELT_PART_SHAPES)

# yelt_test_environment(<test> <k=v>...): runs <test> with the given variables and without any
# other of the project's switches.
function(yelt_test_environment test)
  set(kept)
  foreach(entry IN LISTS ARGN)
    string(REGEX REPLACE "=.*" "" key "${entry}")
    list(APPEND kept ${key})
  endforeach()
  set(cleared)
  foreach(switch IN LISTS YELT_ENV_SWITCHES)
    if(NOT switch IN_LIST kept)
      list(APPEND cleared "${switch}=unset:")
    endif()
  endforeach()
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${ARGN}" ENVIRONMENT_MODIFICATION "${cleared}")
endfunction()

# A gallery draws every page at three sizes and computes all of its time. On two cores, four tests
# at once as CI runs them, the longest took 37 s on a quiet machine, 80 s beside a busy loop while
# the sample course was made, and more than 120 s with the rest of the machine busy as well.
set(YELT_GALLERY_TIMEOUT 300)

# yelt_test(<name> SOURCES <files>... [LIBS <targets>...] [XVFB] [TIMEOUT <s>] [ENV <k=v>...])
# One Qt Test executable registered with CTest; GUI runs offscreen unless XVFB asks for a display.
function(yelt_test name)
  cmake_parse_arguments(T "XVFB" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE testsupport ${T_LIBS} Qt5::Test)
  yelt_test_moc(${name} ${T_SOURCES})
  if(NOT T_TIMEOUT)
    if(name MATCHES "^tst_gallery")
      set(T_TIMEOUT ${YELT_GALLERY_TIMEOUT})
    else()
      set(T_TIMEOUT 120)
    endif()
  endif()
  if(YELT_SANITIZE)
    # Sanitized programs run several times slower.
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * 4")
  endif()
  set(runner)
  if(YELT_SANITIZE)
    # At exit, while threads wind down, LeakSanitizer's tracer now and then crashes, and Qt's own
    # threads may leave blocks behind; a run whose only fault is one of these, after every check
    # passed, is repeated once (the script says exactly what counts).
    # Each repeat is written down where scripts/sanitize.sh and .ci/run list it.
    set(runner ${PROJECT_SOURCE_DIR}/tests/sanitizer/rerun-on-exit-noise.sh
               --record ${CMAKE_BINARY_DIR}/sanitizer-reruns.txt --name ${name})
  endif()
  if(T_XVFB)
    find_program(XVFB_RUN xvfb-run REQUIRED)
    # Each test looks for a free display from a number of its own (given before -a, which reads
    # it): two that start together and look from the same number can both take it, and one of
    # them then has no display.
    get_property(displays GLOBAL PROPERTY YELT_XVFB_DISPLAYS)
    if(NOT displays)
      set(displays 0)
    endif()
    math(EXPR display "100 + ${displays} * 10")
    math(EXPR displays "${displays} + 1")
    set_property(GLOBAL PROPERTY YELT_XVFB_DISPLAYS ${displays})
    add_test(NAME ${name} COMMAND ${runner} ${XVFB_RUN} -n ${display} -a $<TARGET_FILE:${name}>)
    set(env QTWEBENGINE_DISABLE_SANDBOX=1)
    if(YELT_SANITIZE)
      # The display's OpenGL driver stays loaded, so that its own leaks carry its name.
      add_dependencies(${name} yelt_keepmodules)
      list(APPEND env LD_PRELOAD=$<TARGET_FILE:yelt_keepmodules>)
    endif()
  else()
    add_test(NAME ${name} COMMAND ${runner} $<TARGET_FILE:${name}>)
    set(env QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software QTWEBENGINE_DISABLE_SANDBOX=1)
  endif()
  if(YELT_SANITIZE)
    # Gallery pictures as JPEG: see Gallery::writeImage.
    list(APPEND env YELT_GALLERY_FORMAT=jpg)
  endif()
  # Labelled by the layer folder under tests/, so a run can pick layers (ctest -L network).
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" layer "${rel}")
  # No session bus here: without an address the accessibility bridge has the bus library fork
  # an autolaunch helper, and a fork from a process full of threads can hang (seen under the
  # sanitizers). An address that cannot be reached fails at once.
  list(APPEND env DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/yelt-test-session-bus)
  # Qt Test exits 0 when initTestCase skips, so a test that found nothing to run (no sample
  # course, a tool missing) would count as passed; CTest reports it as not run instead.
  # The suite runs more tests at once than there are cores (most of them wait on timers, servers
  # and the event loop); a fresh build folder has no record of their times, so the long ones are
  # named here to start first rather than last.
  set(cost ${T_TIMEOUT})
  if(name MATCHES "^tst_gallery")
    math(EXPR cost "${cost} + 200")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${layer}" COST ${cost}
      SKIP_REGULAR_EXPRESSION "SKIP +: [A-Za-z0-9_:]+::initTestCase\\(\\)")
  yelt_test_environment(${name} ${env} YELT_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR} ${T_ENV})
endfunction()

# yelt_test_moc(<target> <sources>...): a test whose every source includes its own "<name>.moc"
# has moc run on those sources directly. AUTOMOC's scan of each test target cost three times the
# moc run itself, once per test program, and left an empty unit to compile.
function(yelt_test_moc target)
  set(mocs)
  foreach(src IN LISTS ARGN)
    get_filename_component(abs ${src} ABSOLUTE)
    if(NOT abs MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(base ${src} NAME_WE)
    file(STRINGS ${abs} includes REGEX "^#include \"${base}\\.moc\"")
    if(NOT includes)
      return()
    endif()
    list(APPEND mocs ${abs} ${base})
  endforeach()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
  while(mocs)
    list(POP_FRONT mocs abs base)
    qt5_generate_moc(${abs} ${dir}/${base}.moc TARGET ${target})
    target_sources(${target} PRIVATE ${dir}/${base}.moc)
  endwhile()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  target_include_directories(${target} PRIVATE ${dir})
endfunction()

# yelt_tests(LIBS <targets>...): one test per tst_*.cpp of the calling folder.
function(yelt_tests)
  cmake_parse_arguments(T "" "" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB tsts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(f IN LISTS tsts)
    get_filename_component(n ${f} NAME_WE)
    if(NOT n IN_LIST T_EXCLUDE)
      yelt_test(${n} SOURCES ${f} LIBS ${T_LIBS})
    endif()
  endforeach()
endfunction()

# yelt_layer_targets(<var>): every layer target, bottom up.
function(yelt_layer_targets var)
  set(targets)
  foreach(layer IN LISTS YELT_LAYERS)
    get_filename_component(target ${layer} NAME)
    list(APPEND targets ${target})
  endforeach()
  set(${var} ${targets} PARENT_SCOPE)
endfunction()

# Precompiled Qt headers. Nearly every unit includes these (a test's <QtTest> brings the whole of
# QtCore and the standard library: 95% of what it parses), and parsing them was half of a unit's
# compile. One precompiled header is built per kind of unit and reused by every target of that kind.
# A header precompiled without a macro that a unit defines, or with one it lacks, would give that
# unit other Qt macros (the log context of the foundation, the application class of QTEST_MAIN),
# which clang accepts silently, so the kind is told by everything a target links that defines such
# a macro: the foundation (the log context), Qt Widgets, Qt Gui, Qt Network and Qt Test.
option(YELT_PCH "Precompile the Qt headers that nearly every unit includes" ON)
set(YELT_PCH_CORE_HEADERS
    <QByteArray> <QDateTime> <QDebug> <QDir> <QFile> <QFileInfo> <QHash> <QJsonArray>
    <QJsonDocument> <QJsonObject> <QJsonValue> <QList> <QMap> <QObject> <QPointer> <QString>
    <QStringList> <QTimer> <QUrl> <QVariant> <QVector>)
set(YELT_PCH_WIDGETS_HEADERS
    <QApplication> <QGridLayout> <QHBoxLayout> <QLabel> <QMouseEvent> <QPainter> <QPixmap>
    <QPushButton> <QScrollArea> <QVBoxLayout> <QWidget>)
set(YELT_PCH_TEST_HEADERS <QtTest> <QSignalSpy>)

# yelt_links(<target> <item> <var>): whether <target> compiles with the usage requirements of
# <item> (its macros and include folders): <item> is among what the target links, or reaches it
# through the public side of what it links. A dependency another target links privately brings
# no macros, so its link-only edges are not followed.
function(yelt_links target item var)
  set(seen)
  set(queue)
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(queue ${target} LINK_LIBRARIES)
    if(NOT queue)
      set(queue)
    endif()
  endif()
  set(found FALSE)
  while(queue AND NOT found)
    list(POP_FRONT queue dep)
    if(dep MATCHES "^\\$<LINK_ONLY:" OR dep IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${dep})
    if(dep STREQUAL item)
      set(found TRUE)
    elseif(TARGET ${dep})
      get_target_property(d ${dep} INTERFACE_LINK_LIBRARIES)
      if(d)
        list(APPEND queue ${d})
      endif()
    endif()
  endwhile()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# yelt_pch(<target>): the target's units use the precompiled Qt headers of their kind.
function(yelt_pch target)
  if(NOT YELT_PCH)
    return()
  endif()
  set(kind)
  set(libs Qt5::Core)
  set(headers ${YELT_PCH_CORE_HEADERS})
  foreach(item foundation Qt5::Widgets Qt5::Gui Qt5::Network Qt5::Test)
    yelt_links(${target} ${item} with)
    if(item STREQUAL "foundation" AND target STREQUAL "foundation")
      set(with TRUE)
    endif()
    if(with)
      string(REGEX REPLACE ".*::" "" name ${item})
      string(TOLOWER "${name}" name)
      string(APPEND kind _${name})
      if(NOT item STREQUAL "foundation")
        list(APPEND libs ${item})
      endif()
      if(item STREQUAL "Qt5::Widgets")
        list(APPEND headers ${YELT_PCH_WIDGETS_HEADERS})
      elseif(item STREQUAL "Qt5::Test")
        list(APPEND headers ${YELT_PCH_TEST_HEADERS})
      endif()
    endif()
  endforeach()
  set(host yelt_pch${kind})
  if(NOT TARGET ${host})
    # A unit of its own, so that the header is compiled once for every target of its kind.
    set(src ${PROJECT_BINARY_DIR}/pch/${host}.cpp)
    if(NOT EXISTS ${src})
      file(WRITE ${src} "// Hosts the precompiled Qt headers that the targets of its kind reuse.\n")
    endif()
    add_library(${host} STATIC ${src})
    set_target_properties(${host} PROPERTIES AUTOMOC OFF AUTORCC OFF)
    target_link_libraries(${host} PRIVATE ${libs})
    if(kind MATCHES "_foundation")
      target_compile_definitions(${host} PRIVATE QT_MESSAGELOGCONTEXT)
    endif()
    set(pch_headers)
    foreach(h IN LISTS headers)
      list(APPEND pch_headers "$<$<COMPILE_LANGUAGE:CXX>:${h}>")
    endforeach()
    target_precompile_headers(${host} PRIVATE ${pch_headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
  # A header refused by a unit is parsed after all; say so in the build log rather than be slow.
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Winvalid-pch>)
endfunction()

# yelt_pch_all(): every C++ library and program of the tree uses the precompiled Qt headers of its
# kind. Called once at the end of the top-level list, when every target links all it will link.
function(yelt_pch_all)
  set(dirs ${PROJECT_SOURCE_DIR})
  set(targets)
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(sub DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${sub})
    get_property(t DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND targets ${t})
  endwhile()
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|MODULE_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$"
       AND NOT t MATCHES "^yelt_pch_" AND NOT t STREQUAL "yelt_keepmodules")
      yelt_pch(${t})
    endif()
  endforeach()
endfunction()

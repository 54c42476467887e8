# yelt_layer(<target> [DEPS <targets>...] [LIBS <libs>...])
# Builds one static library from every source file of the calling folder and its subfolders.
function(yelt_layer name)
  cmake_parse_arguments(L "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/CMakeFiles/")
  set(compiled ${srcs})
  list(FILTER compiled INCLUDE REGEX "\\.(cpp|c)$")
  if(compiled)
    add_library(${name} STATIC ${srcs})
    yelt_autogen_on_glob(${name} "${srcs}")
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_DEPS} ${L_LIBS})
  else()
    # Not built yet: an empty layer still takes part in the link graph.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_DEPS} ${L_LIBS})
  endif()
endfunction()

# A globbed file added after the first build must still reach moc: make the target's autogen step
# depend on a file that changes whenever the glob result does.
function(yelt_autogen_on_glob target files)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  string(REPLACE ";" "\n" listing "${files}")
  file(CONFIGURE OUTPUT ${stamp} CONTENT "${listing}\n")
  set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${stamp})
endfunction()

# yelt_test(<name> SOURCES <files>... [LIBS <targets>...] [XVFB] [TIMEOUT <s>] [ENV <k=v>...])
# One Qt Test executable registered with CTest; GUI runs offscreen unless XVFB asks for a display.
function(yelt_test name)
  cmake_parse_arguments(T "XVFB" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE testsupport ${T_LIBS} Qt5::Test)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  if(T_XVFB)
    find_program(XVFB_RUN xvfb-run REQUIRED)
    add_test(NAME ${name} COMMAND ${XVFB_RUN} -a $<TARGET_FILE:${name}>)
    set(env QTWEBENGINE_DISABLE_SANDBOX=1)
  else()
    add_test(NAME ${name} COMMAND ${name})
    set(env QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software QTWEBENGINE_DISABLE_SANDBOX=1)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
      ENVIRONMENT "${env};YELT_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR};${T_ENV}")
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

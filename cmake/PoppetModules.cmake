# One static library per source folder, so each part of the engine and the game builds, links and is tested
# on its own. Sources are globbed (CONFIGURE_DEPENDS): adding a file to a folder needs no CMake edit.

set(POPPET_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
if(POPPET_WERROR)
  list(APPEND POPPET_WARNINGS -Werror)
endif()

function(poppet_apply_options target)
  target_compile_options(${target} PRIVATE ${POPPET_WARNINGS})
  if(POPPET_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(POPPET_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=thread)
  endif()
endfunction()

# poppet_module(<target> FOLDERS <folders relative to the source root...> [DEPS <targets...>])
function(poppet_module target)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS" ${ARGN})
  set(srcs)
  foreach(folder ${ARG_FOLDERS})
    file(GLOB_RECURSE more CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    list(APPEND srcs ${more})
  endforeach()
  if(NOT srcs)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  poppet_apply_options(${target})
endfunction()

# poppet_tests(<target> <folder under tests/> DEPS <targets...>): one GoogleTest program per folder.
function(poppet_tests target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE POPPET_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
                                               POPPET_CONTENT_DIR="${POPPET_CONTENT_DIR}"
                                               POPPET_BINARY_DIR="${CMAKE_BINARY_DIR}")
  poppet_apply_options(${target})
  # Tests read the built content folder (the settings records, atlases, database), so a build of a test
  # program alone, as the thread-sanitizer run makes, builds it too.
  if(TARGET poppet_content)
    add_dependencies(${target} poppet_content)
  endif()
  # Temporary folders go under the test run's own folder (TMPDIR; see tests/CMakeLists.txt), since death-test
  # children and killed runs skip the destructors that would remove theirs.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300
                       ENVIRONMENT "TMPDIR=${POPPET_TEST_TMP}" FIXTURES_REQUIRED poppet_test_tmp)
endfunction()

# What the two test builds share: the Windows build's tests/CMakeLists.txt and the
# native sanitizer build of tests/native both include this file.

# GoogleTest, built from its sources with the compiler and flags of the including build
# (Debian keeps them in /usr/src/googletest); elsewhere an installed GTest package.
set(ZK_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest source tree")
macro(zk_use_googletest)
    if(NOT TARGET GTest::gtest_main)
        if(EXISTS ${ZK_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
            set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
            set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
            set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
            add_subdirectory(${ZK_GOOGLETEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
        else()
            find_package(GTest REQUIRED)
        endif()
    endif()
endmacro()

# zk_add_test_files(<target> <folder>): a target that copies the malformed-image corpus
# (tools/make-image-corpus), the public image suites (tools/make-image-suites) and the
# damaged-font corpus (tools/make-font-corpus) into <folder>, where the image and font
# tests look for them; they are copied again whenever a file changes.
function(zk_add_test_files target folder)
    set(source ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tests/graphics)
    set(files)
    set(commands)
    foreach(name IN ITEMS image-corpus image-suites font-corpus)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${source}/${name}/*)
        list(APPEND files ${found})
        list(APPEND commands
            COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}/${name}
            COMMAND ${CMAKE_COMMAND} -E copy_directory ${source}/${name} ${folder}/${name})
    endforeach()
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)
    add_custom_command(OUTPUT ${stamp}
        ${commands}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${files}
        COMMENT "Copying the image corpus, the image suites and the font corpus")
    add_custom_target(${target} DEPENDS ${stamp})
endfunction()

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

# zk_add_image_files(<target> <folder>): a target that copies the malformed-image corpus
# (tools/make-image-corpus) and the public image suites (tools/make-image-suites) to
# <folder>/image-corpus and <folder>/image-suites, where the image tests look for them;
# they are copied again whenever a file changes.
function(zk_add_image_files target folder)
    set(source ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tests/graphics)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${source}/image-corpus/* ${source}/image-suites/*)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}/image-corpus ${folder}/image-suites
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${source}/image-corpus ${folder}/image-corpus
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${source}/image-suites ${folder}/image-suites
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${files}
        COMMENT "Copying the image corpus and suites")
    add_custom_target(${target} DEPENDS ${stamp})
endfunction()

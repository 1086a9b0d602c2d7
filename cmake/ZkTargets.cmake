# Helpers that give every zk target the same build rules.

# Warnings and Windows header settings for code of this project (not for third-party code).
function(zk_apply_build_rules target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra)
    endif()
    if(WIN32)
        target_compile_definitions(${target} PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)
    endif()
endfunction()

# zk_add_library(<module> SOURCES ... [DEPENDS ...] [SYSTEM_LIBS ...])
# Defines zk-<module> with the alias zk::<module>.
function(zk_add_library module)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;SYSTEM_LIBS" ${ARGN})
    set(target zk-${module})
    add_library(${target} ${ARG_SOURCES})
    add_library(zk::${module} ALIAS ${target})
    # Imported as zk::<module> from an installed package as well.
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${module})
    target_include_directories(${target}
        PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
        PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_compile_features(${target} PUBLIC cxx_std_17)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} ${ARG_SYSTEM_LIBS})
    string(TOUPPER ${module} upper)
    if(BUILD_SHARED_LIBS)
        target_compile_definitions(${target} PRIVATE ZK_${upper}_EXPORTS)
        # zk-<module>.dll, as DLLs are named on Windows (MinGW would add "lib").
        if(WIN32)
            set_target_properties(${target} PROPERTIES PREFIX "")
        endif()
    else()
        target_compile_definitions(${target} PUBLIC ZK_STATIC)
    endif()
    zk_apply_build_rules(${target})
    if(ZK_INSTALL)
        # DLLs go beside the programs, their import libraries and static libraries to lib/.
        install(TARGETS ${target} EXPORT zkTargets
            RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
            ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
    endif()
endfunction()

# zk_add_test(<name> SOURCES ... [LIBS ...])
# A GoogleTest executable, registered with ctest as one test. When cross-compiling,
# ctest runs it through CMAKE_CROSSCOMPILING_EMULATOR (Wine).
function(zk_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} zk-test-support GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    zk_apply_build_rules(${name})
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()

# zk_copy_resources(<target> <folder> <name>...)
# A target that copies each named file of <folder> into resources/ beside the programs,
# where they open them from their working directory, again whenever one changes.
function(zk_copy_resources target folder)
    set(resources ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/resources)
    set(copies)
    foreach(name IN LISTS ARGN)
        add_custom_command(OUTPUT ${resources}/${name}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${resources}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${folder}/${name} ${resources}/${name}
            DEPENDS ${folder}/${name}
            COMMENT "Copying resource ${name}")
        list(APPEND copies ${resources}/${name})
    endforeach()
    add_custom_target(${target} DEPENDS ${copies})
endfunction()

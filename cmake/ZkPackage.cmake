# The install rules beyond the libraries themselves (zk_add_library installs those): the
# public headers and a CMake package, so that other projects can write
#   find_package(zk CONFIG REQUIRED COMPONENTS graphics)
# and link zk::system, zk::window and zk::graphics.
include(CMakePackageConfigHelpers)

set(ZK_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/zk)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/zk DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(EXPORT zkTargets NAMESPACE zk:: FILE zkTargets.cmake DESTINATION ${ZK_PACKAGE_DIR})

# Whether the package's modules are static libraries, which leave their dependencies
# (FreeType) to the program's link.
if(BUILD_SHARED_LIBS)
    set(ZK_PACKAGE_IS_STATIC FALSE)
else()
    set(ZK_PACKAGE_IS_STATIC TRUE)
endif()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/zkConfig.cmake.in
    ${PROJECT_BINARY_DIR}/zkConfig.cmake
    INSTALL_DESTINATION ${ZK_PACKAGE_DIR})
# The version file also refuses a package built for another pointer size, so that a
# 64-bit project does not pick up a 32-bit install (or the other way round).
write_basic_package_version_file(${PROJECT_BINARY_DIR}/zkConfigVersion.cmake
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/zkConfig.cmake ${PROJECT_BINARY_DIR}/zkConfigVersion.cmake
    DESTINATION ${ZK_PACKAGE_DIR})
# The mingw-w64 toolchain files go with the package, so that a project cross-built
# against it need not point into zk's sources.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/mingw-w64-common.cmake ${PROJECT_SOURCE_DIR}/cmake/mingw-w64-i686.cmake
    ${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    DESTINATION ${ZK_PACKAGE_DIR})

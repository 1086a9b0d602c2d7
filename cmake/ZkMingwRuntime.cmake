# A MinGW DLL build links the compiler's C++ run time as DLLs, which the library's DLLs
# and every program using them share. They are copied beside the programs of this build
# and installed beside the library's DLLs; zk_RUNTIME_DLLS lists them for the programs
# of a project that includes zk (an installed package lists its own copies).
set(zk_RUNTIME_DLLS)
set(ZK_RUNTIME_DLL_NAMES)
# Not every name exists for every target (dw2 exceptions on 32-bit, SEH on 64-bit).
foreach(name libstdc++-6.dll libgcc_s_dw2-1.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    # The compiler answers with the bare name when it has no such file.
    if(IS_ABSOLUTE "${path}" AND EXISTS "${path}")
        get_filename_component(path "${path}" ABSOLUTE)
        list(APPEND zk_RUNTIME_DLLS ${path})
        list(APPEND ZK_RUNTIME_DLL_NAMES ${name})
    endif()
endforeach()
if(NOT zk_RUNTIME_DLLS)
    message(FATAL_ERROR "zk: ${CMAKE_CXX_COMPILER} names none of its run-time DLLs")
endif()

file(COPY ${zk_RUNTIME_DLLS} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
if(ZK_INSTALL)
    install(FILES ${zk_RUNTIME_DLLS} DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(NOT ZK_IS_TOP_LEVEL)
    set(zk_RUNTIME_DLLS ${zk_RUNTIME_DLLS} PARENT_SCOPE)
endif()

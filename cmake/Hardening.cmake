# Debian's usual hardening, as dpkg-buildflags gives it with hardening=+all: fortified C library
# calls, a strong stack protector, position-independent executables, and relocations made
# read-only and bound at start. Written out here rather than read from dpkg-buildflags, so that
# a build without Debian's packaging tools (scripts/run) is hardened alike.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

function(sorano_harden target)
    if(NOT UNIX OR APPLE)
        return()
    endif()
    target_compile_options(${target} PRIVATE -fstack-protector-strong -Wformat
                                             -Werror=format-security)
    # Fortified calls need the optimiser, and the sanitizers bring checks of their own.
    if(NOT SORANO_SANITIZE)
        target_compile_definitions(
            ${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE LINKER:-z,relro LINKER:-z,now)
    endif()
endfunction()

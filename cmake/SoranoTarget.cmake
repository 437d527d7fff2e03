# One place that gives every target of the project the same language level, defines,
# warnings, sanitizers and hardening.
include(${CMAKE_CURRENT_LIST_DIR}/CompilerWarnings.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Sanitizers.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Hardening.cmake)

function(sorano_configure_target target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF AUTOMOC ON AUTORCC ON)
    target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_NO_FOREACH
                                                 QT_NO_CONTEXTLESS_CONNECT
                                                 QT_NO_CAST_FROM_BYTEARRAY)
    sorano_set_warnings(${target})
    sorano_enable_sanitizers(${target})
    sorano_harden(${target})
endfunction()

# Address and undefined-behaviour sanitizers, on when SORANO_SANITIZE is set (the asan preset).
function(sorano_enable_sanitizers target)
    if(NOT SORANO_SANITIZE OR MSVC)
        return()
    endif()
    set(flags -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_compile_options(${target} PRIVATE ${flags})
    # The fuzz preset: coverage for libFuzzer in everything its targets link.
    if(SORANO_FUZZ)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
    target_link_options(${target} PRIVATE ${flags})
endfunction()

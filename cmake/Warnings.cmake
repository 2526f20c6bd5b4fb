# Warnings for the project's own code. The framework and generated code come in
# as system includes, so only our sources are held to these.
function(halvern_enable_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor)
    endif()
endfunction()

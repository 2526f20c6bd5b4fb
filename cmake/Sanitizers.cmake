# One sanitizer for every target of the build tree, e.g. -DHALVERN_SANITIZER=thread
# (scripts/test.sh runs the engine's tests that way).
set(HALVERN_SANITIZER "" CACHE STRING "Sanitizer for every target: thread, address, undefined, or empty for none")
if(HALVERN_SANITIZER)
    add_compile_options(-fsanitize=${HALVERN_SANITIZER} -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=${HALVERN_SANITIZER})
endif()

# VELTRANO_SANITIZE=ON builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer. Undefined behaviour is not recovered from: the first
# report ends the program, so that a test run fails on it. scripts/test uses it in a
# build directory of its own (build-asan), so that scripts/run keeps its plain build.
option(VELTRANO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VELTRANO_SANITIZE)
    set(VELTRANO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                                 -fno-omit-frame-pointer)
    add_compile_options(${VELTRANO_SANITIZER_FLAGS})
    add_link_options(${VELTRANO_SANITIZER_FLAGS})
endif()

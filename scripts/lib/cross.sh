# The Windows cross build, as scripts/windows-test and scripts/release configure it: MinGW-w64's
# compilers, the native window, no Qt. Source it after setup.sh; do not run it.

# windows_configure BUILD_DIR [cmake options...]
windows_configure() {
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" \
        -DMEASURE_BUILD_UI=OFF -DMEASURE_BUILD_WIN32=ON -DMEASURE_BUILD_BENCH=OFF "$@" >/dev/null
}

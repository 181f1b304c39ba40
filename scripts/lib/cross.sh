# The Windows cross build, as scripts/windows-test and scripts/release configure it: MinGW-w64's
# compilers, the native window, no Qt. Source it after setup.sh; do not run it.

# windows_configure BUILD_DIR [cmake options...]
windows_configure() {
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" \
        -DMEASURE_BUILD_UI=OFF -DMEASURE_BUILD_WIN32=ON -DMEASURE_BUILD_BENCH=OFF "$@" >/dev/null
}

# windows_cross_build WIN_DIR [cmake options...]: GoogleTest for Windows from Debian's sources,
# once, then the program with its native window, its tools and their tests, cross-built into
# WIN_DIR/measure.
windows_cross_build() {
    local win=$1
    shift
    if [[ ! -f $win/googletest-install/lib/cmake/GTest/GTestConfig.cmake ]]; then
        echo "windows: building GoogleTest for Windows"
        cmake -S /usr/src/googletest -B "$win/googletest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" -DCMAKE_INSTALL_PREFIX="$win/googletest-install" \
            >/dev/null
        cmake --build "$win/googletest" --parallel "$(nproc)" >/dev/null
        cmake --install "$win/googletest" >/dev/null
    fi
    echo "windows: cross-building into $win/measure"
    windows_configure "$win/measure" -DGTest_DIR="$win/googletest-install/lib/cmake/GTest" "$@"
    cmake --build "$win/measure" --parallel "$(nproc)"
}

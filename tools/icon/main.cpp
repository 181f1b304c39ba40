// make-icon OUT.ico: writes the program's icon; app/windows/measure.ico is its output.
#include <cstdio>
#include <fstream>

#include "icon/program_icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-icon OUT.ico\n");
        return 2;
    }
    const std::vector<std::uint8_t> bytes = icon::programIcon();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

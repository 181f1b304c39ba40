// measure-stimuli OUTDIR: writes the pictures the program shows, and their means, into OUTDIR.

#include "export.h"

#include "stimuli/platform.h"

#include <cstdio>

int main(int argc, char** argv) {
    using namespace stimuli;
    platform::useUtf8Console();
    const std::vector<std::filesystem::path> arguments = platform::commandLineArguments(argc, argv);
    if (arguments.size() != 1) {
        std::fputs("usage: measure-stimuli OUTDIR\n"
                   "Writes Image100.bmp, Image00.bmp ... Image60.bmp and means.csv into the folder OUTDIR.\n",
                   stderr);
        return 2;
    }
    const Result<PictureSet> set = loadEmbeddedPictureSet();
    if (!set.ok()) {
        std::fprintf(stderr, "measure-stimuli: %s\n", set.error().c_str());
        return 1;
    }
    const Error exported = exportStimuli(set.value(), arguments[0]);
    if (!exported.ok()) {
        std::fprintf(stderr, "measure-stimuli: %s\n", exported.error().c_str());
        return 1;
    }
    std::printf("measure-stimuli: wrote 14 pictures and means.csv into %s\n",
                platform::displayName(arguments[0]).c_str());
    return 0;
}

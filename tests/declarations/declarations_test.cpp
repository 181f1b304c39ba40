// The declarations as Windows finds them: in the .res the MinGW resource compiler makes of
// measure.rc, and in the resource section of an executable linked with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "declarations.h"
#include "file_bytes.h"
#include "pe_reader.h"
#include "res_reader.h"

namespace windows_test {
namespace {

const std::string kWindowsDir = MEASURE_WINDOWS_DIR;

struct Source {
    std::string name;
    std::string path;
    std::function<Parsed<ResourceSet>(Bytes)> read;
};

void PrintTo(const Source& source, std::ostream* out) { *out << source.name << " " << source.path; }

// MEASURE_PE_FILE in the environment names another executable to check, such as a cross-built tool.
std::string peFile() {
    const char* chosen = std::getenv("MEASURE_PE_FILE");
    if (chosen != nullptr && *chosen != '\0') {
        return chosen;
    }
#ifdef MEASURE_PE_FILE
    return MEASURE_PE_FILE;
#else
    return {};
#endif
}

std::vector<Source> sources() {
    std::vector<Source> all;
#ifdef MEASURE_RES_FILE
    all.push_back({"res", MEASURE_RES_FILE, [](Bytes bytes) { return readResFile(bytes); }});
#endif
    if (const std::string pe = peFile(); !pe.empty()) {
        all.push_back({"exe", pe, [](Bytes bytes) -> Parsed<ResourceSet> {
                           auto parsed = readPeResources(bytes);
                           return {std::move(parsed.value.resources), parsed.error};
                       }});
    }
    return all;
}

class Declarations : public ::testing::TestWithParam<Source> {
protected:
    void SetUp() override {
        const auto bytes = fileBytes(GetParam().path);
        ASSERT_FALSE(bytes.empty()) << "cannot read " << GetParam().path;
        const auto parsed = GetParam().read(bytes);
        ASSERT_TRUE(parsed.ok()) << GetParam().path << ": " << parsed.error;
        set = parsed.value;
    }

    ResourceSet set;
};

TEST_P(Declarations, HoldOnlyManifestVersionRecordAndIcon) {
    for (const Resource& resource : set.resources) {
        const std::uint16_t type = resource.type.number;
        EXPECT_TRUE(resource.type.name.empty() &&
                    (type == kTypeManifest || type == kTypeVersion || type == kTypeGroupIcon || type == kTypeIcon))
            << "unexpected resource of type " << describe(resource.type) << ", name " << describe(resource.name);
    }
}

TEST_P(Declarations, ManifestIsTheFileByteForByte) {
    expectManifestResource(set, fileBytes(kWindowsDir + "/measure.manifest"));
}

TEST_P(Declarations, VersionRecordIs1000ForEnglishUnitedStates) { expectVersionRecord(set); }

TEST_P(Declarations, MainIconGroupNamesTheNineImagesOfTheIconFile) {
    expectMainIcon(set, fileBytes(MEASURE_ICON_FILE));
}

INSTANTIATE_TEST_SUITE_P(CompiledFrom, Declarations, ::testing::ValuesIn(sources()),
                         [](const ::testing::TestParamInfo<Source>& source) { return source.param.name; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Declarations);

} // namespace
} // namespace windows_test

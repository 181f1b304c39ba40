// measure.rc compiled by the MinGW resource compiler: the .res holds exactly the declarations.
#include <gtest/gtest.h>

#include "declarations.h"
#include "file_bytes.h"
#include "res_reader.h"

namespace windows_test {
namespace {

class ResourceScript : public ::testing::Test {
protected:
    void SetUp() override {
        const auto bytes = fileBytes(MEASURE_RES_FILE);
        ASSERT_FALSE(bytes.empty()) << MEASURE_RES_FILE;
        const auto parsed = readResFile(bytes);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        set = parsed.value;
    }

    ResourceSet set;
};

TEST_F(ResourceScript, HoldsOnlyManifestVersionRecordAndIcon) {
    for (const Resource& resource : set.resources) {
        const std::uint16_t type = resource.type.number;
        EXPECT_TRUE(resource.type.name.empty() &&
                    (type == kTypeManifest || type == kTypeVersion || type == kTypeGroupIcon || type == kTypeIcon))
            << "unexpected resource of type " << describe(resource.type) << ", name " << describe(resource.name);
    }
}

TEST_F(ResourceScript, ManifestIsTheFileByteForByte) {
    expectManifestResource(set, fileBytes(std::string(MEASURE_WINDOWS_DIR) + "/measure.manifest"));
}

TEST_F(ResourceScript, VersionRecordIs1000ForEnglishUnitedStates) { expectVersionRecord(set); }

TEST_F(ResourceScript, MainIconGroupNamesTheNineImagesOfTheIconFile) {
    expectMainIcon(set, fileBytes(std::string(MEASURE_WINDOWS_DIR) + "/measure.ico"));
}

} // namespace
} // namespace windows_test

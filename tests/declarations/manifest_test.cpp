// The application manifest file: its size, its declaration and every element and attribute.
#include <gtest/gtest.h>

#include <string>

#include "file_bytes.h"
#include "xml_tree.h"

namespace windows_test {
namespace {

const std::string kManifest = std::string(MEASURE_WINDOWS_DIR) + "/measure.manifest";

// The whole document, element by element in document order, with its depth.
struct ExpectedElement {
    int depth;
    const char* name;
    std::map<std::string, std::string> attributes;
};

const ExpectedElement kExpected[] = {
    {0, "assembly", {{"xmlns", "urn:schemas-microsoft-com:asm.v1"}, {"manifestVersion", "1.0"}}},
    {1, "dependency", {}},
    {2, "dependentAssembly", {}},
    // Version 6 of the common controls gives every control the themed look.
    {3, "assemblyIdentity", {{"type", "win32"}, {"name", "Microsoft.Windows.Common-Controls"}, {"version", "6.0.0.0"},
                             {"processorArchitecture", "*"}, {"publicKeyToken", "6595b64144ccf1df"}, {"language", "*"}}},
    // Runs with the rights of whoever starts it and never asks for elevation.
    {1, "trustInfo", {{"xmlns", "urn:schemas-microsoft-com:asm.v3"}}},
    {2, "security", {}},
    {3, "requestedPrivileges", {}},
    {4, "requestedExecutionLevel", {{"level", "asInvoker"}, {"uiAccess", "false"}}},
};

void flatten(const XmlElement& e, int depth, std::vector<std::pair<int, const XmlElement*>>& out) {
    out.emplace_back(depth, &e);
    for (const XmlElement& child : e.children) {
        flatten(child, depth + 1, out);
    }
}

TEST(Manifest, Is714BytesOfAsciiWithoutByteOrderMark) {
    const auto bytes = fileBytes(kManifest);
    EXPECT_EQ(bytes.size(), 714u);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        ASSERT_LT(bytes[i], 0x80) << "offset " << i << ": outside ASCII, so a byte order mark or a stray character";
    }
}

TEST(Manifest, DeclaresStandaloneUtf8Version1) {
    const auto bytes = fileBytes(kManifest);
    const auto doc = readXml(std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(doc.ok()) << doc.error;
    const std::vector<std::pair<std::string, std::string>> expected{
        {"version", "1.0"}, {"encoding", "UTF-8"}, {"standalone", "yes"}};
    EXPECT_EQ(doc.value.declaration, expected);
}

// Nothing more is declared: no identity of the program's own, no DPI setting, no OS list.
TEST(Manifest, HoldsExactlyTheCommonControlsDependencyAndTheExecutionLevel) {
    const auto bytes = fileBytes(kManifest);
    const auto doc = readXml(std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(doc.ok()) << doc.error;
    std::vector<std::pair<int, const XmlElement*>> elements;
    flatten(doc.value.root, 0, elements);
    ASSERT_EQ(elements.size(), std::size(kExpected));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(elements[i].first, kExpected[i].depth) << kExpected[i].name;
        EXPECT_EQ(elements[i].second->name, kExpected[i].name);
        EXPECT_EQ(elements[i].second->attributes, kExpected[i].attributes) << kExpected[i].name;
    }
}

} // namespace
} // namespace windows_test

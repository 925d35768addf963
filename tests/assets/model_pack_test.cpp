/*
 * Writes imported models to pack files, reads them back and checks that nothing changed, then
 * damages packs and checks that each is refused with a reason. The comparison helpers walk from
 * model to mesh to vertex, and carry a label that tells which model failed. A small model built by
 * hand serves where the byte layout must be known; the scene's models serve for real data. Reader
 * and writer report failure through their result and fill a caller's error string, which the tests
 * clear before a call whose reason might be confused with an earlier one.
 */
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "assets/model_import.h"
#include "assets/model_pack.h"
#include "support/temp_dir.h"

namespace {

// The checks are not fatal, so one run reports each field that differs. Equality is exact, with no
// tolerance, because a pack stores the floats and does not recompute them.
void expectSameVertex(const Vertex& a, const Vertex& b, const std::string& where)
{
    EXPECT_EQ(a.position, b.position) << where;
    EXPECT_EQ(a.normal, b.normal) << where;
    EXPECT_EQ(a.texCoord, b.texCoord) << where;
    EXPECT_EQ(a.tangent, b.tangent) << where;
    EXPECT_EQ(a.bitangent, b.bitangent) << where;
}

// Sizes are asserted before the elements are indexed, so a shorter b can't be read past its end. A
// fatal failure leaves this helper only; the calling test carries on.
void expectSameModel(const ImportedModel& a, const ImportedModel& b, const std::string& where)
{
    EXPECT_EQ(a.directory, b.directory) << where;
    ASSERT_EQ(a.textures.size(), b.textures.size()) << where;
    for (size_t t = 0; t < a.textures.size(); ++t) {
        EXPECT_EQ(a.textures[t].reference, b.textures[t].reference) << where;
        EXPECT_EQ(a.textures[t].typeName, b.textures[t].typeName) << where;
    }
    ASSERT_EQ(a.meshes.size(), b.meshes.size()) << where;
    for (size_t m = 0; m < a.meshes.size(); ++m) {
        ASSERT_EQ(a.meshes[m].vertices.size(), b.meshes[m].vertices.size()) << where;
        for (size_t v = 0; v < a.meshes[m].vertices.size(); ++v)
            expectSameVertex(a.meshes[m].vertices[v], b.meshes[m].vertices[v], where + " vertex " + std::to_string(v));
        EXPECT_EQ(a.meshes[m].indices, b.meshes[m].indices) << where;
        EXPECT_EQ(a.meshes[m].textures, b.meshes[m].textures) << where;
    }
}

// Two meshes sharing one of two textures.
ImportedModel smallModel(const std::string& directory)
{
    ImportedModel model;
    model.directory = directory;
    // The lengths of these four strings, 8, 15, 9 and 14, are counted into the offsets of the
    // spoilt pack test, as are the first mesh's counts below. Change them together.
    model.textures = {{"wood.png", "texture_diffuse"}, {"bumps.png", "texture_normal"}};
    Vertex vertex;
    vertex.position = {1.0f, -2.5f, 3.0f};
    vertex.texCoord = {0.25f, 0.75f};
    model.meshes.resize(2);
    model.meshes[0].vertices = {vertex, vertex, vertex};
    model.meshes[0].indices = {0, 1, 2};
    model.meshes[0].textures = {0, 1};
    // One vertex and no indices, so the pack also holds an empty list.
    model.meshes[1].vertices = {vertex};
    model.meshes[1].textures = {0};
    return model;
}

// Relative paths: the tests must run from the folder that holds models/.
const char* const sceneModelFiles[] = {"models/Crate_ByQuarnel/Crate/Crate1.obj", "models/chair/chair.obj",
                                       "models/floor/floor.obj"};

} // namespace

// The scene's own files, imported and read back through a pack, are the same
// to the last bit: the page draws the desktop's very vertices.
TEST(ModelPack, TheScenesModelsComeBackAsImported)
{
    TempDir dir;
    for (const char* path : sceneModelFiles) {
        const std::optional<ImportedModel> imported = importModelFile(path);
        ASSERT_TRUE(imported) << path;
        // Two models without meshes would compare equal and prove nothing.
        ASSERT_FALSE(imported->meshes.empty()) << path;
        std::string error;
        const std::string pack = dir.file("model.meshes");
        ASSERT_TRUE(writeModelPack(*imported, pack, error)) << error;
        std::optional<ImportedModel> read = readModelPack(pack, error);
        ASSERT_TRUE(read) << path << ": " << error;
        read->directory = imported->directory; // a pack's directory is its own
        expectSameModel(*imported, *read, path);
    }
}

// A pack cut short anywhere, at the end of a mesh too, is refused with a
// reason, never read as a model of fewer meshes or vertices: every length of
// the small model's pack (two meshes) and of each scene model's.
TEST(ModelPack, APackCutShortAnywhereIsRefused)
{
    TempDir dir;
    std::vector<std::pair<std::string, ImportedModel>> models = {{"the small model", smallModel(dir.path())}};
    for (const char* path : sceneModelFiles) {
        std::optional<ImportedModel> imported = importModelFile(path);
        ASSERT_TRUE(imported) << path;
        models.emplace_back(path, std::move(*imported));
    }
    for (const auto& [name, model] : models) {
        std::string error;
        const std::string pack = dir.file("cut.meshes");
        ASSERT_TRUE(writeModelPack(model, pack, error)) << error;
        const std::uintmax_t whole = std::filesystem::file_size(pack);
        // The test reads length before the decrement, so the body sees whole - 1 down to 0 and the
        // unsigned value does not wrap inside it. The uncut pack is left out.
        for (std::uintmax_t length = whole; length-- > 0;) {
            // The same file is cut further each time. Lengths must go down, as growing a file
            // again would fill it with zeros instead of its old bytes.
            std::filesystem::resize_file(pack, length);
            error.clear();
            // Being read and being refused without a reason both count as failures. The break
            // leaves this model after its first bad length, so the log isn't flooded, and the next
            // model is still tried.
            if (readModelPack(pack, error) || error.empty()) {
                ADD_FAILURE() << name << "'s pack cut to " << length << " of " << whole << " bytes was read";
                break;
            }
        }
    }
}

// The ending is added after .obj, not put in its place.
TEST(ModelPack, ThePathIsTheModelFilesWithItsOwnEnding)
{
    EXPECT_EQ(modelPackPath("models/chair/chair.obj"), "models/chair/chair.obj.meshes");
}

// A pack that is not whole or names what it does not hold is refused with a
// reason, whatever its bytes.
TEST(ModelPack, ASpoiltPackIsRefusedWithItsReason)
{
    TempDir dir;
    std::string error;
    const std::string good = dir.file("good.meshes");
    ASSERT_TRUE(writeModelPack(smallModel(dir.path()), good, error)) << error;
    const std::string bytes = readFile(good);
    // The untouched pack must read well first; otherwise the refusals below could have some other
    // cause than the damage done.
    std::optional<ImportedModel> read = readModelPack(good, error);
    ASSERT_TRUE(read) << error;
    expectSameModel(smallModel(dir.path()), *read, "the small model");

    // Offsets into the small model's pack: the tag is 8 bytes, then the
    // texture count, "wood.png", "texture_diffuse", "bumps.png", "texture_normal".
    const size_t firstMesh = 8 + 4 + (4 + 8) + (4 + 15) + (4 + 9) + (4 + 14) + 4;
    // A vertex is 14 floats, 56 bytes. The first mesh starts at 78, its indices at 78 + 4 + 168 +
    // 4 = 254 and its texture numbers at 254 + 12 + 4 = 270. Each 4 added here is a count stored
    // before its list.
    const size_t firstIndex = firstMesh + 4 + 3 * 56 + 4;
    const size_t firstTexture = firstIndex + 3 * 4 + 4;
    // Overwrites one 32-bit word, lowest byte first, in a copy, so each case starts from the good
    // bytes and has a single fault.
    auto withWord = [&bytes](size_t at, unsigned char value) {
        std::string changed = bytes;
        changed.replace(at, 4, std::string{char(value), 0, 0, 0});
        return changed;
    };
    // The cut in a vertex leaves 30 bytes where the count promises 168. A count of 200 would need
    // 11200. Index 3 is the first past vertices 0 to 2, and texture 2 the first past textures 0
    // and 1.
    const struct {
        // Also names the file the case is written to, so it must be unique and hold no slash.
        const char* name;
        std::string content;
        const char* reason;
    } cases[] = {
        {"empty", "", "it is no mesh pack"},
        {"another tag", "ZDVMESH2" + bytes.substr(8), "it is no mesh pack"},
        {"cut in its tag", bytes.substr(0, 5), "it is no mesh pack"},
        {"cut in a vertex", bytes.substr(0, firstMesh + 4 + 30), "a count runs past its end"},
        {"cut in its texture count", bytes.substr(0, 10), "it ends early"},
        {"cut in its last mesh's textures", bytes.substr(0, bytes.size() - 2), "a count runs past its end"},
        {"a vertex count past its end", withWord(firstMesh, 200), "a count runs past its end"},
        {"an index past the vertices", withWord(firstIndex + 8, 3), "an index names no vertex"},
        {"a texture the pack lacks", withWord(firstTexture + 4, 2), "a mesh names no texture of the pack"},
        {"bytes after the last mesh", bytes + "x", "bytes follow its last mesh"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.write(std::string(c.name) + ".meshes", c.content);
        // A reason left by the case before must not pass for this one's.
        error.clear();
        EXPECT_FALSE(readModelPack(path, error)) << c.name;
        EXPECT_EQ(error, c.reason) << c.name;
    }
    EXPECT_FALSE(readModelPack(dir.file("missing.meshes"), error));
    EXPECT_EQ(error, "it cannot be read");
    // A folder in the pack's place gets the same words as a missing file.
    EXPECT_FALSE(readModelPack(dir.path(), error));
    EXPECT_EQ(error, "it cannot be read");
    // The writer does not create folders, and passes on the system's own text as its reason.
    EXPECT_FALSE(writeModelPack(smallModel(""), dir.file("no/such/folder.meshes"), error));
    EXPECT_EQ(error, "No such file or directory");
}

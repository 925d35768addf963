/*
 * Saves an imported model as one block of bytes and rebuilds it from such a block. PackWriter
 * appends to a buffer that reaches the disk in a single write; PackReader walks a loaded buffer
 * with a cursor and checks each step against what is left. writeMesh and readMesh must mirror each
 * other field by field, since nothing in the bytes says which field comes next. The first failed
 * read stops all later ones, and its reason is what the caller gets.
 */
#include "assets/model_pack.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

namespace {

constexpr char tag[8] = {'Z', 'D', 'V', 'M', 'E', 'S', 'H', '1'};

// Calls `visit` on each of the vertex's 14 floats, in field order.
template <typename AnyVertex, typename Visit>
void forEachFloat(AnyVertex& vertex, Visit visit)
{
    // Writer and reader both go through this order, so changing it makes existing packs read
    // wrongly.
    for (int i = 0; i < 3; ++i)
        visit(vertex.position[i]);
    for (int i = 0; i < 3; ++i)
        visit(vertex.normal[i]);
    for (int i = 0; i < 2; ++i)
        visit(vertex.texCoord[i]);
    for (int i = 0; i < 3; ++i)
        visit(vertex.tangent[i]);
    for (int i = 0; i < 3; ++i)
        visit(vertex.bitangent[i]);
}

class PackWriter {
public:
    void count(size_t value) { word(std::uint32_t(value)); }
    void word(std::uint32_t value)
    {
        // Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(char((value >> shift) & 0xFF));
    }
    void text(const std::string& value)
    {
        count(value.size());
        bytes.insert(bytes.end(), value.begin(), value.end());
    }
    void number(float value)
    {
        // The float's bits are copied unchanged, so a value comes back exactly, with no rounding
        // through text.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        word(bits);
    }

    std::vector<char> bytes;
};

// Invariant: `at` never passes bytes.size(), because every advance follows a check of the bytes
// left. The subtractions below therefore cannot wrap around.
class PackReader {
public:
    explicit PackReader(std::vector<char> bytes_) : bytes(std::move(bytes_)) {}

    bool word(std::uint32_t& value)
    {
        if (bytes.size() - at < 4)
            return fail("it ends early");
        value = 0;
        // Without the unsigned cast, a byte of 0xFF would be sign-extended where char is signed
        // and set all the higher bits too.
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t(static_cast<unsigned char>(bytes[at + size_t(i)])) << (8 * i);
        at += 4;
        return true;
    }
    // A count of items of `itemBytes` each, which the rest of the file must hold.
    bool count(size_t itemBytes, std::uint32_t& value)
    {
        if (!word(value))
            return false;
        // Dividing the rest avoids the overflow that multiplying the count could cause. With 100
        // bytes left and 56 bytes an item, 1 passes and 2 is refused, so callers can resize to the
        // count without a corrupt one asking for huge memory.
        if (value > (bytes.size() - at) / itemBytes)
            return fail("a count runs past its end");
        return true;
    }
    bool text(std::string& value)
    {
        std::uint32_t length = 0;
        if (!count(1, length))
            return false;
        value.assign(bytes.data() + at, length);
        at += length;
        return true;
    }
    bool number(float& value)
    {
        std::uint32_t bits = 0;
        if (!word(bits))
            return false;
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    bool tagged()
    {
        if (bytes.size() < sizeof tag || std::memcmp(bytes.data(), tag, sizeof tag) != 0)
            return fail("it is no mesh pack");
        at = sizeof tag;
        return true;
    }
    bool atEnd() { return at == bytes.size() || fail("bytes follow its last mesh"); }
    bool fail(const std::string& why)
    {
        // Returning false lets a check report and fail in one expression.
        error = why;
        return false;
    }

    std::string error;

private:
    std::vector<char> bytes;
    size_t at = 0;
};

void writeMesh(PackWriter& out, const ImportedMesh& mesh)
{
    out.count(mesh.vertices.size());
    for (const Vertex& vertex : mesh.vertices)
        forEachFloat(vertex, [&out](float value) { out.number(value); });
    out.count(mesh.indices.size());
    for (std::uint32_t index : mesh.indices)
        out.word(index);
    out.count(mesh.textures.size());
    for (std::uint32_t texture : mesh.textures)
        out.word(texture);
}

bool readMesh(PackReader& in, size_t textureCount, ImportedMesh& mesh)
{
    std::uint32_t vertices = 0;
    // A vertex in the file is 14 floats of 4 bytes, the same 56 as sizeof(Vertex).
    if (!in.count(sizeof(Vertex), vertices))
        return false;
    mesh.vertices.resize(vertices);
    // The visitor cannot stop the walk, so `whole` remembers a failure and the && skips the
    // remaining reads.
    bool whole = true;
    for (Vertex& vertex : mesh.vertices)
        forEachFloat(vertex, [&](float& value) { whole = whole && in.number(value); });
    if (!whole)
        return false;
    std::uint32_t indices = 0;
    if (!in.count(4, indices))
        return false;
    mesh.indices.resize(indices);
    // Indices must lie below the vertex count: with 3 vertices, 2 passes and 3 is refused. An
    // empty mesh accepts no index at all.
    for (std::uint32_t& index : mesh.indices)
        if (!in.word(index))
            return false;
        else if (index >= vertices)
            return in.fail("an index names no vertex");
    std::uint32_t textures = 0;
    if (!in.count(4, textures))
        return false;
    mesh.textures.resize(textures);
    for (std::uint32_t& texture : mesh.textures)
        if (!in.word(texture))
            return false;
        else if (texture >= textureCount)
            return in.fail("a mesh names no texture of the pack");
    return true;
}

std::string directoryOf(const std::string& path)
{
    const size_t lastSlash = path.rfind('/');
    return lastSlash == std::string::npos ? path : path.substr(0, lastSlash);
}

} // namespace

std::string modelPackPath(const std::string& modelPath)
{
    return modelPath + ".meshes";
}

bool writeModelPack(const ImportedModel& model, const std::string& path, std::string& error)
{
    PackWriter out;
    out.bytes.assign(std::begin(tag), std::end(tag));
    out.count(model.textures.size());
    for (const ImportedTexture& texture : model.textures) {
        out.text(texture.reference);
        out.text(texture.typeName);
    }
    out.count(model.meshes.size());
    for (const ImportedMesh& mesh : model.meshes)
        writeMesh(out, mesh);

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(out.bytes.data(), 1, out.bytes.size(), file) == out.bytes.size();
    // Saved now because fclose may change errno before the message is made.
    const int writeError = errno;
    // fclose flushes what is still buffered, so an error such as a full disk may show up only
    // here. It runs first in the condition so that the file is closed even after a short write.
    if (std::fclose(file) != 0 || !written) {
        error = std::strerror(written ? errno : writeError);
        return false;
    }
    return true;
}

std::optional<ImportedModel> readModelPack(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes;
    char chunk[65536];
    // The last, partly filled chunk makes read fail but still has a gcount above 0, so its bytes
    // are kept; the next round gets 0 and ends the loop.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0)
        bytes.insert(bytes.end(), chunk, chunk + file.gcount());
    // A file that never opened, or broke off with a read error, leaves the loop without reaching
    // its end.
    if (!file.eof()) {
        error = "it cannot be read";
        return std::nullopt;
    }
    PackReader in(std::move(bytes));
    ImportedModel model;
    model.directory = directoryOf(path);
    std::uint32_t textures = 0;
    std::uint32_t meshes = 0;
    // 8 bytes is the least a texture takes: two empty texts, each only a 4-byte length.
    bool whole = in.tagged() && in.count(8, textures);
    model.textures.resize(whole ? textures : 0);
    for (ImportedTexture& texture : model.textures)
        whole = whole && in.text(texture.reference) && in.text(texture.typeName);
    // 12 bytes is the least a mesh takes: three counts of zero.
    whole = whole && in.count(12, meshes);
    model.meshes.resize(whole ? meshes : 0);
    for (ImportedMesh& mesh : model.meshes)
        whole = whole && readMesh(in, model.textures.size(), mesh);
    // atEnd is asked only after a whole read, so its message cannot replace an earlier reason.
    if (!whole || !in.atEnd()) {
        error = in.error;
        return std::nullopt;
    }
    return model;
}

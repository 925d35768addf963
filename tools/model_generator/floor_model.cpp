#include <cmath>
#include <vector>

#include "image.h"
#include "models.h"
#include "noise.h"
#include "obj_mesh.h"
#include "output_files.h"

// Stone tiles: a 4 x 4 pattern per image, repeated 8 times across the square.
//
// Height map: one channel, white = highest (tile tops), black = deepest
// (mortar). Normal map: tangent space derived from the same heights (before
// their rounding to 8 bits),
//     n = normalize(-s * dh/dx, -s * dh/dy, 1), stored as n * 0.5 + 0.5,
// where x is the image column direction (texture u) and y the image row
// direction, downwards. The importer flips v, so the v that shaders sample
// grows with the row index. The square's texture coordinates are laid out so
// that the imported tangents point along +u (world +x) and the bitangents
// along that v (world -z); with the normal (+y) they form a right-handed basis
// that maps the normal map's x, y, z straight onto T, B, N.

namespace {

constexpr int imageSize = 512;
constexpr int tilesPerImage = 4;
constexpr int repeats = 8;
constexpr float tileSize = float(imageSize) / tilesPerImage;
constexpr float jointHalfWidth = 3.5f; // pixels of mortar on each side of a joint
constexpr float bevelWidth = 11.0f;    // pixels over which a tile edge rounds down to the mortar
constexpr float normalStrength = 6.0f; // s above, for height steps per pixel

struct FloorTexel {
    float height;
    glm::vec3 colour;
};

FloorTexel floorTexel(int px, int py)
{
    const float x = float(px) + 0.5f;
    const float y = float(py) + 0.5f;
    const int tileX = int(x / tileSize);
    const int tileY = int(y / tileSize);
    const float inTileX = x - float(tileX) * tileSize;
    const float inTileY = y - float(tileY) * tileSize;
    const float edgeDistance = std::fmin(std::fmin(inTileX, tileSize - inTileX), std::fmin(inTileY, tileSize - inTileY));
    const float u = x / imageSize;
    const float v = y / imageSize;

    // Rounded shoulder: flat top, smooth fall to the mortar, so that a
    // parallax search has no cliffs to step over.
    const float top = smoothStep(jointHalfWidth, jointHalfWidth + bevelWidth, edgeDistance);

    // Each tile has its own height, tone and tint.
    const float tileHeight = 0.86f + 0.08f * hash01(tileX, tileY, 1);
    const float tone = 0.86f + 0.22f * hash01(tileX, tileY, 2);
    const float tint = hash01(tileX, tileY, 3);

    const float surface = tileFbm(u, v, 16, 16, 4, 50);
    const float grit = tileNoise(u, v, 128, 128, 60);
    const float mortarGrain = tileFbm(u, v, 64, 64, 2, 70);
    // Small pits where fine noise dips deepest.
    const float pits = smoothStep(0.45f, 0.65f, -tileNoise(u, v, 64, 64, 100));
    const float height = glm::mix(0.06f + 0.03f * mortarGrain,
                                  tileHeight + 0.05f * surface + 0.015f * grit - 0.04f * pits, top);

    const glm::vec3 stone = glm::mix(glm::vec3(0.56f, 0.54f, 0.50f), glm::vec3(0.62f, 0.54f, 0.44f), tint) * tone;
    const float mottling = tileFbm(u, v, 8, 8, 5, 80 + tileX * 4 + tileY);
    const float speckles = tileNoise(u, v, 256, 256, 90);
    // Thin darker veins along the zero crossings of a slow noise.
    const float veins = 1.0f - smoothStep(0.0f, 0.025f, std::fabs(tileFbm(u, v, 4, 4, 4, 110 + tileX + 4 * tileY)));
    glm::vec3 stoneColour = stone * (1.0f + 0.22f * mottling + 0.08f * speckles + 0.05f * surface);
    stoneColour *= (1.0f - 0.1f * veins) * (1.0f - 0.15f * pits);
    stoneColour *= 0.72f + 0.28f * top; // worn, shadowed shoulders
    const glm::vec3 mortar = glm::vec3(0.33f, 0.31f, 0.28f) * (1.0f + 0.2f * mortarGrain + 0.08f * grit);
    const float stoneCover = smoothStep(jointHalfWidth - 1.0f, jointHalfWidth + 1.0f, edgeDistance);
    return {height, glm::mix(mortar, stoneColour, stoneCover)};
}

ObjMesh floorMesh()
{
    // Counter-clockwise seen from above; v written here grows towards +z, so
    // after the importer's flip the sampled v grows towards -z.
    const glm::vec3 corners[4] = {{-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, {-1, 0, -1}};
    const float r = float(repeats);
    const glm::vec2 uvs[4] = {{0, r}, {r, r}, {r, 0}, {0, 0}};
    ObjMesh mesh;
    mesh.addQuad(corners, uvs, {0, 1, 0});
    return mesh;
}

} // namespace

bool writeFloor(const std::string& outputDirectory)
{
    const std::string directory = outputDirectory + "/floor";
    Image diffuse(imageSize, imageSize, 3);
    Image height(imageSize, imageSize, 1);
    std::vector<float> heights(size_t(imageSize * imageSize));
    for (int y = 0; y < imageSize; ++y) {
        for (int x = 0; x < imageSize; ++x) {
            const FloorTexel texel = floorTexel(x, y);
            heights[size_t(y * imageSize + x)] = texel.height;
            diffuse.setRgb(x, y, texel.colour);
            height.setGrey(x, y, texel.height);
        }
    }

    // Slopes by central differences that wrap around, as the texture repeats.
    Image normal(imageSize, imageSize, 3);
    auto at = [&](int x, int y) {
        return heights[size_t(((y + imageSize) % imageSize) * imageSize + (x + imageSize) % imageSize)];
    };
    for (int y = 0; y < imageSize; ++y) {
        for (int x = 0; x < imageSize; ++x) {
            const float dhdx = (at(x + 1, y) - at(x - 1, y)) * 0.5f;
            const float dhdy = (at(x, y + 1) - at(x, y - 1)) * 0.5f;
            const glm::vec3 n = glm::normalize(glm::vec3(-normalStrength * dhdx, -normalStrength * dhdy, 1.0f));
            normal.setRgb(x, y, n * 0.5f + 0.5f);
        }
    }

    return makeDirectory(directory) &&
           writeTextFile(directory + "/floor.obj", floorMesh().objText("Floor", "floor.mtl", "StoneTiles")) &&
           writeTextFile(directory + "/floor.mtl",
                         mtlText("StoneTiles", {"map_Kd floor_diffuse.png", "norm floor_normal.png",
                                                "map_bump floor_height.png"})) &&
           writePng(directory + "/floor_diffuse.png", diffuse) && writePng(directory + "/floor_normal.png", normal) &&
           writePng(directory + "/floor_height.png", height);
}

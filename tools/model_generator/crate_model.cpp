/*
 * Paints one square crate face pixel by pixel and writes it out with a cube that shows it on all
 * six sides. crateColour picks the board under a point, takes its grain from woodColour with a
 * style of its own, and multiplies in shading factors for edges, nails and shadows. Coordinates
 * are in pixels with y downwards, and the layout comes from the constants below. The picture is
 * finished in memory before writeCrate touches the disk.
 */
#include <algorithm>
#include <cmath>

#include "image.h"
#include "models.h"
#include "noise.h"
#include "obj_mesh.h"
#include "output_files.h"
#include "wood.h"

namespace {

constexpr int imageSize = 256;
constexpr float frameWidth = 30.0f;
constexpr float braceHalfWidth = 15.0f;
constexpr int plankCount = 4;

const WoodStyle crateWood{{0.78f, 0.60f, 0.37f}, {0.47f, 0.31f, 0.16f}, 22, 20};

// Darkens a board towards its edges, where it is bevelled and worn.
float edgeShade(float distanceToEdge)
{
    // Jumps rather than blends: 0.2 below one pixel, 0.55 at one, then a smooth rise to 1 at six.
    if (distanceToEdge < 1.0f)
        return 0.2f; // the crack between two boards
    return 0.55f + 0.45f * smoothStep(1.0f, 6.0f, distanceToEdge);
}

WoodStyle boardStyle(int board)
{
    WoodStyle style = crateWood;
    // woodColour adds at most 18 to the seed for its noise layers and octaves, so a step of 23
    // keeps two boards from sharing a layer.
    style.seed = crateWood.seed + 23 * board;
    const float tone = 0.86f + 0.26f * hash01(board, 0, 5);
    style.light *= tone;
    style.dark *= tone;
    return style;
}

// Iron nail heads where the frame and the brace are fixed.
float nailShade(float x, float y)
{
    const float inset = frameWidth * 0.5f;
    const float centres[][2] = {
        {inset, inset}, {imageSize - inset, inset}, {inset, imageSize - inset}, {imageSize - inset, imageSize - inset},
        {imageSize * 0.5f, inset}, {imageSize * 0.5f, imageSize - inset}, {inset, imageSize * 0.5f},
        {imageSize - inset, imageSize * 0.5f},
    };
    // The centres lie far more than 5 pixels apart, so at most one nail affects a point and the
    // first hit can return.
    for (const auto& centre : centres) {
        const float distance = std::hypot(x - centre[0], y - centre[1]);
        // The edges are given in falling order, which reverses the ramp: 0.35 at the rim, 0.55 at
        // distance 2, 0.75 from 0.5 inwards.
        if (distance < 3.5f)
            return 0.35f + 0.4f * smoothStep(3.5f, 0.5f, distance); // domed: brighter in the middle
        if (distance < 5.0f)
            return 0.7f; // the dent around the head
    }
    return 1.0f;
}

// Tests from the outermost layer inwards, and the first match returns: frame boards 0 to 3, brace
// 4, planks 5 to 8. The numbers only select a style, so they must stay distinct for boards to
// differ.
glm::vec3 crateColour(float x, float y)
{
    const float size = float(imageSize);
    const float far = size - frameWidth;
    // Weathered darker towards the crate's outer edges.
    const float rim = 0.72f + 0.28f * smoothStep(0.0f, 14.0f, std::fmin(std::fmin(x, size - x), std::fmin(y, size - y)));

    // Frame: top and bottom boards span the width, the sides fit between them.
    if (y < frameWidth || y > far) {
        const int board = y < frameWidth ? 0 : 1;
        // Distance to the nearer long side of the board: y = 250 lies 6 from the outer side and 24
        // from the inner one, giving 6.
        const float edge = std::fmin(std::fmin(y, size - y), frameWidth - std::fmin(y, size - y));
        const float ends = std::fmin(x, size - x);
        return woodColour(x / size, y / size, boardStyle(board)) * edgeShade(std::fmin(edge, ends)) * rim *
               nailShade(x, y);
    }
    if (x < frameWidth || x > far) {
        const int board = x < frameWidth ? 2 : 3;
        const float edge = std::fmin(std::fmin(x, size - x), frameWidth - std::fmin(x, size - x));
        // Measured from the top and bottom boards, not the image border, so a crack appears where
        // a side board meets them.
        const float ends = std::fmin(y - frameWidth, far - y);
        // x and y swap places here so that the grain runs down the upright boards.
        return woodColour(y / size, x / size, boardStyle(board)) * edgeShade(std::fmin(edge, ends)) * rim *
               nailShade(x, y);
    }

    // Inside the frame: a diagonal brace from the lower left to the upper right over horizontal planks.
    const float diagonal = 0.70710678f;
    const float alongBrace = ((x - frameWidth) - (far - y)) * diagonal;
    // Zero on the line x + y = 256, which joins the frame's inner corners (30, 226) and (226, 30).
    const float acrossBrace = ((x - frameWidth) + (y - far)) * diagonal;
    const float braceDistance = std::fabs(acrossBrace);
    const float frameDistance = std::fmin(std::fmin(x - frameWidth, far - x), std::fmin(y - frameWidth, far - y));
    const float frameShadow = 0.6f + 0.4f * smoothStep(0.0f, 10.0f, frameDistance);
    if (braceDistance < braceHalfWidth) {
        const float along = (alongBrace + size) / (2.0f * size);
        // Including the frame distance also darkens the brace where it runs into the frame.
        const float edge = std::fmin(braceHalfWidth - braceDistance, frameDistance);
        return woodColour(along, (acrossBrace + size) / (2.0f * size), boardStyle(4)) * edgeShade(edge) *
               frameShadow;
    }

    const float plankHeight = (far - frameWidth) / float(plankCount);
    // Planks are (226 - 30) / 4 = 49 pixels high. The frame test lets y = 226 through, which would
    // give plank 4, so the index is capped at 3.
    const int plank = std::min(int((y - frameWidth) / plankHeight), plankCount - 1);
    const float top = frameWidth + float(plank) * plankHeight;
    const float edge = std::fmin(y - top, top + plankHeight - y);
    const float braceShadow = 0.62f + 0.38f * smoothStep(0.0f, 9.0f, braceDistance - braceHalfWidth);
    return woodColour(x / size, y / size + 0.31f * float(plank), boardStyle(5 + plank)) * edgeShade(edge) *
           frameShadow * braceShadow;
}

// Cube of side 2 about the origin; every face shows the whole image upright.
ObjMesh crateMesh()
{
    struct Face {
        glm::vec3 normal, u;
    };
    const Face faces[] = {
        {{0, 0, 1}, {1, 0, 0}},  {{0, 0, -1}, {-1, 0, 0}}, {{1, 0, 0}, {0, 0, -1}},
        {{-1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {1, 0, 0}},   {{0, -1, 0}, {1, 0, 0}},
    };
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ObjMesh mesh;
    for (const Face& face : faces) {
        // Makes u, v and the normal right-handed, so the corners below run counter-clockwise from
        // outside, as addQuad requires. The front face gets v = (0, 1, 0) and starts at (-1, -1,
        // 1).
        const glm::vec3 v = glm::cross(face.normal, face.u);
        const glm::vec3 corners[4] = {face.normal - face.u - v, face.normal + face.u - v, face.normal + face.u + v,
                                      face.normal - face.u + v};
        mesh.addQuad(corners, uvs, face.normal);
    }
    return mesh;
}

} // namespace

bool writeCrate(const std::string& outputDirectory)
{
    const std::string directory = outputDirectory + "/Crate_ByQuarnel/Crate";
    Image image(imageSize, imageSize, 3);
    for (int y = 0; y < imageSize; ++y)
        for (int x = 0; x < imageSize; ++x)
            image.setRgb(x, y, crateColour(float(x) + 0.5f, float(y) + 0.5f));

    // Stops at the first failure and leaves earlier files in place. The material and file names
    // inside the texts must match the names written here.
    return makeDirectory(directory) &&
           writeTextFile(directory + "/Crate1.obj", crateMesh().objText("Crate", "Crate1.mtl", "Crate")) &&
           writeTextFile(directory + "/Crate1.mtl", mtlText("Crate", {"map_Kd crate_diffuse.png"})) &&
           writePng(directory + "/crate_diffuse.png", image);
}

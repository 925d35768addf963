#include "image.h"
#include "models.h"
#include "noise.h"
#include "obj_mesh.h"
#include "output_files.h"
#include "wood.h"

namespace {

constexpr int imageSize = 256;
// The scene stands the chair on the floor through a scale of 0.05, which puts
// model y = -60.5 on the floor's surface.
constexpr float floorY = -60.5f;
constexpr float unitsPerRepeat = 12.0f;

const WoodStyle chairWood{{0.76f, 0.52f, 0.32f}, {0.46f, 0.27f, 0.14f}, 20, 40};

struct Piece {
    glm::vec3 minCorner, maxCorner; // y relative to the floor
};

// About 19 units tall: legs 0.8 thick, a seat at 9.4, a backrest of three
// slats under a top rail, and stretchers low between the legs. Pieces are
// inset from each other's faces so that no two visible faces share a plane.
const Piece chairPieces[] = {
    {{-4.3f, 0.0f, 3.5f}, {-3.5f, 8.5f, 4.3f}},    // front legs
    {{3.5f, 0.0f, 3.5f}, {4.3f, 8.5f, 4.3f}},
    {{-4.3f, 0.0f, -4.3f}, {-3.5f, 19.0f, -3.5f}}, // back legs, up to the top of the backrest
    {{3.5f, 0.0f, -4.3f}, {4.3f, 19.0f, -3.5f}},
    {{-4.5f, 8.5f, -4.5f}, {4.5f, 9.4f, 4.5f}},    // seat
    {{-3.6f, 16.2f, -4.2f}, {3.6f, 18.6f, -3.6f}}, // top rail
    {{-2.25f, 9.4f, -4.1f}, {-1.35f, 16.2f, -3.7f}}, // slats
    {{-0.45f, 9.4f, -4.1f}, {0.45f, 16.2f, -3.7f}},
    {{1.35f, 9.4f, -4.1f}, {2.25f, 16.2f, -3.7f}},
    {{-4.15f, 2.6f, -3.6f}, {-3.65f, 3.2f, 3.6f}}, // side stretchers
    {{3.65f, 2.6f, -3.6f}, {4.15f, 3.2f, 3.6f}},
    {{-3.6f, 3.6f, 3.65f}, {3.6f, 4.2f, 4.15f}},   // front stretcher
};

ObjMesh chairMesh()
{
    ObjMesh mesh;
    int index = 0;
    for (const Piece& piece : chairPieces) {
        const glm::vec3 lift(0.0f, floorY, 0.0f);
        // Each piece is cut from a different part of the board.
        const glm::vec2 offset(hash01(index, 1, 3), hash01(index, 2, 3));
        mesh.addBox(piece.minCorner + lift, piece.maxCorner + lift, unitsPerRepeat, offset);
        ++index;
    }
    return mesh;
}

} // namespace

bool writeChair(const std::string& outputDirectory)
{
    const std::string directory = outputDirectory + "/chair";
    // Grain runs along u, the direction the box faces give the length of each piece.
    Image image(imageSize, imageSize, 3);
    for (int y = 0; y < imageSize; ++y)
        for (int x = 0; x < imageSize; ++x)
            image.setRgb(x, y, woodColour((float(x) + 0.5f) / imageSize, (float(y) + 0.5f) / imageSize, chairWood));

    return makeDirectory(directory) &&
           writeTextFile(directory + "/chair.obj", chairMesh().objText("Chair", "chair.mtl", "ChairWood")) &&
           writeTextFile(directory + "/chair.mtl", mtlText("ChairWood", {"map_Kd chair_diffuse.png"})) &&
           writePng(directory + "/chair_diffuse.png", image);
}

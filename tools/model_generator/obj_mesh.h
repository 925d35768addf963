#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

// Polygons for a Wavefront OBJ file, each corner with its own position,
// texture coordinate and the polygon's normal.
class ObjMesh {
public:
    // Corners counter-clockwise seen from where `normal` points.
    void addQuad(const glm::vec3 corners[4], const glm::vec2 texCoords[4], glm::vec3 normal);

    // A box with outward faces. Each face's u runs along its longer side, so
    // grain follows the piece; texture coordinates are the face's own
    // coordinates divided by `unitsPerRepeat`, shifted by `texOffset`.
    void addBox(glm::vec3 minCorner, glm::vec3 maxCorner, float unitsPerRepeat, glm::vec2 texOffset);

    // The OBJ text: one object using one material from `materialLibrary`.
    std::string objText(const std::string& objectName, const std::string& materialLibrary,
                        const std::string& materialName) const;

    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> texCoords;
    std::vector<glm::vec3> normals;
    // 0-based indices into the three lists, per corner; the normal index is per quad.
    struct Quad {
        int first;
        int normal;
    };
    std::vector<Quad> quads;
};

// An MTL material with a light grey diffuse and a weak specular colour, and
// the given texture lines (e.g. "map_Kd wood.png").
std::string mtlText(const std::string& materialName, const std::vector<std::string>& textureLines);

#pragma once

#include <optional>
#include <string>

#include "assets/model_import.h"

// A model file's imported meshes in a binary file of their own, which the
// desktop build writes from each OBJ file (tools/model_pack) and the web
// page reads in place of the importer, so both draw the very same vertices.
// Little-endian: the tag "ZDVMESH1"; the textures (count, then each
// reference and type name as a length and bytes); the meshes (count, then
// each one's vertices as a count and 14 floats each, its indices and its
// texture numbers as a count and 32-bit values).

// The pack's file beside the model file it was made from.
std::string modelPackPath(const std::string& modelPath);

// Writes `model` to `path`; false, with the reason in `error`, when it cannot.
bool writeModelPack(const ImportedModel& model, const std::string& path, std::string& error);

// Reads the pack at `path`. Nothing, with the reason in `error`, when it
// cannot be read or is not a whole, consistent pack (a texture or vertex
// number out of range included). The directory is the pack's own.
std::optional<ImportedModel> readModelPack(const std::string& path, std::string& error);

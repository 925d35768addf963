#pragma once

#include <string>

// Writes the OBJ and MTL texts (as "model.obj" and "model.mtl") and a small
// real PNG ("texture.png") into the scratch directory, imports the OBJ as a
// Model with a current GL context, checks what it made and deletes it with its
// textures. Property: every mesh's index list is whole triangles of its own
// vertices, and every texture reference got one texture name, loaded once.
void fuzzModel(const std::string& objText, const std::string& mtlText);

// A good OBJ naming "model.mtl" and its materials; a good MTL naming "texture.png".
extern const char* const goodObj;
extern const char* const goodMtl;

/*
 * Reuses a path's live import, or makes one and remembers it weakly.
 */
#include "assets/model_library.h"

std::unique_ptr<Model> ModelLibrary::place(const std::string& path)
{
    std::weak_ptr<const ModelFile>& entry = imported[path];
    // A new path's empty entry locks to null, just like an expired one.
    std::shared_ptr<const ModelFile> file = entry.lock();
    if (file == nullptr) {
        printModelLoading(path);
        file = std::make_shared<const ModelFile>(path);
        entry = file;
    }
    return std::make_unique<Model>(std::move(file));
}

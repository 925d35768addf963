#include "page_files.h"

#include <cstdio>
#include <ctime>

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, downloadBytes, (const unsigned char* bytes, int size, const char* name, const char* type), {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([HEAPU8.slice(bytes, bytes + size)], {type: UTF8ToString(type)}));
    link.download = UTF8ToString(name);
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
});

EM_JS(void, offerDemoFile, (const char* path), {
    if (Module.onRecordingSaved)
        Module.onRecordingSaved(UTF8ToString(path));
});
// clang-format on

} // namespace

void downloadPicture(const PictureSource& source)
{
    const std::vector<unsigned char> png = picturePng(source);
    if (png.empty()) {
        std::fprintf(stderr, "Couldn't save the picture: it could not be encoded as PNG\n");
        return;
    }
    const std::string name = screenshotName(std::time(nullptr));
    downloadBytes(png.data(), int(png.size()), name.c_str(), "image/png");
    std::fprintf(stderr, "Saved the picture to %s (downloaded)\n", name.c_str());
}

void offerRecording(const std::string& demoFile)
{
    offerDemoFile(demoFile.c_str());
}

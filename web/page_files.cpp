#include "page_files.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

#include <emscripten.h>

namespace {

constexpr const char* pictureFile = "/tmp/picture.png";

// clang-format off
EM_JS(void, downloadFileAs, (const char* path, const char* type), {
    const file = UTF8ToString(path);
    const stamp = new Date();
    const two = (n) => String(n).padStart(2, '0');
    const name = 'zidevev-' + stamp.getFullYear() + two(stamp.getMonth() + 1) + two(stamp.getDate()) + '-' +
                 two(stamp.getHours()) + two(stamp.getMinutes()) + two(stamp.getSeconds()) + '.png';
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([FS.readFile(file)], {type: UTF8ToString(type)}));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    console.log('Saved the picture to ' + name + ' (downloaded)');
});

EM_JS(void, offerDemoFile, (const char* path), {
    if (Module.onRecordingSaved)
        Module.onRecordingSaved(UTF8ToString(path));
});
// clang-format on

} // namespace

void downloadPicture(const PictureSource& source)
{
    const int error = writePicturePng(pictureFile, source, /*mustBeNew=*/false);
    if (error != 0) {
        std::fprintf(stderr, "Couldn't save the picture: %s\n", std::strerror(error));
        return;
    }
    downloadFileAs(pictureFile, "image/png");
    unlink(pictureFile);
}

void offerRecording(const std::string& demoFile)
{
    offerDemoFile(demoFile.c_str());
}

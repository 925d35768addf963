/*
 * Hands pictures, texts, recordings and links from the program to the browser. The C++ functions
 * prepare the data and pass pointers into the program's memory to the JavaScript functions, which
 * copy what they need before returning.
 */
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

// The page may leave this hook undefined, and then nothing happens. Only the path is passed on,
// not the file's contents.
EM_JS(void, offerDemoFile, (const char* path), {
    if (Module.onRecordingSaved)
        Module.onRecordingSaved(UTF8ToString(path));
});
// The query holds one argument a parameter, each escaped as a URI component.
EM_JS(void, copyLinkOf, (const char* commandLine), {
    const query = UTF8ToString(commandLine).split(' ').filter((part) => part !== '').map(encodeURIComponent).join('&');
    const link = location.origin + location.pathname + '?' + query;
    const said = () => console.log('Copied the link: ' + link);
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(link).then(said, (why) => console.log('The browser kept the clipboard (' + why + '); the link: ' + link));
    else
        console.log('This browser gives the page no clipboard; the link: ' + link);
});
// clang-format on

} // namespace

void downloadPicture(const PictureSource& source)
{
    const std::vector<unsigned char> png = picturePng(source);
    // An empty result means the encoding failed, so no download is started.
    if (png.empty()) {
        std::fprintf(stderr, "Couldn't save the picture: it could not be encoded as PNG\n");
        return;
    }
    const std::string name = screenshotName(std::time(nullptr));
    // The bytes are copied into a Blob during the call, so png may be freed afterwards. Its URL is
    // kept for a minute to give the download time to start.
    downloadBytes(png.data(), int(png.size()), name.c_str(), "image/png");
    std::fprintf(stderr, "Saved the picture to %s (downloaded)\n", name.c_str());
}

void downloadText(const std::string& name, const std::string& text)
{
    // The size is in bytes and leaves out the terminating zero.
    downloadBytes(reinterpret_cast<const unsigned char*>(text.data()), int(text.size()), name.c_str(), "text/plain");
    std::fprintf(stderr, "Saved %s (downloaded)\n", name.c_str());
}

void offerRecording(const std::string& demoFile)
{
    offerDemoFile(demoFile.c_str());
}

void copyLinkTo(const std::string& commandLine)
{
    // Arguments are split at spaces, so one that contains a space becomes two parameters. "a b=1"
    // gives "?a&b%3D1". The clipboard answers later, so the outcome appears in the console after
    // this returns.
    copyLinkOf(commandLine.c_str());
}

/*
 * Passes frames from the read-back to the writer one call late, so finish() has to hand over the
 * last one. A failure on either side ends capturing.
 */
#include "capture/video_capture.h"

VideoCapture::VideoCapture(std::unique_ptr<VideoWriter> writer_, const PictureSource& source)
    : writer(std::move(writer_)), readBack(source), pictureBytes(size_t(source.width) * size_t(source.height) * 3)
{
}

bool VideoCapture::hand(std::vector<unsigned char> picture)
{
    // A buffer that could not be mapped arrives here as an empty picture.
    if (picture.size() != pictureBytes) {
        readFailure = "cannot read the picture back";
        return false;
    }
    return writer->add(std::move(picture));
}

bool VideoCapture::captureFrame()
{
    if (!failure().empty())
        return false;
    std::vector<unsigned char> previous = readBack.next();
    ++captured;
    // The first frame has no earlier one to hand over.
    return captured == 1 || hand(std::move(previous));
}

std::string VideoCapture::failure() const
{
    return readFailure.empty() ? writer->failure() : readFailure;
}

std::string VideoCapture::finish()
{
    // Without a captured frame last() is empty, which hand() would report as a failed read.
    if (failure().empty() && captured > 0)
        hand(readBack.last());
    if (!failure().empty())
        return failure();
    return writer->finish();
}

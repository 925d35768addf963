// FFmpeg's side of VideoEncoder, built into libzidevev-video.so.
#include "capture/video_encoder.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include "capture/gif_palette.h"

namespace {

std::string errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The last error FFmpeg logged on this thread, in its own words: an error
// code alone ("Invalid argument") seldom says what was wrong. The encoder
// runs on the writer's thread, the start on the caller's.
thread_local std::string loggedError;

void keepLoggedErrors(void* context, int level, const char* format, va_list arguments)
{
    if (level > AV_LOG_ERROR)
        return; // notes, warnings and statistics are not the program's to print
    char line[1024] = {};
    int printPrefix = 0; // the caller names the encoder or container itself
    av_log_format_line2(context, level, format, arguments, line, sizeof line, &printPrefix);
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    text.erase(0, text.find_first_not_of(' '));
    if (!text.empty())
        loggedError = text;
}

// An FFmpeg failure as the one reason a caller prints, FFmpeg's own words
// for it after the error code's.
std::string failed(const std::string& what, int code)
{
    const std::string logged = std::exchange(loggedError, "");
    return what + ": " + errorText(code) + (logged.empty() ? "" : " (" + logged + ")");
}

// Owns an AVDictionary for the length of one call that takes options.
struct Dictionary {
    AVDictionary* entries = nullptr;
    ~Dictionary() { av_dict_free(&entries); }
};

struct Codec {
    ~Codec()
    {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&context);
        if (container != nullptr && container->pb != nullptr)
            avio_closep(&container->pb);
        avformat_free_context(container);
    }

    std::string start(const std::string& path, const VideoFormat& format, int framesPerSecond);
    void convert(const unsigned char* rgb);
    // Sends a picture, or the end (null), and writes every packet the codec has ready.
    std::string encode(AVFrame* picture);

    PictureSize pictureSize;
    PictureSize videoSize;
    AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
    AVFormatContext* container = nullptr;
    AVCodecContext* context = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    std::int64_t nextPts = 0;
};

std::string Codec::start(const std::string& path, const VideoFormat& format, int framesPerSecond)
{
    // FFmpeg would print its own notes and statistics; failures come back as
    // return values and make the one line the caller prints, with what FFmpeg
    // logged about them.
    av_log_set_callback(keepLoggedErrors);
    loggedError.clear();

    int result = avformat_alloc_output_context2(&container, nullptr, format.muxer, nullptr);
    if (result < 0)
        return failed(std::string("no ") + format.muxer + " container in this FFmpeg", result);
    // Two runs that draw the same pictures write the same file.
    container->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* encoder = avcodec_find_encoder_by_name(format.encoder);
    if (encoder == nullptr)
        return std::string("no ") + format.encoder + " encoder in this FFmpeg";
    pixelFormat = av_get_pix_fmt(format.pixelFormat);
    // 4:2:0 halves both sizes for the colour planes.
    const bool evenSizes = pixelFormat == AV_PIX_FMT_YUV420P;
    videoSize = evenSizes ? PictureSize{pictureSize.width & ~1, pictureSize.height & ~1} : pictureSize;
    if (videoSize.width <= 0 || videoSize.height <= 0)
        return "the picture is empty";

    stream = avformat_new_stream(container, nullptr);
    context = avcodec_alloc_context3(encoder);
    frame = av_frame_alloc();
    packet = av_packet_alloc();
    if (stream == nullptr || context == nullptr || frame == nullptr || packet == nullptr)
        return "out of memory";
    context->width = videoSize.width;
    context->height = videoSize.height;
    context->pix_fmt = pixelFormat;
    context->time_base = {1, framesPerSecond};
    context->framerate = {framesPerSecond, 1};
    context->thread_count = 1;
    if (evenSizes) {
        // What the scaler below makes: BT.601 in the video range, from sRGB.
        context->color_range = AVCOL_RANGE_MPEG;
        context->colorspace = AVCOL_SPC_SMPTE170M;
        context->color_primaries = AVCOL_PRI_BT709;
        context->color_trc = AVCOL_TRC_IEC61966_2_1;
    }
    if (container->oformat->flags & AVFMT_GLOBALHEADER)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Dictionary encoderOptions;
    result = av_dict_parse_string(&encoderOptions.entries, format.encoderOptions, "=", ":", 0);
    if (result >= 0)
        result = avcodec_open2(context, encoder, &encoderOptions.entries);
    if (result < 0)
        return failed(std::string("cannot start the ") + format.encoder + " encoder", result);
    // The encoder leaves behind the options it does not know.
    if (av_dict_count(encoderOptions.entries) != 0)
        return std::string("the ") + format.encoder + " encoder of this FFmpeg has no option " +
               av_dict_get(encoderOptions.entries, "", nullptr, AV_DICT_IGNORE_SUFFIX)->key;
    result = avcodec_parameters_from_context(stream->codecpar, context);
    if (result < 0)
        return failed("cannot describe the video stream", result);
    stream->time_base = context->time_base;
    // Containers that count time in milliseconds (Matroska, WebM) write the
    // rate itself too, so that readers need not guess it from the rounded times.
    stream->avg_frame_rate = context->framerate;

    frame->format = pixelFormat;
    frame->width = videoSize.width;
    frame->height = videoSize.height;
    result = av_frame_get_buffer(frame, 0);
    if (result < 0)
        return failed("cannot hold a picture", result);
    if (evenSizes) {
        scaler = sws_getContext(videoSize.width, videoSize.height, AV_PIX_FMT_RGB24, videoSize.width,
                                videoSize.height, pixelFormat, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr,
                                nullptr);
        if (scaler == nullptr)
            return "cannot convert RGB to YUV";
        const int* bt601 = sws_getCoefficients(SWS_CS_ITU601);
        sws_setColorspaceDetails(scaler, bt601, /*srcRange: full*/ 1, bt601, /*dstRange: video*/ 0, 0, 1 << 16,
                                 1 << 16);
    }

    // Only a local file: a name like "rtmp://..." must not reach a network protocol.
    Dictionary fileOptions;
    av_dict_set(&fileOptions.entries, "protocol_whitelist", "file", 0);
    result = avio_open2(&container->pb, ("file:" + path).c_str(), AVIO_FLAG_WRITE, nullptr, &fileOptions.entries);
    if (result < 0)
        return failed("cannot open the file", result);
    Dictionary muxerOptions;
    result = av_dict_parse_string(&muxerOptions.entries, format.muxerOptions, "=", ":", 0);
    if (result >= 0)
        result = avformat_write_header(container, &muxerOptions.entries);
    if (result < 0)
        return failed("cannot write the file's header", result);
    if (av_dict_count(muxerOptions.entries) != 0)
        return std::string("the ") + format.muxer + " container of this FFmpeg has no option " +
               av_dict_get(muxerOptions.entries, "", nullptr, AV_DICT_IGNORE_SUFFIX)->key;
    return "";
}

void Codec::convert(const unsigned char* rgb)
{
    const int rgbStride = pictureSize.width * 3;
    if (pixelFormat == AV_PIX_FMT_YUV420P) {
        const uint8_t* const planes[] = {rgb};
        const int strides[] = {rgbStride};
        sws_scale(scaler, planes, strides, 0, videoSize.height, frame->data, frame->linesize);
    } else if (pixelFormat == AV_PIX_FMT_PAL8) {
        ditherToPalette(rgb, rgbStride, videoSize.width, videoSize.height, frame->data[0], frame->linesize[0]);
        const std::array<std::uint32_t, 256> palette = gifPalette();
        std::memcpy(frame->data[1], palette.data(), sizeof palette);
    } else {
        // BGR0 and BGRA: the same bytes, reordered, the fourth opaque.
        for (int y = 0; y < videoSize.height; ++y) {
            const unsigned char* in = rgb + size_t(y) * size_t(rgbStride);
            uint8_t* out = frame->data[0] + size_t(y) * size_t(frame->linesize[0]);
            for (int x = 0; x < videoSize.width; ++x, in += 3, out += 4) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
                out[3] = 255;
            }
        }
    }
}

std::string Codec::encode(AVFrame* picture)
{
    int result = avcodec_send_frame(context, picture);
    if (result < 0)
        return failed("cannot encode a picture", result);
    for (;;) {
        result = avcodec_receive_packet(context, packet);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return "";
        if (result < 0)
            return failed("cannot encode a picture", result);
        // Every picture shows for one step. Without it, an MP4's edit list
        // ends where the last picture starts, and players drop that picture.
        if (packet->duration == 0)
            packet->duration = 1;
        av_packet_rescale_ts(packet, context->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // Takes the packet's data, also when it fails.
        result = av_interleaved_write_frame(container, packet);
        if (result < 0)
            return failed("cannot write", result);
    }
}

// The encoder that the program's VideoEncoder::open hands out.
class FfmpegEncoder final : public VideoEncoder {
public:
    explicit FfmpegEncoder(std::unique_ptr<Codec> codec_) : codec(std::move(codec_)) {}
    PictureSize videoSize() const override { return codec->videoSize; }
    std::string add(const unsigned char* rgb) override;
    std::string finish() override;

private:
    std::unique_ptr<Codec> codec;
};

std::string FfmpegEncoder::add(const unsigned char* rgb)
{
    loggedError.clear();
    // The codec may still hold the last picture; it then gets a fresh buffer.
    const int result = av_frame_make_writable(codec->frame);
    if (result < 0)
        return failed("cannot hold a picture", result);
    codec->convert(rgb);
    codec->frame->pts = codec->nextPts++;
    return codec->encode(codec->frame);
}

std::string FfmpegEncoder::finish()
{
    loggedError.clear();
    std::string error = codec->encode(nullptr);
    if (!error.empty())
        return error;
    int result = av_write_trailer(codec->container);
    if (result < 0)
        return failed("cannot write the file's end", result);
    // Closing does not report a failed last write: flush and look first.
    avio_flush(codec->container->pb);
    result = codec->container->pb->error;
    const int closed = avio_closep(&codec->container->pb);
    if (result < 0)
        return failed("cannot write", result);
    return closed < 0 ? failed("cannot close the file", closed) : "";
}

} // namespace

extern "C" VideoEncoder* zidevevOpenVideoEncoder(const std::string& path, const VideoFormat& format, PictureSize size,
                                                 int framesPerSecond, std::string& error)
{
    auto codec = std::make_unique<Codec>();
    codec->pictureSize = size;
    error = codec->start(path, format, framesPerSecond);
    if (!error.empty())
        return nullptr;
    return new FfmpegEncoder(std::move(codec));
}

// Checked against the type the program calls it through.
static_assert(std::is_same_v<decltype(&zidevevOpenVideoEncoder), OpenVideoEncoder>);

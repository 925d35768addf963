#!/usr/bin/python3
"""The page renders a recording to a WebM video, in headless Chromium: one
page load, driven by its buttons, waiting for what the page prints.

    video_test.py SITE_DIR DESKTOP_PROGRAM RECORDING

RECORDING holds 30 samples of 1/30 s. Checks, in order:
  - no recording yet: the button says so in one line, on the console and
    the page, and the page goes on drawing;
  - the recording opened from disk and rendered: the page says each frame
    and then the saved file, which downloads; ffprobe counts its frames
    (30, at 30 frames a second, 1280 x 960, VP9 or VP8, the first block
    marked as a key frame), although the page's own picture is another size and its render
    scale automatic;
  - its middle frame matches the desktop's lossless --video frame of the
    same recording within the video's tolerance (the RMSE is printed);
  - the live picture draws on after the render;
  - nothing on the console is an error.
Runs with Debian's python3 and python3-selenium, chromium and chromium-driver,
and Debian's ffmpeg.
"""
import json
import os
import subprocess
import sys
import tempfile

from page_checks import VIDEO_FRAME_TOLERANCE, WAIT, desktop, rmse
from page_driver import Page

FRAMES = 30
MIDDLE = FRAMES // 2


def frame_png(video, index, path):
    subprocess.run(['ffmpeg', '-v', 'error', '-i', video, '-vf', f'select=eq(n\\,{index})', '-frames:v', '1',
                    path], check=True, timeout=WAIT)


def probe(video):
    """The video stream's codec, size, frame rate and frames counted by decoding."""
    run = subprocess.run(['ffprobe', '-v', 'error', '-count_frames', '-select_streams', 'v:0', '-show_entries',
                          'stream=codec_name,width,height,r_frame_rate,nb_read_frames', '-of', 'json', video],
                         capture_output=True, text=True, check=True, timeout=WAIT)
    return json.loads(run.stdout)['streams'][0]


def vint(data, at):
    """An EBML number at `at`, its length marker kept (IDs) or not (sizes): both, and where it ends."""
    length = 1
    while not data[at] & (0x80 >> (length - 1)):
        length += 1
    raw = int.from_bytes(data[at:at + length], 'big')
    return raw, raw - (1 << (7 * length)), at + length


def key_flags(data, start=0, end=None):
    """The key frame flag of each SimpleBlock, in order, looking inside the Segment and its
    Clusters (ffprobe takes VP9's key frames from the frames themselves, not from the file)."""
    flags, at, end = [], start, len(data) if end is None else end
    while at < end:
        element, _, at = vint(data, at)
        _, size, at = vint(data, at)
        if element in (0x18538067, 0x1F43B675):
            flags += key_flags(data, at, at + size)
        elif element == 0xA3:
            flags.append(bool(data[at + 3] & 0x80))
        at += size
    return flags


def main():
    site, program, recording = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    with tempfile.TemporaryDirectory() as work:
        downloads = os.path.join(work, 'downloads')
        os.mkdir(downloads)
        desktop_video = os.path.join(work, 'desktop.mkv')
        status, output = desktop(program, '--video', desktop_video, '--demo', recording, '--fps', str(FRAMES))
        assert status == 0 and f'{FRAMES} frames' in output, output
        desktop_middle = os.path.join(work, 'desktop.png')
        frame_png(desktop_video, MIDDLE, desktop_middle)

        page = Page(site, downloads)
        try:
            page.open('--log-frames')
            page.wait_for(r'Videos are encoded as VP[89]', 'the codec chosen')
            page.frames(1)
            button = page.driver.find_element('id', 'render-video')
            assert button.is_enabled(), 'the render button stays disabled'

            button.click()
            page.wait_for(r'^.*No recording in demo\.txt to render', 'word of no recording')
            shown = page.script("return document.getElementById('status').textContent")
            assert shown.startswith('No recording in demo.txt to render'), shown
            page.frames(1)

            page.driver.find_element('id', 'open-demo').send_keys(recording)
            page.wait_for(rf'as demo\.txt: {FRAMES} samples\. P plays it', 'opened recording')
            start = set(os.listdir(downloads))
            button.click()
            for frame in range(1, FRAMES + 1):
                page.wait_for(f'Rendering the recording to WebM: frame {frame} of {FRAMES}', f'frame {frame}')
            saved = page.wait_for(r'Saved the video to (zidevev-\d{8}-\d{6}\.webm) \(downloaded\): '
                                  f'{FRAMES} frames, 1.00 s', 'saved video')
            shown = page.script("return document.getElementById('status').textContent")
            assert shown.startswith('Saved the video to ' + saved.group(1)), shown
            video = page.download(r'zidevev-\d{8}-\d{6}\.webm', start)
            page.frames(2)
            page.poll()
        finally:
            page.close()

        stream = probe(video)
        with open(video, 'rb') as file:
            keys = key_flags(file.read())
        print(f'video: {stream}, {os.path.getsize(video)} bytes, {sum(keys)} key frames')
        assert stream['codec_name'] in ('vp9', 'vp8'), stream
        assert (stream['width'], stream['height']) == (1280, 960), stream
        assert stream['r_frame_rate'] == f'{FRAMES}/1', stream
        assert int(stream['nb_read_frames']) == FRAMES, stream
        assert len(keys) == FRAMES and keys[0], f'the blocks\' key frame flags: {keys}'
        page_middle = os.path.join(work, 'page.png')
        frame_png(video, MIDDLE, page_middle)
        difference = rmse(page_middle, desktop_middle)
        print(f'frame {MIDDLE}: RMSE {difference:.5f} against the desktop\'s --video')
        assert difference < VIDEO_FRAME_TOLERANCE, difference
        assert not page.errors(), 'the console has errors:\n' + '\n'.join(page.errors())


if __name__ == '__main__':
    main()

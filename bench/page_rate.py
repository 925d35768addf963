#!/usr/bin/python3
"""The page's figures in headless Chromium: its site's bytes (as served and
compressed), the time from navigation to the first frame shown, and its
frame rate at a fixed render scale of 1 and with the page's own defaults
(an automatic render scale), in one browser, one after the other, bloom
off: the mean time between frames and the frames a second of each, the
ratio, and the render scale the automatic one settled on (read from the
size of the picture the page downloads, which is drawn at the scale in use).

    bench/page_rate.py SITE_DIR [FRAMES]

The times are the console's own time stamps of the "Frame N shown" lines,
taken after the first frames (the start, and the automatic scale finding
its place) are let by.
"""
import gzip
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), '..', 'tests', 'web'))
from page_driver import Page  # noqa: E402

SETTLE = 12  # frames let by first: the automatic scale halves at most a step a frame


def frame_times(page, count, since=0.0):
    """The browser's time stamps, in seconds, of the next `count` frames
    shown at or after `since` (the last page's late lines are let by)."""
    stamps = []
    while len(stamps) < count:
        page.wait_for(r'Frame \d+ shown', 'frame')
        stamp = page.console[page.read - 1]['timestamp'] / 1000.0
        if stamp >= since:
            stamps.append(stamp)
    return stamps


def site_bytes(site):
    """The site's bytes as served, and compressed as a web server would."""
    files = [os.path.join(site, name) for name in os.listdir(site)]
    served = sum(os.path.getsize(file) for file in files)
    compressed = 0
    for file in files:
        with open(file, 'rb') as contents:
            compressed += len(gzip.compress(contents.read(), compresslevel=6))
    return served, compressed


def measure(page, query, frames):
    """The time to the first frame, the mean frame time, and the picture's width."""
    page.open(query)
    navigated = page.driver.execute_script('return performance.timeOrigin') / 1000.0
    first = frame_times(page, 1, navigated)[0] - navigated
    page.frames(SETTLE)
    stamps = frame_times(page, frames + 1)
    mean = (stamps[-1] - stamps[0]) / frames
    width = int(subprocess.run(['identify', '-format', '%w', page.picture()],
                               capture_output=True, text=True, check=True).stdout)
    return first, mean, width


def main():
    site = sys.argv[1]
    frames = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    with tempfile.TemporaryDirectory() as downloads:
        page = Page(site, downloads)
        try:
            fixed_first, fixed, fixed_width = measure(page, '--set&renderScale=1&--log-frames', frames)
            auto_first, auto, auto_width = measure(page, '--log-frames', frames)
            # The screen's pixels over the canvas's box; the canvas itself
            # holds the picture as drawn, at the scale in use.
            canvas_width = page.driver.execute_script(
                "return Math.round(document.getElementById('canvas').clientWidth * devicePixelRatio)")
        finally:
            page.close()
    served, compressed = site_bytes(site)
    print(f'site: {served / 1e6:.2f} MB, {compressed / 1e6:.2f} MB compressed')
    print(f'navigation to the first frame: {fixed_first:.2f} s (renderScale=1), {auto_first:.2f} s (defaults)')
    print(f'renderScale=1:    {fixed * 1000:7.1f} ms a frame, {1 / fixed:5.2f} frames a second, '
          f'picture {fixed_width} px wide')
    print(f'defaults (auto):  {auto * 1000:7.1f} ms a frame, {1 / auto:5.2f} frames a second, '
          f'picture {auto_width} px wide, scale {auto_width / canvas_width:.3f}')
    print(f'ratio: {fixed / auto:.2f} times the frames a second of renderScale=1')


if __name__ == '__main__':
    main()

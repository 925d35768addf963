#!/usr/bin/python3
"""The page on the screens people have, with touch, in headless Chromium: one
page load drawn on three screens in turn (the DevTools protocol's device
emulation), then driven by a finger, then its WebGL context lost and given
back; each check waits for the frames the page says it has shown.

    screens_test.py SITE_DIR

Checks, in order, each on what the one before left:
  - at 1366 x 768, at 1920 x 1080 with 2 pixels a CSS pixel, and on a phone
    (390 x 844 at 3, touch): the picture fills the window less the controls,
    nothing scrolls, and the picture is drawn at the screen's own pixels
    (the downloaded picture, drawn at half size, is half the canvas's CSS
    size times the ratio, and the canvas holds it as drawn, for the browser
    to stretch); on the phone the controls' text is no smaller than 14 CSS
    pixels and nothing is wider than the screen;
  - F shows the picture alone on the whole screen, and F again the page;
  - the Bloom button changes the picture; a finger dragged on the picture
    turns the view; the stick pushed up flies; with the settings panel open
    (its button), a finger on the exposure slider darkens the picture;
  - a context lost (WEBGL_lose_context) says so on the page, and given back
    the page draws the same picture again, its settings panel open;
  - nothing on the console is an error.
"""
import math
import os
import subprocess
import sys
import tempfile

from page_checks import rmse
from page_driver import Page

CHANGED = 0.004  # as in page_test.py: the same view drawn again differs by none
# The scene drawn at half the picture's size each way, for SwiftShader's
# sake: the picture downloaded is then half the screen's pixels over the
# canvas, which shows that the frame was given those pixels.
RENDER_SCALE = 0.5

SCREENS = [
    # width, height, CSS pixel ratio, touch
    (1366, 768, 1, False),
    (1920, 1080, 2, False),
    (390, 844, 3, True),
]


def size_of(png):
    width, height = subprocess.run(['identify', '-format', '%w %h', png], capture_output=True, text=True,
                                   check=True).stdout.split()
    return int(width), int(height)


def mean_of(png, crop):
    """The mean brightness, 0..1, of the `crop` (ImageMagick geometry) of a picture."""
    return float(subprocess.run(['convert', png, '-crop', crop, '+repage', '-colorspace', 'Gray', '-format',
                                 '%[fx:mean]', 'info:'], capture_output=True, text=True, check=True).stdout)


def check_screen(page, width, height, ratio, touch):
    page.emulate(width, height, ratio, touch)
    # Drawn for the screen's pixels once a frame has come since the screen
    # (and with touch, the controls) changed: the canvas holds the picture,
    # at the render scale, which the browser stretches over its box.
    page.frames_until(f'canvas.width == Math.round(Math.round(canvas.clientWidth * {ratio}) * {RENDER_SCALE}) && '
                      f'canvas.height == Math.round(Math.round(canvas.clientHeight * {ratio}) * {RENDER_SCALE}) && '
                      f"innerWidth == {width} && document.body.classList.contains('touch') == {str(touch).lower()}",
                      f'the picture at the pixels of {width} x {height} at {ratio}')
    layout = page.script('''
        const picture = canvas.getBoundingClientRect();
        const controls = document.getElementById('controls').getBoundingClientRect();
        const page = document.scrollingElement;
        return {picture: [picture.left, picture.top, picture.width, picture.height],
                controlsTop: controls.top, controlsBottom: controls.bottom,
                scroll: [page.scrollWidth, page.scrollHeight], window: [innerWidth, innerHeight],
                canvas: [canvas.width, canvas.height],
                screenPixels: [Math.round(canvas.clientWidth * devicePixelRatio),
                               Math.round(canvas.clientHeight * devicePixelRatio)]};''')
    where = f'{width} x {height} at {ratio}: {layout}'
    assert layout['picture'][:3] == [0, 0, width], where
    assert abs(layout['picture'][3] - layout['controlsTop']) < 1 and abs(layout['controlsBottom'] - height) < 1, where
    assert layout['scroll'] == [width, height], where
    assert layout['picture'][3] > height / 2, f'the controls take most of the window: {where}'
    drawn = size_of(page.picture())
    expected = [math.floor(side * RENDER_SCALE + 0.5) for side in layout['screenPixels']]
    assert list(drawn) == expected == layout['canvas'], f'the picture was drawn at {drawn}: {where}'
    print(f'{width} x {height} at {ratio}: picture {drawn[0]} x {drawn[1]} pixels')


def check_full_screen(page):
    """F shows the picture alone on the whole screen, drawn at its pixels; F
    again gives the page back."""
    page.key('f')
    page.frames_until("document.fullscreenElement && document.fullscreenElement.id == 'picture' && "
                      'canvas.clientWidth == innerWidth && canvas.clientHeight == innerHeight && '
                      f'canvas.width == Math.round(innerWidth * {RENDER_SCALE})', 'the picture on the whole screen')
    page.key('f')
    page.frames_until("!document.fullscreenElement && document.getElementById('controls').offsetHeight > 0",
                      'the page back from full screen')


def check_narrow_controls(page):
    smallest, widest = page.script('''
        const shown = [...document.querySelectorAll('#controls *, #touch button')].filter((e) => e.offsetParent);
        return [Math.min(...shown.map((e) => parseFloat(getComputedStyle(e).fontSize))),
                Math.max(...shown.map((e) => e.getBoundingClientRect().right))];''')
    assert smallest >= 14, f'text of {smallest} CSS pixels on a phone'
    assert widest <= page.script('return innerWidth'), f'a control reaches {widest} on a phone'


def main():
    site = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        downloads = os.path.join(work, 'downloads')
        os.mkdir(downloads)
        page = Page(site, downloads)
        try:
            page.open(f'--set&spinSpeed=0&--set&renderScale={RENDER_SCALE}&--log-frames')
            page.frames(1)
            check_screen(page, *SCREENS[0])
            check_full_screen(page)
            for screen in SCREENS[1:]:
                check_screen(page, *screen)
            check_narrow_controls(page)
            assert page.script("return document.body.classList.contains('touch')"), 'no touch controls on a phone'

            still = page.picture()
            page.tap('[data-button="4"]')  # Bloom
            page.frames(1)
            bloom = page.picture()
            assert rmse(still, bloom) > CHANGED, 'the Bloom button changed nothing'

            page.drag((100, 200), (140, 205))
            page.frames(2)
            turned = page.picture()
            assert rmse(bloom, turned) > CHANGED, 'the finger turned nothing'

            stick = page.centre('#stick')
            page.touch('touchStart', [stick])
            page.touch('touchMove', [(stick[0], stick[1] - 50)])
            page.frames(1)
            page.touch('touchEnd', [])
            page.frames(1)
            flown = page.picture()
            assert rmse(turned, flown) > CHANGED, 'the stick flew nowhere'

            page.tap('[data-button="8"]')  # Settings
            page.frames(2)
            panel = page.picture()
            # The exposure slider, the fourth row, to its start: much
            # darker. A finger that missed it would turn the view or move
            # the lamp instead, and darken nothing.
            page.drag((120, 176), (10, 176), steps=2)
            page.frames(2)
            darker = page.picture()
            # Right of the panel, which ends 8 CSS pixels from the edge.
            pixel = 3 * RENDER_SCALE
            scene_only = f'{int(pixel * 6)}x{int(pixel * 300)}+{int(pixel * 384)}+0'
            before, after = mean_of(panel, scene_only), mean_of(darker, scene_only)
            print(f'exposure slider: brightness {before:.3f} -> {after:.3f} beside the panel')
            assert after < before * 0.5, (before, after)

            page.script("window.contextEnds = canvas.getContext('webgl2').getExtension('WEBGL_lose_context');"
                        "contextEnds.loseContext();")
            page.wait_for(r'took the page\'s WebGL context away', 'lost context')
            status = page.script("return document.getElementById('status').textContent")
            assert 'WebGL context away' in status, status
            page.script('contextEnds.restoreContext()')
            page.wait_for(r'gave the WebGL context back', 'context given back')
            page.frames(2)
            again = page.picture()
            assert rmse(again, darker) < CHANGED, 'the scene drawn again is not the one lost'
            assert 'WebGL context away' not in page.script("return document.getElementById('status').textContent")
            page.poll()
        finally:
            page.close()

        assert not page.errors(), 'the console has errors:\n' + '\n'.join(page.errors())


if __name__ == '__main__':
    main()

#!/usr/bin/python3
"""The web page in headless Chromium, driven as a person drives it: one page
load, then keys, clicks and the mouse, waiting each time for the frames the
page says it has shown (its console's "Frame N shown"), never for a while.

    page_test.py SITE_DIR DESKTOP_PROGRAM DEMO_RESAVE

DEMO_RESAVE (tests/support/demo_resave.cpp) reads a demo file with the
desktop's reader and writes it with the desktop's writer.

Checks, in order, each on what the one before left:
  - the first view, drawn at the desktop window's size, matches the
    desktop's screenshot of it within a measured tolerance (the root-mean-square difference is printed);
  - wireframe shows the scene's edges, through WEBGL_polygon_mode;
  - the click that locks the pointer moves no lamp; the locked mouse looks around;
  - W held moves the camera; the bloom key changes the picture;
  - a recording downloads as demo.txt, byte for byte as the desktop writes
    the same samples, and the desktop reads it, skipping no line; opened
    again from disk with two stray lines, one sentence counts its samples
    and skipped lines; an empty file, a file of stray bytes and one too
    large are refused in one sentence each and leave it; the page plays it;
  - loaded again with WEBGL_polygon_mode hidden from the page, as Firefox
    and Safari have none, wireframe shows the edges the meshes draw as lines;
    the view given by --camera is the desktop's, and the settings panel's
    "Copy link" gives an address that, loaded, draws it again;
  - loaded once more at a quarter of the render scale, the shader editor
    applies an edit, downloads it as typed, and keeps the running program
    when a text does not build;
  - nothing on the console is an error or a WebGL warning.
Runs with Debian's python3 and python3-selenium, chromium and chromium-driver.
"""
import os
import random
import re
import subprocess
import sys
import tempfile
import time
from urllib.parse import quote

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from page_checks import (CHANGED, FIRST_VIEW_QUERY, FIRST_VIEW_TOLERANCE, WAIT, Rgb, desktop, desktop_first_view,
                         like, rmse, wireframe_failure)
from page_driver import Page

# Typed into parallax.frag before the floor's closing brace: a red fog.
FOG_RED = 'sceneColor = mix(color, vec3(1.0, 0.0, 0.0), fog); '

# A view of the scene other than the first: back, up and to the right,
# looking a little left and down (x,y,z,yaw,pitch).
POSE = '1.5,0.8,4.5,-100,-8'

# The page for the shader editor's check: the first view, drawn at a quarter of the render scale.
EDITOR_QUERY = '--set&spinSpeed=0&--set&renderScale=0.25&--log-frames'

# The colour of the panels' buttons.
BUTTON = (41, 75, 115)

# Run before the page's own scripts: the page's WebGL finds no WEBGL_polygon_mode.
HIDE_POLYGON_MODE = """
const getExtension = WebGL2RenderingContext.prototype.getExtension;
WebGL2RenderingContext.prototype.getExtension = function (name) {
    return name === 'WEBGL_polygon_mode' ? null : getExtension.call(this, name);
};
"""


def click_picture(page, x, y):
    """A click at (`x`, `y`) of the 1280 x 960 picture, and a frame that took it."""
    canvas = page.driver.find_element('id', 'canvas')
    page.act(ActionChains(page.driver).move_to_element_with_offset(canvas, x - 640, y - 480).click())
    page.frames_after_input(1)


def press(page, key, control=False, frames=1):
    """One key (with Ctrl), and the frames that took it."""
    actions = ActionChains(page.driver)
    if control:
        actions.key_down(Keys.CONTROL).send_keys(key).key_up(Keys.CONTROL)
    else:
        actions.send_keys(key)
    page.act(actions)
    page.frames_after_input(frames)


def floor_beside_editor(path):
    """The floor right of the editor, which covers the picture's left half,
    at whatever size the picture was drawn."""
    cropped = path + '.floor.png'
    width = int(subprocess.run(['identify', '-format', '%w', path], capture_output=True, text=True, check=True).stdout)
    s = width / 1280  # of the 1280 x 960 picture at full scale
    crop = f'{580 * s:.0f}x{280 * s:.0f}+{700 * s:.0f}+{600 * s:.0f}'
    subprocess.run(['convert', path, '-crop', crop, '+repage', cropped], check=True)
    return cropped


def check_shader_editor(page, before):
    """The shader editor (7) on parallax.frag, worked as on the desktop: the
    fog made red and applied changes the floor, and the text downloaded holds
    the edit as typed, spaces and all; a stray character applied keeps the
    red floor and the compiler's line is named."""
    press(page, '7', frames=2)
    click_picture(page, 150, 64)
    click_picture(page, 150, 101 + 30 * 7)
    click_picture(page, 400, 300)
    press(page, Keys.END, control=True)
    press(page, Keys.UP)
    press(page, Keys.HOME)
    press(page, FOG_RED)
    press(page, Keys.ENTER, control=True)
    page.wait_for(r'Rebuilt shaders/parallax\.vert \+ shaders/parallax\.frag', 'the edited program built')
    press(page, Keys.ESCAPE)
    red = page.picture()
    assert rmse(floor_beside_editor(before), floor_beside_editor(red)) > CHANGED, 'the applied fog was not drawn'
    start = set(os.listdir(page.downloads))
    click_picture(page, 333, 100)
    with open(page.download(r'parallax\.frag', start)) as file:
        assert FOG_RED + '}' in file.read(), 'the downloaded text is not the edit as typed'

    click_picture(page, 400, 300)
    press(page, Keys.END, control=True)
    press(page, Keys.UP)
    press(page, '$')
    press(page, Keys.ENTER, control=True)
    page.wait_for(r'shaders/parallax\.frag: .*0:221', "the compiler's line")
    page.wait_for(r'Kept the running program of shaders/parallax\.vert \+ shaders/parallax\.frag',
                  'the running program kept')
    press(page, Keys.ESCAPE)
    kept = page.picture()
    assert rmse(floor_beside_editor(red), floor_beside_editor(kept)) < CHANGED, 'the text that did not build draws'


def copied_link(page):
    """ "Copy link" of the settings panel (6), found below the panel's
    command line: the link the page gives."""
    press(page, '6', frames=2)
    panel = Rgb(page.picture())
    top = next((y for y in range(520, 940) if like(panel.at(665, y), BUTTON)), None)
    assert top is not None, 'no "Copy link" button below the command line'
    click_picture(page, 700, top + 10)
    return page.wait_for(r'the link: ([^\s"]+)', 'the link').group(1)


def main():
    site, program, resave = sys.argv[1], sys.argv[2], sys.argv[3]
    with tempfile.TemporaryDirectory() as work:
        downloads = os.path.join(work, 'downloads')
        os.mkdir(downloads)
        desktop_view = os.path.join(work, 'desktop.png')
        desktop_first_view(program, desktop_view)
        desktop_pose = os.path.join(work, 'desktop-pose.png')
        status, output = desktop(program, '--screenshot', desktop_pose, '--frames', '1', '--set', 'spinSpeed=0',
                                 '--camera', POSE)
        assert status == 0, output

        page = Page(site, downloads)
        try:
            page.open(FIRST_VIEW_QUERY)
            page.first_frame()
            page.fit_picture(1280, 960)
            first = page.picture()
            difference = rmse(first, desktop_view)
            print(f'first view: RMSE {difference:.5f} against the desktop\'s --screenshot')
            assert difference < FIRST_VIEW_TOLERANCE, difference
            page.key('3')
            page.frames(1)
            failure = wireframe_failure(first, page.picture())
            assert failure is None, f'through WEBGL_polygon_mode: {failure}'
            page.key('3')

            canvas = page.driver.find_element('id', 'canvas')
            ActionChains(page.driver).move_to_element(canvas).click().perform()
            deadline = time.monotonic() + WAIT
            while page.driver.execute_script('return document.pointerLockElement') != canvas:
                assert time.monotonic() < deadline, 'the click locked no pointer'
                time.sleep(0.1)
            page.frames(1)
            clicked = page.picture()
            assert rmse(first, clicked) == 0.0, 'the click that locks the pointer moved the lamp'
            ActionChains(page.driver).move_by_offset(80, 0).perform()
            page.frames(1)
            looked = page.picture()
            assert rmse(clicked, looked) > CHANGED, 'the locked mouse turned nothing'

            ActionChains(page.driver).key_down('w').perform()
            page.frames(2)
            ActionChains(page.driver).key_up('w').perform()
            page.frames(1)
            moved = page.picture()
            assert rmse(looked, moved) > CHANGED, 'W moved nothing'

            page.key('4')
            page.frames(1)
            bloom = page.picture()
            print(f'bloom: RMSE {rmse(moved, bloom):.5f} against the picture without it')
            assert rmse(moved, bloom) > CHANGED, 'the bloom key changed nothing'

            page.key('r')
            page.wait_for(r'^.*"recording\.\.\."$', 'start of the recording')
            ActionChains(page.driver).key_down('d').perform()
            page.frames(2)
            ActionChains(page.driver).key_up('d').perform()
            page.frames(1)
            page.key('r')
            page.wait_for(r'"stopped recording"', 'end of the recording')
            # Esc frees the pointer for the page's buttons: the browser's own
            # doing, which a driver's keys do not reach.
            page.driver.execute_script('document.exitPointerLock()')
            deadline = time.monotonic() + WAIT
            while page.driver.execute_script('return document.pointerLockElement') is not None:
                assert time.monotonic() < deadline, 'the pointer stayed locked'
                time.sleep(0.1)
            start = set(os.listdir(downloads))
            page.driver.find_element('id', 'download-demo').click()
            recording = page.download(r'demo\.txt', start)
            with open(recording, 'rb') as file:
                downloaded = file.read()
            resaved = os.path.join(work, 'resaved.txt')
            subprocess.run([resave, recording, resaved], check=True)
            with open(resaved, 'rb') as file:
                assert downloaded == file.read(), 'the download is not the desktop\'s writing of its samples'
            samples = downloaded.decode().splitlines()
            assert samples and all(re.fullmatch(r'\d+\.\d{6} -?\d+ -?\d+( \d+)*', line) for line in samples), samples
            assert any(line.endswith(' 68') for line in samples), 'the recording has no D held'
            status, output = desktop(program, '--screenshot', os.path.join(work, 'played.png'), '--frames', '1',
                                     '--demo', recording)
            assert status == 0 and 'Skipping' not in output, output

            # Opened from disk with two stray lines, it plays; the files
            # opened after it hold no sample, or are too large, and leave it.
            chosen = {'walk.txt': downloaded + b'not a sample\n\n', 'empty.txt': b'',
                      'stray.bin': random.Random(7).randbytes(1 << 20)}
            for name, content in chosen.items():
                with open(os.path.join(work, name), 'wb') as file:
                    file.write(content)
            with open(os.path.join(work, 'huge.txt'), 'wb') as file:
                file.truncate(65_000_000)
            for name, sentence in [
                    ('walk.txt', rf'Opened walk\.txt as demo\.txt: {len(samples)} samples; 2 lines skipped\. P plays it'),
                    ('empty.txt', r'empty\.txt holds no demo sample: demo\.txt stays as it was'),
                    ('stray.bin', r'stray\.bin holds no demo sample \(\d+ lines skipped\): demo\.txt stays as it was'),
                    ('huge.txt', r'huge\.txt is 65\.0 MB, more than the 64 MB the page opens .*: demo\.txt stays as it was')]:
                page.driver.find_element('id', 'open-demo').send_keys(os.path.join(work, name))
                said = page.wait_for(sentence, f'the sentence on opening {name}').group(0)
                assert page.script('return status.textContent') == said, page.script('return status.textContent')
            page.key('p')
            page.wait_for(r'"Starting playback\.\.\."', 'start of the playback')
            page.frames(2)
            played = page.picture()
            assert rmse(bloom, played) > CHANGED, 'the playback moved nothing'

            page.poll()
            assert not any('no WEBGL_polygon_mode' in message for message in page.messages()), \
                'wireframe did without the WEBGL_polygon_mode Chromium has'
            page.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': HIDE_POLYGON_MODE})
            page.open(FIRST_VIEW_QUERY + '&--camera&' + POSE + '&--wireframe')
            page.wait_for("This browser has no WEBGL_polygon_mode: wireframe draws each mesh's edges as lines",
                          'word of the missing WEBGL_polygon_mode')
            page.frames(1)
            page.fit_picture(1280, 960)
            failure = wireframe_failure(desktop_pose, page.picture())
            assert failure is None, f'without WEBGL_polygon_mode: {failure}'

            # The view given by --camera, filled, is the desktop's; the
            # settings panel's "Copy link" gives an address that opens it again.
            press(page, '3')
            posed = page.picture()
            difference = rmse(desktop_pose, posed)
            print(f'--camera {POSE}: RMSE {difference:.5f} against the desktop\'s')
            assert difference < FIRST_VIEW_TOLERANCE, f'the page draws --camera {POSE} otherwise'
            link = copied_link(page)
            assert f'--camera&{quote(POSE)}&' in link, link
            page.open(link.split('?', 1)[1] + '&--log-frames')
            page.first_frame()
            page.fit_picture(1280, 960)
            linked = page.picture()
            difference = rmse(posed, linked)
            print(f'the view the link gives again: RMSE {difference:.5f}')
            assert difference < FIRST_VIEW_TOLERANCE, f'the link {link} gives another view'

            # The editor is worked key by key, and the browser hands the page
            # each key between two frames: at a quarter of the render scale a
            # frame costs a fraction of one at full scale.
            page.open(EDITOR_QUERY)
            page.first_frame()
            check_shader_editor(page, page.picture())
            page.poll()
        finally:
            page.close()

        # The page's own lines are logs; WebGL's complaints are warnings. One
        # is advice, given as the page enables WEBGL_polygon_mode: to have a
        # fallback where it is missing, which the page has.
        failures = [entry['message'] for entry in page.console if entry['level'] in ('SEVERE', 'WARNING')
                    and not re.search(r'without implementing a fallback path: WEBGL_polygon_mode$', entry['message'])]
        assert not failures, 'the console has errors:\n' + '\n'.join(failures)
        assert not any('Skipping' in message for message in page.messages())


if __name__ == '__main__':
    main()

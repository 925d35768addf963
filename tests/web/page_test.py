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
    the same samples, and the desktop plays it; opened again from disk with
    two stray lines, one sentence counts its samples and skipped lines; an
    empty file, a file of stray bytes and one too large are refused in one
    sentence each and leave it; the page plays it;
  - loaded again with WEBGL_polygon_mode hidden from the page, as Firefox
    and Safari have none, wireframe shows the edges the meshes draw as lines;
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

from selenium.webdriver.common.action_chains import ActionChains

from page_checks import (CHANGED, FIRST_VIEW_QUERY, FIRST_VIEW_TOLERANCE, WAIT, desktop, desktop_first_view, rmse,
                         wireframe_failure)
from page_driver import Page

# Run before the page's own scripts: the page's WebGL finds no WEBGL_polygon_mode.
HIDE_POLYGON_MODE = """
const getExtension = WebGL2RenderingContext.prototype.getExtension;
WebGL2RenderingContext.prototype.getExtension = function (name) {
    return name === 'WEBGL_polygon_mode' ? null : getExtension.call(this, name);
};
"""


def main():
    site, program, resave = sys.argv[1], sys.argv[2], sys.argv[3]
    with tempfile.TemporaryDirectory() as work:
        downloads = os.path.join(work, 'downloads')
        os.mkdir(downloads)
        desktop_view = os.path.join(work, 'desktop.png')
        desktop_first_view(program, desktop_view)

        page = Page(site, downloads)
        try:
            page.open(FIRST_VIEW_QUERY)
            page.frames(1)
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
            status, output = desktop(program, '--screenshot', os.path.join(work, 'played.png'), '--demo', recording)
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
            page.open(FIRST_VIEW_QUERY + '&--wireframe')
            page.wait_for("This browser has no WEBGL_polygon_mode: wireframe draws each mesh's edges as lines",
                          'word of the missing WEBGL_polygon_mode')
            page.frames(1)
            page.fit_picture(1280, 960)
            failure = wireframe_failure(first, page.picture())
            assert failure is None, f'without WEBGL_polygon_mode: {failure}'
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

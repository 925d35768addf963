#!/usr/bin/python3
"""The web page in headless Chromium, driven as a person drives it: one page
load, then keys, clicks and the mouse, waiting each time for the frames the
page says it has shown (its console's "Frame N shown"), never for a while.

    page_test.py SITE_DIR DESKTOP_PROGRAM DEMO_RESAVE

DEMO_RESAVE (tests/support/demo_resave.cpp) reads a demo file with the
desktop's reader and writes it with the desktop's writer.

Checks, in order, each on what the one before left:
  - the first view matches the desktop's screenshot of it within a measured
    tolerance (the root-mean-square difference is printed);
  - wireframe shows the scene's edges, through WEBGL_polygon_mode;
  - the click that locks the pointer moves no lamp; the locked mouse looks around;
  - W held moves the camera; the bloom key changes the picture;
  - a recording downloads as demo.txt, byte for byte as the desktop writes
    the same samples, and the desktop plays it; opened again from disk, the
    page plays it;
  - loaded again with WEBGL_polygon_mode hidden from the page, as Firefox
    and Safari have none, wireframe shows the edges the meshes draw as lines;
  - nothing on the console is an error or a WebGL warning.
Runs with Debian's python3 and python3-selenium, chromium and chromium-driver.
"""
import functools
import http.server
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains

from page_checks import (CHANGED, FIRST_VIEW_QUERY, FIRST_VIEW_TOLERANCE, WAIT, desktop, desktop_first_view, rmse,
                         wireframe_failure)

# Run before the page's own scripts: the page's WebGL finds no WEBGL_polygon_mode.
HIDE_POLYGON_MODE = """
const getExtension = WebGL2RenderingContext.prototype.getExtension;
WebGL2RenderingContext.prototype.getExtension = function (name) {
    return name === 'WEBGL_polygon_mode' ? null : getExtension.call(this, name);
};
"""


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Page:
    def __init__(self, site, downloads):
        handler = functools.partial(Quiet, directory=site)
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        options = webdriver.ChromeOptions()
        for argument in ('--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                         '--no-sandbox', '--window-size=1400,1300'):
            options.add_argument(argument)
        options.add_experimental_option('prefs', {'download.default_directory': downloads,
                                                  'download.prompt_for_download': False})
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        self.driver.execute_cdp_cmd('Page.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads})
        self.downloads = downloads
        self.console = []  # every entry so far
        self.read = 0      # entries already waited past

    def open(self, query):
        self.driver.get(f'http://127.0.0.1:{self.server.server_address[1]}/index.html?{query}')

    def close(self):
        self.driver.quit()
        self.server.shutdown()

    def poll(self):
        self.console += self.driver.get_log('browser')

    def messages(self):
        return [entry['message'] for entry in self.console]

    def wait_for(self, pattern, what):
        """Waits for a console line matching `pattern` after those waited past; gives its match."""
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            self.poll()
            for index in range(self.read, len(self.console)):
                found = re.search(pattern, self.console[index]['message'])
                if found:
                    self.read = index + 1
                    return found
            time.sleep(0.1)
        raise AssertionError(f'no {what} on the console within {WAIT} s; it printed:\n' + '\n'.join(self.messages()[-30:]))

    def frames(self, count):
        """Waits until `count` more frames are shown."""
        for _ in range(count):
            self.wait_for(r'Frame \d+ shown', 'frame')

    def key(self, key):
        ActionChains(self.driver).send_keys(key).perform()

    def download(self, name_pattern, start):
        """Waits for a finished download whose name matches, started after `start` was listed."""
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            files = [f for f in os.listdir(self.downloads) if f not in start and re.fullmatch(name_pattern, f)]
            if files:
                return os.path.join(self.downloads, files[0])
            time.sleep(0.1)
        raise AssertionError(f'no download named {name_pattern} within {WAIT} s')

    def picture(self):
        """The picture as the page's screenshot key downloads it, after the next frame."""
        start = set(os.listdir(self.downloads))
        self.key('=')
        self.wait_for(r'Saved the picture to zidevev-\d{8}-\d{6}\.png \(downloaded\)', 'saved picture')
        return self.download(r'zidevev-\d{8}-\d{6}\.png', start)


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

            page.driver.find_element('id', 'open-demo').send_keys(recording)
            page.wait_for(r'Opened demo\.txt as demo\.txt: P plays it', 'opened file')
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

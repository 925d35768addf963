"""Headless Chromium driving the page as a person does, for the page's tests:
it serves the page's files, loads the page, and waits for what the page
prints on its console (its "Frame N shown" lines), never for a while.
Runs with Debian's python3 and python3-selenium, chromium and chromium-driver.
"""
import functools
import http.server
import os
import re
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains

from page_checks import WAIT



class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Page:
    def __init__(self, site, downloads, arguments=()):
        handler = functools.partial(Quiet, directory=site)
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        options = webdriver.ChromeOptions()
        for argument in ('--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                         '--no-sandbox', '--window-size=1400,1300', *arguments):
            options.add_argument(argument)
        options.add_experimental_option('prefs', {'download.default_directory': downloads,
                                                  'download.prompt_for_download': False})
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        self.driver.execute_cdp_cmd('Page.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads})
        self.downloads = downloads
        self.console = []  # every entry so far
        self.read = 0      # entries already waited past
        self.taken = 0     # downloads moved out of the folder

    def open(self, query):
        self.driver.get(f'http://127.0.0.1:{self.server.server_address[1]}/index.html?{query}')

    def close(self):
        self.driver.quit()
        self.server.shutdown()

    def poll(self):
        self.console += self.driver.get_log('browser')

    def messages(self):
        return [entry['message'] for entry in self.console]

    def errors(self):
        """The console's errors so far: the page's own lines are logs."""
        return [entry['message'] for entry in self.console if entry['level'] == 'SEVERE']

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

    def first_frame(self):
        """Waits for the first frame of the page last opened. Lines of the
        page before may still be unread, and a key sent before the program
        runs reaches nothing."""
        self.wait_for(r'"Frame 1 shown"', 'the first frame')

    def frames(self, count):
        """Waits until `count` more frames are shown."""
        for _ in range(count):
            self.wait_for(r'Frame \d+ shown', 'frame')

    def key(self, key):
        ActionChains(self.driver).send_keys(key).perform()

    def act(self, actions):
        """Performs the driver's `actions` (an ActionChains), noting the
        last frame shown before them, for frames_after_input."""
        self.poll()
        shown = (re.search(r'Frame (\d+) shown', message) for message in reversed(self.messages()))
        self.before_input = next((int(found.group(1)) for found in shown if found), 0)
        actions.perform()

    def frames_after_input(self, count):
        """Waits until `count` frames have been drawn with the input of the
        last act() taken. The frame after the last one shown before it may
        have been drawn before the input came and be printed only after it:
        that one does not count."""
        target = self.before_input + 1 + count
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            self.poll()
            for index in range(self.read, len(self.console)):
                shown = re.search(r'Frame (\d+) shown', self.console[index]['message'])
                if shown and int(shown.group(1)) >= target:
                    self.read = index + 1
                    return
            time.sleep(0.1)
        raise AssertionError(f'no frame {target} within {WAIT} s')

    def download(self, name_pattern, start):
        """Waits for a finished download whose name matches, started after
        `start` was listed, and moves it aside, into the folder's "taken": a later
        download of the same name (two pictures in one second) would
        otherwise be saved under another name by the browser."""
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            files = [f for f in os.listdir(self.downloads) if f not in start and re.fullmatch(name_pattern, f)]
            if files:
                self.taken += 1
                kept = os.path.join(self.downloads, 'taken', f'{self.taken}-{files[0]}')
                os.makedirs(os.path.dirname(kept), exist_ok=True)
                os.rename(os.path.join(self.downloads, files[0]), kept)
                return kept
            time.sleep(0.1)
        raise AssertionError(f'no download named {name_pattern} within {WAIT} s')

    def picture(self):
        """The picture as the page's screenshot key downloads it, after the next frame."""
        start = set(os.listdir(self.downloads))
        self.key('=')
        self.wait_for(r'Saved the picture to zidevev-\d{8}-\d{6}\.png \(downloaded\)', 'saved picture')
        return self.download(r'zidevev-\d{8}-\d{6}\.png', start)

    def script(self, code, *arguments):
        return self.driver.execute_script(code, *arguments)

    def emulate(self, width, height, ratio, touch=False):
        """The viewport of a screen `width` x `height` CSS pixels at `ratio` pixels each, with touch or without."""
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                    {'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': touch})
        self.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled',
                                    {'enabled': touch, 'maxTouchPoints': 5 if touch else 1})

    def frames_until(self, condition, what):
        """Waits for frames until the JavaScript expression `condition` holds after one."""
        deadline = time.monotonic() + WAIT
        while not self.script('return ' + condition):
            assert time.monotonic() < deadline, f'{what}: not within {WAIT} s'
            self.frames(1)

    def fit_picture(self, width, height):
        """Makes the viewport as large as the page needs for a picture of
        `width` x `height` CSS pixels, one pixel each, and waits for a frame
        drawn at that size."""
        around = self.script("const c = document.getElementById('canvas');"
                             "return [innerWidth - c.clientWidth, innerHeight - c.clientHeight];")
        self.emulate(width + around[0], height + around[1], 1)
        self.frames_until(f"canvas.width == {width} && canvas.height == {height}",
                          f'a picture of {width} x {height}')

    def touch(self, kind, points):
        """One touch event of the DevTools protocol: kind touchStart, touchMove or touchEnd at CSS `points`."""
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
            'type': kind, 'touchPoints': [{'x': x, 'y': y, 'id': i} for i, (x, y) in enumerate(points)]})

    def drag(self, start, end, steps=5):
        """One finger put down at `start`, moved to `end` and lifted."""
        self.touch('touchStart', [start])
        for step in range(1, steps + 1):
            t = step / steps
            self.touch('touchMove', [(start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)])
        self.touch('touchEnd', [])

    def centre(self, selector):
        """The centre of the element `selector` on the page, in CSS pixels."""
        box = self.script('const r = document.querySelector(arguments[0]).getBoundingClientRect();'
                          'return [r.left + r.width / 2, r.top + r.height / 2];', selector)
        return box[0], box[1]

    def tap(self, selector):
        point = self.centre(selector)
        self.touch('touchStart', [point])
        self.touch('touchEnd', [])

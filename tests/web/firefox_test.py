#!/usr/bin/python3
"""The web page in Debian's firefox-esr, on a virtual display of its own (its
WebGL 2 needs an X display), driven by firefox/drive_page.mjs through
puppeteer-core (tools/ensure-firefox-driver.sh installs it): one page load,
then keys, waiting each time for the frames the page says it has shown.

    firefox_test.py SITE_DIR DESKTOP_PROGRAM

Checks, on the pictures the page downloads:
  - the first view matches the desktop's screenshot of it within the
    tolerance of the page's test in Chromium (page_checks.py);
  - wireframe shows the scene's edges in the first view: Firefox has no
    WEBGL_polygon_mode, and the meshes draw their edge lines, which the
    console says once;
  - W held moves the camera; the bloom key changes the picture;
  - nothing on the console is an error or a warning.
"""
import functools
import http.server
import os
import subprocess
import sys
import tempfile
import threading

from page_checks import (CHANGED, FIRST_VIEW_QUERY, FIRST_VIEW_TOLERANCE, ROOT, WAIT, desktop_first_view, rmse,
                         wireframe_failure)

DRIVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'firefox', 'drive_page.mjs')


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    site, program = sys.argv[1], sys.argv[2]
    if not os.path.isdir(os.path.join(os.path.dirname(DRIVER), 'node_modules', 'puppeteer-core')):
        sys.exit('puppeteer-core is not installed: run tools/ensure-firefox-driver.sh')
    with tempfile.TemporaryDirectory() as work:
        desktop_view = os.path.join(work, 'desktop.png')
        desktop_first_view(program, desktop_view)

        server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Quiet, directory=site))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            url = f'http://127.0.0.1:{server.server_address[1]}/index.html?{FIRST_VIEW_QUERY}'
            # The whole drive's time: Firefox's start, the page's load and about ten frames.
            run = subprocess.run([os.path.join(ROOT, 'tools', 'with-virtual-display.sh'), 'node', DRIVER, url, work],
                                 capture_output=True, text=True, timeout=WAIT * 2)
        finally:
            server.shutdown()
        assert run.returncode == 0, run.stdout + run.stderr
        with open(os.path.join(work, 'console.txt')) as file:
            console = file.read().splitlines()

        def picture(name):
            return os.path.join(work, name + '.png')

        difference = rmse(picture('first'), desktop_view)
        print(f'first view: RMSE {difference:.5f} against the desktop\'s --screenshot')
        assert difference < FIRST_VIEW_TOLERANCE, difference
        failure = wireframe_failure(picture('first'), picture('wireframe'))
        assert failure is None, failure
        assert "log: This browser has no WEBGL_polygon_mode: wireframe draws each mesh's edges as lines" in console
        assert rmse(picture('first'), picture('moved')) > CHANGED, 'W moved nothing'
        bloom = rmse(picture('moved'), picture('bloom'))
        print(f'bloom: RMSE {bloom:.5f} against the picture without it')
        assert bloom > CHANGED, 'the bloom key changed nothing'

        failures = [line for line in console if line.startswith(('error:', 'warn:', 'warning:', 'assert:'))]
        assert not failures, 'the console has errors:\n' + '\n'.join(failures)


if __name__ == '__main__':
    main()

#!/usr/bin/python3
"""What the page says when it cannot run, in headless Chromium with WebGL 2
switched off (--disable-webgl2): one browser, one short load a case, none of
which draws.

    words_test.py SITE_DIR

The browser has no VideoEncoder either (removed before the page's scripts
run): the video button says so in every case. Each case's sentence shows in
the page's status line, the controls that need a running program stay
disabled, and the console has no error (an uncaught exception is one):
  - no WebGL 2: says so, and that the desktop program runs without it;
  - a % that starts no escape, and a value that is no number: the command
    line's refusal, naming the value;
  - ?--help: the options, on the page.
"""
import re
import sys
import tempfile

from page_driver import Page

CASES = [
    # query, what the status line says
    ('--log-frames', r'no WebGL 2.*the desktop program zidevev runs without it'),
    ('--set&fogEnd=100%', r'^zidevev: .*fogEnd.*100%.*see zidevev --help'),
    ('--set&fogEnd=abc', r'^zidevev: .*fogEnd.*abc.*see zidevev --help'),
    ('--help', r'takes these options as its query'),
]


def main():
    site = sys.argv[1]
    with tempfile.TemporaryDirectory() as downloads:
        page = Page(site, downloads, ['--disable-webgl2'])
        page.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': 'delete window.VideoEncoder'})
        try:
            for query, sentence in CASES:
                page.open(query)
                # The program has ended once the page shows why.
                page.wait_for(r'zidevev: |no WebGL 2|--help', f'the end of ?{query}')
                status = page.script("return document.getElementById('status').textContent")
                print(f'?{query}: {status}')
                assert re.search(sentence, status), f'?{query} says: {status}'
                enabled = page.script("return [...document.querySelectorAll('#bar button, #bar input, "
                                      "[data-button]')].filter((control) => !control.disabled).length")
                assert enabled == 0, f'?{query}: {enabled} controls enabled with nothing running'
                video = page.script("return document.getElementById('render-video').textContent")
                assert re.search(r'Rendering to WebM needs a VideoEncoder', video), f'?{query}: the video button says: {video}'
            options = page.script("const help = document.getElementById('help');"
                                  "return help.hidden ? '' : help.textContent")
            assert '--set NAME=VALUE' in options and '--help' in options, f'?--help shows: {options}'
            page.poll()
        finally:
            page.close()

        assert not page.errors(), 'the console has errors:\n' + '\n'.join(page.errors())


if __name__ == '__main__':
    main()

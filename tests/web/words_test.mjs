// What the page says when it cannot run, in headless Chromium with WebGL 2
// switched off (--disable-webgl2): one browser, one short load a case, none
// of which draws.
//
//     node words_test.mjs SITE_DIR
//
// The browser has no VideoEncoder either (removed before the page's scripts
// run): the video button says so in every case. Each case's sentence shows
// in the page's status line, the controls that need a running program stay
// disabled, and the console has no error (an uncaught exception is one):
//   - no WebGL 2: says so, and that the desktop program runs without it;
//   - a % that starts no escape, and a value that is no number: the command
//     line's refusal, naming the value;
//   - ?--help: the options, on the page.
import assert from 'node:assert/strict';

import {Page} from './driver/page.mjs';
import {inWorkFolder} from './driver/work_folder.mjs';

const CASES = [
    // query, what the status line says
    ['--log-frames', /no WebGL 2.*the desktop program zidevev runs without it/],
    ['--set&fogEnd=100%', /^zidevev: .*fogEnd.*100%.*see zidevev --help/],
    ['--set&fogEnd=abc', /^zidevev: .*fogEnd.*abc.*see zidevev --help/],
    ['--help', /takes these options as its query/],
];

async function main(work) {
    const [site] = process.argv.slice(2);
    const page = await Page.launch('chromium', {site, work, args: ['--disable-webgl2']});
    try {
        await page.beforeEachLoad(() => {
            delete window.VideoEncoder;
        });
        for (const [query, sentence] of CASES) {
            await page.open(query);
            // The program has ended once the page shows why.
            await page.waitFor(/zidevev: |no WebGL 2|--help/, `the end of ?${query}`);
            const [status, enabled, video] = await page.script(() => [
                document.getElementById('status').textContent,
                [...document.querySelectorAll('#bar button, #bar input, [data-button]')]
                    .filter((control) => !control.disabled).length,
                document.getElementById('render-video').textContent]);
            console.log(`?${query}: ${status}`);
            assert.match(status, sentence, `?${query} says: ${status}`);
            assert.equal(enabled, 0, `?${query}: ${enabled} controls enabled with nothing running`);
            assert.match(video, /Rendering to WebM needs a VideoEncoder/, `?${query}: the video button says: ${video}`);
        }
        const options = await page.script(() => {
            const help = document.getElementById('help');
            return help.hidden ? '' : help.textContent;
        });
        assert.ok(options.includes('--set NAME=VALUE') && options.includes('--help'), `?--help shows: ${options}`);
    } finally {
        await page.close();
    }
    assert.deepEqual(page.errors(), [], 'the console has errors');
}

await inWorkFolder('words-test', main);

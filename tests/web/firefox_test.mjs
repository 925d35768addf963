// The web page in Debian's firefox-esr, which gives WebGL 2 only on an X
// display: run on a virtual one (tools/with-virtual-display.sh). One page
// load, then keys, waiting each time for the frames the page says it has
// shown.
//
//     node firefox_test.mjs SITE_DIR DESKTOP_PROGRAM
//
// Checks, on the pictures the page downloads, as page_test.mjs does in
// Chromium (first_view_checks.mjs):
//   - the first view matches the desktop's screenshot of it within the
//     tolerance of the page's test in Chromium;
//   - wireframe shows the scene's edges in the first view: Firefox has no
//     WEBGL_polygon_mode, and the meshes draw their edge lines, which the
//     console says once;
//   - W held moves the camera; the bloom key changes the picture;
//   - nothing on the console is an error or a warning.
import assert from 'node:assert/strict';
import path from 'node:path';

import {checkFirstViewAndWireframe, checkFlightAndBloom, EDGE_LINES_WORD, smallerPicture} from './first_view_checks.mjs';
import {FIRST_VIEW_QUERY} from './driver/constants.mjs';
import {desktopPicture} from './driver/desktop.mjs';
import {Page} from './driver/page.mjs';
import {inWorkFolder} from './driver/work_folder.mjs';

async function main(work) {
    const [site, program] = process.argv.slice(2);
    // The desktop draws its picture while the browser starts.
    const desktopView = desktopPicture(program, path.join(work, 'desktop.png'));
    const page = await Page.launch('firefox', {site, work});
    try {
        await page.open(FIRST_VIEW_QUERY);
        await checkFirstViewAndWireframe(page, desktopView, 'by the edge lines');
        assert.ok(page.console.some((line) => line.type === 'log' && line.text === EDGE_LINES_WORD),
                  'no word on the console of the edge lines wireframe draws');
        await checkFlightAndBloom(page, await smallerPicture(page));
    } finally {
        await page.close();
    }
    assert.deepEqual(page.faults(), [], 'the console has errors');
}

await inWorkFolder('firefox-test', main);

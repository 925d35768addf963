// The page's figures in headless Chromium: its site's bytes (as served and
// compressed), the time from navigation to the first frame shown, and its
// frame rate at a fixed render scale of 1 and with the page's own defaults
// (an automatic render scale), in one browser, one after the other, bloom
// off: the mean time between frames and the frames a second of each, the
// ratio, and the render scale the automatic one settled on (read from the
// size of the picture the page downloads, which is drawn at the scale in use).
//
//     node bench/page_rate.mjs SITE_DIR [FRAMES]
//
// The times are those at which the "Frame N shown" lines came from the
// browser, taken after the first frames (the start, and the automatic scale
// finding its place) are let by.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {Page} from '../tests/web/driver/page.mjs';
import {sizeOf} from '../tests/web/driver/pictures.mjs';
import {inWorkFolder} from '../tests/web/driver/work_folder.mjs';

const SETTLE = 12; // frames let by first: the automatic scale halves at most a step a frame

// The times, in milliseconds, at which the next `count` frames came.
async function frameTimes(page, count) {
    const times = [];
    while (times.length < count) {
        await page.frames(1);
        times.push(page.console[page.read - 1].time);
    }
    return times;
}

// The site's bytes as served, and compressed as a web server would.
function siteBytes(site) {
    let served = 0, compressed = 0;
    for (const name of fs.readdirSync(site)) {
        const contents = fs.readFileSync(path.join(site, name));
        served += contents.length;
        compressed += zlib.gzipSync(contents, {level: 6}).length;
    }
    return [served, compressed];
}

// The time to the first frame, the mean frame time (both in seconds), and the picture's width.
async function measure(page, query, frames) {
    await page.open(query);
    await page.firstFrame();
    const navigated = await page.script(() => performance.timeOrigin);
    const first = (page.console[page.read - 1].time - navigated) / 1000;
    await page.frames(SETTLE);
    const times = await frameTimes(page, frames + 1);
    const mean = (times[frames] - times[0]) / frames / 1000;
    const [width] = await sizeOf(await page.picture());
    return [first, mean, width];
}

const [site, count] = process.argv.slice(2);
const frames = Number(count || 20);
const [fixed, automatic, canvasWidth] = await inWorkFolder('page-rate', async (work) => {
    const page = await Page.launch('chromium', {site, work});
    try {
        return [await measure(page, '--set&renderScale=1&--log-frames', frames),
                await measure(page, '--log-frames', frames),
                // The screen's pixels over the canvas's box; the canvas itself
                // holds the picture as drawn, at the scale in use.
                await page.script(() => Math.round(canvas.clientWidth * devicePixelRatio))];
    } finally {
        await page.close();
    }
});
const [served, compressed] = siteBytes(site);
const ms = (seconds) => (seconds * 1000).toFixed(1).padStart(7);
const rate = (seconds) => (1 / seconds).toFixed(2).padStart(5);
console.log(`site: ${(served / 1e6).toFixed(2)} MB, ${(compressed / 1e6).toFixed(2)} MB compressed`);
console.log(`navigation to the first frame: ${fixed[0].toFixed(2)} s (renderScale=1), ` +
            `${automatic[0].toFixed(2)} s (defaults)`);
console.log(`renderScale=1:    ${ms(fixed[1])} ms a frame, ${rate(fixed[1])} frames a second, picture ${fixed[2]} px wide`);
console.log(`defaults (auto):  ${ms(automatic[1])} ms a frame, ${rate(automatic[1])} frames a second, ` +
            `picture ${automatic[2]} px wide, scale ${(automatic[2] / canvasWidth).toFixed(3)}`);
console.log(`ratio: ${(fixed[1] / automatic[1]).toFixed(2)} times the frames a second of renderScale=1`);

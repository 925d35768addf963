// The page on the screens people have, with touch, in headless Chromium: one
// page load drawn on three screens in turn (the DevTools protocol's device
// emulation), then driven by a finger, then its WebGL context lost and given
// back; each check waits for the frames the page says it has shown.
//
//     node screens_test.mjs SITE_DIR
//
// Checks, in order, each on what the one before left:
//   - at 1366 x 768, at 1920 x 1080 with 2 pixels a CSS pixel, and on a phone
//     (390 x 844 at 3, touch): the picture fills the window less the controls,
//     nothing scrolls, and the picture is drawn at the screen's own pixels
//     (the downloaded picture, drawn at the render scale, is the canvas's CSS
//     size times the ratio times the scale, and the canvas holds it as drawn,
//     for the browser to stretch); on the phone the controls' text is no
//     smaller than 14 CSS pixels and nothing is wider than the screen;
//   - F shows the picture alone on the whole screen, and F again the page;
//   - the Bloom button changes the picture; a finger dragged on the picture
//     turns the view; the stick pushed up flies; with the settings panel open
//     (its button), a finger on the exposure slider darkens the picture;
//   - a context lost (WEBGL_lose_context) says so on the page, and given back
//     the page draws the same picture again, its settings panel open;
//   - nothing on the console is an error.
import assert from 'node:assert/strict';

import {CHANGED} from './driver/constants.mjs';
import {Page} from './driver/page.mjs';
import {meanOf, rmse, sizeOf} from './driver/pictures.mjs';
import {inWorkFolder} from './driver/work_folder.mjs';

// The scene drawn at a quarter of the picture's size each way, for
// SwiftShader's sake: the picture downloaded is then a quarter of the
// screen's pixels over the canvas, which shows that the frame was given
// those pixels.
const RENDER_SCALE = 0.25;

const SCREENS = [
    // width, height, CSS pixel ratio, touch
    [1366, 768, 1, false],
    [1920, 1080, 2, false],
    [390, 844, 3, true],
];

async function checkScreen(page, width, height, ratio, touch) {
    await page.emulate(width, height, ratio, touch);
    // Drawn for the screen's pixels once a frame has come since the screen
    // (and with touch, the controls) changed: the canvas holds the picture,
    // at the render scale, which the browser stretches over its box.
    await page.framesUntil(
        `canvas.width == Math.round(Math.round(canvas.clientWidth * ${ratio}) * ${RENDER_SCALE}) && ` +
        `canvas.height == Math.round(Math.round(canvas.clientHeight * ${ratio}) * ${RENDER_SCALE}) && ` +
        `innerWidth == ${width} && document.body.classList.contains('touch') == ${touch}`,
        `the picture at the pixels of ${width} x ${height} at ${ratio}`);
    const layout = await page.script(() => {
        const picture = canvas.getBoundingClientRect();
        const controls = document.getElementById('controls').getBoundingClientRect();
        const scrolled = document.scrollingElement;
        return {picture: [picture.left, picture.top, picture.width, picture.height],
                controlsTop: controls.top, controlsBottom: controls.bottom,
                scroll: [scrolled.scrollWidth, scrolled.scrollHeight], window: [innerWidth, innerHeight],
                canvas: [canvas.width, canvas.height],
                screenPixels: [Math.round(canvas.clientWidth * devicePixelRatio),
                               Math.round(canvas.clientHeight * devicePixelRatio)]};
    });
    const where = `${width} x ${height} at ${ratio}: ${JSON.stringify(layout)}`;
    assert.deepEqual(layout.picture.slice(0, 3), [0, 0, width], where);
    assert.ok(Math.abs(layout.picture[3] - layout.controlsTop) < 1 && Math.abs(layout.controlsBottom - height) < 1, where);
    assert.deepEqual(layout.scroll, [width, height], where);
    assert.ok(layout.picture[3] > height / 2, `the controls take most of the window: ${where}`);
    const drawn = await sizeOf(await page.picture());
    const expected = layout.screenPixels.map((side) => Math.floor(side * RENDER_SCALE + 0.5));
    assert.deepEqual(drawn, expected, `the picture was drawn at ${drawn}: ${where}`);
    assert.deepEqual(layout.canvas, expected, `the canvas holds ${layout.canvas}: ${where}`);
    console.log(`${width} x ${height} at ${ratio}: picture ${drawn[0]} x ${drawn[1]} pixels`);
}

// F shows the picture alone on the whole screen, drawn at its pixels; F
// again gives the page back.
async function checkFullScreen(page) {
    await page.key('f');
    await page.framesUntil("document.fullscreenElement && document.fullscreenElement.id == 'picture' && " +
                           'canvas.clientWidth == innerWidth && canvas.clientHeight == innerHeight && ' +
                           `canvas.width == Math.round(innerWidth * ${RENDER_SCALE})`, 'the picture on the whole screen');
    await page.key('f');
    await page.framesUntil("!document.fullscreenElement && document.getElementById('controls').offsetHeight > 0",
                           'the page back from full screen');
}

async function checkNarrowControls(page) {
    const [smallest, widest, screen, touch] = await page.script(() => {
        const shown = [...document.querySelectorAll('#controls *, #touch button')].filter((e) => e.offsetParent);
        return [Math.min(...shown.map((e) => parseFloat(getComputedStyle(e).fontSize))),
                Math.max(...shown.map((e) => e.getBoundingClientRect().right)), innerWidth,
                document.body.classList.contains('touch')];
    });
    assert.ok(touch, 'no touch controls on a phone');
    assert.ok(smallest >= 14, `text of ${smallest} CSS pixels on a phone`);
    assert.ok(widest <= screen, `a control reaches ${widest} on a phone`);
}

// The touch controls: the Bloom button, a finger on the picture, the stick,
// and the settings panel's exposure slider under a finger. Gives the last
// picture, with the settings panel open.
async function checkTouch(page) {
    const still = await page.picture();
    await page.input(() => page.tap('[data-button="4"]')); // Bloom
    const bloom = await page.picture();
    assert.ok(await rmse(still, bloom) > CHANGED, 'the Bloom button changed nothing');

    await page.input(() => page.drag([100, 200], [140, 205]), 2);
    const turned = await page.picture();
    assert.ok(await rmse(bloom, turned) > CHANGED, 'the finger turned nothing');

    const [x, y] = await page.centre('#stick');
    await page.input(async () => {
        await page.touchStart(x, y);
        await page.touchMove(x, y - 50);
    });
    await page.input(() => page.touchEnd());
    const flown = await page.picture();
    assert.ok(await rmse(turned, flown) > CHANGED, 'the stick flew nowhere');

    await page.input(() => page.tap('[data-button="8"]'), 2); // Settings
    const panel = await page.picture();
    // The exposure slider, the fourth row, to its start: much darker. A
    // finger that missed it would turn the view or move the lamp instead,
    // and darken nothing.
    await page.input(() => page.drag([120, 176], [10, 176], 2), 2);
    const darker = await page.picture();
    // Right of the panel, which ends 8 CSS pixels from the edge.
    const pixel = 3 * RENDER_SCALE;
    const sceneOnly = `${Math.floor(pixel * 6)}x${Math.floor(pixel * 300)}+${Math.floor(pixel * 384)}+0`;
    const [before, after] = [await meanOf(panel, sceneOnly), await meanOf(darker, sceneOnly)];
    console.log(`exposure slider: brightness ${before.toFixed(3)} -> ${after.toFixed(3)} beside the panel`);
    assert.ok(after < before * 0.5, `the exposure slider took the brightness from ${before} to ${after}`);
    return darker;
}

// A context lost says so on the page; given back, the page draws the same
// picture again and says so no more.
async function checkContextLoss(page, before) {
    await page.script(() => {
        window.contextEnds = canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
        contextEnds.loseContext();
    });
    await page.waitFor(/took the page's WebGL context away/, 'lost context');
    const said = await page.script(() => document.getElementById('status').textContent);
    assert.ok(said.includes('WebGL context away'), said);
    await page.script(() => contextEnds.restoreContext());
    await page.waitFor(/gave the WebGL context back/, 'context given back');
    await page.frames(2);
    const again = await page.picture();
    assert.ok(await rmse(again, before) < CHANGED, 'the scene drawn again is not the one lost');
    const after = await page.script(() => document.getElementById('status').textContent);
    assert.ok(!after.includes('WebGL context away'), after);
}

async function main(work) {
    const [site] = process.argv.slice(2);
    const page = await Page.launch('chromium', {site, work});
    try {
        await page.open(`--set&spinSpeed=0&--set&renderScale=${RENDER_SCALE}&--log-frames`);
        await page.firstFrame();
        await checkScreen(page, ...SCREENS[0]);
        await checkFullScreen(page);
        for (const screen of SCREENS.slice(1))
            await checkScreen(page, ...screen);
        await checkNarrowControls(page);
        await checkContextLoss(page, await checkTouch(page));
    } finally {
        await page.close();
    }
    assert.deepEqual(page.errors(), [], 'the console has errors');
}

await inWorkFolder('screens-test', main);
